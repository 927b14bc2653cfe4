// live_grid_grid_bench: the live view's real grid (MainView, 64 VideoForm
// cells) showing 64 sub streams of a private simulator (four 16-channel
// recorders) through the client's whole path: device library -> stream
// manager -> player -> cell pool -> paint.
//
// In one run it first measures the decode-only cost of the same 64 streams
// (the stream manager with no cell attached: library, player and decode
// callback, frames dropped there), then the grid. Prints frames decoded and
// drawn per second, frames dropped by the cells' pools, CPU % of the
// process, RSS, the time from opening a cell to its first drawn frame, the
// delay from the simulator's frame time stamp to the paint that draws it, the
// grid's own overhead against the decode-only cost, and the GUI thread's
// longest gap between the ticks of a 10 ms timer.
//
// Run under an X server, e.g. `xvfb-run -a build/bin/live_grid_grid_bench`.
//   LIVE_GRID_SECONDS  measuring time of each phase (default 25)
//   LIVE_GRID_SUB      sub stream size (default 640x360), LIVE_GRID_FPS (25)
#include "tests/livewire/LiveWireSim.h"

#include "device/LiveSdk.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"

#include <QApplication>
#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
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

constexpr int kRecorders = 4;
constexpr int kChannels = 16;
constexpr int kCells = kRecorders * kChannels;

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

// Whether an Xvfb process serves the display of DISPLAY.
bool onXvfb()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    const QByteArray number = display.mid(display.indexOf(':'));
    const int dot = number.indexOf('.');
    const QByteArray wanted = dot > 0 ? number.left(dot) : number;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : entries) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = f.readAll().split('\0');
        if (!args.isEmpty() && args.first().endsWith("Xvfb") && args.contains(wanted))
            return true;
    }
    return false;
}

QByteArray glRenderer()
{
    QOpenGLContext context;
    QOffscreenSurface surface;
    surface.create();
    if (!context.create() || !context.makeCurrent(&surface))
        return QByteArray();
    const auto *text = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QByteArray renderer(text ? text : "");
    context.doneCurrent();
    return renderer;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toLocal8Bit());
    const double seconds = qEnvironmentVariableIsSet("LIVE_GRID_SECONDS")
                               ? qEnvironmentVariable("LIVE_GRID_SECONDS").toDouble()
                               : 25.0;
    const QByteArray sub = qEnvironmentVariableIsSet("LIVE_GRID_SUB") ? qgetenv("LIVE_GRID_SUB") : "640x360";
    const int fps = qEnvironmentVariableIsSet("LIVE_GRID_FPS") ? qEnvironmentVariableIntValue("LIVE_GRID_FPS") : 25;

    const QByteArray renderer = glRenderer();
    std::printf("grid_platform: %s\n", QGuiApplication::platformName().toUtf8().constData());
    std::printf("grid_gl_renderer: %s\n", renderer.isEmpty() ? "none" : renderer.constData());
    if (onXvfb() && renderer.contains("llvmpipe"))
        std::printf("grid_display: Xvfb + Mesa llvmpipe\n");
    std::printf("grid_streams: %d sub streams %s at %d fps, %.0f s per phase\n", kCells, sub.constData(), fps,
                seconds);

    std::vector<std::string> devices;
    for (int r = 0; r < kRecorders; ++r) {
        const std::string serial = "BENCH-NVR" + std::to_string(r + 1);
        devices.push_back(livewire::recorderJson(serial.c_str(), kChannels, "320x180", sub.constData(), fps));
    }

    // The counting decode callback sits between the player and the manager.
    g_library = libraryLiveSdkApi();
    if (!g_library.getPort || !g_library.setDecodeCallback) {
        std::printf("bench: player library not found\n");
        return 1;
    }
    LiveSdkApi counting = g_library;
    counting.setDecodeCallback = &countingSetDecodeCallback;
    setLiveSdkApi(counting);

    const double rssAtStart = rssMb();
    int result = 0;
    {
        livewire::SimClient client(devices);
        if (!client.ready()) {
            std::printf("bench: simulator did not start\n");
            return 1;
        }
        QList<LiveDevice *> channels;
        for (int r = 0; r < kRecorders; ++r) {
            const std::string serial = "BENCH-NVR" + std::to_string(r + 1);
            LiveDevice *recorder = client.addRecorder(r, serial.c_str());
            if (!recorder) {
                std::printf("bench: recorder %d did not log in\n", r + 1);
                return 1;
            }
            for (int n = 1; n <= kChannels; ++n)
                channels << client.channel(recorder, n);
        }
        if (channels.contains(nullptr)) {
            std::printf("bench: channels missing\n");
            return 1;
        }
        std::vector<std::unique_ptr<ChannelStats>> statsStore;
        for (LiveDevice *ch : channels) {
            statsStore.push_back(std::make_unique<ChannelStats>());
            g_stats.insert(ch, statsStore.back().get());
        }
        TickWatch ticks;

        // Decode only: the device record itself is the stream's one viewer,
        // so the stream is received and decoded and the frames end in the
        // manager's callback.
        LiveStreamManager *manager = client.manager();
        for (LiveDevice *ch : channels)
            manager->startLive(ch, ch, 1);
        runFor(3);
        {
            const long f0 = totalDecoded();
            const double c0 = cpuSeconds();
            ticks.reset();
            g_measureDecode = true;
            const double t0 = nowMs();
            runFor(seconds);
            const double wall = (nowMs() - t0) / 1000.0;
            const double cpu = 100.0 * (cpuSeconds() - c0) / wall;
            g_measureDecode = false;
            const std::vector<double> decodeDelays = takeDecodeDelays();
            std::printf("decode_only_frames_per_s: %.1f frames/s\n", double(totalDecoded() - f0) / wall);
            std::printf("decode_only_cpu: %.1f %%\n", cpu);
            std::printf("decode_only_decode_delay_median: %.1f ms\n", percentile(decodeDelays, 0.5));
            std::printf("rss_before_streams: %.1f MB\n", rssAtStart);
            std::printf("decode_only_rss: %.1f MB\n", rssMb());
            std::printf("decode_only_gui_longest_tick_gap: %.1f ms\n", ticks.longest());
            for (LiveDevice *ch : channels)
                manager->stopLive(ch, ch, 1);

            // The grid.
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
                paints.cells.insert(grid->cell(i), PaintWatch::Cell{channels[i], nowMs(), -1});
                grid->playChannel(channels[i]);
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
            quint64 dropped0 = 0;
            for (int i = 0; i < kCells; ++i)
                dropped0 += grid->cell(i)->framePool().droppedFrames();
            const long g0 = totalDecoded();
            const double gc0 = cpuSeconds();
            const double rss0 = rssMb();
            paints.measuring = true;
            g_measureDecode = true;
            ticks.reset();
            const double gt0 = nowMs();
            runFor(seconds);
            const double gwall = (nowMs() - gt0) / 1000.0;
            const double gcpu = 100.0 * (cpuSeconds() - gc0) / gwall;
            paints.measuring = false;
            g_measureDecode = false;
            const std::vector<double> gridDecodeDelays = takeDecodeDelays();
            const double longestGap = ticks.longest();
            const double rss1 = rssMb();
            quint64 dropped1 = 0;
            quint64 refused = 0;
            for (int i = 0; i < kCells; ++i) {
                dropped1 += grid->cell(i)->framePool().droppedFrames();
                refused += grid->cell(i)->framePool().refusedFrames();
            }
            int streamsRight = 0;
            for (int i = 0; i < kCells; ++i) {
                int stream = -1;
                grid->cell(i)->getStream(&stream);
                streamsRight += stream == 1 ? 1 : 0;
            }

            std::printf("grid_cells_on_sub_stream: %d cells\n", streamsRight);
            std::printf("grid_frames_decoded_per_s: %.1f frames/s\n", double(totalDecoded() - g0) / gwall);
            std::printf("grid_frames_drawn_per_s: %.1f frames/s\n", double(paints.drawn) / gwall);
            std::printf("grid_paints_per_s: %.1f paints/s\n", double(paints.paints) / gwall);
            std::printf("grid_frames_dropped_by_pools: %llu frames\n",
                        static_cast<unsigned long long>(dropped1 - dropped0));
            std::printf("grid_frames_refused_by_pools: %llu frames\n", static_cast<unsigned long long>(refused));
            std::printf("grid_cpu: %.1f %%\n", gcpu);
            std::printf("grid_rss_start: %.1f MB\n", rss0);
            std::printf("grid_rss_end: %.1f MB\n", rss1);
            std::printf("grid_first_frame_median: %.0f ms\n", percentile(firsts, 0.5));
            std::printf("grid_first_frame_max: %.0f ms\n", firsts.empty() ? 0.0 : percentile(firsts, 1.0));
            std::printf("grid_cells_without_frame_after_3s: %d cells\n", neverDrawn);
            std::printf("grid_decode_delay_median: %.1f ms\n", percentile(gridDecodeDelays, 0.5));
            std::printf("grid_paint_delay_median: %.1f ms\n", percentile(paints.delays, 0.5));
            std::printf("grid_paint_delay_p99: %.1f ms\n", percentile(paints.delays, 0.99));
            std::printf("grid_overhead_cpu: %.1f %%\n", gcpu - cpu);
            std::printf("grid_overhead_of_decode_cost: %.1f %%\n", cpu > 0 ? 100.0 * (gcpu - cpu) / cpu : 0.0);
            std::printf("grid_gui_longest_tick_gap: %.1f ms\n", longestGap);
            std::fflush(stdout);

            page.shutdown();
            for (int i = 0; i < kCells; ++i)
                grid->cell(i)->removeEventFilter(&paints);
        }
        g_stats.clear();
    }
    std::printf("bench: done\n");
    return result;
}
