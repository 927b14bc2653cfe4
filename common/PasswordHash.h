// Salted PBKDF2-HMAC-SHA256 password hashes, in the two text forms the client
// stores. One derivation and one constant-time compare serve both.
//
// The store's form (tb_user.pwd, 29 characters, fits the 32-byte field):
//   "$k1$" + base64(6-byte salt) + "$" + base64(first 12 bytes of
//   PBKDF2-HMAC-SHA256(password, salt, 20000 iterations))
// The settings' form (korvane.ini, the administrator password):
//   "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>" (16-byte salt, 32-byte key)
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

class PasswordHash
{
public:
    static constexpr int kIterations = 20000;

    // The store's form.
    static std::string make(const char *password);
    // True when stored is a hash of password in the store's form, or (rows written before
    // passwords were hashed) stored is the password itself. An empty stored text matches nothing.
    static bool verify(const char *password, const char *stored);
    static bool isHash(const char *text);

    // The settings' form.
    static QString makeSetting(const QString &password);
    // True only when stored is a well-formed settings hash of password: scheme, an iteration
    // count up to ten million, a salt and a key of exactly 32 bytes, both in hex. A damaged
    // entry (a key cut short or grown, a stray character) lets nobody in.
    static bool verifySetting(const QString &password, const QString &stored);

    // Constant-time equality of two secrets (the length is not hidden).
    static bool sameSecret(const QByteArray &a, const QByteArray &b);
};
