// Retries the platform log-in every few seconds until it succeeds, a final
// error arrives or the dialog stops it. Never touches a widget: the user
// name and password come from the dialog's credential copy, results go out
// through the queued signal send.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class LoginWidget;

class LoginThread : public QThread
{
    Q_OBJECT

public:
    // Shown while an attempt is under way.
    static constexpr int kAttemptStarted = 999;

    explicit LoginThread(LoginWidget *dialog);
    ~LoginThread() override;

    // Asks the thread to end after the current attempt (or at once while it
    // waits) and waits for it. GUI thread.
    void stopAndWait();
    // Starts the thread unless it runs. GUI thread.
    void startRetries();
    void setRetryIntervalMs(int intervalMs);

    // Whether a log-in result ends the retries.
    static bool isFinalResult(int ret);

signals:
    void send(int ret);

protected:
    void run() override;

private:
    LoginWidget *m_dialog = nullptr; // immutable
    QMutex m_mutex;
    QWaitCondition m_wake;        // with m_mutex
    bool m_stop = false;          // guarded by m_mutex
    int m_retryIntervalMs = 5000; // guarded by m_mutex
};
