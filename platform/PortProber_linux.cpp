/*
 * Tests a 127/8 address by trying each configured port in turn with a non-blocking TCP connect
 * bounded by the time-out. The first accepted connection marks the address as taken.
 */
#include "platform/PortProber.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// 1 connected, 0 refused or timed out, -1 no socket.
int tryConnect(quint32 addressNetOrder, quint16 port, int timeoutMs)
{
    // The socket is non-blocking, so a connect that does not finish at once waits at most
    // timeoutMs in poll.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = addressNetOrder;
    int result = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0) {
        result = 1;
    } else if (errno == EINPROGRESS) {
        pollfd pfd{fd, POLLOUT, 0};
        if (::poll(&pfd, 1, timeoutMs) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            // Becoming writable does not mean connected, because a refused connect also wakes
            // poll; SO_ERROR tells the two apart.
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                result = 1;
        }
    }
    ::close(fd);
    return result;
}

} // namespace

int PortProber::ping(quint32 addressNetOrder)
{
    if ((ntohl(addressNetOrder) >> 24) != 127)
        return -1;
    for (quint16 port : m_ports) {
        const int r = tryConnect(addressNetOrder, port, m_timeoutMs);
        // A socket that cannot be created ends the probe at once instead of reporting the address
        // as free.
        if (r < 0)
            return -1;
        if (r == 1)
            return 0;
    }
    // An empty port list also reports the address as free.
    return 1;
}
