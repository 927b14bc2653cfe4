// Pieces of live_grid_bench beside the common figures: the simulator's clock
// and running the event loop.
#pragma once

#include "bench/common/BenchFigures.h"

#include <cstdint>

namespace bench {

uint32_t wallMsLow();        // low 32 bits of the wall clock in ms (the simulator's stamps)
void runFor(double seconds); // runs the event loop

} // namespace bench
