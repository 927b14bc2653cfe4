/*
 * Supervises the client executable in the program folder. run waits startWaitMs, then
 * checkUntilRestartNeeded polls findClient every periodMs and probes the found process's window.
 * When no client is found, or the probe does not answer, the pass ends (after a kill in the second
 * case), restartProcess starts a fresh copy, and the cycle repeats forever. All state comes from
 * the settings and process name given at construction.
 */
#include "watchdog/Watchdog.h"

#include "platform/Process.h"
#include "platform/WindowProbe.h"
#include "watchdog/CrashLog.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <climits>

#include <unistd.h>

const char *const Watchdog::kDefaultProcessName = "Korvane";

bool Watchdog::isBareFileName(const QString &name)
{
    // Any name containing "..", even "a..b", is refused, as are "." and either separator.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1String("..")) || name == QLatin1String("."))
        return false;
    // The length limit applies to the name's bytes in the local encoding, not its character count.
    return QFile::encodeName(name).size() <= NAME_MAX;
}

Watchdog::Watchdog(const WatchdogSettings &settings, const QString &processName)
    : m_settings(settings)
    , m_processName(processName)
{}

QString Watchdog::clientPath() const
{
    return QDir(m_settings.programDir).filePath(m_processName);
}

qint64 Watchdog::findClient() const
{
    // When no lock file is named, the last id findProcessesByPath lists is taken.
    const QList<qint64> pids = findProcessesByPath(clientPath());
    if (m_settings.clientLockPath.isEmpty())
        return pids.isEmpty() ? 0 : pids.last();
    // The lock file names its holder's process id on its first line.
    QFile lock(m_settings.clientLockPath);
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    // For a file starting "1234\n" with pids {1200, 1234}, the result is 1234. An id not among
    // pids, such as one left by a client that has gone, gives 0.
    const qint64 holder = lock.readLine(32).trimmed().toLongLong(&ok);
    return ok && holder > 0 && pids.contains(holder) ? holder : 0;
}

void Watchdog::run()
{
    for (;;) {
        QThread::msleep(static_cast<unsigned long>(m_settings.startWaitMs));
        checkUntilRestartNeeded();
        restartProcess();
        // The return value of checkUntilRestartNeeded is not used here; both outcomes lead to the
        // same restart.
        writeCrashLog(1, "Sleep 40s\n");
    }
}

qint64 Watchdog::checkUntilRestartNeeded()
{
    for (;;) {
        const qint64 pid = findClient();
        if (pid == 0) {
            writeCrashLog(0, "Wendrel First restartProcess!\n");
            return 0;
        }
        writeCrashLog(1, "Wendrel the process which you want to kill id:%lld\n", pid);
        const ProbeResult result = probeWindow(pid, m_settings.probeTimeoutMs);
        writeCrashLog(1, "Wendrel probe ret:%d\n", static_cast<int>(result));
        if (result != ProbeResult::Answered) {
            writeCrashLog(0, "Wendrel forceKillProcess and restartProcess!\n");
            forceKillProcess(pid);
            return pid;
        }
        writeCrashLog(1, "Sleep 5s\n");
        // The probe itself can block for up to probeTimeoutMs before this wait.
        QThread::msleep(static_cast<unsigned long>(m_settings.periodMs));
    }
}

void Watchdog::forceKillProcess(qint64 pid)
{
    const QByteArray name = QFile::encodeName(m_processName);
    writeCrashLog(0, "Wendrel kill the process g_ProcessName:%s id:%lld\n", name.constData(), pid);
    if (pid == 0)
        return;
    const int rc = killProcess(pid, clientPath());
    // killProcess reports failure as a negated errno, so -rc is the positive error number logged.
    if (rc == -ESRCH || rc == -EPERM)
        writeCrashLog(0, "Wendrel OpenProcess failured lastError:%d\n", -rc);
    else if (rc != 0)
        writeCrashLog(0, "Wendrel TerminateProcess failured ret:%d lastError:%d\n", 0, -rc);
}

int Watchdog::restartProcess()
{
    const QString path = clientPath();
    const QByteArray localPath = QFile::encodeName(path);
    if (::access(localPath.constData(), F_OK) != 0) {
        // errno is saved before logging, since writeCrashLog's file calls may overwrite it.
        const int error = errno;
        writeCrashLog(0, "Wendrel restartProcess failured _access: %d!\n", -1);
        writeCrashLog(0,
                      "Wendrel restartProcess failured _access lastError:%d path:%s!\n",
                      error,
                      localPath.constData());
        return -2;
    }
    // startDetachedProcess gives a positive pid on success; otherwise -pid is logged as the error
    // number.
    const qint64 pid = startDetachedProcess(path, QStringList());
    if (pid > 0) {
        writeCrashLog(0,
                      "Wendrel restartProcess success retAC:%d retCP:%lld path:%s!\n",
                      0,
                      pid,
                      localPath.constData());
        return 0;
    }
    writeCrashLog(0, "Wendrel restartProcess failured CreateProcess: %d!\n", 0);
    writeCrashLog(0,
                  "Wendrel restartProcess failured CreateProcess lastError:%d path:%s!\n",
                  static_cast<int>(-pid),
                  localPath.constData());
    return -1;
}
