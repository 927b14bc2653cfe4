/*
 * Converts between QString and GBK bytes, cutting each at its first zero byte. When the GBK codec
 * is missing it falls back to the local 8-bit encoding. It also decodes hex text, both for C
 * buffers (hexToBytes) and for settings values (hexTextBytes), using one digit table.
 */
#include "common/TextCodec.h"

#include <QTextCodec>
#include <cstring>

namespace {
QTextCodec *gbkCodec()
{
    // The codec lookup happens once, and its result, null included, is kept for the life of the
    // process.
    static QTextCodec *const codec = QTextCodec::codecForName("GBK");
    return codec;
}

QByteArray cutAtZero(QByteArray bytes)
{
    // A zero byte ends the text, so nothing after an embedded zero is passed on.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

} // namespace

bool gbkCodecAvailable()
{
    return gbkCodec() != nullptr;
}

QByteArray toGbkText(const QString &text)
{
    QTextCodec *codec = gbkCodec();
    return cutAtZero(codec ? codec->fromUnicode(text) : text.toLocal8Bit());
}

QByteArray toGbkText(const char *utf8)
{
    return toGbkText(QString::fromUtf8(utf8 ? utf8 : ""));
}

QString fromGbkText(const QByteArray &gbk)
{
    QTextCodec *codec = gbkCodec();
    return codec ? codec->toUnicode(cutAtZero(gbk)) : QString::fromLocal8Bit(cutAtZero(gbk));
}

QByteArray qstringToGbk(QString text)
{
    return toGbkText(text);
}

int hexToBytes(const char *hex, char *out, size_t capacity)
{
    if (!hex || !*hex)
        return -1;
    const size_t digits = std::strlen(hex);
    if (digits % 2 != 0)
        return -1;
    QByteArray decoded;
    decoded.reserve(static_cast<int>(digits / 2));
    bool zeroSeen = false;
    for (size_t i = 0; i < digits; i += 2) {
        const int high = hexDigitValue(hex[i]);
        const int low = hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return -1;
        // "41" decodes to 0x41: the high digit is shifted left by four.
        const char byte = static_cast<char>(high << 4 | low);
        if (byte == '\0')
            zeroSeen = true;
        // Digits after the first zero byte are still checked, but they are not kept: "410042"
        // gives "A" and returns 0.
        if (!zeroSeen)
            decoded.append(byte);
    }
    // out needs room for the terminator as well: "4142" needs a capacity of 3.
    if (!out || static_cast<size_t>(decoded.size()) + 1 > capacity)
        return -2;
    std::memcpy(out, decoded.constData(), static_cast<size_t>(decoded.size()));
    out[decoded.size()] = '\0';
    return 0;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool hexTextBytes(const QString &text, QByteArray *out)
{
    if (text.size() % 2 != 0)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Characters above 0x7f are refused before the cast to char. Otherwise U+0130, whose low
        // byte is 0x30, would pass as the digit '0'.
        if (u > 0x7f || hexDigitValue(static_cast<char>(u)) < 0)
            return false;
    }
    *out = QByteArray::fromHex(text.toLatin1());
    return true;
}
