// The playback registry (Global) following the device registry: a listener
// the shell adds to the client core's DeviceManager. A device coming into use
// gets its device-playback and local-playback records, a device going out of
// use loses them, a new name, group or on-line state is copied over, and an
// on-line change or a change of what the live view shows or records carries
// the live view's busy state over.
//
// GUI thread only, like both registries.
#pragma once

#include "device/DeviceRegistryListener.h"

class DeviceRegistryLink : public DeviceRegistryListener
{
public:
    void deviceAdded(const LiveDevice &device) override;
    void deviceRemoved(const LiveDevice &device) override;
    void deviceUpdated(const LiveDevice &device) override;
    void deviceGroupChanged(const LiveDevice &device) override;
    void deviceOnlineChanged(const QString &id, bool online, LiveDevice *device) override;
    void deviceBusyChanged(LiveDevice &device) override;
};

// The one link of the process (never deleted).
DeviceRegistryListener *playbackRegistryLink();

// The live view's busy state of a device (a stream shown; recorded or saved)
// carried over to its device-playback or local-playback record (or that
// record's channel): 0, or -1 for null or a device the playback registry does
// not know.
int syncRecordDeviceState(LiveDevice *device);
int syncLocalDeviceState(LiveDevice *device);
