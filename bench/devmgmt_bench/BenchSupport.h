// Small helpers of devmgmt_bench: waiting with the event loop running,
// printing one figure, and the longest gap of the GUI thread.
#pragma once

#include "bench/common/BenchFigures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <ctime>

inline void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

using bench::threadCpuMs;

inline void printFigure(const char *name, double value, const char *unit)
{
    bench::print(name, value, unit, 2);
}

// A 1 ms timer on the GUI thread: the longest time between two of its
// ticks is the longest the thread was busy elsewhere.
class GuiGapMeter
{
public:
    GuiGapMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = m_clock.nsecsElapsed() / 1e6;
            if (m_last >= 0 && now - m_last > m_longest)
                m_longest = now - m_last;
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longestGapMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_last = -1;
    double m_longest = 0;
};

// --mode batch (batch_mode.cpp).
int batchMode();
