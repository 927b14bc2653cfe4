/*
 * Encodes synthetic test clips in memory with libavcodec: encodeVideo drives libx264 or libx265
 * with pictures drawn by a caller's Painter, and encodeAac and encodeG711 turn interleaved 16-bit
 * PCM, such as sine produces, into coded frames. Each encoder configures and opens a codec
 * context, then allocates one frame that it reuses for every chunk: the frame is made writable,
 * filled and sent, and drain collects the packets. The video and AAC paths then flush with a null
 * frame. The libavcodec objects live in unique_ptrs with matching deleters, so every return frees
 * them. Failures show only as an empty or shorter result.
 */
#include "ClipEncoder.h"

#include "Adts.h"
#include "AnnexB.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace clipenc {

namespace {

// libavcodec's free functions take the pointer's address and null it, so each deleter passes its
// own local copy.
struct CodecFree
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
struct FrameFree
{
    void operator()(AVFrame *f) const { av_frame_free(&f); }
};
struct PacketFree
{
    void operator()(AVPacket *p) const { av_packet_free(&p); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;

// The encoders' statistics would only clutter the callers' output.
void quietEncoders()
{
    // Runs once, on first use; it only lowers a more verbose level to errors and never raises a
    // level that is already quieter.
    static const bool quiet = [] {
        if (av_log_get_level() > AV_LOG_ERROR)
            av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)quiet;
}

// Takes every packet ready now and stops at the first nonzero result, such as need-more-input or
// end of stream; the bytes are copied because the packet is unreferenced and reused.
void drain(AVCodecContext *ctx, AVPacket *pkt, std::vector<CodedFrame> &out)
{
    while (avcodec_receive_packet(ctx, pkt) == 0) {
        CodedFrame f;
        f.data.assign(pkt->data, pkt->data + pkt->size);
        f.key = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
        f.pts = pkt->pts;
        out.push_back(std::move(f));
        av_packet_unref(pkt);
    }
}

} // namespace

VideoClip encodeVideo(const VideoParams &params, const Painter &paint)
{
    quietEncoders();
    VideoClip clip;
    if (params.codec != "H264" && params.codec != "H265")
        return clip;
    const bool hevc = params.codec == "H265";
    const AVCodec *codec = avcodec_find_encoder_by_name(hevc ? "libx265" : "libx264");
    if (!codec || params.width <= 0 || params.height <= 0 || params.keyInterval <= 0
        || params.ticksPerSecond <= 0 || params.ticksPerFrame <= 0)
        return clip;
    CodecPtr ctx(avcodec_alloc_context3(codec));
    const AVPixelFormat pixelFormat = params.chroma422 ? AV_PIX_FMT_YUV422P : AV_PIX_FMT_YUV420P;
    ctx->width = params.width;
    ctx->height = params.height;
    ctx->pix_fmt = pixelFormat;
    // One tick is the time base; e.g. 90000 ticks per second and 3600 per frame give 25 fps, and
    // frame 3 gets pts 10800.
    ctx->time_base = AVRational{1, params.ticksPerSecond};
    ctx->framerate = AVRational{params.ticksPerSecond, params.ticksPerFrame};
    ctx->gop_size = params.keyInterval;
    ctx->keyint_min = params.keyInterval;
    ctx->max_b_frames = 0;
    ctx->thread_count = 1;
    if (params.bitRate > 0)
        ctx->bit_rate = params.bitRate;
    if (params.globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    // Key frames exactly every keyInterval frames and nowhere else, no B
    // frames, the parameter sets before every key frame unless they go into
    // the global header.
    const std::string keyint = std::to_string(params.keyInterval);
    // E.g. keyInterval 25 for H265 without a global header gives
    // scenecut=0:keyint=25:min-keyint=25:repeat-headers=1:log-level=none:bframes=0.
    std::string codecParams = "scenecut=0:keyint=" + keyint + ":min-keyint=" + keyint;
    if (!params.globalHeader)
        codecParams += ":repeat-headers=1";
    if (hevc)
        codecParams += ":log-level=none:bframes=0";
    AVDictionary *opts = nullptr;
    av_dict_set(&opts, "preset", params.preset.c_str(), 0);
    av_dict_set(&opts, "tune", "zerolatency", 0);
    av_dict_set(&opts, hevc ? "x265-params" : "x264-params", codecParams.c_str(), 0);
    // A positive bitRate wins; crf is set only when there is no bit rate and quality is positive.
    if (params.bitRate <= 0 && params.quality > 0)
        av_dict_set(&opts, "crf", std::to_string(params.quality).c_str(), 0);
    const int opened = avcodec_open2(ctx.get(), codec, &opts);
    av_dict_free(&opts);
    if (opened < 0)
        return clip;
    if (params.globalHeader && ctx->extradata_size > 0)
        clip.parameterSets
                = annexb::parameterSets(hevc, ctx->extradata, size_t(ctx->extradata_size));

    FramePtr frame(av_frame_alloc());
    frame->format = pixelFormat;
    frame->width = params.width;
    frame->height = params.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return clip;
    PacketPtr pkt(av_packet_alloc());
    Picture picture;
    picture.width = params.width;
    picture.height = params.height;
    // Chroma width is halved and rounded up in both layouts, while height is halved only for
    // 4:2:0, so 641x481 gives 321x241 planes at 4:2:0 and 321x481 at 4:2:2.
    picture.chromaWidth = (params.width + 1) / 2;
    picture.chromaHeight = params.chroma422 ? params.height : (params.height + 1) / 2;
    std::vector<CodedFrame> frames;
    for (int i = 0; i < params.frames; ++i) {
        // The encoder may still hold the previous buffers, so this call may reallocate them; that
        // is why plane pointers and strides are fetched anew for each frame.
        if (av_frame_make_writable(frame.get()) < 0)
            return clip;
        for (int p = 0; p < 3; ++p) {
            picture.plane[p] = frame->data[p];
            picture.stride[p] = frame->linesize[p];
        }
        paint(i, picture);
        frame->pts = int64_t(i) * params.ticksPerFrame;
        frame->pict_type = (i % params.keyInterval == 0) ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        avcodec_send_frame(ctx.get(), frame.get());
        drain(ctx.get(), pkt.get(), frames);
    }
    avcodec_send_frame(ctx.get(), nullptr);
    drain(ctx.get(), pkt.get(), frames);
    // Without a global header, the parameter sets are read from the first key frame, which carries
    // them because of repeat-headers; they stay empty if there is no key frame.
    if (!params.globalHeader) {
        for (const CodedFrame &f : frames)
            if (f.key) {
                clip.parameterSets = annexb::parameterSets(hevc, f.data.data(), f.data.size());
                break;
            }
    }
    clip.frames = std::move(frames);
    clip.width = params.width;
    clip.height = params.height;
    return clip;
}

// Produces interleaved 16-bit PCM with the same tone on every channel; amplitude is in sample
// units, so 8000 at 440 Hz and an 8000 Hz rate give about 2710 for sample 1, and negative counts
// give an empty vector.
std::vector<int16_t> sine(int sampleRate, int channels, int samples, double hz, double amplitude)
{
    std::vector<int16_t> pcm(size_t(std::max(0, samples)) * size_t(std::max(0, channels)));
    for (int i = 0; i < samples; ++i) {
        const double s = amplitude * std::sin(2.0 * M_PI * hz * i / sampleRate);
        for (int c = 0; c < channels; ++c)
            pcm[size_t(i) * size_t(channels) + size_t(c)] = int16_t(std::lround(s));
    }
    return pcm;
}

std::vector<uint8_t> adtsHeader(size_t payload, int sampleRate, int channels)
{
    constexpr int kAacLc = 2;
    std::vector<uint8_t> header(adts::kHeaderBytes);
    // An empty result means adts::writeHeader refused the rate, channels or length.
    if (!adts::writeHeader(header.data(), kAacLc, adts::rateIndex(sampleRate), channels, payload))
        return {};
    return header;
}

std::vector<CodedFrame>
encodeAac(const std::vector<int16_t> &pcm, int sampleRate, int channels, int bitRate)
{
    quietEncoders();
    std::vector<CodedFrame> raw;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec || sampleRate <= 0 || channels <= 0)
        return raw;
    CodecPtr ctx(avcodec_alloc_context3(codec));
    ctx->sample_rate = sampleRate;
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&ctx->ch_layout, channels);
    ctx->bit_rate = bitRate;
    ctx->time_base = AVRational{1, sampleRate};
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return raw;
    FramePtr frame(av_frame_alloc());
    frame->nb_samples = ctx->frame_size;
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = sampleRate;
    av_channel_layout_default(&frame->ch_layout, channels);
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return raw;
    PacketPtr pkt(av_packet_alloc());
    // Counts samples per channel and drops a trailing partial frame, e.g. 5000 samples at 1024 per
    // frame give 4 frames and leave 904.
    const int total = int(pcm.size()) / channels;
    for (int start = 0; start + ctx->frame_size <= total; start += ctx->frame_size) {
        if (av_frame_make_writable(frame.get()) < 0)
            return {};
        for (int c = 0; c < channels; ++c) {
            float *plane = reinterpret_cast<float *>(frame->data[c]);
            for (int i = 0; i < ctx->frame_size; ++i)
                plane[i] = pcm[size_t(start + i) * size_t(channels) + size_t(c)] / 32768.0f;
        }
        frame->pts = start;
        avcodec_send_frame(ctx.get(), frame.get());
        drain(ctx.get(), pkt.get(), raw);
    }
    avcodec_send_frame(ctx.get(), nullptr);
    drain(ctx.get(), pkt.get(), raw);

    // Each raw frame gets an ADTS header sized for its payload; one refused header discards the
    // whole result.
    for (CodedFrame &f : raw) {
        std::vector<uint8_t> framed = adtsHeader(f.data.size(), sampleRate, channels);
        if (framed.empty())
            return {};
        framed.insert(framed.end(), f.data.begin(), f.data.end());
        f.data = std::move(framed);
        f.key = false;
    }
    return raw;
}

// G.711 runs at a fixed 8000 Hz mono; pcm is read as mono samples in chunks of samplesPerFrame.
std::vector<CodedFrame> encodeG711(const std::vector<int16_t> &pcm, bool aLaw, int samplesPerFrame)
{
    std::vector<CodedFrame> out;
    if (samplesPerFrame <= 0)
        return out;
    quietEncoders();
    const AVCodec *codec
            = avcodec_find_encoder(aLaw ? AV_CODEC_ID_PCM_ALAW : AV_CODEC_ID_PCM_MULAW);
    if (!codec)
        return out;
    CodecPtr ctx(avcodec_alloc_context3(codec));
    FramePtr frame(av_frame_alloc());
    PacketPtr pkt(av_packet_alloc());
    if (!ctx || !frame || !pkt)
        return out;
    ctx->sample_fmt = AV_SAMPLE_FMT_S16;
    ctx->sample_rate = 8000;
    av_channel_layout_default(&ctx->ch_layout, 1);
    ctx->time_base = AVRational{1, 8000};
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return out;
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = 8000;
    frame->nb_samples = samplesPerFrame;
    av_channel_layout_default(&frame->ch_layout, 1);
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return out;
    const size_t step = size_t(samplesPerFrame);
    // A trailing partial chunk is dropped: 1000 samples at 160 per frame give 6 frames and leave
    // 40.
    for (size_t start = 0; start + step <= pcm.size(); start += step) {
        if (av_frame_make_writable(frame.get()) < 0)
            break;
        std::memcpy(frame->data[0], pcm.data() + start, step * sizeof(int16_t));
        frame->pts = int64_t(start);
        if (avcodec_send_frame(ctx.get(), frame.get()) < 0)
            break;
        drain(ctx.get(), pkt.get(), out);
    }
    for (CodedFrame &f : out)
        f.key = false;
    return out;
}

} // namespace clipenc
