// Installs the factories through which the playback tool pages create their
// windows (LocalVideoReplayWnd, RecordWnd). GUI thread.
#pragma once

#include <functional>

// prepareDevicePlayback: what the main window does before a device is chosen
// in the device window under platform log-in.
void installReplayWindowFactories(std::function<void()> prepareDevicePlayback);
