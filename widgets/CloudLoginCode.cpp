/*
 * Implements the cloud log-in scramble described in the header, its checked reverse, the download
 * address built around a code, and painting of a QR symbol. Encoding and decoding share the
 * alphabet, the FNV-1a checksum and the position mask, so the two must change together.
 */
#include "widgets/CloudLoginCode.h"

#include <QPainter>
#include <QString>

#include <qrencode.h>

#include <memory>

namespace {

const char kAlphabet[] = "18vy-rGmdN2uz_xOqCYBJ7ltgjHUhKTI3eAWcDabnFpko5fwPLZX4Vi0Q6EMSRs9";
static_assert(sizeof kAlphabet == 65, "64 symbols");

int symbolValue(char c)
{
    // A linear search; any byte outside the alphabet gives -1, which makes decodeCloudLogin reject
    // the code.
    for (int i = 0; i < 64; ++i)
        if (kAlphabet[i] == c)
            return i;
    return -1;
}

// FNV-1a over the bytes.
quint32 checksum(const QByteArray &bytes)
{
    quint32 h = 2166136261u;
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

// The byte mask of position i: the checksum's low byte moved on by every
// block of 16 positions; with the position in the block written beside it,
// no two positions of a text share both.
quint8 positionMask(quint32 sum, int i)
{
    // The quint8 cast wraps the sum mod 256. With a low byte of 0x10, positions 0 to 15 get 0x4B
    // and positions 16 to 31 get 0x4B + 0x9D = 0xE8.
    return quint8((sum & 0xFF) + 0x3B + 0x9D * (i >> 4));
}

} // namespace

QByteArray encodeCloudLogin(const QByteArray &loginText)
{
    if (loginText.isEmpty() || loginText.size() > kMaxCloudLoginText)
        return QByteArray();
    const quint32 sum = checksum(loginText);
    QByteArray code;
    code.reserve(6 + 2 * loginText.size());
    // The header is sent most significant first; k = 5 carries only bits 30 and 31, so the first
    // symbol's value is always 0 to 3.
    for (int k = 5; k >= 0; --k)
        code.append(kAlphabet[(sum >> (6 * k)) & 63]);
    for (int i = 0; i < loginText.size(); ++i) {
        const quint8 t = quint8(loginText[i]) ^ positionMask(sum, i);
        code.append(kAlphabet[t >> 2]);
        // The second symbol packs t's low two bits into value bits 4 and 5 and the position mod 16
        // into bits 0 to 3. For example, a 3-byte text gives a 12-symbol code.
        code.append(kAlphabet[((t & 3) << 4) | (i & 15)]);
    }
    return code;
}

QByteArray
encodeCloudLogin(const QByteArray &cloudId, const QByteArray &user, const QByteArray &password)
{
    return encodeCloudLogin(user + ':' + password + '@' + cloudId);
}

QByteArray appDownloadAddress(const QString &format, const QByteArray &code)
{
    if (code.isEmpty() || format.count(QStringLiteral("%s")) != 1)
        return QByteArray();
    QByteArray address = format.toUtf8();
    // The code is inserted as bytes into the UTF-8 format; the length check below then counts the
    // address plus its terminator against 1024.
    address.replace("%s", code);
    if (address.size() + 1 > 1024)
        return QByteArray();
    return address;
}

bool decodeCloudLogin(const QByteArray &code, QByteArray *loginText)
{
    // At least 8 symbols means at least one byte; an odd body length or more than
    // kMaxCloudLoginText bytes fails.
    if (code.size() < 8 || (code.size() - 6) % 2 != 0 || (code.size() - 6) / 2 > kMaxCloudLoginText)
        return false;
    quint64 sum64 = 0;
    for (int k = 0; k < 6; ++k) {
        const int v = symbolValue(code[k]);
        if (v < 0)
            return false;
        sum64 = (sum64 << 6) | quint64(v);
    }
    // Six symbols hold 36 bits, while a real header never exceeds 32, so a larger value is no
    // code.
    if (sum64 > 0xFFFFFFFFu)
        return false;
    const quint32 sum = quint32(sum64);
    QByteArray text;
    for (int i = 0; 6 + 2 * i < code.size(); ++i) {
        const int high = symbolValue(code[6 + 2 * i]);
        const int low = symbolValue(code[7 + 2 * i]);
        // Each byte's second symbol must carry its position mod 16, which catches dropped or
        // shifted pairs.
        if (high < 0 || low < 0 || (low & 15) != (i & 15))
            return false;
        const quint8 t = quint8((high << 2) | (low >> 4));
        text.append(char(t ^ positionMask(sum, i)));
    }
    // The checksum is recomputed over the decoded bytes, so any changed symbol that survives the
    // checks above still fails here.
    if (checksum(text) != sum)
        return false;
    if (loginText)
        *loginText = text;
    return true;
}

QImage paintQrCode(const QByteArray &text, const QSize &size)
{
    if (text.isEmpty() || size.isEmpty())
        return QImage();
    const std::unique_ptr<QRcode, void (*)(QRcode *)> qr(
            QRcode_encodeString(text.constData(), 2, QR_ECLEVEL_Q, QR_MODE_8, 1), QRcode_free);
    if (!qr || qr->width < 1)
        return QImage();
    const int m = qr->width;
    // Modules may be fractional: for a 200 by 200 image with m = 25, each module is 8.0 pixels.
    const double moduleW = double(size.width()) / m;
    const double moduleH = double(size.height()) / m;
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The white fill covers the whole image, so no uninitialised pixels remain.
    painter.drawRect(QRect(QPoint(0, 0), size));
    painter.setBrush(Qt::black);
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c)
            if (qr->data[r * m + c] & 1)
                painter.drawRect(QRectF(c * moduleW, r * moduleH, moduleW, moduleH));
    return image;
}
