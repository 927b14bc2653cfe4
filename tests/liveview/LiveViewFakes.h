// Stand-ins for the live view's tests: a group store, a stream manager that
// keeps the slots' window lists the way the real one does (under the slot
// lock) and records every call, and a registry fixture.
#pragma once

#include "common/ChannelName.h"
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "device/LiveDevice.h"
#include "liveview/ILiveStreams.h"

#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstring>
#include <memory>

// Group store for tests: it loads no devices or groups, refuses device adds with -1, and saveGroup
// keeps a copy of each group it is given.
class FakeGroupStore : public DeviceStore
{
public:
    // Copies of every group passed to saveGroup, in call order; nothing else reads or clears it.
    QVector<DeviceGroup> saved;
    // Reports success but fills in nothing: the output vector and count pointer are left as the
    // caller passed them.
    int loadDevices(const QByteArray &, int, int, QVector<StoredDevice> *, int *) override
    {
        return 0;
    }
    int loadGroups(const QByteArray &, int, QVector<DeviceGroup> *) override { return 0; }
    // Returns -1, so any path that adds devices through this store fails.
    int addDevices(const QByteArray &, DeviceConfig *, int, int *) override { return -1; }
    int saveGroup(const QByteArray &, DeviceGroup *group) override
    {
        saved.append(*group);
        return 0;
    }
};

// Stream manager for tests: a call with a null device or viewer returns -1 before it is logged, so
// calls holds only accepted calls, one line each, in call order.
class FakeLiveStreams : public ILiveStreams
{
public:
    QStringList calls; // "start <address> <stream>", ...

    int startLive(LiveDevice *device, OpenglRender *viewer, int stream) override
    {
        if (!device || !viewer)
            return -1;
        calls << QStringLiteral("start %1 %2").arg(QLatin1String(device->address)).arg(stream);
        // The slot is indexed by stream as given, and its lock is held only while the window list
        // and flags change.
        StreamSlot &slot = device->streams[stream];
        QMutexLocker lock(&slot.lock);
        slot.shown = true;
        // Starting the same viewer twice leaves a single entry, because an already listed viewer
        // is not appended again.
        if (!slot.windows.contains(viewer))
            slot.windows.append(viewer);
        return 0;
    }
    int stopLive(LiveDevice *device, OpenglRender *viewer, int stream) override
    {
        if (!device || !viewer)
            return -1;
        calls << QStringLiteral("stop %1 %2").arg(QLatin1String(device->address)).arg(stream);
        StreamSlot &slot = device->streams[stream];
        QMutexLocker lock(&slot.lock);
        slot.shown = false;
        // removeOne drops only the first match; a viewer that was never listed leaves the list as
        // it was.
        slot.windows.removeOne(viewer);
        return 0;
    }
    int switchStream(LiveDevice *device, OpenglRender *viewer, int stream) override
    {
        if (!device || !viewer)
            return -1;
        calls << QStringLiteral("switch %1 %2").arg(QLatin1String(device->address)).arg(stream);
        {
            // The slot being left: stream 1 clears slot 0, and any other stream value clears slot
            // 1.
            StreamSlot &other = device->streams[stream == 1 ? 0 : 1];
            // This lock is released at the end of the inner block, before the target slot's lock
            // is taken, so the two slot locks are never held together.
            QMutexLocker lock(&other.lock);
            other.windows.removeOne(viewer);
            other.shown = false;
        }
        StreamSlot &slot = device->streams[stream];
        QMutexLocker lock(&slot.lock);
        slot.shown = true;
        if (!slot.windows.contains(viewer))
            slot.windows.append(viewer);
        return 0;
    }
    int replaceWindow(LiveDevice *device,
                      OpenglRender *oldViewer,
                      OpenglRender *newViewer,
                      int stream) override
    {
        if (!device || !oldViewer || !newViewer)
            return -1;
        calls << QStringLiteral("replace %1 %2").arg(QLatin1String(device->address)).arg(stream);
        StreamSlot &slot = device->streams[stream];
        QMutexLocker lock(&slot.lock);
        // The shown flag stays as it was. The new viewer goes to the end without a duplicate
        // check, and a missing old viewer is simply not removed.
        slot.windows.removeOne(oldViewer);
        slot.windows.append(newViewer);
        return 0;
    }
    // Saving is refused here; RecordingLiveStreams overrides this to record and accept it.
    int startSaveStream(LiveDevice *, int, const char *) override { return -1; }
    // There is no null check here. The call is logged, saving is cleared under the slot lock, and
    // it always returns 0.
    int stopSaveStream(LiveDevice *device, int stream) override
    {
        calls << QStringLiteral("stopSave %1 %2").arg(QLatin1String(device->address)).arg(stream);
        StreamSlot &slot = device->streams[stream];
        QMutexLocker lock(&slot.lock);
        slot.saving = false;
        return 0;
    }
    // Capture is refused, the audio format is ignored, and audio start always reports Playing.
    int capturePicture(LiveDevice *, int, int, const char *) override { return -1; }
    void setAudioFormat(LiveDevice *, int) override {}
    AudioStart startAudio() override { return AudioStart::Playing; }
    void stopAudio() override {}
};

// A registry with groups and devices made from plain values.
class RegistryFixture
{
public:
    // The store is declared before the registry, so it is built first and the registry is handed a
    // live pointer; it is also destroyed after the registry.
    FakeGroupStore store;
    DeviceManager registry{&store};

    // qstrncpy truncates the name to the buffer and always terminates it; the record and video
    // values are passed through to the registry as given.
    void addGroup(const char *name, int id, int record = 0, int video = 0)
    {
        DeviceGroup group;
        group.id = id;
        qstrncpy(group.name, name, sizeof group.name);
        group.record = record;
        group.video = video;
        registry.addGroup(group);
    }

    LiveDevice *addDevice(const char *address,
                          DeviceKind kind = DeviceKind::SingleByAddress,
                          const char *group = "Default",
                          const char *name = "",
                          DeviceState state = DeviceState::Online,
                          int channelCount = 0)
    {
        // Only a local template is filled here; the registry makes its own record and returns a
        // pointer to it through device.
        LiveDevice source;
        source.kind = kind;
        qstrncpy(source.address, address, sizeof source.address);
        qstrncpy(source.group, group, sizeof source.group);
        qstrncpy(source.name, name, sizeof source.name);
        source.channelCount = channelCount;
        LiveDevice *device = nullptr;
        registry.addDevice(&source, &device);
        if (device) {
            // The state is set on the registry's record, not on the local source, which goes away
            // when this method returns.
            device->state = state;
            if (channelCount > 0) {
                // Channels are numbered from 1 and are looked up by channelKey(address, n); with a
                // channelCount of 4, keys 1 to 4 each get the parent's state.
                registry.addChannels(device);
                for (int n = 1; n <= channelCount; ++n) {
                    LiveDevice *channel = registry.findDevice(channelKey(address, n));
                    if (channel)
                        channel->state = state;
                }
            }
        }
        // Returns nullptr when the registry handed back no record.
        return device;
    }

    LiveDevice *channel(const char *address, int n)
    {
        // Uses the same key as addDevice, so it finds the channel records made there.
        return registry.findDevice(channelKey(address, n));
    }
};
