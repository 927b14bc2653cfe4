// Processes of the current user: found by the full path of their executable,
// ended by id, started detached. Other users' processes are never reported and
// never signalled.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The full path of the executable that process `pid` runs, as the kernel
// reports it (symbolic links resolved). Empty when the process does not exist,
// has ended (zombie), or belongs to another user.
QString processExecutablePath(qint64 pid);

// Ids of the current user's processes whose executable is `exePath`, ascending.
// `exePath` is resolved (symbolic links) before the exact, case-sensitive compare.
QList<qint64> findProcessesByPath(const QString &exePath);

// Ends process `pid` at once (SIGKILL), but only when it belongs to the current
// user and runs `exePath`. Does not wait for the process to end.
// Returns 0 on success, otherwise a negative errno value: -ESRCH when no such
// process runs `exePath` (gone, another program, another user), -EPERM when
// the signal is refused.
int killProcess(qint64 pid, const QString &exePath);

// Starts the program `exePath` (an absolute path) with `arguments` (argv[0] is
// `exePath`), detached: in a session of its own, not a child of the caller, with
// the caller's environment and working directory, its standard input and output
// on /dev/null and no other descriptor inherited.
// Returns the new process id (> 0), or a negative errno value when the program
// could not be started (-EINVAL for a relative path).
qint64 startDetachedProcess(const QString &exePath, const QStringList &arguments);
