// Process-wide values of the client.
#pragma once

#include <QString>

extern QString g_appTitle; // GUI thread only; "Korvane" unless korvane.ini names another
extern QString g_appDir;   // GUI thread only; program folder, set by MainWindow
extern bool g_autoRun;     // GUI thread only; start-with-system state

// How the operator logged in: to this client's own users or to the cloud
// platform. The numbers are the log-in dialog's choice index.
enum class LoginType : int {
    Local = 0,
    Platform = 1,
};

extern LoginType g_loginType; // GUI thread only; set at log-in

// The folder the client's files live in (korvane.ini, skins, translations):
// the executable's folder, or KORVANE_APP_DIR when set (test programs live
// elsewhere than the client).
QString programDir();

// The client's version text, also sent to the cloud platform at log-in.
extern const char *const kClientVersion;
