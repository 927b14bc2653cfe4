// The grid mode of live_grid_bench (--mode grid): the live view's real grid
// (MainView, 64 VideoForm cells in the 64-cell layout) showing the sub
// streams of 64 simulated cameras through the client's whole path: device
// library -> stream manager -> player -> cell pool -> paint.
//
// In one run it first measures the decode-only cost of the same 64 streams
// (the stream manager feeding renderers that are never shown, so frames are
// decoded and dropped at the renderer), then the grid. Prints the figures of
// the renderer runs for the grid, the grid's own overhead against the
// decode-only cost, and the GUI thread's longest gap between the ticks of a
// 10 ms timer.
#include "tests/livewire/LiveWireSim.h"

#include "bench/live_grid_bench/grid_mode.h"
#include "device/LiveSdk.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "media/OpenglRender.h"

#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace {

constexpr int kCells = 64;

double nowMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count()) / 1000.0;
}

// The low 32 bits of the wall clock in ms: the player's time stamp of a
// frame the simulator stamped with its send time.
uint32_t wallMsLow()
{
    using namespace std::chrono;
    return uint32_t(uint64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()));
}

double cpuSeconds()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
}

double rssMb()
{
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Decoded frames of one channel, counted in the player's threads.
struct ChannelStats
{
    std::atomic<long> decoded{0};
    std::mutex mutex;
    std::array<uint32_t, 3> stamps{}; // time stamps of the last three decoded pictures, newest at `last`
    int last = 0;
};

QHash<const LiveDevice *, ChannelStats *> g_stats; // filled before any stream starts, then read only
LiveSdkApi g_library;                              // the real table

// Delay from the simulator's time stamp to the decode callback, while measuring.
std::atomic<bool> g_measureDecode{false};
std::mutex g_decodeDelaysMutex;
std::vector<double> g_decodeDelays; // guarded by g_decodeDelaysMutex

std::vector<double> takeDecodeDelays()
{
    std::lock_guard<std::mutex> lock(g_decodeDelaysMutex);
    std::vector<double> out;
    out.swap(g_decodeDelays);
    return out;
}

int countingDecode(int port, const char *data, int length, const LivePlayerFrameInfo *info, void *user)
{
    if (info && info->type != 0) {
        if (ChannelStats *s = g_stats.value(static_cast<const LiveDevice *>(user))) {
            s->decoded.fetch_add(1, std::memory_order_relaxed);
            std::lock_guard<std::mutex> lock(s->mutex);
            s->last = (s->last + 1) % 3;
            s->stamps[size_t(s->last)] = uint32_t(uint64_t(info->timestamp));
        }
        if (g_measureDecode.load(std::memory_order_relaxed)) {
            const double delay = double(int32_t(wallMsLow() - uint32_t(uint64_t(info->timestamp))));
            std::lock_guard<std::mutex> lock(g_decodeDelaysMutex);
            g_decodeDelays.push_back(delay);
        }
    }
    return LiveDecode_CB(port, data, length, info, user);
}

int countingSetDecodeCallback(int port, LiveDecodeCallback cb, void *user)
{
    return g_library.setDecodeCallback(port, cb ? &countingDecode : nullptr, user);
}

long totalDecoded()
{
    long n = 0;
    for (ChannelStats *s : qAsConst(g_stats))
        n += s->decoded.load();
    return n;
}

// Watches the paints of the cells: a paint with a frame waiting in the
// cell's pool draws that frame (the oldest waiting one).
class PaintWatch : public QObject
{
public:
    struct Cell
    {
        const LiveDevice *device = nullptr;
        double openedAt = 0;
        double firstDrawn = -1;
    };
    QHash<QObject *, Cell> cells;
    bool measuring = false;
    long paints = 0;
    long drawn = 0;
    std::vector<double> delays;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto it = cells.find(watched);
        if (it == cells.end())
            return false;
        auto *cell = static_cast<VideoForm *>(watched);
        const int waiting = cell->framePool().waitingFrames();
        if (measuring)
            ++paints;
        if (waiting <= 0)
            return false;
        if (it->firstDrawn < 0)
            it->firstDrawn = nowMs() - it->openedAt;
        if (!measuring)
            return false;
        ++drawn;
        if (ChannelStats *s = g_stats.value(it->device)) {
            std::lock_guard<std::mutex> lock(s->mutex);
            const int back = std::min(waiting, 3) - 1;
            const uint32_t stamp = s->stamps[size_t((s->last + 3 - back) % 3)];
            if (stamp != 0)
                delays.push_back(double(int32_t(wallMsLow() - stamp)));
        }
        return false;
    }
};

// The GUI thread's longest gap between ticks of a 10 ms timer.
class TickWatch : public QObject
{
public:
    TickWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const double t = nowMs();
            if (m_last > 0)
                m_longest = std::max(m_longest, t - m_last);
            m_last = t;
        });
        m_timer.start(10);
    }
    void reset()
    {
        m_last = 0;
        m_longest = 0;
    }
    double longest() const { return m_longest; }

private:
    QTimer m_timer;
    double m_last = 0;
    double m_longest = 0;
};

void runFor(double seconds)
{
    livewire::waitFor([] { return false; }, int(seconds * 1000));
}

} // namespace

int runRealGridMode(int seconds, const QByteArray &size)
{
    std::printf("grid mode: the live view's grid, %d cells of sub streams %s at 25 fps, %d s per phase\n", kCells,
                size.constData(), seconds);
    std::vector<std::string> cameras;
    for (int i = 0; i < kCells; ++i) {
        const std::string serial = "BENCH-CAM" + std::to_string(i + 1);
        cameras.push_back(livewire::cameraJson(serial.c_str(), size.constData(), size.constData(), 25));
    }

    // The counting decode callback sits between the player and the manager.
    g_library = libraryLiveSdkApi();
    if (!g_library.getPort || !g_library.setDecodeCallback) {
        std::printf("bench: player library not found\nbench: done\n");
        return 1;
    }
    LiveSdkApi counting = g_library;
    counting.setDecodeCallback = &countingSetDecodeCallback;
    setLiveSdkApi(counting);

    const double rssAtStart = rssMb();
    livewire::SimClient client(cameras);
    if (!client.ready()) {
        std::printf("bench: the simulator did not start\nbench: done\n");
        return 1;
    }
    QList<LiveDevice *> devices;
    for (int i = 0; i < kCells; ++i) {
        const std::string serial = "BENCH-CAM" + std::to_string(i + 1);
        LiveDevice *camera = client.addCamera(i, serial.c_str());
        if (!camera) {
            std::printf("bench: camera %d did not log in\nbench: done\n", i + 1);
            return 1;
        }
        devices << camera;
    }
    std::vector<std::unique_ptr<ChannelStats>> statsStore;
    for (LiveDevice *device : devices) {
        statsStore.push_back(std::make_unique<ChannelStats>());
        g_stats.insert(device, statsStore.back().get());
    }
    TickWatch ticks;
    LiveStreamManager *manager = client.manager();

    // Decode only: renderers that are never shown take the frames and drop
    // them (no graphics set-up). The first seconds let the simulator encode
    // its clips and the decoders start.
    double decodeCpu = 0;
    {
        std::vector<std::unique_ptr<OpenglRender>> hidden;
        for (LiveDevice *device : devices) {
            hidden.push_back(std::make_unique<OpenglRender>());
            hidden.back()->setState(false);
            manager->startLive(device, hidden.back().get(), 1);
        }
        runFor(5);
        const long f0 = totalDecoded();
        const double c0 = cpuSeconds();
        ticks.reset();
        g_measureDecode = true;
        const double t0 = nowMs();
        runFor(seconds);
        const double wall = (nowMs() - t0) / 1000.0;
        decodeCpu = 100.0 * (cpuSeconds() - c0) / wall;
        g_measureDecode = false;
        const std::vector<double> decodeDelays = takeDecodeDelays();
        std::printf("grid_mode_decode_only_frames_decoded: %.1f fps\n", double(totalDecoded() - f0) / wall);
        std::printf("grid_mode_decode_only_cpu: %.1f %%\n", decodeCpu);
        std::printf("grid_mode_decode_only_decode_delay_median: %.1f ms\n", percentile(decodeDelays, 0.5));
        std::printf("grid_mode_rss_before_streams: %.1f MB\n", rssAtStart);
        std::printf("grid_mode_decode_only_rss: %.1f MB\n", rssMb());
        std::printf("grid_mode_decode_only_gui_longest_tick_gap: %.1f ms\n", ticks.longest());
        std::fflush(stdout);
        for (size_t i = 0; i < hidden.size(); ++i)
            manager->stopLive(devices[int(i)], hidden[i].get(), 1);
    }

    // The grid: cells opened the way the device list opens a channel.
    {
        MainView page(nullptr, client.registry(), client.groupStore());
        page.resize(1280, 1000);
        page.layoutWidgets();
        page.show();
        MainviewVideoWidget *grid = page.videoWidget();
        KorvaneEvent layout(EVENT_SCREEN_LAYOUT, quintptr(kCells), 0);
        QCoreApplication::sendEvent(&page, &layout);
        runFor(0.5);
        PaintWatch paints;
        for (int i = 0; i < kCells; ++i) {
            grid->cell(i)->installEventFilter(&paints);
            paints.cells.insert(grid->cell(i), PaintWatch::Cell{devices[i], nowMs(), -1});
            grid->playChannel(devices[i]);
        }
        runFor(3);
        std::vector<double> firsts;
        int neverDrawn = 0;
        for (const PaintWatch::Cell &c : qAsConst(paints.cells)) {
            if (c.firstDrawn >= 0)
                firsts.push_back(c.firstDrawn);
            else
                ++neverDrawn;
        }
        int onSubStream = 0;
        quint64 dropped0 = 0;
        for (int i = 0; i < kCells; ++i) {
            int stream = -1;
            grid->cell(i)->getStream(&stream);
            onSubStream += stream == 1 ? 1 : 0;
            dropped0 += grid->cell(i)->framePool().droppedFrames();
        }
        const long g0 = totalDecoded();
        const double c0 = cpuSeconds();
        paints.measuring = true;
        g_measureDecode = true;
        ticks.reset();
        const double t0 = nowMs();
        runFor(seconds / 4.0);
        const double rss0 = rssMb();
        runFor(seconds * 3.0 / 4.0);
        const double wall = (nowMs() - t0) / 1000.0;
        const double cpu = 100.0 * (cpuSeconds() - c0) / wall;
        paints.measuring = false;
        g_measureDecode = false;
        const double longestGap = ticks.longest();
        const std::vector<double> decodeDelays = takeDecodeDelays();
        const double rss1 = rssMb();
        quint64 dropped1 = 0;
        quint64 refused = 0;
        for (int i = 0; i < kCells; ++i) {
            dropped1 += grid->cell(i)->framePool().droppedFrames();
            refused += grid->cell(i)->framePool().refusedFrames();
        }

        std::printf("grid_mode_64_cells_on_sub_stream: %d cells\n", onSubStream);
        std::printf("grid_mode_64_frames_delivered: %.1f fps\n", double(totalDecoded() - g0) / wall);
        std::printf("grid_mode_64_frames_drawn: %.1f fps\n", double(paints.drawn) / wall);
        std::printf("grid_mode_64_paints: %.1f paints/s\n", double(paints.paints) / wall);
        std::printf("grid_mode_64_frames_dropped_by_pool: %llu frames\n",
                    static_cast<unsigned long long>(dropped1 - dropped0));
        std::printf("grid_mode_64_frames_refused_by_pool: %llu frames\n", static_cast<unsigned long long>(refused));
        std::printf("grid_mode_64_cpu: %.1f %%\n", cpu);
        std::printf("grid_mode_64_rss: %.1f MB\n", rss1);
        std::printf("grid_mode_64_rss_growth: %.1f MB\n", rss1 - rss0);
        std::printf("grid_mode_64_first_frame_median: %.1f ms\n", percentile(firsts, 0.5));
        std::printf("grid_mode_64_first_frame_max: %.1f ms\n", firsts.empty() ? 0.0 : percentile(firsts, 1.0));
        std::printf("grid_mode_64_cells_without_frame_after_3s: %d cells\n", neverDrawn);
        std::printf("grid_mode_64_decode_delay_median: %.1f ms\n", percentile(decodeDelays, 0.5));
        std::printf("grid_mode_64_paint_delay_median: %.1f ms\n", percentile(paints.delays, 0.5));
        std::printf("grid_mode_64_paint_delay_p99: %.1f ms\n", percentile(paints.delays, 0.99));
        std::printf("grid_mode_64_overhead_cpu: %.1f %%\n", cpu - decodeCpu);
        std::printf("grid_mode_64_overhead_of_decode_cost: %.1f %%\n",
                    decodeCpu > 0 ? 100.0 * (cpu - decodeCpu) / decodeCpu : 0.0);
        std::printf("grid_mode_64_gui_longest_tick_gap: %.1f ms\n", longestGap);
        std::fflush(stdout);

        page.shutdown();
        for (int i = 0; i < kCells; ++i)
            grid->cell(i)->removeEventFilter(&paints);
    }
    g_stats.clear();
    std::printf("bench: done\n");
    return 0;
}
