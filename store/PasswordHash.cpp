/*
 * Makes and checks the stored form of a log-in password. make draws a 6-byte salt, derives 12
 * bytes from it and joins both in base64. verify splits a stored text back into salt and hash,
 * derives again and compares. A stored text not in hash form is compared as plain text.
 */
#include "store/PasswordHash.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <cstring>
#include <nettle/pbkdf2.h>

namespace {

const char kPrefix[] = "$k1$";
constexpr int kPrefixLength = 4;
constexpr int kSaltBytes = 6;
constexpr int kSaltChars = 8;
constexpr int kHashBytes = 12;
constexpr int kHashChars = 16;
// 4 + 8 + 1 + 16 = 29, because base64 of 6 bytes is 8 characters and of 12 bytes is 16, neither
// padded.
constexpr int kTextLength = kPrefixLength + kSaltChars + 1 + kHashChars;

QByteArray derive(const char *password, const QByteArray &salt)
{
    uint8_t out[kHashBytes];
    pbkdf2_hmac_sha256(strlen(password),
                       reinterpret_cast<const uint8_t *>(password),
                       PasswordHash::kIterations,
                       size_t(salt.size()),
                       reinterpret_cast<const uint8_t *>(salt.constData()),
                       sizeof out,
                       out);
    return QByteArray(reinterpret_cast<const char *>(out), sizeof out);
}

// Unequal sizes return at once; otherwise every byte is examined whatever the first difference, so
// the running time does not reveal where they differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= unsigned(uint8_t(a[i]) ^ uint8_t(b[i]));
    return diff == 0;
}

} // namespace

std::string PasswordHash::make(const char *password)
{
    if (!password)
        password = "";
    QByteArray salt(kSaltBytes, '\0');
    for (int i = 0; i < kSaltBytes; ++i)
        salt[i] = char(QRandomGenerator::system()->bounded(256));
    const QByteArray text
            = QByteArray(kPrefix) + salt.toBase64() + '$' + derive(password, salt).toBase64();
    return text.toStdString();
}

bool PasswordHash::isHash(const char *text)
{
    return text && strlen(text) == size_t(kTextLength) && strncmp(text, kPrefix, kPrefixLength) == 0
           && text[kPrefixLength + kSaltChars] == '$';
}

bool PasswordHash::verify(const char *password, const char *stored)
{
    if (!password || !stored || !*stored)
        return false;
    if (!isHash(stored))
        return sameBytes(QByteArray(password), QByteArray(stored));
    const QByteArray salt = QByteArray::fromBase64(QByteArray(stored + kPrefixLength, kSaltChars));
    const QByteArray hash = QByteArray::fromBase64(
            QByteArray(stored + kPrefixLength + kSaltChars + 1, kHashChars));
    // Base64 that decodes to another size fails here instead of being compared.
    if (salt.size() != kSaltBytes || hash.size() != kHashBytes)
        return false;
    return sameBytes(derive(password, salt), hash);
}
