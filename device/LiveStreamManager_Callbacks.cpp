// The live stream manager's callbacks: stream data (device-library threads),
// cloud stream headers (platform message thread) and decoded frames (player
// threads). Each works under the lock of the slot it serves; the record sink
// is called after that lock is released.
#include "device/LiveStreamManager.h"

#include "common/Globals.h"
#include "common/LogWriter.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryPayloads.h"
#include "device/LiveDevice.h"
#include "device/LiveRecordSink.h"
#include "device/LiveStreamSlots.h"
#include "device/PlayerPortMode.h"
#include "media/AudioPlayer.h"
#include "media/OpenglRender.h"

#include <QString>

#include <cstring>

namespace {

// Passed as the last argument of each openStream call below, for the video and the audio stream
// alike.
constexpr int kPlayerBuffering = 40;

// Looks up a cloud device in the client core's registry, or returns null when the core, its
// registry or the identifier is missing. The identifier is read as Latin-1 up to its first NUL and
// at most 63 bytes, so an unterminated buffer is never read past that.
LiveDevice *findCloudDevice(const char *cloudId)
{
    DeviceManager *registry = g_clientCore ? g_clientCore->deviceManager() : nullptr;
    if (!registry || !cloudId)
        return nullptr;
    return registry->findDevice(QString::fromLatin1(cloudId, int(strnlen(cloudId, 63))));
}

} // namespace

// Returns 0 without touching the slot when it has no port yet or the player offers no openStream.
// Cloud devices keep the platform header in the slot and others the media header, so the parser
// follows the device kind. A sound part also writes its rate, sample size and channels to the
// device and marks its sound available; nothing here clears that mark.
int LiveStreamManager::openPort(LiveDevice *device, StreamSlot &slot)
{
    if (slot.port < 1 || !ombrelApi().openStream)
        return 0;
    // A port that already plays (a new header after the library reconnected)
    // only gets its streams replaced.
    const bool playing = slot.portOpen;
    const PlayerStreamParts parts
            = isCloudKind(device->kind) ? platformHeaderParts(slot.header, int(sizeof slot.header))
                                        : mediaHeaderParts(slot.header, int(sizeof slot.header));
    if (parts.video)
        ombrelApi().openStream(slot.port, parts.video, parts.videoSize, 0, kPlayerBuffering);
    if (parts.audio) {
        device->audioRate = parts.audioRate;
        device->audioSampleSize = parts.audioBits;
        device->audioChannels = parts.audioChannels;
        device->audioAvailable = true;
        ombrelApi().openStream(slot.port, parts.audio, parts.audioSize, 1, kPlayerBuffering);
    }
    slot.portOpen = true;
    // Example: the first header finds portOpen false and returns the port, say 5, which the caller
    // then starts. A second header after a reconnect finds portOpen true and returns 0, so
    // startPort does nothing and the port only gets its streams replaced.
    return playing ? 0 : slot.port;
}

// The device goes to the player as the callback's user value and comes back as onDecodedFrame's
// user argument. The decode callback and play mode are set before play, so the first decoded frame
// already finds the callback.
void LiveStreamManager::startPort(LiveDevice *device, int port)
{
    // Without the slot lock: the player holds its callback lock around each
    // decode callback, and the callback takes the slot lock. Should the port
    // have been freed meanwhile, these calls fail harmlessly (port numbers
    // are not reused).
    if (port < 1)
        return;
    if (ombrelApi().setDecodeCallback)
        ombrelApi().setDecodeCallback(port, &LiveDecode_CB, device);
    setPlayerPortMode(port);
    if (ombrelApi().play)
        ombrelApi().play(port, 0);
}

// Frame errors from the player are only logged, not returned, so a frame that fails to decode can
// still be recorded.
bool LiveStreamManager::feedPlayer(LiveDevice *device,
                                   StreamSlot &slot,
                                   int type,
                                   const char *data,
                                   int length,
                                   const ZK_FrameInfo *info)
{
    // Read while the lock is held, so the decision to record matches the slot at this frame even
    // though record() runs after the lock is released.
    const bool recording = slot.recording;
    // A recorder-only slot has no port opened, and a port is fed only once openPort has opened its
    // streams.
    const bool decode = !liveslots::isRecorderOnly(slot) && slot.port > 0 && slot.portOpen;
    if (decode) {
        const unsigned int timestamp = playerTimestamp(info->timestamp);
        if (type == ZK_DATA_VIDEO && ombrelApi().inputVideoData) {
            const int result = ombrelApi().inputVideoData(
                    slot.port, data, length, info->frameType, timestamp);
            if (result != 0)
                writeLog(0,
                         "OM_InputVideoData return error code=%d==lPlayPort=%d,",
                         result,
                         slot.port);
        } else if (type == ZK_DATA_AUDIO && slot.sound && ombrelApi().inputAudioData) {
            const int result = ombrelApi().inputAudioData(slot.port, data, length, timestamp);
            if (result != 0)
                writeLog(0, "OM_InputAudioData return error code=%d,", result);
        }
    }
    return recording;
}

void LiveStreamManager::record(
        LiveDevice *device, int type, const char *data, int length, const ZK_FrameInfo *info)
{
    // The sink is loaded once per frame; with none set the frame is not recorded.
    if (LiveRecordSink *sink = m_recordSink.load())
        sink->pushFrame(device, type, data, length, info);
}

// Returns -1 without a device in info->user, -2 for a handle below 1 or one no slot holds, -3 when
// the slot has no viewers and -4 for a short header. Each slot is locked in turn; continue
// releases that lock before the next slot is tried.
int LiveStreamManager::onLiveData(
        int handle, int type, const char *data, int length, const ZK_FrameInfo *info)
{
    LiveDevice *device = info ? static_cast<LiveDevice *>(info->user) : nullptr;
    if (!device)
        return -1;
    if (handle < 1)
        return -2;
    for (StreamSlot &slot : device->streams) {
        liveslots::SlotLocker lock = liveslots::lock(slot);
        if (slot.handle != handle)
            continue;
        if (!liveslots::hasViewers(slot))
            return -3;
        if (type == ZK_DATA_HEADER) {
            // Only the first kMediaHeaderSize bytes are kept, so a longer header is cut to that
            // size.
            if (!data || length < kMediaHeaderSize) {
                writeLog(0, "stream %d: header of %d bytes refused", handle, length);
                return -4;
            }
            std::memcpy(slot.header, data, kMediaHeaderSize);
            ++slot.headerCount;
            slot.headerKnown = true;
            // With only the recorder watching, no port is opened; the header stays in the slot for
            // a window that attaches later.
            if (liveslots::isRecorderOnly(slot))
                return 0;
            const int port = openPort(device, slot);
            // Released before startPort for the reason its own comment gives. A port of 0 makes
            // startPort return at once.
            lock.unlock();
            startPort(device, port);
            return 0;
        }
        // Other types, or frames without data, are ignored and still return 0.
        if ((type == ZK_DATA_VIDEO || type == ZK_DATA_AUDIO) && data && length > 0) {
            const bool recording = feedPlayer(device, slot, type, data, length, info);
            lock.unlock();
            if (recording)
                record(device, type, data, length, info);
        }
        return 0;
    }
    return -2;
}

// Headers of cloud streams come through onPlatformStreamHeader, so only video and audio are used
// here. Returns -1 for an unknown device or missing info, -2 for a stream index other than 0 and 1
// or an unwatched slot, and -3 when the slot has no viewers.
int LiveStreamManager::onPlatformLiveData(
        const char *cloudId, int type, const char *data, int length, const ZK_FrameInfo *info)
{
    LiveDevice *device = findCloudDevice(cloudId);
    if (!device || !info)
        return -1;
    // Routed by identifier and stream: main and sub of one device are told
    // apart by the stream index the library delivers.
    if (info->stream < 0 || info->stream > 1)
        return -2;
    StreamSlot &slot = device->streams[info->stream];
    liveslots::SlotLocker lock = liveslots::lock(slot);
    if (!slot.watching)
        return -2;
    if (!liveslots::hasViewers(slot))
        return -3;
    // Only frameType, stream, timestamp and sequence are carried over, and user is set to the
    // device. Both the player and the record sink receive this copy, so the sink sees the same
    // device pointer as for device-library streams.
    ZK_FrameInfo copy{};
    copy.frameType = info->frameType;
    copy.stream = info->stream;
    copy.timestamp = info->timestamp;
    copy.user = device;
    copy.sequence = info->sequence;
    if ((type == ZK_DATA_VIDEO || type == ZK_DATA_AUDIO) && data && length > 0) {
        const bool recording = feedPlayer(device, slot, type, data, length, &copy);
        lock.unlock();
        if (recording)
            record(device, type, data, length, &copy);
    }
    return 0;
}

int LiveStreamManager::onPlatformStreamHeader(const void *data, int length)
{
    if (!data)
        return -1;
    // A nonzero result in the header is returned to the caller as it is, and no slot is touched.
    if (length < liveslots::kPlatformHeaderSize) {
        writeLog(0, "platform stream header of %d bytes refused", length);
        return -1;
    }
    ZK_PlatformStreamHeader header;
    std::memcpy(&header, data, sizeof header);
    if (header.result != 0)
        return header.result;
    // The identifier's last byte is forced to NUL, so the lookup stops inside the buffer.
    header.id[sizeof header.id - 1] = 0;
    LiveDevice *device = findCloudDevice(header.id);
    if (!device)
        return -1;
    // The stream index comes from the header's video part, 0 main or 1 sub.
    const int stream = header.video.slot;
    if (stream < 0 || stream > 1)
        return -1;
    StreamSlot &slot = device->streams[stream];
    liveslots::SlotLocker lock = liveslots::lock(slot);
    if (!slot.watching)
        return -2;
    if (!liveslots::hasViewers(slot))
        return -3;
    // Kept, so a cell that attaches while only the recorder watches gets the
    // port opened from it.
    std::memset(slot.header, 0, sizeof slot.header);
    std::memcpy(slot.header, &header, sizeof header);
    ++slot.headerCount;
    slot.headerKnown = true;
    if (liveslots::isRecorderOnly(slot))
        return 0;
    const int port = openPort(device, slot);
    lock.unlock();
    startPort(device, port);
    return 0;
}

// Audio goes to the manager's audio player under identity 1 before the port is checked, whichever
// slot it came from. Video goes to the slot whose port matches, and every window of that slot gets
// the frame with its width and height. Returns -1 when no slot holds the port.
int LiveStreamManager::onDecodedFrame(
        int port, const char *data, int length, const OM_FrameInfo *info, void *user)
{
    auto *device = static_cast<LiveDevice *>(user);
    if (!device || !info || !data || length <= 0)
        return -1;
    if (info->type == OM_FRAME_AUDIO) {
        m_audioPlayer->inputData(1, data, length);
        return 0;
    }
    if (port < 1)
        return -1;
    for (StreamSlot &slot : device->streams) {
        // The lock is held while the viewers copy the frame: a viewer that
        // stopLive detached gets nothing more once it returned.
        liveslots::SlotLocker lock = liveslots::lock(slot);
        if (slot.port != port)
            continue;
        for (OpenglRender *viewer : qAsConst(slot.windows))
            viewer->inputFrame(data, length, info->width, info->height);
        return 0;
    }
    return -1;
}

// With a cloud identifier, every saving slot of that device stops saving. Without one, each
// registry device is scanned and only a saving slot whose handle equals streamHandle stops. The
// log line is written after the slot lock is released.
void LiveStreamManager::onSaveFailed(int streamHandle, const char *cloudId, const char *text)
{
    // The library's handles are unique across streams and record writers:
    // a handle of the record engine's writers is the engine's to handle.
    if (!cloudId && streamHandle > 0) {
        if (LiveRecordSink *sink = m_recordSink.load())
            sink->writeFailed(streamHandle, text ? text : "");
    }
    DeviceManager *registry = g_clientCore ? g_clientCore->deviceManager() : nullptr;
    if (!registry)
        return;
    QList<LiveDevice *> devices;
    if (cloudId) {
        if (LiveDevice *device = findCloudDevice(cloudId))
            devices.append(device);
    } else {
        QMap<QString, LiveDevice *> all;
        registry->getDevices(&all);
        devices = all.values();
    }
    for (LiveDevice *device : qAsConst(devices)) {
        for (int stream = 0; stream < 2; ++stream) {
            StreamSlot &slot = device->streams[stream];
            liveslots::SlotLocker lock = liveslots::lock(slot);
            // Example: cloudId null and streamHandle 12 skip each slot whose handle is not 12, and
            // stop a slot with handle 12 only if it was saving.
            if (!slot.saving || (!cloudId && slot.handle != streamHandle))
                continue;
            slot.saving = false;
            lock.unlock();
            writeLog(0,
                     "manual recording of %s (stream %d) stopped, the file cannot be written: %s",
                     device->address,
                     stream,
                     text ? text : "");
        }
    }
}

void SaveFailed_CB(int streamHandle, const char *cloudId, const char *text)
{
    if (LiveStreamManager *manager = LiveStreamManager::instance())
        manager->onSaveFailed(streamHandle, cloudId, text);
}

// These entry points return -1, or do nothing, while no manager exists, that is before its
// constructor or after its destructor.
int LiveData_CB(int handle, int type, const char *data, int length, ZK_FrameInfo *info)
{
    LiveStreamManager *manager = LiveStreamManager::instance();
    return manager ? manager->onLiveData(handle, type, data, length, info) : -1;
}

int PlatformLiveData_CB(
        const char *cloudId, int type, const char *data, int length, ZK_FrameInfo *info)
{
    LiveStreamManager *manager = LiveStreamManager::instance();
    return manager ? manager->onPlatformLiveData(cloudId, type, data, length, info) : -1;
}

int LiveDecode_CB(int port, const char *data, int length, const OM_FrameInfo *info, void *user)
{
    LiveStreamManager *manager = LiveStreamManager::instance();
    return manager ? manager->onDecodedFrame(port, data, length, info, user) : -1;
}

int openPlatformStreamPort(const void *header, int length)
{
    LiveStreamManager *manager = LiveStreamManager::instance();
    return manager ? manager->onPlatformStreamHeader(header, length) : -1;
}
