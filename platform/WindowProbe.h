// Stand-in for "send the main window a null message with a time-out".
// The client runs a WindowProbeResponder in its GUI thread: a local socket
// named windowProbeName(pid) that answers each probe byte from the GUI event
// loop, so a hung GUI thread fails the probe. The watchdog calls probeWindow().
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The local socket name of process pid's responder: a path in $XDG_RUNTIME_DIR
// when that is set, otherwise a plain name (Qt puts it in the temporary folder).
QString windowProbeName(qint64 pid);

// Removes the probe sockets that killed processes left in the folder of
// windowProbeName: only sockets of this user named for a process that is
// gone and on which nobody listens. Returns how many went.
int removeStaleWindowProbes();

class WindowProbeResponder : public QObject
{
    Q_OBJECT
public:
    explicit WindowProbeResponder(QObject *parent = nullptr);
    ~WindowProbeResponder() override;
    // Listens under windowProbeName(own pid); removes a stale socket first,
    // and those of processes that are gone. Only the current user may
    // connect.
    bool start();

signals:
    // One probe byte has been answered (GUI thread).
    void probeAnswered();

private:
    void onNewConnection();

    QLocalServer *m_server = nullptr; // GUI thread only
};

enum class ProbeResult { Answered, NoWindow, TimedOut };

// Connects to the probe socket of pid, sends one byte and waits for the answer,
// all within timeoutMs. NoWindow: no socket, nobody listening, the connection
// closed without an answer, or the listener is not process pid of the current
// user. TimedOut: no answer in time. Blocks the calling thread.
ProbeResult probeWindow(qint64 pid, int timeoutMs);
