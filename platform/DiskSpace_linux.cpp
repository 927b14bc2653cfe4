#include "platform/DiskSpace.h"

#include <QFileInfo>
#include <QStorageInfo>

bool volumeFreeBytes(const QString &path, qint64 *bytes)
{
    if (!bytes || path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QStorageInfo storage(path);
    storage.refresh();
    if (!storage.isValid() || !storage.isReady())
        return false;
    const qint64 free = storage.bytesFree();
    if (free < 0)
        return false;
    *bytes = free;
    return true;
}
