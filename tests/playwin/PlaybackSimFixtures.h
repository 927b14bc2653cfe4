// Helpers of the playback window tests that run against the simulator: the
// device library's callbacks handed to the playback engine, and a playback
// record of a simulated device (user admin, password pw), and a click on a
// device in a playback window's tree.
#pragma once

#include "playback/PlayerDevice.h"
#include "playback/ZentrikImpl.h"
#include "playwin/DeviceTree.h"
#include "playwin/ReplayWnd.h"
#include "zentrik.h"

#include <QStandardItem>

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

inline PlayerDevicePtr device(const std::string &id,
                              const std::string &address,
                              DeviceKind kind,
                              const std::string &group = "Sim")
{
    PlayerDevicePtr dev = PlayerDevice::create();
    dev->devId = id;
    dev->name = id;
    dev->kind = kind;
    dev->group = group;
    dev->online = true;
    std::strncpy(dev->connInfo.address, address.c_str(), sizeof(dev->connInfo.address) - 1);
    std::strcpy(dev->connInfo.user, "admin");
    std::strcpy(dev->connInfo.password, "pw");
    dev->connInfo.loginPort = 8091;
    return dev;
}

// Clicks the tree item of the device id; false when the tree has none.
inline bool clickDevice(ReplayWnd &window, const std::string &id)
{
    DeviceTree *tree = window.deviceTree();
    QStandardItem *item = tree->indexedItem(id);
    if (!item)
        return false;
    window.onDeviceItemClicked(tree->proxyModel()->mapFromSource(item->index()));
    return true;
}

} // namespace playwinsim
