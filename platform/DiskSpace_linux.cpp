/*
 * Answers volume questions through a process-wide provider pointer and falls back to the static
 * SystemDiskSpace when none is set. The atomic keeps the load and store free of data races; the
 * provider's lifetime stays with the caller.
 */
#include "platform/DiskSpace.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>

namespace {

SystemDiskSpace g_system;
std::atomic<DiskSpaceProvider *> g_provider{nullptr};

} // namespace

bool SystemDiskSpace::freeBytes(const QString &path, qint64 *bytes)
{
    if (!bytes || path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QStorageInfo storage(path);
    storage.refresh();
    if (!storage.isValid() || !storage.isReady())
        return false;
    const qint64 free = storage.bytesFree();
    // bytesFree gives -1 when it cannot tell; that maps to false and leaves *bytes untouched.
    if (free < 0)
        return false;
    *bytes = free;
    return true;
}

bool DiskSpaceProvider::totalBytes(const QString &, qint64 *)
{
    // Providers that do not override this answer "unknown".
    return false;
}

bool SystemDiskSpace::totalBytes(const QString &path, qint64 *bytes)
{
    if (!bytes || path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return false;
    const qint64 total = storage.bytesTotal();
    // A zero total is also treated as unknown, whereas zero free bytes is a valid answer for a
    // full volume.
    if (total <= 0)
        return false;
    *bytes = total;
    return true;
}

void setDiskSpaceProvider(DiskSpaceProvider *provider)
{
    g_provider.store(provider);
}

DiskSpaceProvider *diskSpaceProvider()
{
    DiskSpaceProvider *provider = g_provider.load();
    // Storing null is how the system provider is restored; no separate reset call exists.
    return provider ? provider : &g_system;
}

bool volumeFreeBytes(const QString &path, qint64 *bytes)
{
    return diskSpaceProvider()->freeBytes(path, bytes);
}

bool volumeTotalBytes(const QString &path, qint64 *bytes)
{
    return diskSpaceProvider()->totalBytes(path, bytes);
}
