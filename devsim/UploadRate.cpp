// The upload-rate limit of file transfers to a device (control command
// upload-rate): on loopback a file would otherwise arrive at once and its
// progress jump from 0 to 100 %. "stall" makes the device stop reading an
// upload, as a device with a dead link or a full disk would.
#include "Sim.h"

#include <chrono>
#include <poll.h>
#include <thread>

namespace devsim {

int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

namespace {

// The client closed or reset the connection.
bool peerGone(int fd)
{
    pollfd p{fd, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

} // namespace

bool paceUpload(const Device &d, int fd, size_t receivedBytes, int64_t startedMs)
{
    for (;;) {
        int rate;
        {
            std::lock_guard<std::mutex> lock(d.m);
            rate = d.uploadRateKiBps;
        }
        if (g_sim->quit.load())
            return false;
        if (rate == 0)
            return true;
        if (peerGone(fd))
            return false;
        if (rate == kUploadStalled) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // The time these bytes may take at the rate; sleep off what is ahead.
        const int64_t dueMs = startedMs + int64_t(receivedBytes) * 1000 / (int64_t(rate) * 1024);
        const int64_t aheadMs = dueMs - steadyMs();
        if (aheadMs <= 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(aheadMs, 50)));
    }
}

} // namespace devsim
