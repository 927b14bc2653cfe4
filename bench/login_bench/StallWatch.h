// The longest time the GUI thread did not come back to its event loop: the
// gap between two ticks of a 1 ms timer, and the GUI thread's own CPU time in
// that gap (on a loaded machine the gap is longer than the work in it).
#pragma once

#include "bench/common/BenchFigures.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

class StallWatch
{
public:
    void start(double since)
    {
        m_last = since;
        m_lastCpu = bench::threadCpuMs();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    void tick()
    {
        const double now = bench::nowMs();
        const double cpu = bench::threadCpuMs();
        if (now - m_last > 50)
            m_stalls.push_back({m_last, now});
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            m_longestCpu = cpu - m_lastCpu;
        }
        m_last = now;
        m_lastCpu = cpu;
    }
    double longest() const { return m_longest; }
    // The GUI thread's CPU time in the longest stall.
    double longestCpu() const { return m_longestCpu; }
    // Stalls over 50 ms: start and end on the steady clock.
    const std::vector<std::pair<double, double>> &stalls() const { return m_stalls; }

private:
    QTimer m_timer;
    double m_last = 0;
    double m_lastCpu = 0;
    double m_longest = 0;
    double m_longestCpu = 0;
    std::vector<std::pair<double, double>> m_stalls;
};
