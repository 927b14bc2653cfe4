/*
 * Buffers frames per device between the stream callback and that device's record thread. pushFrame
 * copies a frame into a reused buffer and queues it, waking the taker once wakeThreshold frames
 * are waiting. takeFrame and takeFrames wait on the device's condition variable and take frames
 * off the queue; recycle returns the emptied buffers to the device's key-frame and other-frame
 * spare pools. Once the queue passes its limit, dropCount makes pushFrame drop every non-key frame
 * until the next key frame, so the recording resumes where it can be decoded. One mutex guards the
 * map and all queues, but frame data is copied outside it.
 */
#include "recording/RecordFrameQueue.h"

#include "common/LogWriter.h"
#include "device/LiveDevice.h"

#include <chrono>
#include <cstring>

namespace {

// Keeps the spare's capacity: a buffer that is not shared is resized in place.
void fill(QByteArray *buffer, const char *data, int length)
{
    // If the buffer is detached and large enough, resize keeps its allocation, so a recycled spare
    // is refilled without a new allocation.
    buffer->resize(length);
    std::memcpy(buffer->data(), data, size_t(length));
}

} // namespace

RecordFrameQueue::RecordFrameQueue(int limit)
    : m_limit(limit > 0 ? limit : kDefaultLimit)
{}

void RecordFrameQueue::setWakeThreshold(int frames)
{
    // Clamped to 1..limit: with a limit of 100, 0 becomes 1 and 500 becomes 100.
    m_wakeThreshold = qBound(1, frames, m_limit);
}

void RecordFrameQueue::addDevice(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    if (!device || m_queues.contains(device))
        return;
    DeviceQueue queue;
    queue.keySpares.emplace_back(); // one spare key buffer to begin with
    m_queues.insert(device, std::move(queue));
}

void RecordFrameQueue::removeDevice(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.find(device);
    if (it == m_queues.end())
        return;
    // Waiters are woken before the erase. Each one holds its own copy of the shared condition
    // variable, finds the device gone on its next check and returns without a frame.
    it->ready->notify_all();
    m_queues.erase(it);
}

bool RecordFrameQueue::hasDevice(LiveDevice *device) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    return m_queues.contains(device);
}

void RecordFrameQueue::pushFrame(
        LiveDevice *device, int dataType, const char *data, int length, const ZK_FrameInfo *info)
{
    if (!device || !data || length <= 0)
        return;
    // Only video data (type 0) with a non-zero frame type counts as a key frame; a frame without
    // info never does.
    const bool keyFrame = dataType == 0 && info && info->frameType != 0;
    QByteArray buffer;
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        auto it = m_queues.find(device);
        if (it == m_queues.end())
            return;
        DeviceQueue &queue = it.value();
        // While skipping, each non-key frame is only counted. A key frame ends the skip and is
        // then checked against the limit like any other.
        if (queue.dropCount != 0) {
            if (!keyFrame) {
                ++queue.dropped;
                return;
            }
            queue.dropCount = 0;
        }
        // Over the limit, a key frame is dropped, and so is a non-key frame when no spare is left;
        // a non-key frame with a spare is still queued. With a limit of 3 and 4 queued, a key
        // frame is dropped and sets dropCount, so the following non-key frames are dropped too.
        const bool over = int(queue.frames.size()) > m_limit;
        std::vector<QByteArray> &spares = keyFrame ? queue.keySpares : queue.otherSpares;
        if (over && (keyFrame || spares.empty())) {
            ++queue.dropped;
            ++queue.dropCount;
            writeLog(0,
                     "%s-%d, buffer is full, lost frame, count=%d, max_buffer=%d",
                     device->address,
                     device->channel,
                     queue.dropCount,
                     m_limit);
            return;
        }
        // With no spare, the buffer stays empty and fill allocates it.
        if (!spares.empty()) {
            buffer = std::move(spares.back());
            spares.pop_back();
        }
    }
    // Copied without the lock: one stream thread feeds a device, so its
    // frames stay in order.
    fill(&buffer, data, length);
    QueuedFrame frame;
    frame.data = std::move(buffer);
    frame.dataType = dataType;
    frame.keyFrame = keyFrame;
    frame.stream = info ? info->stream : 0;
    frame.timestampMs = info ? info->timestamp : 0;
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.find(device);
    if (it == m_queues.end())
        return; // removed meanwhile
    it->frames.push_back(std::move(frame));
    // Fewer than the threshold queued: no notify, and the taker finds the frames on its next
    // wake-up or timeout.
    if (int(it->frames.size()) >= m_wakeThreshold)
        it->ready->notify_all();
}

RecordFrameQueue::DeviceQueue *RecordFrameQueue::waitForFrames(std::unique_lock<std::mutex> &locker,
                                                               LiveDevice *device,
                                                               int timeoutMs)
{
    // The deadline is fixed once, so a spurious wake-up does not extend the total wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // A timeout of zero or less checks the queue once without waiting.
    bool timedOut = timeoutMs <= 0;
    for (;;) {
        auto it = m_queues.find(device);
        if (it == m_queues.end())
            return nullptr;
        if (!it->frames.empty()) {
            // A pending wake flag is cleared along with taking frames, so it cannot cut short a
            // later wait.
            it->woken = false;
            return &it.value();
        }
        // Set by wake(): the taker returns without frames, and the flag is used up.
        if (it->woken) {
            it->woken = false;
            return nullptr;
        }
        if (timedOut)
            return nullptr;
        // Kept alive by the copy while the queue may go meanwhile; after the
        // time is up the queue is looked at once more.
        const std::shared_ptr<std::condition_variable> ready = it->ready;
        timedOut = ready->wait_until(locker, deadline) == std::cv_status::timeout;
    }
}

bool RecordFrameQueue::takeFrame(LiveDevice *device, QueuedFrame *frame, int timeoutMs)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    DeviceQueue *queue = waitForFrames(locker, device, timeoutMs);
    if (!queue)
        return false;
    if (frame)
        *frame = std::move(queue->frames.front());
    queue->frames.pop_front();
    return true;
}

bool RecordFrameQueue::takeFrames(LiveDevice *device,
                                  std::vector<QueuedFrame> *frames,
                                  int timeoutMs,
                                  std::atomic<qint64> *taken)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    DeviceQueue *queue = waitForFrames(locker, device, timeoutMs);
    if (!queue)
        return false;
    // The queue grew past the limit before the taker got here: setting dropCount makes pushFrame
    // skip to the next key frame.
    if (int(queue->frames.size()) > m_limit) {
        // The taker fell behind: the input skips to the next key frame.
        ++queue->dropCount;
        writeLog(1,
                 "%s-%d, buffer is full, lost frame, valid_count_p=%d, max_buffer=%d",
                 device->address,
                 device->channel,
                 int(queue->frames.size()),
                 m_limit);
    }
    // With a null vector the queued frames are discarded; taken is counted only when frames are
    // handed over.
    if (frames) {
        frames->reserve(frames->size() + queue->frames.size());
        for (QueuedFrame &frame : queue->frames)
            frames->push_back(std::move(frame));
        if (taken)
            *taken += qint64(queue->frames.size());
    }
    queue->frames.clear();
    return true;
}

void RecordFrameQueue::recycle(LiveDevice *device, std::vector<QueuedFrame> *frames)
{
    if (!frames)
        return;
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.find(device);
    if (it != m_queues.end()) {
        DeviceQueue &queue = it.value();
        for (QueuedFrame &frame : *frames) {
            std::vector<QByteArray> &spares = frame.keyFrame ? queue.keySpares : queue.otherSpares;
            const size_t cap = size_t(frame.keyFrame ? kMaxSpareKeyBuffers : kMaxSpareOtherBuffers);
            // Only a buffer no one else holds keeps its capacity for reuse.
            if (spares.size() < cap && frame.data.isDetached())
                spares.push_back(std::move(frame.data));
        }
        // The spare counts, when they changed, at most once a minute a device.
        const int key = int(queue.keySpares.size());
        const int other = int(queue.otherSpares.size());
        const auto now = std::chrono::steady_clock::now();
        // loggedKeySpares starts below zero, so the first change is logged at once; later changes
        // are logged only after a minute has passed.
        if ((key != queue.loggedKeySpares || other != queue.loggedOtherSpares)
            && (queue.loggedKeySpares < 0 || now - queue.loggedAt >= std::chrono::minutes(1))) {
            queue.loggedKeySpares = key;
            queue.loggedOtherSpares = other;
            queue.loggedAt = now;
            writeLog(3,
                     "input record stream i buf size=%d, ip=%s, ch=%d",
                     key,
                     device->address,
                     device->channel + 1);
            writeLog(3,
                     "input record stream p buf size=%d, ip=%s, ch=%d",
                     other,
                     device->address,
                     device->channel + 1);
        }
    }
    locker.unlock();
    // An unknown device keeps no spares, so all its buffers are freed here as well.
    frames->clear(); // buffers beyond the caps are freed here, without the lock
}

void RecordFrameQueue::wake(LiveDevice *device)
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.find(device);
    if (it == m_queues.end())
        return;
    // Makes the next or current wait return false even though no frame arrived.
    it->woken = true;
    it->ready->notify_all();
}

int RecordFrameQueue::queuedFrames(LiveDevice *device) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.constFind(device);
    return it == m_queues.constEnd() ? 0 : int(it->frames.size());
}

int RecordFrameQueue::droppedFrames(LiveDevice *device) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.constFind(device);
    return it == m_queues.constEnd() ? 0 : it->dropped;
}

void RecordFrameQueue::spareBuffers(LiveDevice *device, int *key, int *other) const
{
    std::unique_lock<std::mutex> locker(m_mutex);
    auto it = m_queues.constFind(device);
    // An unknown device reports 0 spares of each kind.
    if (key)
        *key = it == m_queues.constEnd() ? 0 : int(it->keySpares.size());
    if (other)
        *other = it == m_queues.constEnd() ? 0 : int(it->otherSpares.size());
}
