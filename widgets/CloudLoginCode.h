// The pairing link of cameras (network status page) and recorders (system
// information page): the device's cloud log-in ("user:password@cloud id") in
// the program's own scrambled form, the app-download address holding it, and
// the QR code that carries that address. The scramble is obfuscation only:
// anyone with this file reads the log-in back.
//
// Format. The scramble turns n bytes into 6 + 2n symbols of a 64-symbol alphabet whose
// symbols need no escaping in a URL query (letters, digits, '-' and '_'): six
// symbols of a checksum over the bytes, then two symbols per byte after a
// transform that depends on the byte's position, so equal bytes at different
// positions give different symbols. decodeCloudLogin reverses it (and checks
// the checksum), as the app that reads the link does. In detail:
//   alphabet A (64 symbols, value = index):
//     "18vy-rGmdN2uz_xOqCYBJ7ltgjHUhKTI3eAWcDabnFpko5fwPLZX4Vi0Q6EMSRs9"
//   S = FNV-1a 32-bit hash of the n bytes (offset 2166136261, prime 16777619)
//   symbols 0..5: A[(S >> 30) & 63], A[(S >> 24) & 63], ..., A[S & 63]
//   byte i (0-based): m = (S & 0xFF) + 0x3B + 0x9D * (i >> 4) (mod 256),
//     t = byte ^ m; symbols 6+2i, 7+2i: A[t >> 2], A[((t & 3) << 4) | (i & 15)]
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// The longest log-in text scrambled: its code and a terminating zero fit the
// 1024 bytes the reader of the link has for it.
constexpr int kMaxCloudLoginText = (1024 - 1 - 6) / 2;

// Empty for an empty text or one longer than kMaxCloudLoginText.
QByteArray encodeCloudLogin(const QByteArray &loginText);
// The log-in text "user:password@cloudId" scrambled; empty when too long.
QByteArray
encodeCloudLogin(const QByteArray &cloudId, const QByteArray &user, const QByteArray &password);
// false for a text that is not a code of this scheme (length, symbols,
// position marks or checksum wrong); *loginText is then unchanged.
bool decodeCloudLogin(const QByteArray &code, QByteArray *loginText);

// The app-download address: the format with the code in place of its one
// "%s". Empty when the code is empty, the format has not exactly one "%s",
// or the address would not fit 1024 bytes with its terminator.
QByteArray appDownloadAddress(const QString &format, const QByteArray &code);

// The QR symbol of the text (version 2 or larger as the text needs, level Q,
// 8-bit, case-sensitive) painted over the whole size, no quiet zone: white,
// then one black rectangle of size.width() / m by size.height() / m per dark
// module (m modules a side). A null image when the text cannot be encoded.
QImage paintQrCode(const QByteArray &text, const QSize &size);
