// Stream headers, stream data, local recording files and decoded frames.
#include "common/FixedText.h"
#include "playback/ZentrikImpl.h"

#include "common/LogWriter.h"
#include "device/LibraryApi.h"
#include "device/LibraryPayloads.h"
#include "device/PlayerPortMode.h"
#include "media/AudioPlayer.h"
#include "playback/Global.h"
#include "playback/ReplayRender.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int kLiveBufferFrames = 25;
constexpr int kReplayBufferFrames = 50;
constexpr int kAudioBufferFrames = 20;
// Pause between tries of a player call; with kReplayVideoTries a replay frame can wait up to about
// 300 × 50 ms = 15 s for room in a full buffer before it is dropped.
constexpr int kRetryWaitMs = 50;
constexpr int kReplayVideoTries = 300; // while the player's buffer is full
// Tries for live video, cloud video and replay audio, so a frame that keeps failing is dropped
// after at most three waits, about 150 ms.
constexpr int kShortTries = 3;

void retryWait()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryWaitMs));
}

// Builds the player's video stream header from the device header; the codec's extra data is
// clamped to the player's field, so a negative extraLength copies nothing and a longer one is cut
// to sizeof(extraData).
OM_VideoHeader playerVideoHeader(const ZK_MediaHeader &header)
{
    OM_VideoHeader out{};
    copyToField(out.codecName, header.video.name);
    out.width = header.video.width;
    out.height = header.video.height;
    out.frameRate = header.video.frameRate;
    // The player also takes the frame rate times four, e.g. 25 fps gives 100.
    out.frameRateX4 = 4 * header.video.frameRate;
    out.bitRate = header.video.keyInterval; // +272 of the device header, copied as it is
    const int n = std::clamp(header.video.extraLength, 0, static_cast<int>(sizeof(out.extraData)));
    std::memcpy(out.extraData, header.video.extra, static_cast<size_t>(n));
    out.extraDataLength = n;
    return out;
}

// Builds the player's audio stream header from the device header's audio fields.
OM_AudioHeader playerAudioHeader(const ZK_MediaHeader &header)
{
    OM_AudioHeader out{};
    copyToField(out.codecName, header.audio.name);
    out.sampleRate = header.audio.sampleRate;
    out.sampleSize = header.audio.sampleBits;
    out.channels = header.audio.channels;
    out.param1 = header.audio.frameSamples; // +272, then +268, in this crossed order
    out.param2 = header.audio.bitrate;
    return out;
}

// The player's 32-bit time of a frame: the low bits of its epoch ms, as the
// live side gives them (the epoch ms themselves do not fit an int).
int frameTime(const ZK_FrameInfo *info)
{
    // A null info gives time 0, as frameKind gives kind 0.
    return info ? static_cast<int>(playerTimestamp(info->timestamp)) : 0;
}

int frameKind(const ZK_FrameInfo *info)
{
    return info ? info->frameType : 0;
}

// Copies the device mapped to key out of map under mutex; false when the key
// is not mapped.
template<typename Map>
bool copyMapped(std::mutex &mutex,
                const Map &map,
                const typename Map::key_type &key,
                PlayerDevicePtr *device)
{
    // The lock covers only the lookup and the shared_ptr copy; the caller's copy keeps the device
    // alive while it works on it, even if the entry is erased meanwhile.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = map.find(key);
    if (it == map.end())
        return false;
    *device = it->second;
    return true;
}

} // namespace

// Reuses the port already in the slot, otherwise asks the player for one and tries once more after
// 50 ms. Any failure after a port is had frees it, resets the slot to -1 and drops its m_ports
// entry, returning -1. Only once play succeeds is the port stored and mapped, so decodedData finds
// the device for that port's frames.
int ZentrikImpl::openStreamHeader(const PlayerDevicePtr &device,
                                  const ZK_MediaHeader &header,
                                  bool replay)
{
    // The replay flag picks which of the device's two port slots is read here and written at the
    // end.
    std::atomic<int64_t> &slot = replay ? device->replayPort : device->livePort;
    int port = static_cast<int>(slot.load());
    if (port < 0) {
        port = ombrelApi().getPort();
        if (port < 0) {
            retryWait();
            port = ombrelApi().getPort();
        }
        if (port < 0)
            return -1;
    }
    // Captures port and slot by reference; the map lock is taken only after the player port is
    // freed.
    auto dropPort = [&]() {
        ombrelApi().freePort(port);
        slot = -1;
        std::lock_guard<std::mutex> lock(m_mapMutex);
        m_ports.erase(port);
    };

    const OM_VideoHeader video = playerVideoHeader(header);
    // The headers are kept on the device; streamHeaderFlags is 1 with video alone and 257 once an
    // audio header is added.
    device->videoHeader = video;
    device->streamHeaderFlags = 1;
    if (ombrelApi().openStream(port,
                               reinterpret_cast<const char *>(&video),
                               sizeof(video),
                               OM_STREAM_VIDEO,
                               replay ? kReplayBufferFrames : kLiveBufferFrames)
        != 0) {
        dropPort();
        return -1;
    }
    if (header.hasAudio != 0) {
        const OM_AudioHeader audio = playerAudioHeader(header);
        device->streamAudioHeader = audio;
        device->streamHeaderFlags = 257;
        // Without its audio stream the video still plays.
        ombrelApi().openStream(port,
                               reinterpret_cast<const char *>(&audio),
                               sizeof(audio),
                               OM_STREAM_AUDIO,
                               kAudioBufferFrames);
        // Sound opens with the audio header whether or not the audio stream opened.
        device->openSound(&audio);
    }
    // The decode callback is given this object as user data, but DecDataCB ignores it and goes
    // through instance().
    ombrelApi().setDecodeCallback(port, &ZentrikImpl::DecDataCB, this);
    setPlayerPortMode(port);
    // Play is tried twice, 50 ms apart, before the port is given up.
    if (ombrelApi().play(port, 0) != 0) {
        retryWait();
        if (ombrelApi().play(port, 0) != 0) {
            dropPort();
            return -1;
        }
    }
    slot = port;
    std::lock_guard<std::mutex> lock(m_mapMutex);
    // A port number already mapped is overwritten by this device.
    m_ports[port] = device;
    return 0;
}

// A callback that comes during shutdown is ignored with 0; otherwise the singleton handles it. The
// other static callbacks below follow the same pattern.
int ZentrikImpl::RealData_CB(int handle, int type, const char *data, int length, ZK_FrameInfo *info)
{
    auto impl = instance();
    if (impl->isExiting())
        return 0;
    return impl->realData(handle, type, data, length, info);
}

int ZentrikImpl::realData(
        int64_t handle, int type, const char *data, int length, const ZK_FrameInfo *info)
{
    PlayerDevicePtr device;
    // A handle not in m_data is ignored with 0; a null device mapped to it gives -1.
    if (!copyMapped(m_mapMutex, m_data, handle, &device))
        return 0;
    if (!device)
        return -1;
    std::unique_ptr<TraceScope> trace;
    if (device->traceEnabled)
        trace.reset(new TraceScope("ZentrikImpl",
                                   "RealData_CB: devId=%s, dataType=%d, len=%d",
                                   device->devId.c_str(),
                                   type,
                                   length));
    // Both header kinds open the live port; a payload shorter than ZK_MediaHeader is refused with
    // -1.
    switch (type) {
    case ZK_DATA_HEADER:
    case ZK_DATA_REPLAY_HEADER:
        if (!data || length < static_cast<int>(sizeof(ZK_MediaHeader)))
            return -1;
        return openStreamHeader(device, *reinterpret_cast<const ZK_MediaHeader *>(data), false);
    case ZK_DATA_VIDEO:
        if (!data || length <= 0)
            return -1;
        // Video that arrives while live is not running is dropped with 0, before render is
        // checked.
        if (!device->liveRunning)
            return 0;
        if (!device->render)
            return -1;
        // Up to three tries, 50 ms apart; the loop stops early once live stops or the port is
        // gone, and 0 is returned whether or not the frame went in.
        for (int i = 0; i < kShortTries; ++i) {
            if (!device->liveRunning || device->livePort < 0)
                break;
            if (ombrelApi().inputVideoData(static_cast<int>(device->livePort),
                                           data,
                                           length,
                                           frameKind(info),
                                           frameTime(info))
                == 0)
                break;
            retryWait();
        }
        return 0;
    case ZK_DATA_AUDIO:
        if (!data || length <= 0)
            return -1;
        // Audio goes in once, with no retry and no running check; the player's result becomes 0 or
        // -1.
        return ombrelApi().inputAudioData(
                       static_cast<int>(device->livePort), data, length, frameTime(info))
                               == 0
                       ? 0
                       : -1;
    // Other data types are ignored.
    default:
        return 0;
    }
}

int ZentrikImpl::ReplayData_CB(
        int handle, int type, const char *data, int length, ZK_FrameInfo *info)
{
    auto impl = instance();
    if (impl->isExiting())
        return 0;
    return impl->replayData(handle, type, data, length, info);
}

int ZentrikImpl::replayData(
        int64_t handle, int type, const char *data, int length, const ZK_FrameInfo *info)
{
    // A device replay's data comes under its log-in, naming the channel in
    // every header and frame. (A local file's frames go to feedReplay from
    // the pump, never through here.)
    PlayerDevicePtr device;
    // The channel of the key is the frame's stream plus one, e.g. stream 0 looks up channel 1;
    // without info the data cannot be routed and is ignored with 0.
    if (!info
        || !copyMapped(
                m_mapMutex, m_deviceReplays, ReplayKey{handle, int64_t(info->stream) + 1}, &device))
        return 0;
    return feedReplay(device, type, data, length, info);
}

int ZentrikImpl::feedReplay(const PlayerDevicePtr &device,
                            int type,
                            const char *data,
                            int length,
                            const ZK_FrameInfo *info)
{
    // A null device, or one whose replay is not running, has its data ignored with 0;
    // takeLocalFile sets replayRunning before a first local file's header comes here, so that
    // header passes.
    if (!device || !device->replayRunning)
        return 0;
    std::unique_ptr<TraceScope> trace;
    if (device->traceEnabled)
        trace.reset(new TraceScope("ZentrikImpl",
                                   "ReplayData_CB: devId=%s, dataType=%d, len=%d",
                                   device->devId.c_str(),
                                   type,
                                   length));
    switch (type) {
    case ZK_DATA_HEADER:
    case ZK_DATA_REPLAY_HEADER:
        if (!data || length < static_cast<int>(sizeof(ZK_MediaHeader)))
            return -1;
        return openStreamHeader(device, *reinterpret_cast<const ZK_MediaHeader *>(data), true);
    case ZK_DATA_VIDEO: {
        if (!data || length <= 0 || !device->render)
            return -1;
        int ret = 0;
        int calls = 0;
        // Only a full buffer is retried, up to 300 times, 50 ms apart, holding the calling thread;
        // any other result, success or error, ends the loop. Exiting, a stopped replay or a
        // released port returns 0 at once.
        for (; calls < kReplayVideoTries; ++calls) {
            if (m_exiting || !device->replayRunning || device->replayPort < 0)
                return 0;
            ret = ombrelApi().inputVideoData(static_cast<int>(device->replayPort),
                                             data,
                                             length,
                                             frameKind(info),
                                             frameTime(info));
            if (ret != OM_ERR_BUFFER_FULL)
                break;
            retryWait();
        }
        // Only running out of tries is logged; another error ends the loop silently, and 0 is
        // returned in every case.
        if (calls == kReplayVideoTries)
            writeLog(9,
                     "ReplayData_CB:Video, ret=%d,port=%lld,len=%d,frameType=%d,timestamp=%d",
                     ret,
                     static_cast<long long>(device->replayPort.load()),
                     length,
                     frameKind(info),
                     frameTime(info));
        return 0;
    }
    case ZK_DATA_AUDIO: {
        if (!data || length <= 0)
            return -1;
        int ret = 0;
        // Audio gets three tries with no running or port check; after the third failure it is
        // logged and dropped with 0.
        for (int i = 0; i < kShortTries; ++i) {
            if (m_exiting)
                return 0;
            ret = ombrelApi().inputAudioData(
                    static_cast<int>(device->replayPort), data, length, frameTime(info));
            if (ret == 0)
                return 0;
            retryWait();
        }
        writeLog(9,
                 "ReplayData_CB:Audio, ret=%d,port=%d,dwBufSize=%d,isKey=%d,timestamp=%f",
                 ret,
                 static_cast<int>(device->replayPort),
                 length,
                 1,
                 info ? info->timestamp : 0.0);
        return 0;
    }
    default:
        return 0;
    }
}

int ZentrikImpl::RealData_CB_Cloud(
        const char *cloudId, int type, const char *data, int length, ZK_FrameInfo *info)
{
    auto impl = instance();
    if (impl->isExiting())
        return 0;
    return impl->realDataCloud(cloudId, type, data, length, info);
}

int ZentrikImpl::realDataCloud(
        const char *cloudId, int type, const char *data, int length, const ZK_FrameInfo *info)
{
    // A null identifier, or one not among the cloud replays, gives -1.
    if (!cloudId)
        return -1;
    PlayerDevicePtr device;
    if (!copyMapped(m_mapMutex, m_cloudReplays, cloudId, &device))
        return -1;
    switch (type) {
    case ZK_DATA_AUDIO:
        if (!data || length <= 0)
            return -1;
        // Audio goes in once with no retry; the result becomes 0 or -1.
        return ombrelApi().inputAudioData(
                       static_cast<int>(device->replayPort), data, length, frameTime(info))
                               == 0
                       ? 0
                       : -1;
    case ZK_DATA_VIDEO:
        if (!data || length <= 0 || !device->render)
            return -1;
        // The position moves from the frame's timestamp before the frame is fed, so it advances
        // even when the input fails.
        if (info)
            device->updatePosition(static_cast<int64_t>(info->timestamp));
        // Up to three tries while the replay port is held; the frame is dropped after that and 0
        // returned.
        for (int i = 0; i < kShortTries && device->replayPort >= 0; ++i) {
            if (ombrelApi().inputVideoData(static_cast<int>(device->replayPort),
                                           data,
                                           length,
                                           frameKind(info),
                                           frameTime(info))
                == 0)
                break;
            retryWait();
        }
        return 0;
    default:
        return 0;
    }
}

int ZentrikImpl::ReplayData_CB_Cloud(const char *payload, int length)
{
    auto impl = instance();
    if (impl->isExiting())
        return 0;
    return impl->replayDataCloud(payload, length);
}

int ZentrikImpl::replayDataCloud(const char *payload, int length)
{
    // The payload must hold a whole ZK_CloudReplayHeader, whose id names the replay and whose
    // media header opens its port.
    if (!payload || length < static_cast<int>(sizeof(ZK_CloudReplayHeader)))
        return -1;
    const auto *header = reinterpret_cast<const ZK_CloudReplayHeader *>(payload);
    // strnlen bounds the id by its field, so an id that fills the field without a terminator still
    // reads correctly.
    const std::string id(header->id, strnlen(header->id, sizeof(header->id)));
    PlayerDevicePtr device;
    if (!copyMapped(m_mapMutex, m_cloudReplays, id, &device))
        return -1;
    // A replay that no longer runs has its header ignored with 0.
    if (!device->replayRunning)
        return 0;
    // In this branch the trace scope lasts only across the header opening; both branches open the
    // header the same way.
    if (device->traceEnabled) {
        TraceScope trace("ZentrikImpl",
                         "ReplayData_CB_Cloud: devId=%s, nMsgType=%d, nDataLen=%d",
                         device->devId.c_str(),
                         ZK_PMSG_REPLAY_HEADER,
                         length);
        return openStreamHeader(device, header->media, true);
    }
    return openStreamHeader(device, header->media, true);
}

int ZentrikImpl::DecDataCB(int port, const char *data, int length, const OM_FrameInfo *info, void *)
{
    auto impl = instance();
    if (impl->isExiting())
        return 0;
    return impl->decodedData(port, data, length, info);
}

int ZentrikImpl::decodedData(int port, const char *data, int length, const OM_FrameInfo *info)
{
    PlayerDevicePtr device;
    // Decoded frames are mapped back by port; a port no longer in m_ports, or a null device, gives
    // -1.
    if (!copyMapped(m_mapMutex, m_ports, port, &device))
        return -1;
    if (!device)
        return -1;
    // A device whose live stream stopped while its live port is still set has its watch removed
    // and the frame dropped; a stopped replay still holding its port drops the frame too.
    if (!device->liveRunning && device->livePort >= 0) {
        zentrikApi().removeWatch(device->devId.c_str());
        return 0;
    }
    if (!device->replayRunning && device->replayPort >= 0)
        return 0;
    // Without render, info or data the frame is refused with -1, before any trace is made.
    if (!device->render || !info || !data)
        return -1;
    std::unique_ptr<TraceScope> trace;
    if (device->traceEnabled)
        trace.reset(new TraceScope("ZentrikImpl",
                                   "DecDataCB: devId=%s, nIsVideo=%d, len=%d",
                                   device->devId.c_str(),
                                   info->type,
                                   length));
    // Type 1 is video for the render; type 0 is audio for the shared audio player under the
    // device's cell index; other types are ignored with 0.
    if (info->type == 1) {
        // A video frame with no size is skipped without moving the position or setting
        // firstFrameSeen.
        if (info->width > 0 && info->height > 0) {
            device->render->inputFrame(data, length, info->width, info->height, 0);
            // The player's time is 32 bits: read unsigned, so it never turns
            // negative before updatePosition places it.
            device->updatePosition(static_cast<int64_t>(static_cast<uint32_t>(info->timestamp)));
            device->firstFrameSeen = true;
        }
    } else if (info->type == 0) {
        if (AudioPlayer *player = globalAudioPlayer())
            player->inputData(device->cellIndex, data, length);
    }
    return 0;
}

// ---- local recording files ----

namespace {

// A recording file opened by the library: its handle (> 0 when open) and headers.
struct OpenedRecordFile
{
    int handle = 0;
    ZK_VideoHeader video{};
    ZK_AudioHeader audio{};
};

OpenedRecordFile openRecordFile(const char *path)
{
    OpenedRecordFile file;
    // The library fills both headers from the file; they start zeroed, and a failed open leaves a
    // handle of 0 or less.
    file.handle = zentrikApi().openRecordFile(
            path, reinterpret_cast<char *>(&file.video), reinterpret_cast<char *>(&file.audio));
    return file;
}

} // namespace

// Stores the file's id, path and headers on the device, then feeds a matching media header as the
// replay's header, whose result is returned.
int ZentrikImpl::passLocalHeader(const PlayerDevicePtr &device,
                                 const char *path,
                                 const ZK_VideoHeader &video,
                                 const ZK_AudioHeader &audio)
{
    ZK_CloudReplayHeader local{};
    // Copying at most size - 1 into the zero-filled fields keeps both strings terminated, cutting
    // a longer id or path.
    std::strncpy(local.id, device->devId.c_str(), sizeof(local.id) - 1);
    std::strncpy(local.text, path, sizeof(local.text) - 1);
    // A stream counts as present when its codec name is not empty.
    local.media.hasVideo = video.name[0] != 0 ? 1 : 0;
    local.media.hasAudio = audio.name[0] != 0 ? 1 : 0;
    local.media.video = video;
    local.media.audio = audio;
    // Made when the first file opens (on the GUI thread); the pump's next
    // files only write into it.
    if (!device->localHeader)
        device->localHeader.reset(new ZK_CloudReplayHeader());
    *device->localHeader = local;

    ZK_MediaHeader media{};
    media.hasVideo = local.media.hasVideo;
    media.hasAudio = local.media.hasAudio;
    media.video = video;
    media.audio = audio;
    // No frame info is given, since feedReplay's header step does not use it.
    return feedReplay(
            device, ZK_DATA_HEADER, reinterpret_cast<const char *>(&media), sizeof(media), nullptr);
}

int ZentrikImpl::openLocalFile(const PlayerDevicePtr &device, const char *path)
{
    return takeLocalFile(device, path, false);
}

int ZentrikImpl::openNextLocalFile(const PlayerDevicePtr &device, const char *path)
{
    return takeLocalFile(device, path, true);
}

int ZentrikImpl::takeLocalFile(const PlayerDevicePtr &device, const char *path, bool goingOn)
{
    if (!device || !path)
        return -1;
    const OpenedRecordFile file = openRecordFile(path);
    const int handle = file.handle;
    // A failed open returns before any device state changes, so a file already playing stays open.
    if (handle <= 0)
        return -1;
    // exchange puts the new handle in place and gives back the one before, 0 when none was open.
    const int before = device->fileHandle.exchange(handle);
    if (goingOn) {
        // The port ends before anything of the new file is read: what the
        // player still held of the file before is not shown after it.
        releasePort(device, true);
        if (before != 0)
            zentrikApi().closeRecordFile(before);
        // The sound of the file before ends in the sound's own (GUI) thread;
        // the new file's header starts it again after that when the file has
        // sound.
        device->closeSoundLater();
    } else {
        // A replay that starts: its pump does not run yet.
        {
            std::lock_guard<std::mutex> lock(device->pumpMutex);
            device->pumpExit = false;
        }
        device->replayRunning = true;
        device->streamOpen = true;
        device->pumpState = 0;
    }
    // The stream handle follows the new file and pictureShown is cleared for it.
    device->streamHandle = handle;
    device->pictureShown = false;
    const int ret = passLocalHeader(device, path, file.video, file.audio);
    // The speed's play mode is applied only after the header has opened a port; a failed header
    // returns its -1 without it.
    if (ret == 0)
        device->applyReplaySpeed();
    return ret;
}

// Reads one frame from the device's current file and feeds it to the replay as video or audio.
int ZentrikImpl::readLocalFrame(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    const int handle = device->fileHandle;
    int isVideo = 0;
    char *data = nullptr;
    int length = 0;
    int64_t timestampMs = 0;
    int64_t durationMs = 0;
    int type = 0;
    const int ret = zentrikApi().readRecordFrame(
            handle, &isVideo, &data, &length, &timestampMs, &durationMs, &type);
    // Any nonzero library result comes back negative, e.g. 2 becomes -2 and -3 stays -3; a frame
    // read gives 1 whether or not feedReplay took it.
    if (ret != 0)
        return ret > 0 ? -ret : ret;
    // The frame's type, kind, duration and time stay on the device after the read.
    device->frameType = type;
    device->frameIsVideo = isVideo;
    device->frameDuration = durationMs;
    device->frameTime = timestampMs;
    ZK_FrameInfo info{};
    info.frameType = type;
    // The epoch ms are read as unsigned before becoming the double timestamp that frameTime reads.
    info.timestamp = static_cast<double>(static_cast<uint64_t>(timestampMs));
    feedReplay(device, isVideo ? ZK_DATA_VIDEO : ZK_DATA_AUDIO, data, length, &info);
    return 1;
}

int ZentrikImpl::seekLocalFile(const PlayerDevicePtr &device, int seconds)
{
    if (!device)
        return -1;
    // Seeks the device's current file through the library and returns the library's result;
    // seekLocalFile and getLocalFilePosition both act on the handle openNextLocalFile may swap.
    return zentrikApi().seekRecordFile(device->fileHandle, seconds);
}

int ZentrikImpl::getLocalFilePosition(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    // The position comes from the library for the current file handle, as is.
    return zentrikApi().getRecordFilePosition(device->fileHandle);
}

// Stops a local replay: the pump state goes to REPLAY_STOP first, and the port is released and the
// sound closed before the file closes.
int ZentrikImpl::closeLocalFile(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    device->pumpState = REPLAY_STOP;
    const int handle = device->fileHandle;
    releasePort(device, true);
    device->closeSound();
    device->replayRunning = false;
    device->streamOpen = false;
    device->pictureShown = false;
    device->streamHandle = -1;
    // Handle 0 means no file is open, so nothing is closed; the device ends with handle 0 either
    // way and 0 is returned.
    if (handle != 0)
        zentrikApi().closeRecordFile(handle);
    device->fileHandle = 0;
    return 0;
}
