// ICMP echo ("ping") of one IPv4 host.
// The Linux pinger uses an unprivileged ICMP datagram socket and falls back to a
// raw socket (root or CAP_NET_RAW); a reply counts only with our identifier
// and sequence number. Tests replace it with a fake.
#pragma once

#include <QtGlobal>

class Pinger
{
public:
    virtual ~Pinger() = default;
    // 0 a reply came, 1 no reply after three tries, -1 socket error.
    // addressNetOrder is the IPv4 address in network byte order.
    virtual int ping(quint32 addressNetOrder) = 0;
};

class IcmpPinger : public Pinger
{
public:
    int ping(quint32 addressNetOrder) override;

    // Wait for a reply per try; three tries are made.
    static constexpr int kTryTimeoutMs = 100;
};

// True when a received datagram is the echo reply to our probe: from the
// probed address, type 0, with our identifier and sequence number (as the
// bytes we sent). withIpHeader: raw sockets deliver the IPv4 header first.
bool isOwnEchoReply(const unsigned char *reply,
                    int length,
                    bool withIpHeader,
                    quint32 probedNetOrder,
                    quint32 senderNetOrder,
                    quint16 identifier,
                    quint16 sequence);

// Internet checksum (RFC 1071) of len bytes.
quint16 icmpChecksum(const unsigned char *data, int len);
