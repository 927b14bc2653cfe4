/*
 * Times the gaps between ticks of a 10 ms precise timer on the thread that owns the watch. For the
 * longest gap, it also records how much time the scheduler counted as this thread running and as
 * waiting, read from /proc at each tick.
 */
#include "bench/live_grid_bench/TickWatch.h"

#include "bench/live_grid_bench/BenchKit.h"

#include <algorithm>
#include <fstream>

namespace bench {

namespace {

// This thread's time on a CPU and waiting for one, in ms.
void threadSchedule(double *running, double *waiting)
{
    // schedstat gives run time and then wait time in nanoseconds; an unreadable file leaves both
    // at 0.
    std::ifstream in("/proc/thread-self/schedstat");
    double run = 0, wait = 0;
    in >> run >> wait;
    *running = run / 1e6;
    *waiting = wait / 1e6;
}

} // namespace

TickWatch::TickWatch()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        const double t = nowMs();
        double running = 0, waiting = 0;
        threadSchedule(&running, &waiting);
        // The first tick after construction or reset only sets the baseline.
        if (m_last > 0) {
            const double gap = t - m_last;
            if (gap > 50)
                ++m_longGaps;
            if (gap > m_longest) {
                m_longest = gap;
                m_longestRunning = running - m_lastRunning;
                m_longestWaiting = waiting - m_lastWaiting;
            }
        }
        m_last = t;
        m_lastRunning = running;
        m_lastWaiting = waiting;
    });
    m_timer.start(10);
}

void TickWatch::reset()
{
    m_last = 0;
    m_longest = 0;
    m_longestRunning = 0;
    m_longestWaiting = 0;
    m_longGaps = 0;
}

} // namespace bench
