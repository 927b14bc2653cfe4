/*
 * Sends library and FFmpeg messages to the host's callback. Each line is formatted into a 512-byte
 * buffer, trailing line breaks are removed, and empty lines are dropped. FFmpeg messages at error
 * level or worse are capped at five lines per two-second window across all threads, prefixed with
 * the context's name, and delivered as warnings.
 */
#include "Log.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace ombrel {

namespace {
std::atomic<OM_LogCallback> g_logCallback{nullptr};

void deliver(int level, char *text)
{
    size_t n = std::strlen(text);
    // FFmpeg lines usually end with a newline, which a callback would otherwise receive.
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r'))
        text[--n] = '\0';
    if (n == 0)
        return;
    OM_LogCallback cb = g_logCallback.load(std::memory_order_acquire);
    if (cb)
        cb(level, text);
}

std::mutex g_ffmpegLimitMutex; // guards g_ffmpegWindow*, written by any FFmpeg thread
std::chrono::steady_clock::time_point g_ffmpegWindowStart{};
int g_ffmpegWindowCount = 0;
constexpr int kFfmpegLinesPerWindow = 5;
constexpr int kFfmpegWindowMs = 2000;

void ffmpegLog(void *avcl, int level, const char *format, va_list args)
{
    // In FFmpeg lower levels are more severe, so this keeps only errors and worse.
    if (level > AV_LOG_ERROR || !g_logCallback.load(std::memory_order_acquire))
        return;
    {
        std::lock_guard<std::mutex> lock(g_ffmpegLimitMutex);
        auto now = std::chrono::steady_clock::now();
        // The default start lies far in the past, so the first message opens a window. The sixth
        // line within 2000 ms is dropped.
        if (now - g_ffmpegWindowStart > std::chrono::milliseconds(kFfmpegWindowMs)) {
            g_ffmpegWindowStart = now;
            g_ffmpegWindowCount = 0;
        }
        if (++g_ffmpegWindowCount > kFfmpegLinesPerWindow)
            return;
    }
    char text[512];
    const char *name = nullptr;
    if (avcl) {
        // FFmpeg passes a pointer to a struct whose first member is its AVClass pointer.
        AVClass *cls = *static_cast<AVClass **>(avcl);
        if (cls && cls->item_name)
            name = cls->item_name(avcl);
    }
    int used = std::snprintf(text, sizeof text, "ffmpeg %s: ", name ? name : "");
    if (used < 0 || used >= static_cast<int>(sizeof text))
        used = 0;
    std::vsnprintf(text + used, sizeof text - used, format, args);
    deliver(LogWarning, text);
}
} // namespace

void setLogCallback(OM_LogCallback callback)
{
    g_logCallback.store(callback, std::memory_order_release);
}

void logf(int level, const char *format, ...)
{
    // Checking first saves the formatting when nobody listens.
    if (!g_logCallback.load(std::memory_order_acquire))
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    deliver(level, text);
}

void installFfmpegLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(ffmpegLog); });
}

bool LogLimiter::allow()
{
    auto now = std::chrono::steady_clock::now();
    // The first call always passes. For example, with a 5000 ms interval and lines at 0, 1, 2 and
    // 6 s, the 1 and 2 s lines are held back, and the 6 s line passes with suppressed() returning
    // 2.
    if (m_any && now - m_last < std::chrono::milliseconds(m_intervalMs)) {
        ++m_suppressed;
        return false;
    }
    m_any = true;
    m_last = now;
    m_suppressedReported = m_suppressed;
    m_suppressed = 0;
    return true;
}

} // namespace ombrel
