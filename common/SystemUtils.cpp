/*
 * Small system services built on the settings, the platform autostart and disk-space helpers, QDir
 * and the screen list. Each function stands alone, and none keeps state beyond g_appTitle.
 */
#include "common/SystemUtils.h"

#include "common/AppSettings.h"
#include "common/Globals.h"
#include "platform/AutoStart.h"
#include "platform/DiskSpace.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {
const QString kAutoStartName = QStringLiteral("Korvane");
}

void loadAppTitle()
{
    const QString title = AppSettings::value(QStringLiteral("UI_CONFIG/AppTitle")).toString();
    if (!title.isEmpty())
        g_appTitle = title;
}

void setAutoStart()
{
    writeAutoStartEntry(kAutoStartName, QCoreApplication::applicationFilePath());
}

void removeAutoStart()
{
    removeAutoStartEntry(kAutoStartName);
}

bool getDiskFreeGB(const QString &path, qint64 *gib)
{
    qint64 bytes = 0;
    if (!gib || !volumeFreeBytes(path, &bytes))
        return false;
    *gib = bytes >> 30;
    return true;
}

bool ensureDir(const char *path)
{
    if (!path || !*path)
        return false;
    const QString folder = QString::fromUtf8(path);
    // A relative path is resolved against the current folder at the time of the call.
    QDir dir(QDir::isAbsolutePath(folder) ? folder : QDir::current().absoluteFilePath(folder));
    if (dir.exists())
        return true;
    // mkpath creates any missing parents as well.
    return QDir().mkpath(dir.absolutePath());
}

void getScreenSize(int *width, int *height)
{
    QRect area;
    const auto screens = QGuiApplication::screens();
    // With one screen the virtual geometry is used. With no primary screen the area stays empty,
    // giving 0 by 0.
    if (screens.size() < 2) {
        if (QScreen *primary = QGuiApplication::primaryScreen())
            area = primary->virtualGeometry();
    } else {
        area = screens.first()->availableGeometry();
    }
    if (width)
        *width = area.width();
    if (height)
        *height = area.height();
}
