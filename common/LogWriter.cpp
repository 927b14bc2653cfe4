/*
 * Formats log lines with a local timestamp and sends each as one UDP datagram to a port on the
 * loopback address, letting through only levels whose bit is set in a mask. A mutex serialises use
 * of the one socket, which is opened on the first send and closed after a send that fails or is
 * short, so the next line opens a new one. Qt's messages can be routed through writeLog ahead of
 * the handler that was installed before.
 */
#include "common/LogWriter.h"

#include "common/AppSettings.h"

#include <QString>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {
std::atomic<uint32_t> g_logMask{0x0FFFFFFFu}; // levels 0..27 on at start
std::atomic<uint16_t> g_logPort{3000};
std::mutex g_logSocketMutex; // guards g_logSocket
int g_logSocket = -1;
QtMessageHandler g_previousHandler = nullptr; // set once at start-up

constexpr int kMessageBufferBytes = 10600;
constexpr int kLineBufferBytes = 10752;
} // namespace

void setLogPort(uint16_t port)
{
    g_logPort = port;
}

uint16_t logPort()
{
    return g_logPort;
}

namespace {
void forwardQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const char *category = context.category ? context.category : "default";
    writeLog(0, "%s: %s", category, text.toLocal8Bit().constData());
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}
} // namespace

void installQtMessageForwarding()
{
    QtMessageHandler previous = qInstallMessageHandler(forwardQtMessage);
    // A second call would otherwise chain the handler to itself and recurse without end.
    if (previous != forwardQtMessage)
        g_previousHandler = previous;
}

void loadLogSettings()
{
    bool ok = false;
    const int port = AppSettings::value(QStringLiteral("Log/Port"), 3000).toInt(&ok);
    // A non-number, zero or a value above 65535 falls back to 3000.
    setLogPort(ok && port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : 3000);
}

int setLogLevel(int n)
{
    uint32_t mask = 0;
    // Level n enables levels 0..n: n = 3 gives (1 << 4) - 1 = 0xF. Values from 31 up set all 32
    // bits without shifting by 32, and a negative n turns every level off.
    if (n >= 31)
        mask = 0xFFFFFFFFu;
    else if (n >= 0)
        mask = (1u << (n + 1)) - 1u;
    g_logMask = mask;
    return 0;
}

void writeLog(int level, const char *format, ...)
{
    // The level is taken modulo 32 as unsigned, so level 33 tests the same bit as level 1 and a
    // negative level wraps.
    const uint32_t bit = 1u << (static_cast<unsigned>(level) % 32u);
    if (!(g_logMask.load() & bit) || !format)
        return;

    char message[kMessageBufferBytes] = {};
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof(message), format, args);
    va_end(args);

    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm local{};
    localtime_r(&tv.tv_sec, &local);
    char line[kLineBufferBytes] = {};
    const int length = snprintf(line,
                                sizeof(line),
                                "[Korvane]:%02d-%02d %02d:%02d:%02d:%03d,%s\n",
                                local.tm_mon + 1,
                                local.tm_mday,
                                local.tm_hour,
                                local.tm_min,
                                local.tm_sec,
                                static_cast<int>(tv.tv_usec / 1000),
                                message);
    if (length <= 0)
        return;
    // snprintf returns the length it would have written, so a cut line is clamped to the buffer
    // less its terminating NUL.
    const size_t lineBytes = std::min<size_t>(static_cast<size_t>(length), sizeof(line) - 1);

    std::lock_guard<std::mutex> lock(g_logSocketMutex);
    if (g_logSocket < 0) {
        g_logSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (g_logSocket < 0)
            return;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(g_logPort.load());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const ssize_t sent = ::sendto(g_logSocket,
                                  line,
                                  lineBytes,
                                  MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr *>(&to),
                                  sizeof(to));
    if (sent != static_cast<ssize_t>(lineBytes)) {
        ::shutdown(g_logSocket, SHUT_RDWR);
        ::close(g_logSocket);
        g_logSocket = -1;
    }
}
