// The simulated cameras of live_grid_bench: their simulator entries and
// their log-in through the client.
#pragma once

#include <QList>

#include <string>
#include <vector>

struct LiveDevice;
namespace livewire {
class SimClient;
}

namespace bench {

class FrameWatch;

// `count` cameras named <prefix>1 … <prefix>count at 25 fps.
std::vector<std::string>
cameraEntries(const char *prefix, int count, const char *mainSize, const char *subSize);

// Logs in the client's cameras of cameraEntries() in order and lets the watch
// know them by index. Empty (and said on stdout) when the simulator did not
// start or a camera did not log in.
QList<LiveDevice *>
logInCameras(livewire::SimClient &client, const char *prefix, int count, FrameWatch &watch);

} // namespace bench
