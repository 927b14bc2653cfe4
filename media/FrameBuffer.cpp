/*
 * Checks that a byte string holds a complete picture of the layout FrameBuffer.h describes,
 * reading its pitch from the prefix.
 */
#include "media/FrameBuffer.h"

#include <cstring>

int32_t FrameBuffer::pitchOf(const char *data, qint64 length)
{
    if (!data || length < qint64(sizeof(int32_t)))
        return 0;
    int32_t pitch = 0;
    // memcpy reads the int32 whatever the alignment of data.
    std::memcpy(&pitch, data, sizeof pitch);
    return pitch;
}

bool FrameBuffer::isValidFrame(const char *data, qint64 length, int w, int h)
{
    if (!data || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return false;
    if (length < kPrefixBytes || length < requiredBytes(w, h))
        return false;
    return pitchOf(data, length) == w;
}
