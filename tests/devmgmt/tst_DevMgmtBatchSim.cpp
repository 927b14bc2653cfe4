// The batch dialog in the running client against a private simulator:
// firmware from a folder to two cameras (one file fits, the other file is
// refused by its camera) and one file to a recorder, the rows' texts through
// the upload (slowed to show its percentage), the check, the reboot and the
// return; a camera's file to a recorder of the simulator's own identity,
// which the recorder's check refuses; then configuration downloads
// (user-only files) and an upload, one device refusing it.
#include "DevMgmtFixture.h"
#include "FirmwareFixture.h"

#include "common/Subnet.h"
#include "devmgmt/BatchOperationDlg.h"
#include "platform/HostAddresses.h"
#include "tests/support/SimProcess.h"
#include "tests/support/SimWindow.h"
#include "ui_BatchOperationDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Runs the client against a separate simulator process with four devices, drives the batch dialog
// from inside its modal loop and records every state text each row shows.
class tst_DevMgmtBatchSim : public QObject
{
    Q_OBJECT

    static constexpr int kDevices = 4; // two cameras, two recorders

    // The simulator process; its device(i) gives the address the client knows device i by.
    std::unique_ptr<simtest::SimProcess> m_sim;
    simtest::AppFolder m_folder;
    simtest::SimWindow m_client;
    // Host address list handed to the client in place of the platform's, holding the simulator's
    // address 1.
    std::unique_ptr<FixedAddressSource> m_local;

    QString dev(int i) const { return QString::fromStdString(m_sim->device(i)); }

    // The batch dialog owned by the client's page.
    BatchOperationDlg *batch() const { return m_client.page()->batchDialog(); }
    QString stateOf(const QString &address) const
    {
        QStandardItemModel *model = batch()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->item(row, 0)->text() == address)
                return model->item(row, 3) ? model->item(row, 3)->text() : QString();
        return QStringLiteral("<no row>");
    }
    // Checks exactly the listed addresses and unchecks every other row.
    void check(const QStringList &addresses)
    {
        QStandardItemModel *model = batch()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            model->item(row, 0)->setCheckState(
                    addresses.contains(model->item(row, 0)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Every text each device's row shows, in order, sampled every 5 ms.
    QMap<QString, QStringList> m_seen;
    QTimer m_sampler;
    // Appends a row's text only when it differs from the last one seen, so each list is the
    // sequence of distinct texts in order.
    void sample()
    {
        for (int i = 0; i < kDevices; ++i) {
            const QString now = stateOf(dev(i));
            QStringList &seen = m_seen[dev(i)];
            if (seen.isEmpty() || seen.last() != now)
                seen << now;
        }
    }
    // Returns false on timeout; the tests mostly ignore it and check the sampled texts afterwards
    // instead.
    bool waitFor(const QString &address, const QString &text, int timeoutMs = 30000)
    {
        return QTest::qWaitFor([&] { return stateOf(address) == text; }, timeoutMs);
    }

private slots:
    void initTestCase()
    {
        // Four devices: two cameras with identify and version texts, a recorder with an identify
        // text, and a recorder with neither.
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{
                        R"({"kind": "ipc", "type": "IPC-A1", "serial": "BA1", "password": "admin123", "audio": false,
                    "fsIdentify": "IPC_A1", "fsVersion": "IPC_A1-2.1.0"})",
                        R"({"kind": "ipc", "type": "IPC-B2", "serial": "BB2", "password": "admin123", "audio": false,
                    "fsIdentify": "IPC_B2", "fsVersion": "IPC_B2-1.0.0"})",
                        R"({"kind": "nvr", "type": "NVR-4", "serial": "BN1", "password": "admin123", "channels": 4,
                    "fsIdentify": "NVR_4"})",
                        // The simulator's own recorder identity.
                        R"({"kind": "nvr", "serial": "BN2", "password": "admin123", "channels": 4})",
                },
                R"("upgradeCheckMs": 700, "drawName": false)");
        QVERIFY(m_sim->ready());
        m_local = std::make_unique<FixedAddressSource>(
                QStringList{QString::fromStdString(m_sim->addr(1))});
        setAddressSourceForTest(m_local.get());
        // The client's database gets one row per device, with the last argument 1 for the two
        // recorders and 0 for the cameras.
        QVERIFY(cms_db_open(m_folder.databasePath().constData(), 1) == 0);
        const char *serials[kDevices] = {"BA1", "BB2", "BN1", "BN2"};
        for (int i = 0; i < kDevices; ++i)
            storeDeviceRow(m_sim->device(i), serials[i], serials[i], i >= 2 ? 1 : 0);
        m_client.start();
        // State 1 for every device is required before any test begins.
        for (int i = 0; i < kDevices; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(m_client.state(dev(i)), 1, 20000);
        // The cameras' versions (and identify texts) have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(m_client.device(dev(0))->firmwareId[0] != '\0', 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_client.device(dev(1))->firmwareId[0] != '\0', 20000);
    }
    // Stops the client before restoring the address source and settings, then stops the simulator.
    void cleanupTestCase()
    {
        m_client.stop();
        setAddressSourceForTest(nullptr);
        AppSettings::setFilePath(QString());
        m_sim.reset();
    }

    void firmware()
    {
        QTemporaryDir folder;
        // The folder: one file for each camera; the second is one byte
        // longer than its header says, which that camera refuses.
        QVERIFY(writeFile(folder.filePath("a.bin"),
                          makeFirmware("IPC_A1", 300 * 1024, 0, "V9.9.1")));
        // The last argument makes this file one byte longer than its header says, which the
        // simulator's camera refuses.
        QVERIFY(writeFile(folder.filePath("b.bin"), makeFirmware("IPC_B2", 1024, 1)));
        QVERIFY(writeFile(folder.filePath("nvr.bin"), makeFirmware("NVR_4", 1024, 0, "V4.0.0")));
        // Slows uploads to BA1 so the sampler catches a percentage text.
        QCOMPARE(QString::fromStdString(m_sim->control("upload-rate BA1 200")), QString("ok"));

        m_seen.clear();
        // UniqueConnection keeps later tests from connecting the sampler a second time.
        connect(&m_sampler,
                &QTimer::timeout,
                this,
                &tst_DevMgmtBatchSim::sample,
                Qt::UniqueConnection);
        m_sampler.start(5);
        // The page opens the dialog modally, so the whole script runs in this callback while the
        // dialog's loop runs; reject() ends that loop and lets invokeMethod return.
        auto run = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            if (modal != batch())
                return false;
            check({dev(0), dev(1)});
            batch()->setFirmwareFolder(folder.path());
            QTest::mouseClick(batch()->form()->m_UpgradeBtn, Qt::LeftButton);
            waitFor(dev(1), "The file can not upgrade");
            waitFor(dev(0), "Rebooting devices......");
            // Back after its reboot, with its new version.
            waitFor(dev(0), "connection succeed");
            // A press while the first run still upgrades would be refused, so the recorder's file
            // waits for the run to clear.
            if (!QTest::qWaitFor([&] { return !batch()->runState().upgrading(); }, 5000))
                qWarning("the first run is still upgrading");
            // The recorder: one file, no check here.
            check({dev(2)});
            batch()->form()->m_OneUpgradeFilelineEdit->setText(folder.filePath("nvr.bin"));
            QTest::mouseClick(batch()->form()->m_OneUpgradeBtn, Qt::LeftButton);
            waitFor(dev(2), "Rebooting devices......");
            waitFor(dev(2), "connection succeed");
            batch()->reject();
            return true;
        });
        // Returns only after the callback has rejected the dialog.
        QMetaObject::invokeMethod(m_client.page(), "onBatchUpgradeBtnClicked");
        run.reset();
        m_sampler.stop();
        const QStringList seenA = m_seen.value(dev(0));
        const QStringList seenB = m_seen.value(dev(1));
        const QStringList seenN = m_seen.value(dev(2));

        QVERIFY2(seenA.contains("Firmware Uploading..."), qPrintable(seenA.join(" | ")));
        bool percent = false;
        for (const QString &text : qAsConst(seenA))
            percent = percent
                      || QRegularExpression("^Firmware Uploading\\(\\d+%\\)$")
                                 .match(text)
                                 .hasMatch();
        QVERIFY2(percent, qPrintable(seenA.join(" | ")));
        // "<no row>" appears while the rebooting camera is off line, before its row returns.
        for (const char *step :
             {"Upload finish", "Rebooting devices......", "<no row>", "connection succeed"})
            QVERIFY2(seenA.contains(step), qPrintable(step + (" in " + seenA.join(" | "))));
        QVERIFY(seenA.indexOf("Upload finish") < seenA.indexOf("Rebooting devices......"));
        QVERIFY(seenA.indexOf("Rebooting devices......") < seenA.lastIndexOf("connection succeed"));
        QVERIFY2(seenB.contains("Upload finish"), qPrintable(seenB.join(" | ")));
        QVERIFY(!seenB.contains("Rebooting devices......"));
        QVERIFY2(seenN.contains("Rebooting devices......"), qPrintable(seenN.join(" | ")));
        // The new version arrives some time after the reconnect, hence the wait.
        QTRY_VERIFY_WITH_TIMEOUT(QByteArray(m_client.device(dev(0))->version).contains("V9.9.1"),
                                 10000);
        // The refused camera kept its old version.
        QVERIFY(QByteArray(m_client.device(dev(1))->version).contains("1.0.0")); // unchanged
    }

    void cameraFileRefusedByRecorder()
    {
        // The client leaves the check of a recorder's file to the recorder:
        // a camera's file goes up, and the recorder's own check refuses it.
        QTemporaryDir folder;
        QVERIFY(writeFile(folder.filePath("camera.bin"),
                          makeFirmware("IPC_A1", 1024, 0, "V9.9.2")));
        // The recorder's version before the run; a refused file must leave it as it was.
        const QByteArray versionBefore = m_client.device(dev(3))->version;
        m_seen.clear();
        connect(&m_sampler,
                &QTimer::timeout,
                this,
                &tst_DevMgmtBatchSim::sample,
                Qt::UniqueConnection);
        m_sampler.start(5);
        bool refused = false;
        bool idle = false;
        auto run = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            if (modal != batch())
                return false;
            check({dev(3)});
            batch()->form()->m_OneUpgradeFilelineEdit->setText(folder.filePath("camera.bin"));
            QTest::mouseClick(batch()->form()->m_OneUpgradeBtn, Qt::LeftButton);
            refused = waitFor(dev(3), "The file can not upgrade");
            // The run is over: the next one may start.
            idle = QTest::qWaitFor([&] { return !batch()->runState().upgrading(); }, 5000);
            batch()->reject();
            return true;
        });
        QMetaObject::invokeMethod(m_client.page(), "onBatchUpgradeBtnClicked");
        run.reset();
        m_sampler.stop();
        const QStringList seen = m_seen.value(dev(3));
        QVERIFY2(refused, qPrintable(seen.join(" | ")));
        QVERIFY(idle);
        QVERIFY2(seen.contains("Upload finish"), qPrintable(seen.join(" | ")));
        QVERIFY2(!seen.contains("Rebooting devices......"), qPrintable(seen.join(" | ")));
        // The simulator still reports the recorder on line, so no reboot happened.
        QCOMPARE(QString::fromStdString(m_sim->control("state BN2")).contains("online=1"), true);
        QCOMPARE(QByteArray(m_client.device(dev(3))->version), versionBefore);
    }

    void configuration()
    {
        QTemporaryDir folder;
        // BB2 refuses the configuration upload that follows.
        QCOMPARE(QString::fromStdString(m_sim->control("refuse-upload BB2 on")), QString("ok"));
        auto run = std::make_unique<ModalAnswerer>([&](QWidget *modal) {
            if (modal != batch())
                return false;
            check({dev(0), dev(1), dev(2)});
            batch()->setDownloadFolder(folder.path());
            QTest::mouseClick(batch()->form()->m_DownloadBtn, Qt::LeftButton);
            for (int i = 0; i < 3; ++i)
                waitFor(dev(i), "Download finish");
            check({dev(0), dev(1)});
            // The same file, dev(0)'s own download, goes to both checked devices.
            batch()->form()->m_UploadFilelineEdit->setText(folder.filePath(dev(0) + ".xml"));
            QTest::mouseClick(batch()->form()->m_UploadBtn, Qt::LeftButton);
            waitFor(dev(0), "Config file upload success");
            waitFor(dev(1), "Upload failed");
            batch()->reject();
            return true;
        });
        QMetaObject::invokeMethod(m_client.page(), "onBatchUpgradeBtnClicked");
        run.reset();
        for (int i = 0; i < 3; ++i) {
            const QFileInfo file(folder.filePath(dev(i) + ".xml"));
            QVERIFY2(file.exists() && file.size() > 0, qPrintable(file.filePath()));
            // Downloaded files must carry no group or other permission bits.
            QCOMPARE(file.permissions()
                             & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                | QFile::WriteOther),
                     QFileDevice::Permissions());
        }
        QCOMPARE(stateOf(dev(0)), QString("Config file upload success"));
        QCOMPARE(stateOf(dev(1)), QString("Upload failed"));
        QVERIFY(!batch()->runState().uploading());
        // The finished run leaves no progress timer behind.
        QCOMPARE(batch()->progressTimerId(), 0);
    }
};

QTEST_MAIN(tst_DevMgmtBatchSim)
#include "tst_DevMgmtBatchSim.moc"
