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
#include <mutex>

struct LiveRecordFrame
{
    QByteArray data;
    int dataType = 0;        // 0 video, 1 audio
    bool keyFrame = false;
    int stream = 0;
    double timestampMs = 0;
};

class LiveRecordQueue : public LiveRecordSink
{
public:
    static constexpr int kDefaultLimit = 75;

    explicit LiveRecordQueue(int limit = kDefaultLimit);

    // Any thread.
    void addDevice(LiveDevice *device);
    void removeDevice(LiveDevice *device); // drops its waiting frames
    bool hasDevice(LiveDevice *device) const;

    void pushFrame(LiveDevice *device, int dataType, const char *data, int length,
                   const ZK_FrameInfo *info) override;

    // Takes the oldest frame of the device; waits up to timeoutMs for one.
    bool takeFrame(LiveDevice *device, LiveRecordFrame *frame, int timeoutMs = 0);
    int queuedFrames(LiveDevice *device) const;
    // Frames dropped for the device since it was added.
    int droppedFrames(LiveDevice *device) const;

private:
    struct DeviceQueue
    {
        std::deque<LiveRecordFrame> frames;
        int dropped = 0;
        bool waitForKeyFrame = false;
    };

    const int m_limit; // immutable
    mutable std::mutex m_mutex;
    std::condition_variable m_frameReady;      // waits on m_mutex
    QHash<LiveDevice *, DeviceQueue> m_queues; // guarded by m_mutex
};
