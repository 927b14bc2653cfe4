// The libraries for the benchmark: the player library itself, the device
// library's record-file calls through the record container's reader.
#pragma once

#include "device/LibraryApi.h"
#include "playback/PlayerDevice.h"
#include "tests/playwin/PlaybackSimFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <string>

// The benchmark clips: a minute long, a key frame every two seconds.
constexpr int kClipSeconds = 60;
constexpr int kKeySeconds = 2;

// Runs the event loop until done() holds; false after timeoutMs.
template<typename Done> bool waitUntil(Done done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}

// A device of the benchmark's own, on line, in group "Bench" (its id is its
// address).
PlayerDevicePtr benchDevice(const std::string &id, DeviceKind kind);

using playwinsim::clickDevice;

// Installs the table (installZentrikApi).
void installBenchPlayer();

// The real libraries for a run against the simulator: started, their
// callbacks routed to the playback engine; and ended again.
void startSimLibraries();
void endSimLibraries();

// A simulated device's playback record (benchDevice), added to the playback
// side, logged in and answering a record month query; null after 10 s.
PlayerDevicePtr replayDevice(const std::string &address, DeviceKind kind);

// A run's own folder as the program folder the playback side writes to: the
// store opened there, the picture, backup and video folders inside it (never
// the program folder). False, with a line said, when the store cannot open.
bool useRunFolder(const std::string &folder, const char *mode);

// Writes a clip of `seconds` at width x height, 25 frames/s, a key frame every
// `keySeconds`, as a record file named `name` in `folder`; with `sound`, an
// AAC track of a tone beside it (8 kHz mono, as the simulated cameras send).
// Returns its path.
std::string writeBenchClip(const std::string &folder,
                           const std::string &name,
                           int width,
                           int height,
                           int seconds,
                           int keySeconds,
                           bool sound = false);
