// Text conversions for device texts: GBK (titles and paths that go to the
// device library) and hexadecimal.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// The text's GBK bytes, up to the first zero byte. ASCII comes out unchanged.
QByteArray toGbkText(const QString &text);
QByteArray toGbkText(const char *utf8);
QByteArray qstringToGbk(QString text);

// The text of GBK bytes (the local 8-bit encoding of device texts).
QString fromGbkText(const QByteArray &gbk);

// True when the GBK codec is available (checked once at start-up).
bool gbkCodecAvailable();

// The value of one hexadecimal digit (either case); -1 for any other character.
int hexDigitValue(char c);

// Decodes hex (two digits per byte, either case, high digit first) into out,
// up to the first zero byte, zero-terminated. capacity is the size of out.
// 0 on success; -1 for a null, empty or odd-length text or one with a
// non-hex character; -2 when the decoded text and its zero do not fit.
// out is left untouched on every failure.
int hexToBytes(const char *hex, char *out, size_t capacity);

// Decodes a settings text of hex digits (two per byte, either case, nothing
// else) into out; false, out untouched, for an odd length or any other
// character. An empty text gives no bytes.
bool hexTextBytes(const QString &text, QByteArray *out);
