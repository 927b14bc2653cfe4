// Starting and stopping the watchdog Wendrel, which restarts a hung or
// vanished client. The client starts "<program folder>/Wendrel <own file name>"
// and stops only the processes it started itself, by their process id.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Starts the watchdog unless one this client started still runs (the main
// window's later start then does nothing).
void startWatchdog();
void stopWatchdog();
// stopWatchdog, then every other watchdog process started from the program
// folder for this user (after a restart by the watchdog, the one running is
// not the one this copy started). Called before every deliberate end: close,
// change of user, cancelled log-in.
void stopAllWatchdogs();

// The client's single-instance lock file: the watchdog is told it, so that it
// watches the copy that holds it and never a second launch on its way out.
void setWatchdogClientLock(const QString &path);

// The program and arguments startWatchdog uses.
QString watchdogProgram();
QStringList watchdogArguments();

// Process ids of the watchdogs this client started that still run.
QList<qint64> runningWatchdogPids();
