// The store's settings: the database key, the administrator password, the
// default device password (all in korvane.ini, see AppSettings) and the path of
// the database file.
#pragma once

#include <QByteArray>
#include <QString>

class StoreSettings
{
public:
    // "Security/DatabaseKey", hex text of the key bytes; shipped as "Rk7wTq2H"
    // followed by two zero bytes (526b3777547132480000). Text that is not hex
    // gives the shipped key.
    static QByteArray databaseKey();
    static QByteArray defaultDatabaseKey();
    // At a first start (no key set, no file at databaseFile): makes a random
    // key of this installation (16 bytes) and keeps it in the settings file,
    // which is then readable by its user only. A key already set, or a
    // database that exists, is left alone: a file made under the built-in key
    // keeps opening under it. False when a key was wanted but could not be
    // kept; the built-in key then stays in use.
    static bool prepareDatabaseKey(const QString &databaseFile);
    // "Security/AdminPassword", shipped as "907381": the password of the
    // administrator row the store creates in a new database.
    static QByteArray adminPassword();
    // "Security/DefaultDevicePassword": the password of devices that still have
    // their factory log-in. No built-in value: empty when the setting is absent
    // (the shipped korvane.ini sets the simulator's).
    static QByteArray defaultDevicePassword();

    // <program folder>/Korvane.db, unless setDatabasePath() chose another file.
    static QString databasePath();
    static void setDatabasePath(const QString &path);
};
