// One decoded picture exactly as the player library delivers it.
//
// Layout: a 16-byte prefix whose first int32 is the luma pitch (equal to the
// width), the Y plane (width x height), then the plane drawn as Cr (V) and the
// plane drawn as Cb (U), each (width/2) x (height/2). Planes are packed.
#pragma once

#include <QByteArray>

#include <cstdint>

struct FrameBuffer
{
    static constexpr int kPrefixBytes = 16;
    // Largest side accepted; keeps every offset well inside int range.
    static constexpr int kMaxSide = 16384;

    int free = 1; // 1 = holds no frame, 0 = holds a frame not yet drawn
    int width = 0;
    int height = 0;
    QByteArray data;

    // Byte counts and offsets (from the start of data) for a w x h picture.
    static qint64 lumaBytes(int w, int h) { return qint64(w) * h; }
    static qint64 chromaBytes(int w, int h) { return qint64(w / 2) * (h / 2); }
    static qint64 requiredBytes(int w, int h)
    {
        return kPrefixBytes + lumaBytes(w, h) + 2 * chromaBytes(w, h);
    }
    static qint64 lumaOffset() { return kPrefixBytes; }
    static qint64 crOffset(int w, int h) { return kPrefixBytes + lumaBytes(w, h); }
    static qint64 cbOffset(int w, int h) { return crOffset(w, h) + chromaBytes(w, h); }

    // Whether `length` bytes at `data` hold a complete w x h picture whose
    // pitch equals its width. Nothing past `length` is read.
    static bool isValidFrame(const char *data, qint64 length, int w, int h);

    // Pitch stored in the prefix (0 when the prefix is missing).
    static int32_t pitchOf(const char *data, qint64 length);
};
