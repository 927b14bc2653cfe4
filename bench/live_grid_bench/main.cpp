// live_grid_bench: opens 1, 16 and 64 renderers in one window, bound to the
// sub streams of simulated cameras through the real path (device library ->
// player -> frame pool -> paint), and prints per grid size: frames delivered
// and drawn per second, frames dropped by the pools, CPU and RSS of the
// process, the time from startLive to the first drawn frame and the delay
// from the camera's frame time stamp to its paint. A decode-only run of the
// 64 streams (renderers that never draw) gives the reference CPU cost.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bin/live_grid_bench [--seconds S] [--size WxH] [--mode grid]
//
// --mode grid drives the live view's real grid instead (grid_mode.cpp).
//
// KORVANE_BIN names the folder of korvane-devsim (default: this program's).
#include "bench/live_grid_bench/grid_mode.h"
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "device/LiveSdk.h"
#include "device/LiveStreamManager.h"
#include "device/LoginScope.h"
#include "media/OpenglRender.h"
#include "tests/zentrik/SimProcess.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QMutex>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

qint64 epochMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double rssMb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = size_t(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// A renderer that notes when it draws a frame and how old that frame is. The
// time stamps of delivered frames are kept in the pool's own order (FIFO of
// three, the newest overwritten when full), so the paint knows which one it
// draws.
class BenchRender : public OpenglRender
{
public:
    void delivered(qint32 timestampMs)
    {
        QMutexLocker lock(&m_mutex);
        if (m_stamps.size() < size_t(FramePool::kBuffers))
            m_stamps.push_back(timestampMs);
        else
            m_stamps.back() = timestampMs;
        ++m_delivered;
    }
    void start()
    {
        QMutexLocker lock(&m_mutex);
        m_startMs = epochMs();
        m_firstDrawnMs = 0;
        m_stamps.clear();
    }
    void resetCounts()
    {
        QMutexLocker lock(&m_mutex);
        m_delivered = 0;
        m_drawn = 0;
        m_delays.clear();
    }
    qint64 firstFrameMs() const
    {
        QMutexLocker lock(&m_mutex);
        return m_firstDrawnMs ? m_firstDrawnMs - m_startMs : -1;
    }
    quint64 deliveredFrames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_delivered;
    }
    quint64 drawnFrames() const
    {
        QMutexLocker lock(&m_mutex);
        return m_drawn;
    }
    std::vector<double> delays() const
    {
        QMutexLocker lock(&m_mutex);
        return m_delays;
    }
    QByteArray glRenderer() const { return m_glRenderer; }

protected:
    void paintGL() override
    {
        const bool frameWaiting = framePool().waitingFrames() > 0;
        OpenglRender::paintGL();
        if (m_glRenderer.isEmpty() && context()) {
            const GLubyte *text = context()->functions()->glGetString(GL_RENDERER);
            m_glRenderer = text ? QByteArray(reinterpret_cast<const char *>(text)) : QByteArray("?");
        }
        if (!frameWaiting)
            return;
        const qint64 now = epochMs();
        QMutexLocker lock(&m_mutex);
        ++m_drawn;
        if (!m_firstDrawnMs)
            m_firstDrawnMs = now;
        if (!m_stamps.empty()) {
            const qint32 age = qint32(quint32(now) - quint32(m_stamps.front()));
            m_stamps.pop_front();
            m_delays.push_back(age);
        }
    }

private:
    mutable QMutex m_mutex;
    std::deque<qint32> m_stamps;       // guarded by m_mutex
    qint64 m_startMs = 0;              // guarded by m_mutex
    qint64 m_firstDrawnMs = 0;         // guarded by m_mutex
    quint64 m_delivered = 0;           // guarded by m_mutex
    quint64 m_drawn = 0;               // guarded by m_mutex
    std::vector<double> m_delays;      // guarded by m_mutex
    QByteArray m_glRenderer;           // GUI thread only
};

// The renderer of each device, for the decode callback wrapper. Set before
// the streams of a run start, cleared after they stopped.
QMutex s_mapMutex;
QHash<void *, BenchRender *> s_renderOf;
QHash<void *, qint64> s_firstDecodedMs;
std::atomic<quint64> s_decoded{0};
LiveSdkApi s_real;
QHash<int, LiveDecodeCallback> s_callbacks; // guarded by s_mapMutex

int decodeWrapper(int port, const char *data, int length, const LivePlayerFrameInfo *info, void *user)
{
    LiveDecodeCallback forward = nullptr;
    if (info && info->type != OM_FRAME_AUDIO) {
        ++s_decoded;
        QMutexLocker lock(&s_mapMutex);
        forward = s_callbacks.value(port);
        if (!s_firstDecodedMs.contains(user))
            s_firstDecodedMs.insert(user, epochMs());
        if (BenchRender *render = s_renderOf.value(user)) {
            if (render->isGlReady())
                render->delivered(info->timestamp);
        }
    } else {
        QMutexLocker lock(&s_mapMutex);
        forward = s_callbacks.value(port);
    }
    return forward ? forward(port, data, length, info, user) : 0;
}

void installWrapper()
{
    s_real = libraryLiveSdkApi();
    LiveSdkApi api = s_real;
    api.setDecodeCallback = [](int port, LiveDecodeCallback cb, void *user) {
        {
            QMutexLocker lock(&s_mapMutex);
            s_callbacks.insert(port, cb);
        }
        return s_real.setDecodeCallback(port, cb ? &decodeWrapper : nullptr, user);
    };
    setLiveSdkApi(api);
}

struct RunResult
{
    double deliveredFps = 0;
    double drawnFps = 0;
    quint64 dropped = 0;
    double cpuPercent = 0;
    double rssStartMb = 0;
    double rssEndMb = 0;
    double firstMedianMs = 0;
    double firstMaxMs = 0;
    double delayMedianMs = 0;
    double delayP99Ms = 0;
    int started = 0;
    QByteArray glRenderer;
};

RunResult runGrid(LiveStreamManager *manager, const std::vector<LiveDevice *> &devices, int count, bool draw,
                  int seconds)
{
    RunResult result;
    QWidget window;
    window.setWindowTitle(QStringLiteral("live_grid_bench"));
    auto *grid = new QGridLayout(&window);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    const int columns = int(std::ceil(std::sqrt(double(count))));
    std::vector<BenchRender *> renders;
    for (int i = 0; i < count; ++i) {
        auto *render = new BenchRender;
        render->setCellIndex(i);
        grid->addWidget(render, i / columns, i % columns);
        renders.push_back(render);
    }
    window.resize(1280, 720);
    if (draw) {
        window.show();
        QElapsedTimer exposed;
        exposed.start();
        while (exposed.elapsed() < 10000 &&
               !std::all_of(renders.begin(), renders.end(), [](BenchRender *r) { return r->isGlReady(); }))
            waitMs(20);
    }

    {
        QMutexLocker lock(&s_mapMutex);
        s_renderOf.clear();
        s_firstDecodedMs.clear();
        for (int i = 0; i < count; ++i)
            s_renderOf.insert(devices[size_t(i)], renders[size_t(i)]);
    }
    QHash<void *, qint64> startMs;
    for (int i = 0; i < count; ++i) {
        renders[size_t(i)]->setState(false);
        renders[size_t(i)]->start();
        startMs.insert(devices[size_t(i)], epochMs());
        if (manager->startLive(devices[size_t(i)], renders[size_t(i)], 1) == 0)
            ++result.started;
    }
    // The grid's repaint: every 20 ms, only cells with a new frame paint.
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [&renders] {
        for (BenchRender *render : renders)
            render->onUpdate();
    });
    repaint.start(20);

    waitMs(2000); // warm-up: streams start, first frames
    for (BenchRender *render : renders)
        render->resetCounts();
    quint64 droppedBefore = 0;
    for (BenchRender *render : renders)
        droppedBefore += render->framePool().droppedFrames();
    const quint64 decodedBefore = s_decoded.load();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    waitMs(seconds * 250);
    result.rssStartMb = rssMb();
    waitMs(seconds * 750);
    const double elapsedS = double(wall.elapsed()) / 1000.0;
    result.cpuPercent = 100.0 * (cpuSeconds() - cpuBefore) / elapsedS;
    result.rssEndMb = rssMb();
    quint64 delivered = 0, drawn = 0, dropped = 0;
    std::vector<double> delays, firsts;
    for (BenchRender *render : renders) {
        delivered += render->deliveredFrames();
        drawn += render->drawnFrames();
        dropped += render->framePool().droppedFrames();
        const std::vector<double> d = render->delays();
        delays.insert(delays.end(), d.begin(), d.end());
        if (draw && render->firstFrameMs() >= 0)
            firsts.push_back(double(render->firstFrameMs()));
    }
    if (!draw) {
        QMutexLocker lock(&s_mapMutex);
        for (auto it = s_firstDecodedMs.constBegin(); it != s_firstDecodedMs.constEnd(); ++it)
            firsts.push_back(double(it.value() - startMs.value(it.key())));
        delivered = s_decoded.load() - decodedBefore;
    }
    result.deliveredFps = double(delivered) / elapsedS;
    result.drawnFps = double(drawn) / elapsedS;
    result.dropped = dropped - droppedBefore;
    result.firstMedianMs = percentile(firsts, 0.5);
    result.firstMaxMs = firsts.empty() ? 0 : *std::max_element(firsts.begin(), firsts.end());
    result.delayMedianMs = percentile(delays, 0.5);
    result.delayP99Ms = percentile(delays, 0.99);
    result.glRenderer = renders.front()->glRenderer();

    repaint.stop();
    for (int i = 0; i < count; ++i) {
        manager->stopLive(devices[size_t(i)], renders[size_t(i)], 1);
        renders[size_t(i)]->setState(true);
    }
    {
        QMutexLocker lock(&s_mapMutex);
        s_renderOf.clear();
    }
    return result;
}

void print(const char *name, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

void printRun(const QByteArray &prefix, const RunResult &r, bool draw)
{
    auto name = [&prefix](const char *what) { return QByteArray(prefix + "_" + what); };
    print(name("streams_started"), r.started, "streams");
    print(name("frames_delivered"), r.deliveredFps, "fps");
    if (draw) {
        print(name("frames_drawn"), r.drawnFps, "fps");
        print(name("frames_dropped_by_pool"), double(r.dropped), "frames");
    }
    print(name("cpu"), r.cpuPercent, "%");
    print(name("rss"), r.rssEndMb, "MB");
    print(name("rss_growth"), r.rssEndMb - r.rssStartMb, "MB");
    print(name(draw ? "first_frame_median" : "first_decoded_median"), r.firstMedianMs, "ms");
    print(name(draw ? "first_frame_max" : "first_decoded_max"), r.firstMaxMs, "ms");
    if (draw) {
        print(name("paint_delay_median"), r.delayMedianMs, "ms");
        print(name("paint_delay_p99"), r.delayP99Ms, "ms");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The figures only: the libraries' and the manager's debug lines stay out.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    int seconds = 20;
    QByteArray size = "352x288";
    QByteArray mode;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--seconds")
            seconds = std::max(4, args[i + 1].toInt());
        else if (args[i] == "--size")
            size = args[i + 1].toLatin1();
        else if (args[i] == "--mode")
            mode = args[i + 1].toLatin1();
    }
    if (!qEnvironmentVariableIsSet("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toLocal8Bit());

    std::printf("bench: live_grid_bench, sub streams %s at 25 fps (H.264), %d s per grid size\n",
                size.constData(), seconds);
    {
        QOpenGLContext probe;
        QOffscreenSurface surface;
        surface.create();
        if (!probe.create() || !probe.makeCurrent(&surface)) {
            std::printf("bench: no OpenGL context (run under xvfb-run)\nbench: done\n");
            return 0;
        }
        const GLubyte *text = probe.functions()->glGetString(GL_RENDERER);
        const QByteArray renderer = text ? QByteArray(reinterpret_cast<const char *>(text)) : QByteArray();
        const bool software = renderer.contains("llvmpipe");
        std::printf("gl: %s%s\n", renderer.constData(),
                    software ? " -- Xvfb + Mesa llvmpipe (software rendering; a GPU draws for less)" : "");
        probe.doneCurrent();
    }
    if (mode == "grid")
        return runRealGridMode(seconds, size);

    QTemporaryDir dir;
    AppSettings::setFilePath(dir.filePath("korvane.ini"));
    constexpr int kCameras = 64;
    std::vector<std::string> cameras;
    for (int i = 0; i < kCameras; ++i) {
        cameras.push_back(std::string(R"({"kind": "ipc", "type": "IPC-A1", "password": "pw", "audio": false,)") +
                          R"( "main": ")" + size.constData() + R"(", "sub": ")" + size.constData() + R"("})");
    }
    simtest::SimProcess sim(cameras);
    if (!sim.ready()) {
        std::printf("bench: the simulator did not start\nbench: done\n");
        return 1;
    }
    g_loginType = 0;
    setLoginUser("admin");
    installWrapper();
    auto core = std::make_unique<ClientCore>(nullptr);
    g_clientCore = core.get();
    core->initSdk(0);
    LiveStreamManager *manager = core->liveStreamManager();

    std::vector<LiveDevice *> devices;
    for (int i = 0; i < kCameras; ++i) {
        auto *device = new LiveDevice;
        DeviceManager::initDevice(device);
        std::snprintf(device->address, sizeof device->address, "%s", sim.device(i).c_str());
        std::strcpy(device->user, "admin");
        std::strcpy(device->password, "pw");
        core->deviceManager()->insertDevice(QString::fromLatin1(device->address), device);
        manager->login(device);
        devices.push_back(device);
    }

    // The simulator encodes its clip on first use: one stream first, so that
    // no run pays for it.
    {
        OpenglRender hidden;
        s_decoded.store(0);
        manager->startLive(devices.front(), &hidden, 1);
        QElapsedTimer clock;
        clock.start();
        while (s_decoded.load() == 0 && clock.elapsed() < 15000)
            waitMs(20);
        manager->stopLive(devices.front(), &hidden, 1);
    }

    const RunResult decodeOnly = runGrid(manager, devices, 64, false, std::max(4, seconds / 2));
    printRun("decode_only_64", decodeOnly, false);
    for (int count : {1, 16, 64}) {
        const int runSeconds = count == 64 ? seconds : std::max(4, seconds / 2);
        const RunResult run = runGrid(manager, devices, count, true, runSeconds);
        printRun("grid_" + QByteArray::number(count), run, true);
        if (count == 64 && decodeOnly.cpuPercent > 0)
            print("grid_64_cpu_vs_decode_only", run.cpuPercent / decodeOnly.cpuPercent, "x");
    }

    for (LiveDevice *device : devices)
        manager->logout(device);
    core->cleanup();
    g_clientCore = nullptr;
    core.reset();
    std::printf("bench: done\n");
    return 0;
}
