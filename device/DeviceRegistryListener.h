// What the device registry tells the parts of the client that keep records of
// their own for its devices (the playback side's registry follows it this
// way). A listener is given to DeviceManager::addListener.
//
// Threads and order: the registry calls its listeners in the GUI thread, at
// once, in the order the changes happen and in the order the listeners were
// added, with no registry lock held. A listener copies what it keeps; it
// neither frees the record nor changes the registry from inside a notice.
#pragma once

#include <QString>

struct LiveDevice;

class DeviceRegistryListener
{
public:
    virtual ~DeviceRegistryListener() = default;

    // A device came into use: listed and its log-in made (also again, after
    // its account changed, or when the platform sends its list again). The
    // registry's record, with its state. A platform recorder's channels are
    // listed under keys of their own: deviceOnlineChanged follows for each
    // of them on line (a listener starts them off line).
    virtual void deviceAdded(const LiveDevice &device) = 0;
    // A device goes out of use: told before its log-in ends and before it is
    // unlisted, so the record still carries its log-in.
    virtual void deviceRemoved(const LiveDevice &device) = 0;
    // Its name changed (the record carries the new one).
    virtual void deviceUpdated(const LiveDevice &device) = 0;
    // It moved to another group (the record carries the new one).
    virtual void deviceGroupChanged(const LiveDevice &device) = 0;
    // The platform reported an identifier on or off line. device is the
    // registry's record of it, its state already set, or null when the
    // registry lists no such identifier.
    virtual void deviceOnlineChanged(const QString &id, bool online, LiveDevice *device) = 0;
    // What the live view does with a device may have changed: a cell shows
    // or no longer shows one of its streams, a recording or a save to file
    // started or stopped (the record's stream slots carry the new state). A
    // listener that keeps nothing of it need not override this.
    virtual void deviceBusyChanged(LiveDevice &) {}
};
