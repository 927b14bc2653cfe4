/*
 * Builds the paths of the record tree and keeps the tree within bounds. recordRoot, deviceFolder
 * and dayFolder each add one level, recordFileName names the files inside a day folder, and
 * makeFolder creates any of them. When the disk is full, removeOldestDayFolder picks the device's
 * oldest sub-folder through oldestDayFolder. It then uses isInsideRecordTree to check that the
 * resolved path lies strictly under the record root before deleting it.
 */
#include "recording/RecordFolders.h"

#include "common/ChannelName.h"
#include "common/DeviceKey.h"
#include "device/LiveDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace RecordFolders {

QString recordRoot(const QString &savePath)
{
    QString root = savePath;
    // Either separator counts: "D:\rec\" gives "D:\rec\record/", and "D:/rec" gives
    // "D:/rec/record/".
    if (!root.endsWith(QLatin1Char('/')) && !root.endsWith(QLatin1Char('\\')))
        root += QLatin1Char('/');
    return root + QStringLiteral("record/");
}

QString deviceFolderName(const LiveDevice &device)
{
    // strnlen is bounded by the array, so an address that fills it with no NUL still yields a
    // bounded byte array.
    const QByteArray address(device.address, int(strnlen(device.address, sizeof device.address)));
    QString name = QString::fromLatin1(safeFolderName(address));
    if (isRecorderKind(device.kind))
        name = channelKey(name, device.channel);
    return name;
}

QString deviceFolder(const QString &savePath, const LiveDevice &device)
{
    return recordRoot(savePath) + deviceFolderName(device) + QLatin1Char('/');
}

QString dayFolder(const QString &savePath, const LiveDevice &device, const QDate &date)
{
    return deviceFolder(savePath, device) + date.toString(QStringLiteral("yyyyMMdd"))
           + QLatin1Char('/');
}

QString makeFolder(const QString &folder)
{
    // An empty path is reported with the system's text for "no such file or directory".
    if (folder.isEmpty())
        return QString::fromLocal8Bit(std::strerror(ENOENT));
    if (QFileInfo(folder).isDir())
        return {};
    // The standard library says why, where QDir only says whether.
    std::error_code error;
    // The error_code overload does not throw. Success is judged by the isDir check after it, since
    // a folder that already exists counts even without an error.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (QFileInfo(folder).isDir())
        return {};
    // Nothing failed, yet no folder is there: something else holds the name, so it is reported as
    // not a directory.
    if (!error)
        error = std::make_error_code(std::errc::not_a_directory);
    return QString::fromLocal8Bit(error.message().c_str());
}

QByteArray recordFileName(const QTime &time, bool audio, int streamType)
{
    // An invalid time names the file "000000". For 14:05:09 with sound on stream 1 the name is
    // "140509-av-1"; any stream other than 0 becomes 1.
    const QTime t = time.isValid() ? time : QTime(0, 0);
    return t.toString(QStringLiteral("HHmmss")).toLatin1() + (audio ? "-av-" : "-vv-")
           + QByteArray::number(streamType == 0 ? 0 : 1);
}

int copyName(const QByteArray &name, char *buffer, int size)
{
    if (!buffer || size < 1)
        return -1;
    // Keeps one byte for the NUL. With size 8, "140509-av-0" copies 7 bytes, leaves "140509-" and
    // returns 7.
    const int n = std::min(int(name.size()), size - 1);
    std::memcpy(buffer, name.constData(), size_t(n));
    buffer[n] = '\0';
    return n;
}

bool isInsideRecordTree(const QString &savePath, const QString &target)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing root or target is
    // refused.
    const QString root = QFileInfo(recordRoot(savePath)).canonicalFilePath();
    const QFileInfo info(target);
    const QString resolved = info.canonicalFilePath();
    if (root.isEmpty() || resolved.isEmpty() || !QFileInfo(resolved).isDir())
        return false;
    // Requiring root plus "/" keeps out a sibling such as "record2", and the length check rules
    // out the root itself.
    return resolved.startsWith(root + QLatin1Char('/')) && resolved.size() > root.size() + 1;
}

QString oldestDayFolder(const QString &deviceFolder, const QStringList &keep)
{
    // Symbolic links are left out, so a link is never chosen for removal.
    QFileInfoList folders
            = QDir(deviceFolder)
                      .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    QStringList kept;
    // cleanPath drops a final "/", so "<day>/" and "<day>" compare equal.
    for (const QString &folder : keep)
        kept << QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    folders.erase(std::remove_if(folders.begin(),
                                 folders.end(),
                                 [&kept](const QFileInfo &info) {
                                     return kept.contains(QDir::cleanPath(info.absoluteFilePath()));
                                 }),
                  folders.end());
    if (folders.isEmpty())
        return {};
    auto older = [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        // The name decides between equal times, so the choice is stable; with yyyyMMdd names the
        // earlier date wins.
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    };
    return std::min_element(folders.begin(), folders.end(), older)->absoluteFilePath();
}

int removeOldestDayFolder(const QString &savePath,
                          const QString &deviceFolder,
                          QString *removed,
                          const QStringList &keep)
{
    // Set before the search, so a caller that gets 1 can still report which folder it looked in.
    if (removed)
        *removed = deviceFolder;
    const QString oldest = oldestDayFolder(deviceFolder, keep);
    if (oldest.isEmpty())
        return 1;
    if (removed)
        *removed = oldest;
    if (!isInsideRecordTree(savePath, oldest))
        return -1;
    return QDir(oldest).removeRecursively() ? 0 : -2;
}

} // namespace RecordFolders
