// devmgmt_bench --mode batch: 64 simulated cameras take one firmware file at
// a limited upload rate while the batch dialog polls their progress every
// 20 ms; the figure is the GUI time of one progress tick. Then a sweep of
// 253 addresses at 300 ms a probe (an ICMP time-out's cost) is cancelled:
// the time Cancel takes, the worker joined.
#include "bench/devmgmt_bench/BenchSupport.h"

#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/KorvaneEvent.h"
#include "common/Subnet.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/BatchOperationDlg.h"
#include "devmgmt/DeviceRecords.h"
#include "devmgmt/ModifyAllIPDlg.h"
#include "platform/PlatformFakes.h"
#include "tests/devmgmt/FirmwareFixture.h"
#include "tests/support/SimProcess.h"
#include "ui_BatchOperationDlg.h"
#include "ui_ModifyAllIPDlg.h"
#include "zentrik.h"

#include <QFile>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Number of simulated cameras; progressTicks also waits until this many distinct login handles
// have reported status 4.
constexpr int kCameras = 64;

// Takes the library's statuses and replies the way the main window hands
// them to the batch dialog.
class BatchReceiver : public QObject
{
public:
    // Set only while the dialog is alive; progressTicks clears it before the dialog goes out of
    // scope, so later library events are not forwarded to a destroyed dialog.
    BatchOperationDlg *dialog = nullptr;
    QSet<int> loggedIn;

    bool event(QEvent *e) override
    {
        auto *ev = static_cast<KorvaneEvent *>(e);
        switch (int(e->type())) {
        case EVENT_NVR_CHANNELS: {
            const DeviceStatusRecord *record = ev->payload<DeviceStatusRecord>();
            // Only status 4 adds the handle to loggedIn; the record goes on to the dialog whatever
            // its status, and a set counts a repeated status of one handle once.
            if (record && record->status == 4)
                loggedIn.insert(record->loginHandle);
            if (record && dialog)
                dialog->onDeviceStatus(record);
            return true;
        }
        case EVENT_DEVICE_MESSAGE: {
            const DeviceMessageRecord *record = ev->payload<DeviceMessageRecord>();
            if (record && dialog)
                dialog->onDeviceReply(record);
            return true;
        }
        // Platform messages are consumed and dropped; any other event type falls through to
        // QObject::event.
        case EVENT_PLATFORM_MESSAGE:
            return true;
        default:
            return QObject::event(e);
        }
    }
};

void progressTicks()
{
    std::vector<std::string> devices;
    for (int i = 0; i < kCameras; ++i)
        devices.push_back(
                R"({"kind": "ipc", "type": "IPC-A1", "audio": false, "password": "admin123", "serial": "UP)"
                + std::to_string(i) + R"(", "fsIdentify": "IPC_A1"})");
    // Each camera's serial is UP followed by its index, which the upload-rate control command
    // below uses to address it.
    simtest::SimProcess sim(devices, R"("drawName": false, "upgradeCheckMs": 500)");
    if (!sim.ready()) {
        std::fprintf(stderr, "devmgmt_bench: the simulator did not start\n");
        return;
    }
    BatchReceiver receiver;
    setEventReceiver(&receiver);
    g_clientCore = new ClientCore(nullptr);
    g_clientCore->initSdk(LoginType::Local);
    DeviceManager *registry = g_clientCore->deviceManager();
    for (int i = 0; i < kCameras; ++i) {
        LiveDevice d;
        DeviceManager::initDevice(&d);
        copyToField(d.address, sim.device(i).c_str());
        copyToField(d.firmwareId, "IPC_A1");
        LiveDevice *added = nullptr;
        registry->addDevice(&d, &added);
        added->loginHandle = ZK_Login(added->address, kDeviceLoginPort, "admin", "admin123");
        added->state = DeviceState::Online;
        copyToField(added->firmwareId, "IPC_A1");
        // Caps this camera's upload rate in the simulator, addressed by its serial, so the uploads
        // stay in progress while ticks are timed.
        sim.control("upload-rate UP" + std::to_string(i) + " 256");
    }
    QElapsedTimer clock;
    clock.start();
    // Waits in 50 ms steps, with the event loop running so status events can arrive, for all 64
    // logins or 30 s; the count is printed either way and the bench goes on.
    while (receiver.loggedIn.size() < kCameras && clock.elapsed() < 30000)
        waitMs(50);
    printFigure("batch_devices_logged_in", receiver.loggedIn.size(), "devices");

    QTemporaryDir dir;
    const QString path = dir.filePath("fw.bin");
    // The firmware is made for IPC_A1, the firmware id given to every camera above.
    writeFile(path, makeFirmware("IPC_A1", 1 << 20));

    BatchOperationDlg dialog;
    receiver.dialog = &dialog;
    dialog.reset();
    for (int row = 0; row < dialog.model()->rowCount(); ++row)
        dialog.model()->item(row, 0)->setCheckState(Qt::Checked);
    dialog.form()->m_OneUpgradeFilelineEdit->setText(path);
    dialog.show();
    clock.restart();
    // Invoked by name through the meta-object system; the figure is the time this one call takes
    // on the GUI thread.
    QMetaObject::invokeMethod(&dialog, "onOneUpgradeBtnClicked");
    printFigure("batch_start_64_uploads", double(clock.elapsed()), "ms");

    // Ticks of our own between the dialog's, each one timed.
    std::vector<double> ticksMs;
    int polled = 0;
    clock.restart();
    // Stops after 4 s or as soon as progressTimerId() returns 0.
    while (clock.elapsed() < 4000 && dialog.progressTimerId()) {
        // During this wait the dialog's own timer also fires; the timed tick below is an extra one
        // sent by hand.
        waitMs(20);
        // Reset each pass, so after the loop it holds the count of the last pass only.
        polled = 0;
        for (int row = 0; row < dialog.model()->rowCount(); ++row) {
            const QStandardItem *state = dialog.model()->item(row, 3);
            polled += state && state->text().contains(QLatin1String("Firmware Uploading")) ? 1 : 0;
        }
        QElapsedTimer tick;
        tick.start();
        // A synthetic timer event carrying the dialog's own timer id runs the same handler as a
        // real tick, but synchronously, so its duration can be timed.
        QTimerEvent event(dialog.progressTimerId());
        QCoreApplication::sendEvent(&dialog, &event);
        ticksMs.push_back(tick.nsecsElapsed() / 1e6);
    }
    std::sort(ticksMs.begin(), ticksMs.end());
    double sum = 0;
    for (double t : ticksMs)
        sum += t;
    printFigure("batch_rows", dialog.model()->rowCount(), "rows");
    printFigure("batch_rows_uploading_at_end", polled, "rows");
    printFigure("batch_progress_ticks", double(ticksMs.size()), "ticks");
    if (!ticksMs.empty()) {
        printFigure("batch_progress_tick_mean", sum / double(ticksMs.size()), "ms");
        // The index truncates: with 200 ticks, 199 × 0.95 = 189.05 gives index 189.
        printFigure("batch_progress_tick_p95",
                    ticksMs[size_t(double(ticksMs.size() - 1) * 0.95)],
                    "ms");
        printFigure("batch_progress_tick_max", ticksMs.back(), "ms");
    }
    // The receiver drops the dialog pointer before the client core is cleaned up and deleted and
    // the event receiver unset.
    dialog.reject();
    receiver.dialog = nullptr;
    g_clientCore->cleanup();
    delete g_clientCore;
    g_clientCore = nullptr;
    setEventReceiver(nullptr);
}

void cancelSweep()
{
    FakePinger pinger;
    // At 300 ms a probe, 253 addresses probed one after another would take about 76 s, far beyond
    // the 1 s waited before Cancel.
    pinger.delayMs = 300;
    for (int host = 1; host <= 254; ++host)
        pinger.answering.insert(
                QStringLiteral("127.0.99.%1").arg(host)); // all taken: the whole range is swept
    setPingerForTest(&pinger);
    ModifyAllIPDlg dialog;
    dialog.setDevices({SearchResultRow()});
    dialog.form()->m_StartIPAddrlineEdit->setText(QStringLiteral("127.0.99.2"));
    dialog.form()->m_NetmasklineEdit->setText(QStringLiteral("255.255.255.0"));
    dialog.form()->m_GatewaylineEdit->setText(QStringLiteral("127.0.99.1"));
    dialog.show();
    QMetaObject::invokeMethod(&dialog, "onbtnOkClicked");
    waitMs(1000);
    // Probes asked before Cancel; the count after the 700 ms wait, more than two probe times,
    // shows whether probing went on.
    const int askedBefore = pinger.asked().size();
    QElapsedTimer clock;
    clock.start();
    QMetaObject::invokeMethod(&dialog, "onbtnCancleClicked");
    printFigure("sweep_cancel", clock.nsecsElapsed() / 1e6, "ms");
    printFigure("sweep_probe_time", pinger.delayMs, "ms");
    waitMs(700);
    printFigure("sweep_probes_after_cancel", pinger.asked().size() - askedBefore, "probes");
    printFigure("sweep_worker_running_after_cancel", dialog.isWorking() ? 1 : 0, "flag");
    setPingerForTest(nullptr);
}

} // namespace

int batchMode()
{
    // Both scenarios run as local user admin, set before any client core is created.
    g_loginType = LoginType::Local;
    setLoginUser("admin");
    progressTicks();
    cancelSweep();
    return 0;
}
