#pragma once

// --mode soak of playback_bench: four cells of the local-playback window play
// short local files one after another. files: per cell (the cells change
// files 4 x (files - 1) times); fileSeconds: each file's length.
int runSoakMode(int files, int fileSeconds);
