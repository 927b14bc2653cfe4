// The pairing link of the network status page: the camera's cloud log-in
// ("user:password@cloud id") in the program's own scrambled form, and the QR
// code that carries the app-download address holding it.
//
// The scramble turns n bytes into 6 + 2n symbols of a 64-symbol alphabet whose
// symbols need no escaping in a URL query (letters, digits, '-' and '_'): six
// symbols of a checksum over the bytes, then two symbols per byte after a
// transform that depends on the byte's position, so equal bytes at different
// positions give different symbols. decodeCloudLogin reverses it (and checks
// the checksum), as the app that reads the link does.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// The longest log-in text scrambled: its code and a terminating zero fit the
// 1024 bytes the reader of the link has for it.
constexpr int kMaxCloudLoginText = (1024 - 1 - 6) / 2;

// Empty for an empty text or one longer than kMaxCloudLoginText.
QByteArray encodeCloudLogin(const QByteArray &loginText);
// false for a text that is not a code of this scheme (length, symbols,
// position marks or checksum wrong); *loginText is then unchanged.
bool decodeCloudLogin(const QByteArray &code, QByteArray *loginText);

// The QR symbol of the text (version 2 or larger as the text needs, level Q,
// 8-bit, case-sensitive) painted over the whole size, no quiet zone: white,
// then one black rectangle of size.width() / m by size.height() / m per dark
// module (m modules a side). A null image when the text cannot be encoded.
QImage paintQrCode(const QByteArray &text, const QSize &size);
