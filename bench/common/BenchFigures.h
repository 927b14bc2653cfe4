// What every benchmark measures and prints: clocks, the CPU time of this
// process, of one thread or of another process, memory in use, percentiles,
// and one figure a line ("name: value unit"), flushed at once so a bench cut
// short still leaves what it measured.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// Steady clock in milliseconds (intervals).
inline double nowMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count())
           / 1000.0;
}

// Wall clock in milliseconds (compared with stamps other processes write).
inline double wallMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count())
           / 1000.0;
}

// User and system time of this process, all threads.
inline double cpuSeconds()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec)
           + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// The calling thread's CPU time.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// User and system time of another process (the simulator); 0 when it is gone.
inline double cpuSecondsOf(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t p = s.rfind(')');
    if (p == std::string::npos || p + 2 > s.size())
        return 0;
    std::istringstream fields(s.substr(p + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14)
            utime = std::stoull(f);
        if (i == 15)
            stime = std::stoull(f);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Resident memory of this process in MiB.
inline double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the heap has handed out and not got back (heap and mapped blocks), in
// MiB: grows with a leak, not with fragmentation; a resident size that grows
// while this stays flat is the allocator's free memory.
inline double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The value at fraction p (0..1) of the sorted values, nearest rank; 0 for none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(p, 0.0, 1.0) * double(values.size() - 1);
    return values[std::min(values.size() - 1, size_t(rank + 0.5))];
}

inline double median(std::vector<double> values)
{
    return percentile(std::move(values), 0.5);
}

inline double maxOf(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// "name: value unit", with the given number of decimals.
inline void print(const char *name, double value, const char *unit, int decimals = 1)
{
    std::printf("%s: %.*f %s\n", name, decimals, value, unit);
    std::fflush(stdout);
}

inline void print(const std::string &name, double value, const char *unit, int decimals = 1)
{
    print(name.c_str(), value, unit, decimals);
}

// "name_median" and "name_p95" (or "name_max") of a series in milliseconds.
inline void printSeriesMs(const char *name, const std::vector<double> &ms, bool withMax = false)
{
    print(std::string(name) + "_median", median(ms), "ms");
    if (withMax)
        print(std::string(name) + "_max", maxOf(ms), "ms");
    else
        print(std::string(name) + "_p95", percentile(ms, 0.95), "ms");
}

} // namespace bench
