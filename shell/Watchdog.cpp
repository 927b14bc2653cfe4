#include "shell/Watchdog.h"

#include "common/Globals.h"
#include "common/LogCategories.h"
#include "common/LogWriter.h"
#include "platform/Process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {
// Every watchdog process started by this client. GUI thread only. The objects
// are never deleted: a change of user leaves the watchdog running, and a
// QProcess destructor would kill it.
QList<QProcess *> &startedWatchdogs()
{
    static auto *list = new QList<QProcess *>;
    return *list;
}

QString &clientLockPath()
{
    static QString path; // GUI thread only
    return path;
}
} // namespace

void setWatchdogClientLock(const QString &path)
{
    clientLockPath() = path;
}

QString watchdogProgram()
{
    return programDir() + QStringLiteral("/Wendrel");
}

QStringList watchdogArguments()
{
    return {QFileInfo(QCoreApplication::applicationFilePath()).fileName()};
}

void startWatchdog()
{
    QList<QProcess *> &list = startedWatchdogs();
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list[i]->state() == QProcess::NotRunning)
            delete list.takeAt(i);
    }
    if (!list.isEmpty())
        return; // ours still runs: a second start would only be refused
    auto *process = new QProcess;
    if (!clientLockPath().isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WENDREL_CLIENT_LOCK"), clientLockPath());
        process->setProcessEnvironment(env);
    }
    // The watchdog's output goes where ours goes: a pipe nobody reads would
    // block it once full.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setWorkingDirectory(programDir());
    process->start(watchdogProgram(), watchdogArguments(), QIODevice::ReadWrite);
    // A missing program fails silently; a second watchdog ends by itself.
    if (!process->waitForStarted(3000)) {
        writeLog(0, "watchdog not started: %s", qPrintable(process->errorString()));
        delete process;
        return;
    }
    startedWatchdogs().append(process);
}

QList<qint64> runningWatchdogPids()
{
    QList<qint64> pids;
    for (QProcess *process : startedWatchdogs()) {
        if (process->state() == QProcess::Running)
            pids << process->processId();
    }
    return pids;
}

void stopWatchdog()
{
    QList<QProcess *> &list = startedWatchdogs();
    if (runningWatchdogPids().isEmpty())
        qCDebug(lcShell, "the process's id which you want to kill: %d", 0);
    for (QProcess *process : list) {
        if (process->state() != QProcess::Running)
            continue;
        const qint64 pid = process->processId();
        qCDebug(lcShell,
                "the process's id which you want to kill: %lld",
                static_cast<long long>(pid));
        process->kill();
        const bool ended = process->waitForFinished(2000);
        qCDebug(lcShell, "TerminateProcess ret:%d", ended ? 1 : 0);
    }
    QList<QProcess *> stillRunning;
    for (QProcess *process : list) {
        if (process->state() == QProcess::NotRunning)
            delete process;
        else
            stillRunning << process;
    }
    list = stillRunning;
}

void stopAllWatchdogs()
{
    stopWatchdog();
    const QString program = watchdogProgram();
    for (qint64 pid : findProcessesByPath(program))
        killProcess(pid, program);
}
