#include "store/StoreSettings.h"

#include "common/AppSettings.h"

#include <QCoreApplication>
#include <QMutex>

namespace {
QMutex g_pathMutex; // guards g_databasePath
QString g_databasePath;

const char kDefaultKeyHex[] = "526b3777547132480000";
const char kDefaultPassword[] = "907381";

bool isHex(const QString &text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return false;
    }
    return true;
}
} // namespace

QByteArray StoreSettings::defaultDatabaseKey()
{
    return QByteArray::fromHex(kDefaultKeyHex);
}

QByteArray StoreSettings::databaseKey()
{
    const QString hex = AppSettings::value(QStringLiteral("Security/DatabaseKey"),
                                           QLatin1String(kDefaultKeyHex))
                                .toString()
                                .trimmed();
    return isHex(hex) ? QByteArray::fromHex(hex.toLatin1()) : defaultDatabaseKey();
}

QByteArray StoreSettings::adminPassword()
{
    return AppSettings::value(QStringLiteral("Security/AdminPassword"),
                              QLatin1String(kDefaultPassword))
            .toString()
            .toUtf8();
}

QByteArray StoreSettings::defaultDevicePassword()
{
    // No built-in value: unset, no device counts as using it.
    return AppSettings::value(QStringLiteral("Security/DefaultDevicePassword")).toString().toUtf8();
}

QString StoreSettings::databasePath()
{
    {
        QMutexLocker lock(&g_pathMutex);
        if (!g_databasePath.isEmpty())
            return g_databasePath;
    }
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Korvane.db");
}

void StoreSettings::setDatabasePath(const QString &path)
{
    QMutexLocker lock(&g_pathMutex);
    g_databasePath = path;
}
