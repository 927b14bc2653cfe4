// The folders and files of the playback windows: snapshots, manual
// recordings of a played stream and record backups. Every part taken from a
// device (address, cloud identifier) is made one safe folder level
// (safeFolderName); the levels are joined with "/" and a folder ends in "/".
#pragma once

#include "common/DeviceKind.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace PlaybackPaths {

// The capture format's file suffix: 0 ".jpg", 1 ".bmp", 2 ".yuv", else none.
QString snapshotSuffix(int captureFormat);

// base with a "/" at its end (a trailing "\" is kept as the separator); an
// empty base gives programDir + fallback ("/picture", "/video").
QString folderBase(const QString &base, const QString &programDir, const QString &fallback);

// Local window: <snapshot folder><address>/CH_nn/ (nn = channel + 1, so 00
// for a device that is not a channel).
QString localSnapshotFolder(const QString &snapshotFolder, const char *address, int channel);

// Device window and manual recordings: <base><device>/<yyyyMMdd>/ and, for a
// recorder's channel (kinds 1 and 3), CH_nn/. device is the address or the
// cloud identifier; for a recorder channel only its part before "-CH-".
QString dayFolder(const QString &base,
                  const QByteArray &device,
                  DeviceKind kind,
                  int channel,
                  const QDate &day);

// Record backup: <backup folder><address>/CH_nn/<yyyyMMddHHmmss>.mp4.
QString backupFolder(const QString &backupBase, const char *address, int channel);
QString backupFile(const QDateTime &now);

} // namespace PlaybackPaths
