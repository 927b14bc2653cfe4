// The client's log: one UDP datagram per line to a local listener.
// writeLog may be called from any thread. No line may carry a secret.
#pragma once

#include <cstdint>

void writeLog(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
int setLogLevel(int n);

// Port the log datagrams go to (default 3000, setting "Log/Port"); tests point it elsewhere.
void setLogPort(uint16_t port);
uint16_t logPort();

// Sends Qt's own messages (qDebug, qCWarning(lcX) ... as filtered by
// QT_LOGGING_RULES) to writeLog at level 0 as "<category>: <text>", then on
// to the handler installed before (standard error).
void installQtMessageForwarding();

// Reads "Log/Port" from korvane.ini (default 3000); called once at start-up.
void loadLogSettings();

// Logs the failed condition with file and line, then runs the action.
#define KV_ASSERT(cond, action)                                                                    \
    if (cond) {                                                                                    \
    } else {                                                                                       \
        writeLog(0, "\"%s\" in %s:%d", #cond, __FILE__, __LINE__);                                 \
        action;                                                                                    \
    }                                                                                              \
    do {                                                                                           \
    } while (0)
