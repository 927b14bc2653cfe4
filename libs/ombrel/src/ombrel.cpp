// The C entry points: the port table and argument checks.
#include "ombrel.h"

#include "Bitstream.h"
#include "Log.h"
#include "Picture.h"
#include "Port.h"
#include "TalkEncoder.h"

#include <climits>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/time.h>
#include <vector>

using namespace ombrel;

namespace {

// Once this many ports are not stopped, take() refuses a new one with OM_ERR_NO_PORT.
constexpr int kMaxActivePorts = 1024;
// When take() runs, stopped ports above this count are erased from the table, so their numbers
// fail later lookups.
constexpr int kMaxStoppedPorts = 4096;
// How long OM_CapturePicture lets lastPicture wait for a decoded picture.
constexpr int kCaptureWaitMs = 1000;

// Ports by number. Stopped ports stay listed (their numbers reserved) until
// freed; the oldest stopped ones are forgotten when too many pile up.
class PortTable
{
public:
    // Hands out the next free number at or after m_nextId, skipping numbers still listed and
    // wrapping from INT_MAX to 1, so numbers are always at least 1. For example, if m_nextId is 5
    // and ports 5 and 6 exist, the port gets 7 and m_nextId becomes 8. Pruning runs before the
    // search so that forgotten numbers can be handed out again.
    int take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int active = 0;
        for (const auto &entry : m_ports)
            active += entry.second->isStopped() ? 0 : 1;
        if (active >= kMaxActivePorts)
            return OM_ERR_NO_PORT;
        pruneStoppedLocked();
        int id = m_nextId;
        while (m_ports.count(id))
            id = id == INT_MAX ? 1 : id + 1;
        m_nextId = id == INT_MAX ? 1 : id + 1;
        m_ports.emplace(id, std::make_shared<Port>(id));
        return id;
    }

    // Returns a shared pointer, so the caller can keep using the port even if another thread
    // removes it meanwhile.
    std::shared_ptr<Port> find(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_ports.find(id);
        return it == m_ports.end() ? nullptr : it->second;
    }

    // Unlists the port under the lock and returns it, so the caller can stop it after the lock is
    // released.
    std::shared_ptr<Port> remove(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_ports.find(id);
        if (it == m_ports.end())
            return nullptr;
        std::shared_ptr<Port> port = it->second;
        m_ports.erase(it);
        return port;
    }

    // Empties the table in one locked step and returns the ports, so OM_Cleanup can stop each one
    // without holding m_mutex.
    std::vector<std::shared_ptr<Port>> removeAll()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::shared_ptr<Port>> all;
        for (auto &entry : m_ports)
            all.push_back(entry.second);
        m_ports.clear();
        return all;
    }

private:
    // Runs with m_mutex held. It erases stopped ports in ascending number order (std::map order)
    // until only kMaxStoppedPorts remain; ports that are not stopped are never erased here.
    void pruneStoppedLocked()
    {
        int stopped = 0;
        for (const auto &entry : m_ports)
            stopped += entry.second->isStopped() ? 1 : 0;
        for (auto it = m_ports.begin(); stopped > kMaxStoppedPorts && it != m_ports.end();) {
            if (it->second->isStopped()) {
                it = m_ports.erase(it);
                --stopped;
            } else {
                ++it;
            }
        }
    }

    std::mutex m_mutex; // guards m_ports and m_nextId
    std::map<int, std::shared_ptr<Port>> m_ports;
    // The number take() tries first. It is advanced past each number handed out and wraps to 1
    // after INT_MAX.
    int m_nextId = 1;
};

// Never destroyed: decode threads may outlive static destruction at exit.
PortTable &ports()
{
    static PortTable *table = new PortTable;
    return *table;
}

// Numbers below 1 are never handed out, so they are refused without taking the table's lock.
std::shared_ptr<Port> findPort(int port)
{
    installFfmpegLog();
    return port >= 1 ? ports().find(port) : nullptr;
}

// memcpy allows an unaligned offset; the value is read in host byte order.
int32_t readInt(const uint8_t *base, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

// Accepts two header shapes. A header of OM_MEDIA_VIDEO_PART_SIZE bytes is read at fixed offsets
// (name at 0, extra data at 276, its length at 532). Any other size is read through the
// OM_VideoHeader field offsets.
int openVideoStream(Port &port, const uint8_t *header, int headerSize, int buffering)
{
    const char *name = nullptr;
    const uint8_t *extra = nullptr;
    int32_t extraLength = 0;
    if (headerSize == OM_MEDIA_VIDEO_PART_SIZE) {
        name = reinterpret_cast<const char *>(header);
        extra = header + 276;
        extraLength = readInt(header, 532);
    } else {
        name = reinterpret_cast<const char *>(header + offsetof(OM_VideoHeader, codecName));
        extra = header + offsetof(OM_VideoHeader, extraData);
        extraLength = readInt(header, offsetof(OM_VideoHeader, extraDataLength));
    }
    // The codec name is read as at most 32 bytes and need not be NUL-terminated. The 33-byte copy
    // below adds the terminator only for the log line.
    const VideoCodec codec = videoCodecFromName(name, 32);
    if (codec == VideoCodec::None) {
        char text[33] = {};
        std::memcpy(text, name, 32);
        logf(LogError, "port %d: unknown video codec \"%s\"", port.id(), text);
        return OM_ERR_CODEC;
    }
    // A length outside 0..256 is logged and treated as no extra data; the stream still opens.
    if (extraLength < 0 || extraLength > 256) {
        logf(LogWarning, "port %d: extra data length %d ignored", port.id(), extraLength);
        extraLength = 0;
    }
    std::vector<uint8_t> parameterSets
            = parameterSetsAsAnnexB(codec, extra, static_cast<size_t>(extraLength));
    // Unreadable parameter sets only cause a warning; the video opens without them.
    if (extraLength > 0 && parameterSets.empty())
        logf(LogWarning, "port %d: unreadable parameter sets ignored", port.id());
    return port.openVideo(codec, std::move(parameterSets), buffering);
}

// Same two header shapes as for video: the part-size form has the rate at offset 256 and the
// channels at 264. Rate and channels are passed on to openAudio without checks here.
int openAudioStream(Port &port, const uint8_t *header, int headerSize, int buffering)
{
    const char *name = nullptr;
    int32_t rate = 0;
    int32_t channels = 0;
    if (headerSize == OM_MEDIA_AUDIO_PART_SIZE) {
        name = reinterpret_cast<const char *>(header);
        rate = readInt(header, 256);
        channels = readInt(header, 264);
    } else {
        name = reinterpret_cast<const char *>(header + offsetof(OM_AudioHeader, codecName));
        rate = readInt(header, offsetof(OM_AudioHeader, sampleRate));
        channels = readInt(header, offsetof(OM_AudioHeader, channels));
    }
    const AudioCodec codec = audioCodecFromName(name, 32);
    if (codec == AudioCodec::None) {
        char text[33] = {};
        std::memcpy(text, name, 32);
        logf(LogError, "port %d: unknown audio codec \"%s\"", port.id(), text);
        return OM_ERR_CODEC;
    }
    return port.openAudio(codec, rate, channels, buffering);
}

// Builds "<folder>/<year><month><day><hour><min><sec><ms>_<port>.<suffix>" from local time, with
// milliseconds taken from tv_usec / 1000. A separator is added only when the folder ends in
// neither '/' nor '\\', so "shots" and "shots/" give the same path.
std::string snapshotPath(const char *folder, int port, const char *suffix)
{
    struct timeval now = {};
    gettimeofday(&now, nullptr);
    struct tm local = {};
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    char name[64];
    std::snprintf(name,
                  sizeof name,
                  "%04d%02d%02d%02d%02d%02d%03d_%d.%s",
                  local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec,
                  static_cast<int>(now.tv_usec / 1000),
                  port,
                  suffix);
    std::string path(folder);
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path.push_back('/');
    return path + name;
}

} // namespace

extern "C" {

OM_EXPORT int OM_GetVersion(void)
{
    return OM_API_VERSION;
}

OM_EXPORT int OM_Init(void)
{
    installFfmpegLog();
    return OM_OK;
}

// Ports are removed before they are stopped, so no other entry point can find them during
// shutdown. The shared AAC encoder is released as well.
OM_EXPORT int OM_Cleanup(void)
{
    for (const std::shared_ptr<Port> &port : ports().removeAll())
        port->stop();
    aacRelease();
    return OM_OK;
}

OM_EXPORT int OM_SetLogCallback(OM_LogCallback callback, int reserved)
{
    (void)reserved;
    installFfmpegLog();
    setLogCallback(callback);
    return OM_OK;
}

// Returns the new port number, or the negative code from take() when the active limit is reached.
OM_EXPORT int OM_GetPort(void)
{
    installFfmpegLog();
    const int port = ports().take();
    if (port < 0)
        logf(LogError, "no free port: %d ports in use", kMaxActivePorts);
    return port;
}

// The port is unlisted first, so calls made after this point get OM_ERR_PORT even while stop() is
// still running.
OM_EXPORT int OM_FreePort(int port)
{
    std::shared_ptr<Port> p = port >= 1 ? ports().remove(port) : nullptr;
    if (!p)
        return OM_ERR_PORT;
    p->stop();
    return OM_OK;
}

// Only video or audio headers of one of the two accepted sizes are understood. Any other
// combination of kind and size is logged and refused with OM_ERR_PARAM.
OM_EXPORT int
OM_OpenStream(int port, const void *header, int headerSize, int streamKind, int buffering)
{
    std::shared_ptr<Port> p = findPort(port);
    if (!p)
        return OM_ERR_PORT;
    if (!header)
        return OM_ERR_PARAM;
    const auto *bytes = static_cast<const uint8_t *>(header);
    if (streamKind == OM_STREAM_VIDEO
        && (headerSize == OM_MEDIA_VIDEO_PART_SIZE || headerSize == sizeof(OM_VideoHeader)))
        return openVideoStream(*p, bytes, headerSize, buffering);
    if (streamKind == OM_STREAM_AUDIO
        && (headerSize == OM_MEDIA_AUDIO_PART_SIZE || headerSize == sizeof(OM_AudioHeader)))
        return openAudioStream(*p, bytes, headerSize, buffering);
    logf(LogError,
         "port %d: header of %d bytes for stream kind %d not understood",
         port,
         headerSize,
         streamKind);
    return OM_ERR_PARAM;
}

OM_EXPORT int OM_SetDecodeCallback(int port, OM_DecodeCallback callback, void *user)
{
    std::shared_ptr<Port> p = findPort(port);
    return p ? p->setCallback(callback, user) : OM_ERR_PORT;
}

OM_EXPORT int OM_SetPlayMode(int port, int mode)
{
    std::shared_ptr<Port> p = findPort(port);
    return p ? p->setPlayMode(mode) : OM_ERR_PORT;
}

OM_EXPORT int OM_Play(int port, int reserved)
{
    (void)reserved;
    std::shared_ptr<Port> p = findPort(port);
    // The port is given its own shared pointer along with the call.
    return p ? p->play(p) : OM_ERR_PORT;
}

OM_EXPORT int OM_Stop(int port)
{
    std::shared_ptr<Port> p = findPort(port);
    return p ? p->stop() : OM_ERR_PORT;
}

OM_EXPORT int
OM_InputVideoData(int port, const void *data, int length, int frameType, uint32_t timestampMs)
{
    std::shared_ptr<Port> p = findPort(port);
    if (!p)
        return OM_ERR_PORT;
    // data and length are not checked here; Port::inputVideo receives them as given.
    return p->inputVideo(static_cast<const uint8_t *>(data), length, frameType, timestampMs);
}

OM_EXPORT int OM_InputAudioData(int port, const void *data, int length, uint32_t timestampMs)
{
    std::shared_ptr<Port> p = findPort(port);
    if (!p)
        return OM_ERR_PORT;
    return p->inputAudio(static_cast<const uint8_t *>(data), length, timestampMs);
}

// OM_PICTURE_DEFAULT and OM_PICTURE_JPEG write JPEG, OM_PICTURE_BMP writes BMP, and any other code
// gives OM_ERR_PARAM. If no picture arrives within kCaptureWaitMs, lastPicture's result is
// returned and no file is written.
OM_EXPORT int OM_CapturePicture(int port, const char *folderPath, int pictureCode)
{
    std::shared_ptr<Port> p = findPort(port);
    if (!p)
        return OM_ERR_PORT;
    if (!folderPath || !*folderPath)
        return OM_ERR_PARAM;
    ImageFormat format = ImageFormat::Jpeg;
    const char *suffix = "jpg";
    switch (pictureCode) {
    case OM_PICTURE_DEFAULT:
    case OM_PICTURE_JPEG:
        break;
    case OM_PICTURE_BMP:
        format = ImageFormat::Bmp;
        suffix = "bmp";
        break;
    default:
        return OM_ERR_PARAM;
    }
    std::vector<uint8_t> picture;
    int width = 0;
    int height = 0;
    const int result = p->lastPicture(picture, width, height, kCaptureWaitMs);
    if (result != OM_OK)
        return result;
    const std::string path = snapshotPath(folderPath, port, suffix);
    return writePictureFile(picture.data(), width, height, format, path.c_str());
}

OM_EXPORT int
OM_ConvertYuvToRgb(int width, int height, const void *picture, void *rgbOut, int bitsPerPixel)
{
    // Only 24 bits per pixel and even sizes from 2 to 16384 are accepted; every check runs before
    // any conversion.
    if (!picture || !rgbOut || bitsPerPixel != 24 || width <= 0 || height <= 0 || (width & 1)
        || (height & 1) || width > 16384 || height > 16384)
        return OM_ERR_PARAM;
    installFfmpegLog();
    return pictureToRgb(static_cast<const uint8_t *>(picture),
                        width,
                        height,
                        static_cast<uint8_t *>(rgbOut))
                   ? OM_OK
                   : OM_ERR_GENERIC;
}

OM_EXPORT int OM_InitAACEncode(int sampleRate, int sampleBits, int channels)
{
    installFfmpegLog();
    return aacInit(sampleRate, sampleBits, channels);
}

OM_EXPORT int OM_EncodeAAC(void *out, const void *pcm, int length)
{
    // No argument checks here; aacEncode receives the pointers and length unchanged.
    return aacEncode(static_cast<uint8_t *>(out), static_cast<const uint8_t *>(pcm), length);
}

OM_EXPORT int OM_ReleaseAACEncode(void)
{
    return aacRelease();
}

OM_EXPORT int OM_EncodeAudio(void *out, const void *pcm, int length)
{
    if (!out || !pcm || length < 0)
        return OM_ERR_PARAM;
    installFfmpegLog();
    // length counts bytes of 16-bit samples, so it is halved and an odd last byte is dropped. For
    // example, 321 bytes give 160 samples, written as 160 A-law bytes.
    return alawEncode(static_cast<uint8_t *>(out), static_cast<const uint8_t *>(pcm), length / 2);
}

} // extern "C"
