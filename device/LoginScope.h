// The process-wide values of the current log-in: its type and the user name
// that scopes every database call. Written by the log-in dialog in the GUI
// thread before the device registry is loaded; read-only afterwards.
#pragma once

#if __has_include("shell/Globals.h")
#include "shell/Globals.h"
#else
#include <QString>
// Stand-ins while the shell's process-wide values are not linked in.
extern int g_loginType; // 0 local log-in, 1 platform log-in
extern bool g_autoRun;
extern QString g_appTitle;
extern QString g_appDir;
#define KORVANE_DEFINE_LOGIN_TYPE 1
#endif

extern char g_loginUser[32]; // NUL-terminated user name (UTF-8)

// Sets g_loginUser from a UTF-8 text, cut to 31 bytes.
void setLoginUser(const char *name);
