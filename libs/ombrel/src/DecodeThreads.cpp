#include "DecodeThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace ombrel {

namespace {

// Threads kept waiting beyond this many end after their port: many cells
// closed at once do not leave as many threads behind.
constexpr int kMaxIdleThreads = 64;

class DecodeThreads
{
public:
    bool run(std::function<void()> job, std::function<void()> ended)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(Job{std::move(job), std::move(ended)});
        if (m_idle >= static_cast<int>(m_jobs.size())) {
            m_wake.notify_one();
            return true;
        }
        try {
            std::thread([this] { loop(); }).detach();
        } catch (const std::system_error &) {
            m_jobs.pop_back();
            return false;
        }
        ++m_idle; // counted from now, so that the next job does not start another
        return true;
    }

private:
    struct Job
    {
        std::function<void()> work;
        std::function<void()> ended;
    };

    // Waiting threads are counted in m_idle, from before `ended` runs: a port
    // played just after one stopped finds the stopped port's thread.
    void loop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_jobs.empty(); });
            --m_idle;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job.work();
            job.work = nullptr;
            lock.lock();
            const bool keep = m_idle < kMaxIdleThreads;
            if (keep)
                ++m_idle;
            lock.unlock();
            if (job.ended)
                job.ended();
            job.ended = nullptr; // what the job holds goes before the thread waits
            if (!keep)
                return;
            lock.lock();
        }
    }

    std::mutex m_mutex; // guards everything below
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    int m_idle = 0;
};

// Never destroyed: its threads wait in it until the process ends.
DecodeThreads &decodeThreads()
{
    static DecodeThreads *threads = new DecodeThreads;
    return *threads;
}

} // namespace

bool runOnDecodeThread(std::function<void()> job, std::function<void()> ended)
{
    return decodeThreads().run(std::move(job), std::move(ended));
}

} // namespace ombrel
