// What the channel pages (stream, preview) share: the registry key of a
// recorder channel's own record, whether a channel may be asked for, and the
// REQUEST_PARAM text that asks for one channel (or, as 255, all of them).
#pragma once

#include <QByteArray>
#include <QString>

struct LiveDevice;

namespace NvrChannelText {

// How the channel 255 ("all") is written: "ff" (capability) or "0xff"
// (encode and OSD blocks). Other indexes go in decimal.
enum AllForm { AllAsHex, AllAs0xHex };
constexpr int kAllChannels = 255;

// "<address>-CH-<index + 1>".
QString channelKey(const LiveDevice *recorder, int index);
// Whether a channel may be asked for: not when its own record in the
// registry is off line or reached through ONVIF (no record of its own:
// asked for).
enum class Access { Usable, Offline, Onvif };
Access channelAccess(const LiveDevice *recorder, int index);
inline bool channelUsable(const LiveDevice *recorder, int index)
{
    return channelAccess(recorder, index) == Access::Usable;
}

// "<REQUEST_PARAM\r\nChannelId=\"<index>\"\r\n/>".
QByteArray requestParam(int index, AllForm allForm);

// A reply of per-channel blocks (elements side by side, no root of its own)
// as one document to parse: its UTF-8 text inside a MESSAGE_BODY element. A
// decoder for parseDeviceReply (common/DeviceReply.h).
QString channelBlocksText(const QByteArray &bytes);

} // namespace NvrChannelText
