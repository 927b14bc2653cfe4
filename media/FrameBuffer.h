// One decoded picture exactly as the player library delivers it, or its
// planes already scaled to the widget by the decode thread.
//
// Layout of `data`: a 16-byte prefix whose first int32 is the luma pitch
// (equal to the plane width), the Y plane, then the plane drawn as Cr (V) and
// the plane drawn as Cb (U), each half the size each way. Planes are packed.
// `width` x `height` is always the size of the picture as delivered (the
// overlays' picture coordinates); the planes in `data` are
// `planeWidth` x `planeHeight`, smaller when they were scaled to the widget.
#pragma once

#include <QByteArray>

#include <cstdint>

struct FrameBuffer
{
    static constexpr int kPrefixBytes = 16;
    // Largest side accepted; keeps every offset well inside int range.
    static constexpr int kMaxSide = 16384;

    enum Content {
        Raw = 1,    // data holds the frame as delivered
        Planes = 2, // data holds the planes scaled to planeWidth x planeHeight
    };

    int free = 1; // 1 = holds no frame, 0 = holds a frame not yet drawn
    int width = 0;
    int height = 0;
    QByteArray data;
    int content = Raw;
    int planeWidth = 0;
    int planeHeight = 0;
    // Being written by a decode thread outside the pool's lock: neither drawn
    // nor handed to another writer (free stays 1 until the write ends).
    bool filling = false;
    // The producer's tag of the frame (FramePool::setStoreTag), for
    // measurements; 0 when none was set.
    quint64 tag = 0;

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
