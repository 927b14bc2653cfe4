// Device and cloud replays that start again in their cells: one that broke
// off (3010 with a failure), one whose picture stalled, and one the device
// refused for too many connections because it still counted the connection
// of the replay before. A device that repeats itself is answered once: a
// replay has at most one restart under way, and a restart asked for while
// one is under way is dropped (counted and logged when it is done).
//
// A restart goes through these steps:
//   stopping  the library stop of the replay before, on a worker thread (it
//             waits for the library's replay thread and the player's port);
//   pausing   a pause on a GUI-thread timer, so that the device closes the
//             connection before the new one comes (pauseMs(), doubled after
//             each refusal);
//   starting  the library's start call on the GUI thread, then the device's
//             3002 answer (a cloud replay has none: done at the start call).
// A refusal for too many connections goes back to stopping, a few times;
// then it is let through to the window, which stops the cell with its hint.
// A seek, pause or speed given before the start is applied to the new replay.
//
// cancel() ends a device's restart (the operator's stop, a new start, the
// log-out, the window's close): a stop under way on the worker is waited for,
// so that after cancel() returns nothing of the restart runs and no library
// callback refers to the replay before.
//
// Threads: GUI thread only; the worker only stops the replay and posts back.
#pragma once

#include "playback/PlayerDevice.h"

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class ReplayRestarts : public QObject
{
public:
    ReplayRestarts();
    ~ReplayRestarts() override;

    // Starts the device's replay again from timeMs (ms since 1970; 0: from
    // where it plays when the new replay starts). recordStart > 0: it plays
    // another record from then on (the device's baseTime). False when a
    // restart of the device is under way already: the request is dropped.
    bool request(const PlayerDevicePtr &device, int64_t timeMs, int64_t recordStart);
    bool isUnderWay(const PlayerDevice *device);
    // Under way and its new replay not started yet: the operator's controls
    // go to the restart (a seek sets its time; pause and speed are applied
    // once it is answered).
    bool isBeforeStart(const PlayerDevice *device);
    void seekTo(const PlayerDevice *device, const std::string &time);

    enum class Answer {
        NotARestart, // no restart of the device waits for an answer
        Done,        // the restarted replay plays
        Retried,     // refused for too many connections: started again after a pause
        GivenUp,     // refused: the window acts as for any refusal
    };
    // The device's answer (3002) to a replay start: failure 0 or its code.
    Answer answered(const PlayerDevicePtr &device, int failure);

    void cancel(const PlayerDevice *device);
    void cancelAll();

    // The pause before a restarted replay starts (300 ms); tests shorten it.
    static int pauseMs();
    static void setPauseMs(int ms);
    // Refusals for too many connections answered by starting again.
    static constexpr int kMaxRefusals = 3;

private:
    struct StopJob;
    enum class Step { Stopping, Pausing, Starting };
    struct Restart
    {
        std::weak_ptr<PlayerDevice> device;
        uint64_t serial = 0; // of the step under way: a late step of an ended restart is ignored
        Step step = Step::Stopping;
        std::string time; // "yyyyMMddHHmmss"; empty: where it plays
        int64_t recordStart = 0;
        int refusals = 0;
        int dropped = 0;
        std::shared_ptr<StopJob> stop; // while stopping
    };

    using Restarts = std::map<const PlayerDevice *, Restart>;
    Restarts::iterator find(const PlayerDevice *device);
    void stopOnWorker(const PlayerDevicePtr &device, Restart &restart);
    void stopped(const PlayerDevice *device, uint64_t serial);
    void start(const PlayerDevice *device, uint64_t serial);
    void answerTimedOut(const PlayerDevice *device, uint64_t serial);
    // The operator's pause and speed, given while it restarted, on the new replay.
    static void applyControls(const PlayerDevicePtr &device);
    void finish(Restarts::iterator it, const char *outcome);

    Restarts m_restarts;   // GUI thread only
    uint64_t m_serial = 0; // GUI thread only
    QThreadPool m_workers;
};
