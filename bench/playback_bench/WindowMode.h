#pragma once

#include <QString>

// --mode window of playback_bench: the playback windows driven by time-line
// clicks, and four 1080p cells playing.
// deviceSize: the simulator's main stream, "1920x1080" unless --device-size says otherwise.
int runWindowMode(int seconds, const QString &deviceSize);
