// The main window against a private simulator: a first start with an empty
// database searches the (loopback) network, adds the devices found, logs
// them in and shows them on line; a device goes off line and back, one is
// deleted, one edited; closing logs out and leaves no library thread behind.
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/Subnet.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "devmgmt/CCountDownDlg.h"
#include "liveview/DeviceIcons.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "platform/HostAddresses.h"
#include "platform/PlatformFakes.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "tests/support/SimProcess.h"
#include "zentrik.h"

#include <QApplication>
#include <QDir>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .size();
}

} // namespace

class tst_MainWindowSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<simtest::SimProcess> m_sim;
    QTemporaryDir m_dir;

    QString dev(int i) const { return QString::fromStdString(m_sim->device(i)); }
    DeviceManager *registry() const
    {
        return g_clientCore ? g_clientCore->deviceManager() : nullptr;
    }
    int state(int i) const
    {
        LiveDevice *d = registry() ? registry()->findDevice(dev(i)) : nullptr;
        return d ? stateCode(d->state) : -1;
    }

    // Accepts the search's count-down as soon as the simulator's devices
    // answered (it would accept itself after 10 s).
    void acceptCountDownWhenFound(int expected)
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [timer, expected] {
            auto *countDown = qobject_cast<CCountDownDlg *>(QApplication::activeModalWidget());
            if (countDown && ZK_GetSearchCount() >= expected) {
                countDown->accept();
                timer->deleteLater();
            }
        });
        timer->start(50);
    }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
                R"({"name": "Cam A", "kind": "ipc", "type": "IPC-A1", "serial": "SIMCAM1", "password": "907381", "audio": false})",
                R"({"name": "Cam B", "kind": "ipc", "type": "IPC-A1", "serial": "SIMCAM2", "password": "907381", "audio": false})",
                R"({"name": "Rec", "kind": "nvr", "type": "NVR-4", "serial": "SIMNVR1", "password": "907381", "channels": 4})",
        });
        QVERIFY(m_sim->ready());
        qputenv("KORVANE_APP_DIR", m_dir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
        // The default device password has no built-in value.
        AppSettings::setValue("Security/DefaultDevicePassword", "907381");
    }
    void cleanupTestCase() { m_sim.reset(); }

    void firstStartFindsAndManagesDevices()
    {
        // This computer is on the simulator's subnet: no question about others.
        FixedAddressSource local({QString::fromStdString(m_sim->addr(1))});
        setAddressSourceForTest(&local);
        FakeQuestionAsker asker(false);
        setQuestionAsker(&asker);
        g_loginType = LoginType::Local;
        setLoginUser("admin");

        auto window = std::make_unique<MainWindow>();
        setEventReceiver(window.get());
        g_clientCore = new ClientCore(nullptr);
        g_clientCore->initSdk(LoginType::Local);
        registry()->loadAll();
        const int baseline = threadCount();

        acceptCountDownWhenFound(3);
        window->initWindow(LoginType::Local);
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(registry()->findDevice(dev(2)), 20000);
        QCOMPARE(asker.calls, 0);
        QVERIFY(window->isDefaultGroupTimerActive());

        // Logged in and on line, in the registry and in the device tree.
        QTRY_COMPARE_WITH_TIMEOUT(state(0), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(state(1), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(state(2), 1, 20000);
        LiveDevice *recorder = registry()->findDevice(dev(2));
        QCOMPARE(recorder->kind, DeviceKind::RecorderByAddress);
        QTRY_COMPARE_WITH_TIMEOUT(recorder->channelCount, 4, 20000);
        QVERIFY(registry()->findDevice(dev(2) + "-CH-4"));
        MainviewDeviceList *list = window->liveViewPage()->deviceList();
        auto icon = [list](const QString &key) {
            QStandardItem *item = list->deviceItem(key);
            return item ? item->data(DeviceTreeItem::kIconKindRole).toInt() : -1;
        };
        QVERIFY(list->deviceItem(dev(0)));
        QTRY_VERIFY(icon(dev(0)) != int(DeviceIcon::Offline));
        // Stored in the database with the default credentials.
        DeviceRow rows[8] = {};
        int count = 8;
        QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
        QCOMPARE(count, 3);
        QCOMPARE(QByteArray(rows[0].user), QByteArray("admin"));

        // Off line through the simulator, and back.
        QCOMPARE(QString::fromStdString(m_sim->control("offline " + m_sim->device(0))).left(2),
                 QString("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(state(0), 0, 20000);
        QTRY_COMPARE(icon(dev(0)), int(DeviceIcon::Offline));
        QCOMPARE(QString::fromStdString(m_sim->control("online " + m_sim->device(0))).left(2),
                 QString("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(state(0), 1, 20000);
        QTRY_VERIFY(icon(dev(0)) != int(DeviceIcon::Offline));

        // Delete one (the event carries a copy).
        KorvaneEvent del(EVENT_DEVICES_DELETED, EventDevices{*registry()->findDevice(dev(1))}, 1);
        QCoreApplication::sendEvent(window.get(), &del);
        QVERIFY(!registry()->findDevice(dev(1)));
        QVERIFY(!list->deviceItem(dev(1)));

        // Edit one: a new name and a password the device refuses.
        DeviceConfig edited = registry()->findDevice(dev(0))->config();
        qstrncpy(edited.name, "Front door", sizeof edited.name);
        qstrncpy(edited.password, "wrong", sizeof edited.password);
        KorvaneEvent edit(EVENT_DEVICE_EDITED, edited, 1);
        QCoreApplication::sendEvent(window.get(), &edit);
        QCOMPARE(QByteArray(registry()->findDevice(dev(0))->name), QByteArray("Front door"));
        QVERIFY(list->deviceItem(dev(0))->text().contains("Front door"));
        QTRY_COMPARE_WITH_TIMEOUT(state(0), 2, 20000); // logged in again, refused

        // Close: everything logged out, the libraries torn down.
        QVERIFY(window->close());
        QVERIFY(!g_clientCore);
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= baseline, 10000);
        window.reset();
        setEventReceiver(nullptr);
        setQuestionAsker(nullptr);
        setAddressSourceForTest(nullptr);
    }
};

QTEST_MAIN(tst_MainWindowSim)
#include "tst_MainWindowSim.moc"
