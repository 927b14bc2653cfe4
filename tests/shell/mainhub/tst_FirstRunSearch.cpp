// The first-run search with a scripted device library: stored devices are
// only logged in (recorders once, channels not); found devices get their kind
// from the type text and the default credentials; devices of other subnets
// bring up the question, and are added whatever the answer; devices that
// refused their new address, or more than one run can re-address, are named
// in a hint.
#include "HubFixture.h"

#include "common/AppSettings.h"
#include "common/Subnet.h"
#include "devmgmt/CAutoModifyIPDlg.h"
#include "devmgmt/CCountDownDlg.h"
#include "devmgmt/DeviceManageWidget.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "platform/HostAddresses.h"
#include "platform/NetworkAdapters.h"
#include "platform/PlatformFakes.h"
#include "shell/CDeviceManagement.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "tests/support/LibraryFake.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QRegExp>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace {

// Builds a search result with only serial, type and address set; the struct is zeroed first so
// every other field reads as zero, and qstrncpy cuts each text to its field size and always ends
// it with a terminator.
SearchDevInfo found(const char *serial, const char *type, const char *ip)
{
    SearchDevInfo info;
    std::memset(&info, 0, sizeof info);
    qstrncpy(info.serial, serial, sizeof info.serial);
    qstrncpy(info.type, type, sizeof info.type);
    qstrncpy(info.ip, ip, sizeof info.ip);
    return info;
}

// Every device refuses its new address.
class RefusingLibrary : public LibraryFake
{
public:
    // Keeps the real library entry points through LibraryFake and replaces only
    // setSearchedDeviceNet, so every address change returns -1, which the code under test treats
    // as a refusal that ends up named in the hint.
    RefusingLibrary()
        : LibraryFake(RealLibraries)
    {
        zk.setSearchedDeviceNet = [](int, const SearchDevInfo *) { return -1; };
    }
    // Counts the recorded setSearchedDeviceNet calls; otherSubnetHints uses it both to decide when
    // the address dialog may close and to check how many changes were tried.
    int netCalls() const { return count(QStringLiteral("setSearchedDeviceNet")); }
};

// Records the restore of the play status too (the restore timer's work).
class RestoreRecordingHub : public RecordingHub
{
public:
    // Recording the restore as "restoreRecentPlay" lets a test check that it comes after the last
    // stored login and the last announcement.
    void restoreRecentPlayStatus() override { calls << "restoreRecentPlay"; }
};

// Scans from the end, so it returns the position of the last entry with the prefix, or -1 when
// none has it; for {"login:a", "x", "login:b"} and "login:" it returns 2.
int lastIndexStartingWith(const QStringList &calls, const QString &prefix)
{
    for (int i = calls.size() - 1; i >= 0; --i)
        if (calls[i].startsWith(prefix))
            return i;
    return -1;
}

} // namespace

class tst_FirstRunSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingHub> m_hub;
    // Built over the hub's raw pointer in init, and reset before the hub in cleanup so it never
    // outlives it.
    std::unique_ptr<CoreScope> m_core;
    // Destroyed first in cleanup, ahead of the core and hub it was built after.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<FixedAddressSource> m_local;
    QStringList m_dialogs; // modal dialogs met, in order

    // Answers every modal dialog that comes up: the count-down with accept
    // (or reject), the address-change dialog with close (once closeModify
    // says so, when given).
    void answerDialogs(bool acceptCountDown, std::function<bool()> closeModify = {})
    {
        // Parented to the window so it goes away with it. Polling every 20 ms lets it answer
        // dialogs while they run their own modal loop inside firstRunSearch, which returns only
        // after they close.
        auto *timer = new QTimer(m_window.get());
        connect(timer, &QTimer::timeout, this, [this, acceptCountDown, closeModify] {
            QWidget *modal = QApplication::activeModalWidget();
            // Only these two dialog types are answered; any other modal widget is left open and
            // looked at again on the next tick.
            if (auto *countDown = qobject_cast<CCountDownDlg *>(modal)) {
                m_dialogs << "countDown";
                acceptCountDown ? countDown->accept() : countDown->reject();
            } else if (auto *modify = qobject_cast<CAutoModifyIPDlg *>(modal)) {
                // Returning without recording leaves the dialog open, so a later tick tries again
                // once the predicate holds.
                if (closeModify && !closeModify())
                    return;
                // Records the dialog's row count; with two devices from another subnet this gives
                // "modify:2".
                m_dialogs << QString("modify:%1").arg(modify->rows().size());
                modify->reject();
            }
        });
        timer->start(20);
    }
    // Gives the hint label's text only when the box named firstRunHint exists, is visible and
    // holds a QLabel; in every other case it gives an empty string.
    QString firstRunHint() const
    {
        auto *box = m_window->findChild<QNvrWebMessageBox *>("firstRunHint");
        auto *label = box ? qobject_cast<QLabel *>(box->textLabel()) : nullptr;
        return box && box->isVisible() && label ? label->text() : QString();
    }

private slots:
    // Each test gets a fresh hub, core and window. The hub is a RestoreRecordingHub so restore
    // calls are visible. The password setting and the address source are in place before
    // MainWindow is built.
    void init()
    {
        m_dialogs.clear();
        m_hub = std::make_unique<RestoreRecordingHub>();
        m_core = std::make_unique<CoreScope>(m_hub.get(), LoginType::Local);
        // The default device password has no built-in value.
        AppSettings::setValue("Security/DefaultDevicePassword", "907381");
        // The password set above is the one foundDevices expects on every device it adds.
        m_local = std::make_unique<FixedAddressSource>(QStringList{"192.168.1.5"});
        setAddressSourceForTest(m_local.get());
        m_window = std::make_unique<MainWindow>();
    }
    // Tears down in reverse order of init, window first, then unregisters every test hook, so no
    // fake that was local to a test stays registered after that test's scope ends.
    void cleanup()
    {
        m_window.reset();
        m_core.reset();
        m_hub.reset();
        setAddressSourceForTest(nullptr);
        setQuestionAsker(nullptr);
        setAdapterSourceForTest(nullptr);
        setPingerForTest(nullptr);
    }

    // A recorder with two channels and a single camera are stored. Only their two addresses get a
    // login, sorted, so the recorder's channels get none of their own. No search starts, the
    // restore timer is armed and the first-run timer is not.
    void storedDevicesAreOnlyLoggedIn()
    {
        DeviceConfig recorder = makeDevice("127.0.0.21", DeviceKind::RecorderByAddress);
        recorder.channelCount = 2;
        LiveDevice *listed = nullptr;
        m_core->registry()->addDevice(&recorder, &listed);
        m_core->registry()->addChannels(listed);
        DeviceConfig camera = makeDevice("127.0.0.11", DeviceKind::SingleByAddress);
        m_core->registry()->addDevice(&camera, nullptr);
        m_window->initWindow(LoginType::Local);
        m_window->firstRunSearch();
        QCOMPARE(m_hub->callsStartingWith("login:"),
                 (QStringList{"login:127.0.0.11", "login:127.0.0.21"}));
        QVERIFY(!m_hub->calls.contains("startSearch"));
        QVERIFY(m_window->isRestoreTimerActive());
        QVERIFY(!m_window->isFirstRunTimerActive());
    }

    // Many stored devices: the tree lists them all, sorted, as soon as the
    // window is built; they are logged in and announced a chunk at a time,
    // with the event loop running in between and the tree disabled; the
    // play status is restored and the tree enabled only after the last.
    // Between two chunks a device may be deleted or logged in by another
    // way, or the window may close.
    void manyStoredDevicesSpreadOut_data()
    {
        QTest::addColumn<QString>("between"); // what happens after the first chunk
        QTest::newRow("undisturbed") << "";
        QTest::newRow("a device deleted before its turn") << "delete";
        QTest::newRow("a device logged in before its turn") << "loggedIn";
        QTest::newRow("the window closes") << "close";
    }
    // 300 cameras in two groups plus a four-channel recorder. Logins follow the registry key
    // order, while the tree follows DeviceTreeItem's sort key. The disturbance is applied after
    // the first chunk to the device that comes last.
    void manyStoredDevicesSpreadOut()
    {
        QFETCH(QString, between);
        const int cameras = 300;
        DeviceGroup hall{};
        std::strncpy(hall.name, "Hall", sizeof hall.name - 1);
        m_core->registry()->addGroup(hall);
        QStringList expected; // registry key order, recorder channels left out
        QMap<QString, QStringList> shownByGroup;
        for (int i = 0; i < cameras; ++i) {
            const QByteArray ip = QString("127.0.%1.%2").arg(i / 100).arg(i % 100 + 1).toLatin1();
            DeviceConfig camera = makeDevice(ip.constData(), DeviceKind::SingleByAddress);
            std::strncpy(camera.group, i % 3 ? "Default" : "Hall", sizeof camera.group - 1);
            QVERIFY(m_core->registry()->addDevice(&camera, nullptr) == 0);
            expected << QString::fromLatin1(ip);
            shownByGroup[camera.group] << QString::fromLatin1(ip);
        }
        DeviceConfig recorder = makeDevice("127.0.9.1", DeviceKind::RecorderByAddress);
        recorder.channelCount = 4;
        LiveDevice *listed = nullptr;
        m_core->registry()->addDevice(&recorder, &listed);
        m_core->registry()->addChannels(listed);
        expected << "127.0.9.1";
        shownByGroup["Default"] << "127.0.9.1";
        std::sort(expected.begin(), expected.end());
        const int total = expected.size();
        // More than two chunks means the last device lies outside the first chunk and is still
        // waiting when the disturbance happens.
        QVERIFY(total > 2 * MainWindow::kStoredLoginChunk);

        m_window->initWindow(LoginType::Local);
        MainviewDeviceList *list = m_window->liveViewPage()->deviceList();
        // Every device in its group, in address order.
        for (auto it = shownByGroup.begin(); it != shownByGroup.end(); ++it) {
            QStandardItem *group = list->groupItem(it.key());
            QVERIFY(group);
            std::sort(it->begin(), it->end(), [](const QString &a, const QString &b) {
                return DeviceTreeItem::sortKeyOf(a) < DeviceTreeItem::sortKeyOf(b);
            });
            QStringList shown;
            for (int row = 0; row < group->rowCount(); ++row)
                shown << group->child(row)->text();
            QCOMPARE(shown, it.value());
        }

        // Only the first chunk is logged in synchronously. The restore timer stays off and the
        // tree stays disabled while later chunks wait for the event loop.
        m_window->firstRunSearch();
        // One chunk now, the rest from the event loop.
        QCOMPARE(m_hub->callsStartingWith("login:"),
                 expected.mid(0, MainWindow::kStoredLoginChunk)
                         .replaceInStrings(QRegExp("^"), "login:"));
        QVERIFY(m_window->isStoredLoginRunning());
        QVERIFY(!m_window->isRestoreTimerActive());
        QVERIFY(!list->treeView()->isEnabled());

        const QString last = expected.last();
        // Deleting the last device, or giving it a login handle, must make its turn skip it.
        // Closing the window must leave only the first chunk's logins.
        if (between == "delete") {
            m_core->registry()->removeDevice(last);
            expected.removeLast();
        } else if (between == "loggedIn") {
            m_core->registry()->findDevice(last)->loginHandle = 9999;
            expected.removeLast();
        } else if (between == "close") {
            m_window->cleanup();
            expected = expected.mid(0, MainWindow::kStoredLoginChunk);
        }
        // Announcements are expected for exactly the devices that are logged in, so a skipped
        // device is neither logged in nor announced.
        QStringList announced = expected;
        announced.replaceInStrings(QRegExp("^"), "playbackAdd:");
        expected.replaceInStrings(QRegExp("^"), "login:");

        if (between == "close") {
            // After a close, the chunked login must stop by itself, with no further logins and no
            // restore timer started.
            QTRY_VERIFY(!m_window->isStoredLoginRunning());
            QCOMPARE(m_hub->callsStartingWith("login:"), expected);
            QVERIFY(!m_window->isRestoreTimerActive());
            return;
        }
        // The restore timer ticks 1 s after the last device.
        QTRY_VERIFY_WITH_TIMEOUT(m_hub->calls.contains("restoreRecentPlay"), 20000);
        QCOMPARE(m_hub->callsStartingWith("login:"), expected);
        QCOMPARE(m_hub->callsStartingWith("playbackAdd:"), announced);
        // The restore comes after every login and every announcement, and only then is the tree
        // enabled again.
        const int restored = m_hub->calls.indexOf("restoreRecentPlay");
        QVERIFY(lastIndexStartingWith(m_hub->calls, "login:") < restored);
        QVERIFY(lastIndexStartingWith(m_hub->calls, "playbackAdd:") < restored);
        QVERIFY(list->treeView()->isEnabled());
        QVERIFY(!m_window->isStoredLoginRunning());
    }

    void foundDevices_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("ip");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("loginPort");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("recorder, own subnet") << QByteArray("NVR-16") << QByteArray("192.168.1.20")
                                              << false << 1 << 555 << QStringList{"countDown"};
        QTest::newRow("video server") << QByteArray("DVS4") << QByteArray("192.168.1.21") << false
                                      << 5 << 8091 << QStringList{"countDown"};
        QTest::newRow("decoder name prefix")
                << QByteArray("DEC-DM365X") << QByteArray("192.168.1.22") << false << 0 << 8091
                << QStringList{"countDown"};
        QTest::newRow("decoder") << QByteArray("DEC-DM365") << QByteArray("192.168.1.23") << false
                                 << 6 << 8091 << QStringList{"countDown"};
        QTest::newRow("other subnet, No") << QByteArray("IPC") << QByteArray("10.1.1.9") << false
                                          << 0 << 8091 << QStringList{"countDown"};
        QTest::newRow("other subnet, Yes") << QByteArray("IPC") << QByteArray("10.1.1.9") << true
                                           << 0 << 8091 << QStringList{"countDown", "modify:1"};
    }
    // Two results are used: an IPC on the own subnet and the row's device. The question is asked
    // only for a 10.x address. Accepting the count-down stops the search right after it started.
    // The device gets admin, the set password, the Default group and its serial, and both devices
    // are stored, listed and kept as search results.
    void foundDevices()
    {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, ip);
        QFETCH(bool, answer);
        QFETCH(int, kind);
        QFETCH(int, loginPort);
        QFETCH(QStringList, dialogs);
        FakeQuestionAsker asker(answer);
        setQuestionAsker(&asker);
        m_hub->searchResults = {found("S1", "IPC", "192.168.1.10"),
                                found("S2", type.constData(), ip.constData())};
        m_window->initWindow(LoginType::Local);
        answerDialogs(true);
        m_window->firstRunSearch();
        QCOMPARE(m_dialogs, dialogs);
        QCOMPARE(asker.calls, ip.startsWith("10.") ? 1 : 0);
        QCOMPARE(m_hub->calls.mid(0, 2), (QStringList{"startSearch", "stopSearch"}));

        LiveDevice *device = m_core->registry()->findDevice(QString::fromLatin1(ip));
        QVERIFY(device);
        QCOMPARE(kindCode(device->kind), kind);
        QCOMPARE(device->loginPort, loginPort);
        QCOMPARE(QByteArray(device->user), QByteArray("admin"));
        QCOMPARE(QByteArray(device->password), QByteArray("907381"));
        QCOMPARE(QByteArray(device->group), QByteArray("Default"));
        QCOMPARE(QByteArray(device->serialNumber), QByteArray("S2"));
        QVERIFY(m_hub->calls.contains("login:" + QString::fromLatin1(ip)));
        QVERIFY(m_core->registry()->findDevice("192.168.1.10"));
        // Stored, and listed on the device-management page.
        DeviceRow rows[4] = {};
        // count starts at 4, the size of rows, and afterwards must read 2, the two devices found.
        int count = 4;
        QCOMPARE(cms_db_getDevices("admin", rows, &count, 0), 0);
        QCOMPARE(count, 2);
        DeviceManageWidget *page = m_window->deviceManagementPage()->widget();
        QCOMPARE(page->addedModel()->rowCount(), 2);
        QCOMPARE(page->searchResults().size(), 2);
        QVERIFY(m_window->isDefaultGroupTimerActive());
    }

    void otherSubnetHints_data()
    {
        QTest::addColumn<int>("devices"); // of another subnet, all refusing their new address
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("hintText");
        QTest::newRow("refused")
                << 2 << QStringList{"countDown", "modify:2"}
                << "These devices did not take the new address: 10.1.0.1, 10.1.0.2";
        QTest::newRow("more than 253")
                << 254 << QStringList{"countDown"} << "At most 253 devices can be modified at once";
    }
    // An adapter on 127.0.9.x and a pinger that finds every address free give the address dialog
    // somewhere to move the devices. Every change is refused, so the devices keep their 10.1.x
    // addresses.
    void otherSubnetHints()
    {
        QFETCH(int, devices);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, hintText);
        FakeQuestionAsker yes(true);
        setQuestionAsker(&yes);
        FixedAdapterSource adapters({{"127.0.9.5", "255.255.255.0", "127.0.9.1"}});
        setAdapterSourceForTest(&adapters);
        FakePinger pinger; // every address free
        setPingerForTest(&pinger);
        RefusingLibrary library;
        for (int i = 0; i < devices; ++i) {
            const QByteArray ip = QString("10.1.%1.%2").arg(i / 200).arg(i % 200 + 1).toLatin1();
            m_hub->searchResults << found(
                    QByteArray("S" + QByteArray::number(i)).constData(), "IPC", ip.constData());
        }
        m_window->initWindow(LoginType::Local);
        // The dialog is closed once every device has answered.
        answerDialogs(true, [&library, devices] { return library.netCalls() >= devices; });
        m_window->firstRunSearch();
        QCOMPARE(m_dialogs, dialogs);
        // With 254 devices, above kMaxRows, no address dialog opens and no change is tried; only
        // the limit hint appears.
        QCOMPARE(library.netCalls(), devices > CAutoModifyIPDlg::kMaxRows ? 0 : devices);
        QCOMPARE(firstRunHint(), hintText);
        // Added at the addresses they kept.
        QVERIFY(m_core->registry()->findDevice("10.1.0.1"));
        QVERIFY(m_core->registry()->findDevice("10.1.0.2"));
    }

    // Rejecting the count-down records no stopSearch, adds no device and starts no default-group
    // timer.
    void countDownClosed()
    {
        m_hub->searchResults = {found("S1", "IPC", "192.168.1.10")};
        m_window->initWindow(LoginType::Local);
        answerDialogs(false);
        m_window->firstRunSearch();
        QCOMPARE(m_hub->calls, QStringList{"startSearch"}); // the search keeps running
        QVERIFY(!m_core->registry()->findDevice("192.168.1.10"));
        QVERIFY(!m_window->isDefaultGroupTimerActive());
    }

    // Both addresses contain path characters, so neither result is added, the registry stays empty
    // and no default-group timer starts.
    void nothingFoundOrUnsafeAddress()
    {
        m_hub->searchResults = {found("S1", "IPC", "../../tmp"), found("S2", "IPC", "1.2.3.4/x")};
        m_window->initWindow(LoginType::Local);
        answerDialogs(true);
        m_window->firstRunSearch();
        QMap<QString, LiveDevice *> all;
        m_core->registry()->getDevices(&all);
        QVERIFY(all.isEmpty());
        QVERIFY(!m_window->isDefaultGroupTimerActive());
    }
};

// Creates the QApplication that the widgets and dialogs need and runs each private slot, with init
// before it and cleanup after it.
QTEST_MAIN(tst_FirstRunSearch)
#include "tst_FirstRunSearch.moc"
