// Free space and size of the volume that holds a path.
//
// The answer comes from a replaceable provider: the system's by default,
// a fake in tests (full or unreadable volumes). Any thread.
#pragma once

#include <QString>

class DiskSpaceProvider
{
public:
    virtual ~DiskSpaceProvider() = default;
    // Bytes available on the volume holding path. False (and *bytes
    // untouched) when the path names no mounted volume. Any thread.
    virtual bool freeBytes(const QString &path, qint64 *bytes) = 0;
    // Size of that volume; false (and *bytes untouched) when unknown, which
    // a provider that cannot tell answers.
    virtual bool totalBytes(const QString &path, qint64 *bytes);
};

// The system's answer (QStorageInfo).
class SystemDiskSpace : public DiskSpaceProvider
{
public:
    bool freeBytes(const QString &path, qint64 *bytes) override;
    bool totalBytes(const QString &path, qint64 *bytes) override;
};

// The provider in use; null restores the system's. The caller keeps
// ownership and replaces it only while no other thread asks.
void setDiskSpaceProvider(DiskSpaceProvider *provider);
DiskSpaceProvider *diskSpaceProvider();

// Through the provider in use.
bool volumeFreeBytes(const QString &path, qint64 *bytes);
bool volumeTotalBytes(const QString &path, qint64 *bytes);
