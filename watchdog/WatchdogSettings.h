// The watchdog's timings and places: fixed defaults, each of which a test may
// override through an environment variable (see README.md).
#pragma once

#include <QString>

struct WatchdogSettings
{
    int startWaitMs = 40000;    // before the first check and after every restart
    int periodMs = 5000;        // between two checks while the client answers
    int probeTimeoutMs = 30000; // a window probe that takes longer fails
    QString programDir;         // the folder the client is started from
    QString lockFilePath;       // keeps the watchdog single-instance
    QString clientLockPath;     // the client's single-instance lock; empty: not announced

    // Defaults, with the overrides found in the environment applied. A value
    // that is not a positive number of milliseconds (up to a day) or not an
    // absolute path is ignored.
    static WatchdogSettings fromEnvironment();
};
