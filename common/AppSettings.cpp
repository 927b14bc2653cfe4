#include "common/AppSettings.h"

#include "common/Globals.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSettings>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QMutex g_settingsMutex; // guards g_overridePath and the file
QString g_overridePath;

// A missing settings file is created for its user only; with tighten an
// existing one is made so as well. False when neither could be done.
bool ownerOnly(const QString &path, bool tighten)
{
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST)
        return false;
    return !tighten || ::chmod(file.constData(), 0600) == 0;
}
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
    ownerOnly(path, false);
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
}

bool AppSettings::setPrivateValue(const QString &key, const QVariant &value)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    if (!ownerOnly(path, true))
        return false;
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return false;
    // Read back from the file itself: what the next start will find.
    QSettings written(path, QSettings::IniFormat);
    written.setIniCodec("UTF-8");
    return written.value(key) == value;
}

void AppSettings::remove(const QString &key)
{
    const QString path = filePath();
    QMutexLocker lock(&g_settingsMutex);
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.remove(key);
}
