// Devices added, deleted and edited, and the platform's device list: the
// registry, the device tree, the log-ins, the playback registry and the
// record strategies follow. Also the order of the shutdown and what "Change
// user" stores.
#include "HubFixture.h"

#include "common/ReplayWindow.h"
#include "device/CallbackRecords.h"
#include "device/EventPayloads.h"
#include "device/LiveStreamSlots.h"
#include "liveview/DeviceIcons.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "platform/Process.h"
#include "playback/Global.h"
#include "playback/PlayerDevice.h"
#include "shell/CDeviceVideoPlayback.h"
#include "shell/CSysBasicConfig.h"
#include "shell/CSystemConfig.h"
#include "shell/MainWindow.h"
#include "shell/Restart.h"
#include "store/CmsDb.h"
#include "ui_CSysBasicConfig.h"

#include <QComboBox>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItem>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <algorithm>
#include <cstring>
#include <memory>

// Lets LoginType be a column type in shutdownOrder_data and be read back with QFETCH.
Q_DECLARE_METATYPE(LoginType)

namespace {

// A playback window stand-in that writes its calls into the hub's list.
class RecordingReplayWindow : public ReplayWindow
{
public:
    // The widget is made a child of the page, so the page owns and deletes it.
    RecordingReplayWindow(QWidget *page, RecordingHub *hub, QString name)
        : m_widget(new QWidget(page))
        , m_hub(hub)
        , m_name(std::move(name))
    {}
    QWidget *widget() override { return m_widget; }
    // The calls are recorded as "<name>:stop" and "<name>:cleanup"; shutdownOrder compares them,
    // in order, with the hub's other calls.
    void stopAllReplay() override { m_hub->calls << m_name + ":stop"; }
    void cleanup() override { m_hub->calls << m_name + ":cleanup"; }

private:
    QWidget *m_widget;
    RecordingHub *m_hub;
    QString m_name;
};

QString describe(const LiveDevice *d)
{
    // Gives "address:kind code:channel count:name"; for example a recorder NVR2 listed with four
    // channels under the group Rec gives "NVR2:3:4:Rec".
    return QString("%1:%2:%3:%4")
            .arg(QString::fromUtf8(d->address))
            .arg(kindCode(d->kind))
            .arg(d->channelCount)
            .arg(QString::fromUtf8(d->name));
}

} // namespace

// Each test builds its hub, core and window through start or startLocal, and cleanup tears all
// three down again, so no test sees another's devices or calls.
class tst_DeviceListChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingHub> m_hub;
    std::unique_ptr<CoreScope> m_core;
    std::unique_ptr<MainWindow> m_window;

    void start(LoginType loginType)
    {
        // The hub comes first, because the core and both replay window factories write their calls
        // into it.
        m_hub = std::make_unique<RecordingHub>();
        m_core = std::make_unique<CoreScope>(m_hub.get(), loginType);
        // The factories are installed before the window is built, so its pages get recording
        // windows instead of real players.
        setDeviceReplayWindowFactory([this](QWidget *page) {
            return new RecordingReplayWindow(page, m_hub.get(), "device");
        });
        setLocalReplayWindowFactory([this](QWidget *page) {
            return new RecordingReplayWindow(page, m_hub.get(), "local");
        });
        m_window = std::make_unique<MainWindow>();
    }
    // Local log-in with the given devices stored in the registry, logged in.
    void startLocal(const QList<DeviceConfig> &devices)
    {
        start(LoginType::Local);
        // The devices go into the registry before initWindow, so firstRunSearch logs them in as at
        // a real start.
        for (const DeviceConfig &d : devices)
            m_core->registry()->addDevice(&d, nullptr);
        m_window->initWindow(LoginType::Local);
        m_window->firstRunSearch();
        // The start-up calls are cleared so that each test compares only the calls it causes
        // itself.
        m_hub->calls.clear();
    }
    QStringList registryDevices() const
    {
        QMap<QString, LiveDevice *> all;
        m_core->registry()->getDevices(&all);
        QStringList out;
        // Only entries of channel 0 are kept, so a recorder's channels do not show up as devices
        // of their own; the map's order sets the order of the list.
        for (LiveDevice *d : qAsConst(all))
            if (d->channel == 0)
                out << describe(d);
        return out;
    }
    MainviewDeviceList *tree() const { return m_window->liveViewPage()->deviceList(); }
    // The platform's list of that many recorders of 64 channels each
    // ("LR<n>"), sent to the window.
    void sendRecorderList(int recorders)
    {
        // Only channel elements are written, with ids LR<n>-CH-<ch>; the recorders are worked out
        // from those ids. Three recorders give 192 elements.
        QByteArray xml = "<DeviceList>";
        for (int n = 1; n <= recorders; ++n)
            for (int ch = 1; ch <= 64; ++ch)
                xml += "<Device><DevId>LR" + QByteArray::number(n) + "-CH-" + QByteArray::number(ch)
                       + "</DevId><DevType>200</DevType></Device>";
        xml += "</DeviceList>";
        KorvaneEvent list(EVENT_PLATFORM_MESSAGE,
                          makePlatformMessageRecord(8195, xml.constData(), xml.size()),
                          0);
        // sendEvent hands the list to the window at once, but taking it in can go on afterwards,
        // so callers wait on isPlatformIntakeRunning.
        QCoreApplication::sendEvent(m_window.get(), &list);
    }

private slots:
    void cleanup()
    {
        // Torn down in the reverse of the order built: the window and its replay windows go first
        // because they still write into the hub.
        m_window.reset();
        m_core.reset();
        m_hub.reset();
        // Reset so that no later test builds a replay window through a lambda holding this test's
        // pointers.
        setDeviceReplayWindowFactory(nullptr);
        setLocalReplayWindowFactory(nullptr);
    }

    void platformList_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("children");
        // Builds a Device element holding the given id followed by the extra children.
        auto dev = [](const char *id, const char *extra) {
            return QByteArray("<Device><DevId>") + id + "</DevId>" + extra + "</Device>";
        };
        const char *cam
                = "<DevName>Cam</DevName><LoginName>u</LoginName><LoginPassword>p</LoginPassword>"
                  "<DevType>100</DevType>";
        const char *nvr
                = "<DevName>ch</DevName><DevGroupName>Rec</DevGroupName><DevType>200</DevType>";
        // NVR1-CH-1 and NVR1-CH-2 fold into one recorder NVR1 with two channels, named after its
        // DevGroupName, Rec.
        QTest::newRow("recorder then camera")
                << QByteArray("<List>" + dev("NVR1-CH-1", nvr) + dev("NVR1-CH-2", nvr)
                              + dev("CAM1", cam) + "</List>")
                << QStringList{"CAM1:2:0:Cam", "NVR1:3:2:Rec"}
                << QStringList{"NVR1-CH-1", "NVR1-CH-2"};
        QTest::newRow("recorder at the end")
                << QByteArray("<List>" + dev("CAM1", cam) + dev("NVR2-CH-1", nvr)
                              + dev("NVR2-CH-2", nvr) + dev("NVR2-CH-3", nvr)
                              + dev("NVR2-CH-4", nvr) + "</List>")
                << QStringList{"CAM1:2:0:Cam", "NVR2:3:4:Rec"}
                << QStringList{"NVR2-CH-1", "NVR2-CH-2", "NVR2-CH-3", "NVR2-CH-4"};
        // A single channel without a group name gives a recorder named by its own id, NVR3.
        QTest::newRow("one channel")
                << QByteArray("<List>" + dev("NVR3-CH-1", "<DevType>201</DevType>")
                              + dev("CAM2", cam) + "</List>")
                << QStringList{"CAM2:2:0:Cam", "NVR3:3:1:NVR3"} << QStringList{"NVR3-CH-1"};
        // A Device whose first child is not DevId is skipped, even though it holds a DevId later
        // on.
        QTest::newRow("first child not DevId")
                << QByteArray("<List><Device><DevName>x</DevName><DevId>CAM9</DevId></Device>"
                              + dev("CAM1", cam) + "</List>")
                << QStringList{"CAM1:2:0:Cam"} << QStringList();
        QTest::newRow("empty name") << QByteArray(
                "<List>" + dev("CAM5", "<DevName></DevName><DevType>1</DevType>") + "</List>")
                                    << QStringList{"CAM5:2:0:CAM5"} << QStringList();
        // A DevName coming after DevType is not used, so the device falls back to its id as its
        // name.
        QTest::newRow("type before name") << QByteArray(
                "<List>" + dev("CAM6", "<DevType>1</DevType><DevName>Late</DevName>") + "</List>")
                                          << QStringList{"CAM6:2:0:CAM6"} << QStringList();
        QTest::newRow("other children skipped") << QByteArray(
                "<List><Info/>" + dev("CAM1", cam) + "<Other><DevId>X</DevId></Other></List>")
                                                << QStringList{"CAM1:2:0:Cam"} << QStringList();
        // Ids holding a slash or naming a parent folder are dropped; only CAM1 is kept.
        QTest::newRow("identifier naming another folder")
                << QByteArray("<List>" + dev("../etc", cam) + dev("A/B", cam) + dev("CAM1", cam)
                              + "</List>")
                << QStringList{"CAM1:2:0:Cam"} << QStringList();
        QTest::newRow("not xml") << QByteArray("<List><Device>") << QStringList() << QStringList();
        // Refused before the parser, whose recursion 100,000 levels overflow.
        const QByteArray levels = QByteArray("<n>").repeated(100000);
        QTest::newRow("nested 100,000 levels")
                << "<List>" + dev("CAM1", cam) + levels << QStringList() << QStringList();
        QTest::newRow("a stray UTF-8 lead byte before a quote")
                << "<List b=\"\xF0\"xy\">" + dev("CAM1", cam) + levels << QStringList()
                << QStringList();
        QTest::newRow("with a byte-order mark")
                << QByteArray("\xEF\xBB\xBF<List>" + dev("CAM1", cam) + "</List>")
                << QStringList{"CAM1:2:0:Cam"} << QStringList();
    }
    void platformList()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, devices);
        QFETCH(QStringList, children);
        start(LoginType::Platform);
        m_window->initWindow(LoginType::Platform);
        KorvaneEvent ev(EVENT_PLATFORM_MESSAGE,
                        makePlatformMessageRecord(8195, xml.constData(), xml.size()),
                        0);
        QCoreApplication::sendEvent(m_window.get(), &ev);
        QCOMPARE(registryDevices(), devices);
        for (const QString &child : children)
            QVERIFY2(m_core->registry()->findDevice(child), qPrintable(child));
        // One log-in per top-level device: a recorder's channels are not logged in on their own.
        const int logins = m_hub->callsStartingWith("login:").size();
        QCOMPARE(logins, devices.size());
        // Each device is announced once a list, as the registry's record.
        QStringList announcedOnce;
        // Expected as "playbackAdd:" followed by the address, the first field of each described
        // device.
        for (const QString &device : devices)
            announcedOnce << "playbackAdd:" + device.section(':', 0, 0);
        auto announced = [this] {
            QStringList calls = m_hub->callsStartingWith("playbackAdd:");
            calls.sort();
            return calls;
        };
        QCOMPARE(announced(), announcedOnce);
        // The list is stored in the database too.
        if (!devices.isEmpty()) {
            // Room for eight rows, more than any data row lists; count goes in as the room and
            // comes back as the number stored.
            DeviceRow rows[8] = {};
            int count = 8;
            QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
            QCOMPARE(count, devices.size());
        }
        // Play status is restored when the list yields devices, or when it closes properly even
        // with none; "not xml" and the nested rows do neither.
        QCOMPARE(m_hub->calls.contains("restorePlay:0"),
                 !devices.isEmpty() || xml.contains("</List>"));

        // The same list again (the platform sends it after a reconnect) adds nothing twice.
        KorvaneEvent again(EVENT_PLATFORM_MESSAGE,
                           makePlatformMessageRecord(8195, xml.constData(), xml.size()),
                           0);
        QCoreApplication::sendEvent(m_window.get(), &again);
        QCOMPARE(registryDevices(), devices);
        for (const QString &child : children) {
            QStandardItem *item = tree()->deviceItem(child);
            QVERIFY2(item, qPrintable(child));
            // Every channel's parent holds exactly the listed channels, so the repeated list added
            // no tree rows twice.
            QCOMPARE(item->parent()->rowCount(), children.size());
        }
        // The repeated list logs no device in again.
        QCOMPARE(m_hub->callsStartingWith("login:").size(), logins);
        QStringList announcedTwice = announcedOnce + announcedOnce;
        announcedTwice.sort();
        // Each device is announced a second time, once for each list received.
        QCOMPARE(announced(), announcedTwice);
    }

    // A list is bounded by its bytes: a large account (150 recorders of 64
    // channels, more elements than a count limit once allowed) is read
    // whole; a list that cannot be read is told on screen, once while its
    // box is open, and adds nothing.
    void unreadableListIsTold_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("told");
        QTest::addColumn<int>("devices");
        QByteArray large = "<DeviceList>";
        // 150 recorders of 64 channels make 9,600 device elements, all of which must be read.
        for (int n = 1; n <= 150; ++n) {
            const QByteArray id = "LR" + QByteArray::number(n);
            for (int ch = 1; ch <= 64; ++ch)
                large += "<Device><DevId>" + id + "-CH-" + QByteArray::number(ch)
                         + "</DevId><DevName>" + id + " CH" + QByteArray::number(ch)
                         + "</DevName><DevGroupName>" + id
                         + "</DevGroupName><LoginName>admin</LoginName><LoginPassword>"
                           "</LoginPassword><DevType>200</DevType></Device>\n";
        }
        large += "</DeviceList>";
        const QByteArray cam = "<Device><DevId>CAM1</DevId><DevType>1</DevType></Device>";
        QTest::newRow("150 recorders of 64 channels") << large << false << 150;
        QTest::newRow("readable") << "<List>" + cam + "</List>" << false << 1;
        // Blanks alone add nothing and are not told.
        QTest::newRow("blanks only") << QByteArray(" \n ") << false << 0;
        QTest::newRow("cut short") << "<List>" + cam + "<Device>" << true << 0;
        QTest::newRow("not xml") << QByteArray("device list") << true << 0;
        // 100 nested levels go past the nesting limit, so the whole list is refused and told.
        QTest::newRow("nested past the limit")
                << "<List>" + QByteArray("<n>").repeated(100) + cam << true << 0;
        // An 8 MiB comment on its own makes the message larger than a message may be.
        QTest::newRow("larger than a message may be")
                << "<List>" + cam + "<!--" + QByteArray(8 * 1024 * 1024, ' ') + "--></List>" << true
                << 0;
        QTest::newRow("a document type") << "<!DOCTYPE List><List>" + cam + "</List>" << true << 0;
    }
    void unreadableListIsTold()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, told);
        QFETCH(int, devices);
        start(LoginType::Platform);
        m_window->initWindow(LoginType::Platform);
        // The same list is sent twice; a box that is still open is not shown a second time.
        for (int i = 0; i < 2; ++i) {
            KorvaneEvent ev(EVENT_PLATFORM_MESSAGE,
                            makePlatformMessageRecord(8195, xml.constData(), xml.size()),
                            0);
            QCoreApplication::sendEvent(m_window.get(), &ev);
        }
        // Taking the list in runs on after sendEvent returns, so the test waits up to 60 seconds
        // for it to end.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isPlatformIntakeRunning(), 60000);
        QCOMPARE(registryDevices().size(), devices);
        // The box is found by its object name among the window's children.
        const auto boxes
                = m_window->findChildren<QMessageBox *>(QStringLiteral("deviceListUnreadable"));
        QCOMPARE(boxes.size(), told ? 1 : 0);
        if (told) {
            QVERIFY(boxes[0]->isVisible());
            QCOMPARE(boxes[0]->text(),
                     MainWindow::tr("The device list of the platform account could not be "
                                    "read. Its devices are not shown."));
        }
    }

    // A list larger than one chunk comes in a chunk at a time: the window
    // answers in between, a device's state sent after the list is kept by the
    // registry until the device is listed, and the play status is restored
    // once, after the last device.
    void largeListComesInChunks()
    {
        start(LoginType::Platform);
        m_window->initWindow(LoginType::Platform);
        // 20 recorders of 64 channels give 1,280 channel elements, more than one chunk.
        constexpr int kRecorders = 20; // 1,280 channels
        sendRecorderList(kRecorders);
        // What is listed each time the event loop comes to us.
        QList<int> listedWhenAnswered;
        QTimer answer;
        // A zero-interval timer fires each time the event loop is free, recording how many devices
        // are listed at that moment.
        answer.setInterval(0);
        connect(&answer, &QTimer::timeout, [&] { listedWhenAnswered << registryDevices().size(); });
        answer.start();
        const QByteArray last = "LR" + QByteArray::number(kRecorders);
        // Posted after the list, so it comes in while the list is still being taken in and before
        // LR20 is listed; the registry must keep it until then.
        QCoreApplication::postEvent(
                m_window.get(),
                new KorvaneEvent(EVENT_PLATFORM_MESSAGE,
                                 makePlatformMessageRecord(
                                         ZK_PMSG_DEVICE_ONLINE, last.constData(), last.size()),
                                 0));
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isPlatformIntakeRunning(), 30000);
        answer.stop();
        // A count strictly between 0 and 20 shows the loop ran between two chunks rather than once
        // at the end.
        const bool between
                = std::any_of(listedWhenAnswered.cbegin(),
                              listedWhenAnswered.cend(),
                              [](int listed) { return listed > 0 && listed < kRecorders; });
        QVERIFY(between);
        QCOMPARE(registryDevices().size(), kRecorders);
        LiveDevice *lastListed = m_core->registry()->findDevice(QString::fromLatin1(last));
        QVERIFY(lastListed);
        QCOMPARE(lastListed->state, DeviceState::Online);
        QCOMPARE(m_hub->callsStartingWith("restorePlay:"), QStringList{"restorePlay:0"});
        // Play status is restored once, and after the last recorder was logged in.
        QVERIFY(m_hub->calls.indexOf("restorePlay:0")
                > m_hub->calls.indexOf("login:" + QString::fromLatin1(last)));
    }

    // On-line notices that came before a large list: the recorder and the
    // channel they name are on line in the live tree and in the playback
    // registry as soon as their chunk is taken in, while the rest of the
    // list still waits, and stay so after it.
    void statesBeforeTheListComeWithTheirChunk()
    {
        start(LoginType::Platform);
        m_window->initWindow(LoginType::Platform);
        DeviceManager *registry = m_core->registry();
        // The playback registry follows the device registry only while this test runs; the guard
        // withdraws every top-level device and removes the link, even if a check fails.
        registry->addListener(playbackRegistryLink());
        const auto unlink = qScopeGuard([registry] {
            QMap<QString, LiveDevice *> all;
            registry->getDevices(&all);
            for (LiveDevice *d : qAsConst(all))
                if (d->channel == 0)
                    registry->withdrawDevice(d);
            registry->removeListener(playbackRegistryLink());
        });
        // On-line notices for the recorder LR1 and its channel LR1-CH-2 arrive before the list
        // names either one.
        for (const QByteArray &id : {QByteArray("LR1"), QByteArray("LR1-CH-2")}) {
            KorvaneEvent online(
                    EVENT_PLATFORM_MESSAGE,
                    makePlatformMessageRecord(ZK_PMSG_DEVICE_ONLINE, id.constData(), id.size()),
                    0);
            QCoreApplication::sendEvent(m_window.get(), &online);
        }
        sendRecorderList(20); // 1,280 channels: several chunks

        // On line (1) or off line (0) per record: the playback registry's
        // record and the live tree's icon, and for the recorder also its
        // local-playback twin, made from the same entry.
        auto states = [this] {
            QStringList out;
            for (const char *id : {"LR1", "LR1-CH-1", "LR1-CH-2"}) {
                const PlayerDevicePtr record = Global::instance()->findRecordDevice(id);
                const QStandardItem *item = tree()->deviceItem(QString::fromLatin1(id));
                const bool iconOnline
                        = item
                          && DeviceIcon(item->data(DeviceTreeItem::kIconKindRole).toInt())
                                     != DeviceIcon::Offline;
                // For example "LR1-CH-2:11" means the playback record is on line and the tree icon
                // is not the off-line one.
                QString state = QString("%1:%2%3")
                                        .arg(id)
                                        .arg(record && record->online ? 1 : 0)
                                        .arg(iconOnline ? 1 : 0);
                // An id without a dash is a recorder, which also has a local-playback twin, adding
                // a third digit.
                if (!std::strchr(id, '-')) {
                    const PlayerDevicePtr local = Global::instance()->findLocalDevice(id);
                    state += local && local->online ? "1" : "0";
                }
                out << state;
            }
            return out;
        };
        // LR1-CH-1 got no notice, so it stays off line in both places.
        const QStringList expected{"LR1:111", "LR1-CH-1:00", "LR1-CH-2:11"};
        QStringList whileTakenIn;
        QTimer answer;
        answer.setInterval(0);
        connect(&answer, &QTimer::timeout, [&] {
            // The snapshot is taken once, at the first tick where LR1-CH-2 is listed while the
            // rest of the list is still being taken in.
            if (whileTakenIn.isEmpty() && registry->findDevice("LR1-CH-2")
                && m_window->isPlatformIntakeRunning())
                whileTakenIn = states();
        });
        answer.start();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isPlatformIntakeRunning(), 30000);
        answer.stop();
        QCOMPARE(whileTakenIn, expected);
        QCOMPARE(states(), expected);
    }

    // The platform connection that ends by itself is told once on screen,
    // naming a list too large to receive.
    void platformClosedIsTold_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // 9 MiB plus 512 KiB is 9,961,472 bytes; divided by 1,048,576 that is 9.5, shown as "9.5"
        // MB beside a limit of "8.0" MB, with the decimal sign of the current locale.
        const quint32 list = 9 * 1024 * 1024 + 512 * 1024;
        QTest::newRow("the platform dropped it")
                << int(ZK_PLATFORM_CLOSED_LINK) << 0
                << MainWindow::tr("The connection to the platform was closed. The devices of the "
                                  "platform account are not updated until you log in again.");
        QTest::newRow("a device list too large")
                << int(ZK_PLATFORM_CLOSED_TOO_LARGE) << int(ZK_PMSG_DEVICE_LIST)
                << MainWindow::tr("The connection to the platform was closed: the device list of "
                                  "the account (%1 MB) is larger than the client can receive (%2 "
                                  "MB). The devices it lists are not shown.")
                           .arg(QLocale().toString(list / 1048576.0, 'f', 1),
                                QLocale().toString(8.0, 'f', 1));
        QTest::newRow("another message too large")
                << int(ZK_PLATFORM_CLOSED_TOO_LARGE) << int(ZK_PMSG_SYSTEM_INFO)
                << MainWindow::tr("The connection to the platform was closed: the platform sent "
                                  "a message of %1 MB, larger than the client can receive (%2 MB).")
                           .arg(QLocale().toString(list / 1048576.0, 'f', 1),
                                QLocale().toString(8.0, 'f', 1));
        QTest::newRow("not the protocol")
                << int(ZK_PLATFORM_CLOSED_BAD_MESSAGE) << 0
                << MainWindow::tr("The connection to the platform was closed: the platform sent "
                                  "data the client cannot read.");
    }
    void platformClosedIsTold()
    {
        QFETCH(int, reason);
        QFETCH(int, code);
        QFETCH(QString, text);
        start(LoginType::Platform);
        m_window->initWindow(LoginType::Platform);
        // The record is zeroed and given the same sizes as the data rows, so the expected text
        // matches it.
        ZK_PlatformClosed closed{};
        closed.reason = reason;
        closed.code = code;
        closed.bytes = 9 * 1024 * 1024 + 512 * 1024;
        closed.limit = 8 * 1024 * 1024;
        // Sent twice, and yet only one box may appear.
        for (int i = 0; i < 2; ++i) {
            KorvaneEvent ev(EVENT_PLATFORM_MESSAGE,
                            makePlatformMessageRecord(
                                    ZK_PMSG_CONNECTION_CLOSED, &closed, int(sizeof closed)),
                            0);
            QCoreApplication::sendEvent(m_window.get(), &ev);
        }
        const auto boxes
                = m_window->findChildren<QMessageBox *>(QStringLiteral("platformConnectionClosed"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0]->isVisible());
        QCOMPARE(boxes[0]->text(), text);
        // Cut short, it is not read.
        boxes[0]->close();
        QTRY_VERIFY(
                !m_window->findChild<QMessageBox *>(QStringLiteral("platformConnectionClosed")));
        // Only 8 bytes of the record are sent, fewer than its size, so the message is not read and
        // no new box appears.
        KorvaneEvent cut(EVENT_PLATFORM_MESSAGE,
                         makePlatformMessageRecord(ZK_PMSG_CONNECTION_CLOSED, &closed, 8),
                         0);
        QCoreApplication::sendEvent(m_window.get(), &cut);
        QVERIFY(!m_window->findChild<QMessageBox *>(QStringLiteral("platformConnectionClosed")));
    }

    void platformListBeforePages()
    {
        start(LoginType::Platform);
        const QByteArray xml(
                "<List><Device><DevId>CAM1</DevId><DevType>1</DevType></Device></List>");
        KorvaneEvent ev(EVENT_PLATFORM_MESSAGE,
                        makePlatformMessageRecord(8195, xml.constData(), xml.size()),
                        0);
        QCoreApplication::sendEvent(m_window.get(), &ev);
        // A list that comes before initWindow is kept as text and adds no devices yet.
        QCOMPARE(m_window->pendingPlatformDeviceList(), QString::fromUtf8(xml));
        QVERIFY(registryDevices().isEmpty());
        m_window->initWindow(LoginType::Platform);
        // A null argument makes the window read the list it kept; the device has no name, so its
        // id is used.
        m_window->loadDeviceListXml(nullptr);
        QCOMPARE(registryDevices(), QStringList{"CAM1:2:0:CAM1"});
    }

    void added_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("storeResult");
        QTest::addColumn<bool>("added");
        // Whether a refusal by the database drops the device depends on its kind: the address kind
        // is dropped, the identifier kind is still added.
        QTest::newRow("address, stored") << 0 << 0 << true;
        QTest::newRow("address, refused by the database") << 0 << -1 << false;
        QTest::newRow("identifier, refused by the database") << 2 << -1 << true;
    }
    void added()
    {
        QFETCH(int, kind);
        QFETCH(int, storeResult);
        QFETCH(bool, added);
        // Another device is stored first, so the window starts with a list that is not empty.
        startLocal({makeDevice("127.0.0.99", DeviceKind::SingleByAddress)});
        EventAddedDevices array{{makeDevice("127.0.0.50", kindFromCode(kind)), storeResult}};
        // The array is moved into the event, and sendPostedEvents delivers it before the checks.
        QCoreApplication::postEvent(m_window.get(),
                                    new KorvaneEvent(EVENT_DEVICES_ADDED, std::move(array), 1));
        QCoreApplication::sendPostedEvents(m_window.get(), EVENT_DEVICES_ADDED);
        LiveDevice *listed = m_core->registry()->findDevice("127.0.0.50");
        QCOMPARE(listed != nullptr, added);
        QCOMPARE(m_hub->calls,
                 added ? (QStringList{"login:127.0.0.50", "playbackAdd:127.0.0.50"})
                       : QStringList());
        if (added)
            QVERIFY(tree()->deviceItem("127.0.0.50"));
    }

    void addedTwiceKeepsTheFirst()
    {
        DeviceConfig first = makeDevice("127.0.0.50", DeviceKind::SingleByAddress);
        startLocal({first});
        DeviceConfig again = makeDevice("127.0.0.50", DeviceKind::SingleByAddress);
        // Adding an address the registry already holds returns 0 and makes no calls; a null
        // pointer or a count of zero returns -1.
        QCOMPARE(m_window->onDevicesAdded(&again, 1), 0);
        QVERIFY(m_hub->calls.isEmpty());
        QCOMPARE(m_window->onDevicesAdded(static_cast<DeviceConfig *>(nullptr), 1), -1);
        QCOMPARE(m_window->onDevicesAdded(&again, 0), -1);
    }

    void deletedRecorder()
    {
        startLocal({makeDevice("127.0.0.21", DeviceKind::RecorderByAddress),
                    makeDevice("127.0.0.11", DeviceKind::SingleByAddress)});
        LiveDevice *recorder = m_core->registry()->findDevice("127.0.0.21");
        // Two channels are set by hand and added to both the registry and the tree, as the
        // recorder's status would do.
        recorder->channelCount = 2;
        m_core->registry()->addChannels(recorder);
        tree()->addChannelItems(recorder);
        m_hub->calls.clear();

        // A copy, because the registry frees the recorder's record on deletion; the copy is used
        // again after that.
        DeviceConfig copy = recorder->config(); // events carry copies
        KorvaneEvent ev(EVENT_DEVICES_DELETED, EventDevices{copy}, 1);
        QCoreApplication::sendEvent(m_window.get(), &ev);
        // The channels go first, each removed from the record strategies, stopped and logged out;
        // then the recorder, which is also removed from playback between its stop and its log-out.
        QCOMPARE(m_hub->calls,
                 (QStringList{"recordDelete:127.0.0.21-CH-1",
                              "recordStop:127.0.0.21-CH-1",
                              "logout:127.0.0.21-CH-1",
                              "recordDelete:127.0.0.21-CH-2",
                              "recordStop:127.0.0.21-CH-2",
                              "logout:127.0.0.21-CH-2",
                              "recordDelete:127.0.0.21",
                              "recordStop:127.0.0.21",
                              "playbackRemove:127.0.0.21",
                              "logout:127.0.0.21"}));
        QVERIFY(!m_core->registry()->findDevice("127.0.0.21"));
        QVERIFY(!m_core->registry()->findDevice("127.0.0.21-CH-1"));
        QVERIFY(!tree()->deviceItem("127.0.0.21"));
        QVERIFY(m_core->registry()->findDevice("127.0.0.11"));
        // An address the registry does not hold is skipped.
        m_hub->calls.clear();
        // The copy names an address that is gone now, so nothing is called and the result is still
        // 0.
        QCOMPARE(m_window->onDevicesDeleted(&copy, 1), 0);
        QVERIFY(m_hub->calls.isEmpty());
    }

    void edited_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("group");
        QTest::addColumn<QStringList>("calls");
        // A new name only updates the playback entry; a new password logs the device out and in
        // again; a new group moves it in playback and in the tree.
        QTest::newRow("name only")
                << QByteArray("Door") << QByteArray("pw") << QByteArray("Default")
                << QStringList{"playbackUpdate:127.0.0.11"};
        QTest::newRow("password") << QByteArray("127.0.0.11") << QByteArray("new")
                                  << QByteArray("Default")
                                  << QStringList{"recordStop:127.0.0.11",
                                                 "playbackRemove:127.0.0.11",
                                                 "logout:127.0.0.11",
                                                 "login:127.0.0.11",
                                                 "playbackAdd:127.0.0.11"};
        QTest::newRow("group") << QByteArray("127.0.0.11") << QByteArray("pw") << QByteArray("Hall")
                               << QStringList{"playbackGroup:127.0.0.11"};
        QTest::newRow("nothing") << QByteArray("127.0.0.11") << QByteArray("pw")
                                 << QByteArray("Default") << QStringList();
    }
    void edited()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, group);
        QFETCH(QStringList, calls);
        startLocal({makeDevice("127.0.0.11", DeviceKind::SingleByAddress)});
        // The group is created first, so a change to Hall has a tree item to move the device
        // under.
        tree()->addGroupItem("Hall");
        DeviceConfig edited = makeDevice("127.0.0.11", DeviceKind::SingleByAddress);
        qstrncpy(edited.name, name.constData(), sizeof edited.name);
        qstrncpy(edited.password, password.constData(), sizeof edited.password);
        qstrncpy(edited.group, group.constData(), sizeof edited.group);
        KorvaneEvent ev(EVENT_DEVICE_EDITED, edited, 1);
        QCoreApplication::sendEvent(m_window.get(), &ev);
        QCOMPARE(m_hub->calls, calls);
        LiveDevice *r = m_core->registry()->findDevice("127.0.0.11");
        QCOMPARE(QByteArray(r->name), name);
        QCOMPARE(QByteArray(r->password), password);
        QCOMPARE(QByteArray(r->group), group);
        QStandardItem *item = tree()->deviceItem("127.0.0.11");
        QVERIFY(item);
        // In every row the device ends under the item of the group it was given.
        QCOMPARE(item->parent(), tree()->groupItem(QString::fromUtf8(group)));
    }

    void shutdownOrder_data()
    {
        QTest::addColumn<LoginType>("loginType");
        QTest::addColumn<QStringList>("calls");
        // Local log-in: both replay windows stop and clean up, the local one first, then all
        // recordings stop, then each device is logged out.
        QTest::newRow("local") << LoginType::Local
                               << QStringList{"local:stop",
                                              "local:cleanup",
                                              "device:stop",
                                              "device:cleanup",
                                              "recordStopAll",
                                              "logout:127.0.0.11",
                                              "logout:127.0.0.21"};
        // Platform log-in: the device replay window only, then one platform log-out instead of
        // per-device log-outs.
        QTest::newRow("platform") << LoginType::Platform
                                  << QStringList{"device:stop", "device:cleanup", "logoutPlatform"};
    }
    void shutdownOrder()
    {
        QFETCH(LoginType, loginType);
        QFETCH(QStringList, calls);
        if (loginType == LoginType::Local) {
            startLocal({makeDevice("127.0.0.11", DeviceKind::SingleByAddress),
                        makeDevice("127.0.0.21", DeviceKind::RecorderByAddress)});
        } else {
            start(LoginType::Platform);
            m_window->initWindow(LoginType::Platform);
            // The platform device goes straight into the registry after initWindow, and the
            // start-up calls are cleared.
            DeviceConfig cloud = makeDevice("C1", DeviceKind::SingleById);
            m_core->registry()->addDevice(&cloud, nullptr);
            m_hub->calls.clear();
        }
        m_window->show();
        QVERIFY(m_window->close());
        QCOMPARE(m_hub->calls, calls);
        // Closing the window ends the client core, and the window then counts as closing.
        QVERIFY(!g_clientCore);
        QVERIFY(m_window->isClosing());
        // A status that the library delivers after the clean-up is ignored (and freed).
        QCoreApplication::postEvent(
                m_window.get(),
                new KorvaneEvent(
                        EVENT_NVR_CHANNELS, makeDeviceStatusRecord(100, 4, "", -1, nullptr), 0));
        QCoreApplication::sendPostedEvents(m_window.get(), EVENT_NVR_CHANNELS);
    }

    void closeEndsAWatchdogThisCopyDidNotStart()
    {
        startLocal({makeDevice("127.0.0.11", DeviceKind::SingleByAddress)});
        // A watchdog of the program folder that another copy of the client started.
        const QString wendrel = m_core->path() + "/Wendrel";
        QVERIFY(QFile::copy("/bin/sleep", wendrel));
        QFile::setPermissions(wendrel, QFile::permissions(wendrel) | QFileDevice::ExeOwner);
        qint64 pid = 0;
        QVERIFY(QProcess::startDetached(wendrel, {"30"}, QString(), &pid));
        // Processes are matched by the path of their program, so exactly this one is found.
        QTRY_COMPARE(findProcessesByPath(wendrel), QList<qint64>{pid});
        QVERIFY(m_window->close());
        // Closing the window ends the watchdog even though this window did not start it.
        QTRY_VERIFY(findProcessesByPath(wendrel).isEmpty());
    }

    void changeUserKeepsSettingsSavedSinceStart()
    {
        start(LoginType::Local);
        // Stored before the window is built, so the window loads language 0 with automatic start
        // and log-in turned on.
        SysConfigRecord row{};
        row.auto_run = 1;
        row.auto_login = 1;
        row.language = 0;
        QCOMPARE(cms_db_saveSysConfig("admin", &row), 0);
        m_window = std::make_unique<MainWindow>(); // loads the row with language 0
        QCOMPARE(m_window->settingsResult(), 0);
        DeviceConfig camera = makeDevice("127.0.0.11", DeviceKind::SingleByAddress);
        m_core->registry()->addDevice(&camera, nullptr);
        m_window->initWindow(LoginType::Local);
        m_window->firstRunSearch(); // logs the stored device in
        // The operator saves Turkish on the settings page.
        CSysBasicConfig *basic = m_window->settingsPage()->basicPage();
        // Turkish is saved after start; "Change user" must store it and not the language 0 loaded
        // at start.
        basic->form()->m_cbxLanguage->setCurrentIndex(2);
        QTest::mouseClick(basic->form()->m_btnSave, Qt::LeftButton);

        // Invoked by name through the meta-object, as the menu would.
        QVERIFY(QMetaObject::invokeMethod(m_window.get(), "onActChangeUser"));
        SysConfigRecord stored{};
        QCOMPARE(cms_db_loadSysConfig("admin", &stored), 0);
        // "Change user" turns off the automatic start and log-in but keeps the language saved
        // since start.
        QCOMPARE(stored.auto_run, 0);
        QCOMPARE(stored.auto_login, 0);
        QCOMPARE(stored.language, 2);
        QVERIFY(!g_clientCore);
    }

    // Hand recordings running at "Change user" end with the clean-up; the
    // operator is told how many once the window is gone (no question is
    // asked), with the plural form of the interface language.
    void changeUserTellsEndedHandRecordings_data()
    {
        QTest::addColumn<int>("liveSaving");    // live streams saved by hand
        QTest::addColumn<bool>("playedSaving"); // a played stream saved by hand
        QTest::addColumn<QString>("language");  // translation file
        QTest::addColumn<QString>("told");
        // The expected count is the live streams plus one for the played stream: two live and one
        // played make "3 hand recordings".
        QTest::newRow("none running") << 0 << false << "korvane_en.qm" << QString();
        QTest::newRow("one, English") << 1 << false << "korvane_en.qm"
                                      << "1 hand recording ended with the change of user.";
        QTest::newRow("live and played, English")
                << 2 << true << "korvane_en.qm"
                << "3 hand recordings ended with the change of user.";
        QTest::newRow("Turkish")
                << 1 << true << "korvane_turkey.qm"
                << QString::fromUtf8("Kullanıcı değiştirildiği için 2 elle kayıt sona erdi.");
        QTest::newRow("Chinese") << 2 << false << "korvane_zh.qm"
                                 << QString::fromUtf8("因切换用户，2 个手动录像已结束。");
    }
    void changeUserTellsEndedHandRecordings()
    {
        QFETCH(int, liveSaving);
        QFETCH(bool, playedSaving);
        QFETCH(QString, language);
        QFETCH(QString, told);
        startLocal({makeDevice("127.0.0.11", DeviceKind::SingleByAddress),
                    makeDevice("127.0.0.12", DeviceKind::SingleByAddress)});
        QTranslator translator;
        QVERIFY(translator.load(qEnvironmentVariable("KORVANE_BIN") + "/" + language));
        QCoreApplication::installTranslator(&translator);
        // The guard removes the translator and clears the notice even when a check fails, so later
        // rows start without them.
        const auto removeTranslator = qScopeGuard([&translator] {
            QCoreApplication::removeTranslator(&translator);
            setRestartNotice({});
        });
        const char *addresses[] = {"127.0.0.11", "127.0.0.12"};
        // Device i gets stream i % 2, so two live recordings sit on different devices and streams;
        // the slot's lock is held while it is marked.
        for (int i = 0; i < liveSaving; ++i) {
            StreamSlot &slot = m_core->registry()->findDevice(addresses[i])->streams[i % 2];
            const auto lock = liveslots::lock(slot);
            slot.saving = true;
        }
        // A played device marked as recording by hand is put in the playback registry, and the
        // second guard removes it again.
        PlayerDevicePtr played = PlayerDevice::create();
        played->devId = "C7";
        played->manualRecording = playedSaving;
        Global::instance()->addRecordDevice(played, false);
        const auto removePlayed
                = qScopeGuard([played] { Global::instance()->removeRecordDevice(played); });
        QCOMPARE(m_window->handRecordingCount(), liveSaving + (playedSaving ? 1 : 0));

        // As in the client: the menu action runs in the event loop, which
        // ends with 777; then the window goes and the notice is shown once,
        // with its one button.
        QTimer::singleShot(0, m_window.get(), [this] {
            QMetaObject::invokeMethod(m_window.get(), "onActChangeUser");
        });
        QCOMPARE(QCoreApplication::exec(), 777);
        QVERIFY(!g_clientCore);
        // The notice text is ready before the window is destroyed; with no hand recordings it is
        // empty.
        QCOMPARE(restartNotice().text, told);
        m_window.reset();
        QStringList shown;
        // The zero timer fires inside the event loop of the box that showRestartNotice opens,
        // reads its text and button count and accepts it; without a box nothing is recorded.
        QTimer::singleShot(0, [&shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown << box->text() << QString::number(box->buttons().size());
            box->accept();
        });
        showRestartNotice();
        const QStringList expected = told.isEmpty() ? QStringList() : QStringList{told, "1"};
        QCOMPARE(shown, expected);
        // Once shown, the notice is cleared, so it cannot appear again.
        QVERIFY(restartNotice().text.isEmpty());
    }
};

// The tests build windows, so QTEST_MAIN has to create a full QApplication.
QTEST_MAIN(tst_DeviceListChanges)
#include "tst_DeviceListChanges.moc"
