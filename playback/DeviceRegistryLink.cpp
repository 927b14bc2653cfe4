#include "playback/DeviceRegistryLink.h"

#include "device/LiveDevice.h"
#include "device/LiveStreamSlots.h"
#include "playback/Global.h"
#include "playback/PlayerDevice.h"

namespace {

// Busy state of a live record copied to a playback record (or its channel).
int syncBusyState(PlayerDevicePtr record, LiveDevice *device, bool local)
{
    if (!record)
        return -1;
    // A channel's own record (the playback side lists a platform recorder's
    // channels by their identifiers) is used as it is.
    if (device->channel != 0 && !record->isChannel()) {
        record = record->findChannel(device->channel - 1);
        if (!record)
            return -1;
    }
    bool recording = false;
    bool shown = false;
    for (StreamSlot &slot : device->streams) {
        auto guard = liveslots::lock(slot);
        recording = recording || slot.recording || slot.saving;
        shown = shown || slot.shown;
    }
    record->liveRecording = recording;
    record->liveShown = shown;
    if (local)
        Global::instance()->notifyLocalStatusChange(record);
    else
        Global::instance()->notifyRecordStatusChange(record);
    return 0;
}

} // namespace

void DeviceRegistryLink::deviceAdded(const LiveDevice &device)
{
    Global::instance()->addDevice(&device);
}

void DeviceRegistryLink::deviceRemoved(const LiveDevice &device)
{
    Global::instance()->removeDevice(&device);
}

void DeviceRegistryLink::deviceUpdated(const LiveDevice &device)
{
    Global::instance()->updateDevice(&device);
}

void DeviceRegistryLink::deviceGroupChanged(const LiveDevice &device)
{
    Global::instance()->changeDeviceGroup(&device);
}

void DeviceRegistryLink::deviceOnlineChanged(const QString &id, bool online, LiveDevice *device)
{
    // The device-playback record of that identifier, also when the live
    // registry lists none.
    if (PlayerDevicePtr record = Global::instance()->findRecordDevice(id.toStdString()))
        record->online = online;
    if (device) {
        syncLocalDeviceState(device);
        syncRecordDeviceState(device);
    }
}

void DeviceRegistryLink::deviceBusyChanged(LiveDevice &device)
{
    syncLocalDeviceState(&device);
    syncRecordDeviceState(&device);
}

DeviceRegistryListener *playbackRegistryLink()
{
    static DeviceRegistryLink link;
    return &link;
}

int syncRecordDeviceState(LiveDevice *device)
{
    if (!device)
        return -1;
    return syncBusyState(Global::instance()->findRecordDevice(device->address), device, false);
}

int syncLocalDeviceState(LiveDevice *device)
{
    if (!device)
        return -1;
    return syncBusyState(Global::instance()->findLocalDevice(device->address), device, true);
}
