// Stand-in for "send the main window a null message with a time-out".
// The client runs a WindowProbeResponder in its GUI thread: a local socket
// named windowProbeName(pid) that answers each probe byte from the GUI event
// loop, so a hung GUI thread fails the probe. The watchdog calls probeWindow().
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

QString windowProbeName(qint64 pid);

class WindowProbeResponder : public QObject
{
    Q_OBJECT
public:
    explicit WindowProbeResponder(QObject *parent = nullptr);
    ~WindowProbeResponder() override;
    // Listens under windowProbeName(own pid); removes a stale socket first.
    bool start();

private:
    QLocalServer *m_server = nullptr; // GUI thread only
};

enum class ProbeResult { Answered, NoWindow, TimedOut };

// Connects to the probe socket of pid, sends one byte and waits for the answer.
ProbeResult probeWindow(qint64 pid, int timeoutMs);
