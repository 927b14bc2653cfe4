// One recorder account as the users page keeps it: seven texts of at most
// 31 bytes each (the recorder's 32-byte fields), in the recorder's UTF-8.
#pragma once

#include <QByteArray>

struct NvrUserRecord
{
    static constexpr int kFieldBytes = 31;

    QByteArray userName;        // Username: names the account in every request
    QByteArray password;        // Password: as the recorder reported it; never logged
    QByteArray loginStat;       // LoginStat: "1" local, anything else remote
    QByteArray status;          // Status: "1" usable
    QByteArray email;           // Email
    QByteArray localAuthority;  // LocalAuthority: one "0"/"1" per local right
    QByteArray remoteAuthority; // RemoteAuthority: one "0"/"1" per remote right

    // A value cut to kFieldBytes at a character boundary.
    static QByteArray fitField(const QByteArray &value);
    // The UTF-8 form of a typed text fits a field.
    static bool fits(const QByteArray &utf8) { return utf8.size() <= kFieldBytes; }
    // Overwrites the password before the record is dropped.
    void wipePassword();
};
