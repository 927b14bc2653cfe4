#include "devmgmt/SearchedDevice.h"

#include "common/TextCodec.h"
#include "zentrik.h"

#include <cstring>

QString searchFieldText(const char *field, int size)
{
    return QString::fromLatin1(field, int(strnlen(field, size_t(size))));
}

int kindFromSearchType(const char *type, int size)
{
    const QByteArray text(type, int(strnlen(type, size_t(size))));
    if (text.startsWith("DVS"))
        return 5;
    if (text == "DEC-DM365")
        return 6;
    if (text == "MDEC-DM365")
        return 7;
    if (text.startsWith("NVR"))
        return 1;
    return 0;
}

QString searchKindText(const char *type, int size)
{
    switch (kindFromSearchType(type, size)) {
    case 5:
        return QStringLiteral("DVS");
    case 6:
    case 7:
        return QStringLiteral("Decoder");
    case 1:
        return QStringLiteral("NVR");
    default:
        return QStringLiteral("IPC");
    }
}

QString kindTextOfCode(int kind)
{
    switch (kind) {
    case 5:
        return QStringLiteral("DVS");
    case 6:
        return QStringLiteral("Decoder");
    case 7:
        return QStringLiteral("Mdecode");
    case 1:
        return QStringLiteral("NVR");
    default:
        return QStringLiteral("IPC");
    }
}

const char *netcomStateKey(const SearchDevInfo &info, const QString &kindText)
{
    if (kindText != QLatin1String("IPC") || info.netcomSupport != 0xFF)
        return QT_TRANSLATE_NOOP("DeviceManageWidget", "Not Support");
    return info.netcomState ? QT_TRANSLATE_NOOP("DeviceManageWidget", "Open")
                            : QT_TRANSLATE_NOOP("DeviceManageWidget", "Close");
}

bool isNetcomEligible(const SearchDevInfo &info, bool open)
{
    const QByteArray type(info.type, int(strnlen(info.type, sizeof info.type)));
    if (type == "DVS4-DM365" || type == "DEC-DM365" || type == "MDEC-DM365" || type == "NVR" || type.contains("NVR-"))
        return false;
    if (info.netcomSupport != 0xFF)
        return false;
    return open ? info.netcomState == 0 : info.netcomState != 0;
}

QString searchCloudId(const SearchDevInfo &info)
{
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
    if (hexToBytes(hex, bytes, sizeof bytes) != 0)
        return QString();
    return fromGbkText(QByteArray(bytes));
}
