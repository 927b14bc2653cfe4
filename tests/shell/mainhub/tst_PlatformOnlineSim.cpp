// A platform account's on-line states against a private simulator, whatever
// the order of the device list and the on-line notices: the notices before
// the list, around it or after it, handled while the main window's pages
// exist or before them (a client slowed at its first log-in: the log-in
// dialog still runs the event loop, the list waits for the pages and the
// notices find no device yet). Each time the live tree, the registry and the
// device playback registry end with every announced device and channel on
// line and the one the platform reports off line still off line, and so
// after a second log-in that sends the list again.
#include "HubFixture.h"

#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "liveview/DeviceIcons.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "playback/Global.h"
#include "playwin/DeviceTree.h"
#include "shell/MainWindow.h"
#include "tests/support/SimProcess.h"
#include "zentrik.h"

#include <QStandardItem>
#include <QtTest>
#include <memory>

namespace {

const char *kCamera = R"({"kind": "ipc", "type": "IPC-A1", "serial": "CLD-1", "user": "admin",
  "password": "pw", "cloudId": "C1000001", "platform": true, "audio": false, "main": "320x180", "sub": "160x96"})";
const char *kRecorder = R"({"kind": "nvr", "type": "NVR-4", "serial": "CLD-2", "user": "admin",
  "password": "pw", "cloudId": "C2000001", "platform": true, "channels": 3, "audio": false})";
const char *kOffCamera = R"({"kind": "ipc", "type": "IPC-A1", "serial": "CLD-3", "user": "admin",
  "password": "pw", "cloudId": "C1000003", "platform": true, "audio": false, "main": "320x180", "sub": "160x96"})";

// In the order the simulator announces them.
const QStringList kAnnounced{
        "C1000001", "C2000001", "C2000001-CH-1", "C2000001-CH-2", "C2000001-CH-3"};
const QString kReportedOff = QStringLiteral("C1000003");

// Stands between the library and the main window: every event goes on to
// the window at once, and the platform's list and on-line notices are
// counted in the order they came.
class Forwarder : public QObject
{
public:
    QObject *window = nullptr;
    QList<int> codes;

    int count(int code) const { return codes.count(code); }

protected:
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(e->type()) == EVENT_PLATFORM_MESSAGE) {
            if (const auto *record = e->payload<PlatformMessageRecord>())
                codes << record->code;
        }
        if (window)
            QCoreApplication::sendEvent(window, event);
    }
};

} // namespace

class tst_PlatformOnlineSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<simtest::SimProcess> m_sim;

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{kCamera, kRecorder, kOffCamera});
        QVERIFY(m_sim->ready());
        QCOMPARE(QString::fromStdString(m_sim->control("cloud-offline C1000003")),
                 QStringLiteral("ok"));
        QCOMPARE(ZK_Init(6), 0);
        ZK_SetPlatformMessageCallback(&PlatformMessage_CB);
    }
    void cleanupTestCase()
    {
        ZK_SetPlatformMessageCallback(nullptr);
        ZK_Cleanup();
        m_sim.reset();
    }
    void cleanup()
    {
        // The device playback registry outlives the rows: none starts with
        // another row's records.
        for (const QString &id : kAnnounced + QStringList{kReportedOff})
            Global::instance()->removeRecordDevice(
                    Global::instance()->findRecordDevice(id.toStdString()));
    }

    void statesWhateverTheOrder_data();
    void statesWhateverTheOrder();

private:
    bool logIn(Forwarder &forwarder)
    {
        const int lists = forwarder.count(ZK_PMSG_DEVICE_LIST);
        const int notices = forwarder.count(ZK_PMSG_DEVICE_ONLINE);
        if (ZK_LoginPlatform("demo", "demo123", m_sim->platformHost().c_str(), 80, "", "") != 0)
            return false;
        // The list and every notice of this log-in handled by the window.
        return QTest::qWaitFor(
                [&] {
                    return forwarder.count(ZK_PMSG_DEVICE_LIST) == lists + 1
                           && forwarder.count(ZK_PMSG_DEVICE_ONLINE) == notices + kAnnounced.size();
                },
                30000);
    }
    void checkStates(MainWindow &window, const char *when);
};

void tst_PlatformOnlineSim::statesWhateverTheOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("pagesFirst");
    QTest::addColumn<int>("noticesBeforeList");

    for (bool pagesFirst : {true, false}) {
        const char *pages = pagesFirst ? "pages ready" : "client slowed";
        QTest::addRow("%s, notices before the list", pages) << "before" << pagesFirst << 5;
        QTest::addRow("%s, notices around the list", pages) << "with" << pagesFirst << 2;
        QTest::addRow("%s, notices after the list", pages) << "after" << pagesFirst << 0;
    }
}

void tst_PlatformOnlineSim::statesWhateverTheOrder()
{
    QFETCH(QString, order);
    QFETCH(bool, pagesFirst);
    QFETCH(int, noticesBeforeList);

    QCOMPARE(QString::fromStdString(m_sim->control("platform-notices " + order.toStdString())),
             QStringLiteral("ok"));
    CoreScope core(nullptr, LoginType::Platform); // the playback registry follows the registry
    MainWindow window;
    Forwarder forwarder;
    forwarder.window = &window;
    setEventReceiver(&forwarder);
    // Before the forwarder and the window go: no callback posts to them.
    struct LogOut
    {
        ~LogOut()
        {
            ZK_LogoutPlatform();
            setEventReceiver(nullptr);
        }
    } logOut;
    if (pagesFirst)
        window.initWindow(LoginType::Platform);

    QVERIFY(logIn(forwarder));
    // The simulator sent them in the row's order.
    QCOMPARE(forwarder.codes.indexOf(ZK_PMSG_DEVICE_LIST), noticesBeforeList);
    if (!pagesFirst) {
        // As the program goes on once the log-in dialog has closed.
        QVERIFY(!window.pendingPlatformDeviceList().isEmpty());
        window.initWindow(LoginType::Platform);
        window.loadDeviceListXml(nullptr);
    }
    checkStates(window, "first log-in");
    if (QTest::currentTestFailed())
        return;

    // The list again (as after a reconnect), its notices in the same order.
    QVERIFY(logIn(forwarder));
    checkStates(window, "second log-in");
}

void tst_PlatformOnlineSim::checkStates(MainWindow &window, const char *when)
{
    DeviceManager *registry = g_clientCore->deviceManager();
    MainviewDeviceList *tree = window.liveViewPage()->deviceList();
    for (const QString &id : kAnnounced + QStringList{kReportedOff}) {
        const bool online = id != kReportedOff;
        const QByteArray what = QByteArray(when) + ": " + id.toUtf8();
        LiveDevice *device = registry->findDevice(id);
        QVERIFY2(device, what);
        QVERIFY2((device->state == DeviceState::Online) == online, what);

        // The live tree: a recorder's item keeps its own icon.
        QStandardItem *item = tree->deviceItem(id);
        QVERIFY2(item, what);
        if (id != QLatin1String("C2000001")) {
            const auto icon = DeviceIcon(item->data(DeviceTreeItem::kIconKindRole).toInt());
            QVERIFY2(icon == (online ? DeviceIcon::Online : DeviceIcon::Offline), what);
        }

        // The device playback tree draws its records' flags.
        PlayerDevicePtr record = Global::instance()->findRecordDevice(id.toStdString());
        QVERIFY2(record, what);
        QVERIFY2(DeviceTree::stateIconOf(*record)
                         == (online ? DeviceTree::StateIcon::Online
                                    : DeviceTree::StateIcon::Offline),
                 what);
    }
}

QTEST_MAIN(tst_PlatformOnlineSim)
#include "tst_PlatformOnlineSim.moc"
