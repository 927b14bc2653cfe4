// The restart of "Change user": the event loop ends with 777, and once the
// application object (with its single-instance guard) is gone, main starts a
// fresh copy of the program. Starting the copy earlier would let it meet our
// guard and end at once.
#pragma once

#include <QString>

#include <functional>

// Ends the event loop with 777 and asks for a fresh copy of the program.
void restartApplication();
// The program the restart starts (default: this program's file). Tests point
// it elsewhere.
void setRestartProgram(const QString &path);
// Starts the fresh copy when a restart was asked for; call after the
// application object was destroyed. Returns the new process id, 0 when no
// restart was asked for, negative when the start failed.
qint64 startRequestedRestart();

// What the operator is told once the old copy's window is gone ("Change
// user" ended hand recordings): main shows it after the event loop and before
// the fresh copy starts, so no timer or page of the cleaned-up window runs
// under it. Its texts are translated when it is set, while the window's
// translators are still installed. An empty text: nothing is shown.
struct RestartNotice
{
    QString title;
    QString text;
    QString okText;
};
void setRestartNotice(const RestartNotice &notice);
RestartNotice restartNotice();
// Shows the notice (modal, one button) when there is one and forgets it.
void showRestartNotice();
// Closes a notice on show (a termination signal) and starts no fresh copy.
void dropRestart();

// "Change user" as a whole: the watchdogs are stopped first (the clean-up
// keeps the event loop busy and the process then ends, which a watchdog would
// take for a hang or a crash), then the clean-up runs, then restartApplication.
// The fresh copy starts a watchdog of its own.
void changeUser(const std::function<void()> &cleanup);
