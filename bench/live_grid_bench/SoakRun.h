// The soak of live_grid_bench: start and stop 64 cells of sub streams many
// times, rotating the cameras over the cells, with window resizes, layout
// changes and full screen in between; prints RSS along the way, frames of
// another camera drawn in a reused cell and cycles in which a cell showed
// nothing.
#pragma once

int runSoak(int cycles);
