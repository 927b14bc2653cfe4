// The two device-library calls a video cell makes on its own: asking a
// device for a configuration block (the remote settings entry) and sending a
// command text (the clock setting). The device library's calls by default;
// tests install their own. Unset entries make the cell skip the call.
#pragma once

struct DeviceCommandApi
{
    // ZK_GetConfig (loginHandle, command, 0, NULL, 0, NULL).
    int (*getConfig)(int loginHandle, int command) = nullptr;
    // ZK_SendCommand (loginHandle, command, text).
    int (*sendCommand)(int loginHandle, int command, const char *text) = nullptr;
};

// GUI thread.
const DeviceCommandApi &deviceCommandApi();
void setDeviceCommandApi(const DeviceCommandApi &api);
