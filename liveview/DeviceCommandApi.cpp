/*
 * Keeps one process-wide table of the two device calls. Its defaults forward to ZK_GetConfig and
 * ZK_SendCommand, and setDeviceCommandApi replaces the whole table at once.
 */
#include "liveview/DeviceCommandApi.h"

#include "zentrik.h"

namespace {

int libraryGetConfig(int loginHandle, int command)
{
    return ZK_GetConfig(loginHandle, command, 0, nullptr, 0, nullptr);
}

int librarySendCommand(int loginHandle, int command, const char *text)
{
    return ZK_SendCommand(loginHandle, command, text);
}

DeviceCommandApi libraryApi()
{
    DeviceCommandApi api;
    api.getConfig = &libraryGetConfig;
    api.sendCommand = &librarySendCommand;
    return api;
}

DeviceCommandApi g_api = libraryApi(); // GUI thread only

} // namespace

const DeviceCommandApi &deviceCommandApi()
{
    return g_api;
}

void setDeviceCommandApi(const DeviceCommandApi &api)
{
    g_api = api;
}
