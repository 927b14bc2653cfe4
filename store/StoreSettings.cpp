/*
 * Reads the store's security settings through AppSettings, with built-in fallbacks, and makes a
 * per-installation database key once. It also keeps an overridable database path behind a mutex,
 * so any thread may read or set it.
 */
#include "store/StoreSettings.h"

#include "common/AppSettings.h"
#include "common/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace {
QMutex g_pathMutex; // guards g_databasePath
QString g_databasePath;

const char kDefaultKeyHex[] = "526b3777547132480000";
constexpr size_t kInstallationKeyBytes = 16;
const char kDefaultPassword[] = "907381";
} // namespace

QByteArray StoreSettings::defaultDatabaseKey()
{
    return QByteArray::fromHex(kDefaultKeyHex);
}

QByteArray StoreSettings::databaseKey()
{
    // An absent setting yields the built-in hex. A value that hexTextBytes rejects, or that
    // decodes to no bytes, also falls back to the built-in key.
    const QString hex = AppSettings::value(QStringLiteral("Security/DatabaseKey"),
                                           QLatin1String(kDefaultKeyHex))
                                .toString()
                                .trimmed();
    QByteArray key;
    return hexTextBytes(hex, &key) && !key.isEmpty() ? key : defaultDatabaseKey();
}

bool StoreSettings::prepareDatabaseKey(const QString &databaseFile)
{
    const QString key = QStringLiteral("Security/DatabaseKey");
    // A database file that already exists keeps opening under the key it was made with, so a new
    // key is made only when both the setting and the file are missing.
    if (!AppSettings::value(key).toString().trimmed().isEmpty() || QFile::exists(databaseFile))
        return true;
    // The system's cryptographic source.
    quint32 words[kInstallationKeyBytes / sizeof(quint32)] = {};
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char *>(words), int(sizeof words));
    const QString hex = QString::fromLatin1(bytes.toHex());
    bytes.fill('\0');
    std::fill(std::begin(words), std::end(words), 0u);
    return AppSettings::setPrivateValue(key, hex);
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
        // The lock covers only reading the chosen path; the default path needs no shared state.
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
