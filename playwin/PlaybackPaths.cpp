/*
 * Builds the folder and file names of playback. Every level taken from a device passes through
 * safeFolderName, levels are joined with "/", and withSeparator guarantees that a base ends in a
 * separator before anything is appended to it.
 */
#include "playwin/PlaybackPaths.h"

#include "common/ChannelName.h"
#include "common/DeviceKey.h"
#include "common/DeviceKind.h"

namespace PlaybackPaths {

namespace {

QString level(const QByteArray &name)
{
    return QString::fromLatin1(safeFolderName(name));
}

QString channelLevel(int channel)
{
    // The channel is zero-based, so channel 0 gives "CH_01" and -1 gives "CH_00".
    return QString::asprintf("CH_%02d", channel + 1);
}

QString withSeparator(QString folder)
{
    // Either separator is accepted, so a base ending in "\" does not get a second separator.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString snapshotSuffix(int captureFormat)
{
    switch (captureFormat) {
    case 0:
        return QStringLiteral(".jpg");
    case 1:
        return QStringLiteral(".bmp");
    case 2:
        return QStringLiteral(".yuv");
    default:
        return QString();
    }
}

QString folderBase(const QString &base, const QString &programDir, const QString &fallback)
{
    // An empty base gives programDir + fallback, for example "<programDir>/picture/".
    return withSeparator(base.isEmpty() ? programDir + fallback : base);
}

QString localSnapshotFolder(const QString &snapshotFolder, const char *address, int channel)
{
    // A null address is treated as an empty name.
    return withSeparator(snapshotFolder) + level(QByteArray(address ? address : ""))
           + QLatin1Char('/') + channelLevel(channel) + QLatin1Char('/');
}

QString dayFolder(const QString &base,
                  const QByteArray &device,
                  DeviceKind kind,
                  int channel,
                  const QDate &day)
{
    const bool recorder = isRecorderKind(kind);
    // For recorder kinds the channel's device id replaces the full name, and the channel level
    // follows the day.
    const QByteArray name = recorder ? deviceIdOfChannel(device.constData()).toLatin1() : device;
    QString folder = withSeparator(base) + level(name) + QLatin1Char('/')
                     + QString::asprintf("%04d%02d%02d", day.year(), day.month(), day.day())
                     + QLatin1Char('/');
    if (recorder)
        folder += channelLevel(channel) + QLatin1Char('/');
    return folder;
}

QString backupFolder(const QString &backupBase, const char *address, int channel)
{
    return localSnapshotFolder(backupBase, address, channel);
}

QString backupFile(const QDateTime &now)
{
    // The file name carries the time down to the second.
    return now.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".mp4");
}

} // namespace PlaybackPaths
