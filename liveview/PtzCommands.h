// The XML texts of the PTZ panel and the preset page, exactly as the devices
// expect them (including their odd runs of blanks and tabs). No state.
#pragma once

#include "common/DeviceKind.h"

#include <QByteArray>

class PtzCommands
{
public:
    enum Lens {
        FocusFar,  // "Focus+"
        FocusNear, // "Focus-"
        IrisOpen,  // "Aperture+"
        IrisClose, // "Aperture-"
    };

    // A pan/tilt move ("up", "left_down", ... and "auto") with both speeds.
    static QByteArray moveText(const char *name, int speed);
    // What every release and the second "Auto" click send.
    static QByteArray stopText();
    // The zoom buttons: "Exposure+" (plus) and "Exposure-"; recorder channels
    // zoom the other way.
    static QByteArray zoomText(bool plus, DeviceKind kind);
    static QByteArray lensText(Lens lens);
    // "callpreset", "setpreset" or "clearpreset" for one preset name.
    static QByteArray presetText(const char *command, const QByteArray &preset);
    static QByteArray presetListRequest();
};
