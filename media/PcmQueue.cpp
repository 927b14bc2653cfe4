/*
 * Hands PCM from the decode threads to the audio output's pull under one mutex. Appended bytes
 * collect in m_pending, and each pull takes from its front. What a pull took is kept as
 * m_lastChunk, which later pulls replay while nothing is pending.
 */
#include "media/PcmQueue.h"

#include <algorithm>
#include <cstring>

void PcmQueue::append(const char *data, qint64 length)
{
    if (!data || length <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.append(data, int(length));
}

qint64 PcmQueue::pull(char *buffer, qint64 maximum)
{
    if (!buffer || maximum <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pending.isEmpty()) {
        const int n = int(std::min<qint64>(maximum, m_pending.size()));
        std::memcpy(buffer, m_pending.constData(), size_t(n));
        // Kept whole so that an empty queue repeats exactly this block; pulling 4096 of 6000
        // pending bytes keeps those 4096 and leaves 1904 pending.
        m_lastChunk = m_pending.left(n);
        m_pending.remove(0, n);
        return n;
    }
    // Empty after clearAll() or before any data or primeSilence().
    if (m_lastChunk.isEmpty())
        return -1;
    const int n = int(std::min<qint64>(maximum, m_lastChunk.size()));
    std::memcpy(buffer, m_lastChunk.constData(), size_t(n));
    return n;
}

void PcmQueue::primeSilence(int bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastChunk.append(QByteArray(bytes, '\0'));
}

void PcmQueue::clearPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
}

void PcmQueue::clearAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
    m_lastChunk.clear();
}

qint64 PcmQueue::pendingBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

qint64 PcmQueue::lastChunkBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastChunk.size();
}
