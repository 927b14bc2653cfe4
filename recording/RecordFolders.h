// Where the record engine writes, and what the local search and playback read:
//
//   <save path>[/]record/<device>/<yyyyMMdd>/HHmmss-av|vv-<stream>.mp4
//   <save path>[/]record/<device>/<yyyyMMdd>/record.idx
//
// No "/" is put after a save path that ends with "/" or "\". <device> is the
// device's address or cloud identifier made safe as one folder level
// (safeFolderName), with "-CH-<n>" for channel n of a recorder. Separators
// are "/".
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

struct LiveDevice;

namespace RecordFolders {

// "<save path>[/]record/"
QString recordRoot(const QString &savePath);
// "192.168.1.20", "192.168.1.20-CH-3"
QString deviceFolderName(const LiveDevice &device);
// "<save path>[/]record/<device>/"
QString deviceFolder(const QString &savePath, const LiveDevice &device);
// "<save path>[/]record/<device>/<yyyyMMdd>/"
QString dayFolder(const QString &savePath, const LiveDevice &device, const QDate &date);

// Makes the folder with its missing parents. Empty when it is there
// afterwards, else the system's reason ("Not a directory" when a file is in
// the way, "Permission denied", "No space left on device").
QString makeFolder(const QString &folder);

// "HHmmss-av-0" / "HHmmss-vv-1": the name the writer is given for a new file
// (the writer adds ".mp4").
QByteArray recordFileName(const QTime &time, bool audio, int streamType);
// Copies name into a buffer of `size` bytes, cut to fit with its NUL; the
// number of bytes copied without the NUL, -1 when nothing fits.
int copyName(const QByteArray &name, char *buffer, int size);

// True when target is a folder strictly inside "<save path>/record/" once
// symbolic links, "." and ".." are resolved: the only folders the full-disk
// policy may remove.
bool isInsideRecordTree(const QString &savePath, const QString &target);
// The device folder's oldest sub-folder by modification time (then by
// name), leaving out the folders named in keep (absolute paths, with or
// without a final "/"); empty when it has no other.
QString oldestDayFolder(const QString &deviceFolder, const QStringList &keep = {});
// Removes that oldest sub-folder with its content after checking it lies in
// the save path's record tree. 0 removed, 1 nothing to remove, -1 refused,
// -2 removing failed. *removed gets the folder looked at.
int removeOldestDayFolder(const QString &savePath,
                          const QString &deviceFolder,
                          QString *removed,
                          const QStringList &keep = {});

} // namespace RecordFolders
