// Prepares a decoded picture for the screen with libswscale: scaled to the
// widget's size and converted to RGB (raster path), or only its planes
// scaled (OpenGL path, a cell smaller than the picture).
//
// Same colours as the YUV shader: full-range ITU-R BT.601, the player's
// plane order (Y, then Cr, then Cb). One scaler per renderer; the caller
// serialises its use (a renderer's decode thread, or the GUI thread).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

struct SwsContext;

class FrameScaler
{
public:
    FrameScaler() = default;
    ~FrameScaler();
    FrameScaler(const FrameScaler &) = delete;
    FrameScaler &operator=(const FrameScaler &) = delete;

    // Converts a w x h frame of the player's layout (prefix, Y, Cr, Cb,
    // pitch w) to a `target`-sized RGB32 picture (both sides of target
    // even). The planes are scaled first and then converted at the target
    // size: libswscale's converters to RGB are fast only without scaling.
    // *out refers to memory of the scaler, rewritten by the next toRgb (the
    // converters read and write a little past a row's end: the scaler's
    // buffers carry room for it).
    bool toRgb(const char *frame, int w, int h, QSize target, QImage *out);
    // The picture size toRgb is given for a widget of `widget` device
    // pixels: each side rounded up to even (the extra row or column falls
    // outside the widget).
    static QSize rgbTarget(QSize widget);
    // Scales the planes of such a frame to target (both sides even) and
    // writes a frame of the same layout (prefix with the new pitch) to *out.
    bool toPlanes(const char *frame, int w, int h, QSize target, QByteArray *out);

    // The size the planes of a w x h picture are scaled to for a widget of
    // `target` device pixels on the OpenGL path, or an invalid size when the
    // picture is uploaded as it is (the widget is not clearly smaller).
    static QSize planeTarget(int w, int h, QSize target);

private:
    // One libswscale context and the conversion it was made for.
    struct Context
    {
        SwsContext *sws = nullptr;
        int w = 0;
        int h = 0;
        int targetW = 0;
        int targetH = 0;
        int format = 0;
    };
    // The context for the conversion, made again only when it changes.
    static SwsContext *
    prepare(Context &context, int w, int h, int targetW, int targetH, int format);

    Context m_scale;        // planes to the target size (toRgb)
    Context m_rgb;          // planes to RGB at one size
    Context m_planes;       // planes to the target size (toPlanes)
    QByteArray m_scaled;    // toRgb's scaled planes, with room after the end
    QByteArray m_rgbPixels; // toRgb's picture, rows padded, one spare row
};
