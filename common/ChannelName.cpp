/*
 * Builds recorder channel keys as the device, "-CH-", and the channel number, and cuts the device
 * part back out of such a key.
 */
#include "common/ChannelName.h"

#include <cstring>

namespace {
constexpr const char *kChannelMark = "-CH-";
constexpr int kDeviceNameMaxChars = 20;
} // namespace

QString channelKey(const QString &device, int channel)
{
    return QStringLiteral("%1-CH-%2").arg(device).arg(channel);
}

QString channelKey(const char *device, int channel)
{
    return channelKey(QString::fromUtf8(device), channel);
}

std::string channelKey(const std::string &device, int channel)
{
    return device + "-CH-" + std::to_string(channel);
}

bool hasChannelSuffix(const char *name)
{
    return name && std::strstr(name, kChannelMark) != nullptr;
}

QString channelDeviceName(const char *name)
{
    if (!name)
        return QString();
    const char *mark = std::strstr(name, kChannelMark);
    if (!mark)
        return QString::fromLatin1(name);
    const int length = static_cast<int>(mark - name);
    return QString::fromLatin1(name, qMin(length, kDeviceNameMaxChars));
}
