// nvr_config_bench: how long the NVR settings dialog takes from opening to
// a filled General page, and from entering the Time, Maintain and Disk
// Browse items to their pages filled, against a recorder of a private
// simulator (ten disks) through the device library and the client core.
// Each round opens the dialog afresh (the pages forget the last recorder).
// Prints the median and the longest of each, and the longest time the GUI
// thread did not get back to its event loop. Goal: 300 ms each.
//
//   nvr_config_bench [rounds]        (default 20; runs offscreen)
//
// KORVANE_BIN names the folder of korvane-devsim (default: this program's).
#include "bench/common/BenchFigures.h"
#include "tests/nvrconfig/NvrFakes.h"
#include "tests/nvrconfig/NvrSimClient.h"

#include "nvrconfig/QSynCnfMaintainSetting.h"
#include "nvrconfig/QSysCnfGeneralSetting.h"
#include "nvrconfig/QSysCnfPeripheralSetting.h"
#include "nvrconfig/QSysCnfTimeSetting.h"
#include "ui_QSynCnfMaintainSetting.h"
#include "ui_QSysCnfGeneralSetting.h"
#include "ui_QSysCnfPeripheralSetting.h"
#include "ui_QSysCnfTimeSetting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nvrtest;

namespace {

// The time between two turns of the GUI thread's event loop, at most.
class GapWatch
{
public:
    GapWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0)
                m_longestNs = std::max(m_longestNs, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double longestMs() const { return m_longestNs / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    qint64 m_longestNs = 0;
};

struct Figure
{
    const char *name;
    std::vector<double> ms;
};

void print(const Figure &f)
{
    bench::printSeriesMs(f.name, f.ms, true);
}

// Runs the event loop until done(); the time it took, -1 after 10 s.
double timeUntil(const std::function<void()> &start, const std::function<bool()> &done)
{
    QElapsedTimer t;
    t.start();
    start();
    while (!done()) {
        if (t.elapsed() > 10000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return t.nsecsElapsed() / 1e6;
}

void enter(CNVRConfig &dialog, int category, int item)
{
    for (int i = 0; i < CNVRConfig::kCategoryLabels; ++i) {
        if (dialog.categoryLabel(i)->index() == category)
            hover(dialog, dialog.categoryLabel(i));
    }
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i) {
        if (!dialog.itemLabel(i)->isHidden() && dialog.itemLabel(i)->index() == item)
            hover(dialog, dialog.itemLabel(i));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("KORVANE_BIN"))
        qputenv("KORVANE_BIN", QCoreApplication::applicationDirPath().toLocal8Bit());
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    std::string disks;
    for (int i = 1; i <= 10; ++i)
        disks += std::string(i > 1 ? ", " : "") + "{\"total\": 1907729, \"used\": " + std::to_string(i * 1000) + "}";
    NvrSimClient client({recorderJson("BENCH-NVR", "\"disks\": [" + disks + "]")}, std::string(), 15000);
    LiveDevice *recorder = client.ready() ? client.addRecorder(0, "BENCH-NVR") : nullptr;
    if (!recorder) {
        std::printf("bench: the simulator did not start\nbench: done\n");
        return 1;
    }
    CNVRConfig dialog;
    dialog.layoutPages();
    dialog.hide();
    client.router().dialog = &dialog;
    auto *general = dialog.page<QSysCnfGeneralSetting>()->form();
    auto *time = dialog.page<QSysCnfTimeSetting>()->form();
    auto *maintain = dialog.page<QSynCnfMaintainSetting>()->form();
    auto *disk = dialog.page<QSysCnfPeripheralSetting>()->form();

    Figure open{"nvr_open_general", {}}, timePage{"nvr_item_time", {}}, maintainPage{"nvr_item_maintain", {}},
        diskPage{"nvr_item_disk", {}};
    GapWatch gaps;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto keep = [&failures](Figure &f, double ms) {
            if (ms < 0)
                ++failures;
            else
                f.ms.push_back(ms);
        };
        keep(open, timeUntil(
                       [&] {
                           dialog.setCurrentDevice(recorder, 1);
                           dialog.setCurrentCategory(-1);
                           dialog.selectCategory(0);
                           dialog.show();
                       },
                       [&] { return general->m_btnSave->isEnabled(); }));
        keep(timePage, timeUntil([&] { enter(dialog, 0, 3); }, [&] { return time->m_btnSave->isEnabled(); }));
        keep(maintainPage,
             timeUntil([&] { enter(dialog, 11, 13); }, [&] { return maintain->m_btnSave->isEnabled(); }));
        keep(diskPage, timeUntil([&] { enter(dialog, 14, 15); },
                                 [&] {
                                     return disk->m_TableWidget->rowCount() == 10 && disk->m_cbxHardDiskFull->isEnabled();
                                 }));
        dialog.hide();
    }
    client.router().dialog = nullptr;

    std::printf("nvr_rounds: %d rounds\n", rounds);
    for (const Figure &f : {open, timePage, maintainPage, diskPage})
        print(f);
    std::printf("nvr_not_filled: %d pages\n", failures);
    std::printf("gui_longest_gap: %.1f ms\n", gaps.longestMs());
    std::printf("bench: done\n");
    return failures == 0 ? 0 : 1;
}
