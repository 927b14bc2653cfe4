// devmgmt_bench: the device management page against a private simulator.
//
// Default mode: 1,000 search-only devices arrive over several polls of the
// page; the figures are the time until all are listed, the sort, hiding and
// restoring all rows, and the longest gap of the GUI thread meanwhile; then
// adding 256 checked devices at once (the store and the table) until shown.
//
// --mode batch (batch_mode.cpp): 64 devices uploading firmware with the
// batch dialog's 20 ms progress tick, and cancelling a 253-address sweep.
//
//   build/bin/devmgmt_bench [--mode search|batch]
//
// KORVANE_BIN names the folder of korvane-devsim (default: this program's).
#include "bench/devmgmt_bench/BenchSupport.h"

#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/KorvaneEvent.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/DeviceRecords.h"
#include "store/CmsDb.h"
#include "tests/support/SimProcess.h"
#include "ui_DeviceManageWidget.h"
#include "zentrik.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDevices = 1000;
constexpr int kAdded = 256;

// Takes events 1007 (the main window's part is not measured); each event
// frees its own device list.
class ArraySink : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (int(e->type()) == EVENT_DEVICES_ADDED)
            return true;
        return QObject::event(e);
    }
};

int searchMode()
{
    QTemporaryDir dir;
    AppSettings::setFilePath(dir.filePath("korvane.ini"));
    AppSettings::setValue("Security/DefaultDevicePassword", "admin123");
    if (cms_db_open(dir.filePath("Korvane.db").toUtf8().constData(), 1) != 0) {
        std::fprintf(stderr, "devmgmt_bench: cannot open the store\n");
        return 1;
    }
    simtest::SimProcess sim(
            {},
            "\"defaultDevicePassword\": \"admin123\", \"searchOnly\": {\"count\": 1000, "
            "\"first\": \"127.77.0.1\"}",
            3);
    if (!sim.ready()) {
        std::fprintf(stderr, "devmgmt_bench: the simulator did not start\n");
        return 1;
    }
    g_loginType = LoginType::Local;
    setLoginUser("admin");
    ArraySink sink;
    setEventReceiver(&sink);
    g_clientCore = new ClientCore(nullptr);
    g_clientCore->initSdk(LoginType::Local);

    DeviceManageWidget page;
    page.resize(1280, 800);
    page.layoutWidgets();
    page.show();
    // The bench polls in the page's place every 300 ms and times each poll
    // (wall time and the GUI thread's own CPU time: a loaded machine stretches
    // the first).
    page.setSearchIntervalMs(3600 * 1000);
    GuiGapMeter gaps;
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(&page, "onSearchDevBtnClicked");
    int polls = 0;
    double longestPoll = 0;
    double longestPollCpu = 0;
    while (page.searchModel()->rowCount() < kDevices && clock.elapsed() < 20000) {
        waitMs(300);
        const int before = page.searchModel()->rowCount();
        QElapsedTimer poll;
        poll.start();
        const double cpuBefore = threadCpuMs();
        QMetaObject::invokeMethod(&page, "OnDevSearchTimer");
        longestPoll = std::max(longestPoll, poll.nsecsElapsed() / 1e6);
        longestPollCpu = std::max(longestPollCpu, threadCpuMs() - cpuBefore);
        polls += page.searchModel()->rowCount() > before ? 1 : 0;
    }
    const qint64 listedMs = clock.elapsed();
    gaps.stop();
    double longest = longestPoll;
    printFigure("search_arrival_longest_gui_gap", gaps.longestGapMs(), "ms");
    QMetaObject::invokeMethod(&page, "onSearchDevBtnClicked"); // stop
    printFigure("search_rows", page.searchModel()->rowCount(), "rows");
    printFigure("search_polls_with_new_rows", polls, "polls");
    printFigure("search_poll_longest", longestPoll, "ms");
    printFigure("search_poll_longest_cpu", longestPollCpu, "ms");
    printFigure("search_listed", double(listedMs), "ms");

    // Each operation below is one stretch of the GUI thread.
    auto timed = [&longest](const char *name, const std::function<void()> &operation) {
        QElapsedTimer operationClock;
        operationClock.start();
        const double cpuBefore = threadCpuMs();
        operation();
        const double ms = operationClock.nsecsElapsed() / 1e6;
        longest = std::max(longest, ms);
        printFigure(name, ms, "ms");
        printFigure((std::string(name) + "_cpu").c_str(), threadCpuMs() - cpuBefore, "ms");
    };
    timed("search_sort_1000",
          [&page] { QMetaObject::invokeMethod(&page, "onSearchDevTableViewSort", Q_ARG(int, 0)); });
    timed("search_sort_1000_by_serial",
          [&page] { QMetaObject::invokeMethod(&page, "onSearchDevTableViewSort", Q_ARG(int, 2)); });

    // Hide every row as if all were added, then bring them back as if all
    // were deleted.
    std::vector<DeviceConfig> devices(size_t(page.searchResults().size()));
    for (size_t i = 0; i < devices.size(); ++i) {
        DeviceManager::initDevice(&devices[i]);
        const SearchDevInfo &info = page.searchResults()[int(i)].info;
        copyToField(devices[i].address, info.ip);
        copyToField(devices[i].name, info.ip);
        copyToField(devices[i].serialNumber, info.serial);
    }
    timed("search_hide_1000",
          [&] { page.removeSearchedRows(devices.data(), int(devices.size())); });
    DeviceManager *registry = g_clientCore->deviceManager();
    for (const DeviceConfig &d : devices)
        registry->addDevice(&d, nullptr);
    timed("added_reload_1000", [&page] { page.reloadAddedDevices(); });
    timed("search_restore_1000",
          [&] { page.returnDevicesToSearchList(devices.data(), int(devices.size())); });
    printFigure("search_rows_after_restore", page.searchModel()->rowCount(), "rows");
    for (const DeviceConfig &d : devices)
        registry->removeDevice(QString::fromLatin1(d.address));
    printFigure("search_longest_gui_gap", longest, "ms");

    // 256 checked devices at once: stored and shown.
    for (int row = 0; row < kAdded && row < page.searchModel()->rowCount(); ++row)
        page.searchModel()->item(row, 0)->setCheckState(Qt::Checked);
    timed("add_256_until_shown",
          [&page] { QMetaObject::invokeMethod(&page, "onAddDevToClientBtnClicked"); });
    printFigure("add_256_rows_shown", page.addedModel()->rowCount(), "rows");

    page.hide();
    g_clientCore->cleanup();
    delete g_clientCore;
    g_clientCore = nullptr;
    setEventReceiver(nullptr);
    return page.addedModel()->rowCount() == kAdded ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toLocal8Bit());
    QString mode = QStringLiteral("search");
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLatin1(argv[i]) == QLatin1String("--mode") && i + 1 < argc)
            mode = QString::fromLatin1(argv[++i]);
    }
    const int rc = mode == QLatin1String("batch") ? batchMode() : searchMode();
    std::printf("bench: done\n");
    std::fflush(stdout);
    return rc;
}
