// The playback tests' behaviours of the one library fake: every call of the
// playback side is written into a log; record files are read with the record container's
// reader; the "player" decodes a frame at once by calling the decode
// callback with a picture of the header's size and the frame's time stamp.
#pragma once

#include "playback/OmbrelTypes.h"
#include "playback/PlaybackWindow.h"
#include "playback/PlayerDevice.h"
#include "playback/ReplayRender.h"
#include "playback/TaskEvents.h"
#include "tests/support/LibraryFake.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace fake {

// Sets the behaviours of the one library fake (over the real libraries,
// made at the first install) and clears the log.
void install();
LibraryFake &library();
// The calls made since install() or clearCalls(), e.g. "controlReplay(5,2,6,0,20240305101500)".
QStringList calls();
void clearCalls();
// Results the fake gives.
extern std::atomic<int> startReplayResult; // ZK_StartReplay / ZK_StartReplayById
extern std::atomic<int> loginResult;
extern std::atomic<int> queryResult;       // record day and month queries by log-in handle
extern std::atomic<int> saveStreamResult;  // ZK_StartSaveStreamById
extern std::atomic<int> sendCommandResult; // ZK_SendCommand
extern std::atomic<int> recordTimeResult;  // getRecordTimeFromFile; <= -1000: use the file's length
extern std::atomic<int> fullBufferAnswers; // inputVideoData answers -33 this many times first
extern std::atomic<int> decodedFrames;     // pictures handed to the decode callback
extern std::atomic<int> videoInputs;       // inputVideoData calls
extern std::atomic<int> guiThreadOpens;    // openRecordFile calls made in the GUI thread

} // namespace fake

class FakeClock : public PumpClock
{
public:
    int64_t nowMs() override { return m_nowUs.load() / 1000; }
    void sleepUs(int64_t us) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sleeps.push_back(us);
        m_nowUs += us;
    }
    std::vector<int64_t> sleeps()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sleeps;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sleeps.clear();
    }

private:
    std::atomic<int64_t> m_nowUs{1700000000000000LL};
    std::mutex m_mutex;
    std::vector<int64_t> m_sleeps;
};

class RecordingRender : public ReplayRender
{
public:
    void inputFrame(const char *, int, int width, int height, int) override
    {
        const int shown = ++frames;
        lastWidth = width;
        lastHeight = height;
        if (onFrame)
            onFrame(shown);
    }
    void setStopped(bool stopped) override { this->stopped = stopped; }
    void setPaused(bool paused) override { this->paused = paused; }
    void setTimeoutEnabled(bool enabled) override { timeoutEnabled = enabled; }
    void capture(const char *) override {}

    // Runs on the drawing thread after each frame; set while nothing draws.
    std::function<void(int shown)> onFrame;
    std::atomic<int> frames{0};
    std::atomic<int> lastWidth{0};
    std::atomic<int> lastHeight{0};
    std::atomic<bool> stopped{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> timeoutEnabled{true};
};

// Stands in for a playback window: keeps the events the task re-posts.
class StandInWindow : public PlaybackWindow
{
public:
    struct Received
    {
        int type;
        int kind;
        int result;
        int code;
        QString devId;
        quint64 fileSerial;
    };
    QList<Received> received;
    QList<PlayerDevicePtr> removed;

    void removeDevice(PlayerDevicePtr device) override
    {
        removed << device;
        PlaybackWindow::removeDevice(device);
    }

protected:
    void customEvent(QEvent *event) override
    {
        auto *e = dynamic_cast<KorvaneEvent *>(event);
        if (!e)
            return;
        if (!isTaskEvent(int(e->type())))
            return;
        Received r{int(e->type()), 0, e->value(), 0, QString(), 0};
        if (const auto *status = e->payload<TaskStatus>()) {
            r.code = status->status;
        } else if (const auto *reply = e->payload<TaskDeviceReply>()) {
            r.code = reply->type;
        } else if (const auto *search = e->payload<LocalSearchResult>()) {
            r.kind = search->kind;
            r.code = search->monthFlag;
            r.devId = search->devId;
            r.fileSerial = search->fileSerial;
        } else if (const auto *message = e->payload<PlatformPayload>()) {
            r.code = message->code;
        }
        received << r;
    }
};
