#include "playback/ReplayRestarts.h"

#include "common/DeviceKind.h"
#include "common/LogWriter.h"
#include "device/MessageCodes.h"
#include "playback/Global.h"
#include "playback/PlaybackWindow.h"
#include "playback/ReplayRender.h"
#include "playback/ZentrikImpl.h"

#include <QDateTime>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace {

constexpr int kDefaultPauseMs = 300;
// The library answers a start within its connect and open time-outs (8 s);
// a restart whose answer never comes (the log-in went) ends after this.
constexpr int kAnswerWaitMs = 10000;
constexpr int kWorkerThreads = 4;
constexpr int kPaused = 1; // PlayerDevice::playState of a paused replay

int g_pauseMs = kDefaultPauseMs; // GUI thread only

std::string timeText(int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms)
            .toString(QStringLiteral("yyyyMMddHHmmss"))
            .toStdString();
}

} // namespace

// A stop on the worker, which cancel() may wait for.
struct ReplayRestarts::StopJob
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false; // guarded by mutex

    void finish()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return finished; });
    }
};

ReplayRestarts::ReplayRestarts()
{
    m_workers.setMaxThreadCount(kWorkerThreads);
}

ReplayRestarts::~ReplayRestarts()
{
    // At exit: nothing is logged any more, the stops under way are waited for.
    m_workers.waitForDone();
    m_restarts.clear();
}

int ReplayRestarts::pauseMs()
{
    return g_pauseMs;
}

void ReplayRestarts::setPauseMs(int ms)
{
    g_pauseMs = std::max(0, ms);
}

ReplayRestarts::Restarts::iterator ReplayRestarts::find(const PlayerDevice *device)
{
    auto it = m_restarts.find(device);
    // Left by a record that is gone (a stop under way holds its record).
    if (it != m_restarts.end() && it->second.device.expired()) {
        m_restarts.erase(it);
        return m_restarts.end();
    }
    return it;
}

bool ReplayRestarts::request(const PlayerDevicePtr &device, int64_t timeMs, int64_t recordStart)
{
    if (!device || device->localMode)
        return false;
    auto it = find(device.get());
    if (it != m_restarts.end()) {
        ++it->second.dropped;
        return false;
    }
    Restart &restart = m_restarts[device.get()];
    restart.device = device;
    restart.time = timeMs > 0 ? timeText(timeMs) : std::string();
    restart.recordStart = recordStart;
    writeLog(5,
             "replay restart of %s from %s",
             device->devId.c_str(),
             restart.time.empty() ? "where it plays" : restart.time.c_str());
    stopOnWorker(device, restart);
    return true;
}

bool ReplayRestarts::isUnderWay(const PlayerDevice *device)
{
    return find(device) != m_restarts.end();
}

bool ReplayRestarts::isBeforeStart(const PlayerDevice *device)
{
    const auto it = find(device);
    return it != m_restarts.end() && it->second.step != Step::Starting;
}

void ReplayRestarts::seekTo(const PlayerDevice *device, const std::string &time)
{
    const auto it = find(device);
    if (it != m_restarts.end() && it->second.step != Step::Starting)
        it->second.time = time;
}

void ReplayRestarts::stopOnWorker(const PlayerDevicePtr &device, Restart &restart)
{
    restart.step = Step::Stopping;
    restart.serial = ++m_serial;
    restart.stop = std::make_shared<StopJob>();
    const uint64_t serial = restart.serial;
    std::shared_ptr<StopJob> job = restart.stop;
    PlayerDevicePtr held = device;
    m_workers.start([this, held, job, serial]() mutable {
        ZentrikImpl::instance()->stopReplay(held);
        job->finish();
        // The record's last reference, if it is one, goes on the GUI thread.
        QMetaObject::invokeMethod(
                this,
                [this, device = std::move(held), serial] { stopped(device.get(), serial); },
                Qt::QueuedConnection);
    });
}

void ReplayRestarts::stopped(const PlayerDevice *device, uint64_t serial)
{
    auto it = m_restarts.find(device);
    if (it == m_restarts.end() || it->second.serial != serial)
        return;
    Restart &restart = it->second;
    restart.stop.reset();
    restart.step = Step::Pausing;
    restart.serial = ++m_serial;
    const uint64_t next = restart.serial;
    const int pause = g_pauseMs << std::min(restart.refusals, kMaxRefusals);
    QTimer::singleShot(pause, this, [this, device, next] { start(device, next); });
}

void ReplayRestarts::start(const PlayerDevice *device, uint64_t serial)
{
    auto it = m_restarts.find(device);
    if (it == m_restarts.end() || it->second.serial != serial)
        return;
    Restart &restart = it->second;
    const PlayerDevicePtr record = restart.device.lock();
    if (!record) {
        m_restarts.erase(it);
        return;
    }
    if (restart.recordStart > 0 && double(restart.recordStart) != record->baseTime) {
        // Another record: its position counts from its own start.
        record->baseTime = double(restart.recordStart);
        record->position = 0;
    }
    if (!restart.time.empty()) {
        record->startTime = restart.time;
    } else if (const double position = record->position.load(); position != 0) {
        record->startTime = timeText(static_cast<int64_t>(record->baseTime + position));
    }
    record->nearEndNoted = false;
    // The cell keeps its last picture until the new replay's first; its
    // stall watch starts again from now.
    if (record->render)
        record->render->setTimeoutEnabled(true);
    restart.step = Step::Starting;
    restart.serial = ++m_serial;
    if (ZentrikImpl::instance()->startReplay(record, record->startTime.c_str()) != 0) {
        finish(it, "refused by the library");
        Global::instance()->notifyRecordStatusChange(record);
        if (PlaybackWindow *window = Global::instance()->recordWindow())
            window->replayRestartFailed(record);
        return;
    }
    if (isCloudKind(record->kind)) {
        // A cloud replay is not answered with a 3002.
        finish(it, "started");
        applyControls(record);
        return;
    }
    const uint64_t next = restart.serial;
    QTimer::singleShot(kAnswerWaitMs, this, [this, device, next] { answerTimedOut(device, next); });
}

void ReplayRestarts::answerTimedOut(const PlayerDevice *device, uint64_t serial)
{
    auto it = m_restarts.find(device);
    if (it != m_restarts.end() && it->second.serial == serial)
        finish(it, "not answered");
}

ReplayRestarts::Answer ReplayRestarts::answered(const PlayerDevicePtr &device, int failure)
{
    auto it = find(device.get());
    if (it == m_restarts.end() || it->second.step != Step::Starting)
        return Answer::NotARestart;
    Restart &restart = it->second;
    if (failure == 0) {
        finish(it, "playing");
        applyControls(device);
        return Answer::Done;
    }
    if (failure == REPLY_FAILURE_MAX_CONNECTIONS && restart.refusals < kMaxRefusals) {
        // The device may still count the connection before: the refused
        // replay is let go, and started again after a longer pause.
        ++restart.refusals;
        writeLog(5,
                 "replay restart of %s refused for too many connections (%d of %d)",
                 device->devId.c_str(),
                 restart.refusals,
                 kMaxRefusals);
        stopOnWorker(device, restart);
        return Answer::Retried;
    }
    finish(it, "refused");
    return Answer::GivenUp;
}

void ReplayRestarts::applyControls(const PlayerDevicePtr &device)
{
    auto impl = ZentrikImpl::instance();
    const int speed = device->speed.load();
    if (speed > 0)
        impl->controlReplay(device, REPLAY_FASTER, speed, nullptr);
    else if (speed < 0)
        impl->controlReplay(device, REPLAY_SLOWER, speed, nullptr);
    if (device->playState.load() == kPaused)
        impl->controlReplay(device, REPLAY_PAUSE, 0, nullptr);
}

void ReplayRestarts::finish(Restarts::iterator it, const char *outcome)
{
    const PlayerDevicePtr device = it->second.device.lock();
    writeLog(5,
             "replay restart of %s %s; %d repeated requests dropped meanwhile",
             device ? device->devId.c_str() : "(gone)",
             outcome,
             it->second.dropped);
    m_restarts.erase(it);
}

void ReplayRestarts::cancel(const PlayerDevice *device)
{
    auto it = m_restarts.find(device);
    if (it == m_restarts.end())
        return;
    // A stop under way is waited for: after it, no callback of the replay before.
    if (std::shared_ptr<StopJob> stop = it->second.stop)
        stop->wait();
    finish(it, "cancelled");
}

void ReplayRestarts::cancelAll()
{
    while (!m_restarts.empty())
        cancel(m_restarts.begin()->first);
}
