// Helpers of the playback window tests that run against the simulator: the
// device library's callbacks handed to the playback engine, and a playback
// record of a simulated device (user admin, password pw).
#pragma once

#include "playback/PlayerDevice.h"
#include "playback/ZentrikImpl.h"
#include "zentrik.h"

#include <cstring>
#include <string>

namespace playwinsim {

inline int onMessage(int loginHandle, int type, const char *text, void *)
{
    return ZentrikImpl::instance()->onMessage(loginHandle, type, text, nullptr);
}

inline int onStatus(int loginHandle, int status, const char *text, void *)
{
    return ZentrikImpl::instance()->onStatus(loginHandle, status, text, nullptr);
}

inline int onPlatformMessage(int code, const char *data, int length)
{
    return ZentrikImpl::instance()->onPlatformMessage(code, data, length);
}

// The library's messages, statuses and platform messages go to the playback engine.
inline void routeLibraryCallbacks()
{
    ZK_SetMessageCallback(&onMessage, nullptr);
    ZK_SetStatusCallback(&onStatus, nullptr);
    ZK_SetPlatformMessageCallback(&onPlatformMessage);
}

inline PlayerDevicePtr device(const std::string &id, const std::string &address, DeviceKind kind)
{
    PlayerDevicePtr dev = PlayerDevice::create();
    dev->devId = id;
    dev->name = id;
    dev->kind = kind;
    dev->group = "Sim";
    dev->online = true;
    std::strncpy(dev->connInfo.address, address.c_str(), sizeof(dev->connInfo.address) - 1);
    std::strcpy(dev->connInfo.user, "admin");
    std::strcpy(dev->connInfo.password, "pw");
    dev->connInfo.loginPort = 8091;
    return dev;
}

} // namespace playwinsim
