// The stop request of a worker thread and its interruptible pause: the
// worker checks requested() before every probe and every device and pauses
// with pause(); stop() wakes a pausing worker at once. The owner joins the
// worker after stop().
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class WorkerStop
{
public:
    void reset() { m_stop = false; }
    void stop()
    {
        m_stop = true;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
        }
        m_wake.notify_all();
    }
    bool requested() const { return m_stop.load(); }
    // The flag for the sweeps.
    const std::atomic<bool> *flag() const { return &m_stop; }
    // Sleeps ms milliseconds or until stop().
    void pause(int ms)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop.load(); });
    }

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex; // with m_wake: the pause
    std::condition_variable m_wake;
};
