#include "device/LiveRecordQueue.h"

#include "common/LogWriter.h"
#include "device/LiveDevice.h"

#include <chrono>

LiveRecordQueue::LiveRecordQueue(int limit)
    : m_limit(limit > 0 ? limit : kDefaultLimit)
{
}

void LiveRecordQueue::addDevice(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (device && !m_queues.contains(device))
        m_queues.insert(device, DeviceQueue());
}

void LiveRecordQueue::removeDevice(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_queues.remove(device);
    m_frameReady.notify_all();
}

bool LiveRecordQueue::hasDevice(LiveDevice *device) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_queues.contains(device);
}

void LiveRecordQueue::pushFrame(LiveDevice *device, int dataType, const char *data, int length,
                                const ZK_FrameInfo *info)
{
    if (!device || !data || length <= 0)
        return;
    const bool keyFrame = dataType == 0 && info && info->frameType != 0;
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.find(device);
    if (it == m_queues.end())
        return;
    DeviceQueue &queue = it.value();
    if (queue.waitForKeyFrame && !keyFrame) {
        ++queue.dropped;
        return;
    }
    if (int(queue.frames.size()) >= m_limit) {
        ++queue.dropped;
        queue.waitForKeyFrame = true;
        writeLog(0, "%s-%d, buffer is full, lost frame, count=%d, max_buffer=%d", device->address, device->channel,
                 queue.dropped, m_limit);
        return;
    }
    queue.waitForKeyFrame = false;
    LiveRecordFrame frame;
    frame.data = QByteArray(data, length);
    frame.dataType = dataType;
    frame.keyFrame = keyFrame;
    frame.stream = info ? info->stream : 0;
    frame.timestampMs = info ? info->timestamp : 0;
    queue.frames.push_back(std::move(frame));
    m_frameReady.notify_all();
}

bool LiveRecordQueue::takeFrame(LiveDevice *device, LiveRecordFrame *frame, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> locker(m_mutex);
    for (;;) {
        auto it = m_queues.find(device);
        if (it == m_queues.end())
            return false;
        if (!it->frames.empty()) {
            if (frame)
                *frame = std::move(it->frames.front());
            it->frames.pop_front();
            return true;
        }
        if (timeoutMs <= 0 || m_frameReady.wait_until(locker, deadline) == std::cv_status::timeout)
            return false;
    }
}

int LiveRecordQueue::queuedFrames(LiveDevice *device) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.constFind(device);
    return it == m_queues.constEnd() ? 0 : int(it->frames.size());
}

int LiveRecordQueue::droppedFrames(LiveDevice *device) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.constFind(device);
    return it == m_queues.constEnd() ? 0 : it->dropped;
}
