// The live stream manager's operations (GUI thread, record engine threads).
#include "device/LiveStreamManager.h"

#include "common/Globals.h"
#include "common/LogCategories.h"
#include "common/LogWriter.h"
#include "device/LibraryCallbacks.h"
#include "device/LibraryPayloads.h"
#include "device/LiveDevice.h"
#include "device/LiveRecordSink.h"
#include "device/LiveStreamSlots.h"
#include "media/AudioPlayer.h"

#include <QtDebug>

#include <cstdio>
#include <cstring>

namespace {

using OpLocker = std::lock_guard<std::recursive_mutex>;

std::atomic<LiveStreamManager *> s_instance{nullptr};

// Builds the stream's URL and stream word. Kind 1 channel children ask the
// recorder for channel-1 with the stream in the upper byte.
int streamWordAndUrl(const LiveDevice &device, int stream, char *url, size_t urlSize)
{
    if (device.kind == DeviceKind::RecorderByAddress && device.channel > 0) {
        std::snprintf(url, urlSize, "ndx://%s", device.address);
        return (device.channel - 1) | ((stream | 0x200) << 8);
    }
    if (device.kind == DeviceKind::SingleByAddress)
        std::snprintf(url, urlSize, "ndx://%s", device.address);
    else
        std::snprintf(url, urlSize, "%s", device.address);
    return stream;
}

} // namespace

LiveStreamManager::LiveStreamManager(QObject *parent)
    : QObject(parent)
{
    m_audioPlayer = new AudioPlayer(this);
    m_audioPlayer->setIdentity(1);
    s_instance.store(this);
    LiveStreamHooks hooks;
    hooks.openPlatformStreamPort = &openPlatformStreamPort;
    hooks.platformLiveData = &PlatformLiveData_CB;
    hooks.saveFailed = &SaveFailed_CB;
    setLiveStreamHooks(hooks);
}

LiveStreamManager::~LiveStreamManager()
{
    // Teardown runs after every stream was stopped. The hooks stay set: the
    // callbacks find no manager and drop what still arrives.
    s_instance.store(nullptr);
}

LiveStreamManager *LiveStreamManager::instance()
{
    return s_instance.load();
}

StreamSlot *LiveStreamManager::slotOf(LiveDevice *device, int stream)
{
    if (!device || stream < 0 || stream > 1)
        return nullptr;
    return &device->streams[stream];
}

int LiveStreamManager::startLive(LiveDevice *device, OpenglRender *viewer, int stream)
{
    if (!slotOf(device, stream) || !viewer)
        return -1;
    return attach(device, viewer, stream);
}

int LiveStreamManager::attach(LiveDevice *device, OpenglRender *viewer, int stream)
{
    StreamSlot *slot = slotOf(device, stream);
    if (!slot)
        return -1;
    OpLocker op(m_opMutex);
    const bool cloud = isCloudKind(device->kind);
    bool addWatch = false;
    int portToStart = 0;
    {
        liveslots::SlotLocker lock = liveslots::lock(*slot);
        if (slot->port < 1 && ombrelApi().getPort)
            slot->port = ombrelApi().getPort();
        if (viewer)
            slot->shown = true;
        else
            slot->recording = true;
        bool streamExisted = false;
        if (cloud) {
            // The flag is set before the watch is asked for, so a stream
            // header that comes at once finds the slot waiting for it.
            streamExisted = slot->watching;
            if (!slot->watching) {
                slot->watching = true;
                addWatch = true;
            }
        } else if (slot->handle < 1) {
            char url[256] = {};
            ZK_StreamParam param{};
            param.mediaPort = device->streamPort;
            param.mode = 1;
            param.streamWord = streamWordAndUrl(*device, stream, url, sizeof url);
            param.user = device;
            // The library starts the stream on its own thread and returns at
            // once; the header callback waits for this lock, so the handle is
            // in place before it is looked for.
            const int handle = zentrikApi().realPlayEx
                                       ? zentrikApi().realPlayEx(device->loginHandle,
                                                                 url,
                                                                 device->user,
                                                                 device->password,
                                                                 &LiveData_CB,
                                                                 &param)
                                       : 0;
            qCDebug(lcDevice,
                    "ZK_RealPlayEx, loginHandle=%d, url=%s, user=%s, stream=%d, ret=%d",
                    device->loginHandle,
                    url,
                    device->user,
                    stream,
                    handle);
            slot->handle = handle > 0 ? handle : 0;
        } else {
            streamExisted = true;
        }
        // A stream that went on without a port (recorder only, or the port
        // closed while it ran): reopen the port from the kept header. Before
        // the first header the header itself opens it.
        if (streamExisted && !slot->portOpen && liveslots::hasKeptHeader(*device, *slot))
            portToStart = openPort(device, *slot);
        if (viewer && !slot->windows.contains(viewer))
            slot->windows.append(viewer);
    }
    startPort(device, portToStart);
    if (addWatch) {
        // Outside the slot lock: the library holds its delivery lock while a
        // platform callback runs, and that callback may wait for this slot.
        const int result
                = zentrikApi().addWatch ? zentrikApi().addWatch(device->address, stream, 0) : -1;
        qCDebug(lcDevice,
                "ZK_AddWatch, devID=%s, stream=%d, ret=%d",
                device->address,
                stream,
                result);
        if (result != 0) {
            liveslots::SlotLocker lock = liveslots::lock(*slot);
            slot->watching = false;
        }
    }
    return 0;
}

void LiveStreamManager::detachViewer(LiveDevice *device,
                                     OpenglRender *viewer,
                                     int stream,
                                     Closing *closing)
{
    StreamSlot &slot = device->streams[stream];
    liveslots::SlotLocker lock = liveslots::lock(slot);
    if (viewer)
        slot.windows.removeOne(viewer);
    else
        slot.recording = false;
    const bool renderViewerLeft = !slot.windows.isEmpty();
    slot.shown = renderViewerLeft;
    if (!liveslots::hasViewers(slot)) {
        // Nobody left: close port and stream.
        closing->port = slot.port;
        slot.port = 0;
        if (isCloudKind(device->kind)) {
            closing->removeWatch = slot.watching;
            slot.watching = false;
        } else {
            closing->handle = slot.handle;
        }
        slot.handle = 0;
        slot.portOpen = false;
        std::memset(slot.header, 0, sizeof slot.header);
        slot.headerKnown = false;
    } else if (!renderViewerLeft && slot.port > 0) {
        // Only the recorder is left: it needs the stream, not the decoding.
        closing->port = slot.port;
        slot.port = 0;
        slot.portOpen = false;
    }
}

void LiveStreamManager::closeDetached(LiveDevice *device, int stream, const Closing &closing)
{
    if (closing.port > 0) {
        if (ombrelApi().setDecodeCallback)
            ombrelApi().setDecodeCallback(closing.port, nullptr, nullptr);
        if (ombrelApi().stop)
            ombrelApi().stop(closing.port);
        if (ombrelApi().freePort)
            ombrelApi().freePort(closing.port);
    }
    if (closing.handle > 0 && zentrikApi().stopRealPlay)
        zentrikApi().stopRealPlay(closing.handle);
    if (closing.removeWatch && zentrikApi().removeWatch) {
        // The library's watch covers both streams of an identifier: while the
        // other stream is still watched, this one's data is only dropped
        // here, and the watch ends with the other stream.
        StreamSlot &other = device->streams[1 - stream];
        bool otherWatching = false;
        {
            liveslots::SlotLocker lock = liveslots::lock(other);
            otherWatching = other.watching;
        }
        if (!otherWatching)
            zentrikApi().removeWatch(device->address);
    }
}

int LiveStreamManager::stopLive(LiveDevice *device, OpenglRender *viewer, int stream)
{
    if (!slotOf(device, stream) || !viewer)
        return -1;
    OpLocker op(m_opMutex);
    Closing closing;
    detachViewer(device, viewer, stream, &closing);
    closeDetached(device, stream, closing);
    return 0;
}

int LiveStreamManager::switchStream(LiveDevice *device, OpenglRender *viewer, int stream)
{
    if (!slotOf(device, stream) || !viewer)
        return -1;
    OpLocker op(m_opMutex);
    const int other = stream == 1 ? 0 : 1;
    bool listed = false;
    {
        StreamSlot &slot = device->streams[other];
        liveslots::SlotLocker lock = liveslots::lock(slot);
        listed = slot.windows.contains(viewer);
    }
    if (listed) {
        // The other stream stays for its remaining viewers (a recorder, a
        // hidden cell).
        Closing closing;
        detachViewer(device, viewer, other, &closing);
        closeDetached(device, other, closing);
    }
    return startLive(device, viewer, stream);
}

int LiveStreamManager::replaceWindow(LiveDevice *device,
                                     OpenglRender *oldViewer,
                                     OpenglRender *newViewer,
                                     int stream)
{
    StreamSlot *slot = slotOf(device, stream);
    if (!slot || !oldViewer || !newViewer)
        return -1;
    OpLocker op(m_opMutex);
    liveslots::SlotLocker lock = liveslots::lock(*slot);
    slot->windows.removeOne(oldViewer);
    // Listed once: a second entry would outlive the viewer's stop.
    if (!slot->windows.contains(newViewer))
        slot->windows.append(newViewer);
    return 0;
}

int LiveStreamManager::startRecordStream(LiveDevice *device, int stream)
{
    if (!slotOf(device, stream))
        return -1;
    OpLocker op(m_opMutex);
    // attach sets `recording` before the stream is asked for, so a header
    // that comes while only the recorder watches opens no player port.
    const int result = attach(device, nullptr, stream);
    emit recordStateChanged(device);
    return result;
}

int LiveStreamManager::stopRecordStream(LiveDevice *device, int stream)
{
    if (!slotOf(device, stream))
        return -1;
    OpLocker op(m_opMutex);
    Closing closing;
    detachViewer(device, nullptr, stream, &closing);
    closeDetached(device, stream, closing);
    emit recordStateChanged(device);
    return 0;
}

void LiveStreamManager::setRecordSink(LiveRecordSink *sink)
{
    m_recordSink.store(sink);
}

int LiveStreamManager::startSaveStream(LiveDevice *device, int stream, const char *path)
{
    StreamSlot *slot = slotOf(device, stream);
    if (!slot || !path)
        return -1;
    OpLocker op(m_opMutex);
    char folder[1024] = {};
    std::snprintf(folder, sizeof folder, "%s", path);
    int handle = 0;
    {
        liveslots::SlotLocker lock = liveslots::lock(*slot);
        handle = slot->handle;
    }
    int result = -1;
    if (g_loginType == LoginType::Platform)
        result = zentrikApi().startSaveStreamById
                         ? zentrikApi().startSaveStreamById(device->address, folder, 60000)
                         : -1;
    else
        result = zentrikApi().startSaveStream
                         ? zentrikApi().startSaveStream(handle, folder, 1800, 6000)
                         : -1;
    if (result == 0) {
        liveslots::SlotLocker lock = liveslots::lock(*slot);
        slot->saving = true;
    }
    return result;
}

int LiveStreamManager::stopSaveStream(LiveDevice *device, int stream)
{
    StreamSlot *slot = slotOf(device, stream);
    if (!slot)
        return -1;
    OpLocker op(m_opMutex);
    int handle = 0;
    {
        liveslots::SlotLocker lock = liveslots::lock(*slot);
        handle = slot->handle;
    }
    int result = -1;
    if (g_loginType == LoginType::Platform)
        result = zentrikApi().stopSaveStreamById ? zentrikApi().stopSaveStreamById(device->address)
                                                 : -1;
    else
        result = zentrikApi().stopSaveStream ? zentrikApi().stopSaveStream(handle) : -1;
    liveslots::SlotLocker lock = liveslots::lock(*slot);
    slot->saving = false;
    return result;
}

int LiveStreamManager::capturePicture(LiveDevice *device, int stream, int format, const char *path)
{
    StreamSlot *slot = slotOf(device, stream);
    if (!slot || !path)
        return -1;
    OpLocker op(m_opMutex);
    int port = 0;
    {
        liveslots::SlotLocker lock = liveslots::lock(*slot);
        port = slot->portOpen ? slot->port : 0;
    }
    if (port < 1 || !ombrelApi().capturePicture)
        return -1;
    const int code = format == 0 ? 1 : format == 1 ? 2 : 0;
    return ombrelApi().capturePicture(port, path, code);
}

bool LiveStreamManager::streamCarriesSound(LiveDevice *device, int stream)
{
    StreamSlot *slot = slotOf(device, stream);
    if (!slot)
        return false;
    liveslots::SlotLocker lock = liveslots::lock(*slot);
    // Before the stream's first header nothing is known of its parts: the
    // device's own sound format stands until the header says otherwise.
    if (!slot->headerKnown)
        return true;
    const PlayerStreamParts parts
            = isCloudKind(device->kind)
                      ? platformHeaderParts(slot->header, int(sizeof slot->header))
                      : mediaHeaderParts(slot->header, int(sizeof slot->header));
    return parts.audio != nullptr;
}

void LiveStreamManager::setAudioFormat(LiveDevice *device, int stream)
{
    if (!device)
        return;
    // The device may say it has sound (its capability) while this stream
    // carries none: there is nothing to open an output for.
    if (!streamCarriesSound(device, stream)) {
        m_audioPlayer->clearFormat();
        return;
    }
    if (device->audioRate != 0)
        m_audioPlayer->setFormat(device->audioRate, device->audioSampleSize, device->audioChannels);
}

AudioStart LiveStreamManager::startAudio()
{
    emit m_audioPlayer->startPlay(1); // the player lives in this (the GUI) thread
    return m_audioPlayer->lastStart();
}

void LiveStreamManager::stopAudio()
{
    m_audioPlayer->stopPlay(1);
}
