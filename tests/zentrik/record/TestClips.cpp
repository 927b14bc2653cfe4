#include "TestClips.h"

#include "AacAdts.h"
#include "NalUnits.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

using namespace zentrik::record;

namespace {

// The encoders' statistics and the demuxer's complaints about the cut files
// the tests make on purpose would only clutter the output.
const bool kQuietLog = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
}();

struct CodecDeleter
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;

void fail(const std::string &what)
{
    throw std::runtime_error("test clip: " + what);
}

std::vector<ClipFrame> encodeVideo(const ClipSpec &clipParams, std::vector<uint8_t> *extra)
{
    const bool hevc = clipParams.video == "H265";
    const AVCodec *codec = avcodec_find_encoder_by_name(hevc ? "libx265" : "libx264");
    if (!codec)
        fail("no encoder for " + clipParams.video);
    CodecPtr ctx(avcodec_alloc_context3(codec));
    ctx->width = 320;
    ctx->height = 180;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->time_base = AVRational{1, clipParams.fps};
    ctx->framerate = AVRational{clipParams.fps, 1};
    ctx->gop_size = clipParams.keyEvery;
    ctx->max_b_frames = 0;
    AVDictionary *opts = nullptr;
    av_dict_set(&opts, "preset", "ultrafast", 0);
    if (hevc) {
        av_dict_set(&opts, "x265-params",
                    ("log-level=none:bframes=0:repeat-headers=1:scenecut=0:keyint=" + std::to_string(clipParams.keyEvery)
                     + ":min-keyint=" + std::to_string(clipParams.keyEvery))
                        .c_str(),
                    0);
    } else {
        av_dict_set(&opts, "tune", "zerolatency", 0);
        av_dict_set(&opts, "x264-params", "scenecut=0", 0);
    }
    if (avcodec_open2(ctx.get(), codec, &opts) < 0)
        fail("cannot open " + clipParams.video + " encoder");
    av_dict_free(&opts);

    AVFrame *picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = 320;
    picture->height = 180;
    av_frame_get_buffer(picture, 0);
    AVPacket *pkt = av_packet_alloc();
    std::vector<ClipFrame> out;
    const int count = clipParams.seconds * clipParams.fps;
    auto drain = [&]() {
        while (avcodec_receive_packet(ctx.get(), pkt) == 0) {
            ClipFrame f;
            f.isVideo = true;
            f.data.assign(pkt->data, pkt->data + pkt->size);
            f.keyFrame = pkt->flags & AV_PKT_FLAG_KEY;
            f.timeMs = pkt->pts * 1000 / clipParams.fps;
            if (f.keyFrame && extra->empty())
                *extra = parameterSetsAnnexB(hevc, f.data.data(), f.data.size());
            out.push_back(std::move(f));
            av_packet_unref(pkt);
        }
    };
    for (int n = 0; n < count; ++n) {
        av_frame_make_writable(picture);
        for (int y = 0; y < 180; ++y) {
            for (int x = 0; x < 320; ++x)
                picture->data[0][y * picture->linesize[0] + x] = uint8_t(x + y + n * 4);
        }
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 160; ++x) {
                picture->data[1][y * picture->linesize[1] + x] = uint8_t(128 + y - n);
                picture->data[2][y * picture->linesize[2] + x] = uint8_t(64 + x + n);
            }
        }
        picture->pts = n;
        picture->pict_type = n % clipParams.keyEvery == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        picture->key_frame = n % clipParams.keyEvery == 0;
        avcodec_send_frame(ctx.get(), picture);
        drain();
    }
    avcodec_send_frame(ctx.get(), nullptr);
    drain();
    av_packet_free(&pkt);
    av_frame_free(&picture);
    if (int(out.size()) != count)
        fail("video encoder gave " + std::to_string(out.size()) + " frames");
    for (int n = 0; n < count; ++n) {
        if (out[size_t(n)].keyFrame != (n % clipParams.keyEvery == 0))
            fail("key frame pattern of the encoder differs at frame " + std::to_string(n));
    }
    return out;
}

float tone(int64_t sample, int rate)
{
    return 0.3f * float(std::sin(2.0 * M_PI * 440.0 * double(sample) / rate));
}

std::vector<ClipFrame> encodeAac(const ClipSpec &clipParams)
{
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    CodecPtr ctx(avcodec_alloc_context3(codec));
    ctx->sample_rate = clipParams.audioRate;
    av_channel_layout_default(&ctx->ch_layout, 1);
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    ctx->bit_rate = 32000;
    ctx->time_base = AVRational{1, clipParams.audioRate};
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        fail("cannot open the AAC encoder");
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->nb_samples = ctx->frame_size;
    frame->sample_rate = clipParams.audioRate;
    av_channel_layout_default(&frame->ch_layout, 1);
    av_frame_get_buffer(frame, 0);
    AVPacket *pkt = av_packet_alloc();
    std::vector<ClipFrame> out;
    const int rateIndex = aacRateIndex(clipParams.audioRate);
    int64_t index = 0;
    auto drain = [&]() {
        while (avcodec_receive_packet(ctx.get(), pkt) == 0) {
            ClipFrame f;
            f.data.resize(7 + size_t(pkt->size));
            writeAdtsHeader(f.data.data(), 2, rateIndex, 1, size_t(pkt->size));
            std::copy(pkt->data, pkt->data + pkt->size, f.data.begin() + 7);
            f.timeMs = index * 1024 * 1000 / clipParams.audioRate;
            ++index;
            out.push_back(std::move(f));
            av_packet_unref(pkt);
        }
    };
    const int64_t total = int64_t(clipParams.seconds) * clipParams.audioRate;
    for (int64_t s = 0; s + ctx->frame_size <= total; s += ctx->frame_size) {
        av_frame_make_writable(frame);
        float *plane = reinterpret_cast<float *>(frame->data[0]);
        for (int i = 0; i < ctx->frame_size; ++i)
            plane[i] = tone(s + i, clipParams.audioRate);
        frame->pts = s;
        avcodec_send_frame(ctx.get(), frame);
        drain();
    }
    avcodec_send_frame(ctx.get(), nullptr);
    drain();
    av_packet_free(&pkt);
    av_frame_free(&frame);
    return out;
}

uint8_t linearToAlaw(int16_t pcm)
{
    int sign = (pcm >> 8) & 0x80;
    int value = sign ? -int(pcm) - 1 : pcm;
    value = std::min(value, 32635);
    int exponent = 7;
    for (int mask = 0x4000; (value & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (value >> (exponent == 0 ? 4 : exponent + 3)) & 0x0F;
    return uint8_t(((sign ^ 0x80) | (exponent << 4) | mantissa) ^ 0x55);
}

uint8_t linearToUlaw(int16_t pcm)
{
    const int bias = 0x84;
    int sign = (pcm >> 8) & 0x80;
    int value = sign ? -int(pcm) : pcm;
    value = std::min(value, 32635) + bias;
    int exponent = 7;
    for (int mask = 0x4000; (value & mask) == 0 && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (value >> (exponent + 3)) & 0x0F;
    return uint8_t(~(sign | (exponent << 4) | mantissa));
}

std::vector<ClipFrame> encodeG711(const ClipSpec &clipParams)
{
    const bool aLaw = clipParams.audio == "G711A";
    const int rate = 8000;
    const int perFrame = 320; // 40 ms
    std::vector<ClipFrame> out;
    for (int64_t s = 0; s + perFrame <= int64_t(clipParams.seconds) * rate; s += perFrame) {
        ClipFrame f;
        for (int i = 0; i < perFrame; ++i) {
            const int16_t pcm = int16_t(tone(s + i, rate) * 32767.0f);
            f.data.push_back(aLaw ? linearToAlaw(pcm) : linearToUlaw(pcm));
        }
        f.timeMs = s * 1000 / rate;
        out.push_back(std::move(f));
    }
    return out;
}

Clip makeClip(const ClipSpec &clipParams)
{
    Clip clip;
    std::vector<ClipFrame> video;
    std::vector<ClipFrame> audio;
    if (!clipParams.video.empty()) {
        video = encodeVideo(clipParams, &clip.media.videoExtra);
        clip.media.videoCodec = clipParams.video;
        clip.media.width = 320;
        clip.media.height = 180;
        clip.media.frameRate = clipParams.fps;
        clip.media.keyInterval = clipParams.keyEvery;
    }
    if (clipParams.audio == "AAC") {
        audio = encodeAac(clipParams);
        clip.media.sampleRate = clipParams.audioRate;
    } else if (!clipParams.audio.empty()) {
        audio = encodeG711(clipParams);
        clip.media.sampleRate = 8000;
    }
    if (!clipParams.audio.empty()) {
        clip.media.audioCodec = clipParams.audio;
        clip.media.channels = 1;
        clip.media.sampleBits = 16;
    }
    size_t a = 0;
    for (ClipFrame &v : video) {
        while (a < audio.size() && audio[a].timeMs < v.timeMs)
            clip.frames.push_back(std::move(audio[a++]));
        clip.frames.push_back(std::move(v));
    }
    while (a < audio.size())
        clip.frames.push_back(std::move(audio[a++]));
    return clip;
}

} // namespace

int Clip::videoCount() const
{
    int n = 0;
    for (const ClipFrame &f : frames)
        n += f.isVideo ? 1 : 0;
    return n;
}

int Clip::audioCount() const
{
    return int(frames.size()) - videoCount();
}

const Clip &testClip(const ClipSpec &clipParams)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Clip>> clips;
    const std::string key = clipParams.video + "/" + clipParams.audio + "/" + std::to_string(clipParams.seconds) + "/"
                            + std::to_string(clipParams.fps) + "/" + std::to_string(clipParams.keyEvery) + "/"
                            + std::to_string(clipParams.audioRate);
    std::lock_guard<std::mutex> lock(mutex);
    auto &slot = clips[key];
    if (!slot)
        slot = std::make_unique<Clip>(makeClip(clipParams));
    return *slot;
}

int decodePictures(const std::string &codecName, const std::vector<std::vector<uint8_t>> &frames)
{
    const AVCodec *codec = avcodec_find_decoder(codecName == "H265" ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    CodecPtr ctx(avcodec_alloc_context3(codec));
    ctx->err_recognition = AV_EF_EXPLODE;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return -1;
    AVPacket *pkt = av_packet_alloc();
    AVFrame *picture = av_frame_alloc();
    int pictures = 0;
    bool failed = false;
    auto drain = [&]() {
        while (avcodec_receive_frame(ctx.get(), picture) == 0) {
            if (picture->decode_error_flags)
                failed = true;
            ++pictures;
        }
    };
    for (const auto &data : frames) {
        av_new_packet(pkt, int(data.size()));
        std::copy(data.begin(), data.end(), pkt->data);
        if (avcodec_send_packet(ctx.get(), pkt) < 0)
            failed = true;
        av_packet_unref(pkt);
        drain();
    }
    avcodec_send_packet(ctx.get(), nullptr);
    drain();
    av_frame_free(&picture);
    av_packet_free(&pkt);
    return failed ? -1 : pictures;
}

SoundCheck decodeSound(const std::vector<std::vector<uint8_t>> &frames, int sampleRate)
{
    SoundCheck check;
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
    CodecPtr ctx(avcodec_alloc_context3(codec));
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0) {
        check.samples = -1;
        return check;
    }
    AVPacket *pkt = av_packet_alloc();
    AVFrame *decoded = av_frame_alloc();
    double sum = 0;
    int crossings = 0;
    int sign = 0; // of the last sample clearly away from 0, so noise near 0 does not count

    bool failed = false;
    for (const auto &data : frames) {
        av_new_packet(pkt, int(data.size()));
        std::copy(data.begin(), data.end(), pkt->data);
        if (avcodec_send_packet(ctx.get(), pkt) < 0)
            failed = true;
        av_packet_unref(pkt);
        while (avcodec_receive_frame(ctx.get(), decoded) == 0) {
            const float *plane = reinterpret_cast<const float *>(decoded->data[0]);
            for (int i = 0; i < decoded->nb_samples; ++i) {
                sum += double(plane[i]) * plane[i];
                const int now = plane[i] > 0.05f ? 1 : plane[i] < -0.05f ? -1 : 0;
                if (now != 0) {
                    if (sign != 0 && now != sign)
                        ++crossings;
                    sign = now;
                }
            }
            check.samples += decoded->nb_samples;
        }
    }
    av_frame_free(&decoded);
    av_packet_free(&pkt);
    if (failed || check.samples == 0) {
        check.samples = failed ? -1 : 0;
        return check;
    }
    check.rms = std::sqrt(sum / check.samples);
    check.crossingsPerSecond = crossings * double(sampleRate) / check.samples;
    return check;
}
