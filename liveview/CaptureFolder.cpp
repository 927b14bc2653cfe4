/*
 * Builds per-device, per-day capture folder paths, with settings read through a function the
 * client installs. folderFor starts from the configured base, or from programDir plus "/picture"
 * or "/Video". It then adds a folder-safe device name and a yyyyMMdd day, plus a CH_nn level for
 * recorder kinds.
 */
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
    // With no source installed, the result is a default Settings: both folders empty and format 0.
    return source() ? source()() : Settings();
}

QByteArray folderFor(const LiveDevice *device,
                     Kind kind,
                     const QByteArray &base,
                     const QByteArray &programDir,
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
    // Zero padding keeps four-digit years at eight digits, so the day folders sort in date order.
    std::snprintf(date, sizeof date, "%04d%02d%02d", day.year(), day.month(), day.day());
    if (isRecorderKind(device->kind)) {
        char channel[16] = {};
        // For example, channel 3 gives "CH_03".
        std::snprintf(channel, sizeof channel, "CH_%02d", device->channel);
        folder += safeFolderName(channelDeviceName(device->address).toLatin1()) + '/'
                  + QByteArray(date) + '/' + QByteArray(channel);
    } else {
        folder += safeFolderName(QByteArray(device->address)) + '/' + QByteArray(date);
    }
    folder += '/';
    return folder;
}

} // namespace CaptureFolder
