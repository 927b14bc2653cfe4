/*
 * Sits between the player library and the stream manager. The constructor installs a copy of the
 * library table whose setDecodeCallback registers watchDecode instead, so every decode callback
 * set afterwards runs through it. watchDecode counts non-audio frames, reports the first one per
 * bound device and tags the frame before forwarding it. The paint probe then hands each drawn
 * frame's tag to onPaint, which checks it against the cell's bound device and times it. addDevice
 * must come before the streams start, because g_deviceIndex is read without a lock.
 */
#include "bench/live_grid_bench/FrameWatch.h"

#include "bench/live_grid_bench/BenchKit.h"
#include "device/LibraryApi.h"
#include "media/FramePool.h"
#include "media/VideoSurface.h"

#include <algorithm>
#include <atomic>

namespace bench {

namespace {

// The one live watch; while it is null, decodes are still counted and tagged, and paints are
// ignored.
FrameWatch *g_watch = nullptr;
OmbrelApi g_library;
std::mutex g_callbacksMutex;
// The callback each port's caller asked for, so the wrapper knows where to forward.
QHash<int, OM_DecodeCallback> g_callbacks; // guarded by g_callbacksMutex
QHash<const void *, int> g_deviceIndex;    // filled before streams start, then read only
std::atomic<long> g_decoded{0};

int watchDecode(int port, const char *data, int length, const OM_FrameInfo *info, void *user)
{
    // The forward is copied under the lock and called after the lock is released, so the lock is
    // never held while the frame is handled.
    OM_DecodeCallback forward = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_callbacksMutex);
        forward = g_callbacks.value(port);
    }
    if (info && info->type != OM_FRAME_AUDIO) {
        g_decoded.fetch_add(1, std::memory_order_relaxed);
        const int index = g_deviceIndex.value(user, -1);
        if (g_watch && index >= 0)
            g_watch->onDecoded(index);
        // Device index plus one goes in the high 32 bits and the stamp's low 32 bits below: index
        // 2 with stamp 7 gives 0x300000007. An unknown device (-1) leaves the high half 0, which
        // onPaint reads as no device.
        FramePool::setStoreTag(uint64_t(index + 1) << 32 | uint32_t(uint64_t(info->timestamp)));
    }
    const int result = forward ? forward(port, data, length, info, user) : 0;
    // The tag holds only while the forwarded callback runs, so frames stored later do not inherit
    // this frame's device and stamp.
    FramePool::setStoreTag(0);
    return result;
}

int watchSetDecodeCallback(int port, OM_DecodeCallback cb, void *user)
{
    {
        // Port numbers are not reused: a port whose callback goes is
        // forgotten, or the watch itself would grow with every stream.
        std::lock_guard<std::mutex> lock(g_callbacksMutex);
        // A null callback unregisters the port, and the real library gets null as well.
        if (cb)
            g_callbacks.insert(port, cb);
        else
            g_callbacks.remove(port);
    }
    return g_library.setDecodeCallback(port, cb ? &watchDecode : nullptr, user);
}

void probe(VideoSurface *surface, const FrameBuffer &frame)
{
    if (g_watch)
        g_watch->onPaint(surface, frame.tag);
}

} // namespace

FrameWatch::FrameWatch()
{
    // The real table is saved before the copy is installed, because watchSetDecodeCallback calls
    // through g_library.
    g_library = libraryOmbrelApi();
    OmbrelApi api = g_library;
    api.setDecodeCallback = &watchSetDecodeCallback;
    installOmbrelApi(api);
    g_watch = this;
    VideoSurface::setPaintProbe(&probe);
}

FrameWatch::~FrameWatch()
{
    VideoSurface::setPaintProbe(nullptr);
    g_watch = nullptr;
}

void FrameWatch::addDevice(const LiveDevice *device, int index)
{
    g_deviceIndex.insert(device, index);
}

long FrameWatch::decoded() const
{
    return g_decoded.load();
}

// The bind time is kept per cell for the first paint and, under the mutex, per device for the
// first decode. Removing the device's first decode restarts its timing.
void FrameWatch::bind(VideoSurface *cell, int index)
{
    const double now = nowMs();
    m_cells.insert(cell, Cell{index, now, -1});
    std::lock_guard<std::mutex> lock(m_decodedMutex);
    m_boundAt.insert(index, now);
    m_firstDecoded.remove(index);
}

void FrameWatch::unbindAll()
{
    m_cells.clear();
    std::lock_guard<std::mutex> lock(m_decodedMutex);
    m_boundAt.clear();
    m_firstDecoded.clear();
}

// Only the first decode after a bind is kept, as ms since that bind. Devices that were never bound
// are ignored.
void FrameWatch::onDecoded(int device)
{
    std::lock_guard<std::mutex> lock(m_decodedMutex);
    auto bound = m_boundAt.constFind(device);
    if (bound != m_boundAt.constEnd() && !m_firstDecoded.contains(device))
        m_firstDecoded.insert(device, nowMs() - bound.value());
}

// Both times count from the bind, so a first paint at 120 ms and a first decode at 80 ms give 40
// ms. Cells with neither are left out.
std::vector<double> FrameWatch::decodedToDrawn() const
{
    std::lock_guard<std::mutex> lock(m_decodedMutex);
    std::vector<double> out;
    for (const Cell &c : m_cells) {
        auto decoded = m_firstDecoded.constFind(c.device);
        if (c.first >= 0 && decoded != m_firstDecoded.constEnd())
            out.push_back(c.first - decoded.value());
    }
    return out;
}

// This gives one value per decoded device, not per cell.
std::vector<double> FrameWatch::firstDecoded() const
{
    std::lock_guard<std::mutex> lock(m_decodedMutex);
    std::vector<double> out;
    for (double d : m_firstDecoded)
        out.push_back(d);
    return out;
}

std::vector<double> FrameWatch::takeDelays()
{
    std::vector<double> out;
    out.swap(m_delays);
    return out;
}

std::vector<double> FrameWatch::firstFrames() const
{
    std::vector<double> out;
    for (const Cell &c : m_cells)
        out.push_back(c.first);
    return out;
}

int FrameWatch::cellsWithoutFrame() const
{
    return int(std::count_if(
            m_cells.begin(), m_cells.end(), [](const Cell &c) { return c.first < 0; }));
}

void FrameWatch::onPaint(VideoSurface *surface, uint64_t tag)
{
    auto it = m_cells.find(surface);
    if (it == m_cells.end())
        return;
    const int device = int(tag >> 32) - 1;
    if (device >= 0 && device != it->device)
        ++m_foreign;
    // The first paint is timed and foreign frames are counted even while not measuring.
    if (it->first < 0)
        it->first = nowMs() - it->boundAt;
    if (!m_measuring)
        return;
    ++m_drawn;
    const uint32_t stamp = uint32_t(tag);
    if (device >= 0)
        m_delays.push_back(double(int32_t(wallMsLow() - stamp)));
}

} // namespace bench
