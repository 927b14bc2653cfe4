// zentrik_live_bench: N live sub streams (1, 16, 64) from a private simulator
// through libzentrik into a counting callback. Prints frames/s delivered,
// frames lost (sequence gaps), CPU % of this process and of the simulator,
// and the delay from the simulator's send timestamp to the callback.
//   ZENTRIK_BENCH_SECONDS  measuring time per run (default 20)
#include "SimProcess.h"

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

struct StreamStats {
    std::mutex mutex;
    bool measuring = false;
    long frames = 0;
    long lost = 0;
    int64_t lastSeq = -1;
    std::vector<double> delays;
};

double nowMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

int onData(int, int type, const char *, int, ZK_FrameInfo *fi)
{
    auto *s = static_cast<StreamStats *>(fi->user);
    if (type != ZK_DATA_VIDEO && type != ZK_DATA_AUDIO)
        return 0;
    double delay = nowMs() - fi->timestamp;
    std::lock_guard<std::mutex> lock(s->mutex);
    if (s->lastSeq >= 0 && int64_t(fi->sequence) > s->lastSeq + 1 && s->measuring)
        s->lost += int64_t(fi->sequence) - s->lastSeq - 1;
    s->lastSeq = fi->sequence;
    if (!s->measuring || type != ZK_DATA_VIDEO)
        return 0;
    ++s->frames;
    s->delays.push_back(delay);
    return 0;
}

double selfCpuSeconds()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
}

double procCpuSeconds(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t p = s.rfind(')');
    if (p == std::string::npos)
        return 0;
    std::istringstream fields(s.substr(p + 2));
    std::string f;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14)
            utime = std::stoul(f);
        if (i == 15)
            stime = std::stoul(f);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

} // namespace

int main()
{
    const int seconds = std::max(1, std::atoi(std::getenv("ZENTRIK_BENCH_SECONDS") ? std::getenv("ZENTRIK_BENCH_SECONDS") : "20"));
    const int maxStreams = 64;
    std::vector<std::string> devices;
    for (int i = 0; i < maxStreams; ++i)
        devices.push_back(R"({"kind": "ipc", "password": "pw", "audio": false, "main": "1280x720", "sub": "640x360", "fps": 25})");
    simtest::SimProcess sim(devices, "\"drawName\": false"); // one shared clip: start-up encoding stays out of the figures
    if (!sim.ready()) {
        std::printf("bench: simulator did not start\n");
        return 1;
    }
    ZK_Init(6);
    for (int n : {1, 16, 64}) {
        std::vector<std::unique_ptr<StreamStats>> stats;
        std::vector<int> handles;
        for (int i = 0; i < n; ++i) {
            stats.push_back(std::make_unique<StreamStats>());
            ZK_StreamParam p{554, 1, 1, stats.back().get()};
            std::string url = "ndx://" + sim.device(i);
            handles.push_back(ZK_RealPlayEx(0, url.c_str(), "admin", "pw", &onData, &p));
        }
        std::this_thread::sleep_for(std::chrono::seconds(2)); // connect and settle
        for (auto &s : stats) {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->measuring = true;
        }
        double c0 = selfCpuSeconds(), s0 = procCpuSeconds(sim.pid());
        auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        double c1 = selfCpuSeconds(), s1 = procCpuSeconds(sim.pid());
        long frames = 0, lost = 0;
        std::vector<double> delays;
        for (auto &s : stats) {
            std::lock_guard<std::mutex> lock(s->mutex);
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
        std::printf("streams_%d_delay_median: %.2f ms\n", n, percentile(delays, 0.5));
        std::printf("streams_%d_delay_p99: %.2f ms\n", n, percentile(delays, 0.99));
        std::fflush(stdout);
    }
    ZK_Cleanup();
    std::printf("bench: done\n");
    return 0;
}
