// A test clip as the device library's callers see it: its stream header, the
// frame times a misbehaving sender may stamp, and reading record files back
// through the ZK_ API.
#pragma once

#include "TestClips.h"
#include "tests/support/ClipHeader.h"
#include "zentrik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace simtest {

// The times a sender stamps on frame `index` (clipMs from the clip's start):
// from the second second on, one of the values that used to kill the
// recording paths.
struct StampCase
{
    const char *name;
    double (*stamp)(size_t index, int64_t clipMs);
};

constexpr double kStampBaseMs = 1.7e12;

// Before clipMs 1000 the stamp is the base plus clipMs, for example 1.7e12 + 500 at 500 ms. From
// 1000 on it is the bad value.
inline double stampAfterOneSecond(int64_t clipMs, double bad)
{
    return clipMs < 1000 ? kStampBaseMs + double(clipMs) : bad;
}

// Mixes the index into 64 bits and reinterprets them as a double, so each frame gets an arbitrary
// bit pattern rather than a time near the clip's.
inline double randomBytesStamp(size_t index)
{
    uint64_t x = 0x9E3779B97F4A7C15ull * (index + 1);
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 32;
    double d = 0;
    std::memcpy(&d, &x, sizeof d);
    return d;
}

// Every case except alternatingJumps keeps real times for the first second. alternatingJumps
// stamps odd frames 1e12 later and even frames 1e12 earlier, starting from the first frame.
inline const StampCase kBadStamps[] = {
        {"nan", [](size_t, int64_t ms) { return stampAfterOneSecond(ms, std::nan("")); }},
        {"plusInfinity", [](size_t, int64_t ms) { return stampAfterOneSecond(ms, HUGE_VAL); }},
        {"minusInfinity", [](size_t, int64_t ms) { return stampAfterOneSecond(ms, -HUGE_VAL); }},
        {"plus1e13", [](size_t, int64_t ms) { return stampAfterOneSecond(ms, 1e13 + double(ms)); }},
        {"minus1e13",
         [](size_t, int64_t ms) { return stampAfterOneSecond(ms, -1e13 + double(ms)); }},
        {"int64Max",
         [](size_t, int64_t ms) { return stampAfterOneSecond(ms, 9223372036854775807.0); }},
        {"int64Min",
         [](size_t, int64_t ms) { return stampAfterOneSecond(ms, -9223372036854775808.0); }},
        {"huge", [](size_t, int64_t ms) { return stampAfterOneSecond(ms, 1e300); }},
        {"alternatingJumps",
         [](size_t i, int64_t ms) { return kStampBaseMs + double(ms) + ((i & 1) ? 1e12 : -1e12); }},
        {"randomBytes",
         [](size_t i, int64_t ms) {
             return ms < 1000 ? kStampBaseMs + double(ms) : randomBytesStamp(i);
         }},
};

// GoogleTest prints a parameter through PrintTo, so a failure names its case.
inline void PrintTo(const StampCase &c, std::ostream *os)
{
    *os << c.name;
}

// Gives each instantiated test the case name as its suffix.
inline std::string stampCaseName(const ::testing::TestParamInfo<StampCase> &info)
{
    return info.param.name;
}

struct ReadBack
{
    int pictures = 0, keys = 0, sounds = 0;
    // Starting at −1 lets the first video frame pass the rising check with any timestamp of 0 or
    // more, and marks that there is no gap yet.
    int64_t lastVideoMs = -1;
    int64_t longestGapMs = 0;
    // Turns false for good at the first video timestamp that is not above the previous one.
    bool rising = true;
};

inline ReadBack
readAll(const std::string &path, char *videoHeader = nullptr, char *audioHeader = nullptr)
{
    ReadBack r;
    int f = ZK_OpenRecordFile(path.c_str(), videoHeader, audioHeader);
    EXPECT_GT(f, 0) << path;
    // A failed open returns all counts at zero, after the failed expectation has been recorded.
    if (f <= 0)
        return r;
    int isVideo = 0, length = 0, type = 0;
    char *data = nullptr;
    int64_t ts = 0, dur = 0;
    // Reads until the call returns anything but 0. keys counts the video frames whose type is
    // nonzero.
    while (ZK_ReadRecordFrame(f, &isVideo, &data, &length, &ts, &dur, &type) == 0) {
        EXPECT_GT(length, 0);
        if (isVideo) {
            ++r.pictures;
            r.keys += type != 0;
            r.rising = r.rising && ts > r.lastVideoMs;
            if (r.lastVideoMs >= 0)
                r.longestGapMs = std::max(r.longestGapMs, ts - r.lastVideoMs);
            r.lastVideoMs = ts;
        } else {
            ++r.sounds;
            EXPECT_EQ(type, 0) << "sound frames carry frame type 0";
        }
    }
    ZK_CloseRecordFile(f);
    return r;
}

} // namespace simtest
