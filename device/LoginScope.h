// The process-wide values of the current log-in: its type (g_loginType, a
// LoginType of common/Globals.h) and the user name that scopes every database call.
// Written by the log-in dialog in the GUI thread before the device registry
// is loaded; read-only afterwards.
#pragma once

#include "common/Globals.h"

extern char g_loginUser[32]; // NUL-terminated user name (UTF-8)

// Sets g_loginUser from a UTF-8 text, cut to 31 bytes.
void setLoginUser(const char *name);
