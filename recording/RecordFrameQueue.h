// The record engine's frame queue: one bounded queue per recorded device.
// It implements the record hook (LiveRecordSink), which the engine hands
// every frame to, so a recorded frame stays in recording/ from the data
// callback on (a test may install the queue as the hook by itself).
//
// The record engine adds a device before it attaches to its stream and takes
// frames out on its own thread. Drop policy (limit L, 75 for the engine):
//  - a video key frame is refused while the queue holds more than L frames;
//  - any other frame is refused while the queue holds more than L frames and
//    no spare buffer for it is left (spares come back from the taker, see
//    recycle), so a burst of pictures between two key frames can use the
//    spares the taker returned meanwhile;
//  - a refusal is logged ("%s-%d, buffer is full, lost frame, count=%d,
//    max_buffer=%d") and every later frame of the device is dropped until
//    the next video key frame, so a recording never resumes in the middle of
//    a group of pictures;
//  - a taker that finds more than L frames queued takes them all but logs
//    "%s-%d, buffer is full, lost frame, valid_count_p=%d, max_buffer=%d"
//    and counts a drop, so the input skips to the next key frame and the
//    taker catches up.
// Frame buffers are kept for reuse: at most 4 spare key-frame buffers and
// 26 others per device (a new queue starts with one spare key buffer), so a
// reused buffer's capacity fits the next frame of its kind. Frames of
// devices without a queue are ignored.
#pragma once

#include "device/LiveRecordSink.h"

#include <QByteArray>
#include <QHash>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

struct QueuedFrame
{
    QByteArray data;
    int dataType = 0; // 0 video, 1 audio
    bool keyFrame = false;
    int stream = 0;
    double timestampMs = 0;
};

class RecordFrameQueue : public LiveRecordSink
{
public:
    static constexpr int kDefaultLimit = 75;
    static constexpr int kMaxSpareKeyBuffers = 4;
    static constexpr int kMaxSpareOtherBuffers = 26;

    explicit RecordFrameQueue(int limit = kDefaultLimit);

    // A waiting taker is woken once its device's queue holds this many
    // frames (default 1: at every frame); a larger number lets the taker
    // work in batches at its own pace. Set before frames flow.
    void setWakeThreshold(int frames);

    // Any thread.
    void addDevice(LiveDevice *device);
    void removeDevice(LiveDevice *device); // drops its waiting frames and spares
    bool hasDevice(LiveDevice *device) const;

    void pushFrame(LiveDevice *device,
                   int dataType,
                   const char *data,
                   int length,
                   const ZK_FrameInfo *info) override;

    // Takes the oldest frame of the device; waits up to timeoutMs for one
    // (wake() ends the wait).
    bool takeFrame(LiveDevice *device, QueuedFrame *frame, int timeoutMs = 0);
    // Appends every queued frame of the device to *frames (oldest first);
    // waits up to timeoutMs for the first one. False when nothing was taken
    // (no queue, nothing came, or wake() ended the wait). Checks the backlog
    // (see the drop policy). *taken (may be null) grows by the frames taken,
    // under the queue's lock: a reader of queuedFrames and of that count never
    // sees a batch in neither.
    bool takeFrames(LiveDevice *device,
                    std::vector<QueuedFrame> *frames,
                    int timeoutMs = 0,
                    std::atomic<qint64> *taken = nullptr);
    // Gives taken frames back as spare buffers (key frames to the key
    // spares, the others to the other spares, each kept up to its cap);
    // frames is left empty.
    void recycle(LiveDevice *device, std::vector<QueuedFrame> *frames);
    // Ends a wait of takeFrames / takeFrame on the device at once.
    void wake(LiveDevice *device);
    int queuedFrames(LiveDevice *device) const;
    // Frames dropped for the device since it was added.
    int droppedFrames(LiveDevice *device) const;
    // Spare buffers of the device: key frames, other frames.
    void spareBuffers(LiveDevice *device, int *key, int *other) const;

private:
    struct DeviceQueue
    {
        std::deque<QueuedFrame> frames;
        std::vector<QByteArray> keySpares;   // at most kMaxSpareKeyBuffers
        std::vector<QByteArray> otherSpares; // at most kMaxSpareOtherBuffers
        int dropped = 0;                     // frames lost since the device was added
        int dropCount = 0;  // refusals since the last accepted key frame; non-zero: skip to it
        bool woken = false; // wake() asked the waiting taker to return
        int loggedKeySpares = -1; // spare counts last logged, and when
        int loggedOtherSpares = -1;
        std::chrono::steady_clock::time_point loggedAt;
        // The device's taker waits on it (with m_mutex), so a frame wakes
        // only its own device's thread.
        std::shared_ptr<std::condition_variable> ready
                = std::make_shared<std::condition_variable>();
    };

    // With m_mutex held: the device's queue once it has a frame; null when
    // it has none, the time is up or wake() was called.
    DeviceQueue *
    waitForFrames(std::unique_lock<std::mutex> &locker, LiveDevice *device, int timeoutMs);

    const int m_limit;       // immutable
    int m_wakeThreshold = 1; // set before frames flow
    mutable std::mutex m_mutex;
    QHash<LiveDevice *, DeviceQueue> m_queues; // guarded by m_mutex
};
