// Set-up, callbacks, logging and settings.
#include "zk_internal.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zk {
namespace {
std::mutex g_cbMutex; // guards g_callbacks, g_inflight and the log sink
Callbacks g_callbacks;
enum Slot { SlotStatus, SlotMessage, SlotPlatformMessage, SlotPlatformData, SlotReplay, SlotCount };
// Counts calls under way on every thread, nested ones on the calling thread included; each call*
// function raises it before releasing g_cbMutex, and InFlight lowers it.
int g_inflight[SlotCount] = {};         // calls under way per slot
std::condition_variable g_callbackDone; // signalled when a call ends
// Counts this thread's own calls per slot, so that waitIdle lets a setter called from inside a
// callback skip waiting for itself; only its own thread touches it, so it needs no lock.
thread_local int t_inCallback[SlotCount] = {};

// Marks a call of `slot` under way for its lifetime.
class InFlight
{
public:
    explicit InFlight(Slot slot)
        : m_slot(slot)
    {
        ++t_inCallback[slot];
    }
    ~InFlight()
    {
        --t_inCallback[m_slot];
        // The count is lowered under the lock and followed by notify_all, so every setter blocked
        // in waitIdle rechecks its slot.
        std::lock_guard<std::mutex> lock(g_cbMutex);
        --g_inflight[m_slot];
        g_callbackDone.notify_all();
    }

private:
    Slot m_slot;
};

// With g_cbMutex held by `lock`: waits until no other thread runs a call of slot.
void waitIdle(std::unique_lock<std::mutex> &lock, Slot slot)
{
    // Example: thread A, inside a status callback, calls ZK_SetStatusCallback; g_inflight is 1 and
    // A's t_inCallback is 1, so it returns at once. If thread B is also inside one, g_inflight is
    // 2 and A waits until B's call ends, with the lock released while it waits.
    g_callbackDone.wait(lock, [slot] { return g_inflight[slot] <= t_inCallback[slot]; });
}
ZK_LogCallback g_log = nullptr;
int g_logLevel = 3;
std::atomic<bool> g_init{false};
std::atomic<int> g_nextHandle{1};
std::mutex g_initMutex; // serialises ZK_Init / ZK_Cleanup
} // namespace

// Copying the callback and raising the count in one locked step means a concurrent setter either
// sees this call and waits for it, or has already replaced the callback. The call itself runs
// unlocked so that it may re-enter the library; with no callback, nothing is counted.
void callStatus(int handle, int code, const char *text)
{
    ZK_StatusCallback cb;
    void *user;
    {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        cb = g_callbacks.status;
        user = g_callbacks.statusUser;
        if (!cb)
            return;
        ++g_inflight[SlotStatus];
    }
    // The guard is built only after the lock is released, because its destructor takes g_cbMutex
    // again.
    InFlight guard(SlotStatus);
    cb(handle, code, text, user);
}

void callMessage(int handle, int type, const char *text)
{
    ZK_MessageCallback cb;
    void *user;
    {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        cb = g_callbacks.message;
        user = g_callbacks.messageUser;
        if (!cb)
            return;
        ++g_inflight[SlotMessage];
    }
    InFlight guard(SlotMessage);
    cb(handle, type, text, user);
}

void callPlatformMessage(int code, const char *data, int length)
{
    ZK_PlatformMessageCallback cb;
    {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        cb = g_callbacks.platformMessage;
        if (!cb)
            return;
        ++g_inflight[SlotPlatformMessage];
    }
    InFlight guard(SlotPlatformMessage);
    cb(code, data, length);
}

void callPlatformData(const char *id, int type, const char *data, int length, ZK_FrameInfo *fi)
{
    ZK_PlatformDataCallback cb;
    {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        cb = g_callbacks.platformData;
        if (!cb)
            return;
        ++g_inflight[SlotPlatformData];
    }
    InFlight guard(SlotPlatformData);
    cb(id, type, data, length, fi);
}

void callReplay(int handle, int type, const char *data, int length, ZK_FrameInfo *fi)
{
    ZK_StreamDataCallback cb;
    {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        cb = g_callbacks.replay;
        if (!cb)
            return;
        ++g_inflight[SlotReplay];
    }
    InFlight guard(SlotReplay);
    cb(handle, type, data, length, fi);
}

bool initialised()
{
    return g_init.load();
}

// fetch_add returns the previous value and wraps on atomics. After INT_MAX the next caller gets
// INT_MIN, stores 2 and returns 1, so every result is at least 1.
int newHandle()
{
    int h = g_nextHandle.fetch_add(1);
    if (h <= 0) { // wrapped: start again at 1
        g_nextHandle.store(2);
        h = 1;
    }
    return h;
}

// The sink and level are copied under g_cbMutex and the sink is called without it, so a sink may
// log or call the setters. vsnprintf cuts messages to 511 characters, and filtered messages are
// never formatted.
void logf(int level, const char *fmt, ...)
{
    ZK_LogCallback sink;
    int max;
    {
        std::lock_guard<std::mutex> lock(g_cbMutex);
        sink = g_log;
        max = g_logLevel;
    }
    if (!sink || level > max)
        return;
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    sink(level, buf);
}

int notSupported(const char *function)
{
    logf(1, "%s: not supported in this build", function);
    return ZK_ERR_NOT_SUPPORTED;
}

namespace {

std::mutex g_settingsMutex; // guards g_settings
Settings g_settings;
std::once_flag g_environmentOnce;

// Accepts a whole base-10 int: "42", "+7" and " 5" parse, while "", "12a" and "99999999999" fail.
// errno is cleared so that only this call's ERANGE counts, and out is written only on success.
bool parseInt(const char *text, int &out)
{
    if (!text || !*text)
        return false;
    errno = 0;
    char *end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (errno != 0 || !end || *end != '\0' || n < INT_MIN || n > INT_MAX)
        return false;
    out = int(n);
    return true;
}

enum class Option { SearchTarget, PlatformPort, PortOffset, ReconnectMs, TransferStallMs, Unknown };

struct OptionName
{
    const char *name;
    const char *environment;
    Option option;
};
// Maps each public option name and its environment variable to one Option; loadEnvironmentOnce
// applies them in this order.
const OptionName kOptions[] = {
        {ZK_OPTION_SEARCH_TARGET, "ZENTRIK_SEARCH_TARGET", Option::SearchTarget},
        {ZK_OPTION_PLATFORM_PORT, "ZENTRIK_PLATFORM_PORT", Option::PlatformPort},
        {ZK_OPTION_PORT_OFFSET, "ZENTRIK_PORT_OFFSET", Option::PortOffset},
        {ZK_OPTION_RECONNECT_MS, "ZENTRIK_RECONNECT_MS", Option::ReconnectMs},
        {ZK_OPTION_TRANSFER_STALL_MS, "ZENTRIK_TRANSFER_STALL_MS", Option::TransferStallMs},
};

// With g_settingsMutex held: applies one value; false when it does not fit.
bool applyOption(Option option, const char *value)
{
    int n = 0;
    switch (option) {
    // Any non-null text is stored unchecked, including an empty one set through ZK_SetOption.
    case Option::SearchTarget:
        if (!value)
            return false;
        g_settings.searchTarget = value;
        return true;
    case Option::PlatformPort:
        if (!parseInt(value, n) || n < 0 || n > 65535)
            return false;
        g_settings.platformPort = n;
        return true;
    case Option::PortOffset:
        if (!parseInt(value, n) || n < -65535 || n > 65535)
            return false;
        g_settings.portOffset = n;
        return true;
    // Out-of-range values fail and small ones are raised: "10" and "0" store 50, while "-1" and
    // "3600001" fail; TransferStallMs uses a floor of 100.
    case Option::ReconnectMs:
        if (!parseInt(value, n) || n < 0 || n > 3600000)
            return false;
        g_settings.reconnectMs = std::max(50, n);
        return true;
    case Option::TransferStallMs:
        if (!parseInt(value, n) || n < 0 || n > 3600000)
            return false;
        g_settings.transferStallMs = std::max(100, n);
        return true;
    case Option::Unknown:
        break;
    }
    return false;
}

} // namespace

void loadEnvironmentOnce()
{
    // The environment is read at most once per process, even across ZK_Cleanup and ZK_Init. Empty
    // variables are skipped, and bad ones keep the default value.
    std::call_once(g_environmentOnce, [] {
        std::lock_guard<std::mutex> lock(g_settingsMutex);
        for (const OptionName &o : kOptions) {
            const char *value = std::getenv(o.environment);
            if (value && *value && !applyOption(o.option, value))
                logf(1, "%s=\"%s\" ignored", o.environment, value);
        }
    });
}

Settings settings()
{
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return g_settings;
}

// Example: port 80 with portOffset 10000 gives 10080; the sum is not range-checked.
int devicePort(int port)
{
    return port + settings().portOffset;
}
int reconnectMs()
{
    return settings().reconnectMs;
}

// Example: a valid 5000 is returned and kept; a later invalid value returns 5000, and one before
// any valid value returns nowMs(). Only the first invalid value per WireClock is logged.
double WireClock::check(double raw)
{
    if (wireTimeValid(raw)) {
        m_lastValid = raw;
        return raw;
    }
    if (!m_logged) {
        m_logged = true;
        logf(1,
             "%s: timestamp %g out of range; the last good one is used instead",
             m_what.c_str(),
             raw);
    }
    return m_lastValid >= 0 ? m_lastValid : nowMs();
}

// ---- FFmpeg's log ------------------------------------------------------------
namespace {

std::mutex g_ffmpegLimitMutex; // guards the two below (FFmpeg logs from any thread)
std::chrono::steady_clock::time_point g_ffmpegWindowStart{};
int g_ffmpegWindowLines = 0;
// Example: 12 warnings within 3 s pass 10 and drop 2. The zero start time makes the first message
// open a new window.
constexpr int kFfmpegLinesPerWindow = 10;
constexpr auto kFfmpegWindow = std::chrono::seconds(10);

void ffmpegLog(void *avcl, int level, const char *format, va_list args)
{
    // Lower-priority messages are dropped before counting, so they never use the window's budget.
    if (level > AV_LOG_WARNING)
        return;
    {
        std::lock_guard<std::mutex> lock(g_ffmpegLimitMutex);
        const auto now = std::chrono::steady_clock::now();
        if (now - g_ffmpegWindowStart > kFfmpegWindow) {
            g_ffmpegWindowStart = now;
            g_ffmpegWindowLines = 0;
        }
        if (++g_ffmpegWindowLines > kFfmpegLinesPerWindow)
            return;
    }
    char line[512];
    int printPrefix = 1;
    va_list copy;
    // Formatting consumes a copy, so the caller's va_list is not advanced.
    va_copy(copy, args);
    av_log_format_line2(avcl, level, format, copy, line, int(sizeof line), &printPrefix);
    va_end(copy);
    size_t n = std::strlen(line);
    // Trailing line ends are stripped and an empty result is not logged; errors and worse map to
    // level 0, warnings to level 1.
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
    if (n > 0)
        logf(level <= AV_LOG_ERROR ? 0 : 1, "ffmpeg: %s", line);
}

} // namespace

void installFfmpegLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(ffmpegLog); });
}

double nowMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count())
           / 1000.0;
}

// ---- Worker ----------------------------------------------------------------
Worker::~Worker()
{
    // Destroying a joinable std::thread terminates the process, so a thread that stop() never
    // joined is detached instead.
    if (m_thread.joinable())
        m_thread.detach();
}

void Worker::start(const std::shared_ptr<Worker> &self)
{
    // The lambda holds its own copy of self, which keeps the Worker alive until run() returns.
    self->m_thread = std::thread([self] { self->run(); });
}

void Worker::stop()
{
    // The flag is set first so that the shutdown below and setFd both see it. Notifying under
    // m_waitMutex keeps pause() from missing the wake between its check and its wait.
    m_stop.store(true);
    {
        std::lock_guard<std::mutex> lock(m_fdMutex);
        int f = m_fd.load();
        if (f >= 0)
            ::shutdown(f, SHUT_RDWR);
    }
    {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_wait.notify_all();
    }
    if (!m_thread.joinable())
        return;
    // A thread joining itself throws std::system_error, so a stop from the worker's own thread
    // detaches instead.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach(); // called from our own callback: the stop flag silences us
    else
        m_thread.join();
}

bool Worker::pause(int ms)
{
    std::unique_lock<std::mutex> lock(m_waitMutex);
    // The predicate is checked before sleeping, so a stop already set returns at once and spurious
    // wakes do not end the pause.
    m_wait.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop.load(); });
    return !m_stop.load();
}

void Worker::setFd(int f)
{
    std::lock_guard<std::mutex> lock(m_fdMutex);
    m_fd.store(f);
    // A socket stored after stop() began is shut down here, because stop() may have read m_fd
    // before this store.
    if (m_stop.load() && f >= 0)
        ::shutdown(f, SHUT_RDWR);
}

void Worker::closeFd()
{
    std::lock_guard<std::mutex> lock(m_fdMutex);
    // The fd is cleared under the lock before close, so stop() never shuts down a number that may
    // already belong to a new socket.
    int f = m_fd.exchange(-1);
    if (f >= 0)
        ::close(f);
}

} // namespace zk

using namespace zk;

extern "C" {

ZK_API int ZK_GetVersion(void)
{
    return 0x010000;
}

ZK_API int ZK_Init(int flags)
{
    loadEnvironmentOnce();
    installFfmpegLog();
    std::lock_guard<std::mutex> lock(g_initMutex);
    // Only the first ZK_Init after start or after ZK_Cleanup logs; repeated calls still return
    // ZK_OK.
    if (!g_init.exchange(true))
        logf(2, "ZK_Init(%d)", flags);
    return ZK_OK;
}

ZK_API int ZK_SetOption(const char *name, const char *value)
{
    // A null name, an unknown name or a null value all give ZK_ERR_FAIL, and names match
    // case-sensitively.
    if (!name)
        return ZK_ERR_FAIL;
    loadEnvironmentOnce(); // a value set here is never overwritten by the environment
    for (const OptionName &o : kOptions) {
        if (std::strcmp(o.name, name) != 0)
            continue;
        std::lock_guard<std::mutex> lock(g_settingsMutex);
        return applyOption(o.option, value) ? ZK_OK : ZK_ERR_FAIL;
    }
    return ZK_ERR_FAIL;
}

ZK_API int ZK_Cleanup(void)
{
    {
        std::lock_guard<std::mutex> lock(g_initMutex);
        // A second ZK_Cleanup, or one without ZK_Init, returns at once without stopping anything.
        if (!g_init.exchange(false))
            return ZK_OK;
    }
    // Stopped outside the lock: a callback that runs meanwhile may call ZK_Init.
    stopSearch();
    stopAllJobs();
    stopAllStreams();
    stopAllSessions();
    stopPlatform();
    stopAllRecords();
    return ZK_OK;
}

ZK_API int ZK_SetLocalOption(int option)
{
    logf(3, "ZK_SetLocalOption(%d)", option); // 1 = local log-in mode; no effect on the wire
    return ZK_OK;
}

ZK_API int ZK_SetPlatformOption(int option)
{
    logf(3, "ZK_SetPlatformOption(%d)", option);
    return ZK_OK;
}

ZK_API int ZK_SetStatusCallback(ZK_StatusCallback cb, void *user)
{
    // Passing null disables the slot. When this returns, calls of the old callback on other
    // threads have ended.
    std::unique_lock<std::mutex> lock(g_cbMutex);
    g_callbacks.status = cb;
    g_callbacks.statusUser = user;
    waitIdle(lock, SlotStatus);
    return ZK_OK;
}

ZK_API int ZK_SetMessageCallback(ZK_MessageCallback cb, void *user)
{
    std::unique_lock<std::mutex> lock(g_cbMutex);
    g_callbacks.message = cb;
    g_callbacks.messageUser = user;
    waitIdle(lock, SlotMessage);
    return ZK_OK;
}

ZK_API int ZK_SetPlatformMessageCallback(ZK_PlatformMessageCallback cb)
{
    std::unique_lock<std::mutex> lock(g_cbMutex);
    g_callbacks.platformMessage = cb;
    waitIdle(lock, SlotPlatformMessage);
    return ZK_OK;
}

ZK_API int ZK_SetPlatformDataCallback(ZK_PlatformDataCallback cb)
{
    std::unique_lock<std::mutex> lock(g_cbMutex);
    g_callbacks.platformData = cb;
    waitIdle(lock, SlotPlatformData);
    return ZK_OK;
}

ZK_API int ZK_SetReplayDataCallback(ZK_StreamDataCallback cb, void *user)
{
    std::unique_lock<std::mutex> lock(g_cbMutex);
    g_callbacks.replay = cb;
    g_callbacks.replayUser = user;
    waitIdle(lock, SlotReplay);
    return ZK_OK;
}

ZK_API int ZK_SetNoopCallback(ZK_LogCallback cb, int maxLevel)
{
    // Unlike the other setters this does not wait, so a logf that copied the old sink may still
    // call it after this returns.
    std::lock_guard<std::mutex> lock(g_cbMutex);
    g_log = cb;
    g_logLevel = maxLevel;
    return ZK_OK;
}

} // extern "C"
