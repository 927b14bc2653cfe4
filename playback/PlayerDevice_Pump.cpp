// The local replay pump: a PlayerDevice's own thread reads an open recording
// file frame by frame through ZentrikImpl (which hands the frames to the
// player) and paces the video frames by their durations and the speed.
// Commands arrive as pumpState under pumpMutex; pumpWake wakes the pump from
// pause, step and the end of the file. The next file of a replay that goes on
// (playNextLocalFile) is opened here too, so that the GUI thread never waits
// for a file to open or a player port to end.
#include "playback/PlayerDevice.h"

#include "common/LogWriter.h"
#include "device/LibraryApi.h"
#include "playback/Global.h"
#include "playback/ReplayRender.h"
#include "playback/ZentrikImpl.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

class SystemPumpClock : public PumpClock
{
public:
    int64_t nowMs() override { return QDateTime::currentMSecsSinceEpoch(); }
    void sleepUs(int64_t us) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(us));
    }
};

std::mutex g_clockMutex;
std::shared_ptr<PumpClock> g_clock; // guarded by g_clockMutex

constexpr int kFastSkipSpeed = 4;           // above it the pump also jumps ahead
constexpr int kSkipSeconds = 10;            // each jump (H.265: twice)
constexpr int64_t kSkipPeriodUs = 10000000; // one jump per this much wall time times the speed

} // namespace

std::shared_ptr<PumpClock> pumpClock()
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (!g_clock)
        g_clock = std::make_shared<SystemPumpClock>();
    return g_clock;
}

void setPumpClock(std::shared_ptr<PumpClock> clock)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock = std::move(clock);
}

int PlayerDevice::startLocalReplay(int param, const char *path)
{
    // A file still open (the pump waits at its end, or is paused) is closed
    // first: the pump must never read a handle that is being replaced.
    if (fileHandle != 0)
        stopLocalReplay();
    if (render)
        render->setStopped(false);
    auto self = shared_from_this();
    // No pump runs: the file's number is set before anything of it is read.
    fileSerial = ++lastFileSerial;
    const int ret = ZentrikImpl::instance()->openLocalFile(self, path);
    if (ret != 0) {
        // The file may be open while its header could not start a player port.
        if (fileHandle != 0)
            ZentrikImpl::instance()->closeLocalFile(self);
        return ret;
    }
    askedFileSerial = fileSerial;
    Global::instance()->notifyRecordStatusChange(self);
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        pumpRunning = true;
    }
    if (isRunning())
        wakePump();
    else
        start(QThread::InheritPriority);
    return 0;
}

int PlayerDevice::playNextLocalFile(const char *path)
{
    if (!path || !*path)
        return -1;
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        if (!pumpRunning || pumpExit || fileHandle == 0)
            return -1;
        pumpNextFile = path;
        pumpNextSerial = ++lastFileSerial;
        askedFileSerial = pumpNextSerial;
        pumpNextSeek = -1;
        pumpState = 0;
        pumpStateSerial = ++pumpWakeSerial;
        nextFilePending = true;
    }
    pumpWake.notify_all();
    return 0;
}

void PlayerDevice::applyReplaySpeed()
{
    const int64_t port = replayPort.load();
    if (port >= 0)
        ombrelApi().setPlayMode(static_cast<int>(port),
                                speed != 0 ? OM_PLAYMODE_FAST : OM_PLAYMODE_NORMAL);
}

bool PlayerDevice::isCurrentLocalFile(uint64_t serial) const
{
    return fileHandle != 0 && serial != 0 && serial == askedFileSerial;
}

int PlayerDevice::controlLocalReplay(int code, int value)
{
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        pumpState = code;
        pumpStateSerial = pumpWakeSerial;
    }
    switch (code) {
    case REPLAY_FASTER:
    case REPLAY_SLOWER:
        applyReplaySpeed();
        return 0;
    case REPLAY_SEEK: {
        // While the next file opens, the seek is meant for it.
        std::unique_lock<std::mutex> lock(pumpMutex);
        if (nextFilePending) {
            pumpNextSeek = value;
            return 0;
        }
        lock.unlock();
        return ZentrikImpl::instance()->seekLocalFile(shared_from_this(), value);
    }
    case REPLAY_RESUME:
    case REPLAY_STEP:
        wakePump();
        return 0;
    default:
        return 0;
    }
}

int PlayerDevice::stopLocalReplay()
{
    if (render)
        render->setStopped(true);
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        pumpState = REPLAY_STOP;
        pumpExit = true;
        ++pumpWakeSerial;
        pumpNextFile.clear();
        pumpNextSeek = -1;
    }
    pumpWake.notify_all();
    if (isRunning() && QThread::currentThread() != this)
        wait();
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        pumpRunning = false;
        nextFilePending = false;
    }
    askedFileSerial = 0;
    int ret = 0;
    if (fileHandle != 0)
        ret = ZentrikImpl::instance()->closeLocalFile(shared_from_this());
    lastPaceTime = 0;
    return ret;
}

void PlayerDevice::wakePump()
{
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        ++pumpWakeSerial;
    }
    pumpWake.notify_all();
}

bool PlayerDevice::waitForWake()
{
    std::unique_lock<std::mutex> lock(pumpMutex);
    const uint64_t seen = pumpWakeSerial;
    pumpWake.wait(lock, [&] { return pumpExit || pumpWakeSerial != seen; });
    return !pumpExit;
}

bool PlayerDevice::isH265File() const
{
    return localHeader
           && std::strncmp(
                      localHeader->media.video.name, "H265", sizeof(localHeader->media.video.name))
                      == 0;
}

bool PlayerDevice::goOnWithFile(const PlayerDevicePtr &self,
                                const std::string &path,
                                uint64_t serial)
{
    auto impl = ZentrikImpl::instance();
    const int before = fileHandle;
    const int ret = impl->openNextLocalFile(self, path.c_str());
    // Its ends carry its number from now on; the port of the file before has
    // ended, so none of that file's frames can tell its end under it.
    if (fileHandle != before)
        fileSerial = serial;
    int seek = -1;
    {
        std::lock_guard<std::mutex> lock(pumpMutex);
        seek = pumpNextSeek;
        pumpNextSeek = -1;
        // A file asked for meanwhile is taken at the loop's top.
        if (pumpNextFile.empty())
            nextFilePending = false;
    }
    lastPaceTime = 0;
    if (ret != 0) {
        // Under the failed file's own number: the file before stays open, and
        // its ends told meanwhile are not news any more.
        Global::instance()->postLocalSearch(
                LOCAL_REPLAY_OPEN_FAILED, devId.c_str(), 0, nullptr, serial);
        return false;
    }
    if (seek >= 0)
        impl->seekLocalFile(self, seek);
    return true;
}

void PlayerDevice::run()
{
    runLocalReplay();
}

void PlayerDevice::runLocalReplay()
{
    auto impl = ZentrikImpl::instance();
    auto clock = pumpClock();
    // Held weakly: the record must never be destroyed on its own thread.
    std::weak_ptr<PlayerDevice> weakSelf = weak_from_this();
    // Every end of the pump passes here with pumpMutex held, so that no next
    // file is handed to a pump that no longer takes it.
    auto ended = [this] { pumpRunning = false; };
    for (;;) {
        PlayerDevicePtr self = weakSelf.lock();
        if (!self)
            return;
        std::unique_lock<std::mutex> lock(pumpMutex);
        if (pumpExit)
            return ended();
        if (!pumpNextFile.empty()) {
            std::string next;
            next.swap(pumpNextFile);
            const uint64_t serial = pumpNextSerial;
            lock.unlock();
            if (goOnWithFile(self, next, serial))
                continue;
            // Nothing to read: wait, as at the end of a file, for what the
            // window does (it stops the replay).
            self.reset();
            lock.lock();
            const uint64_t failedAt = pumpWakeSerial;
            pumpWake.wait(lock, [&] {
                return pumpExit || pumpWakeSerial != failedAt || !pumpNextFile.empty();
            });
            if (pumpExit)
                return ended();
            continue;
        }
        // A wake that comes while a frame is read still counts for the next wait.
        uint64_t seen = pumpWakeSerial;
        lock.unlock();

        if (impl->readLocalFrame(self) < 1) {
            Global::instance()->postLocalSearch(
                    LOCAL_REPLAY_FINISHED, devId.c_str(), 0, nullptr, fileSerial);
            self.reset();
            lock.lock();
            pumpWake.wait(lock, [&] { return pumpExit || pumpWakeSerial != seen; });
            if (pumpExit)
                return ended();
            continue;
        }
        if (!frameIsVideo)
            continue;

        const int64_t now = clock->nowMs();
        const int64_t elapsed = lastPaceTime > 0 ? now - lastPaceTime : 0;
        PlayerDevicePtr keep = std::move(self); // dropped while waiting
        lock.lock();
        const int state = pumpState;
        if (state == REPLAY_PAUSE || state == REPLAY_STEP) {
            // Wait for a wake given after this state was set. A step given
            // while this frame was read or drawn has already woken the pump.
            const uint64_t from = std::max(seen, pumpStateSerial);
            lock.unlock();
            keep.reset();
            lock.lock();
            pumpHeld = true;
            pumpWake.wait(lock, [&] { return pumpExit || pumpWakeSerial > from; });
            pumpHeld = false;
            if (pumpExit)
                return ended();
            lock.unlock();
            lastPaceTime = clock->nowMs();
            continue;
        }
        if (state == REPLAY_STOP)
            return ended();
        lock.unlock();

        const int currentSpeed = speed;
        int64_t waitMs = frameDuration - elapsed;
        if (currentSpeed > 0)
            waitMs /= currentSpeed;
        else if (currentSpeed < 0)
            waitMs *= -currentSpeed;
        if (waitMs > 0)
            clock->sleepUs(waitMs * 1000);

        if (currentSpeed > kFastSkipSpeed) {
            const bool h265 = isH265File();
            clock->sleepUs((h265 ? 2 : 1) * kSkipPeriodUs / currentSpeed);
            const int at = impl->getLocalFilePosition(keep);
            if (at >= 0)
                impl->seekLocalFile(keep, at + (h265 ? 2 : 1) * kSkipSeconds);
        }
        lastPaceTime = clock->nowMs();
        writeLog(20,
                 "Local replay: duration=%lld, diff=%lld",
                 static_cast<long long>(frameDuration),
                 static_cast<long long>(waitMs));
    }
}
