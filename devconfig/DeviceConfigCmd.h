// The one place through which the configuration pages, the remote
// configuration dialog and the NVR pages ask a logged-in device for a block
// (get), send it a block (set) or a system-control command. Each call is a
// guarded call of the device library through the core's call table
// (device/LibraryApi), so tests install a table that records the sends. The
// device answers later with a message of the same number (see
// device/MessageCodes.h for the type word). Stateless; any thread.
#pragma once

class DeviceConfigCmd
{
public:
    static DeviceConfigCmd *instance();

    // Each returns the library's result unchanged (negative: not sent), or -1
    // without calling the library for a negative log-in handle (0 is sent)
    // or when the call table has no entry.
    //
    // Asks for block `cmd`: the library's get with an empty text.
    int getZKLocDVRConfig(int loginHandle, int cmd);
    // A system control with its argument and parameter text (null is sent as
    // the empty text).
    int getNetDVRSystemControl(int loginHandle, int cmd, int arg, const char *param);
    // Sends a block: a bare XML element, its byte length without the
    // terminating zero (a null text sends nothing: -1). The text is never
    // logged.
    int setZKLocDVRConfig(int loginHandle, int cmd, const char *xml);
    // A command to a device known by its cloud identifier (platform log-in);
    // the answer comes as a platform message of the same code. An empty or
    // null identifier sends nothing (-1).
    int sendCommandById(const char *cloudId, int cmd, const char *text);

private:
    DeviceConfigCmd() = default;
};
