// The administrator password: the one source for the local log-in check and
// the lock screen (the store's administrator row is kept in step but is not
// what either checks, so a recreated Korvane.db changes neither).
//
// korvane.ini holds it as "Security/AdminPasswordHash" = "pbkdf2-sha256$<iterations>$<salt
// hex>$<key hex>". Until a password was set through setAdminPassword the shipped default applies:
// "Security/AdminPassword" when present, else "907381"; adminPasswordIsDefault() tells the log-in
// to ask for a new one while the password is still the shipped one (no hash, or a hash of the
// shipped default). setAdminPassword refuses an empty password and the shipped one.
#pragma once

#include <QString>

bool verifyAdminPassword(const QString &typed);
bool setAdminPassword(const QString &password);
bool adminPasswordIsDefault();
