/*
 * Builds WatchdogSettings from built-in defaults, then applies each environment override that
 * passes validation. A rejected override keeps the default. The program folder falls back to the
 * application's own folder, and the watchdog lock to a per-user file. The client lock stays empty
 * unless it is set.
 */
#include "watchdog/WatchdogSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// One day, 86,400,000 ms, which still fits an int.
constexpr int kMaxWaitMs = 24 * 60 * 60 * 1000;

void overrideMs(const char *name, int *value)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue(name, &ok);
    // Unset or non-numeric variables leave ok false; 0, negative values and anything over a day
    // are ignored as well.
    if (ok && ms > 0 && ms <= kMaxWaitMs)
        *value = ms;
}

QString absolutePathFromEnv(const char *name)
{
    const QString path = QFile::decodeName(qgetenv(name));
    // An unset or relative value yields an empty string, which callers treat as absent; cleanPath
    // folds "." and ".." parts and repeated separators.
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString defaultLockFilePath()
{
    const QString runtimeDir = absolutePathFromEnv("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo(runtimeDir).isDir())
        return QDir(runtimeDir).filePath(QStringLiteral("Wendrel.lock"));
    // Without a usable runtime folder, the effective user id keeps users apart, e.g.
    // "Wendrel-1000.lock" in the temp folder for uid 1000.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Wendrel-%1.lock").arg(::geteuid()));
}

} // namespace

WatchdogSettings WatchdogSettings::fromEnvironment()
{
    WatchdogSettings s;
    overrideMs("WENDREL_START_WAIT_MS", &s.startWaitMs);
    overrideMs("WENDREL_PERIOD_MS", &s.periodMs);
    overrideMs("WENDREL_PROBE_TIMEOUT_MS", &s.probeTimeoutMs);

    s.programDir = absolutePathFromEnv("WENDREL_PROGRAM_DIR");
    if (s.programDir.isEmpty())
        s.programDir = QCoreApplication::applicationDirPath();
    s.lockFilePath = absolutePathFromEnv("WENDREL_LOCK_FILE");
    if (s.lockFilePath.isEmpty())
        s.lockFilePath = defaultLockFilePath();
    s.clientLockPath = absolutePathFromEnv("WENDREL_CLIENT_LOCK");
    return s;
}
