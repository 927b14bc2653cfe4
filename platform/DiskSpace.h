// Free space of the volume that holds a path.
#pragma once

#include <QString>

// Bytes available on the volume holding path. False (and *bytes untouched)
// when the path names no mounted volume.
bool volumeFreeBytes(const QString &path, qint64 *bytes);
