/*
 * Turns the fixed-size fields of a library search record into texts and decisions for the device
 * table. Each text field is read within its size, because the library's texts may lack a
 * terminator. The device kind comes from the type text and feeds the kind column. The netcom
 * helpers combine the type or kind text with the support and state bytes.
 */
#include "devmgmt/SearchedDevice.h"

#include "common/TextCodec.h"
#include "zentrik.h"

#include <cstring>

QString searchFieldText(const char *field, int size)
{
    // Latin-1 maps each byte to one character, so no byte is dropped or fails to decode.
    return QString::fromLatin1(field, int(strnlen(field, size_t(size))));
}

DeviceKind kindFromSearchType(const char *type, int size)
{
    // Prefix tests come first, then exact tests for the decoder types. So "DVS4-DM365" is a video
    // server, while "DEC-DM365X" falls through to a single device.
    const QByteArray text(type, int(strnlen(type, size_t(size))));
    if (text.startsWith("DVS"))
        return DeviceKind::VideoServer;
    if (text == "DEC-DM365")
        return DeviceKind::Decoder;
    if (text == "MDEC-DM365")
        return DeviceKind::MobileDecoder;
    if (text.startsWith("NVR"))
        return DeviceKind::RecorderByAddress;
    return DeviceKind::SingleByAddress;
}

QString searchKindText(const char *type, int size)
{
    // Both decoder kinds share one text here, whereas kindTextOfCode gives the mobile decoder its
    // own.
    switch (kindFromSearchType(type, size)) {
    case DeviceKind::VideoServer:
        return QStringLiteral("DVS");
    case DeviceKind::Decoder:
    case DeviceKind::MobileDecoder:
        return QStringLiteral("Decoder");
    case DeviceKind::RecorderByAddress:
        return QStringLiteral("NVR");
    default:
        return QStringLiteral("IPC");
    }
}

QString kindTextOfCode(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::VideoServer:
        return QStringLiteral("DVS");
    case DeviceKind::Decoder:
        return QStringLiteral("Decoder");
    case DeviceKind::MobileDecoder:
        return QStringLiteral("Mdecode");
    case DeviceKind::RecorderByAddress:
        return QStringLiteral("NVR");
    default:
        return QStringLiteral("IPC");
    }
}

const char *netcomStateKey(const SearchDevInfo &info, const QString &kindText)
{
    // Only an "IPC" row whose support byte is exactly 0xFF shows a state. Any other kind text or
    // support value reads Not Support.
    if (kindText != QLatin1String("IPC") || info.netcomSupport != 0xFF)
        return QT_TRANSLATE_NOOP("DeviceManageWidget", "Not Support");
    // Any nonzero state byte reads Open.
    return info.netcomState ? QT_TRANSLATE_NOOP("DeviceManageWidget", "Open")
                            : QT_TRANSLATE_NOOP("DeviceManageWidget", "Close");
}

bool isNetcomEligible(const SearchDevInfo &info, bool open)
{
    const QByteArray type(info.type, int(strnlen(info.type, sizeof info.type)));
    // These types are excluded by name, whatever their support byte: "NVR" exactly, and any type
    // containing "NVR-".
    if (type == "DVS4-DM365" || type == "DEC-DM365" || type == "MDEC-DM365" || type == "NVR"
        || type.contains("NVR-"))
        return false;
    if (info.netcomSupport != 0xFF)
        return false;
    // Opening needs a state of 0 and closing needs a nonzero state, so a request that would not
    // change the state is refused.
    return open ? info.netcomState == 0 : info.netcomState != 0;
}

QString searchCloudId(const SearchDevInfo &info)
{
    // Without the marker the id field is ignored, whatever bytes it holds.
    if (info.cloudMarker != ZK_CLOUD_MARKER)
        return QString();
    return searchFieldText(info.cloudId, sizeof info.cloudId);
}

QString searchChannelName(const SearchDevInfo &info)
{
    // The field may fill its 256 bytes without a terminator: decode a
    // terminated copy into a 255-byte buffer.
    char hex[sizeof info.channelName + 1] = {};
    std::memcpy(hex, info.channelName, sizeof info.channelName);
    char bytes[255] = {};
    // Any nonzero result from hexToBytes gives an empty name rather than partial text.
    if (hexToBytes(hex, bytes, sizeof bytes) != 0)
        return QString();
    // The QByteArray ends at the first zero byte of the zero-filled buffer; fromGbkText then
    // decodes those bytes.
    return fromGbkText(QByteArray(bytes));
}
