// Starting and stopping the watchdog Wendrel, which restarts a hung or
// vanished client. The client starts "<program folder>/Wendrel <own file name>"
// and stops only the processes it started itself, by their process id.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

void startWatchdog();
void stopWatchdog();

// The program and arguments startWatchdog uses.
QString watchdogProgram();
QStringList watchdogArguments();

// Process ids of the watchdogs this client started that still run.
QList<qint64> runningWatchdogPids();
