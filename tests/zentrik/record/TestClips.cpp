/*
 * Builds small synthetic clips by encoding a moving test pattern and a 440 Hz tone, then merges
 * the video and audio frames into one time-ordered list. testClip caches each clip per parameter
 * set for the whole process. decodePictures and decodeSound decode frames back so tests can check
 * what a record file kept, and both report -1 on a decoder error.
 */
#include "TestClips.h"

#include "ClipEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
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
    // Runs during static initialisation, before any test encodes or decodes. AV_LOG_FATAL also
    // hides ordinary errors and warnings.
    av_log_set_level(AV_LOG_FATAL);
    return true;
}();

// Lets CodecPtr free the codec context on every return path, including the early returns in both
// decoders.
struct CodecDeleter
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;

void fail(const std::string &what)
{
    throw std::runtime_error("test clip: " + what);
}

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// One sample of a 440 Hz sine at 0.3 of full scale. Sample 0 is always 0.
int16_t tone(int64_t sample, int rate)
{
    return int16_t(
            std::lround(0.3 * 32767.0 * std::sin(2.0 * M_PI * 440.0 * double(sample) / rate)));
}

// Holds seconds × rate samples; 4 s at 16000 Hz gives 64000.
std::vector<int16_t> tonePcm(int seconds, int rate)
{
    std::vector<int16_t> pcm(size_t(seconds) * size_t(rate));
    for (size_t s = 0; s < pcm.size(); ++s)
        pcm[s] = tone(int64_t(s), rate);
    return pcm;
}

// keyEvery must not be 0, because it is used as a modulus below. The codec's parameter sets are
// written to *extra only after every check has passed.
std::vector<ClipFrame> encodeVideo(const ClipParams &clipParams, std::vector<uint8_t> *extra)
{
    if (clipParams.video != "H264" && clipParams.video != "H265")
        fail("no encoder for " + clipParams.video);
    clipenc::VideoParams params;
    params.codec = clipParams.video;
    params.width = kWidth;
    params.height = kHeight;
    // 4 s at 25 fps gives 100 frames. With one tick per frame at fps ticks per second, pts counts
    // frames.
    params.frames = clipParams.seconds * clipParams.fps;
    params.ticksPerSecond = clipParams.fps;
    params.ticksPerFrame = 1;
    params.keyInterval = clipParams.keyEvery;
    const clipenc::VideoClip coded
            = clipenc::encodeVideo(params, [](int n, const clipenc::Picture &picture) {
                  for (int y = 0; y < picture.height; ++y)
                      for (int x = 0; x < picture.width; ++x)
                          picture.plane[0][y * picture.stride[0] + x] = uint8_t(x + y + n * 4);
                  for (int y = 0; y < picture.chromaHeight; ++y)
                      for (int x = 0; x < picture.chromaWidth; ++x) {
                          picture.plane[1][y * picture.stride[1] + x] = uint8_t(128 + y - n);
                          picture.plane[2][y * picture.stride[2] + x] = uint8_t(64 + x + n);
                      }
              });
    if (coded.frames.empty())
        fail("no " + clipParams.video + " encoder, or it refused the clip");
    const int count = params.frames;
    if (int(coded.frames.size()) != count)
        fail("video encoder gave " + std::to_string(coded.frames.size()) + " frames");
    std::vector<ClipFrame> out;
    for (int n = 0; n < count; ++n) {
        const clipenc::CodedFrame &c = coded.frames[size_t(n)];
        // The encoder must put a key frame exactly at every keyEvery-th frame; with the defaults
        // that means frames 0, 25, 50 and 75.
        if (c.key != (n % clipParams.keyEvery == 0))
            fail("key frame pattern of the encoder differs at frame " + std::to_string(n));
        ClipFrame f;
        f.isVideo = true;
        f.data = c.data;
        f.keyFrame = c.key;
        // pts is in frame ticks, so pts 3 at 25 fps gives 120 ms.
        f.timeMs = c.pts * 1000 / clipParams.fps;
        out.push_back(std::move(f));
    }
    *extra = coded.parameterSets;
    return out;
}

std::vector<ClipFrame> encodeAudio(const ClipParams &clipParams)
{
    const bool aac = clipParams.audio == "AAC";
    // G.711 ignores audioRate and always uses 8000 Hz.
    const int rate = aac ? clipParams.audioRate : 8000;
    const std::vector<int16_t> pcm = tonePcm(clipParams.seconds, rate);
    const std::vector<clipenc::CodedFrame> coded
            = aac ? clipenc::encodeAac(pcm, rate, 1, 32000)
                  : clipenc::encodeG711(pcm, clipParams.audio == "G711A", 320); // 40 ms
    if (coded.empty())
        fail("cannot encode " + clipParams.audio);
    std::vector<ClipFrame> out;
    // Counts AAC frames of 1024 samples each: frame 2 at 16000 Hz lands at 2·1024·1000/16000 = 128
    // ms.
    int64_t index = 0;
    for (const clipenc::CodedFrame &c : coded) {
        ClipFrame f;
        f.data = c.data;
        // AAC: the encoder's priming frame first, so frames count from 0.
        f.timeMs = aac ? index * 1024 * 1000 / rate : c.pts * 1000 / rate;
        ++index;
        out.push_back(std::move(f));
    }
    return out;
}

Clip makeClip(const ClipParams &clipParams)
{
    Clip clip;
    std::vector<ClipFrame> video;
    std::vector<ClipFrame> audio;
    // If no video codec is named, there are no video frames and the video fields of media keep
    // their defaults.
    if (!clipParams.video.empty()) {
        video = encodeVideo(clipParams, &clip.media.videoExtra);
        clip.media.videoCodec = clipParams.video;
        clip.media.width = kWidth;
        clip.media.height = kHeight;
        clip.media.frameRate = clipParams.fps;
        clip.media.keyInterval = clipParams.keyEvery;
    }
    if (!clipParams.audio.empty()) {
        audio = encodeAudio(clipParams);
        clip.media.sampleRate = clipParams.audio == "AAC" ? clipParams.audioRate : 8000;
    }
    if (!clipParams.audio.empty()) {
        clip.media.audioCodec = clipParams.audio;
        clip.media.channels = 1;
        clip.media.sampleBits = 16;
    }
    // Merges the two sorted lists. An audio frame goes ahead of a video frame only if it is
    // strictly earlier, so video comes first at equal times. Video at 0 and 40 with audio at 0 and
    // 64 gives v0, a0, v40, a64.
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

// Counts frames by their isVideo flag, so every other frame counts as audio.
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

size_t Clip::bytes() const
{
    size_t n = 0;
    for (const ClipFrame &f : frames)
        n += f.data.size();
    return n;
}

// The key joins every ClipParams field, so any difference in them encodes a new clip. The map owns
// each Clip through a unique_ptr, so the returned reference stays valid while the map grows. The
// mutex makes concurrent callers share a single encoding. If makeClip throws, the slot stays empty
// and the next call tries again.
const Clip &testClip(const ClipParams &clipParams)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Clip>> clips;
    const std::string key
            = clipParams.video + "/" + clipParams.audio + "/" + std::to_string(clipParams.seconds)
              + "/" + std::to_string(clipParams.fps) + "/" + std::to_string(clipParams.keyEvery)
              + "/" + std::to_string(clipParams.audioRate);
    std::lock_guard<std::mutex> lock(mutex);
    auto &slot = clips[key];
    if (!slot)
        slot = std::make_unique<Clip>(makeClip(clipParams));
    return *slot;
}

int decodePictures(const std::string &codecName, const std::vector<std::vector<uint8_t>> &frames)
{
    const AVCodec *codec
            = avcodec_find_decoder(codecName == "H265" ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    CodecPtr ctx(avcodec_alloc_context3(codec));
    // Makes the decoder fail on bitstream errors instead of concealing them.
    ctx->err_recognition = AV_EF_EXPLODE;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return -1;
    AVPacket *pkt = av_packet_alloc();
    AVFrame *picture = av_frame_alloc();
    int pictures = 0;
    bool failed = false;
    // Receives every picture the decoder has ready. A picture carrying decode_error_flags still
    // counts, but it marks the run as failed.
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
    // A null packet flushes the decoder, so buffered pictures come out before the count is
    // returned.
    avcodec_send_packet(ctx.get(), nullptr);
    drain();
    av_frame_free(&picture);
    av_packet_free(&pkt);
    return failed ? -1 : pictures;
}

// Computes the RMS from the sum of squares and counts sign changes of the waveform. A sine changes
// sign twice per cycle, so the 440 Hz tone should give about 880 crossings per second.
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
            // Reads the first plane as float samples; for mono it holds every sample.
            const float *plane = reinterpret_cast<const float *>(decoded->data[0]);
            for (int i = 0; i < decoded->nb_samples; ++i) {
                sum += double(plane[i]) * plane[i];
                // A sample between -0.05 and 0.05 gives 0 and leaves the last sign unchanged.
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
    // With no samples the result is 0, and with a decoder error it is -1. In both cases rms and
    // crossingsPerSecond stay 0.
    if (failed || check.samples == 0) {
        check.samples = failed ? -1 : 0;
        return check;
    }
    check.rms = std::sqrt(sum / check.samples);
    // For example, 1760 crossings over 32000 samples at 16000 Hz (2 s) gives 880 per second.
    check.crossingsPerSecond = crossings * double(sampleRate) / check.samples;
    return check;
}
