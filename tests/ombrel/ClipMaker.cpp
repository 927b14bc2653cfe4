#include "ClipMaker.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace cliptest {

namespace {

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

void drain(AVCodecContext *ctx, AVPacket *pkt, std::vector<Packet> &out)
{
    while (avcodec_receive_packet(ctx, pkt) == 0) {
        Packet p;
        p.data.assign(pkt->data, pkt->data + pkt->size);
        p.key = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
        p.timestampMs = static_cast<uint32_t>(pkt->pts);
        out.push_back(std::move(p));
        av_packet_unref(pkt);
    }
}

int adtsRateIndex(int rate)
{
    static const int rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                22050, 16000, 12000, 11025, 8000,  7350};
    for (int i = 0; i < 13; ++i)
        if (rates[i] == rate)
            return i;
    return 11;
}

std::vector<std::pair<size_t, size_t>> nalUnits(const std::vector<uint8_t> &annexB)
{
    std::vector<std::pair<size_t, size_t>> units; // begin, end (without start code)
    auto nextStart = [&](size_t from) {
        for (size_t k = from; k + 3 <= annexB.size(); ++k)
            if (annexB[k] == 0 && annexB[k + 1] == 0 && annexB[k + 2] == 1)
                return k;
        return annexB.size();
    };
    size_t i = nextStart(0);
    while (i < annexB.size()) {
        const size_t begin = i + 3;
        size_t end = nextStart(begin);
        const size_t next = end;
        while (end > begin && annexB[end - 1] == 0)
            --end;
        if (end > begin)
            units.emplace_back(begin, end);
        i = next;
    }
    return units;
}

// Drops what an encoder adds to its global header besides the parameter sets
// (x265 puts a long SEI there), as a device's 256-byte header field would.
std::vector<uint8_t> onlyParameterSets(const std::vector<uint8_t> &annexB, bool hevc)
{
    std::vector<uint8_t> out;
    for (const auto &unit : nalUnits(annexB)) {
        const uint8_t header = annexB[unit.first];
        const int type = hevc ? (header >> 1) & 0x3f : header & 0x1f;
        const bool keep = hevc ? (type >= 32 && type <= 34) : (type == 7 || type == 8);
        if (!keep)
            continue;
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), annexB.begin() + unit.first, annexB.begin() + unit.second);
    }
    return out;
}

// Blocks of noise drifting two pixels a frame, over a slow ramp: motion the
// encoder has to code, like a camera's picture.
uint8_t textureAt(int frame, int x, int y)
{
    const unsigned bx = static_cast<unsigned>(x + frame * 2) / 4;
    const unsigned by = static_cast<unsigned>(y) / 4;
    unsigned h = bx * 73856093u ^ by * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<uint8_t>(40 + (h & 63) + (x + y) % 100);
}

} // namespace

uint8_t lumaAt(int frame, int x, int y)
{
    return static_cast<uint8_t>(32 + (x * 4 + y + frame * 8) % 160);
}

VideoClip makeVideoClip(const VideoClipSpec &clipParams)
{
    VideoClip clip;
    const AVCodec *codec = avcodec_find_encoder_by_name(clipParams.encoder.c_str());
    if (!codec)
        return clip;
    CodecPtr ctx(avcodec_alloc_context3(codec));
    ctx->width = clipParams.width;
    ctx->height = clipParams.height;
    const AVPixelFormat pixelFormat = clipParams.chroma422 ? AV_PIX_FMT_YUV422P : AV_PIX_FMT_YUV420P;
    const int chromaRows = clipParams.chroma422 ? clipParams.height : clipParams.height / 2;
    ctx->pix_fmt = pixelFormat;
    ctx->time_base = AVRational{1, 1000};
    ctx->framerate = AVRational{1000, clipParams.frameIntervalMs};
    ctx->gop_size = clipParams.gop;
    ctx->max_b_frames = 0;
    ctx->thread_count = 1;
    if (clipParams.bitRate > 0)
        ctx->bit_rate = clipParams.bitRate;
    if (clipParams.globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const std::string keyint = std::to_string(clipParams.gop);
    AVDictionary *opts = nullptr;
    av_dict_set(&opts, "preset", clipParams.preset.c_str(), 0);
    av_dict_set(&opts, "tune", "zerolatency", 0);
    if (clipParams.encoder == "libx265") {
        const std::string params = "log-level=none:scenecut=0:keyint=" + keyint
                                   + ":min-keyint=" + keyint + (clipParams.bitRate ? "" : ":crf=18");
        av_dict_set(&opts, "x265-params", params.c_str(), 0);
    } else {
        const std::string params = "scenecut=0:keyint=" + keyint + ":min-keyint=" + keyint;
        av_dict_set(&opts, "x264-params", params.c_str(), 0);
        if (!clipParams.bitRate)
            av_dict_set(&opts, "crf", "18", 0);
    }
    const int opened = avcodec_open2(ctx.get(), codec, &opts);
    av_dict_free(&opts);
    if (opened < 0)
        return clip;
    if (clipParams.globalHeader && ctx->extradata_size > 0)
        clip.parameterSets = onlyParameterSets(
            std::vector<uint8_t>(ctx->extradata, ctx->extradata + ctx->extradata_size),
            clipParams.encoder == "libx265");

    FramePtr frame(av_frame_alloc());
    frame->format = pixelFormat;
    frame->width = clipParams.width;
    frame->height = clipParams.height;
    av_frame_get_buffer(frame.get(), 0);
    PacketPtr pkt(av_packet_alloc());
    for (int i = 0; i < clipParams.frames; ++i) {
        av_frame_make_writable(frame.get());
        for (int y = 0; y < clipParams.height; ++y)
            for (int x = 0; x < clipParams.width; ++x)
                frame->data[0][y * frame->linesize[0] + x] =
                    clipParams.texture ? textureAt(i, x, y) : lumaAt(i, x, y);
        for (int y = 0; y < chromaRows; ++y) {
            std::memset(frame->data[1] + y * frame->linesize[1], clipParams.u, clipParams.width / 2);
            std::memset(frame->data[2] + y * frame->linesize[2], clipParams.v, clipParams.width / 2);
        }
        frame->pts = static_cast<int64_t>(i) * clipParams.frameIntervalMs;
        frame->pict_type = (i % clipParams.gop == 0) ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        avcodec_send_frame(ctx.get(), frame.get());
        drain(ctx.get(), pkt.get(), clip.packets);
    }
    avcodec_send_frame(ctx.get(), nullptr);
    drain(ctx.get(), pkt.get(), clip.packets);
    clip.width = clipParams.width;
    clip.height = clipParams.height;
    return clip;
}

std::vector<uint8_t> annexBToAvcC(const std::vector<uint8_t> &annexB)
{
    std::vector<std::vector<uint8_t>> sps, pps;
    for (const auto &unit : nalUnits(annexB)) {
        std::vector<uint8_t> nal(annexB.begin() + unit.first, annexB.begin() + unit.second);
        if ((nal[0] & 0x1f) == 7)
            sps.push_back(nal);
        else if ((nal[0] & 0x1f) == 8)
            pps.push_back(nal);
    }
    std::vector<uint8_t> out;
    if (sps.empty())
        return out;
    out = {1, sps[0][1], sps[0][2], sps[0][3], 0xFF, static_cast<uint8_t>(0xE0 | sps.size())};
    for (const auto &s : sps) {
        out.push_back(static_cast<uint8_t>(s.size() >> 8));
        out.push_back(static_cast<uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    out.push_back(static_cast<uint8_t>(pps.size()));
    for (const auto &p : pps) {
        out.push_back(static_cast<uint8_t>(p.size() >> 8));
        out.push_back(static_cast<uint8_t>(p.size()));
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

std::vector<int16_t> makeSine(int sampleRate, int channels, int samples, double hz,
                              double amplitude)
{
    std::vector<int16_t> pcm(static_cast<size_t>(samples) * channels);
    for (int i = 0; i < samples; ++i) {
        const double s = amplitude * std::sin(2.0 * M_PI * hz * i / sampleRate);
        for (int c = 0; c < channels; ++c)
            pcm[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(std::lround(s));
    }
    return pcm;
}

std::vector<Packet> makeAacClip(const std::vector<int16_t> &pcm, int sampleRate, int channels)
{
    std::vector<Packet> raw;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    CodecPtr ctx(avcodec_alloc_context3(codec));
    ctx->sample_rate = sampleRate;
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&ctx->ch_layout, channels);
    ctx->bit_rate = 32000 * channels;
    ctx->time_base = AVRational{1, sampleRate};
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return raw;
    FramePtr frame(av_frame_alloc());
    frame->nb_samples = ctx->frame_size;
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = sampleRate;
    av_channel_layout_default(&frame->ch_layout, channels);
    av_frame_get_buffer(frame.get(), 0);
    PacketPtr pkt(av_packet_alloc());
    const int total = static_cast<int>(pcm.size()) / channels;
    for (int start = 0; start + ctx->frame_size <= total; start += ctx->frame_size) {
        av_frame_make_writable(frame.get());
        for (int c = 0; c < channels; ++c) {
            float *plane = reinterpret_cast<float *>(frame->data[c]);
            for (int i = 0; i < ctx->frame_size; ++i)
                plane[i] = pcm[static_cast<size_t>(start + i) * channels + c] / 32768.0f;
        }
        frame->pts = start;
        avcodec_send_frame(ctx.get(), frame.get());
        drain(ctx.get(), pkt.get(), raw);
    }
    avcodec_send_frame(ctx.get(), nullptr);
    drain(ctx.get(), pkt.get(), raw);

    std::vector<Packet> adts;
    const int rateIndex = adtsRateIndex(sampleRate);
    for (const Packet &p : raw) {
        const int length = static_cast<int>(p.data.size()) + 7;
        Packet a;
        a.timestampMs = static_cast<uint32_t>(static_cast<int64_t>(p.timestampMs) * 1000 / sampleRate);
        a.data = {0xFF, 0xF1, static_cast<uint8_t>((1 << 6) | (rateIndex << 2) | ((channels >> 2) & 1)),
                  static_cast<uint8_t>(((channels & 3) << 6) | ((length >> 11) & 3)),
                  static_cast<uint8_t>((length >> 3) & 0xFF),
                  static_cast<uint8_t>(((length & 7) << 5) | 0x1F), 0xFC};
        a.data.insert(a.data.end(), p.data.begin(), p.data.end());
        adts.push_back(std::move(a));
    }
    return adts;
}

std::vector<Packet> makeG711Clip(const std::vector<int16_t> &pcm, bool alaw, int samplesPerPacket)
{
    std::vector<Packet> out;
    const AVCodec *codec = avcodec_find_encoder(alaw ? AV_CODEC_ID_PCM_ALAW : AV_CODEC_ID_PCM_MULAW);
    CodecPtr ctx(avcodec_alloc_context3(codec));
    ctx->sample_rate = 8000;
    ctx->sample_fmt = AV_SAMPLE_FMT_S16;
    av_channel_layout_default(&ctx->ch_layout, 1);
    ctx->time_base = AVRational{1, 8000};
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return out;
    FramePtr frame(av_frame_alloc());
    PacketPtr pkt(av_packet_alloc());
    for (size_t start = 0; start + samplesPerPacket <= pcm.size(); start += samplesPerPacket) {
        av_frame_unref(frame.get());
        frame->nb_samples = samplesPerPacket;
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = 8000;
        av_channel_layout_default(&frame->ch_layout, 1);
        av_frame_get_buffer(frame.get(), 0);
        std::memcpy(frame->data[0], pcm.data() + start, samplesPerPacket * 2);
        frame->pts = static_cast<int64_t>(start);
        avcodec_send_frame(ctx.get(), frame.get());
        drain(ctx.get(), pkt.get(), out);
    }
    for (Packet &p : out)
        p.timestampMs = p.timestampMs / 8;
    return out;
}

std::vector<uint8_t> makePicture(int width, int height, uint8_t y, uint8_t u, uint8_t v)
{
    std::vector<uint8_t> picture(16 + width * height * 3 / 2, 0);
    const int32_t pitch = width;
    std::memcpy(picture.data(), &pitch, 4);
    uint8_t *plane = picture.data() + 16;
    std::memset(plane, y, static_cast<size_t>(width) * height);
    std::memset(plane + width * height, v, static_cast<size_t>(width / 2) * (height / 2));
    std::memset(plane + width * height * 5 / 4, u, static_cast<size_t>(width / 2) * (height / 2));
    return picture;
}

} // namespace cliptest
