// The shared clip encoder: key frames where asked, parameter sets a decoder
// starts from, ADTS frames whose header length is the frame's, G.711 bytes a
// standard decoder turns back into the tone.
#include "AnnexB.h"
#include "ClipEncoder.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Deleter that lets CodecPtr free the codec context on every return path of decodeAll;
// avcodec_free_context takes the pointer's address, so it is handed a local copy.
struct CodecFree
{
    void operator()(AVCodecContext *c) const { avcodec_free_context(&c); }
};
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;

// Decodes the buffers in order; the pictures or samples it got, -1 on an error.
int decodeAll(AVCodecID id,
              const std::vector<std::vector<uint8_t>> &buffers,
              std::vector<int16_t> *pcm = nullptr)
{
    // A decoder missing from this libavcodec build gives the same -1 as a stream that fails to
    // decode.
    const AVCodec *codec = avcodec_find_decoder(id);
    if (!codec)
        return -1;
    CodecPtr ctx(avcodec_alloc_context3(codec));
    // AV_EF_EXPLODE makes the decoder report damaged input as an error instead of concealing it,
    // so a malformed stream yields -1 rather than a picture count.
    ctx->err_recognition = AV_EF_EXPLODE;
    // Raw G.711 carries no header, so the PCM decoders are told the rate and channel count up
    // front: 8 kHz mono, matching the G711 test's tone.
    if (pcm) {
        ctx->sample_rate = 8000;
        av_channel_layout_default(&ctx->ch_layout, 1);
    }
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return -1;
    AVPacket *pkt = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int count = 0;
    bool failed = false;
    // Takes every frame the decoder has ready. With pcm set it reads the first plane as 16-bit
    // samples, appends them and counts samples; otherwise it counts pictures. A frame with
    // decode_error_flags marks the run failed, but the frame is still counted.
    auto drain = [&] {
        while (avcodec_receive_frame(ctx.get(), frame) == 0) {
            failed = failed || frame->decode_error_flags != 0;
            if (pcm) {
                const int16_t *s = reinterpret_cast<const int16_t *>(frame->data[0]);
                pcm->insert(pcm->end(), s, s + frame->nb_samples);
                count += frame->nb_samples;
            } else {
                ++count;
            }
        }
    };
    // Each buffer becomes one packet. Draining after every send keeps the decoder's output from
    // filling up, which would make it refuse further input.
    for (const auto &b : buffers) {
        av_new_packet(pkt, int(b.size()));
        std::copy(b.begin(), b.end(), pkt->data);
        failed = failed || avcodec_send_packet(ctx.get(), pkt) < 0;
        av_packet_unref(pkt);
        drain();
    }
    // A null packet puts the decoder into draining mode, so frames it was still holding (for
    // reordering or delay) come out and are counted too.
    avcodec_send_packet(ctx.get(), nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    // For example, 7 decoded pictures with no error give 7, but a single failed send anywhere
    // gives -1 even if frames came out.
    return failed ? -1 : count;
}

// One video run: name becomes the test's name suffix, codec is the encoder name passed to
// VideoParams, and a frame is expected to be a key frame exactly when its index is a multiple of
// keyInterval.
struct VideoCase
{
    const char *name;
    const char *codec;
    bool globalHeader;
    int frames;
    int keyInterval;
};

class ClipVideo : public ::testing::TestWithParam<VideoCase>
{
};

TEST_P(ClipVideo, KeyFramesWhereAskedAndADecoderStartsFromTheParameterSets)
{
    const VideoCase c = GetParam();
    clipenc::VideoParams params;
    params.codec = c.codec;
    params.width = 96;
    params.height = 64;
    params.frames = c.frames;
    // 1000 ticks per second with 40 ticks per frame makes the pts step 40, so frame i is expected
    // at i * 40 (frame 3 at 120).
    params.ticksPerSecond = 1000;
    params.ticksPerFrame = 40;
    params.keyInterval = c.keyInterval;
    params.globalHeader = c.globalHeader;
    const clipenc::VideoClip clip
            = clipenc::encodeVideo(params, [](int i, const clipenc::Picture &p) {
                  for (int y = 0; y < p.height; ++y)
                      for (int x = 0; x < p.width; ++x)
                          p.plane[0][y * p.stride[0] + x] = uint8_t(x * 2 + y + i * 8);
                  for (int plane = 1; plane < 3; ++plane)
                      for (int y = 0; y < p.chromaHeight; ++y)
                          for (int x = 0; x < p.chromaWidth; ++x)
                              p.plane[plane][y * p.stride[plane] + x] = uint8_t(128 + plane * 20);
              });
    // An empty clip is taken to mean the encoder is not in this build, so the case is skipped
    // rather than failed.
    if (clip.frames.empty())
        GTEST_SKIP() << c.codec << " encoder not available";
    ASSERT_EQ(int(clip.frames.size()), c.frames);
    for (int i = 0; i < c.frames; ++i) {
        // With 12 frames and an interval of 5, the key frames must be frames 0, 5 and 10 and no
        // others.
        EXPECT_EQ(clip.frames[size_t(i)].key, i % c.keyInterval == 0) << "frame " << i;
        EXPECT_EQ(clip.frames[size_t(i)].pts, int64_t(i) * 40) << "frame " << i;
    }
    const bool hevc = std::string(c.codec) == "H265";
    const auto sets = annexb::split(clip.parameterSets.data(), clip.parameterSets.size());
    // The clip's parameterSets must split into exactly three NAL units for H.265 (VPS, SPS and
    // PPS) or two for H.264 (SPS and PPS), with nothing else.
    ASSERT_EQ(sets.size(), hevc ? 3u : 2u) << "VPS/SPS/PPS only";

    // From the second key frame on, behind the clip's parameter sets: what a
    // receiver joining mid-stream with the header's parameter sets decodes.
    std::vector<std::vector<uint8_t>> joined;
    // Frames from index keyInterval onward: 12 - 5 = 7 for H.264 and 9 - 4 = 5 for H.265, and
    // every one of them must decode.
    for (size_t i = size_t(c.keyInterval); i < clip.frames.size(); ++i)
        joined.push_back(clip.frames[i].data);
    // The parameter sets are put in front of the first buffer, which is a key frame, so the
    // decoder can start there without frames 0 to keyInterval-1.
    joined.front().insert(
            joined.front().begin(), clip.parameterSets.begin(), clip.parameterSets.end());
    EXPECT_EQ(decodeAll(hevc ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264, joined),
              c.frames - c.keyInterval);
    // In the frames too, unless the header alone carries them.
    const bool setsInFrames = !annexb::parameterSets(hevc,
                                                     clip.frames[size_t(c.keyInterval)].data.data(),
                                                     clip.frames[size_t(c.keyInterval)].data.size())
                                       .empty();
    // With globalHeader the parameter sets live only in clip.parameterSets. Without it the key
    // frames carry them in-band, which is checked here on the second key frame.
    EXPECT_EQ(setsInFrames, !c.globalHeader);
}

INSTANTIATE_TEST_SUITE_P(Codecs,
                         ClipVideo,
                         ::testing::Values(VideoCase{"h264", "H264", false, 12, 5},
                                           VideoCase{"h264GlobalHeader", "H264", true, 12, 5},
                                           VideoCase{"h265", "H265", false, 9, 4},
                                           VideoCase{"h265GlobalHeader", "H265", true, 9, 4}),
                         [](const ::testing::TestParamInfo<VideoCase> &info) {
                             // Each case is named from its name field, e.g. h265GlobalHeader, so
                             // the four runs are told apart in test output.
                             return std::string(info.param.name);
                         });

TEST(ClipAudio, AdtsLengthIsTheFrameAndEveryFrameDecodes)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const auto pcm = clipenc::sine(16000, channels, 16000, 440.0, 8000.0);
        const auto frames = clipenc::encodeAac(pcm, 16000, channels, 32000 * channels);
        ASSERT_GT(frames.size(), 10u);
        std::vector<std::vector<uint8_t>> buffers;
        for (const auto &f : frames) {
            ASSERT_GE(f.data.size(), 7u);
            // ADTS frame_length is 13 bits: the low 2 bits of byte 3, all of byte 4 and the top 3
            // bits of byte 5. It counts the whole frame including the 7-byte header, so it must
            // equal data.size().
            const size_t length = size_t((f.data[3] & 3) << 11 | f.data[4] << 3 | f.data[5] >> 5);
            EXPECT_EQ(length, f.data.size());
            // The sampling-frequency index sits in bits 2 to 5 of byte 2, and index 8 in the ADTS
            // table is 16 kHz.
            EXPECT_EQ((f.data[2] >> 2) & 0xF, 8) << "16 kHz";
            // The channel configuration is 3 bits: the low bit of byte 2 followed by the top two
            // bits of byte 3. Configurations 1 and 2 are mono and stereo.
            EXPECT_EQ(((f.data[2] & 1) << 2) | (f.data[3] >> 6), channels);
            buffers.push_back(f.data);
        }
        // If the AAC decoder rejects any frame, decodeAll returns -1 and this check fails.
        EXPECT_GT(decodeAll(AV_CODEC_ID_AAC, buffers), 0);
    }
}

TEST(ClipAudio, G711DecodesBackToTheTone)
{
    const auto pcm = clipenc::sine(8000, 1, 8000, 440.0, 12000.0);
    for (bool aLaw : {true, false}) {
        SCOPED_TRACE(aLaw ? "A-law" : "mu-law");
        // 8000 samples at one byte per sample, cut into 320-byte frames, give 25 frames. Frame 3
        // starts at sample 3 * 320 = 960, so pts counts samples.
        const auto frames = clipenc::encodeG711(pcm, aLaw, 320);
        ASSERT_EQ(frames.size(), 25u);
        EXPECT_EQ(frames[3].pts, 960);
        std::vector<std::vector<uint8_t>> buffers;
        for (const auto &f : frames)
            buffers.push_back(f.data);
        std::vector<int16_t> back;
        ASSERT_EQ(decodeAll(aLaw ? AV_CODEC_ID_PCM_ALAW : AV_CODEC_ID_PCM_MULAW, buffers, &back),
                  8000);
        for (size_t i = 0; i < pcm.size(); ++i) {
            // Within one step of the logarithmic scale: 1/16 of the value, and a floor near 0.
            const int tolerance = std::abs(pcm[i]) / 16 + 40;
            ASSERT_NEAR(back[i], pcm[i], tolerance) << "sample " << i;
        }
    }
    // The extremes do not wrap round: the loudest samples of each sign differ in the sign bit only.
    for (bool aLaw : {true, false}) {
        // Both extremes go into one 2-sample frame. The encoded bytes for +32767 and -32768 may
        // differ only in the top bit, so neither of them wraps to the far end of the scale.
        const auto extremes = clipenc::encodeG711({32767, -32768}, aLaw, 2);
        ASSERT_EQ(extremes.size(), 1u);
        ASSERT_EQ(extremes[0].data.size(), 2u);
        EXPECT_EQ(extremes[0].data[0] ^ 0x80, extremes[0].data[1]);
    }
}

} // namespace
