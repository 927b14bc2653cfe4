// --mode soak: four cells of the local-playback window play short local
// files (1080p with AAC sound, as the record engine writes a camera's stream)
// one after another: at the end of each file the window opens the cell's
// next one, until every cell has played all of its files. Figures:
//   - resident memory and heap in use once every cell has changed files
//     once, and their growth from there to the end (goal: under 5 MB);
//   - the longest gap of the GUI thread at a file change (a 5 ms probe timer;
//     the gaps within a second after an end-of-file event reaches the
//     window; goal: under 100 ms), the longest time the window spends on an
//     end-of-file event, and the longest gap over the whole run;
//   - threads and open descriptors, after the first round and at the end.
#include "SoakMode.h"

#include "BenchPlayer.h"
#include "bench/common/BenchFigures.h"

#include "common/Globals.h"
#include "media/RenderPathChoice.h"
#include "playback/Global.h"
#include "playback/TaskEvents.h"
#include "playback/ZentrikTask.h"
#include "playwin/DeviceTree.h"
#include "playwin/LocalVideoReplayWnd.h"
#include "store/CmsDb.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the benchmark's files are built as one unit.
namespace soak {

constexpr int kCells = 4;
constexpr double kChangeWindowMs = 1000; // a file change's gaps: this long after its event

int threadCount()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    }
    return 0;
}

int descriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

struct Sample
{
    double residentMb = 0;
    double heapMb = 0;
    int threads = 0;
    int descriptors = 0;
};

Sample sample()
{
    return Sample{bench::residentMb(), bench::heapInUseMb(), threadCount(), descriptorCount()};
}

// When the window's end-of-file events arrive, and how long the window takes
// for each (the filter hands the event on itself to time it).
class FileEndWatch : public QObject
{
public:
    std::vector<double> times;
    std::vector<double> handlerMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (int(event->type()) != EVENT_TASK_LOCAL_SEARCH || m_inside)
            return false;
        const auto *search = static_cast<KorvaneEvent *>(event)->payload<LocalSearchResult>();
        if (!search || search->kind != LOCAL_REPLAY_FINISHED)
            return false;
        const double start = bench::nowMs();
        times.push_back(start);
        m_inside = true;
        QCoreApplication::sendEvent(watched, event);
        m_inside = false;
        handlerMs.push_back(bench::nowMs() - start);
        return true;
    }

private:
    bool m_inside = false;
};

// Every device plays its record `index` (or a later one) and has shown a frame of it.
bool allPlaying(const std::vector<PlayerDevicePtr> &devices, int index)
{
    for (const PlayerDevicePtr &dev : devices) {
        if (dev->getCurrentIndex() < index || dev->position.load() <= 0)
            return false;
    }
    return true;
}

int fileChanges(const std::vector<PlayerDevicePtr> &devices)
{
    int changes = 0;
    for (const PlayerDevicePtr &dev : devices)
        changes += std::max(0, dev->getCurrentIndex());
    return changes;
}

int run(int files, int fileSeconds)
{
    g_loginType = LoginType::Local;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    if (!useRunFolder(dir.path().toStdString(), "soak"))
        return 1;
    installBenchPlayer();

    const std::string clip
            = writeBenchClip(dir.path().toStdString(), "clip", 1920, 1080, fileSeconds, 1, true);
    if (clip.empty()) {
        std::printf("soak: no clip (libx264 or the AAC encoder missing?)\n");
        return 1;
    }
    const QString suffix = QFileInfo(QString::fromStdString(clip)).suffix();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    std::vector<PlayerDevicePtr> devices;
    for (int cell = 0; cell < kCells; ++cell) {
        const QString id = QStringLiteral("127.0.0.%1").arg(60 + cell);
        const QString day = dir.path() + "/record/" + id + "/" + today;
        QDir().mkpath(day);
        for (int i = 0; i < files; ++i) {
            const QString name
                    = QTime(9, 0).addSecs(i * fileSeconds).toString("HHmmss") + "-av-0." + suffix;
            if (!QFile::copy(QString::fromStdString(clip), day + "/" + name)) {
                std::printf("soak: cannot copy the clip\n");
                return 1;
            }
        }
        devices.push_back(benchDevice(id.toStdString(), DeviceKind::SingleByAddress));
        devices.back()->localMode = true;
    }
    ZentrikTask::setExtraRecordRoots({dir.path()});

    LocalVideoReplayWnd window;
    window.resize(1280, 800);
    window.show();
    FileEndWatch ends;
    window.installEventFilter(&ends);
    for (const PlayerDevicePtr &dev : devices)
        Global::instance()->addLocalDevice(dev, true);
    waitUntil([] { return false; }, 300);

    std::vector<std::pair<double, double>> gaps; // probe ticks' gaps: from, to
    double last = bench::nowMs();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = bench::nowMs();
        gaps.emplace_back(last, now);
        last = now;
    });

    for (int cell = 0; cell < kCells; ++cell) {
        if (!clickDevice(window, devices[size_t(cell)]->devId)
            || !waitUntil([&] { return window.lastStart().count >= cell + 1; }, 10000)) {
            std::printf("soak: %s does not play\n", devices[size_t(cell)]->devId.c_str());
            return 1;
        }
    }
    const int runMs = files * fileSeconds * 1000 + 60000;
    probe.start(5);
    last = bench::nowMs();
    const double started = last;
    if (!waitUntil([&] { return allPlaying(devices, 1); }, runMs)) {
        std::printf("soak: the cells do not change files (%d changes)\n", fileChanges(devices));
        return 1;
    }
    const Sample afterFirst = sample();
    const int changesAfterFirst = fileChanges(devices);
    const bool done = waitUntil([&] { return allPlaying(devices, files - 1); }, runMs);
    const Sample atEnd = sample();
    const int changes = fileChanges(devices);
    probe.stop();
    const double seconds = (bench::nowMs() - started) / 1000.0;

    std::vector<double> stalls;
    for (double t : ends.times) {
        if (t < started)
            continue;
        double longest = 0;
        for (const auto &gap : gaps) {
            if (gap.second >= t && gap.first <= t + kChangeWindowMs)
                longest = std::max(longest, gap.second - gap.first);
        }
        stalls.push_back(longest);
    }
    double longestGap = 0;
    for (const auto &gap : gaps)
        longestGap = std::max(longestGap, gap.second - gap.first);

    if (!done)
        std::printf("soak: cut short after %.0f s\n", seconds);
    bench::print("soak_file_changes", changes, "changes", 0);
    bench::print("soak_seconds", seconds, "s");
    bench::print("soak_rss_after_first_round", afterFirst.residentMb, "MB");
    bench::print("soak_rss_end", atEnd.residentMb, "MB");
    bench::print(
            "soak_rss_growth_after_first_round", atEnd.residentMb - afterFirst.residentMb, "MB");
    bench::print("soak_rss_growth_per_change",
                 changes > changesAfterFirst ? (atEnd.residentMb - afterFirst.residentMb)
                                                       / (changes - changesAfterFirst)
                                             : 0,
                 "MB",
                 2);
    bench::print("soak_heap_growth_after_first_round", atEnd.heapMb - afterFirst.heapMb, "MB");
    bench::print("soak_threads_growth", atEnd.threads - afterFirst.threads, "threads", 0);
    bench::print("soak_descriptors_growth",
                 atEnd.descriptors - afterFirst.descriptors,
                 "descriptors",
                 0);
    bench::print("soak_file_change_gui_stall_max", bench::maxOf(stalls), "ms");
    bench::print("soak_file_change_gui_stall_median", bench::median(stalls), "ms");
    bench::print("soak_file_change_handler_max", bench::maxOf(ends.handlerMs), "ms");
    bench::print("soak_gui_gap_max", longestGap, "ms");
    const QByteArray renderer = RenderPathChoice::probedRenderer();
    std::printf("render_path: %s%s (%s)\n",
                RenderPathChoice::name(RenderPathChoice::current()),
                RenderPathChoice::isSoftwareRenderer(renderer) ? ", software GL" : "",
                renderer.constData());

    window.removeEventFilter(&ends);
    window.stopAllReplay();
    for (const PlayerDevicePtr &dev : devices)
        Global::instance()->removeLocalDevice(dev);
    Global::instance()->cleanup();
    std::printf("bench: done\n");
    return done ? 0 : 1;
}

} // namespace soak

int runSoakMode(int files, int fileSeconds)
{
    return soak::run(files, fileSeconds);
}
