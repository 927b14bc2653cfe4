// The GUI thread's longest gap between timer ticks (live_grid_bench).
#pragma once

#include <QObject>
#include <QTimer>

namespace bench {

// The GUI thread's longest gap between the ticks of a 10 ms timer, and how
// much of it the thread spent running and how much waiting for a CPU (the
// scheduler's own counts): a gap spent waiting is the machine's load, not
// the thread's work.
class TickWatch : public QObject
{
public:
    TickWatch();
    void reset();
    double longest() const { return m_longest; }
    double longestRunning() const { return m_longestRunning; }
    double longestWaiting() const { return m_longestWaiting; }
    // Gaps of more than 50 ms.
    int longGaps() const { return m_longGaps; }

private:
    QTimer m_timer;
    double m_last = 0;
    double m_lastRunning = 0;
    double m_lastWaiting = 0;
    double m_longest = 0;
    double m_longestRunning = 0;
    double m_longestWaiting = 0;
    int m_longGaps = 0;
};

} // namespace bench
