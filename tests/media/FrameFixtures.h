// Builds decoded pictures in the player's layout for the media tests, and
// the small helpers of the tests that draw them.
#pragma once

#include "media/FrameBuffer.h"

#include <QByteArray>
#include <QColor>
#include <QStringList>
#include <QVector>

#include <cstdlib>
#include <cstring>

namespace fixtures {

struct Yuv
{
    int y;
    int u; // Cb
    int v; // Cr
};

// Full-range conversion, the inverse of the renderer's shader.
inline Yuv toYuv(const QColor &c)
{
    const double r = c.red(), g = c.green(), b = c.blue();
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    auto clamp = [](double v) { return int(std::max(0.0, std::min(255.0, v + 0.5))); };
    return {clamp(y), clamp((b - y) / 1.772 + 128), clamp((r - y) / 1.402 + 128)};
}

// A w x h frame: prefix with pitch, Y, then Cr (V), then Cb (U).
inline QByteArray makeFrame(int w, int h, const QVector<QColor> &bars, int pitch = -1)
{
    QByteArray frame(int(FrameBuffer::requiredBytes(w, h)), '\0');
    const qint32 p = pitch < 0 ? w : pitch;
    std::memcpy(frame.data(), &p, sizeof p);
    char *y = frame.data() + FrameBuffer::lumaOffset();
    char *cr = frame.data() + FrameBuffer::crOffset(w, h);
    char *cb = frame.data() + FrameBuffer::cbOffset(w, h);
    const int n = bars.size();
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const Yuv c = toYuv(bars[col * n / w]);
            y[row * w + col] = char(c.y);
            if (row % 2 == 0 && col % 2 == 0 && col / 2 < w / 2 && row / 2 < h / 2) {
                cr[(row / 2) * (w / 2) + col / 2] = char(c.v);
                cb[(row / 2) * (w / 2) + col / 2] = char(c.u);
            }
        }
    }
    return frame;
}

inline QByteArray solidFrame(int w, int h, const QColor &c)
{
    return makeFrame(w, h, {c});
}

// Colour bars: white, yellow, cyan, green, magenta, red, blue, black.
inline QVector<QColor> colourBars()
{
    return {QColor(255, 255, 255),
            QColor(255, 255, 0),
            QColor(0, 255, 255),
            QColor(0, 255, 0),
            QColor(255, 0, 255),
            QColor(255, 0, 0),
            QColor(0, 0, 255),
            QColor(0, 0, 0)};
}

// The first luma byte of a frame: tells frames of a pool test apart.
inline int lumaAt(const QByteArray &frame, int index = 0)
{
    return static_cast<unsigned char>(frame.at(int(FrameBuffer::lumaOffset()) + index));
}

// Whether a drawn pixel shows the colour, within tolerance per channel.
inline bool near(QRgb got, const QColor &want, int tolerance = 24)
{
    return std::abs(qRed(got) - want.red()) <= tolerance
           && std::abs(qGreen(got) - want.green()) <= tolerance
           && std::abs(qBlue(got) - want.blue()) <= tolerance;
}

// Keeps the lines logged in the "korvane.media" category while it lives.
class MediaLogLines
{
public:
    MediaLogLines()
    {
        lines().clear();
        previous() = qInstallMessageHandler(&keep);
    }
    ~MediaLogLines() { qInstallMessageHandler(previous()); }
    MediaLogLines(const MediaLogLines &) = delete;
    MediaLogLines &operator=(const MediaLogLines &) = delete;

    static QStringList &lines()
    {
        static QStringList kept;
        return kept;
    }

private:
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (qstrcmp(context.category, "korvane.media") == 0)
            lines() << text;
        if (previous())
            previous()(type, context, text);
    }
};

} // namespace fixtures
