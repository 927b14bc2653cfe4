// Process-wide values of the client.
#pragma once

#include <QString>

extern QString g_appTitle; // GUI thread only; "Korvane" unless korvane.ini names another
extern QString g_appDir;   // GUI thread only; program folder, set by MainWindow
extern bool g_autoRun;     // GUI thread only; start-with-system state
extern int g_loginType;    // 0 local log-in, 1 platform log-in; set at log-in

// The folder the client's files live in (korvane.ini, skins, translations):
// the executable's folder, or KORVANE_APP_DIR when set (test programs live
// elsewhere than the client).
QString programDir();

// The client's version text, also sent to the cloud platform at log-in.
extern const char *const kClientVersion;
