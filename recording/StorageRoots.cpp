/*
 * Reads the record roots from the settings, taking either a string list or one comma-separated
 * string, and falls back to the client's record folder when none are set. That folder comes from a
 * replaceable function that is kept under a mutex.
 */
#include "recording/StorageRoots.h"

#include "common/AppSettings.h"
#include "common/Globals.h"

#include <QDir>

#include <mutex>

namespace {

const QString kRootsKey = QStringLiteral("Record/StorageRoots");

std::mutex g_sourceMutex;
std::function<QString()> g_recordFolderSource; // guarded by g_sourceMutex

} // namespace

QStringList configuredStorageRoots()
{
    const QVariant value = AppSettings::value(kRootsKey);
    QStringList entries = value.type() == QVariant::StringList
                                  ? value.toStringList()
                                  : value.toString().split(QLatin1Char(','));
    QStringList roots;
    // Entries are trimmed and given forward slashes before the duplicate check, so " D:\rec" and
    // "D:/rec" count as one root.
    for (QString entry : entries) {
        entry = QDir::fromNativeSeparators(entry.trimmed());
        if (!entry.isEmpty() && !roots.contains(entry))
            roots << entry;
    }
    return roots;
}

bool hasConfiguredStorageRoots()
{
    return !configuredStorageRoots().isEmpty();
}

QStringList recordStorageRoots()
{
    const QStringList roots = configuredStorageRoots();
    return roots.isEmpty() ? QStringList{clientRecordFolder()} : roots;
}

void setClientRecordFolderSource(std::function<QString()> source)
{
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    g_recordFolderSource = std::move(source);
}

QString clientRecordFolder()
{
    std::function<QString()> source;
    {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        // The function is copied under the lock and called outside it, so a slow source, or one
        // that calls back in here, does not run while the non-recursive mutex is held.
        source = g_recordFolderSource;
    }
    QString folder = source ? source().trimmed() : QString();
    // An empty or blank answer from the source also gives the video folder beside the program.
    if (folder.isEmpty())
        folder = programDir() + QStringLiteral("/video");
    return QDir::fromNativeSeparators(folder);
}
