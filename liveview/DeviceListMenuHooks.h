// What the device list's menus tell the other pages: the playback side's
// device trees get new groups and lose deleted ones, and the device
// management page takes deleted devices back into its list of found devices.
// The client wires them once those pages exist; unset hooks are skipped.
// GUI thread only.
#pragma once

#include <QString>
#include <functional>

struct DeviceGroup;
struct LiveDevice;

struct DeviceListMenuHooks
{
    std::function<void(const DeviceGroup &group)> playbackAddGroup;     // Global::addGroup
    std::function<void(const QString &name)> playbackDeleteGroup;       // Global::deleteGroup
    // CDeviceManagement::returnDevicesToSearchList (records, count); the
    // records are the menu's copies, valid during the call only.
    std::function<void(const LiveDevice *devices, int count)> returnDevicesToSearchList;
};

void setDeviceListMenuHooks(const DeviceListMenuHooks &hooks);
const DeviceListMenuHooks &deviceListMenuHooks();
