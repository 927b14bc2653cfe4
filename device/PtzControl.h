// Sends the XML control texts of pan-tilt-zoom moves, lens functions and
// presets to a device through the device library. No state.
#pragma once

#include <QByteArray>

struct LiveDevice;

class PtzControl
{
public:
    // The library's result; -1 for a null device or text.
    int sendXmlCmd(const LiveDevice *device, const char *command);
    // The same for the preset callers; -1 for a null device or text as well.
    int sendPresetCmd(const LiveDevice *device, const char *command);

    // The text sent for the device: a recorder channel's command is preceded
    // by its 0-based channel element; empty when it would not fit the
    // library's 512-byte buffer.
    static QByteArray composeCommand(const LiveDevice *device, const char *command);
};
