#pragma once

// --mode render of playback_bench: playback cells and time line figures.
int runRenderMode(int seconds);
