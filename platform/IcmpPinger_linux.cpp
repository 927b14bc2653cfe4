#include "platform/IcmpPinger.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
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

    for (quint16 attempt = 0; attempt < 3; ++attempt) {
        unsigned char request[12] = {};
        request[0] = 8; // echo request
        request[1] = 0;
        std::memcpy(request + 4, &attempt, 2); // identifier
        std::memcpy(request + 6, &attempt, 2); // sequence number
        const quint32 ticks = static_cast<quint32>(clock.elapsed());
        std::memcpy(request + 8, &ticks, 4);
        const quint16 sum = icmpChecksum(request, sizeof(request));
        request[2] = static_cast<unsigned char>(sum >> 8);
        request[3] = static_cast<unsigned char>(sum & 0xFF);

        const ssize_t sent = ::sendto(sock.fd, request, sizeof(request), 0,
                                      reinterpret_cast<const sockaddr *>(&to), sizeof(to));
        if (sent < static_cast<ssize_t>(sizeof(request)))
            return -1;

        pollfd pfd{sock.fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, kTryTimeoutMs);
        if (ready < 0)
            return -1;
        if (ready == 0)
            continue; // time-out ends this try

        unsigned char reply[256] = {};
        sockaddr_in from{};
        socklen_t fromLen = sizeof(from);
        const ssize_t got = ::recvfrom(sock.fd, reply, sizeof(reply), 0,
                                       reinterpret_cast<sockaddr *>(&from), &fromLen);
        if (got < 0)
            return -1;
        if (raw) {
            // Raw sockets deliver the IP header in front of the ICMP message.
            const int headerBytes = (reply[0] & 0x0F) * 4;
            quint32 source = 0;
            if (got >= 16)
                std::memcpy(&source, reply + 12, 4);
            if (got >= 20 && source == addressNetOrder && got >= headerBytes + 8
                && reply[headerBytes] == 0)
                return 0;
        } else {
            // Datagram sockets deliver the ICMP message alone; the kernel
            // passes only the replies to this socket's own requests.
            if (from.sin_addr.s_addr == addressNetOrder && got >= 8 && reply[0] == 0)
                return 0;
        }
        QThread::msleep(100); // someone else's packet: pause, then the next try
    }
    return 1;
}
