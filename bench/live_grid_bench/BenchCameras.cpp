/*
 * Builds the simulator's camera entries and logs the matching cameras in through the client; both
 * use serials prefix1 to prefix<count>, so simulator index i, login index i and the watch's index
 * i name one camera.
 */
#include "bench/live_grid_bench/BenchCameras.h"

#include "bench/live_grid_bench/FrameWatch.h"
#include "tests/liveview/livewire/LiveWireSim.h"

#include <cstdio>

namespace bench {

std::vector<std::string>
cameraEntries(const char *prefix, int count, const char *mainSize, const char *subSize)
{
    std::vector<std::string> cameras;
    for (int i = 0; i < count; ++i) {
        const std::string serial = prefix + std::to_string(i + 1);
        cameras.push_back(simtest::cameraJson(serial.c_str(), mainSize, subSize, 25));
    }
    return cameras;
}

QList<LiveDevice *>
logInCameras(livewire::SimClient &client, const char *prefix, int count, FrameWatch &watch)
{
    if (!client.ready()) {
        std::printf("bench: the simulator did not start\n");
        return {};
    }
    QList<LiveDevice *> devices;
    for (int i = 0; i < count; ++i) {
        const std::string serial = prefix + std::to_string(i + 1);
        LiveDevice *camera = client.addCamera(i, serial.c_str());
        // Gives up at the first camera that fails; the ones already logged in are not returned.
        if (!camera) {
            std::printf("bench: camera %d did not log in\n", i + 1);
            return {};
        }
        watch.addDevice(camera, i);
        devices << camera;
    }
    return devices;
}

} // namespace bench
