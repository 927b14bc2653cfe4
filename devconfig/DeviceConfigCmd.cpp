/*
 * Forwards configuration commands to the device library's function table through a process-wide
 * object. Each method fetches its function entry on every call and refuses a negative handle, a
 * null entry or a missing required argument. A refused call logs only the command number and
 * returns -1; otherwise the library's own result is returned.
 */
#include "devconfig/DeviceConfigCmd.h"

#include "common/LogCategories.h"
#include "device/LibraryApi.h"

#include <cstring>

DeviceConfigCmd *DeviceConfigCmd::instance()
{
    static DeviceConfigCmd cmd; // created once, thread-safe; lives to the end
    return &cmd;
}

int DeviceConfigCmd::getZKLocDVRConfig(int loginHandle, int cmd)
{
    // The entry is read on each call, so the check below sees a null entry as it is at the time of
    // the call.
    const auto call = zentrikApi().getConfig;
    if (loginHandle < 0 || !call) {
        qCDebug(lcDevConfig, "vrk getZKLocDVRConfig failed (cmd = %d)", cmd);
        return -1;
    }
    int out = 0;
    return call(loginHandle, cmd, 0, "", 0, &out);
}

int DeviceConfigCmd::getNetDVRSystemControl(int loginHandle, int cmd, int arg, const char *param)
{
    const auto call = zentrikApi().systemControl;
    if (loginHandle < 0 || !call) {
        qCDebug(lcDevConfig, "vrk getNetDVRSystemControl failed (cmd = %d)", cmd);
        return -1;
    }
    // A null parameter is sent as an empty string, so the library never receives a null pointer
    // for it.
    return call(loginHandle, cmd, arg, param ? param : "");
}

int DeviceConfigCmd::setZKLocDVRConfig(int loginHandle, int cmd, const char *xml)
{
    const auto call = zentrikApi().setConfig;
    if (loginHandle < 0 || !call || !xml) {
        qCDebug(lcDevConfig, "vrk setZKLocDVRConfig failed (cmd = %d)", cmd);
        return -1;
    }
    // The length comes from strlen, so the text must be NUL-terminated. An empty text is sent with
    // length 0.
    return call(loginHandle, cmd, 0, xml, int(std::strlen(xml)));
}

int DeviceConfigCmd::sendCommandById(const char *cloudId, int cmd, const char *text)
{
    const auto call = zentrikApi().sendCommandById;
    // This path is addressed by cloud id instead of a log-in handle, so a null or empty id is
    // refused instead of a negative handle. A null text is sent as an empty string.
    if (!cloudId || !*cloudId || !call) {
        qCDebug(lcDevConfig, "vrk sendCommandById failed (cmd = %d)", cmd);
        return -1;
    }
    return call(cloudId, cmd, text ? text : "");
}
