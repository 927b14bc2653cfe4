// The device management page in the running client against a private
// simulator: search, add one and several (one already a client device, one
// whose factory-login flag is wrong), edit, delete and add by hand. After
// every step, and after a restart, the stored rows, the registry and the
// added table name the same devices.
#include "DevMgmtFixture.h"
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/Subnet.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/AddClientDevDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "devmgmt/EditClientDevDlg.h"
#include "devmgmt/InputPasswordDlg.h"
#include "platform/HostAddresses.h"
#include "platform/PlatformFakes.h"
#include "shell/CDeviceManagement.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "tests/support/SimProcess.h"
#include "tests/support/SimWindow.h"
#include "ui_AddClientDevDlg.h"
#include "ui_DeviceManageWidget.h"
#include "ui_EditClientDevDlg.h"
#include "ui_InputPasswordDlg.h"

#include <QApplication>
#include <QtTest>
#include <memory>

class tst_DevMgmtSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<simtest::SimProcess> m_sim;
    simtest::AppFolder m_folder;
    simtest::SimWindow m_client;
    std::unique_ptr<FixedAddressSource> m_local;

    QString dev(int i) const { return QString::fromStdString(m_sim->device(i)); }
    DeviceManager *registry() const { return m_client.registry(); }
    DeviceManageWidget *page() const { return m_client.page(); }
    int state(const QString &address) const { return m_client.state(address); }
    void startClient() { m_client.start(); }
    void stopClient() { QVERIFY(m_client.stop()); }

    // Stored rows, registry devices (not channels) and the added table's IP
    // column: the same addresses, and the stored serials match the registry.
    void expectInStep(const QStringList &addresses)
    {
        DeviceRow rows[16] = {};
        int count = 16;
        QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
        QStringList stored;
        for (int i = 0; i < count; ++i) {
            stored << QString::fromUtf8(rows[i].ip);
            LiveDevice *d = registry()->findDevice(QString::fromUtf8(rows[i].ip));
            QVERIFY2(d, rows[i].ip);
            QCOMPARE(QByteArray(d->serialNumber), QByteArray(rows[i].sn));
            QCOMPARE(QByteArray(d->name), QByteArray(rows[i].name));
        }
        QMap<QString, LiveDevice *> all;
        registry()->getDevices(&all);
        QStringList listed;
        for (LiveDevice *d : qAsConst(all))
            if (d->channel == 0)
                listed << QString::fromUtf8(d->address);
        QStringList shown;
        for (int row = 0; row < page()->addedModel()->rowCount(); ++row)
            shown << page()->addedModel()->item(row, DeviceManageWidget::AddedIp)->text();
        QStringList expected = addresses;
        stored.sort();
        listed.sort();
        shown.sort();
        expected.sort();
        QCOMPARE(stored, expected);
        QCOMPARE(listed, expected);
        QCOMPARE(shown, expected);
    }

    QString stateText(const QString &address) const
    {
        const int row = page()->addedRow(address);
        const QStandardItem *item
                = row >= 0 ? page()->addedModel()->item(row, DeviceManageWidget::AddedState)
                           : nullptr;
        return item ? item->text() : QString();
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{
                        R"({"name": "Cam A", "kind": "ipc", "type": "IPC-A1", "serial": "DMA1", "password": "admin123", "audio": false})",
                        R"({"name": "Cam B", "kind": "ipc", "type": "IPC-A1", "serial": "DMB1", "password": "secret42", "audio": false})",
                        R"({"name": "Rec", "kind": "nvr", "type": "NVR-4", "serial": "DMN1", "password": "admin123", "channels": 4})",
                        R"({"name": "Cam W", "kind": "ipc", "type": "IPC-B2", "serial": "DMW1", "password": "secret9",
                    "reportedPassword": "admin123", "audio": false})",
                        R"({"name": "Cam C", "kind": "ipc", "type": "IPC-A1", "serial": "DMC1", "password": "admin123", "audio": false})",
                        R"({"name": "Cam H", "kind": "ipc", "type": "IPC-A1", "serial": "DMH1", "password": "admin123", "audio": false})",
                },
                R"("defaultDevicePassword": "admin123")");
        QVERIFY(m_sim->ready());
        qputenv("XDG_CONFIG_HOME", (m_folder.path() + "/config").toUtf8());
        AppSettings::setValue("Security/DefaultDevicePassword", "admin123");
        m_local = std::make_unique<FixedAddressSource>(
                QStringList{QString::fromStdString(m_sim->addr(1))});
        setAddressSourceForTest(m_local.get());
        // Cam C's serial is already a client device's, stored under another
        // address (so its searched row is shown and can be checked).
        QVERIFY(cms_db_open(m_folder.databasePath().constData(), 1) == 0);
        storeDeviceRow(m_sim->addr(99), "Old C", "DMC1");
    }
    void cleanupTestCase()
    {
        m_client.stop();
        setAddressSourceForTest(nullptr);
        m_sim.reset();
    }

    void manageDevices()
    {
        startClient();
        const QString old = QString::fromStdString(m_sim->addr(99));
        expectInStep({old});

        // Search.
        QVERIFY(m_client.search(6));
        QTRY_COMPARE_WITH_TIMEOUT(page()->searchModel()->rowCount(), 6, 5000);

        // One device by double click: stored with the factory log-in, logged in.
        const int row = page()->searchedRow(dev(0));
        QMetaObject::invokeMethod(page(),
                                  "SearchDevTableViewDoubleClicked",
                                  Q_ARG(QModelIndex, page()->searchModel()->index(row, 0)));
        QTRY_VERIFY(registry()->findDevice(dev(0)));
        expectInStep({old, dev(0)});
        QTRY_COMPARE_WITH_TIMEOUT(state(dev(0)), 1, 20000);
        QTRY_COMPARE(stateText(dev(0)), QString("connection succeed"));

        // Several: Cam B asks for its password, Cam W claims the factory
        // log-in but has another, Cam C's serial is a client device's.
        PromptAnswer answer;
        answer.user = "admin";
        answer.password = "secret42";
        std::unique_ptr<ModalAnswerer> prompts = answerPrompts(&answer);
        for (int r = 0; r < page()->searchModel()->rowCount(); ++r) {
            const QString address = page()->searchModel()->item(r, 0)->text();
            if (address == dev(1) || address == dev(2) || address == dev(3) || address == dev(4))
                page()->searchModel()->item(r, 0)->setCheckState(Qt::Checked);
        }
        QTest::mouseClick(page()->form()->m_AddDevToClientBtn, Qt::LeftButton);
        QCOMPARE(answer.asked, 1);
        expectInStep({old, dev(0), dev(1), dev(2), dev(3)});
        QTRY_COMPARE_WITH_TIMEOUT(state(dev(1)), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(state(dev(2)), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(state(dev(3)), 2, 20000);
        QTRY_COMPARE(stateText(dev(3)), QString("user or password error"));
        QVERIFY(page()->searchedRow(dev(4)) >= 0); // passed over, still to be added

        // Edit Cam A's name.
        page()->form()->m_AddDevTableView->selectRow(page()->addedRow(dev(0)));
        auto edit = std::make_unique<ModalAnswerer>([](QWidget *modal) {
            auto *dialog = qobject_cast<EditClientDevDlg *>(modal);
            if (!dialog)
                return false;
            dialog->form()->m_DevNamelineEdit->setText("Front");
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            return true;
        });
        QMetaObject::invokeMethod(page(), "onEditDevBtnClicked");
        QCOMPARE(QByteArray(registry()->findDevice(dev(0))->name), QByteArray("Front"));
        expectInStep({old, dev(0), dev(1), dev(2), dev(3)});

        // Delete Cam B and the old record (after the question): Cam B's
        // searched row comes back.
        QuestionAnswers yes;
        for (int r = 0; r < page()->addedModel()->rowCount(); ++r) {
            const QString address
                    = page()->addedModel()->item(r, DeviceManageWidget::AddedIp)->text();
            if (address == dev(1) || address == old)
                page()->addedModel()->item(r, 0)->setCheckState(Qt::Checked);
        }
        QTest::mouseClick(page()->form()->m_DelDevBtn, Qt::LeftButton);
        QCOMPARE(yes.questions.size(), 1);
        expectInStep({dev(0), dev(2), dev(3)});
        QVERIFY(page()->searchedRow(dev(1)) >= 0);

        // Add Cam H by hand: its placeholder serial is replaced by the one
        // the device reports after log-in.
        auto add = std::make_unique<ModalAnswerer>([this](QWidget *modal) {
            auto *dialog = qobject_cast<AddClientDevDlg *>(modal);
            if (!dialog)
                return false;
            dialog->form()->m_DevNamelineEdit->setText("Hand");
            dialog->form()->m_IPlineEdit->setText(dev(5));
            dialog->form()->m_UserNamelineEdit->setText("admin");
            dialog->form()->m_PassWdlineEdit->setText("admin123");
            QTest::mouseClick(dialog->form()->m_OKBtn, Qt::LeftButton);
            return true;
        });
        QMetaObject::invokeMethod(page(), "onAddDevBtnClicked");
        QTRY_VERIFY(registry()->findDevice(dev(5)));
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray(registry()->findDevice(dev(5))->serialNumber),
                                  QByteArray("DMH1"),
                                  20000);
        expectInStep({dev(0), dev(2), dev(3), dev(5)});
        const int hand = page()->addedRow(dev(5));
        QCOMPARE(page()->addedModel()->item(hand, DeviceManageWidget::AddedSerial)->text(),
                 QString("DMH1"));

        // Restart: the stored devices come back as they were.
        stopClient();
        startClient();
        expectInStep({dev(0), dev(2), dev(3), dev(5)});
        QCOMPARE(QByteArray(registry()->findDevice(dev(0))->name), QByteArray("Front"));
        QTRY_COMPARE_WITH_TIMEOUT(state(dev(5)), 1, 20000);
        stopClient();
    }
};

QTEST_MAIN(tst_DevMgmtSim)
#include "tst_DevMgmtSim.moc"
