/*
 * Calls the device library's login and logout for one listed record under local log-in, and keeps
 * the record's loginHandle in step.
 */
#include "device/DeviceLogin.h"

#include "common/Globals.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"

int loginDevice(LiveDevice *device)
{
    if (!device)
        return -1;
    if (g_loginType == LoginType::Platform)
        return 0;
    const ZentrikApi &api = zentrikApi();
    // With no login function in the table, handle 0 counts as a refused log-in.
    const int handle = api.login ? api.login(
                               device->address, device->loginPort, device->user, device->password)
                                 : 0;
    // Any result of 0 or less is stored as 0, so a logged-in record always has a positive handle.
    device->loginHandle = handle > 0 ? handle : 0;
    return device->loginHandle > 0 ? 0 : -1;
}

int logoutDevice(LiveDevice *device)
{
    if (!device)
        return -1;
    if (g_loginType == LoginType::Platform)
        return 0;
    const ZentrikApi &api = zentrikApi();
    // Only a record with channel 0 logs out through the library. A channel child only drops its
    // copy of the shared handle.
    if (device->channel == 0 && device->loginHandle > 0 && api.logout)
        api.logout(device->loginHandle);
    device->loginHandle = 0;
    return 0;
}
