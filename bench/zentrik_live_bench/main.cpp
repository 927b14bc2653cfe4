// zentrik_live_bench: N live sub streams (1, 16, 64) from a private simulator
// through libzentrik into a counting callback. Prints frames/s delivered,
// frames lost (sequence gaps), CPU % of this process and of the simulator,
// and the delay from the simulator's send timestamp to the callback.
//   ZENTRIK_BENCH_SECONDS  measuring time per run (default 20)
#include "bench/common/BenchFigures.h"
#include "tests/support/SimProcess.h"

#include "zentrik.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

namespace {

// Holds one stream's figures, reached from the callback through fi->user. The callback and main
// both touch it, so every access holds the mutex.
struct StreamStats
{
    std::mutex mutex;
    bool measuring = false;
    long frames = 0;
    long lost = 0;
    // Stays -1 until the first packet, so the first packet never counts as a gap.
    int64_t lastSeq = -1;
    std::vector<double> delays;
};

// The delay is taken before locking, from the wall clock minus the simulator's timestamp.
// Sequences are tracked for audio and video alike. Losses are counted only while measuring, and
// frames and delays only for video.
int onData(int, int type, const char *, int, ZK_FrameInfo *fi)
{
    auto *s = static_cast<StreamStats *>(fi->user);
    if (type != ZK_DATA_VIDEO && type != ZK_DATA_AUDIO)
        return 0;
    double delay = bench::wallMs() - fi->timestamp;
    std::lock_guard<std::mutex> lock(s->mutex);
    // For example, with lastSeq at 10, a packet with sequence 13 adds 2 lost.
    if (s->lastSeq >= 0 && int64_t(fi->sequence) > s->lastSeq + 1 && s->measuring)
        s->lost += int64_t(fi->sequence) - s->lastSeq - 1;
    s->lastSeq = fi->sequence;
    if (!s->measuring || type != ZK_DATA_VIDEO)
        return 0;
    ++s->frames;
    s->delays.push_back(delay);
    return 0;
}

} // namespace

int main()
{
    // A value that is not a number parses as 0, and max raises it to 1 second.
    const int seconds = std::max(1,
                                 std::atoi(std::getenv("ZENTRIK_BENCH_SECONDS")
                                                   ? std::getenv("ZENTRIK_BENCH_SECONDS")
                                                   : "20"));
    // The simulator starts once with 64 devices, enough for the largest run; each run uses the
    // first n of them.
    const int maxStreams = 64;
    std::vector<std::string> devices;
    for (int i = 0; i < maxStreams; ++i)
        devices.push_back(
                R"({"kind": "ipc", "password": "pw", "audio": false, "main": "1280x720", "sub": "640x360", "fps": 25})");
    simtest::SimProcess sim(
            devices,
            "\"drawName\": false"); // one shared clip: start-up encoding stays out of the figures
    if (!sim.ready()) {
        std::printf("bench: simulator did not start\n");
        return 1;
    }
    ZK_Init(6);
    for (int n : {1, 16, 64}) {
        std::vector<std::unique_ptr<StreamStats>> stats;
        std::vector<int> handles;
        for (int i = 0; i < n; ++i) {
            // Each StreamStats sits behind a unique_ptr, so the address handed to the library
            // stays fixed while the vector grows.
            stats.push_back(std::make_unique<StreamStats>());
            ZK_StreamParam p{554, 1, 1, stats.back().get()};
            std::string url = "ndx://" + sim.device(i);
            handles.push_back(ZK_RealPlayEx(0, url.c_str(), "admin", "pw", &onData, &p));
        }
        // Frames from connecting and start-up arrive before measuring is set, so they are not
        // counted.
        std::this_thread::sleep_for(std::chrono::seconds(2)); // connect and settle
        for (auto &s : stats) {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->measuring = true;
        }
        // CPU seconds of both processes are read before and after, then divided by wall time. For
        // example, 3 s of CPU over 20 s prints 15 %, and several cores can exceed 100.
        double c0 = bench::cpuSeconds(), s0 = bench::cpuSecondsOf(sim.pid());
        auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        // The real elapsed time, measured rather than assumed from seconds.
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        double c1 = bench::cpuSeconds(), s1 = bench::cpuSecondsOf(sim.pid());
        long frames = 0, lost = 0;
        std::vector<double> delays;
        for (auto &s : stats) {
            std::lock_guard<std::mutex> lock(s->mutex);
            // Counting stops here, before the streams are stopped.
            s->measuring = false;
            frames += s->frames;
            lost += s->lost;
            delays.insert(delays.end(), s->delays.begin(), s->delays.end());
        }
        for (int h : handles)
            ZK_StopRealPlay(h);
        std::printf("streams_%d_frames_per_s: %.1f frames/s\n", n, frames / wall);
        std::printf("streams_%d_frames_lost: %ld frames\n", n, lost);
        std::printf("streams_%d_client_cpu: %.1f %%\n", n, 100.0 * (c1 - c0) / wall);
        std::printf("streams_%d_simulator_cpu: %.1f %%\n", n, 100.0 * (s1 - s0) / wall);
        // Percentiles run over all streams' delays merged together.
        std::printf("streams_%d_delay_median: %.2f ms\n", n, bench::percentile(delays, 0.5));
        std::printf("streams_%d_delay_p99: %.2f ms\n", n, bench::percentile(delays, 0.99));
        std::fflush(stdout);
    }
    ZK_Cleanup();
    std::printf("bench: done\n");
    return 0;
}
