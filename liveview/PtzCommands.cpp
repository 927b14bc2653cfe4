/*
 * Builds the XML command texts for PTZ moves, stops, zoom, lens, presets and the preset list
 * request. Each is a fixed layout of tags with literal runs of blanks and tabs, and each is a pure
 * function of its arguments.
 */
#include "liveview/PtzCommands.h"

#include "device/LiveDevice.h"

namespace {

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

QByteArray tabs(int n)
{
    return QByteArray(n, '\t');
}

} // namespace

QByteArray PtzCommands::moveText(const char *name, int speed)
{
    const QByteArray s = QByteArray::number(speed);
    // Pan and tilt both take the one speed, e.g. speed 5 puts 5 in both tags.
    return "<xml>" + blanks(23) + "<cmd>" + QByteArray(name) + "</cmd>" + blanks(23) + "<panspeed>"
           + s + "</panspeed>" + blanks(23) + "<tiltspeed>" + s + "</tiltspeed>" + tabs(6)
           + "</xml>";
}

QByteArray PtzCommands::stopText()
{
    return QByteArrayLiteral("<xml><cmd>stop</cmd></xml>");
}

QByteArray PtzCommands::zoomText(bool plus, DeviceKind kind)
{
    const bool recorder = isRecorderKind(kind);
    if (plus) {
        // For recorders, plus sends zoomwide and minus sends zoomtele; other devices get the
        // reverse, each with its own padding.
        const QByteArray cmd = recorder ? "<cmd>zoomwide</cmd>" : "<cmd>zoomtele</cmd>";
        return "<xml>" + tabs(7) + cmd + tabs(7) + "</xml>";
    }
    if (recorder)
        return "<xml>" + tabs(8) + "<cmd>zoomtele</cmd>" + tabs(8) + "</xml>";
    return "<xml>" + tabs(7) + blanks(3) + tabs(1) + "<cmd>zoomwide</cmd>" + tabs(8) + "</xml>";
}

QByteArray PtzCommands::lensText(Lens lens)
{
    // A lens value outside the enum falls back to FocusFarAutoOff.
    const char *name = "FocusFarAutoOff";
    switch (lens) {
    case FocusFar:
        name = "FocusFarAutoOff";
        break;
    case FocusNear:
        name = "FocusNearAutoOff";
        break;
    case IrisOpen:
        name = "IrisOpenAutoOff";
        break;
    case IrisClose:
        name = "IrisCloseAutoOff";
        break;
    }
    return "<xml>" + blanks(28) + "<cmd>" + QByteArray(name) + "</cmd>" + blanks(28) + "</xml>";
}

QByteArray PtzCommands::presetText(const char *command, const QByteArray &preset)
{
    // The flag is 1 whichever command is sent.
    return "<xml><cmd>" + QByteArray(command) + "</cmd>\n" + tabs(3) + "<preset>" + preset
           + "</preset>\n" + tabs(3) + "<flag>1</flag></xml>";
}

QByteArray PtzCommands::presetListRequest()
{
    return QByteArrayLiteral("<xml>\n<cmd>GetPresetList</cmd>\n</xml>");
}
