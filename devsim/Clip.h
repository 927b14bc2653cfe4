// Pre-encoded synthetic clips: video (H.264/H.265 Annex-B access units) and
// audio (AAC in ADTS, or G.711), encoded once per format and looped by the
// stream senders.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace devsim {

struct Packet
{
    std::string data;
    bool key = false;
};

struct VideoClip
{
    std::string codec; // "H264" / "H265"
    int width = 0;
    int height = 0;
    int fps = 25;
    int keyInterval = 50;
    std::string extra; // parameter sets, Annex-B
    std::vector<Packet> frames;
};

struct AudioClip
{
    std::string codec; // "AAC", "G711A", "G711U"
    int sampleRate = 8000;
    int frameSamples = 1024;
    int bitrate = 0;
    std::vector<Packet> frames;
};

// Thread-safe cache; encodes on first use. Returns null when the codec is
// not available.
// `label` (e.g. the device's name) is drawn into the picture; an empty label
// lets devices of one format share the clip.
std::shared_ptr<const VideoClip> videoClip(const std::string &codec,
                                           int width,
                                           int height,
                                           int fps,
                                           int keyInterval,
                                           int seconds,
                                           const std::string &label = std::string());
std::shared_ptr<const AudioClip> audioClip(const std::string &codec, int seconds);

// The bar colours (Y, U, V) drawn in the top two thirds, left to right.
struct Yuv
{
    int y, u, v;
};
extern const Yuv kBars[7];

} // namespace devsim
