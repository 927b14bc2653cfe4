/*
 * Hands three shared buffers between decode threads that store frames and the GUI thread that
 * draws them. Each store takes a buffer under the mutex, fills it without the mutex, then under
 * the mutex again either publishes it as a frame or moves it behind the others. drawFront always
 * draws index 0 and rotates it to the back, so frames are drawn in store order; clear() bumps a
 * generation that each store compares before publishing.
 */
#include "media/FramePool.h"

#include <algorithm>
#include <cstring>

namespace {
// Per thread, so each decode thread tags its own frames without locking.
thread_local quint64 t_storeTag = 0;
}

FramePool::FramePool()
{
    for (auto &buffer : m_pool)
        buffer = std::make_shared<FrameBuffer>();
}

void FramePool::setStoreTag(quint64 tag)
{
    t_storeTag = tag;
}

bool FramePool::store(const char *data, qint64 length, int width, int height)
{
    if (!FrameBuffer::isValidFrame(data, length, width, height)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_refused;
        return false;
    }
    return store(width, height, [&](FrameBuffer &buffer) {
        // Only the complete picture is kept; the byte string is reused and only grows.
        const int bytes = int(FrameBuffer::requiredBytes(width, height));
        if (buffer.data.size() < bytes)
            buffer.data.resize(bytes);
        else
            buffer.data.truncate(bytes);
        std::memcpy(buffer.data.data(), data, size_t(bytes));
        buffer.content = FrameBuffer::Raw;
        buffer.planeWidth = width;
        buffer.planeHeight = height;
        return true;
    });
}

bool FramePool::store(int width, int height, const Fill &fill)
{
    FrameBuffer *target = nullptr;
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto &buffer : m_pool) {
            if (buffer->free == 1 && !buffer->filling) {
                target = buffer.get();
                break;
            }
        }
        if (!target) {
            // The newest waiting frame gives way; a second writer (two
            // streams feeding one renderer for a moment) drops its frame.
            ++m_dropped;
            FrameBuffer *last = m_pool.back().get();
            if (last->filling)
                return true;
            target = last;
            // Marked free at once, so drawFront, which checks only free, cannot draw the old frame
            // while it is being overwritten.
            target->free = 1;
        }
        target->filling = true;
        // Snapshot of the generation: a clear() during the fill changes m_generation, and the
        // result is thrown away below.
        generation = m_generation;
    }
    const bool filled = fill(*target);
    std::lock_guard<std::mutex> lock(m_mutex);
    target->filling = false;
    if (!filled || generation != m_generation) {
        if (filled)
            ++m_discarded;
        else
            ++m_refused;
        // With [A, B, C] and A ending without a frame, the pool becomes [B, C, A], so a frame
        // already waiting in B is still drawn next.
        moveToBack(target);
        return filled;
    }
    target->width = width;
    target->height = height;
    target->tag = t_storeTag;
    target->free = 0;
    ++m_stored;
    return true;
}

void FramePool::moveToBack(FrameBuffer *buffer)
{
    auto it = std::find_if(
            m_pool.begin(), m_pool.end(), [buffer](const auto &b) { return b.get() == buffer; });
    if (it != m_pool.end())
        std::rotate(it, it + 1, m_pool.end());
}

bool FramePool::drawFront(const std::function<void(FrameBuffer &)> &draw,
                          const std::function<void()> &idle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FrameBuffer &front = *m_pool.front();
    if (front.free == 1) {
        if (idle)
            idle();
        return false;
    }
    if (draw)
        draw(front);
    front.free = 1;
    ++m_drawn;
    // Moves the drawn buffer behind the others, so the next oldest frame becomes the front.
    std::rotate(m_pool.begin(), m_pool.begin() + 1, m_pool.end());
    return true;
}

void FramePool::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    for (auto &buffer : m_pool) {
        // Buffers being filled already have free 1 and are not counted here; store counts them
        // when it sees the new generation.
        if (buffer->free == 0)
            ++m_discarded;
        buffer->free = 1;
    }
}

QSize FramePool::frontSize() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return QSize(m_pool.front()->width, m_pool.front()->height);
}

int FramePool::waitingFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(std::count_if(
            m_pool.begin(), m_pool.end(), [](const auto &b) { return b->free == 0; }));
}

quint64 FramePool::storedFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stored;
}

quint64 FramePool::drawnFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_drawn;
}

quint64 FramePool::droppedFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dropped;
}

quint64 FramePool::refusedFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_refused;
}

quint64 FramePool::discardedFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_discarded;
}
