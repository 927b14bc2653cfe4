// The upload-rate limit of file transfers to a device (control command
// upload-rate): on loopback a file would otherwise arrive at once and its
// progress jump from 0 to 100 %.
#include "Sim.h"

#include <chrono>
#include <thread>

namespace devsim {

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

void paceUpload(const Device &d, size_t receivedBytes, int64_t startedMs)
{
    int rate;
    {
        std::lock_guard<std::mutex> lock(d.m);
        rate = d.uploadRateKiBps;
    }
    if (rate <= 0)
        return;
    // The time these bytes may take at the rate; sleep off what is ahead.
    const int64_t dueMs = startedMs + int64_t(receivedBytes) * 1000 / (int64_t(rate) * 1024);
    const int64_t aheadMs = dueMs - steadyMs();
    if (aheadMs > 0 && !g_sim->quit.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(aheadMs, 10000)));
}

} // namespace devsim
