#include "bench/live_grid_bench/BenchKit.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>

namespace bench {

uint32_t wallMsLow()
{
    using namespace std::chrono;
    return uint32_t(
            uint64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()));
}

void runFor(double seconds)
{
    // The client's own event loop, not a polling one: paints and timers run
    // when they are due.
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace bench
