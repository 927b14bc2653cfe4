/*
 * Scales and converts player-layout frames with libswscale, caching three contexts that are
 * rebuilt only when sizes or output format change. toRgb runs two passes, scaling the planes into
 * a scratch buffer and then converting them to BGRA at one size; toPlanes scales straight into the
 * caller's byte string and writes a new prefix. Both read the source through sourcePlanes, which
 * puts Cr and Cb in the order libswscale expects.
 */
#include "media/FrameScaler.h"

#include "media/FrameBuffer.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <cstring>

namespace {

// Shrinking to half the size or less each way, the two-tap fast bilinear
// filter is sharp enough and the cheapest; beyond that the area filter keeps
// fine detail from aliasing. Enlarging takes the exact bilinear filter (the
// fast one smears colour into the last columns at large factors).
int filterFor(int w, int h, QSize target)
{
    if (target.width() > w || target.height() > h)
        return SWS_BILINEAR;
    if (target.width() * 2 >= w && target.height() * 2 >= h)
        return SWS_FAST_BILINEAR;
    return SWS_AREA;
}

// The shader reads full-range samples with BT.601 weights: so does the scaler.
void fullRangeBt601(SwsContext *context)
{
    const int *coefficients = sws_getCoefficients(SWS_CS_ITU601);
    // Range flags of 1 mean full range on input and output; brightness 0 and contrast and
    // saturation of 1 << 16 (1.0 in 16.16 fixed point) leave the picture unchanged.
    sws_setColorspaceDetails(context, coefficients, 1, coefficients, 1, 0, 1 << 16, 1 << 16);
}

void sourcePlanes(const char *frame, int w, int h, const uint8_t *src[4], int pitch[4])
{
    const auto *y = reinterpret_cast<const uint8_t *>(frame + FrameBuffer::lumaOffset());
    const qint64 luma = FrameBuffer::lumaBytes(w, h);
    const qint64 chroma = FrameBuffer::chromaBytes(w, h);
    src[0] = y;
    // libswscale takes U (Cb) as plane 1 and V (Cr) as plane 2, while the player stores Cr first:
    // for w = 8, h = 4, Cr is at y + 32 and Cb at y + 40.
    src[1] = y + luma + chroma; // Cb
    src[2] = y + luma;          // Cr
    src[3] = nullptr;
    pitch[0] = w;
    pitch[1] = w / 2;
    pitch[2] = w / 2;
    pitch[3] = 0;
}

} // namespace

FrameScaler::~FrameScaler()
{
    sws_freeContext(m_scale.sws);
    sws_freeContext(m_rgb.sws);
    sws_freeContext(m_planes.sws);
}

QSize FrameScaler::rgbTarget(QSize widget)
{
    if (widget.width() <= 0 || widget.height() <= 0)
        return {};
    // Rounds each side up to even: 801 x 601 becomes 802 x 602.
    return QSize((widget.width() + 1) & ~1, (widget.height() + 1) & ~1);
}

SwsContext *
FrameScaler::prepare(Context &context, int w, int h, int targetW, int targetH, int format)
{
    if (context.sws && context.w == w && context.h == h && context.targetW == targetW
        && context.targetH == targetH && context.format == format)
        return context.sws;
    sws_freeContext(context.sws);
    // Resetting first leaves no freed pointer behind, so a failed creation returns null now and is
    // retried on the next call.
    context = Context();
    context.sws = sws_getContext(w,
                                 h,
                                 AV_PIX_FMT_YUV420P,
                                 targetW,
                                 targetH,
                                 AVPixelFormat(format),
                                 filterFor(w, h, QSize(targetW, targetH)),
                                 nullptr,
                                 nullptr,
                                 nullptr);
    if (!context.sws)
        return nullptr;
    fullRangeBt601(context.sws);
    context.w = w;
    context.h = h;
    context.targetW = targetW;
    context.targetH = targetH;
    context.format = format;
    return context.sws;
}

QSize FrameScaler::planeTarget(int w, int h, QSize target)
{
    if (target.width() <= 0 || target.height() <= 0)
        return {};
    // Each side is rounded up to even but never exceeds the picture; the test below then scales
    // only to at most three quarters of the picture's pixels: for 1920 x 1080, a 960 x 540 cell
    // scales, an 1800 x 1000 cell (1.8 million pixels against 1.56 million) does not.
    const int tw = qMin(w, (target.width() + 1) & ~1);
    const int th = qMin(h, (target.height() + 1) & ~1);
    // Scaling pays only when it clearly shrinks what is uploaded.
    if (qint64(tw) * th * 4 > qint64(w) * h * 3)
        return {};
    return QSize(qMax(2, tw), qMax(2, th));
}

bool FrameScaler::toRgb(const char *frame, int w, int h, QSize target, QImage *out)
{
    const int tw = target.width();
    const int th = target.height();
    // (tw | th) & 1 refuses a target with an odd side; the source is cropped to even sides (w &
    // ~1, h & ~1) for the 4:2:0 planes.
    if (!frame || !out || w < 2 || h < 2 || tw <= 0 || th <= 0 || (tw | th) & 1)
        return false;
    // Room the converters may touch past a plane or a row.
    constexpr int kSlack = 64;
    const uint8_t *src[4];
    int srcPitch[4];
    sourcePlanes(frame, w, h, src, srcPitch);
    SwsContext *scale = prepare(m_scale, w & ~1, h & ~1, tw, th, AV_PIX_FMT_YUV420P);
    SwsContext *rgb = prepare(m_rgb, tw, th, tw, th, AV_PIX_FMT_BGRA);
    if (!scale || !rgb)
        return false;
    const int planeBytes
            = int(FrameBuffer::lumaBytes(tw, th) + 2 * FrameBuffer::chromaBytes(tw, th));
    if (m_scaled.size() < planeBytes + kSlack)
        m_scaled.resize(planeBytes + kSlack);
    auto *y = reinterpret_cast<uint8_t *>(m_scaled.data());
    uint8_t *planes[4] = {y,
                          y + FrameBuffer::lumaBytes(tw, th),
                          y + FrameBuffer::lumaBytes(tw, th) + FrameBuffer::chromaBytes(tw, th),
                          nullptr};
    int planePitch[4] = {tw, tw / 2, tw / 2, 0};
    if (sws_scale(scale, src, srcPitch, 0, h & ~1, planes, planePitch) <= 0)
        return false;

    // Row pitch rounded up to a multiple of 64 plus one spare 64-byte block: tw = 100 gives 400
    // bytes, rounded to 448, plus 64 = 512.
    const int rowBytes = ((tw * 4 + kSlack - 1) / kSlack + 1) * kSlack;
    const int pixelBytes = rowBytes * (th + 1);
    if (m_rgbPixels.size() < pixelBytes)
        m_rgbPixels.resize(pixelBytes);
    uint8_t *dst[4] = {reinterpret_cast<uint8_t *>(m_rgbPixels.data()), nullptr, nullptr, nullptr};
    int dstPitch[4] = {rowBytes, 0, 0, 0};
    const uint8_t *const converted[4] = {planes[0], planes[1], planes[2], nullptr};
    if (sws_scale(rgb, converted, planePitch, 0, th, dst, dstPitch) <= 0)
        return false;
    // The QImage wraps m_rgbPixels without copying; it is rebuilt only when the buffer moved after
    // a resize or the size or pitch changed, otherwise the pixels just written show through the
    // existing one.
    if (out->constBits() != dst[0] || out->size() != target || out->bytesPerLine() != rowBytes)
        *out = QImage(dst[0], tw, th, rowBytes, QImage::Format_RGB32);
    return !out->isNull();
}

bool FrameScaler::toPlanes(const char *frame, int w, int h, QSize target, QByteArray *out)
{
    // Unlike toRgb, odd sides are rounded down to even here rather than refused.
    const int tw = target.width() & ~1;
    const int th = target.height() & ~1;
    if (!frame || !out || w < 2 || h < 2 || tw <= 0 || th <= 0)
        return false;
    SwsContext *sws = prepare(m_planes, w & ~1, h & ~1, tw, th, AV_PIX_FMT_YUV420P);
    if (!sws)
        return false;
    const int bytes = int(FrameBuffer::requiredBytes(tw, th));
    if (out->size() < bytes)
        out->resize(bytes);
    else
        out->truncate(bytes);
    char *base = out->data();
    // The prefix is zeroed and its first int32 set to the new width, so the result passes
    // FrameBuffer::isValidFrame for tw x th.
    std::memset(base, 0, FrameBuffer::kPrefixBytes);
    const int32_t pitch = tw;
    std::memcpy(base, &pitch, sizeof pitch);
    const uint8_t *src[4];
    int srcPitch[4];
    sourcePlanes(frame, w, h, src, srcPitch);
    auto *y = reinterpret_cast<uint8_t *>(base + FrameBuffer::lumaOffset());
    uint8_t *dst[4] = {y,
                       y + FrameBuffer::chromaBytes(tw, th) + FrameBuffer::lumaBytes(tw, th),
                       y + FrameBuffer::lumaBytes(tw, th),
                       nullptr};
    int dstPitch[4] = {tw, tw / 2, tw / 2, 0};
    return sws_scale(sws, src, srcPitch, 0, h & ~1, dst, dstPitch) > 0;
}
