// A stand-in for the device and player libraries for the benchmark: record
// files through the record container's reader, H.264 decoded with libavcodec
// on the caller's thread, pictures handed to the decode callback.
#pragma once

#include "playback/PlaybackApi.h"

#include <string>

// Installs the table (setPlaybackApi).
void installBenchPlayer();

// Writes a clip of `seconds` at width x height, 25 frames/s, a key frame every
// `keySeconds`, as a record file named `name` in `folder`. Returns its path.
std::string writeBenchClip(const std::string &folder, const std::string &name, int width, int height, int seconds,
                           int keySeconds);
