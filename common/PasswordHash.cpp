/*
 * Hashes and checks passwords in two text forms, both built on one PBKDF2-HMAC-SHA256 derivation
 * (derive) and one compare (sameSecret) that checks the length and then compares in constant time.
 * make and verify handle the 29-character store form. It holds a 6-byte random salt and the first
 * 12 bytes of the key, both in base64, with the iteration count fixed at kIterations. When the
 * stored text does not have that shape, verify falls back to a plain compare. makeSetting and
 * verifySetting handle the settings form: a 16-byte salt and a 32-byte key in hex, with the
 * iteration count written into the text and read back from it.
 */
#include "common/PasswordHash.h"

#include "common/TextCodec.h"

#include <QRandomGenerator>
#include <QStringList>

#include <cstring>
#include <nettle/memops.h>
#include <nettle/pbkdf2.h>

namespace {

const char kPrefix[] = "$k1$";
constexpr int kPrefixLength = 4;
constexpr int kSaltBytes = 6;
constexpr int kSaltChars = 8;
constexpr int kHashBytes = 12;
constexpr int kHashChars = 16;
// 4 + 8 + 1 + 16 = 29. Base64 turns 6 bytes into exactly 8 characters and 12 bytes into exactly
// 16, so neither part carries '=' padding.
constexpr int kTextLength = kPrefixLength + kSaltChars + 1 + kHashChars;

const QLatin1String kSettingScheme("pbkdf2-sha256");
constexpr int kSettingSaltBytes = 16;
constexpr int kSettingKeyBytes = 32;
// A stored iteration count above this is taken as damage, not as a reason to spin for minutes.
constexpr int kMaxIterations = 10000000;

QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations, int keyBytes)
{
    // pbkdf2 fills exactly out.size() bytes, so keyBytes alone sets the key length: 12 for the
    // store form, 32 for the settings form.
    QByteArray out(keyBytes, '\0');
    pbkdf2_hmac_sha256(size_t(password.size()),
                       reinterpret_cast<const uint8_t *>(password.constData()),
                       unsigned(iterations),
                       size_t(salt.size()),
                       reinterpret_cast<const uint8_t *>(salt.constData()),
                       size_t(out.size()),
                       reinterpret_cast<uint8_t *>(out.data()));
    return out;
}

// count bytes from the system's random source.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

} // namespace

bool PasswordHash::sameSecret(const QByteArray &a, const QByteArray &b)
{
    // The size test must come first, because memeql_sec reads a.size() bytes from both buffers.
    // Texts of different lengths are rejected at once, so only the length can show in the timing.
    return a.size() == b.size() && memeql_sec(a.constData(), b.constData(), size_t(a.size())) != 0;
}

std::string PasswordHash::make(const char *password)
{
    // A fresh salt per call means hashing the same password twice gives two different texts.
    const QByteArray salt = randomBytes(kSaltBytes);
    const QByteArray text
            = QByteArray(kPrefix) + salt.toBase64() + '$'
              + derive(QByteArray(password ? password : ""), salt, kIterations, kHashBytes)
                        .toBase64();
    return text.toStdString();
}

bool PasswordHash::isHash(const char *text)
{
    // This checks only the shape: length 29, the prefix, and '$' at index 12. Whether the two
    // parts are valid base64 is left to verify.
    return text && strlen(text) == size_t(kTextLength) && strncmp(text, kPrefix, kPrefixLength) == 0
           && text[kPrefixLength + kSaltChars] == '$';
}

bool PasswordHash::verify(const char *password, const char *stored)
{
    // An empty stored text is refused here. Otherwise the plain fallback below would let an empty
    // password match it.
    if (!password || !stored || !*stored)
        return false;
    if (!isHash(stored))
        return sameSecret(QByteArray(password), QByteArray(stored));
    const QByteArray salt = QByteArray::fromBase64(QByteArray(stored + kPrefixLength, kSaltChars));
    const QByteArray hash = QByteArray::fromBase64(
            QByteArray(stored + kPrefixLength + kSaltChars + 1, kHashChars));
    // fromBase64 does not reject bad input, so a damaged text shows up only as a salt or hash of
    // the wrong size.
    if (salt.size() != kSaltBytes || hash.size() != kHashBytes)
        return false;
    // The store form does not record its iteration count. Changing kIterations would make every
    // existing store hash fail here.
    return sameSecret(derive(QByteArray(password), salt, kIterations, kHashBytes), hash);
}

QString PasswordHash::makeSetting(const QString &password)
{
    const QByteArray salt = randomBytes(kSettingSaltBytes);
    const QByteArray key = derive(password.toUtf8(), salt, kIterations, kSettingKeyBytes);
    // This gives, for example, "pbkdf2-sha256$20000$" followed by 32 hex digits of salt, '$' and
    // 64 hex digits of key. The two-string arg fills %3 and %4 together.
    return QStringLiteral("%1$%2$%3$%4")
            .arg(kSettingScheme)
            .arg(kIterations)
            .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

bool PasswordHash::verifySetting(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    bool ok = false;
    // parts[1] is read only when there are exactly four parts. Otherwise ok stays false, and the
    // short-circuit below never touches parts[0].
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (!ok || parts[0] != kSettingScheme || iterations <= 0 || iterations > kMaxIterations)
        return false;
    QByteArray salt;
    QByteArray expected;
    // The key is compared at the length makeSetting writes: a key cut short
    // would otherwise be matched by a password that derives the same first bytes.
    if (!hexTextBytes(parts[2], &salt) || salt.isEmpty() || !hexTextBytes(parts[3], &expected)
        || expected.size() != kSettingKeyBytes)
        return false;
    // The key is derived with the count read from the text, so entries written with another count
    // still verify.
    return sameSecret(derive(password.toUtf8(), salt, iterations, kSettingKeyBytes), expected);
}
