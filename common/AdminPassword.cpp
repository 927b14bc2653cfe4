/*
 * Checks and sets the administrator password kept in the settings file. A stored hash is checked
 * when present; otherwise the typed text is compared with the shipped default, which the plain key
 * can replace. Setting a password writes a new hash, drops the plain key, and reads the hash back
 * to confirm it.
 */
#include "common/AdminPassword.h"

#include "common/AppSettings.h"
#include "common/PasswordHash.h"

namespace {
const QString kHashKey = QStringLiteral("Security/AdminPasswordHash");
const QString kPlainKey = QStringLiteral("Security/AdminPassword");
const QString kShippedDefault = QStringLiteral("907381");

QString shippedPassword()
{
    return AppSettings::value(kPlainKey, kShippedDefault).toString();
}
} // namespace

bool verifyAdminPassword(const QString &typed)
{
    const QString stored = AppSettings::value(kHashKey).toString();
    // An empty hash means no password was set yet, so only the shipped default opens.
    if (stored.isEmpty())
        return PasswordHash::sameSecret(typed.toUtf8(), shippedPassword().toUtf8());
    return PasswordHash::verifySetting(typed, stored);
}

bool setAdminPassword(const QString &password)
{
    if (password.isEmpty() || password == shippedPassword())
        return false;
    const QString entry = PasswordHash::makeSetting(password);
    AppSettings::setValue(kHashKey, entry);
    AppSettings::remove(kPlainKey); // the clear default goes away
    // AppSettings::setValue returns nothing, so success is judged by reading the entry back from
    // the file.
    return AppSettings::value(kHashKey).toString() == entry;
}

bool adminPasswordIsDefault()
{
    const QString stored = AppSettings::value(kHashKey).toString();
    return stored.isEmpty() || PasswordHash::verifySetting(shippedPassword(), stored);
}
