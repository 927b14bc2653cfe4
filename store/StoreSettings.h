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
