#include "shell/HubServices.h"

#include "device/LiveDevice.h"
#include "shell/Globals.h"
#include "zentrik.h"

int HubServices::login(LiveDevice *device)
{
    if (!device)
        return -1;
    if (g_loginType != 0)
        return 0;
    const int handle = ZK_Login(device->address, device->loginPort, device->user, device->password);
    device->loginHandle = handle > 0 ? handle : 0;
    return handle > 0 ? 0 : -1;
}

int HubServices::logout(LiveDevice *device)
{
    if (!device)
        return -1;
    if (g_loginType != 0)
        return 0;
    // A recorder's channels share the recorder's log-in: only the recorder
    // record ends it.
    if (device->loginHandle > 0 && device->channel == 0)
        ZK_Logout(device->loginHandle);
    device->loginHandle = 0;
    return 0;
}

int HubServices::systemControl(int loginHandle, int command, int argument, const char *param)
{
    return ZK_SystemControl(loginHandle, command, argument, param);
}

int HubServices::startSearch()
{
    return ZK_StartSearch();
}

int HubServices::stopSearch()
{
    return ZK_StopSearch();
}

int HubServices::searchCount()
{
    return ZK_GetSearchCount();
}

int HubServices::searchResult(int index, SearchDevInfo *info)
{
    return ZK_GetSearchResult(index, info);
}

int HubServices::logoutPlatform()
{
    return ZK_LogoutPlatform();
}

namespace {
HubServices *s_services = nullptr; // GUI thread only
}

int syncRecordDeviceState(LiveDevice *device)
{
    return device ? hubServices()->syncRecordDeviceState(device) : -1;
}

int syncLocalDeviceState(LiveDevice *device)
{
    return device ? hubServices()->syncLocalDeviceState(device) : -1;
}

HubServices *hubServices()
{
    static HubServices defaults;
    return s_services ? s_services : &defaults;
}

void setHubServices(HubServices *services)
{
    s_services = services;
}
