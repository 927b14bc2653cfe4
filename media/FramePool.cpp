#include "media/FramePool.h"

#include <algorithm>
#include <cstring>

FramePool::FramePool()
{
    for (auto &buffer : m_pool)
        buffer = std::make_shared<FrameBuffer>();
}

bool FramePool::store(const char *data, qint64 length, int width, int height)
{
    const bool valid = FrameBuffer::isValidFrame(data, length, width, height);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!valid) {
        ++m_refused;
        return false;
    }
    FrameBuffer *target = nullptr;
    for (auto &buffer : m_pool) {
        if (buffer->free == 1) {
            target = buffer.get();
            break;
        }
    }
    if (!target) {
        target = m_pool.back().get();
        ++m_dropped;
    }
    // Only the complete picture is kept; the byte string is reused and only grows.
    const int bytes = int(FrameBuffer::requiredBytes(width, height));
    if (target->data.size() < bytes)
        target->data.resize(bytes);
    else
        target->data.truncate(bytes);
    std::memcpy(target->data.data(), data, size_t(bytes));
    target->width = width;
    target->height = height;
    target->free = 0;
    return true;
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
    std::rotate(m_pool.begin(), m_pool.begin() + 1, m_pool.end());
    return true;
}

void FramePool::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto &buffer : m_pool)
        buffer->free = 1;
}

QSize FramePool::frontSize() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return QSize(m_pool.front()->width, m_pool.front()->height);
}

int FramePool::waitingFrames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(std::count_if(m_pool.begin(), m_pool.end(),
                             [](const auto &b) { return b->free == 0; }));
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
