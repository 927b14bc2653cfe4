#include "common/AppSettings.h"

#include "common/Globals.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSettings>

namespace {
QMutex g_settingsMutex; // guards g_overridePath and the file
QString g_overridePath;
} // namespace

QString AppSettings::filePath()
{
    QMutexLocker lock(&g_settingsMutex);
    if (!g_overridePath.isEmpty())
        return g_overridePath;
    const QString fromEnv = qEnvironmentVariable("KORVANE_INI");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return programDir() + QStringLiteral("/korvane.ini");
}

void AppSettings::setFilePath(const QString &path)
{
    QMutexLocker lock(&g_settingsMutex);
    g_overridePath = path;
}

QVariant AppSettings::value(const QString &key, const QVariant &defaultValue)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key, defaultValue);
}

void AppSettings::setValue(const QString &key, const QVariant &value)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
}

void AppSettings::remove(const QString &key)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.remove(key);
}
