// The client core's device registry as device management reaches it: null
// before log-in and after shutdown. GUI thread.
#pragma once

#include "device/ClientCore.h"
#include "device/DeviceManager.h"

inline DeviceManager *clientRegistry()
{
    return g_clientCore ? g_clientCore->deviceManager() : nullptr;
}

// Where new devices are stored: the registry's store, the client's database
// while there is no registry.
inline DeviceStore *clientDeviceStore()
{
    DeviceManager *devices = clientRegistry();
    return devices ? devices->store() : defaultDeviceStore();
}

// The device (not a channel) logged in under that handle, or null.
inline LiveDevice *clientDeviceByHandle(int loginHandle)
{
    LiveDevice *device = nullptr;
    if (DeviceManager *devices = clientRegistry())
        devices->findDeviceByLoginHandle(loginHandle, &device);
    return device;
}
