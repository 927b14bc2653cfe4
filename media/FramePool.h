// The renderer's pool of three frame buffers.
//
// Decode threads store frames, the GUI thread draws them. The pool is a FIFO:
// buffer 0 is drawn next. When no buffer is free, the last one (the newest
// undrawn frame) is overwritten, so at most three frames wait and the picture
// never lags more than three frames behind.
//
// A store picks its buffer under the pool mutex and marks it as being
// filled; the copy (or the conversion for the screen) runs outside the
// mutex, and the buffer holds a frame only once the write has ended. A
// buffer being filled is never drawn and never handed to another writer, and
// the buffer being drawn (the front, under the mutex) is never handed out,
// so a buffer is never written while it is drawn and the paint never waits
// for a copy. clear() starts a new generation: a write that began before it
// ends without a frame, so no picture of a stream stopped before the clear
// shows up after it.
#pragma once

#include "media/FrameBuffer.h"

#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <mutex>

class FramePool
{
public:
    static constexpr int kBuffers = 3;
    // Writes one buffer outside the pool mutex; false leaves it without a frame.
    using Fill = std::function<bool(FrameBuffer &)>;

    FramePool();

    // Any thread. Copies a frame as delivered into the first free buffer (or
    // over the newest waiting one). A frame that fails
    // FrameBuffer::isValidFrame is refused: false.
    bool store(const char *data, qint64 length, int width, int height);
    // Any thread. Picks a buffer as store() does and lets fill write it; the
    // buffer then holds a width x height picture. False (counted as refused)
    // only when fill failed; a frame that found no buffer (counted as
    // dropped) or whose write a clear() overtook (discarded) gives true.
    bool store(int width, int height, const Fill &fill);

    // GUI thread. When the front buffer holds a frame, calls draw with it
    // (under the pool mutex; draw may modify the buffer), marks it free and
    // moves it to the back. Returns whether a frame was drawn. With no frame
    // waiting, calls idle (also under the mutex) when given.
    bool drawFront(const std::function<void(FrameBuffer &)> &draw,
                   const std::function<void()> &idle = {});

    // Marks every buffer free; waiting frames and writes under way are discarded.
    void clear();

    // Size of the front buffer (the one drawn next or being drawn); 0 x 0
    // before any frame reached it.
    QSize frontSize() const;
    int waitingFrames() const;
    // Frames kept to be drawn, since construction.
    quint64 storedFrames() const;
    // Frames taken by a paint.
    quint64 drawnFrames() const;
    // Waiting frames overwritten by a newer one before they were drawn.
    quint64 droppedFrames() const;
    quint64 refusedFrames() const;
    // Waiting frames and writes under way thrown away by clear().
    quint64 discardedFrames() const;

    // Tags every frame this thread stores from now on (measurements: the
    // benchmark's stamp of the frame being delivered). 0 = none.
    static void setStoreTag(quint64 tag);

private:
    // Moves a buffer that ended without a frame behind the others, so the
    // buffers holding frames stay at the front.
    void moveToBack(FrameBuffer *buffer);

    // std::mutex rather than QMutex: ThreadSanitizer sees through it.
    mutable std::mutex m_mutex;
    std::array<std::shared_ptr<FrameBuffer>, kBuffers> m_pool; // guarded by m_mutex
    quint64 m_generation = 0;                                  // guarded by m_mutex
    quint64 m_stored = 0;                                      // guarded by m_mutex
    quint64 m_drawn = 0;                                       // guarded by m_mutex
    quint64 m_dropped = 0;                                     // guarded by m_mutex
    quint64 m_refused = 0;                                     // guarded by m_mutex
    quint64 m_discarded = 0;                                   // guarded by m_mutex
};
