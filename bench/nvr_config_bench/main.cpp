// nvr_config_bench: how long the NVR settings dialog takes from opening to
// a filled General page, and from entering the Time, Maintain and Disk
// Browse items to their pages filled, against a recorder of a private
// simulator (ten disks) through the device library and the client core.
// Each round opens the dialog afresh (the pages forget the last recorder).
// Prints the median and the longest of each, and the longest time the GUI
// thread did not get back to its event loop. Goal: 300 ms each.
// Then, against a 64-channel recorder: the Stream and Preview pages opened
// to their form filled, "All" in the copy selector to 64 records read, and
// a 64-block Apply built, sent and answered, with the longest gap of that
// part on its own.
//
//   nvr_config_bench [rounds]        (default 20; runs offscreen)
//
// KORVANE_BIN names the folder of korvane-devsim (default: this program's).
#include "bench/common/BenchFigures.h"
#include "common/ChannelName.h"
#include "tests/nvrconfig/NvrFakes.h"
#include "tests/nvrconfig/NvrSimClient.h"

#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSynCnfMaintainSetting.h"
#include "nvrconfig/QSysCnfChannelSel.h"
#include "nvrconfig/QSysCnfGeneralSetting.h"
#include "nvrconfig/QSysCnfPeripheralSetting.h"
#include "nvrconfig/QSysCnfPreviewSetting.h"
#include "nvrconfig/QSysCnfStreamSetting.h"
#include "nvrconfig/QSysCnfTimeSetting.h"
#include "ui_QSynCnfMaintainSetting.h"
#include "ui_QSysCnfGeneralSetting.h"
#include "ui_QSysCnfPeripheralSetting.h"
#include "ui_QSysCnfTimeSetting.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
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
        disks += std::string(i > 1 ? ", " : "")
                 + "{\"total\": 1907729, \"used\": " + std::to_string(i * 1000) + "}";
    NvrSimClient client({recorderJson("BENCH-NVR", "\"disks\": [" + disks + "]"),
                         simtest::recorderJson("BENCH-NVR64", 64)},
                        std::string(),
                        15000);
    LiveDevice *recorder = client.ready() ? client.addRecorder(0, "BENCH-NVR") : nullptr;
    LiveDevice *recorder64 = recorder ? client.addRecorder(1, "BENCH-NVR64") : nullptr;
    if (!recorder || !recorder64) {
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

    Figure open{"nvr_open_general", {}}, timePage{"nvr_item_time", {}},
            maintainPage{"nvr_item_maintain", {}}, diskPage{"nvr_item_disk", {}};
    GapWatch gaps;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto keep = [&failures](Figure &f, double ms) {
            if (ms < 0)
                ++failures;
            else
                f.ms.push_back(ms);
        };
        keep(open,
             timeUntil(
                     [&] {
                         dialog.setCurrentDevice(recorder, 1);
                         dialog.setCurrentCategory(-1);
                         dialog.selectCategory(0);
                         dialog.show();
                     },
                     [&] { return general->m_btnSave->isEnabled(); }));
        keep(timePage,
             timeUntil([&] { enter(dialog, 0, 3); }, [&] { return time->m_btnSave->isEnabled(); }));
        keep(maintainPage,
             timeUntil([&] { enter(dialog, 11, 13); },
                       [&] { return maintain->m_btnSave->isEnabled(); }));
        keep(diskPage,
             timeUntil([&] { enter(dialog, 14, 15); },
                       [&] {
                           return disk->m_TableWidget->rowCount() == 10
                                  && disk->m_cbxHardDiskFull->isEnabled();
                       }));
        dialog.hide();
    }
    const double longestGap = gaps.longestMs();

    // The 64-channel recorder, its channels on line as the main window sets them.
    for (int n = 1; n <= recorder64->channelCount; ++n) {
        if (LiveDevice *channel
            = g_clientCore->deviceManager()->findDevice(channelKey(recorder64->address, n)))
            channel->state = DeviceState::Online;
    }
    auto *stream = dialog.page<QSysCnfStreamSetting>();
    auto *preview = dialog.page<QSysCnfPreviewSetting>();
    Figure streamPage{"nvr64_item_stream", {}}, previewPage{"nvr64_item_preview", {}},
            selectAll{"nvr64_select_all_loaded", {}}, apply64{"nvr64_apply_answered", {}};
    int accepted64 = 0;
    GapWatch gaps64;
    for (int round = 0; round < rounds; ++round) {
        const auto keep = [&failures](Figure &f, double ms) {
            if (ms < 0)
                ++failures;
            else
                f.ms.push_back(ms);
        };
        dialog.setCurrentDevice(recorder64, 63);
        dialog.setCurrentCategory(-1);
        dialog.selectCategory(0);
        dialog.show();
        keep(streamPage,
             timeUntil([&] { enter(dialog, 4, 5); }, [&] { return stream->formLoaded(); }));
        keep(previewPage,
             timeUntil([&] { enter(dialog, 4, 6); }, [&] { return preview->formLoaded(); }));
        enter(dialog, 4, 5);
        if (timeUntil([] {}, [&] { return stream->formLoaded(); }) < 0) {
            ++failures;
            continue;
        }
        const std::vector<EncodeChannelRecord> &records = stream->channelRecords();
        stream->form().m_btnChannelAllCopy->click();
        QSysCnfChannelSel *sel = stream->channelSelector();
        keep(selectAll,
             timeUntil([&] { sel->allBox()->click(); },
                       [&] {
                           for (const EncodeChannelRecord &r : records) {
                               if (!r.loaded)
                                   return false;
                           }
                           return true;
                       }));
        sel->okButton()->click();
        bool shown = false;
        QMetaObject::Connection c = QObject::connect(dialog.resultBox(),
                                                     &NvrResultBox::resultShown,
                                                     [&shown, &accepted64](bool accepted) {
                                                         shown = true;
                                                         accepted64 += accepted ? 1 : 0;
                                                     });
        keep(apply64, timeUntil([&] { stream->form().m_btnSave->click(); }, [&] { return shown; }));
        QObject::disconnect(c);
        dialog.hide();
    }
    client.router().dialog = nullptr;

    std::printf("nvr_rounds: %d rounds\n", rounds);
    for (const Figure &f :
         {open, timePage, maintainPage, diskPage, streamPage, previewPage, selectAll, apply64})
        print(f);
    std::printf("nvr_not_filled: %d pages\n", failures);
    std::printf("nvr64_apply_accepted: %d of %d\n", accepted64, rounds);
    std::printf("gui_longest_gap: %.1f ms\n", longestGap);
    std::printf("gui_longest_gap_64ch: %.1f ms\n", gaps64.longestMs());
    std::printf("bench: done\n");
    return failures == 0 ? 0 : 1;
}
