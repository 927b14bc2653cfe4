// What the device list's menus tell the other pages: the playback side's
// device trees get new groups and lose deleted ones, and the device
// management page takes deleted devices back into its list of found devices;
// the menus' events 1008 and 1014 go to the main window.
// The client wires them once those pages exist; unset hooks are skipped.
// GUI thread only.
#pragma once

#include <QString>
#include <functional>

class QObject;
struct DeviceGroup;
struct DeviceConfig;

struct DeviceListMenuHooks
{
    std::function<void(const DeviceGroup &group)> playbackAddGroup; // Global::addGroup
    std::function<void(const QString &name)> playbackDeleteGroup;   // Global::deleteGroup
    // CDeviceManagement::returnDevicesToSearchList (records, count); the
    // records are the menu's copies, valid during the call only.
    std::function<void(const DeviceConfig *devices, int count)> returnDevicesToSearchList;
    // The main window (null while there is none): receiver of the menus'
    // events when MainviewDeviceList::setEventReceiver named no other.
    std::function<QObject *()> mainWindow;
};

void setDeviceListMenuHooks(const DeviceListMenuHooks &hooks);
const DeviceListMenuHooks &deviceListMenuHooks();
