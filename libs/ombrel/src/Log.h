// Library log: every message goes to the host's OM_LogCallback, never to a
// console. FFmpeg's own messages are routed here too.
#pragma once

#include "ombrel.h"

#include <atomic>
#include <chrono>

namespace ombrel {

enum LogLevel { LogError = 0, LogWarning = 1, LogInfo = 2, LogDebug = 3 };

void setLogCallback(OM_LogCallback callback);
void logf(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Routes FFmpeg's messages (errors only, rate-limited) to the log callback.
// Safe to call often; installs once.
void installFfmpegLog();

// Lets one line through per interval and counts the ones held back, so that
// a broken stream gives a few lines instead of one per frame.
// Owner: the thread that logs (one limiter per decode thread).
class LogLimiter
{
public:
    explicit LogLimiter(int intervalMs)
        : m_intervalMs(intervalMs)
    {}
    // True when a line may be written now; suppressed() then tells how many
    // were held back since the last one.
    bool allow();
    int suppressed() const { return m_suppressedReported; }

private:
    int m_intervalMs = 1000;
    std::chrono::steady_clock::time_point m_last{};
    bool m_any = false;
    int m_suppressed = 0;
    int m_suppressedReported = 0;
};

} // namespace ombrel
