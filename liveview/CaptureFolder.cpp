#include "liveview/CaptureFolder.h"

#include "common/ChannelName.h"
#include "device/LiveDevice.h"

#include <cstdio>

namespace CaptureFolder {

namespace {
std::function<Settings()> &source()
{
    static std::function<Settings()> s; // GUI thread only
    return s;
}
} // namespace

void setSettingsSource(std::function<Settings()> fn)
{
    source() = std::move(fn);
}

Settings settings()
{
    return source() ? source()() : Settings();
}

QByteArray safeFolderName(const QByteArray &name)
{
    if (name.isEmpty() || name == ".")
        return QByteArrayLiteral("_");
    QByteArray out = name;
    for (int i = 0; i < out.size(); ++i) {
        const char c = out.at(i);
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                             || c == '-' || c == '.';
        if (!allowed || (c == '.' && i > 0 && out.at(i - 1) == '.'))
            out[i] = '_';
    }
    return out;
}

QByteArray folderFor(const LiveDevice *device, Kind kind, const QByteArray &base, const QByteArray &programDir,
                     const QDate &day)
{
    if (!device)
        return QByteArray();
    QByteArray folder = base;
    if (folder.isEmpty())
        folder = programDir + (kind == Snapshot ? "/picture" : "/Video");
    if (!folder.endsWith('\\'))
        folder += '/';
    char date[16] = {};
    std::snprintf(date, sizeof date, "%04d%02d%02d", day.year(), day.month(), day.day());
    if (isRecorderKind(device->kind)) {
        char channel[16] = {};
        std::snprintf(channel, sizeof channel, "CH_%02d", device->channel);
        folder += safeFolderName(channelDeviceName(device->address).toLatin1()) + '/' + QByteArray(date) + '/' +
                  QByteArray(channel);
    } else {
        folder += safeFolderName(QByteArray(device->address)) + '/' + QByteArray(date);
    }
    folder += '/';
    return folder;
}

} // namespace CaptureFolder
