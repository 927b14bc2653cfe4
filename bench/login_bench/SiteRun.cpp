// One large site taken in by the whole client with its playback windows
// built: a local site of stored recorders (each of 64 channels) logged in
// against a private simulator, or a platform account of listed recorders.
// The figure is the longest time the GUI thread did not come back to its
// event loop while the site comes in: from the window shown after the log-in
// (its pages built, the same for any site) until every recorder and channel
// is in the live tree and in the playback trees, and a short while after.
#include "bench/login_bench/SiteRun.h"

#include "bench/common/BenchFigures.h"
#include "bench/login_bench/ProgramFolder.h"
#include "bench/login_bench/StallWatch.h"
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "playback/DeviceRegistryLink.h"
#include "playback/Global.h"
#include "playback/PlaybackWindow.h"
#include "playwin/DeviceTree.h"
#include "playwin/ReplayWindows.h"
#include "recording/RecordManager.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "tests/support/SimClient.h"
#include "tests/support/SimProcess.h"
#include "zentrik.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kChannels = 64;
// How long the loop runs on once the site is in: the recorders' later
// reports (channel states) are taken in meanwhile.
constexpr int kSettleMs = 2000;
constexpr int kReadyLimitMs = 600000;

// Recorders under a tree's root that show all their channels: group items
// below the root, devices below them, channels below a recorder.
int fullRecorders(const QStandardItem *root)
{
    int count = 0;
    for (int g = 0; root && g < root->rowCount(); ++g) {
        const QStandardItem *group = root->child(g);
        for (int d = 0; group && d < group->rowCount(); ++d) {
            const QStandardItem *device = group->child(d);
            count += device && device->rowCount() == kChannels ? 1 : 0;
        }
    }
    return count;
}

int playbackTreeRecorders(PlaybackWindow *window)
{
    DeviceTree *tree = window ? window->findChild<DeviceTree *>() : nullptr;
    return tree ? fullRecorders(tree->sourceModel()->invisibleRootItem()) : 0;
}

int liveTreeRecorders(MainWindow &window)
{
    MainView *live = window.liveViewPage();
    MainviewDeviceList *list = live ? live->deviceList() : nullptr;
    return fullRecorders(list ? list->rootItem() : nullptr);
}

// Registry records (recorders and channels) and how many of them are on line.
std::pair<int, int> registryOnline()
{
    DeviceManager *devices = g_clientCore ? g_clientCore->deviceManager() : nullptr;
    QMap<QString, LiveDevice *> listed;
    if (devices)
        devices->getDevices(&listed);
    int online = 0;
    for (const LiveDevice *device : qAsConst(listed))
        online += device && device->state == DeviceState::Online ? 1 : 0;
    return {listed.size(), online};
}

// Stores the simulator's recorders as the operator's devices of user "admin".
bool storeRecorders(const simtest::SimProcess &sim, int count)
{
    std::vector<DeviceRow> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        DeviceRow &row = rows[size_t(i)];
        std::memset(&row, 0, sizeof row);
        std::snprintf(row.ip, sizeof row.ip, "%s", sim.device(i).c_str());
        std::snprintf(row.name, sizeof row.name, "recorder %d", i + 1);
        std::snprintf(row.sn, sizeof row.sn, "NVR%05d", i + 1);
        std::snprintf(row.dev_group, sizeof row.dev_group, "Default");
        std::snprintf(row.user, sizeof row.user, "admin");
        std::snprintf(row.pwd, sizeof row.pwd, "admin123");
        row.type = 1;
        row.ptz_port = kRecorderLoginPort;
        row.video_port = kDeviceStreamPort;
    }
    return cms_db_saveDevices("admin", rows.data(), count, 0) == 0;
}

} // namespace

int runSite(SiteKind kind, int recorders)
{
    const bool local = kind == SiteKind::Local;
    const std::string name = std::string(local ? "site_local_" : "site_platform_")
                             + std::to_string(recorders) + "x" + std::to_string(kChannels);
    QTemporaryDir dir;
    qputenv("KORVANE_APP_DIR", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    g_appDir = dir.path();
    // The shipped settings file, as the program reads it beside itself.
    QFile::copy(QCoreApplication::applicationDirPath() + "/korvane.ini",
                dir.filePath("korvane.ini"));
    AppSettings::setFilePath(dir.filePath("korvane.ini"));
    linkProgramFiles(dir.path());
    setRecordEngineFactory(&RecordManager::create);
    installReplayWindowFactories([] {});

    std::vector<std::string> devices;
    std::string extraTop;
    if (local) {
        for (int i = 0; i < recorders; ++i) {
            const std::string serial = "NVR" + std::to_string(10000 + i);
            devices.push_back(simtest::recorderJson(serial.c_str(), kChannels));
        }
    } else {
        extraTop = "\"listedRecorders\": {\"count\": " + std::to_string(recorders)
                   + ", \"channels\": " + std::to_string(kChannels) + ", \"online\": true}";
    }
    simtest::SimProcess sim(devices, extraTop);
    if (!sim.ready()) {
        std::printf("error: the simulator did not start\n");
        return 1;
    }

    g_loginType = local ? LoginType::Local : LoginType::Platform;
    setLoginUser(local ? "admin" : "demo");
    MainWindow window; // opens the database
    if (local && !storeRecorders(sim, recorders)) {
        std::printf("error: the recorders could not be stored\n");
        return 1;
    }

    // What an automatic log-in does (the store read in one go), then main()
    // after it.
    const double residentBefore = bench::residentMb();
    const double start = bench::nowMs();
    setEventReceiver(&window);
    g_clientCore = new ClientCore(nullptr);
    g_clientCore->deviceManager()->addListener(playbackRegistryLink());
    g_clientCore->initSdk(g_loginType);
    sim.pointLibraryHere();
    if (local) {
        g_clientCore->deviceManager()->loadAll();
        if (RecordManager *engine = g_clientCore->recordManager())
            engine->initDefaultStrategy();
    }
    window.initWindow(g_loginType);
    window.resize(1280, 800);
    window.show();
    if (local)
        window.restoreRecentPlay();
    // The pages are built (as for any site): from here on the site comes in.
    const double shown = bench::nowMs();
    StallWatch stalls;
    stalls.start(shown);
    // The platform log-in blocks its caller: the log-in dialog's thread makes it.
    std::thread platformLogin;
    int platformResult = 0;
    if (!local)
        platformLogin = std::thread([&sim, &platformResult] {
            platformResult = ZK_LoginPlatform(
                    "demo", "demo123", sim.platformHost().c_str(), sim.platformPort(), "", "");
        });

    auto *global = Global::instance().get();
    auto siteIn = [&] {
        const bool playbackIn
                = playbackTreeRecorders(global->recordWindow()) >= recorders
                  && (!local || playbackTreeRecorders(global->localWindow()) >= recorders);
        if (!playbackIn || liveTreeRecorders(window) < recorders)
            return false;
        // Every recorder and channel on line too (the platform announces
        // them beside its list; local recorders by their log-ins).
        const auto states = registryOnline();
        return states.first >= recorders * (1 + kChannels) && states.second == states.first;
    };
    QElapsedTimer guard;
    guard.start();
    double ready = 0;
    while (guard.elapsed() < kReadyLimitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (ready == 0 && siteIn())
            ready = bench::nowMs();
        if (ready != 0 && bench::nowMs() - ready > kSettleMs)
            break;
    }
    stalls.tick();
    if (platformLogin.joinable())
        platformLogin.join();
    if (ready == 0 || platformResult != 0) {
        std::printf(
                "error: %s: the site was not taken in (log-in %d)\n", name.c_str(), platformResult);
        return 1;
    }
    bench::print(name + "_longest_gui_stall", stalls.longest(), "ms");
    bench::print(name + "_longest_gui_stall_cpu", stalls.longestCpu(), "ms");
    bench::print(name + "_window_init", shown - start, "ms");
    bench::print(name + "_ready", ready - start, "ms");
    // What the site takes in memory (a new page costs its first touch).
    bench::print(name + "_resident_growth", bench::residentMb() - residentBefore, "MB");
    if (!qEnvironmentVariableIsEmpty("KORVANE_BENCH_VERBOSE"))
        for (const auto &stall : stalls.stalls())
            std::printf("# stall %.1f..%.1f ms (%.1f ms)\n",
                        stall.first - shown,
                        stall.second - shown,
                        stall.second - stall.first);
    std::fflush(stdout);
    if (!local)
        ZK_LogoutPlatform();
    window.cleanup();
    return 0;
}
