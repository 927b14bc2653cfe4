#include "common/AdminPassword.h"

#include "common/AppSettings.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString kHashKey = QStringLiteral("Security/AdminPasswordHash");
const QString kPlainKey = QStringLiteral("Security/AdminPassword");
const QString kShippedDefault = QStringLiteral("907381");
constexpr int kIterations = 20000;
constexpr int kKeyBytes = 32;

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, kKeyBytes);
}

QString shippedPassword()
{
    return AppSettings::value(kPlainKey, kShippedDefault).toString();
}

bool matchesHash(const QString &typed, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (!ok || parts[0] != QLatin1String("pbkdf2-sha256") || iterations <= 0)
        return false; // a damaged entry lets nobody in
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    return equalConstantTime(derive(typed, salt, iterations), expected);
}
} // namespace

bool verifyAdminPassword(const QString &typed)
{
    const QString stored = AppSettings::value(kHashKey).toString();
    if (stored.isEmpty())
        return equalConstantTime(typed.toUtf8(), shippedPassword().toUtf8());
    return matchesHash(typed, stored);
}

bool setAdminPassword(const QString &password)
{
    if (password.isEmpty() || password == shippedPassword())
        return false;
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          salt.size() / 4);
    const QString entry
            = QStringLiteral("pbkdf2-sha256$%1$%2$%3")
                      .arg(kIterations)
                      .arg(QString::fromLatin1(salt.toHex()),
                           QString::fromLatin1(derive(password, salt, kIterations).toHex()));
    AppSettings::setValue(kHashKey, entry);
    AppSettings::remove(kPlainKey); // the clear default goes away
    return AppSettings::value(kHashKey).toString() == entry;
}

bool adminPasswordIsDefault()
{
    const QString stored = AppSettings::value(kHashKey).toString();
    return stored.isEmpty() || matchesHash(shippedPassword(), stored);
}
