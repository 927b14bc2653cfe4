// A bounded frame queue per recorded device, the record hook's standard sink.
//
// The record engine adds a device before it attaches to its stream and takes
// frames out on its own thread. Drop policy: when a device's queue already
// holds `limit` frames the new frame is dropped and logged ("%s-%d, buffer is
// full, lost frame, count=%d, max_buffer=%d"), and every later frame of the
// device is dropped until the next video key frame, so a recording never
// resumes in the middle of a group of pictures. Frames of devices without a
// queue are ignored.
#pragma once

#include "device/LiveRecordSink.h"

#include <QByteArray>
#include <QHash>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

struct LiveRecordFrame
{
    QByteArray data;
    int dataType = 0; // 0 video, 1 audio
    bool keyFrame = false;
    int stream = 0;
    double timestampMs = 0;
};

class LiveRecordQueue : public LiveRecordSink
{
public:
    static constexpr int kDefaultLimit = 75;

    explicit LiveRecordQueue(int limit = kDefaultLimit);

    // A waiting taker is woken once its device's queue holds this many
    // frames (default 1: at every frame); a larger number lets the taker
    // work in batches at its own pace. Set before frames flow.
    void setWakeThreshold(int frames);

    // Any thread.
    void addDevice(LiveDevice *device);
    void removeDevice(LiveDevice *device); // drops its waiting frames
    bool hasDevice(LiveDevice *device) const;

    void pushFrame(LiveDevice *device,
                   int dataType,
                   const char *data,
                   int length,
                   const ZK_FrameInfo *info) override;

    // Takes the oldest frame of the device; waits up to timeoutMs for one
    // (wake() ends the wait).
    bool takeFrame(LiveDevice *device, LiveRecordFrame *frame, int timeoutMs = 0);
    // Appends every queued frame of the device to *frames (oldest first);
    // waits up to timeoutMs for the first one. False when nothing was taken
    // (no queue, nothing came, or wake() ended the wait).
    bool takeFrames(LiveDevice *device, std::vector<LiveRecordFrame> *frames, int timeoutMs = 0);
    // Ends a wait of takeFrames / takeFrame on the device at once.
    void wake(LiveDevice *device);
    int queuedFrames(LiveDevice *device) const;
    // Frames dropped for the device since it was added.
    int droppedFrames(LiveDevice *device) const;

private:
    struct DeviceQueue
    {
        std::deque<LiveRecordFrame> frames;
        int dropped = 0;
        bool waitForKeyFrame = false;
        bool woken = false; // wake() asked the waiting taker to return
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
