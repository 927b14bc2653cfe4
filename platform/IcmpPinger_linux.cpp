#include "platform/IcmpPinger.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cstring>

namespace {
struct SocketGuard
{
    int fd = -1;
    ~SocketGuard()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

quint16 icmpChecksum(const unsigned char *data, int len)
{
    quint32 sum = 0;
    int i = 0;
    for (; i + 1 < len; i += 2)
        sum += static_cast<quint32>(data[i]) << 8 | data[i + 1];
    if (i < len)
        sum += static_cast<quint32>(data[i]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<quint16>(~sum & 0xFFFF);
}

namespace {
std::atomic<quint16> g_nextIdentifier{0}; // distinguishes concurrent raw-socket probes

quint16 readWord(const unsigned char *at)
{
    // Identifier and sequence are compared as the bytes we wrote.
    quint16 value = 0;
    std::memcpy(&value, at, 2);
    return value;
}
} // namespace

int IcmpPinger::ping(quint32 addressNetOrder)
{
    SocketGuard sock;
    bool raw = false;
    sock.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (sock.fd < 0) {
        sock.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    if (sock.fd < 0)
        return -1;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = addressNetOrder;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // Raw sockets see every echo reply of the host: the identifier tells ours
    // apart. Datagram sockets get the kernel's identifier (the socket's port)
    // and only their own replies.
    quint16 identifier = quint16(::getpid() * 31 + g_nextIdentifier.fetch_add(1));

    for (quint16 attempt = 0; attempt < 3; ++attempt) {
        unsigned char request[12] = {};
        request[0] = 8; // echo request
        request[1] = 0;
        std::memcpy(request + 4, &identifier, 2);
        std::memcpy(request + 6, &attempt, 2); // sequence number: the try
        const quint32 ticks = static_cast<quint32>(clock.elapsed());
        std::memcpy(request + 8, &ticks, 4);
        const quint16 sum = icmpChecksum(request, sizeof(request));
        request[2] = static_cast<unsigned char>(sum >> 8);
        request[3] = static_cast<unsigned char>(sum & 0xFF);

        const ssize_t sent = ::sendto(sock.fd,
                                      request,
                                      sizeof(request),
                                      0,
                                      reinterpret_cast<const sockaddr *>(&to),
                                      sizeof(to));
        if (sent < static_cast<ssize_t>(sizeof(request)))
            return -1;
        if (!raw && attempt == 0) {
            sockaddr_in self{};
            socklen_t selfLength = sizeof self;
            if (::getsockname(sock.fd, reinterpret_cast<sockaddr *>(&self), &selfLength) == 0)
                identifier = self.sin_port; // already in the byte order the reply carries
        }

        // Read until this try's time-out: our own request (raw sockets see
        // it on loopback), other hosts' traffic and late replies are passed.
        QElapsedTimer wait;
        wait.start();
        for (;;) {
            const int left = kTryTimeoutMs - int(wait.elapsed());
            if (left <= 0)
                break;
            pollfd pfd{sock.fd, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, left);
            if (ready < 0)
                return -1;
            if (ready == 0)
                break; // time-out ends this try
            unsigned char reply[256] = {};
            sockaddr_in from{};
            socklen_t fromLen = sizeof(from);
            const ssize_t got = ::recvfrom(sock.fd,
                                           reply,
                                           sizeof(reply),
                                           0,
                                           reinterpret_cast<sockaddr *>(&from),
                                           &fromLen);
            if (got <= 0)
                return -1;
            // A reply to this try or an earlier one: the host is there.
            for (quint16 sequence = 0; sequence <= attempt; ++sequence) {
                if (isOwnEchoReply(reply,
                                   int(got),
                                   raw,
                                   addressNetOrder,
                                   from.sin_addr.s_addr,
                                   identifier,
                                   sequence))
                    return 0;
            }
        }
    }
    return 1;
}

bool isOwnEchoReply(const unsigned char *reply,
                    int length,
                    bool withIpHeader,
                    quint32 probedNetOrder,
                    quint32 senderNetOrder,
                    quint16 identifier,
                    quint16 sequence)
{
    int at = 0;
    quint32 source = senderNetOrder;
    if (withIpHeader) {
        // Raw sockets deliver the IP header in front of the ICMP message.
        if (length < 20)
            return false;
        at = (reply[0] & 0x0F) * 4;
        std::memcpy(&source, reply + 12, 4);
    }
    if (source != probedNetOrder || length < at + 8 || reply[at] != 0)
        return false;
    return readWord(reply + at + 4) == identifier && readWord(reply + at + 6) == sequence;
}
