// The renderer's pool of three frame buffers.
//
// Decode threads store frames, the GUI thread draws them. The pool is a FIFO:
// buffer 0 is drawn next. When no buffer is free, the last one (the newest
// undrawn frame) is overwritten, so at most three frames wait and the picture
// never lags more than three frames behind. Every access holds the pool
// mutex, including the copy into a buffer and the drawing of the front
// buffer, so a buffer is never written while it is drawn.
#pragma once

#include "media/FrameBuffer.h"

#include <mutex>
#include <QSize>

#include <array>
#include <functional>
#include <memory>

class FramePool
{
public:
    static constexpr int kBuffers = 3;

    FramePool();

    // Any thread. Copies a frame into the first free buffer (or over the last
    // one). A frame that fails FrameBuffer::isValidFrame is refused: false.
    bool store(const char *data, qint64 length, int width, int height);

    // GUI thread. When the front buffer holds a frame, calls draw with it
    // (under the pool mutex; draw may modify the data), marks it free and
    // moves it to the back. Returns whether a frame was drawn. With no frame
    // waiting, calls idle (also under the mutex) when given.
    bool drawFront(const std::function<void(FrameBuffer &)> &draw,
                   const std::function<void()> &idle = {});

    // Marks every buffer free; waiting frames are discarded.
    void clear();

    // Size of the front buffer (the one drawn next or being drawn); 0 x 0
    // before any frame reached it.
    QSize frontSize() const;
    int waitingFrames() const;
    // Frames overwritten before they were drawn since construction.
    quint64 droppedFrames() const;
    quint64 refusedFrames() const;

private:
    // std::mutex rather than QMutex: ThreadSanitizer sees through it.
    mutable std::mutex m_mutex;
    std::array<std::shared_ptr<FrameBuffer>, kBuffers> m_pool; // guarded by m_mutex
    quint64 m_dropped = 0;                                     // guarded by m_mutex
    quint64 m_refused = 0;                                     // guarded by m_mutex
};
