// The soak of live_grid_bench: start and stop 64 cells of sub streams many
// times, rotating the cameras over the cells, with window resizes, layout
// changes and full screen in between; prints RSS along the way, frames of
// another camera drawn in a reused cell and cycles in which a cell showed
// nothing. RSS is printed beside the heap the allocator hands out: RSS that
// grows while the heap in use stays flat is memory the allocator keeps for
// reuse (freed by threads that came and went), not a leak; with `trim` the
// allocator gives it back after each stop (malloc_trim).
#pragma once

int runSoak(int cycles, bool trim);
