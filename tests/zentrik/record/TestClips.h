// Small synthetic clips encoded with libavcodec for the record container tests.
#ifndef TESTCLIPS_H
#define TESTCLIPS_H

#include "RecordFile.h"

#include <cstdint>
#include <string>
#include <vector>

struct ClipFrame
{
    bool isVideo = false;
    std::vector<uint8_t> data; // Annex-B access unit, ADTS frame or G.711 bytes
    bool keyFrame = false;
    int64_t timeMs = 0; // from the clip's start
};

struct ClipParams
{
    std::string video = "H264"; // "H264", "H265" or empty
    std::string audio = "AAC";  // "AAC", "G711A", "G711U" or empty
    int seconds = 4;
    int fps = 25;
    int keyEvery = 25;     // frames
    int audioRate = 16000; // G.711 always 8000
};

struct Clip
{
    zentrik::record::MediaDescription media;
    std::vector<ClipFrame> frames; // in time order, video before audio at equal times
    int videoCount() const;
    int audioCount() const;
    size_t bytes() const; // of every frame: what a file of the clip holds, give or take its boxes
};

// Encodes the clip once per clipParams and keeps it for the process.
const Clip &testClip(const ClipParams &clipParams);

// Decodes Annex-B video frames; returns the number of pictures, -1 on a decoder error.
int decodePictures(const std::string &codec, const std::vector<std::vector<uint8_t>> &frames);

struct SoundCheck
{
    int samples = 0;
    double rms = 0; // 0..1
    double crossingsPerSecond = 0;
};

// Decodes ADTS AAC frames (mono); samples = -1 on a decoder error.
SoundCheck decodeSound(const std::vector<std::vector<uint8_t>> &frames, int sampleRate);

#endif
