// Local replay figures, for a 1080p and a 640x360 recording (H.264, 25
// frames/s, a key frame every 2 s): time from startLocalReplay to the first
// decoded frame, from a seek to the first frame at the new position (20 seeks
// at random positions: median and max), and frames/s shown at speed 32.
// The player library decodes; the device library's record reader is stood in
// for by the record container (BenchPlayer).
#include "BenchPlayer.h"
#include "FloodMode.h"
#include "RenderMode.h"
#include "SoakMode.h"
#include "WindowMode.h"
#include "bench/common/BenchFigures.h"

#include "playback/Global.h"
#include "playback/PlayerDevice.h"
#include "playback/ReplayRender.h"
#include "playback/ZentrikImpl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kSeeks = 20;

// This renderer only counts delivered frames and wakes waiters. Playback control and capture calls
// are accepted and ignored.
class TimingRender : public ReplayRender
{
public:
    void inputFrame(const char *, int, int, int, int) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_frames;
        // Waiters are woken under the lock after each frame, so waitFor re-checks both the count
        // and the position.
        m_wake.notify_all();
    }
    void setStopped(bool) override {}
    void setPaused(bool) override {}
    void setTimeoutEnabled(bool) override {}
    void capture(const char *) override {}

    int frames()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    // Waits until more than `seen` frames were drawn and `accept` holds; false after 5 s.
    template<typename Accept> bool waitFor(int seen, Accept accept)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is checked under m_mutex on every wake. wait_for returns its value, so
        // false means 5 s passed without it holding.
        return m_wake.wait_for(
                lock, std::chrono::seconds(5), [&] { return m_frames > seen && accept(); });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_frames = 0;
};

void run(const char *label, const std::string &path)
{
    PlayerDevicePtr device = PlayerDevice::create();
    device->devId = std::string("bench-") + label;
    device->localMode = true;
    TimingRender render;
    // render lives on this stack frame, so the pointer is cleared before run returns.
    device->render = &render;

    QElapsedTimer timer;
    timer.start();
    if (device->startLocalReplay(0, path.c_str()) != 0) {
        std::printf("%s_start: failed\n", label);
        return;
    }
    // More than zero frames with an always-true check means this waits for the first decoded
    // frame.
    render.waitFor(0, [] { return true; });
    std::printf("%s_first_frame_ms: %.1f ms\n", label, timer.nsecsElapsed() / 1e6);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> position(1, kClipSeconds - 3);
    std::vector<double> seeks;
    for (int i = 0; i < kSeeks; ++i) {
        const int target = position(random);
        // Integer division floors the target to its key frame. For example, target 7 with
        // kKeySeconds 2 gives 3 * 2 * 1000 = 6000 ms.
        const double keyMs = (target / kKeySeconds) * kKeySeconds * 1000.0;
        // The count is taken before the seek, so frames drawn before it do not end the wait.
        const int seen = render.frames();
        timer.restart();
        device->controlReplay(REPLAY_SEEK, target);
        if (!render.waitFor(seen, [&] {
                const double at = device->position.load();
                return at >= keyMs - 1 && at < keyMs + 1000;
            })) {
            std::printf("%s_seek: no frame at %d s\n", label, target);
            // A seek that shows no frame within 5 s is reported and left out of the median and
            // max.
            continue;
        }
        seeks.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%s_seek_median_ms: %.1f ms\n", label, bench::median(seeks));
    std::printf("%s_seek_max_ms: %.1f ms\n",
                label,
                seeks.empty() ? 0 : *std::max_element(seeks.begin(), seeks.end()));

    // Speed 32 from the start: frames shown per second and media advanced.
    device->controlReplay(REPLAY_SEEK, 0);
    device->speed = 32;
    // The speed is stored on the device and also sent as REPLAY_FASTER 32, right after a seek to
    // the start.
    device->controlReplay(REPLAY_FASTER, 32);
    const int before = render.frames();
    const double startPos = device->position.load();
    timer.restart();
    // Frames and media progress are sampled over a 1.5 s sleep. The measured elapsed time, not
    // 1.5, is used as the divisor.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%s_speed32_fps: %.1f frames/s\n", label, (render.frames() - before) / seconds);
    std::printf("%s_speed32_media_rate: %.1f x\n",
                label,
                (device->position.load() - startPos) / 1000.0 / seconds);
    device->stopLocalReplay();
    device->render = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int modeAt = args.indexOf(QStringLiteral("--mode"));
    // A mode is only taken when --mode has a value after it. A non-numeric --seconds gives 0 from
    // toInt, which max then raises to 2.
    if (modeAt >= 0 && modeAt + 1 < args.size() && args[modeAt + 1] == QLatin1String("render")) {
        const int secondsAt = args.indexOf(QStringLiteral("--seconds"));
        const int seconds
                = secondsAt >= 0 && secondsAt + 1 < args.size() ? args[secondsAt + 1].toInt() : 10;
        return runRenderMode(std::max(2, seconds));
    }
    if (modeAt >= 0 && modeAt + 1 < args.size() && args[modeAt + 1] == QLatin1String("soak")) {
        const int filesAt = args.indexOf(QStringLiteral("--files"));
        const int files
                = filesAt >= 0 && filesAt + 1 < args.size() ? args[filesAt + 1].toInt() : 12;
        const int lengthAt = args.indexOf(QStringLiteral("--file-seconds"));
        const int length
                = lengthAt >= 0 && lengthAt + 1 < args.size() ? args[lengthAt + 1].toInt() : 3;
        // At least two files per cell are kept, so every cell changes files at least once, and
        // each file lasts at least one second.
        return runSoakMode(std::max(2, files), std::max(1, length));
    }
    if (modeAt >= 0 && modeAt + 1 < args.size() && args[modeAt + 1] == QLatin1String("flood")) {
        const int messagesAt = args.indexOf(QStringLiteral("--messages"));
        const int messages = messagesAt >= 0 && messagesAt + 1 < args.size()
                                     ? args[messagesAt + 1].toInt()
                                     : 2000;
        return runFloodMode(std::max(4, messages));
    }
    if (modeAt >= 0 && modeAt + 1 < args.size() && args[modeAt + 1] == QLatin1String("window")) {
        const int secondsAt = args.indexOf(QStringLiteral("--seconds"));
        const int seconds
                = secondsAt >= 0 && secondsAt + 1 < args.size() ? args[secondsAt + 1].toInt() : 10;
        const int sizeAt = args.indexOf(QStringLiteral("--device-size"));
        const QString size = sizeAt >= 0 && sizeAt + 1 < args.size() ? args[sizeAt + 1]
                                                                     : QStringLiteral("1920x1080");
        return runWindowMode(std::max(2, seconds), size);
    }
    // Without a known mode, the two direct-replay clips are encoded in a temporary folder and
    // measured.
    installBenchPlayer();
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    struct Size
    {
        const char *label;
        int width;
        int height;
    };
    for (const Size &size : {Size{"p1080", 1920, 1080}, Size{"p360", 640, 360}}) {
        QElapsedTimer encode;
        encode.start();
        const std::string path = writeBenchClip(dir.path().toStdString(),
                                                std::string("090000-vv-0-") + size.label,
                                                size.width,
                                                size.height,
                                                kClipSeconds,
                                                kKeySeconds);
        if (path.empty()) {
            std::printf("%s: no clip (libx264 missing?)\n", size.label);
            // A size whose clip cannot be written is skipped, and the other size still runs.
            continue;
        }
        run(size.label, path);
    }
    Global::instance()->cleanup();
    std::printf("bench: done\n");
    return 0;
}
