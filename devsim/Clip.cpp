/*
 * Draws a synthetic test picture for each frame (colour bars, a bouncing square, an optional
 * label, a frame counter and a clock), or generates a tone, runs it through the clipenc encoders,
 * and copies the coded output into VideoClip or AudioClip packets. videoClip and audioClip turn
 * their arguments into a key and go through cached, which keeps one Entry per key in a global map.
 * The map lock only finds or creates the entry. The entry's own lock makes the first caller
 * encode, while later callers for that key wait and then share the same result, even a null one.
 */
#include "Clip.h"

#include "ClipEncoder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

namespace devsim {

// White, yellow, cyan, green, magenta, red, blue (BT.601, 75 %).
const Yuv kBars[7] = {{180, 128, 128},
                      {162, 44, 142},
                      {131, 156, 44},
                      {112, 72, 58},
                      {84, 184, 198},
                      {65, 100, 212},
                      {35, 212, 114}};

namespace {

// 3x5 digits, one row per 3 bits.
const uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7},
                                {2, 6, 2, 2, 7},
                                {7, 1, 7, 4, 7},
                                {7, 1, 7, 1, 7},
                                {5, 5, 7, 1, 1},
                                {7, 4, 7, 1, 7},
                                {7, 4, 7, 5, 7},
                                {7, 1, 1, 1, 1},
                                {7, 5, 7, 5, 7},
                                {7, 5, 7, 1, 7}};

// Paints a rectangle clipped to the picture. Luma is painted at full resolution, and the two
// chroma planes at half width and height with halved coordinates. For x0=5 and w=4, luma columns
// 5..8 and chroma columns 2..3 are set.
void fillRect(const clipenc::Picture &f, int x0, int y0, int w, int h, Yuv c)
{
    for (int y = std::max(0, y0); y < std::min(f.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(f.width, x0 + w); ++x)
            f.plane[0][y * f.stride[0] + x] = uint8_t(c.y);
    for (int y = std::max(0, y0 / 2); y < std::min(f.height / 2, (y0 + h) / 2); ++y)
        for (int x = std::max(0, x0 / 2); x < std::min(f.width / 2, (x0 + w) / 2); ++x) {
            f.plane[1][y * f.stride[1] + x] = uint8_t(c.u);
            f.plane[2][y * f.stride[2] + x] = uint8_t(c.v);
        }
}

// 3x5 capitals A..Z.
const uint8_t kLetters[26][5]
        = {{2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
           {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
           {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
           {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
           {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
           {7, 1, 2, 4, 7}};

// Each glyph row holds three bits, with value 4 being the left column. A set bit becomes a
// scale-by-scale white square, so row value 5 at scale 2 fills pixel columns 0-1 and 4-5.
void drawGlyph(const clipenc::Picture &f, int x, int y, int scale, const uint8_t rows[5])
{
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r] & (4 >> c))
                fillRect(f, x + c * scale, y + r * scale, scale, scale, {235, 128, 128});
}

// Lower-case letters are folded to capitals, '-' and '_' share one bar glyph, and digits and ':'
// are drawn inline. Every character, drawn or not, moves the pen on by four cells: three columns
// plus a gap.
void drawText(const clipenc::Picture &f, int x, int y, int scale, const std::string &digits)
{
    static const uint8_t dash[5] = {0, 0, 7, 0, 0}, dot[5] = {0, 0, 0, 0, 2};
    for (char ch : digits) {
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z') {
            drawGlyph(f, x, y, scale, kLetters[ch - 'A']);
        } else if (ch == '-' || ch == '_') {
            drawGlyph(f, x, y, scale, dash);
        } else if (ch == '.') {
            drawGlyph(f, x, y, scale, dot);
        } else if (ch >= '0' && ch <= '9') {
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 3; ++c)
                    if (kDigits[ch - '0'][r] & (4 >> c))
                        fillRect(f, x + c * scale, y + r * scale, scale, scale, {235, 128, 128});
        } else if (ch == ':') {
            fillRect(f, x + scale, y + scale, scale, scale, {235, 128, 128});
            fillRect(f, x + scale, y + 3 * scale, scale, scale, {235, 128, 128});
        }
        x += 4 * scale;
    }
}

void drawFrame(const clipenc::Picture &f, int index, int fps, const std::string &label)
{
    const int w = f.width, h = f.height;
    // Bars fill the top two thirds. Each bar's edges are i*w/7, so the widths sum exactly to w,
    // e.g. w=100 gives edges 0,14,28,42,57,71,85,100.
    const int barsH = h * 2 / 3;
    for (int i = 0; i < 7; ++i)
        fillRect(f, i * w / 7, 0, (i + 1) * w / 7 - i * w / 7, barsH, kBars[i]);
    fillRect(f, 0, barsH, w, h - barsH, {16, 128, 128});
    // moving square
    int box = std::max(8, h / 10);
    int travel = std::max(1, w - box);
    // The square moves max(2, w/50) pixels per frame and bounces over a period of 2*travel. For
    // w=640, h=360: box 36, travel 604, step 12, so frame 60 gives 720, which is folded back to
    // 488.
    int pos = (index * std::max(2, w / 50)) % (2 * travel);
    if (pos > travel)
        pos = 2 * travel - pos;
    fillRect(f, pos, barsH + 2, box, box, {235, 128, 128});
    // label, frame counter and clip clock
    int scale = std::max(1, h / 90);
    // The label is cut to the number of 4*scale cells that fit in w-8 pixels, with at least one;
    // at w=640 and scale 4 that is 39 characters.
    if (!label.empty())
        drawText(f,
                 4,
                 barsH + box + 4,
                 scale,
                 label.substr(0, size_t(std::max(1, (w - 8) / (4 * scale)))));
    char text[32];
    std::snprintf(text, sizeof text, "%06d", index);
    drawText(f, 4, h - 6 * scale - 2, scale, text);
    // Shows whole seconds of clip time as minutes:seconds, e.g. frame 1550 at 25 fps shows 01:02.
    int sec = index / std::max(1, fps);
    std::snprintf(text, sizeof text, "%02d:%02d", sec / 60, sec % 60);
    drawText(f, w - 22 * scale, h - 6 * scale - 2, scale, text);
}

std::string bytes(const std::vector<uint8_t> &data)
{
    return std::string(reinterpret_cast<const char *>(data.data()), data.size());
}

std::shared_ptr<VideoClip> encodeVideo(const std::string &codecName,
                                       int width,
                                       int height,
                                       int fps,
                                       int keyInterval,
                                       int seconds,
                                       const std::string &label)
{
    // Non-positive fps or key interval yields null before anything is encoded, and cached stores
    // that null for the key like any other result.
    if (fps <= 0 || keyInterval <= 0)
        return nullptr;
    clipenc::VideoParams params;
    // Any codec name other than H265 encodes H.264, and the clip reports the codec actually used.
    params.codec = codecName == "H265" ? "H265" : "H264";
    // Width and height are rounded down to even values (641 becomes 640), so the half-size chroma
    // planes cover the picture.
    params.width = width & ~1;
    params.height = height & ~1;
    // One tick per frame at fps ticks per second, with at least one second of frames, e.g. 10 s at
    // 25 fps is 250 frames.
    params.frames = std::max(1, seconds) * fps;
    params.ticksPerSecond = fps;
    params.ticksPerFrame = 1;
    params.keyInterval = keyInterval;
    params.quality = 30;
    const clipenc::VideoClip coded
            = clipenc::encodeVideo(params, [&](int index, const clipenc::Picture &picture) {
                  drawFrame(picture, index, fps, label);
              });
    // No frames, or a first frame that is not a key frame, yields no clip.
    if (coded.frames.empty() || !coded.frames.front().key)
        return nullptr;
    auto clip = std::make_shared<VideoClip>();
    clip->codec = params.codec;
    clip->width = coded.width;
    clip->height = coded.height;
    clip->fps = fps;
    clip->keyInterval = keyInterval;
    clip->extra = bytes(coded.parameterSets);
    for (const clipenc::CodedFrame &f : coded.frames)
        clip->frames.push_back(Packet{bytes(f.data), f.key});
    return clip;
}

std::shared_ptr<AudioClip> encodeAudio(const std::string &codecName, int seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->codec = codecName;
    clip->sampleRate = 8000;
    // clipenc::sine supplies seconds*8000 samples (at least one second), matching the 8000 Hz rate
    // every audio clip reports.
    const std::vector<int16_t> pcm
            = clipenc::sine(8000, 1, 8000 * std::max(1, seconds), 440.0, 8000.0);
    std::vector<clipenc::CodedFrame> coded;
    // For G.711 A-law or mu-law, frames are 320 samples (40 ms at 8000 Hz) at 64000 bit/s. An
    // empty encode still returns a clip.
    if (codecName == "G711A" || codecName == "G711U") {
        clip->frameSamples = 320;
        clip->bitrate = 64000;
        coded = clipenc::encodeG711(pcm, codecName == "G711A", 320);
    } else {
        // Every other codec name is encoded as AAC and the clip's codec is overwritten to say so.
        // Only this branch turns an empty encode into null.
        clip->codec = "AAC";
        clip->frameSamples = 1024;
        clip->bitrate = 24000;
        coded = clipenc::encodeAac(pcm, 8000, 1, 24000);
        if (coded.empty())
            return nullptr;
    }
    for (const clipenc::CodedFrame &f : coded)
        clip->frames.push_back(Packet{bytes(f.data), false});
    return clip;
}

// One entry per format; the map lock is held only to find the entry, the
// entry's own lock while it is encoded, so formats encode in parallel.
template<class Clip> struct Entry
{
    std::mutex mutex;
    // done separates "not yet encoded" from "encoded to null", so a failed encode is not retried.
    bool done = false;
    std::shared_ptr<const Clip> clip; // guarded by mutex
};
std::mutex g_cacheMutex; // guards both maps
std::map<std::string, std::shared_ptr<Entry<VideoClip>>> g_video;
std::map<std::string, std::shared_ptr<Entry<AudioClip>>> g_audio;

template<class Clip, class Make>
std::shared_ptr<const Clip>
cached(std::map<std::string, std::shared_ptr<Entry<Clip>>> &map, const std::string &key, Make make)
{
    std::shared_ptr<Entry<Clip>> e;
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        // operator[] inserts an empty slot the first time a key is seen. The slot is filled before
        // the map lock is released, so every caller of one key gets the same Entry.
        auto &slot = map[key];
        if (!slot)
            slot = std::make_shared<Entry<Clip>>();
        e = slot;
    }
    // Encoding happens only under the entry lock, so other formats can be looked up and encoded
    // meanwhile. A second caller of this key blocks here until the first finishes.
    std::lock_guard<std::mutex> lock(e->mutex);
    if (!e->done) {
        e->clip = make();
        e->done = true;
    }
    return e->clip;
}

} // namespace

std::shared_ptr<const VideoClip> videoClip(const std::string &codec,
                                           int width,
                                           int height,
                                           int fps,
                                           int keyInterval,
                                           int seconds,
                                           const std::string &label)
{
    char buf[96];
    std::snprintf(buf,
                  sizeof buf,
                  "%s/%dx%d/%d/%d/%d/",
                  codec.c_str(),
                  width,
                  height,
                  fps,
                  keyInterval,
                  seconds);
    // Every argument goes into the key as given, with the label last. So 641x360 and 640x360 are
    // separate entries, even though both encode 640 wide.
    std::string key = buf + label;
    return cached(g_video, key, [&] {
        return encodeVideo(codec, width, height, fps, keyInterval, seconds, label);
    });
}

std::shared_ptr<const AudioClip> audioClip(const std::string &codec, int seconds)
{
    // The key is the codec text plus seconds, so an unknown name and AAC are cached separately,
    // even though both yield AAC.
    std::string key = codec + "/" + std::to_string(seconds);
    return cached(g_audio, key, [&] { return encodeAudio(codec, seconds); });
}

} // namespace devsim
