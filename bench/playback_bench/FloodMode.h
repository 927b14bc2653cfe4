#pragma once

// --mode flood of playback_bench: four channels of one simulated recorder
// playing in the device window, then `messages` broken-off replay messages
// (3010 with a failure) of channels 1-4 in turn pushed by the recorder back
// to back: the longest GUI stall, the restarts per channel, and whether every
// cell plays on.
int runFloodMode(int messages);
