// Log-in with many stored devices: fills a private database with 1,020
// cameras, then does what the log-in dialog's Return and main() do after it
// (the stored account read on the loader's thread and listed in the registry
// a chunk per turn, the default strategy, the main window's pages with the
// playback windows, styled as in the client by the program folder's style
// sheet and skin, the window shown), and runs the event loop until the
// stored devices are set up
// everywhere and the play status is restored. Figures: the longest time the
// GUI thread did not come back to its event loop, and the whole time. The
// devices sit on loopback addresses where no device listens.
//
// The same log-in again on a loaded machine, in a process of its own: it is
// pinned to C processors (the last ones it may use, 2 unless --cores says)
// and B busy threads (4 unless --busy says) spin on them beside it; its
// figures carry the suffix "_loaded".
//
// Then six large sites, each in a process of its own with the playback
// windows built (SiteRun.cpp): local sites of 16, 40 and 64 stored recorders
// and platform accounts of 16, 40 and 150 listed recorders, 64 channels each;
// the longest GUI stall of each shows how the cost grows with the site.
//
// Usage: login_bench [--devices N] [--no-loaded] [--no-sites]
//        login_bench --loaded [--devices N] [--cores C] [--busy B]  (loaded run only)
//        login_bench --site local|platform --recorders N   (one site only)
// KORVANE_BIN names the folder of korvane-devsim (default: this program's).
#include "bench/common/BenchFigures.h"
#include "bench/login_bench/ProgramFolder.h"
#include "bench/login_bench/SiteRun.h"
#include "bench/login_bench/StallWatch.h"
#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LoginScope.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "playback/DeviceRegistryLink.h"
#include "playwin/ReplayWindows.h"
#include "recording/RecordManager.h"
#include "shell/AccountLoader.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "widgets/ClientFont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// Fills the open database with count cameras of user "admin".
bool storeDevices(int count)
{
    std::vector<DeviceRow> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        DeviceRow &row = rows[size_t(i)];
        std::memset(&row, 0, sizeof row);
        // 127.1.x.y: loopback, nothing listens there.
        std::snprintf(row.ip, sizeof row.ip, "127.1.%d.%d", 1 + i / 250, 1 + i % 250);
        std::snprintf(row.name, sizeof row.name, "camera %d", i + 1);
        std::snprintf(row.sn, sizeof row.sn, "SN%06d", i + 1);
        std::snprintf(row.dev_group, sizeof row.dev_group, "Default");
        std::snprintf(row.user, sizeof row.user, "admin");
        std::snprintf(row.pwd, sizeof row.pwd, "pw");
        row.type = 0;
        row.ptz_port = kDeviceLoginPort;
        row.video_port = kDeviceStreamPort;
    }
    return cms_db_saveDevices("admin", rows.data(), count, 0) == 0;
}

// Device items under the live tree's groups.
int liveTreeDevices(MainWindow &window)
{
    MainView *live = window.liveViewPage();
    MainviewDeviceList *list = live ? live->deviceList() : nullptr;
    QStandardItem *root = list ? list->rootItem() : nullptr;
    int count = 0;
    for (int g = 0; root && g < root->rowCount(); ++g)
        count += root->child(g) ? root->child(g)->rowCount() : 0;
    return count;
}

// Busy threads beside the log-in: the process (and every thread it starts
// later) is pinned to the last few processors it may use, and the busy
// threads spin there until the object goes.
class BusyLoad
{
public:
    BusyLoad(int cores, int busy)
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && m_cores < cores; --cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &pinned);
                ++m_cores;
            }
        }
        if (m_cores == 0 || sched_setaffinity(0, sizeof pinned, &pinned) != 0) {
            m_cores = 0;
            return;
        }
        for (int i = 0; i < busy; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
        }
    }
    ~BusyLoad()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }
    int cores() const { return m_cores; }
    int busyThreads() const { return int(m_threads.size()); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
    int m_cores = 0;
};

// The 1,020 stored cameras (or --devices N); the figures carry suffix.
int runStoredCameras(int deviceCount, const std::string &suffix)
{
    auto figure = [&suffix](const char *name) { return std::string(name) + suffix; };
    QTemporaryDir dir;
    qputenv("KORVANE_APP_DIR", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    setRecordEngineFactory(&RecordManager::create);
    installReplayWindowFactories([] {}); // as main() does: the playback pages show their windows
    g_appDir = dir.path();
    linkProgramFiles(dir.path());

    MainWindow window; // opens the database
    if (!storeDevices(deviceCount)) {
        std::printf("error: the devices could not be stored\n");
        return 1;
    }
    bench::print("devices", deviceCount, "count", 0);

    // What the log-in dialog does at Return under local log-in.
    const double start = bench::nowMs();
    StallWatch stalls;
    stalls.start(start);
    g_loginType = LoginType::Local;
    setLoginUser("admin");
    setEventReceiver(&window);
    g_clientCore = new ClientCore(nullptr);
    g_clientCore->deviceManager()->addListener(playbackRegistryLink());
    g_clientCore->initSdk(g_loginType);
    // The shown dialog's loader: the dialog's event loop runs meanwhile.
    AccountLoader loader;
    bool accountLoaded = false;
    QObject::connect(&loader, &AccountLoader::finished, [&accountLoaded] { accountLoaded = true; });
    loader.start(g_clientCore->deviceManager(),
                 g_clientCore->recordManager(),
                 QByteArray(g_loginUser),
                 g_loginType);
    while (!accountLoaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const double storeLoaded = bench::nowMs();
    // And main() after the dialog.
    window.initWindow(g_loginType);
    window.show();
    window.restoreRecentPlay();
    const double shown = bench::nowMs();

    // The devices are ready when the first-run step has logged them all in
    // and started its restore timer, and the live tree lists them all; the
    // end is that timer's tick (the play status restored, the tree enabled).
    double ready = 0;
    bool restoreSeen = false;
    auto devicesReady = [&window, deviceCount] {
        return !window.isFirstRunTimerActive() && !window.isStoredLoginRunning()
               && window.isRestoreTimerActive() && liveTreeDevices(window) >= deviceCount;
    };
    QElapsedTimer guard;
    guard.start();
    while (!(restoreSeen && !window.isRestoreTimerActive()) && guard.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!restoreSeen && devicesReady()) {
            restoreSeen = true;
            ready = bench::nowMs();
        }
    }
    const double end = bench::nowMs();
    stalls.tick();
    if (!restoreSeen || window.isRestoreTimerActive()) {
        std::printf("error: the devices were not all set up within 60 s\n");
        return 1;
    }

    // Until the stored account is in place (read on the loader's thread).
    bench::print(figure("login_store_load"), storeLoaded - start, "ms");
    bench::print(figure("login_window_init"), shown - storeLoaded, "ms");
    bench::print(figure("login_longest_gui_stall"), stalls.longest(), "ms");
    bench::print(figure("login_longest_gui_stall_cpu"), stalls.longestCpu(), "ms");
    // Includes the first-run step's 300 ms wait.
    bench::print(figure("login_devices_ready"), ready - start, "ms");
    // Includes the 1000 ms restore timer too.
    bench::print(figure("login_total"), end - start, "ms");
    // With KORVANE_BENCH_VERBOSE set: every stall over 50 ms, from the start.
    if (!qEnvironmentVariableIsEmpty("KORVANE_BENCH_VERBOSE"))
        for (const auto &stall : stalls.stalls())
            std::printf("# stall %.1f..%.1f ms (%.1f ms)\n",
                        stall.first - start,
                        stall.second - start,
                        stall.second - stall.first);
    std::fflush(stdout);
    window.cleanup();
    return 0;
}

// Runs this program with the arguments in a process of its own (the client
// keeps process-wide state) and passes its figures on.
bool runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted()) {
        std::printf("error: the site run could not start\n");
        return false;
    }
    child.waitForFinished(-1);
    const QByteArray out = child.readAllStandardOutput();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int deviceCount = 1020;
    const char *site = nullptr;
    int recorders = 16;
    bool sites = true;
    bool loaded = false;
    bool loadedRun = true;
    int loadCores = 2;
    int busyThreads = 4;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--devices") == 0 && hasValue)
            deviceCount = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--site") == 0 && hasValue)
            site = argv[++i];
        else if (std::strcmp(argv[i], "--recorders") == 0 && hasValue)
            recorders = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--cores") == 0 && hasValue)
            loadCores = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--busy") == 0 && hasValue)
            busyThreads = std::max(0, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--loaded") == 0)
            loaded = true;
        else if (std::strcmp(argv[i], "--no-loaded") == 0)
            loadedRun = false;
        else if (std::strcmp(argv[i], "--no-sites") == 0)
            sites = false;
    }
    // Pinned before any thread starts, so that every thread of the run is.
    std::unique_ptr<BusyLoad> load;
    if (loaded) {
        load = std::make_unique<BusyLoad>(loadCores, busyThreads);
        if (load->cores() == 0) {
            std::printf("error: the process could not be pinned to %d processors\n", loadCores);
            return 1;
        }
    }
    QApplication app(argc, argv);
    applyClientFont(); // as the client does at start-up
    if (!qEnvironmentVariableIsSet("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toLocal8Bit());
    if (site)
        return runSite(std::strcmp(site, "platform") == 0 ? SiteKind::Platform : SiteKind::Local,
                       recorders);
    if (loaded) {
        bench::print("load_cores", load->cores(), "count", 0);
        bench::print("load_busy_threads", load->busyThreads(), "count", 0);
        return runStoredCameras(deviceCount, "_loaded");
    }

    if (runStoredCameras(deviceCount, "") != 0)
        return 1;
    bool allIn = true;
    if (loadedRun)
        allIn = runChild({QStringLiteral("--loaded"),
                          QStringLiteral("--devices"),
                          QString::number(deviceCount),
                          QStringLiteral("--cores"),
                          QString::number(loadCores),
                          QStringLiteral("--busy"),
                          QString::number(busyThreads)});
    if (sites) {
        for (int count : {16, 40, 64})
            allIn = runChild({QStringLiteral("--site"),
                              QStringLiteral("local"),
                              QStringLiteral("--recorders"),
                              QString::number(count)})
                    && allIn;
        for (int count : {16, 40, 150})
            allIn = runChild({QStringLiteral("--site"),
                              QStringLiteral("platform"),
                              QStringLiteral("--recorders"),
                              QString::number(count)})
                    && allIn;
    }
    std::printf("bench: done\n");
    std::fflush(stdout);
    return allIn ? 0 : 1;
}
