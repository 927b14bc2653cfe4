// Audio ports (AAC, G.711 to PCM) and the talk encoders.
#include "OmbrelTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace cliptest;

namespace {

// Runs packets through an audio port and returns what it delivered.
std::vector<Delivered> decodeAudio(const std::vector<Packet> &packets,
                                   HeaderForm form,
                                   const char *codec,
                                   int rate,
                                   int channels)
{
    // The collector is declared before the guard, so the guard is destroyed first and frees the
    // port while the collector still exists.
    Collector collector;
    const int port = OM_GetPort();
    PortGuard guard{port};
    // Sample size is always 16 bits.
    const std::vector<uint8_t> header = audioHeader(form, codec, rate, 16, channels);
    EXPECT_EQ(OM_OpenStream(
                      port, header.data(), static_cast<int>(header.size()), OM_STREAM_AUDIO, 20),
              OM_OK);
    // The collector's address is the user pointer that Collector::callback casts back.
    EXPECT_EQ(OM_SetDecodeCallback(port, &Collector::callback, &collector), OM_OK);
    EXPECT_EQ(OM_Play(port, 0), OM_OK);
    for (const Packet &p : packets) {
        int result = OM_InputAudioData(
                port, p.data.data(), static_cast<int>(p.data.size()), p.timestampMs);
        // A full buffer is retried every 2 ms, up to 1000 times, giving the decoder about two
        // seconds to drain. Any other result stops the retries and fails the check below.
        for (int tries = 0; result == OM_ERR_BUFFER_FULL && tries < 1000; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            result = OM_InputAudioData(
                    port, p.data.data(), static_cast<int>(p.data.size()), p.timestampMs);
        }
        EXPECT_EQ(result, OM_OK);
    }
    // Expects exactly one delivered frame per packet and gives up after Collector's default ten
    // seconds.
    EXPECT_TRUE(collector.waitFor(packets.size()));
    OM_Stop(port);
    return collector.frames();
}

// Joins the delivered buffers as host-order int16 samples. An odd trailing byte is dropped.
std::vector<int16_t> pcmOf(const std::vector<Delivered> &frames)
{
    std::vector<int16_t> pcm;
    for (const Delivered &d : frames) {
        const size_t n = d.bytes.size() / 2;
        const size_t at = pcm.size();
        pcm.resize(at + n);
        std::memcpy(pcm.data() + at, d.bytes.data(), n * 2);
    }
    return pcm;
}

double rms(const std::vector<int16_t> &pcm, size_t from)
{
    double sum = 0;
    for (size_t i = from; i < pcm.size(); ++i)
        sum += double(pcm[i]) * pcm[i];
    // Returns 0 when from is at or past the end, so there is no division by zero.
    return pcm.size() > from ? std::sqrt(sum / double(pcm.size() - from)) : 0.0;
}

int zeroCrossings(const std::vector<int16_t> &pcm, size_t from)
{
    int n = 0;
    // Counts sign changes, with zero counted as non-negative. A tone of f Hz crosses about 2f
    // times a second.
    for (size_t i = from + 1; i < pcm.size(); ++i)
        n += (pcm[i - 1] < 0) != (pcm[i] < 0);
    return n;
}

// Splits concatenated ADTS frames by their length fields.
std::vector<Packet> splitAdts(const std::vector<uint8_t> &bytes)
{
    std::vector<Packet> out;
    size_t at = 0;
    // Stops at the first position lacking the ADTS sync bits (0xFF, then a high nibble of F) or a
    // full 7-byte header.
    while (at + 7 <= bytes.size() && bytes[at] == 0xFF && (bytes[at + 1] & 0xF0) == 0xF0) {
        // The 13-bit frame length includes the header. It takes the low 2 bits of byte 3, all of
        // byte 4 and the top 3 bits of byte 5.
        const size_t length
                = ((bytes[at + 3] & 3) << 11) | (bytes[at + 4] << 3) | (bytes[at + 5] >> 5);
        // A length shorter than the header, or one running past the end, ends the split.
        if (length < 7 || at + length > bytes.size())
            break;
        Packet p;
        p.data.assign(bytes.begin() + at, bytes.begin() + at + length);
        // Each ADTS frame is stamped 128 ms later, the duration of 1024 samples at 8000 Hz.
        p.timestampMs = static_cast<uint32_t>(out.size() * 128);
        out.push_back(std::move(p));
        at += length;
    }
    // Every byte must belong to a whole frame.
    EXPECT_EQ(at, bytes.size()) << "ADTS stream ends cleanly";
    return out;
}

} // namespace

// streamRate and streamChannels describe the PCM that is encoded. The header values are what the
// port is told and what it must deliver.
struct AudioCase
{
    const char *name;
    const char *codec;
    HeaderForm form;
    int streamRate;
    int streamChannels;
    int headerRate; // what the header says; the PCM comes at this rate
    int headerChannels;
};

class AudioDecodeTest : public ::testing::TestWithParam<AudioCase>
{
};

TEST_P(AudioDecodeTest, DeliversSigned16BitPcmOfTheRightLength)
{
    const AudioCase &c = GetParam();
    const int samples = c.streamRate / 2; // half a second
    const std::vector<int16_t> pcm = makeSine(c.streamRate, c.streamChannels, samples, 440, 8000);
    const bool aac = std::string(c.codec) == "AAC";
    const std::vector<Packet> packets
            = aac ? makeAacClip(pcm, c.streamRate, c.streamChannels)
                  : makeG711Clip(pcm, std::string(c.codec) == "G711A", 320);
    ASSERT_FALSE(packets.empty());
    const std::vector<Delivered> frames
            = decodeAudio(packets, c.form, c.codec, c.headerRate, c.headerChannels);
    ASSERT_EQ(frames.size(), packets.size());
    size_t bytes = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].type, OM_FRAME_AUDIO);
        EXPECT_EQ(frames[i].sampleRate, c.headerRate);
        EXPECT_EQ(frames[i].channels, c.headerChannels);
        // Packet timestamps must pass through unchanged.
        EXPECT_EQ(frames[i].timestamp, static_cast<int>(packets[i].timestampMs));
        bytes += frames[i].bytes.size();
    }
    // Samples are scaled to the header rate, then multiplied by 2 bytes and the header channel
    // count. One AAC packet in the resampled case gives 1024 * 16000/8000 * 2 * 2 = 8192 bytes.
    const size_t streamSamples = aac ? packets.size() * 1024 : packets.size() * 320;
    const double expected
            = double(streamSamples) * c.headerRate / c.streamRate * 2 * c.headerChannels;
    if (c.headerRate == c.streamRate)
        EXPECT_EQ(bytes, static_cast<size_t>(expected));
    else // the resampler keeps a few samples back
        EXPECT_NEAR(double(bytes), expected, expected * 0.02);
    const std::vector<int16_t> out = pcmOf(frames);
    // A sine of amplitude 8000 has an RMS of about 5657. The first quarter is skipped to let the
    // codec settle.
    EXPECT_NEAR(rms(out, out.size() / 4), 8000 / std::sqrt(2.0), 800) << "the tone survives";
}

// Each case runs with its name as the test-name suffix.
INSTANTIATE_TEST_SUITE_P(
        Codecs,
        AudioDecodeTest,
        ::testing::Values(
                AudioCase{"aac_part_8k_mono", "AAC", HeaderForm::MediaPart, 8000, 1, 8000, 1},
                AudioCase{"aac_om_16k_stereo", "AAC", HeaderForm::OmHeader, 16000, 2, 16000, 2},
                AudioCase{
                        "aac_resampled_to_header", "AAC", HeaderForm::MediaPart, 8000, 1, 16000, 2},
                AudioCase{"g711a_part", "G711A", HeaderForm::MediaPart, 8000, 1, 8000, 1},
                AudioCase{"g711u_om", "G711U", HeaderForm::OmHeader, 8000, 1, 8000, 1}),
        [](const ::testing::TestParamInfo<AudioCase> &info) {
            return std::string(info.param.name);
        });

TEST(OmbrelTalk, AacEncodeRoundTrip)
{
    constexpr int kRate = 8000;
    ASSERT_EQ(OM_InitAACEncode(kRate, 16, 1), OM_OK);
    const std::vector<int16_t> pcm = makeSine(kRate, 1, kRate * 2, 440, 8000);
    std::vector<uint8_t> encoded;
    std::vector<uint8_t> out(10240);
    const auto *bytes = reinterpret_cast<const uint8_t *>(pcm.data());
    // Only whole 4096-byte chunks (2048 samples) are fed. Of 32000 bytes, 7 chunks go in and the
    // last 3328 bytes are left out.
    for (size_t at = 0; at + 4096 <= pcm.size() * 2; at += 4096) {
        const int n = OM_EncodeAAC(out.data(), bytes + at, 4096);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, OM_AAC_OUTPUT_BOUND(4096, 1));
        encoded.insert(encoded.end(), out.begin(), out.begin() + n);
    }
    EXPECT_EQ(OM_ReleaseAACEncode(), OM_OK);
    const std::vector<Packet> packets = splitAdts(encoded);
    ASSERT_GE(packets.size(), 13u); // 2 s = 15.6 frames, less the encoder's delay
    const std::vector<int16_t> decoded
            = pcmOf(decodeAudio(packets, HeaderForm::OmHeader, "AAC", kRate, 1));
    // Each mono AAC frame decodes to 1024 samples.
    ASSERT_EQ(decoded.size(), packets.size() * 1024);
    // Two frames of output are skipped before measuring.
    const size_t settled = 2048;
    EXPECT_NEAR(rms(decoded, settled), 8000 / std::sqrt(2.0), 800);
    const double seconds = double(decoded.size() - settled) / kRate;
    // 440 Hz gives 880 zero crossings a second.
    EXPECT_NEAR(zeroCrossings(decoded, settled) / seconds, 880.0, 30.0) << "still a 440 Hz tone";
}

TEST(OmbrelTalk, AacEncoderRefusesWhatItCannotDo)
{
    uint8_t out[1024];
    const int16_t pcm[16] = {};
    // Releasing first puts the encoder in the released state whatever earlier tests did, so
    // encoding must report OM_ERR_STATE.
    OM_ReleaseAACEncode();
    EXPECT_EQ(OM_EncodeAAC(out, pcm, sizeof pcm), OM_ERR_STATE);
    struct Row
    {
        int rate, bits, channels;
    } rows[] = {{8000, 8, 1}, {12345, 16, 1}, {8000, 16, 3}, {8000, 16, 0}};
    for (const Row &r : rows)
        EXPECT_EQ(OM_InitAACEncode(r.rate, r.bits, r.channels), OM_ERR_PARAM)
                << r.rate << " " << r.bits << " " << r.channels;
    ASSERT_EQ(OM_InitAACEncode(16000, 16, 2), OM_OK);
    EXPECT_EQ(OM_EncodeAAC(nullptr, pcm, sizeof pcm), OM_ERR_PARAM);
    // Sixteen samples are under one frame, so no bytes come out yet.
    EXPECT_EQ(OM_EncodeAAC(out, pcm, sizeof pcm), 0) << "less than a frame waits";
    OM_ReleaseAACEncode();
}

TEST(OmbrelTalk, G711EncodeMatchesTheStandardAndRoundTrips)
{
    // One second at 8000 Hz of a 300 Hz tone with amplitude 20000.
    const std::vector<int16_t> pcm = makeSine(8000, 1, 8000, 300, 20000);
    // A reference A-law stream from libavcodec's encoder.
    const std::vector<Packet> reference = makeG711Clip(pcm, true, 1024);
    std::vector<Packet> ours;
    for (size_t at = 0; at + 1024 <= pcm.size(); at += 1024) {
        Packet p;
        p.data.resize(1024);
        // The length is in bytes: 2048 bytes are 1024 samples and yield 1024 A-law bytes, one per
        // sample.
        ASSERT_EQ(OM_EncodeAudio(p.data.data(), pcm.data() + at, 2048), 1024) << "half the input";
        // The sample offset divided by 8 is milliseconds at 8000 Hz.
        p.timestampMs = static_cast<uint32_t>(at / 8);
        ours.push_back(std::move(p));
    }
    ASSERT_EQ(ours.size(), reference.size());
    // The output must be byte-identical to libavcodec's A-law.
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_EQ(ours[i].data, reference[i].data) << "packet " << i;

    const std::vector<int16_t> decoded
            = pcmOf(decodeAudio(ours, HeaderForm::MediaPart, "G711A", 8000, 1));
    ASSERT_EQ(decoded.size(), ours.size() * 1024);
    for (size_t i = 0; i < decoded.size(); ++i)
        ASSERT_NEAR(decoded[i], pcm[i], std::max(16, std::abs(pcm[i]) / 16)) << "sample " << i;
    // A null output buffer is rejected.
    EXPECT_EQ(OM_EncodeAudio(nullptr, pcm.data(), 2), OM_ERR_PARAM);
}
