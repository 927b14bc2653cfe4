// The administrator password shared by the local log-in check, the lock
// screen and the store's default administrator row.
//
// korvane.ini holds it as "Security/AdminPasswordHash" = "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>".
// Until a password was set through setAdminPassword the shipped default
// applies: "Security/AdminPassword" when present, else "907381";
// adminPasswordIsDefault() tells the log-in to ask for a new one.
#pragma once

#include <QString>

bool verifyAdminPassword(const QString &typed);
bool setAdminPassword(const QString &password);
bool adminPasswordIsDefault();
