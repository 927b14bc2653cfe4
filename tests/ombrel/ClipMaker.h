// Test clips made with libavcodec: H.264/H.265 access units of a known
// pattern, AAC (ADTS) and G.711 audio. Shared by the player tests and the
// player benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cliptest {

struct Packet
{
    std::vector<uint8_t> data;
    bool key = false;
    uint32_t timestampMs = 0;
};

struct VideoClip
{
    std::vector<Packet> packets;
    std::vector<uint8_t> parameterSets; // Annex-B, only with globalHeader
    int width = 0;
    int height = 0;
};

struct VideoClipParams
{
    std::string encoder = "libx264"; // or "libx265"
    int width = 80;
    int height = 48;
    int frames = 10;
    int gop = 10; // frames between key frames
    int frameIntervalMs = 40;
    bool globalHeader = false; // parameter sets only in parameterSets
    uint8_t u = 64;            // flat Cb value of every frame
    uint8_t v = 192;           // flat Cr value of every frame
    int bitRate = 0;           // 0: constant quality
    std::string preset = "ultrafast";
    bool texture = false;   // a moving noise texture instead of the ramp
    bool chroma422 = false; // 4:2:2 instead of 4:2:0 (libx264 only)
};

// Luma of frame i: a horizontal ramp offset by the frame index.
uint8_t lumaAt(int frame, int x, int y);

// Empty clip when the encoder is missing.
VideoClip makeVideoClip(const VideoClipParams &clipParams);

// avcC record from Annex-B H.264 parameter sets.
std::vector<uint8_t> annexBToAvcC(const std::vector<uint8_t> &annexB);

// Signed 16-bit mono/stereo sine, interleaved.
std::vector<int16_t>
makeSine(int sampleRate, int channels, int samples, double hz, double amplitude);

// AAC-LC ADTS frames (one per packet) of the PCM, encoded by libavcodec.
std::vector<Packet> makeAacClip(const std::vector<int16_t> &pcm, int sampleRate, int channels);

// G.711 frames (A-law or mu-law) of samplesPerPacket samples each.
std::vector<Packet> makeG711Clip(const std::vector<int16_t> &pcm, bool alaw, int samplesPerPacket);

// Packed decoded picture (16-byte prefix, Y, V, U) with flat planes.
std::vector<uint8_t> makePicture(int width, int height, uint8_t y, uint8_t u, uint8_t v);

} // namespace cliptest
