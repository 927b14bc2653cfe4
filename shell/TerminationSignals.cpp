/*
 * Turns SIGTERM and SIGINT into calls in the GUI thread through a non-blocking pipe. The signal
 * handler writes one byte; a QSocketNotifier on the read end drains the pipe and calls the handler
 * that was set. g_writeEnd is shared with the signal handler. It is -1 before construction and is
 * reset before the pipe is closed, so no byte goes to a closed descriptor.
 */
#include "shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

const int kSignals[] = {SIGTERM, SIGINT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
volatile sig_atomic_t g_writeEnd = -1;     // the pipe the handler writes to; -1: none
struct sigaction g_previous[kSignalCount]; // the actions before ours (GUI thread)

extern "C" void onTerminationSignal(int signal)
{
    // write may change errno, which the interrupted code could be reading.
    const int saved = errno;
    const int fd = g_writeEnd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        // A full pipe already holds a request to end: nothing is lost.
        [[maybe_unused]] const ssize_t n = ::write(fd, &number, 1);
    }
    errno = saved;
}

void installActions()
{
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction action = {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        // System calls interrupted by the signal resume instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

void restoreActions()
{
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    // A second object while one is installed, or a pipe that cannot be made, leaves installed()
    // false and no handler in place.
    if (g_writeEnd >= 0 || ::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
    g_writeEnd = m_pipe[1];
    installActions();
    m_installed = true;
}

TerminationSignals::~TerminationSignals()
{
    if (m_installed) {
        if (!m_restored)
            restoreActions();
        g_writeEnd = -1;
    }
    m_notifier.reset();
    for (int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

void TerminationSignals::setHandler(std::function<void(int signal)> handler)
{
    m_handler = std::move(handler);
}

void TerminationSignals::onReadable()
{
    unsigned char number = 0;
    int signal = 0;
    // The pipe is non-blocking, so the loop ends when it is empty; of several queued signals, the
    // last one read is passed on.
    while (::read(m_pipe[0], &number, 1) == 1)
        signal = number;
    if (signal == 0)
        return;
    // A second signal while the client closes ends it at once.
    if (!m_restored) {
        restoreActions();
        m_restored = true;
    }
    if (m_handler)
        m_handler(signal);
}
