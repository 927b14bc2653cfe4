/*
 * Keeps one bounded deque of copied frames per registered device under a single mutex. pushFrame
 * fills it on library threads, and takeFrame or takeFrames drain it on the engine's thread. Both
 * takers go through waitForFrames, which sleeps on the device's own condition variable until a
 * frame arrives, wake() is called, the device is removed or the deadline passes.
 */
#include "device/LiveRecordQueue.h"

#include "common/LogWriter.h"
#include "device/LiveDevice.h"

#include <chrono>

// A limit of zero or below falls back to kDefaultLimit, so m_limit is at least 1 and the qBound
// range in setWakeThreshold stays valid.
LiveRecordQueue::LiveRecordQueue(int limit)
    : m_limit(limit > 0 ? limit : kDefaultLimit)
{}

void LiveRecordQueue::setWakeThreshold(int frames)
{
    // A threshold above the limit could never be reached, because the queue stops growing at
    // m_limit. For example, with limit 75 a request of 100 becomes 75.
    m_wakeThreshold = qBound(1, frames, m_limit);
}

void LiveRecordQueue::addDevice(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    // A device already present keeps its queue, so adding it again does not reset its dropped
    // count.
    if (device && !m_queues.contains(device))
        m_queues.insert(device, DeviceQueue());
}

void LiveRecordQueue::removeDevice(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.find(device);
    if (it == m_queues.end())
        return;
    // Waiters are notified before the erase. Each waiter holds its own shared_ptr to the condition
    // variable, and on waking waitForFrames finds no queue and returns null.
    it->ready->notify_all();
    m_queues.erase(it);
}

bool LiveRecordQueue::hasDevice(LiveDevice *device) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_queues.contains(device);
}

void LiveRecordQueue::pushFrame(
        LiveDevice *device, int dataType, const char *data, int length, const ZK_FrameInfo *info)
{
    if (!device || !data || length <= 0)
        return;
    // Only video with a nonzero frameType counts as a key frame, so audio is dropped too while the
    // queue waits for one.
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
    // With limit 75, a frame arriving while 75 are queued is dropped. Every later frame is then
    // dropped until a key frame finds room; a key frame arriving while the queue is still full is
    // dropped as well.
    if (int(queue.frames.size()) >= m_limit) {
        ++queue.dropped;
        queue.waitForKeyFrame = true;
        writeLog(0,
                 "%s-%d, buffer is full, lost frame, count=%d, max_buffer=%d",
                 device->address,
                 device->channel,
                 queue.dropped,
                 m_limit);
        return;
    }
    // This line is reached only when there is room and either no wait was pending or this is a key
    // frame.
    queue.waitForKeyFrame = false;
    LiveRecordFrame frame;
    frame.data = QByteArray(data, length);
    frame.dataType = dataType;
    frame.keyFrame = keyFrame;
    frame.stream = info ? info->stream : 0;
    frame.timestampMs = info ? info->timestamp : 0;
    queue.frames.push_back(std::move(frame));
    if (int(queue.frames.size()) >= m_wakeThreshold)
        queue.ready->notify_all();
}

LiveRecordQueue::DeviceQueue *LiveRecordQueue::waitForFrames(std::unique_lock<std::mutex> &locker,
                                                             LiveDevice *device,
                                                             int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A timeout of zero or below makes the call a poll: the queue is checked once.
    bool timedOut = timeoutMs <= 0;
    for (;;) {
        auto it = m_queues.find(device);
        if (it == m_queues.end())
            return nullptr;
        if (!it->frames.empty()) {
            // Queued frames win over a pending wake, and the flag is cleared so it cannot end a
            // later wait.
            it->woken = false;
            return &it.value();
        }
        if (it->woken) {
            it->woken = false;
            return nullptr;
        }
        if (timedOut)
            return nullptr;
        // Kept alive by the copy while the queue may go meanwhile; after the
        // time is up the queue is looked at once more.
        const std::shared_ptr<std::condition_variable> ready = it->ready;
        // wait_until releases m_mutex while sleeping. Any wake, whether spurious or for another
        // reason, loops back to re-check the queue.
        timedOut = ready->wait_until(locker, deadline) == std::cv_status::timeout;
    }
}

bool LiveRecordQueue::takeFrame(LiveDevice *device, LiveRecordFrame *frame, int timeoutMs)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    DeviceQueue *queue = waitForFrames(locker, device, timeoutMs);
    if (!queue)
        return false;
    // A null frame still pops the oldest frame, which discards it.
    if (frame)
        *frame = std::move(queue->frames.front());
    queue->frames.pop_front();
    return true;
}

bool LiveRecordQueue::takeFrames(LiveDevice *device,
                                 std::vector<LiveRecordFrame> *frames,
                                 int timeoutMs)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    DeviceQueue *queue = waitForFrames(locker, device, timeoutMs);
    if (!queue)
        return false;
    if (frames) {
        for (LiveRecordFrame &frame : queue->frames)
            frames->push_back(std::move(frame));
    }
    // The moved-from entries are removed together, leaving the queue empty.
    queue->frames.clear();
    return true;
}

void LiveRecordQueue::wake(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.find(device);
    if (it == m_queues.end())
        return;
    // If no taker is waiting, the flag stays set, so the next wait on an empty queue returns at
    // once.
    it->woken = true;
    it->ready->notify_all();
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
