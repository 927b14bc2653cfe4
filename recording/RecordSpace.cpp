/*
 * Reads a save path's free and total bytes from the platform's free-space source and turns them
 * into the full and start limits. A failed or negative free reading leaves known false, so every
 * check answers false; an unreadable size leaves totalBytes 0, and the fixed GiB limits apply.
 */
#include "recording/RecordSpace.h"

#include "platform/DiskSpace.h"

#include <algorithm>

namespace RecordSpace {

PathSpace read(const QString &path)
{
    PathSpace space;
    qint64 bytes = 0;
    if (!volumeFreeBytes(path, &bytes) || bytes < 0)
        return space;
    space.known = true;
    space.freeBytes = bytes;
    qint64 total = 0;
    if (volumeTotalBytes(path, &total) && total > 0)
        space.totalBytes = total;
    return space;
}

qint64 fullBelowBytes(const PathSpace &space)
{
    if (space.totalBytes <= 0)
        return kFullBelowBytes;
    // Integer division: a 10 GiB volume gives 1 GiB, which is less than 3 GiB, so that path is
    // full below 1 GiB.
    return std::min(kFullBelowBytes, space.totalBytes / kFullDivisor);
}

qint64 startBytes(const PathSpace &space)
{
    if (space.totalBytes <= 0)
        return kStartBytes;
    return std::min(kStartBytes, space.totalBytes / kStartDivisor);
}

bool isFull(const PathSpace &space)
{
    return space.known && space.freeBytes < fullBelowBytes(space);
}

bool hasRoom(const PathSpace &space)
{
    return space.known && !isFull(space);
}

bool canStart(const PathSpace &space)
{
    return space.known && space.freeBytes >= startBytes(space);
}

} // namespace RecordSpace
