// Shared pieces of live_grid_bench: clocks, process figures, percentiles,
// running the event loop, printing a figure.
#pragma once

#include <cstdint>
#include <vector>

namespace bench {

double nowMs();     // steady clock
uint32_t wallMsLow(); // low 32 bits of the wall clock in ms (the simulator's stamps)
double cpuSeconds(); // user + system time of this process
double rssMb();
double percentile(std::vector<double> values, double p);
void runFor(double seconds); // runs the event loop
void print(const char *name, double value, const char *unit);

} // namespace bench
