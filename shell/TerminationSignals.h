// SIGTERM and SIGINT end the client as its own Exit does (a desktop log-out,
// `kill PID`, a service manager's stop, Ctrl+C in a terminal), so the watchdog
// is stopped first and does not start the client again.
//
// The signal handler only writes the signal's number into a pipe; a
// QSocketNotifier reads it in the GUI thread, which runs the handler set for
// the phase the client is in (log-in dialog or main window). After the first
// signal the actions from before are back (the defaults in the client): a
// second one ends the process at once.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

class TerminationSignals : public QObject
{
public:
    // Installs the handlers for SIGTERM and SIGINT; one object at a time.
    explicit TerminationSignals(QObject *parent = nullptr);
    // Restores the actions from before.
    ~TerminationSignals() override;

    // Runs in the GUI thread with the signal's number. GUI thread.
    void setHandler(std::function<void(int signal)> handler);
    bool installed() const { return m_installed; }

private:
    void onReadable();

    int m_pipe[2] = {-1, -1};
    bool m_installed = false;
    bool m_restored = false; // the actions from before are back
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void(int)> m_handler; // GUI thread only
};
