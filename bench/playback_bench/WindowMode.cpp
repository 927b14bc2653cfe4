// --mode window: the real playback windows. A click on the time line (a
// mouse press sent to it, zoomed in on the record) until the first picture
// at the new time reaches the cell, 20 clicks: for a local 1080p record file
// (the player library decodes; the record container reads) and for a 1080p
// replay of the simulator (the device library and the player library). Then
// four local 1080p files playing in the local window's four cells: the
// longest gap of the GUI thread. Prints `name: value` lines.
#include "WindowMode.h"

#include "BenchPlayer.h"
#include "bench/common/BenchFigures.h"
#include "tests/support/SimProcess.h"

#include "common/Globals.h"
#include "media/RenderPathChoice.h"
#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "playwin/DeviceTree.h"
#include "playwin/LocalVideoReplayWnd.h"
#include "playwin/RecordWnd.h"
#include "playwin/TimeLine.h"
#include "playwin/VideoWnd.h"
#include "store/CmsDb.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kClicks = 20;

// The time line zoomed in on t, so that one pixel is well under a second.
void zoomOn(TimeLine *line, int64_t t)
{
    // The anchor is set to t's current x before each zoom step, since t's x changes with every
    // step. The loop ends at kMaxZoom, or after 80 steps if zoomLevel never gets there.
    for (int i = 0; i < 80 && line->zoomLevel() < TimeLine::kMaxZoom; ++i) {
        line->setAnchorX(int(line->xOf(t)));
        line->zoom(true);
    }
}

// Presses the mouse on the time line at t; the time the line takes for it.
int64_t clickAt(TimeLine *line, int64_t t)
{
    const int x = int(line->xOf(t));
    const QPoint at(x, line->height() / 2);
    // The press carries LeftButton as both button and buttons. The release below carries NoButton
    // as buttons, because no button is held once it is released.
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(
            QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The time is read back from the truncated pixel x, so it can differ slightly from t. Callers
    // compare playback against this chosen time, not the time they asked for.
    const int64_t chosen = line->timeAt(x);
    QApplication::sendEvent(line, &press);
    QApplication::sendEvent(line, &release);
    return chosen;
}

void printClicks(const char *label, const std::vector<double> &ms, int failed)
{
    std::printf("%s_click_to_frame_median_ms: %.1f ms\n", label, bench::median(ms));
    // With no successful click, the max is printed as 0.
    std::printf("%s_click_to_frame_max_ms: %.1f ms\n",
                label,
                ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()));
    // This line is printed only when at least one click got no frame within its wait.
    if (failed)
        std::printf("%s_clicks_without_frame: %d\n", label, failed);
    std::fflush(stdout);
}

void localClicks(LocalVideoReplayWnd &window, const PlayerDevicePtr &dev)
{
    // Only the first record on the time line is clicked. The zoom is set once, at its middle, and
    // kept for all 20 clicks.
    const std::vector<ArchiveRecordPtr> records = window.timeLine()->records();
    if (records.empty()) {
        std::printf("local_clicks: no record\n");
        return;
    }
    const ArchiveRecordPtr record = records.front();
    zoomOn(window.timeLine(), record->start + record->duration / 2);
    std::mt19937 random(12345);
    // Seconds run from 1 to kClipSeconds - 4, and 300 ms is added below, so every click lands
    // inside the clip and clear of its end.
    std::uniform_int_distribution<int> second(1, kClipSeconds - 4);
    std::vector<double> times;
    int failed = 0;
    for (int i = 0; i < kClicks; ++i) {
        const int64_t wanted = record->start + second(random) * 1000LL + 300;
        // The timer starts before the synthetic press, so each figure includes the time line's own
        // handling of the click.
        QElapsedTimer timer;
        timer.start();
        const int64_t chosen = clickAt(window.timeLine(), wanted);
        // The player shows the key frame at or before the second sought.
        const double keyMs
                = double(((chosen - record->start) / 1000 / kKeySeconds) * kKeySeconds * 1000);
        const bool shown = waitUntil(
                [&] {
                    const double at = dev->position.load();
                    // The frame counts as shown once position falls in [keyMs - 1, keyMs + 1000).
                    // The 1 ms margin absorbs rounding of the position.
                    return at >= keyMs - 1 && at < keyMs + 1000;
                },
                5000);
        if (shown)
            times.push_back(timer.nsecsElapsed() / 1e6);
        else
            ++failed;
    }
    printClicks("local_1080p", times, failed);
}

void deviceClicks(RecordWnd &window, const PlayerDevicePtr &dev, const char *label)
{
    const std::vector<ArchiveRecordPtr> records = window.timeLine()->records();
    std::vector<ArchiveRecordPtr> long_;
    for (const ArchiveRecordPtr &r : records)
        if (r->duration >= 120000
            && r->start + r->duration < QDateTime::currentMSecsSinceEpoch() - 60000)
            long_.push_back(r);
    if (long_.empty()) {
        std::printf("device_clicks: no record of two minutes\n");
        return;
    }
    std::mt19937 random(777);
    std::vector<double> times;
    int failed = 0;
    for (int i = 0; i < kClicks; ++i) {
        // A fixed seed of 777 makes every run pick the same records and offsets, given the same
        // record list.
        const ArchiveRecordPtr &r = long_[random() % long_.size()];
        // The offset is kept at least 10 s past the start and 30 s before the end. With a duration
        // of 120000, random() % 80000 puts wanted between start + 10000 and start + 89999.
        const int64_t wanted = r->start + 10000 + int64_t(random() % uint32_t(r->duration - 40000));
        // The line is zoomed again for each click, because each click may fall in a different
        // record.
        zoomOn(window.timeLine(), wanted);
        QElapsedTimer timer;
        timer.start();
        const int64_t chosen = clickAt(window.timeLine(), wanted);
        const bool shown = waitUntil(
                [&] {
                    const double at = dev->position.load();
                    // position is added to baseTime to give an absolute time, which is then
                    // comparable with the time-line time chosen.
                    const int64_t playing = int64_t(dev->baseTime + at);
                    // The window starts 1.5 s before chosen, to accept the key frame the replay
                    // may land on ahead of the clicked time.
                    return at > 0 && playing >= chosen - 1500 && playing < chosen + 1000;
                },
                8000);
        if (shown)
            times.push_back(timer.nsecsElapsed() / 1e6);
        else
            ++failed;
    }
    printClicks(label, times, failed);
}

void fourCells(LocalVideoReplayWnd &window,
               const std::vector<PlayerDevicePtr> &devices,
               int seconds)
{
    for (const PlayerDevicePtr &dev : devices) {
        // If any cell shows no frame within 10 s, the function returns and prints no figures at
        // all.
        if (!waitUntil([&] { return dev->position.load() > 0; }, 10000)) {
            std::printf("cells: %s shows nothing\n", dev->devId.c_str());
            return;
        }
    }
    double longest = 0;
    // last is reset just before the probe starts. The first gap measured is then one timer
    // interval, not the setup time.
    double last = bench::nowMs();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    // The probe fires every 5 ms. longest keeps the largest gap between ticks, which grows
    // whenever the GUI thread is busy for longer.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = bench::nowMs();
        longest = std::max(longest, now - last);
        last = now;
    });
    probe.start(5);
    std::vector<double> start;
    for (const PlayerDevicePtr &dev : devices)
        start.push_back(dev->position.load());
    // The predicate never holds, so this waits the full run while the probe keeps ticking.
    waitUntil([] { return false; }, seconds * 1000);
    probe.stop();
    double advanced = 0;
    for (size_t i = 0; i < devices.size(); ++i)
        advanced += (devices[i]->position.load() - start[i]) / 1000.0;
    std::printf("four_cells_longest_gui_gap_ms: %.1f ms (5 ms probe)\n", longest);
    // Dividing by the cell count and the seconds gives the mean rate. For example, four cells that
    // each advance 10 s in a 10 s run give 1.00.
    std::printf("four_cells_media_rate: %.2f x (mean of 4)\n", advanced / devices.size() / seconds);
    const RenderPathChoice::Path path = RenderPathChoice::current();
    const QByteArray renderer = RenderPathChoice::probedRenderer();
    std::printf("render_path: %s%s (%s)\n",
                RenderPathChoice::name(path),
                RenderPathChoice::isSoftwareRenderer(renderer) ? ", software GL" : "",
                renderer.constData());
    std::fflush(stdout);
    (void)window;
}

int localPart(const QString &root, int seconds)
{
    installBenchPlayer();
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    std::vector<PlayerDevicePtr> devices;
    std::string first;
    for (int i = 0; i < 4; ++i) {
        const QString id = QString("127.0.0.%1").arg(50 + i);
        const QString day = root + "/record/" + id + "/" + today;
        QDir().mkpath(day);
        // Only the first cell's clip is encoded. The other three cells get copies with the same
        // file name under their own address and day folders.
        if (i == 0) {
            first = writeBenchClip(
                    day.toStdString(), "090000-vv-0", 1920, 1080, kClipSeconds, kKeySeconds);
            if (first.empty()) {
                std::printf("window: no clip (libx264 missing?)\n");
                return 1;
            }
        } else {
            QFile::copy(QString::fromStdString(first),
                        day + "/" + QFileInfo(QString::fromStdString(first)).fileName());
        }
        PlayerDevicePtr dev = benchDevice(id.toStdString(), DeviceKind::SingleByAddress);
        dev->localMode = true;
        devices.push_back(dev);
    }
    // The temporary root is registered so that record lookups also search under
    // root/record/<id>/<day>.
    ZentrikTask::setExtraRecordRoots({root});
    LocalVideoReplayWnd window;
    window.resize(1280, 800);
    window.show();
    for (const PlayerDevicePtr &dev : devices)
        Global::instance()->addLocalDevice(dev, true);
    // The predicate never holds, so this waits the full 300 ms after the devices are added and
    // before the first click.
    waitUntil([] { return false; }, 300);
    if (!clickDevice(window, devices[0]->devId)
        || !waitUntil([&] { return devices[0]->position.load() > 0; }, 10000)) {
        std::printf("local: nothing played\n");
        return 1;
    }
    // The seek clicks are measured while only the first cell plays.
    localClicks(window, devices[0]);
    for (size_t i = 1; i < devices.size(); ++i) {
        clickDevice(window, devices[i]->devId);
        // Each device click adds one start, so the wait is for start count i + 1 before the next
        // cell is clicked.
        waitUntil([&] { return window.lastStart().count >= int(i) + 1; }, 10000);
    }
    // The first cell plays from its start again, like the others.
    fourCells(window, devices, seconds);
    window.stopAllReplay();
    for (const PlayerDevicePtr &dev : devices)
        Global::instance()->removeLocalDevice(dev);
    return 0;
}

int devicePart(const QString &size)
{
    // The simulated device has its main stream at the requested size, a 320x180 sub stream, and no
    // audio.
    const std::string device
            = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": false, "main": ")"
              + size.toStdString() + R"(", "sub": "320x180"})";
    simtest::SimProcess sim({device});
    if (!sim.ready()) {
        std::printf("device: no simulator (KORVANE_BIN?)\n");
        return 1;
    }
    startSimLibraries();
    RecordWnd window;
    window.resize(1280, 800);
    window.show();
    PlayerDevicePtr cam = replayDevice(sim.device(0), DeviceKind::SingleByAddress);
    if (!cam) {
        std::printf("device: no log-in\n");
        return 1;
    }
    // At least one replay start is required within 20 s, otherwise there is nothing to click on.
    if (!clickDevice(window, cam->devId)
        || !waitUntil([&] { return window.lastStart().count > 0; }, 20000)) {
        std::printf("device: no records\n");
        return 1;
    }
    // First-frame time is counted from the moment the replay has started, not from the log-in.
    QElapsedTimer firstFrame;
    firstFrame.start();
    if (!waitUntil([&] { return cam->position.load() > 0; }, 60000)) {
        std::printf("device: nothing played (replay=%d, stream=%d)\n",
                    int(cam->replayRunning.load()),
                    int(cam->streamOpen.load()));
        return 1;
    }
    std::printf("device_%s_first_frame_ms: %.0f ms (the simulator encodes its clip first)\n",
                size.toLatin1().constData(),
                double(firstFrame.elapsed()));
    deviceClicks(window, cam, ("device_" + size.toStdString()).c_str());
    window.stopAllReplay();
    // The device is removed before endSimLibraries shuts the libraries down.
    Global::instance()->removeRecordDevice(cam);
    endSimLibraries();
    return 0;
}

} // namespace

int runWindowMode(int seconds, const QString &deviceSize)
{
    g_loginType = LoginType::Local;
    // If KORVANE_BIN is unset, the simulator binaries are looked for beside this executable.
    if (qEnvironmentVariableIsEmpty("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toUtf8());
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The engine's one store connection (its start-up needs one).
    if (!useRunFolder(dir.path().toStdString(), "window"))
        return 1;
    // Both parts return 0 or 1, so OR-ing them makes the result 1 if either part fails. The device
    // part runs even when the local part fails.
    int result = localPart(dir.path(), seconds);
    result |= devicePart(deviceSize);
    // Cleanup runs once, after both parts have removed their devices.
    Global::instance()->cleanup();
    std::printf("bench: done\n");
    return result;
}
