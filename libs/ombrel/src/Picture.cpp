/*
 * Converts decoded video frames to and from one packed 4:2:0 picture layout (a 16-byte prefix
 * holding the luma pitch, then Y, V and U planes) and writes packed pictures out as RGB or as
 * JPEG/BMP files. packPicture fills the layout from an AVFrame, either by direct plane copies or
 * through a caller-owned libswscale context. pictureToRgb and writePictureFile read a packed
 * picture back through pictureSource, which points libswscale at its planes in the Y, U, V order
 * it expects. The unique_ptr deleters release the FFmpeg objects on every early return.
 */
#include "Picture.h"

#include "Log.h"
#include "ombrel.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>
#include <memory>

namespace ombrel {

namespace {

// Copies rows bytes of each of rows rows into a tightly packed destination. When the source pitch
// already equals the width the plane is contiguous and one memcpy suffices. Otherwise it copies
// row by row, skipping each source row's padding; a negative pitch walks upward through the
// source.
void copyPlane(uint8_t *dst, int dstWidth, int rows, const uint8_t *src, int srcPitch)
{
    if (srcPitch == dstWidth) {
        std::memcpy(dst, src, static_cast<size_t>(dstWidth) * rows);
        return;
    }
    for (int y = 0; y < rows; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * dstWidth,
                    src + static_cast<ptrdiff_t>(y) * srcPitch,
                    dstWidth);
}

// Deleters for std::unique_ptr: the av_*_free functions take the pointer's address and null it, so
// each deleter passes its local copy.
struct FrameDeleter
{
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct CodecDeleter
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct PacketDeleter
{
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
struct SwsDeleter
{
    void operator()(SwsContext *s) const { sws_freeContext(s); }
};

// Wraps the packed picture's planes as a yuv420p source for libswscale.
void pictureSource(
        const uint8_t *picture, int width, int height, const uint8_t *planes[4], int pitches[4])
{
    const uint8_t *y = picture + kPicturePrefixBytes;
    const int chromaBytes = (width / 2) * (height / 2);
    planes[0] = y;
    planes[1] = y + static_cast<size_t>(width) * height + chromaBytes; // U (Cb) comes last
    planes[2] = y + static_cast<size_t>(width) * height;               // V (Cr) first
    planes[3] = nullptr;
    pitches[0] = width;
    pitches[1] = width / 2;
    pitches[2] = width / 2;
    pitches[3] = 0;
}

} // namespace

bool packPicture(const AVFrame *frame,
                 std::vector<uint8_t> &out,
                 int &width,
                 int &height,
                 SwsContext **scaler)
{
    // Odd sizes lose their last column or row so the chroma planes are exactly half size: a
    // 641x361 frame is delivered as 640x360.
    width = frame->width & ~1;
    height = frame->height & ~1;
    if (width <= 0 || height <= 0)
        return false;
    // The result is sized by pictureBytes: 640x480 gives 16 + 307200 + 2 * 76800 = 460816 bytes.
    out.resize(pictureBytes(width, height));
    uint8_t *base = out.data();
    // The prefix is zeroed first, then its first four bytes get the luma pitch, which equals the
    // cropped width.
    std::memset(base, 0, kPicturePrefixBytes);
    const int32_t pitch = width;
    std::memcpy(base, &pitch, sizeof pitch);
    uint8_t *yDst = base + kPicturePrefixBytes;
    uint8_t *vDst = yDst + static_cast<size_t>(width) * height;
    // V follows Y and U follows V. The copies and the swscale destination below therefore map the
    // frame's U plane (data[1]) to uDst.
    uint8_t *uDst = vDst + static_cast<size_t>(width / 2) * (height / 2);

    const AVPixelFormat format = static_cast<AVPixelFormat>(frame->format);
    // Full-range yuvj420p has the same plane layout, so both are copied as they are, cropped to
    // the even size by copying only width or width / 2 bytes of each row.
    if (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) {
        copyPlane(yDst, width, height, frame->data[0], frame->linesize[0]);
        copyPlane(uDst, width / 2, height / 2, frame->data[1], frame->linesize[1]);
        copyPlane(vDst, width / 2, height / 2, frame->data[2], frame->linesize[2]);
        return true;
    }
    // Other layouts (4:2:2, 10-bit, NV12 ...): let libswscale write the planes.
    *scaler = sws_getCachedContext(*scaler,
                                   frame->width,
                                   frame->height,
                                   format,
                                   width,
                                   height,
                                   AV_PIX_FMT_YUV420P,
                                   SWS_BILINEAR,
                                   nullptr,
                                   nullptr,
                                   nullptr);
    if (!*scaler)
        return false;
    uint8_t *dst[4] = {yDst, uDst, vDst, nullptr};
    int dstPitch[4] = {width, width / 2, width / 2, 0};
    return sws_scale(*scaler, frame->data, frame->linesize, 0, frame->height, dst, dstPitch) > 0;
}

// rgbOut must hold width * 3 bytes per row for height rows. A new context is made per call, and
// full horizontal chroma interpolation keeps colour edges sharper than bilinear chroma alone. It
// succeeds only when libswscale reports all height rows written.
bool pictureToRgb(const uint8_t *picture, int width, int height, uint8_t *rgbOut)
{
    std::unique_ptr<SwsContext, SwsDeleter> sws(
            sws_getContext(width,
                           height,
                           AV_PIX_FMT_YUV420P,
                           width,
                           height,
                           AV_PIX_FMT_RGB24,
                           SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                           nullptr,
                           nullptr,
                           nullptr));
    if (!sws)
        return false;
    const uint8_t *src[4];
    int srcPitch[4];
    pictureSource(picture, width, height, src, srcPitch);
    uint8_t *dst[4] = {rgbOut, nullptr, nullptr, nullptr};
    int dstPitch[4] = {width * 3, 0, 0, 0};
    return sws_scale(sws.get(), src, srcPitch, 0, height, dst, dstPitch) == height;
}

int writePictureFile(
        const uint8_t *picture, int width, int height, ImageFormat format, const char *path)
{
    // JPEG is encoded with MJPEG from full-range YUV 4:2:0, and BMP from packed BGR24. The packed
    // picture is converted into a frame buffer of that format before encoding.
    const bool jpeg = format == ImageFormat::Jpeg;
    const AVCodec *codec = avcodec_find_encoder(jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_BMP);
    if (!codec)
        return OM_ERR_CODEC;
    const AVPixelFormat pixelFormat = jpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_BGR24;

    std::unique_ptr<AVFrame, FrameDeleter> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
    std::unique_ptr<AVCodecContext, CodecDeleter> ctx(avcodec_alloc_context3(codec));
    if (!frame || !packet || !ctx)
        return OM_ERR_NO_MEMORY;
    frame->format = pixelFormat;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return OM_ERR_NO_MEMORY;

    std::unique_ptr<SwsContext, SwsDeleter> sws(sws_getContext(width,
                                                               height,
                                                               AV_PIX_FMT_YUV420P,
                                                               width,
                                                               height,
                                                               pixelFormat,
                                                               SWS_BILINEAR | SWS_ACCURATE_RND,
                                                               nullptr,
                                                               nullptr,
                                                               nullptr));
    if (!sws)
        return OM_ERR_GENERIC;
    const uint8_t *src[4];
    int srcPitch[4];
    pictureSource(picture, width, height, src, srcPitch);
    sws_scale(sws.get(), src, srcPitch, 0, height, frame->data, frame->linesize);

    ctx->width = width;
    ctx->height = height;
    ctx->pix_fmt = pixelFormat;
    // The encoder needs a time base to open. The value only labels the single frame.
    ctx->time_base = AVRational{1, 25};
    if (jpeg) {
        // A fixed quantiser scale of 3 (expressed in lambda units) is used instead of a bit rate,
        // and it is set on both the context and the frame.
        ctx->flags |= AV_CODEC_FLAG_QSCALE;
        ctx->global_quality = FF_QP2LAMBDA * 3;
        frame->quality = ctx->global_quality;
        ctx->color_range = AVCOL_RANGE_JPEG;
    }
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return OM_ERR_CODEC;
    frame->pts = 0;
    // Sending the frame and then the null flush frame makes the encoder emit its one packet before
    // receive is called.
    if (avcodec_send_frame(ctx.get(), frame.get()) < 0
        || avcodec_send_frame(ctx.get(), nullptr) < 0)
        return OM_ERR_GENERIC;
    if (avcodec_receive_packet(ctx.get(), packet.get()) < 0)
        return OM_ERR_GENERIC;

    FILE *file = std::fopen(path, "wb");
    if (!file) {
        logf(LogWarning, "snapshot: cannot create %s", path);
        return OM_ERR_IO;
    }
    const bool written
            = std::fwrite(packet->data, 1, packet->size, file) == static_cast<size_t>(packet->size);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        logf(LogWarning, "snapshot: cannot write %s", path);
        // A file that could not be fully written or closed is removed, so no truncated image stays
        // at path.
        std::remove(path);
        return OM_ERR_IO;
    }
    return OM_OK;
}

} // namespace ombrel
