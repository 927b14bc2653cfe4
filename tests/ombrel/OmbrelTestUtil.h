// Helpers shared by the player tests: headers in the four forms and a
// thread-safe collector of delivered frames.
#pragma once

#include "ClipMaker.h"
#include "ombrel.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace cliptest {

enum class HeaderForm { MediaPart, OmHeader }; // 536/276 or 316/56 bytes

inline std::vector<uint8_t>
videoHeader(HeaderForm form, const char *codec, int width, int height, std::vector<uint8_t> extra)
{
    if (extra.size() > 256)
        extra.clear(); // cannot be carried; the test then fails visibly
    if (form == HeaderForm::MediaPart) {
        std::vector<uint8_t> h(OM_MEDIA_VIDEO_PART_SIZE, 0);
        std::strncpy(reinterpret_cast<char *>(h.data()), codec, 31);
        std::memcpy(h.data() + 256, &width, 4);
        std::memcpy(h.data() + 260, &height, 4);
        const int32_t n = static_cast<int32_t>(extra.size());
        if (!extra.empty()) // an empty vector's data() may be null
            std::memcpy(h.data() + 276, extra.data(), extra.size());
        std::memcpy(h.data() + 532, &n, 4);
        return h;
    }
    OM_VideoHeader v{};
    std::strncpy(v.codecName, codec, 31);
    v.width = width;
    v.height = height;
    if (!extra.empty())
        std::memcpy(v.extraData, extra.data(), extra.size());
    v.extraDataLength = static_cast<int32_t>(extra.size());
    const auto *p = reinterpret_cast<const uint8_t *>(&v);
    return std::vector<uint8_t>(p, p + sizeof v);
}

inline std::vector<uint8_t>
audioHeader(HeaderForm form, const char *codec, int rate, int bits, int channels)
{
    if (form == HeaderForm::MediaPart) {
        std::vector<uint8_t> h(OM_MEDIA_AUDIO_PART_SIZE, 0);
        std::strncpy(reinterpret_cast<char *>(h.data()), codec, 31);
        std::memcpy(h.data() + 256, &rate, 4);
        std::memcpy(h.data() + 260, &bits, 4);
        std::memcpy(h.data() + 264, &channels, 4);
        return h;
    }
    OM_AudioHeader a{};
    std::strncpy(a.codecName, codec, 31);
    a.sampleRate = rate;
    a.sampleSize = bits;
    a.channels = channels;
    const auto *p = reinterpret_cast<const uint8_t *>(&a);
    return std::vector<uint8_t>(p, p + sizeof a);
}

// Frees a port when the test ends, also after a failed assertion, so that no
// decode thread outlives the collector it calls. Declare it after the collector.
struct PortGuard
{
    int port = 0;
    ~PortGuard()
    {
        if (port > 0)
            OM_FreePort(port);
    }
};

struct Delivered
{
    int type = -1;
    int width = 0;
    int height = 0;
    int timestamp = 0;
    int length = 0;
    int sampleRate = 0;
    int channels = 0;
    int pitch = 0;
    int vSample = -1;           // middle of the plane at 16 + w*h
    int uSample = -1;           // middle of the plane at 16 + w*h*5/4
    int ySample = -1;           // luma at (8, 8)
    std::vector<uint8_t> bytes; // audio PCM, kept whole
};

// Collects what a port's decode callback delivers.
class Collector
{
public:
    static int
    callback(int port, const char *data, int length, const OM_FrameInfo *info, void *user)
    {
        static_cast<Collector *>(user)->add(port, data, length, info);
        return 0;
    }

    void add(int port, const char *data, int length, const OM_FrameInfo *info)
    {
        Delivered d;
        d.type = info->type;
        d.width = info->width;
        d.height = info->height;
        d.timestamp = info->timestamp;
        d.length = length;
        d.sampleRate = info->sampleRate;
        d.channels = info->channels;
        const auto *bytes = reinterpret_cast<const uint8_t *>(data);
        if (info->type == OM_FRAME_VIDEO && info->width > 0 && info->height > 0) {
            const int w = info->width;
            const int h = info->height;
            std::memcpy(&d.pitch, bytes, 4);
            const int chromaMiddle = (h / 4) * (w / 2) + w / 4;
            d.vSample = bytes[16 + w * h + chromaMiddle];
            d.uSample = bytes[16 + w * h * 5 / 4 + chromaMiddle];
            d.ySample = bytes[16 + 8 * w + 8];
        } else {
            d.bytes.assign(bytes, bytes + length);
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back(std::move(d));
        m_changed.notify_all();
    }

    // Waits (bounded, so a broken library fails instead of hanging) until
    // count frames arrived.
    bool waitFor(size_t count, int limitMs = 10000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(
                lock, std::chrono::milliseconds(limitMs), [&] { return m_frames.size() >= count; });
    }

    std::vector<Delivered> frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Delivered> m_frames;
};

} // namespace cliptest
