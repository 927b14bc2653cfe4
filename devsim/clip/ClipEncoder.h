// The one encoder of synthetic clips, shared by the simulator, the tests and
// the benchmarks: H.264/H.265 access units of a picture the caller paints,
// AAC-LC in ADTS and G.711 of the PCM it gives. Each caller keeps its own
// picture and sound; this file only turns them into coded frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace clipenc {

// One coded frame: an Annex-B access unit, an ADTS frame or G.711 bytes.
struct CodedFrame
{
    std::vector<uint8_t> data;
    bool key = false;
    int64_t pts = 0; // in the clip's ticks (video) or samples (audio)
};

// The YUV planes of the picture being painted (4:2:0, or 4:2:2).
struct Picture
{
    uint8_t *plane[3] = {nullptr, nullptr, nullptr};
    int stride[3] = {0, 0, 0};
    int width = 0;
    int height = 0;
    int chromaWidth = 0;
    int chromaHeight = 0;
};

// Paints picture `index` (0 = the first).
using Painter = std::function<void(int index, const Picture &picture)>;

struct VideoParams
{
    std::string codec = "H264"; // "H264" (libx264) or "H265" (libx265)
    int width = 0;              // even
    int height = 0;             // even
    int frames = 0;
    int ticksPerSecond = 25; // time base of the frames' pts
    int ticksPerFrame = 1;
    int keyInterval = 25;      // frames; each such frame is coded as a key frame
    bool chroma422 = false;    // 4:2:2 instead of 4:2:0 (libx264 only)
    bool globalHeader = false; // parameter sets only in parameterSets, not in the frames
    int bitRate = 0;           // bits/s; 0: constant quality
    int quality = 0;           // the encoder's crf; 0: its default
    std::string preset = "ultrafast";
};

struct VideoClip
{
    std::vector<CodedFrame> frames; // empty when the encoder is missing or refused the parameters
    std::vector<uint8_t> parameterSets; // Annex-B (4-byte start codes), VPS/SPS/PPS only
    int width = 0;
    int height = 0;
};

VideoClip encodeVideo(const VideoParams &params, const Painter &paint);

// Signed 16-bit sine, channels interleaved.
std::vector<int16_t> sine(int sampleRate, int channels, int samples, double hz, double amplitude);

// AAC-LC frames of interleaved 16-bit PCM, each behind its ADTS header; pts in
// samples as the encoder stamps them (the first frame is its priming).
// Empty when no AAC encoder is available.
std::vector<CodedFrame>
encodeAac(const std::vector<int16_t> &pcm, int sampleRate, int channels, int bitRate);

// The 7-byte ADTS header of an AAC-LC frame with `payload` bytes; empty when
// AAC has no such rate or the frame is too long for the header.
std::vector<uint8_t> adtsHeader(size_t payload, int sampleRate, int channels);

// G.711 frames of `samplesPerFrame` mono samples each (a partial tail is
// dropped); pts in samples. Empty when libavcodec has no such encoder.
std::vector<CodedFrame> encodeG711(const std::vector<int16_t> &pcm, bool aLaw, int samplesPerFrame);

} // namespace clipenc
