// Free space of a save path and the limits the record engine holds it to.
//
// A save path is full when its free space falls below the lesser of 3 GiB
// ("at most 2 whole GiB") and a tenth of its volume; a stored strategy starts
// when one of its paths has the lesser of 1 GiB and a twentieth of its volume
// free. On large volumes these are the engine's GiB figures; on a small one
// (a stick, a card) they scale down, so a 64 MiB volume with 40 MiB free is
// neither full nor refused. A volume whose size cannot be read is taken to be
// large. The answers come from the replaceable free-space source
// (platform/DiskSpace.h), so tests fake them. Any thread.
#pragma once

#include <QString>
#include <QtGlobal>

struct PathSpace
{
    bool known = false;    // the free space could be read
    qint64 freeBytes = 0;  // valid when known
    qint64 totalBytes = 0; // size of the volume, 0 when unknown
};

namespace RecordSpace {

constexpr qint64 kGiB = qint64(1) << 30;
constexpr qint64 kFullBelowBytes = 3 * kGiB; // full at 2 whole GiB or less
constexpr qint64 kStartBytes = 1 * kGiB;
constexpr int kFullDivisor = 10;  // a tenth of a small volume
constexpr int kStartDivisor = 20; // a twentieth

PathSpace read(const QString &path);
// Free space below this is full.
qint64 fullBelowBytes(const PathSpace &space);
// Free space from this on lets a stored strategy start.
qint64 startBytes(const PathSpace &space);
// Unknown space is neither full nor roomy.
bool isFull(const PathSpace &space);
bool hasRoom(const PathSpace &space);
bool canStart(const PathSpace &space);

} // namespace RecordSpace
