/*
 * Runs platform log-in attempts on a thread of its own and reports each through send: first
 * kAttemptStarted, then the attempt's result. Credentials come from the dialog's mutex-guarded
 * copy. m_mutex guards m_stop and the retry interval, and m_wake lets stopAndWait cut a retry wait
 * short. startRetries and stopAndWait run on the GUI thread, and the destructor stops and joins
 * the thread.
 */
#include "shell/LoginThread.h"

#include "device/LibraryApi.h"
#include "shell/LoginWidget.h"

#include <QDeadlineTimer>

LoginThread::LoginThread(LoginWidget *dialog)
    : m_dialog(dialog)
{}

LoginThread::~LoginThread()
{
    stopAndWait();
}

void LoginThread::setRetryIntervalMs(int intervalMs)
{
    QMutexLocker locker(&m_mutex);
    m_retryIntervalMs = intervalMs;
}

bool LoginThread::isFinalResult(int ret)
{
    return ret == 0 || ret == ZK_LOGIN_BAD_CREDENTIALS || ret == ZK_LOGIN_NO_AUTH_CODE
           || ret == ZK_LOGIN_SESSION_INVALID || ret == ZK_LOGIN_UNKNOWN_USER;
}

void LoginThread::startRetries()
{
    if (isRunning())
        return;
    // isRunning can be false while the thread is still ending, so wait joins it before m_stop is
    // cleared and start is called again.
    wait(); // a thread that just ended
    {
        QMutexLocker locker(&m_mutex);
        m_stop = false;
    }
    start();
}

void LoginThread::stopAndWait()
{
    {
        QMutexLocker locker(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    wait();
}

void LoginThread::run()
{
    for (;;) {
        {
            QMutexLocker locker(&m_mutex);
            if (m_stop)
                return;
        }
        emit send(kAttemptStarted);
        const LoginCredentials credentials = m_dialog->credentials();
        const int ret = LoginWidget::loginPlatformOnce(credentials);
        emit send(ret);
        if (isFinalResult(ret))
            return;
        if (ret == ZK_LOGIN_NOT_INIT) {
            // The library lost its platform set-up: make it again.
            const ZentrikApi &api = zentrikApi();
            if (api.init)
                api.init(0);
        }
        QMutexLocker locker(&m_mutex);
        // The deadline is fixed once per pause, so an early wake loops and waits only for the time
        // left. stopAndWait sets m_stop under the same mutex before waking, so its wake cannot be
        // missed.
        const QDeadlineTimer deadline(m_retryIntervalMs);
        while (!m_stop && !deadline.hasExpired())
            m_wake.wait(&m_mutex, deadline);
        if (m_stop)
            return;
    }
}
