/*
 * Defines the process-wide values declared in the header and finds the program folder from an
 * environment override, the application object or the executable's resolved link.
 */
#include "common/Globals.h"

#include <QCoreApplication>
#include <QFileInfo>

QString g_appTitle = QStringLiteral("Korvane");
QString g_appDir;
bool g_autoRun = false;
LoginType g_loginType = LoginType::Local;

const char *const kClientVersion = "Korvane_1.0.1.2_20181130";

QString programDir()
{
    const QString fromEnv = qEnvironmentVariable("KORVANE_APP_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // Once the application object exists, its path is used instead of the link.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (the title is read first).
    return QFileInfo(QStringLiteral("/proc/self/exe"))
            .canonicalFilePath()
            .section(QLatin1Char('/'), 0, -2);
}
