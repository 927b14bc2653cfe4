// The batch dialog: the per-device run bookkeeping by a table of status and
// reply sequences, then the dialog over a scripted library: its rows, the
// guards, the uploads with their progress texts, the timers on every way
// out, the firmware folder and the download targets.
#include "DevMgmtFixture.h"
#include "FirmwareFixture.h"

#include "device/CallbackRecords.h"
#include "devmgmt/BatchOperationDlg.h"
#include "devmgmt/FirmwareFile.h"
#include "ui_BatchOperationDlg.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QtEndian>
#include <QtTest>

namespace {

// One step of a sequence: "up:<h>" firmware upload started, "cfg:<h>",
// "dl:<h>", "s<code>:<h>" a status, "r<type>:<h>" a reply (a leading "-"
// is a failure), "rec:<h>" a recorder's version, "tick:<ms>" a check tick.
void apply(BatchRunState &run, const QString &step, quint32 *now, QStringList *texts)
{
    // The step splits at ':' into the operation and one integer, a log-in handle or, for "tick",
    // milliseconds; a missing part reads as 0.
    const QStringList parts = step.split(':');
    const QString op = parts[0];
    const int value = parts.value(1).toInt();
    // Maps each BatchText the run state returns to the short label the table rows expect, indexing
    // the array by the enum's integer value, so the array must follow the enum's order from 0.
    auto name = [](BatchText t) {
        static const char *names[] = {"none",
                                      "finish",
                                      "failed",
                                      "dlfinish",
                                      "dlfailed",
                                      "cfgok",
                                      "cfgfail",
                                      "reboot",
                                      "cannot"};
        return QString::fromLatin1(names[int(t)]);
    };
    // Steps that only register a run or report a version add no text; the status, reply and tick
    // steps each append what the run state returned.
    if (op == "up") {
        run.addUpgrade(value);
    } else if (op == "cfg") {
        run.addConfigUpload(value);
    } else if (op == "dl") {
        run.addDownload(value);
    } else if (op == "rec") {
        run.onRecorderVersion(value);
    } else if (op == "tick") {
        *now += quint32(value);
        for (const auto &tick : run.checkTick(*now))
            *texts << QString("check%1=%2").arg(tick.loginHandle).arg(tick.elapsedSeconds);
    } else if (op.startsWith('s')) {
        *texts << name(run.onStatus(value, op.mid(1).toInt(), *now));
    } else if (op.startsWith('r')) {
        // For "r-1009": the flag is true, toInt of "-1009" gives -1009, qAbs gives 1009, and the
        // type becomes 0x80000000 | 1009, the library's failed reply of that type.
        const bool failed = op.mid(1).startsWith('-');
        const int number = qAbs(op.mid(1).toInt());
        const int type = failed ? int(0x80000000u | quint32(number)) : number;
        *texts << name(run.onReply(value, type, value >= 100));
    }
}

} // namespace

// Drives the dialog over the fixture's scope, registry and scripted library; each test builds its
// devices first, then the dialog, then calls reset() to fill the rows.
class tst_BatchOperationDlg : public PageTestBase
{
    Q_OBJECT

    std::unique_ptr<BatchOperationDlg> m_dialog;
    // Fake tick count handed to the dialog through setClock, so tests move time by adding to it.
    quint32 m_now = 1000;

    // A client device on line with a log-in handle.
    LiveDevice *online(const char *address,
                       DeviceKind kind,
                       int handle,
                       const char *identify = "IPC_A1",
                       int channel = 0)
    {
        LiveDevice d;
        DeviceManager::initDevice(&d);
        qstrncpy(d.address, address, sizeof d.address);
        // The serial number is the address, so every device in a test is unique by both.
        qstrncpy(d.serialNumber, address, sizeof d.serialNumber);
        qstrncpy(d.firmwareId, identify, sizeof d.firmwareId);
        qstrncpy(d.version, "IPC_A1-2.0", sizeof d.version);
        d.kind = kind;
        d.state = DeviceState::Online;
        d.loginHandle = handle;
        d.channel = channel;
        LiveDevice *added = nullptr;
        // After the add, the registry's entry gets state, handle, kind, channel and both texts set
        // directly, so the dialog reads these values whatever addDevice kept from the copy.
        m_scope->registry()->addDevice(&d, &added);
        added->state = DeviceState::Online;
        added->loginHandle = handle;
        added->kind = kind;
        added->channel = channel;
        qstrncpy(added->firmwareId, identify, sizeof added->firmwareId);
        qstrncpy(added->version, "IPC_A1-2.0", sizeof added->version);
        return added;
    }
    // Column 0 holds the address and column 3 the row's state text; "<no row>" tells a missing row
    // apart from an empty state.
    QString stateOf(const QString &address) const
    {
        for (int row = 0; row < m_dialog->model()->rowCount(); ++row)
            if (m_dialog->model()->item(row, 0)->text() == address) {
                const QStandardItem *item = m_dialog->model()->item(row, 3);
                return item ? item->text() : QString();
            }
        return QStringLiteral("<no row>");
    }
    void checkAll()
    {
        for (int row = 0; row < m_dialog->model()->rowCount(); ++row)
            m_dialog->model()->item(row, 0)->setCheckState(Qt::Checked);
    }
    // Feeds a status record to the dialog the way the library's callback would, synchronously.
    void status(int handle, int code)
    {
        DeviceStatusRecord record;
        record.loginHandle = handle;
        record.status = code;
        m_dialog->onDeviceStatus(&record);
    }
    // Returns the dialog's result for the reply; an unknown handle gives -1.
    int reply(int handle, int type)
    {
        DeviceMessageRecord record;
        record.loginHandle = handle;
        record.type = type;
        return m_dialog->onDeviceReply(&record);
    }
    // Sends a timer event with the given id straight to the dialog, so the progress and check
    // handlers run at once without waiting for real timers.
    void tick(int timerId)
    {
        QTimerEvent event(timerId);
        QCoreApplication::sendEvent(m_dialog.get(), &event);
    }
    void tickProgress() { tick(m_dialog->progressTimerId()); }

private slots:
    // Each row is a sequence of steps for apply() against a fresh BatchRunState, the labels it
    // must produce in order, and which kinds of run are still busy at the end.
    void runState_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("busy"); // upgrading, uploading, downloading as "u,c,d" letters
        // tick:12500 after the upload finished reports 12 whole seconds of checking.
        QTest::newRow("firmware through reboot")
                << QStringList{"up:1", "s14:1", "tick:12500", "r1009:1"}
                << QStringList{"finish", "check1=12", "reboot"} << "";
        QTest::newRow("one device's reply leaves the other uploading")
                << QStringList{"up:1", "up:2", "s14:1", "r1009:1"}
                << QStringList{"finish", "reboot"} << "u";
        // Status 2 for the second device gives no text and leaves the first device's upgrade
        // running.
        QTest::newRow("one device off line leaves the other")
                << QStringList{"up:1", "up:2", "s2:2"} << QStringList{"none"} << "u";
        // Status 3 while uploading gives no text but ends the only upgrade, so nothing stays busy.
        QTest::newRow("off line while uploading: that upload failed")
                << QStringList{"up:1", "s3:1"} << QStringList{"none"} << "";
        QTest::newRow("rejected firmware") << QStringList{"up:1", "s14:1", "r-1009:1"}
                                           << QStringList{"finish", "cannot"} << "";
        QTest::newRow("upload failed")
                << QStringList{"up:1", "s15:1"} << QStringList{"failed"} << "";
        // A status 14 for a device in a config upload still reads "finish" and leaves the other
        // device's upgrade running.
        QTest::newRow("status 14 of a config upload while another device upgrades")
                << QStringList{"up:1", "cfg:2", "s14:2"} << QStringList{"finish"} << "u";
        QTest::newRow("config upload answered")
                << QStringList{"cfg:2", "r1001:2"} << QStringList{"cfgok"} << "";
        QTest::newRow("config upload refused")
                << QStringList{"cfg:2", "r-1001:2"} << QStringList{"cfgfail"} << "";
        // Finishing one of two downloads leaves the other one downloading.
        QTest::newRow("downloads")
                << QStringList{"dl:3", "dl:4", "s16:3"} << QStringList{"dlfinish"} << "d";
        QTest::newRow("download failed")
                << QStringList{"dl:3", "s17:3"} << QStringList{"dlfailed"} << "";
        // 259999 ms floors to 259 s; one more millisecond reaches 260000 ms and the check reports
        // -1, ending the upgrade.
        QTest::newRow("check times out at 260 s")
                << QStringList{"up:1", "s14:1", "tick:259999", "tick:1"}
                << QStringList{"finish", "check1=259", "check1=-1"} << "";
        QTest::newRow("recorder's check failed") << QStringList{"up:100", "s14:100", "r-1022:100"}
                                                 << QStringList{"finish", "cannot"} << "";
        // A handle below 100 is a camera, so the failed 1022 reply neither ends nor fails its
        // check.
        QTest::newRow("camera's 1022 failure means nothing")
                << QStringList{"up:1", "s14:1", "r-1022:1"} << QStringList{"finish", "none"} << "u";
        QTest::newRow("1022 without failure means nothing")
                << QStringList{"up:100", "s14:100", "r1022:100"} << QStringList{"finish", "none"}
                << "u";
        // The recorder's version report ends its check with no text and clears the upgrade.
        QTest::newRow("recorder's version ends its check")
                << QStringList{"up:100", "s14:100", "rec:100"} << QStringList{"finish"} << "";
    }
    void runState()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, texts);
        QFETCH(QString, busy);
        BatchRunState run;
        // 0xFFFFF000 is 4096 below 2^32, so a tick of 12500 ms wraps the count; the expected
        // elapsed 12 s shows time differences are taken modulo 2^32.
        quint32 now = 0xFFFFF000u; // the tick count wraps during the run
        QStringList got;
        for (const QString &step : steps)
            apply(run, step, &now, &got);
        QCOMPARE(got, texts);
        QCOMPARE(run.upgrading(), busy.contains('u'));
        QCOMPARE(run.uploading(), busy.contains('c'));
        QCOMPARE(run.downloading(), busy.contains('d'));
    }

    void init() { setUpScope(); }
    // The dialog goes first, while the registry and library it uses still exist.
    void cleanup()
    {
        m_dialog.reset();
        tearDownScope();
    }

    // Off line devices and a recorder's channel get no row; only the camera and the recorder are
    // listed, in the order they were added.
    void rowsAndSorting()
    {
        online("10.0.0.10", DeviceKind::SingleByAddress, 11);
        online("10.0.0.9", DeviceKind::RecorderByAddress, 12);
        LiveDevice *offline = online("10.0.0.8", DeviceKind::SingleByAddress, 13);
        offline->state = DeviceState::Offline;
        online("10.0.0.9-CH-1", DeviceKind::RecorderByAddress, 12, "", 1); // a recorder's channel
        m_dialog = std::make_unique<BatchOperationDlg>();
        m_dialog->reset();
        QCOMPARE(m_dialog->model()->rowCount(), 2);
        QCOMPARE(m_dialog->model()->item(0, 1)->text(), QString("IPC"));
        QCOMPARE(m_dialog->model()->item(1, 1)->text(), QString("NVR"));
        // Adding a device that already has a row returns -2 instead of a second row.
        QCOMPARE(m_dialog->addDeviceRow(m_scope->registry()->findDevice("10.0.0.10")), -2);
        // Status 4 for a handle that already has a row adds nothing.
        status(11, 4); // already there
        QCOMPARE(m_dialog->model()->rowCount(), 2);
        // Display texts until the first version answer, keys afterwards.
        QMetaObject::invokeMethod(m_dialog.get(), "onDevTableViewSort", Q_ARG(int, 0));
        QCOMPARE(m_dialog->model()->item(0, 0)->text(), QString("10.0.0.10"));
        m_dialog->updateDeviceVersion(m_scope->registry()->findDevice("10.0.0.9"));
        // After a version answer the sort uses numeric keys: the first press sorts descending, so
        // 10 comes before 9, and the next press ascending puts 9 first.
        QMetaObject::invokeMethod(m_dialog.get(), "onDevTableViewSort", Q_ARG(int, 0));
        QCOMPARE(m_dialog->model()->item(0, 0)->text(), QString("10.0.0.10")); // descending
        QMetaObject::invokeMethod(m_dialog.get(), "onDevTableViewSort", Q_ARG(int, 0));
        QCOMPARE(m_dialog->model()->item(0, 0)->text(), QString("10.0.0.9")); // ascending by number
        // Status 2 removes the device's row.
        status(11, 2);
        QCOMPARE(m_dialog->model()->rowCount(), 1);
        QCOMPARE(reply(999, 1009), -1);
    }

    // One file to every checked device: a matching camera uploads, a camera of another model is
    // refused before any library call, a recorder skips the match, and a start the library refuses
    // shows as failed.
    void firmwareRunToAllCheckedDevices()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("fw.bin");
        QVERIFY(writeFile(path, makeFirmware("IPC_A1")));
        online("10.0.0.1", DeviceKind::SingleByAddress, 1);
        online("10.0.0.2", DeviceKind::SingleByAddress, 2, "IPC_Z9"); // another model
        online("10.0.0.3", DeviceKind::RecorderByAddress, 3, "");     // a recorder: no check
        online("10.0.0.4", DeviceKind::SingleByAddress, 4);
        // The scripted library fails the upgrade start for handle 4.
        m_library->upgradeResults[4] = -1;
        m_dialog = std::make_unique<BatchOperationDlg>();
        m_dialog->setClock([this] { return m_now; });
        m_dialog->reset();
        checkAll();
        m_dialog->form()->m_OneUpgradeFilelineEdit->setText(path);
        QTest::mouseClick(m_dialog->form()->m_OneUpgradeBtn, Qt::LeftButton);
        QCOMPARE(stateOf("10.0.0.1"), QString("Firmware Uploading..."));
        QCOMPARE(stateOf("10.0.0.2"), QString("Upgrade file match failed, Stop upgrad"));
        QCOMPARE(stateOf("10.0.0.3"), QString("Firmware Uploading..."));
        QCOMPARE(stateOf("10.0.0.4"), QString("Upload failed"));
        // Three starts: handles 1, 3 and 4; handle 2 was refused before the library was called.
        QCOMPARE(m_library->callsStartingWith("upgrade:").size(), 3);
        QVERIFY(m_dialog->progressTimerId() != 0);
        QVERIFY(m_dialog->checkTimerId() != 0);

        // 37% shows as a percentage, while 100% turns the row to "Upgrading..." and stops polling
        // that handle.
        m_library->progress[1] = 37;
        m_library->progress[3] = 100;
        tickProgress();
        QCOMPARE(stateOf("10.0.0.1"), QString("Firmware Uploading(37%)"));
        QCOMPARE(stateOf("10.0.0.3"), QString("Upgrading..."));
        m_library->calls.clear();
        tickProgress();
        QCOMPARE(m_library->callsStartingWith("progress:"),
                 QStringList{"progress:1"}); // 100 is no longer polled

        // Another press while it runs: refused, the run goes on.
        bool refused = false;
        // Answers the message box the second press raises during the run; other modal widgets are
        // left alone by returning false.
        auto answer = std::make_unique<ModalAnswerer>([&refused](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return false;
            refused = box->text() == "Upgrading...";
            box->accept();
            return true;
        });
        QTest::mouseClick(m_dialog->form()->m_OneUpgradeBtn, Qt::LeftButton);
        QVERIFY(refused);
        QVERIFY(m_dialog->runState().upgrading());

        // The camera's file arrives and is checked; the recorder's too.
        status(1, 14);
        // Status 14 marks the file as arrived; the check time runs from here on the fake clock.
        QCOMPARE(stateOf("10.0.0.1"), QString("Upload finish"));
        status(3, 14);
        // 12500 ms on the fake clock shows as 12 whole seconds in the row's text.
        m_now += 12500;
        tick(m_dialog->checkTimerId());
        QCOMPARE(stateOf("10.0.0.1"), QString("Checking file12(s)"));
        reply(1, 1009);
        QCOMPARE(stateOf("10.0.0.1"), QString("Rebooting devices......"));
        // Its version is stale now; the answer after the reboot fills it.
        QCOMPARE(QByteArray(m_scope->registry()->findDevice("10.0.0.1")->version), QByteArray());
        QCOMPARE(QByteArray(m_scope->registry()->findDevice("10.0.0.1")->firmwareId), QByteArray());
        QVERIFY(m_dialog->runState().upgrading()); // the recorder still checks
        // A failed 1022 reply ends a recorder's check as refused, and with it the last device in
        // the run.
        reply(3, int(0x80000000u | 1022u));
        QCOMPARE(stateOf("10.0.0.3"), QString("The file can not upgrade"));
        QVERIFY(!m_dialog->runState().upgrading());
        // A check tick with no device left in the run leaves the progress timer id at 0.
        tick(m_dialog->checkTimerId());
        QCOMPARE(m_dialog->progressTimerId(), 0); // nothing left to watch
    }

    // A file the camera refused changes nothing on it: its version and
    // identify texts stay, and the next file is still checked against them.
    void refusedFileKeepsWhatTheCameraIs()
    {
        // Two firmware files: one for the camera's model and one for another model.
        QTemporaryDir dir;
        const QString own = dir.filePath("own.bin");
        const QString other = dir.filePath("other.bin");
        QVERIFY(writeFile(own, makeFirmware("IPC_A1")));
        QVERIFY(writeFile(other, makeFirmware("IPC_Z9")));
        LiveDevice *camera = online("10.0.0.1", DeviceKind::SingleByAddress, 1);
        m_dialog = std::make_unique<BatchOperationDlg>();
        m_dialog->reset();
        checkAll();
        m_dialog->form()->m_OneUpgradeFilelineEdit->setText(own);
        QTest::mouseClick(m_dialog->form()->m_OneUpgradeBtn, Qt::LeftButton);
        status(1, 14);
        // A failed reply of type 1009 after the upload marks the file as refused.
        reply(1, int(0x80000000u | 1009u));
        QCOMPARE(stateOf("10.0.0.1"), QString("The file can not upgrade"));
        QCOMPARE(QByteArray(camera->version), QByteArray("IPC_A1-2.0"));
        QCOMPARE(QByteArray(camera->firmwareId), QByteArray("IPC_A1"));
        m_library->calls.clear();
        m_dialog->form()->m_OneUpgradeFilelineEdit->setText(other);
        // The second file is matched against the identify text kept from before, so it is refused
        // with no library call.
        QTest::mouseClick(m_dialog->form()->m_OneUpgradeBtn, Qt::LeftButton);
        QCOMPARE(stateOf("10.0.0.1"), QString("Upgrade file match failed, Stop upgrad"));
        QVERIFY(m_library->callsStartingWith("upgrade:").isEmpty());
    }

    // The three ways to leave or restart the dialog during a run.
    void timersEndOnEveryWayOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << "escape";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("reset") << "reset";
    }
    void timersEndOnEveryWayOut()
    {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QFile file(dir.filePath("fw.bin"));
        QVERIFY(writeFile(file.fileName(), makeFirmware("IPC_A1")));
        online("10.0.0.1", DeviceKind::SingleByAddress, 1);
        m_dialog = std::make_unique<BatchOperationDlg>();
        m_dialog->reset();
        checkAll();
        m_dialog->form()->m_OneUpgradeFilelineEdit->setText(file.fileName());
        // The dialog is shown so the Escape key reaches it.
        m_dialog->show();
        QTest::mouseClick(m_dialog->form()->m_OneUpgradeBtn, Qt::LeftButton);
        // Timer ids are taken before leaving, so they can be looked up in the event dispatcher
        // afterwards.
        const int progressTimer = m_dialog->progressTimerId();
        const int checkTimer = m_dialog->checkTimerId();
        QVERIFY(progressTimer != 0);
        if (how == "escape")
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        else if (how == "cancel")
            QTest::mouseClick(m_dialog->form()->m_CancelBtn, Qt::LeftButton);
        else
            m_dialog->reset();
        QCOMPARE(m_dialog->progressTimerId(), 0);
        QCOMPARE(m_dialog->checkTimerId(), 0);
        // Killed, not only forgotten: the event loop holds neither timer.
        for (const auto &timer :
             QAbstractEventDispatcher::instance()->registeredTimers(m_dialog.get())) {
            QVERIFY(timer.timerId != progressTimer);
            QVERIFY(timer.timerId != checkTimer);
        }
    }

    // The folder scan is recursive and keeps only files with a lower-case ".bin" suffix: "a.BIN"
    // and the text file are left out.
    void firmwareFolder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("b/c"));
        // Empty files are enough; only their names are scanned here.
        for (const char *name : {"a.bin", "a.BIN", "b/c/deep.bin", "b/readme.txt"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        m_dialog = std::make_unique<BatchOperationDlg>();
        m_dialog->setFirmwareFolder(dir.path());
        QCOMPARE(m_dialog->firmwareFiles(),
                 (QStringList{dir.filePath("a.bin"), dir.filePath("b/c/deep.bin")}));
        QCOMPARE(m_dialog->form()->m_UpgradeFilelineEdit->text(), dir.path());
        // The root directory is refused with an error text, and the earlier folder and its file
        // list stay.
        m_dialog->setFirmwareFolder("/");
        QCOMPARE(m_dialog->form()->m_lblErrorTitle->text(),
                 QString("Disable selection of hard disk root directory"));
        QCOMPARE(m_dialog->form()->m_UpgradeFilelineEdit->text(), dir.path()); // the choice stays
        QCOMPARE(m_dialog->firmwareFiles().size(), 2);
    }

    // The folder upgrade refuses recorders outright and gives a mismatched camera its own text,
    // different from the one-file path.
    void folderUpgradeRefusesRecorders()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("fw.bin"));
        QVERIFY(writeFile(file.fileName(), makeFirmware("IPC_A1")));
        online("10.0.0.1", DeviceKind::SingleByAddress, 1);
        online("10.0.0.2", DeviceKind::SingleByAddress, 2, "IPC_Z9");
        online("10.0.0.3", DeviceKind::RecorderByAddress, 3, "");
        m_dialog = std::make_unique<BatchOperationDlg>();
        m_dialog->reset();
        checkAll();
        m_dialog->setFirmwareFolder(dir.path());
        QTest::mouseClick(m_dialog->form()->m_UpgradeBtn, Qt::LeftButton);
        QCOMPARE(stateOf("10.0.0.1"), QString("Firmware Uploading..."));
        QCOMPARE(stateOf("10.0.0.2"), QString("Failure to match firmware files with devices"));
        QCOMPARE(stateOf("10.0.0.3"), QString("NVR does not support batch upgrades"));
    }

    // Downloads go to "<folder>/<address>.xml" for each checked device; handle 6's transfer start
    // is scripted to fail.
    void configurationTransfers()
    {
        online("10.0.0.5", DeviceKind::SingleByAddress, 5);
        online("10.0.0.6", DeviceKind::SingleByAddress, 6);
        m_library->transferResults[6] = -1;
        m_dialog = std::make_unique<BatchOperationDlg>();
        m_dialog->reset();
        checkAll();
        QTemporaryDir dir;
        m_dialog->setDownloadFolder(dir.path());
        QTest::mouseClick(m_dialog->form()->m_DownloadBtn, Qt::LeftButton);
        QCOMPARE(m_library->callsStartingWith("download:"),
                 (QStringList{"download:5:" + dir.path() + "/10.0.0.5.xml",
                              "download:6:" + dir.path() + "/10.0.0.6.xml"}));
        QCOMPARE(stateOf("10.0.0.5"), QString("Config file download..."));
        QCOMPARE(stateOf("10.0.0.6"), QString("Download config file failed"));
        QVERIFY(m_dialog->runState().downloading());
        // Status 16 finishes the only running download, so nothing stays downloading.
        status(5, 16);
        QCOMPARE(stateOf("10.0.0.5"), QString("Download finish"));
        QVERIFY(!m_dialog->runState().downloading());

        // Nothing started: the hint.
        QString text;
        auto answer = std::make_unique<ModalAnswerer>([&text](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return false;
            text = box->text();
            box->accept();
            return true;
        });
        m_dialog->model()->item(0, 0)->setCheckState(Qt::Unchecked);
        m_dialog->form()->m_UploadFilelineEdit->setText(dir.filePath("cfg.xml"));
        QTest::mouseClick(m_dialog->form()->m_UploadBtn,
                          Qt::LeftButton); // only the refusing device
        QCOMPARE(text, QString("Please select the device for this operation"));
        QCOMPARE(stateOf("10.0.0.6"), QString("Upload config file failed"));
    }
};

QTEST_MAIN(tst_BatchOperationDlg)
#include "tst_BatchOperationDlg.moc"
