// The check loop: find the client by its executable in the program folder,
// probe its main window, kill it when it hangs, start it when it is gone.
// Everything runs in the program's one thread; waits and probes block it.
#pragma once

#include "watchdog/WatchdogSettings.h"

#include <QString>

class Watchdog
{
public:
    // The client's executable file name used when none is given.
    static const char *const kDefaultProcessName;

    // True for a plain file name: not empty, no folder separator, no "..",
    // at most NAME_MAX bytes.
    static bool isBareFileName(const QString &name);

    Watchdog(const WatchdogSettings &settings, const QString &processName);

    // The start wait, then passes of checks and restarts; never returns.
    [[noreturn]] void run();

    // One pass of checks: returns when the client is missing (0) or has been
    // killed because it did not answer (its id).
    qint64 checkUntilRestartNeeded();

    // Starts the client: 0 on success, -1 when the start fails, -2 when the
    // file is missing.
    int restartProcess();

    // Kills the client process pid, which failed the probe.
    void forceKillProcess(qint64 pid);

    // The client's absolute path in the program folder.
    QString clientPath() const;

    // The client's process id; 0 when there is none. With the client's lock
    // file announced: the copy that holds it (a copy without it is a second
    // launch on its way out, or one not yet past its start). Otherwise the
    // last (highest) of the current user's processes that run clientPath().
    qint64 findClient() const;

private:
    WatchdogSettings m_settings; // immutable
    QString m_processName;       // immutable
};
