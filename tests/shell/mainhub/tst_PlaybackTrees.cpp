// What the playback windows' device trees show of the live view, with the main
// window, the live view and the playback registry wired as the program wires
// them: a camera or a recorder's channel recorded by a strategy or saved by
// hand from a live cell shows as recording in both playback trees and stops
// doing so when the recording ends, and channels shown live keep their
// recorder's state; and the group every user has carries the same name, in the
// operator's language, in the live tree and in the playback trees.
#include "HubFixture.h"

#include "common/ChannelName.h"

#include "device/LiveStreamManager.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "playback/Global.h"
#include "playback/PlaybackWindow.h"
#include "playwin/DeviceTree.h"
#include "shell/MainWindow.h"
#include "tests/recording/RecordFixtures.h"

#include <QScopeGuard>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// A playback window whose device tree hears the registry's signals as the
// real windows' trees do.
class TreeWindow : public PlaybackWindow
{
public:
    TreeWindow()
        : tree(new DeviceTree(this))
    {
        connect(this,
                QOverload<PlayerDevicePtr>::of(&PlaybackWindow::devStatusChange),
                tree,
                QOverload<PlayerDevicePtr>::of(&DeviceTree::onUpdateItem));
        connect(this,
                QOverload<>::of(&PlaybackWindow::devStatusChange),
                tree,
                &DeviceTree::onStatusChange);
        connect(this,
                &PlaybackWindow::removeDev,
                tree,
                QOverload<PlayerDevicePtr>::of(&DeviceTree::onRemoveItem));
        connect(this, &PlaybackWindow::addTreeGroup, tree, &DeviceTree::onAddGroupItem);
    }
    DeviceTree::StateIcon iconOf(const std::string &id) const
    {
        QStandardItem *item = tree->indexedItem(id);
        return item ? tree->iconKindOf(item) : DeviceTree::StateIcon::Group;
    }

    DeviceTree *tree;
};

int saveStarted(int, const char *, int, int)
{
    return 0;
}

int saveStopped(int)
{
    return 0;
}

} // namespace

class tst_PlaybackTrees : public QObject
{
    Q_OBJECT

private slots:
    void liveRecordingShows_data();
    void liveRecordingShows();
    void defaultGroupName_data();
    void defaultGroupName();
};

void tst_PlaybackTrees::liveRecordingShows_data()
{
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<int>("channels"); // 0: a camera; else a recorder's channels, all shown
    QTest::newRow("camera, strategy") << false << 0;
    QTest::newRow("camera, saved from a live cell") << true << 0;
    QTest::newRow("recorder channels, strategy") << false << 4;
    QTest::newRow("recorder channels, saved from a live cell") << true << 4;
}

// A camera, or CH_01-CH_04 of a recorder shown in the live grid, and the
// first of them recorded: both playback trees show each as the live view
// uses it, a recorder's channel by its recorder's log-in.
void tst_PlaybackTrees::liveRecordingShows()
{
    QFETCH(bool, byHand);
    QFETCH(int, channels);
    using Icon = DeviceTree::StateIcon;
    recordtest::FakeStreams streams;
    ZentrikApi &zk = recordtest::recordLibrary().zk;
    zk.startSaveStream = &saveStarted;
    zk.stopSaveStream = &saveStopped;
    zk.notifyRecordStart = nullptr;
    CoreScope core(nullptr); // the playback registry follows the device registry
    auto window = std::make_unique<MainWindow>();
    const bool recorder = channels > 0;
    const char *address = recorder ? "127.0.0.21" : "127.0.0.11";
    DeviceConfig config
            = makeDevice(address,
                         recorder ? DeviceKind::RecorderByAddress : DeviceKind::SingleByAddress,
                         "DEV1");
    LiveDevice *device = nullptr;
    QCOMPARE(core.registry()->addDevice(&config, &device), 0);
    device->state = DeviceState::Online;
    window->initWindow(LoginType::Local);
    TreeWindow deviceWindow;
    TreeWindow localWindow;
    Global::instance()->setRecordWnd(&deviceWindow);
    Global::instance()->setLocalVideoReplayWnd(&localWindow);
    // Also when a check fails: the next row finds no window of this one.
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < window->liveViewPage()->videoWidget()->cellCount(); ++i)
            if (VideoForm *each = window->liveViewPage()->videoWidget()->cell(i))
                each->stopPlay();
        Global::instance()->setRecordWnd(nullptr);
        Global::instance()->setLocalVideoReplayWnd(nullptr);
        core.registry()->withdrawDevice(device);
        window.reset();
        zk.startSaveStream = nullptr;
        zk.stopSaveStream = nullptr;
        zk.notifyRecordStart = &ZK_NotifyRecordStart;
    });
    device->loginHandle = 5; // its log-in, made by the library in the program
    core.registry()->announceDevice(device);
    const std::string id = address;
    PlayerDevicePtr record = Global::instance()->findRecordDevice(id);
    PlayerDevicePtr local = Global::instance()->findLocalDevice(id);
    QVERIFY(record && local);
    deviceWindow.tree->onUpdateItem(record);
    localWindow.tree->onUpdateItem(local);

    // The live devices the grid shows; the first is recorded.
    QList<LiveDevice *> shown{device};
    std::vector<std::string> ids{id};
    if (recorder) {
        // The recorder reports its channels: to the live side, and through
        // the library's status to the playback side.
        device->channelCount = channels;
        QCOMPARE(core.registry()->addChannels(device), 0);
        window->liveViewPage()->deviceList()->addChannelItems(device);
        const QByteArray online(channels, '1');
        Global::instance()->postStatus(5, ZK_STATUS_CHANNEL_COUNT, QByteArray::number(channels));
        Global::instance()->postStatus(5, ZK_STATUS_CHANNEL_STATES, online);
        QTRY_COMPARE(int(local->getChannels().size()), channels);
        QTRY_VERIFY(local->findChannel(channels - 1)->online);
        QCOMPARE(int(record->getChannels().size()), channels);
        shown.clear();
        ids.clear();
        for (int n = 1; n <= channels; ++n) {
            shown << core.registry()->findDevice(channelKey(QString::fromLatin1(address), n));
            ids.push_back(channelKey(id, n));
        }
        QVERIFY(!shown.contains(nullptr));
    }
    // The ids whose icon differs from the one expected (the first recorded,
    // the others not), with what each tree shows.
    auto wrongIcons = [&](Icon first, Icon others) {
        QStringList wrong;
        for (size_t i = 0; i < ids.size(); ++i) {
            const Icon want = i == 0 ? first : others;
            const Icon inDevice = deviceWindow.iconOf(ids[i]);
            const Icon inLocal = localWindow.iconOf(ids[i]);
            if (inDevice != want || inLocal != want)
                wrong << QString("%1: %2/%3, not %4")
                                 .arg(QString::fromStdString(ids[i]))
                                 .arg(int(inDevice))
                                 .arg(int(inLocal))
                                 .arg(int(want));
        }
        return wrong.join(QStringLiteral("; "));
    };
    QCOMPARE(wrongIcons(Icon::Online, Icon::Online), QString());

    MainView *page = window->liveViewPage();
    if (byHand || recorder) {
        for (LiveDevice *each : qAsConst(shown))
            QCOMPARE(page->deviceList()->playChannel(each), 0);
        QCOMPARE(wrongIcons(Icon::Online, Icon::Online), QString());
    }
    VideoForm *cell = nullptr;
    LiveStreamManager *manager = g_clientCore->liveStreamManager();
    LiveDevice *recorded = shown.first();
    if (byHand) {
        cell = page->videoWidget()->cell(0);
        LiveDevice *inCell = nullptr;
        QVERIFY(cell && cell->getDevice(&inCell) == 0 && inCell == recorded);
        QCOMPARE(cell->toggleManualRecord(), 0);
    } else {
        QCOMPARE(manager->startRecordStream(recorded, 0), 0); // as the strategy's recorder does
    }
    QTRY_COMPARE(wrongIcons(Icon::Recording, Icon::Online), QString());
    PlayerDevicePtr recordedRecord = Global::instance()->findRecordDevice(ids.front());
    PlayerDevicePtr recordedLocal = Global::instance()->findLocalDevice(ids.front());
    QVERIFY(recordedRecord->liveRecording && recordedLocal->liveRecording);

    if (byHand)
        QCOMPARE(cell->toggleManualRecord(), 0);
    else
        QCOMPARE(manager->stopRecordStream(recorded, 0), 0);
    QTRY_COMPARE(wrongIcons(Icon::Online, Icon::Online), QString());
    QVERIFY(!recordedRecord->liveRecording && !recordedLocal->liveRecording);
}

void tst_PlaybackTrees::defaultGroupName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    QTest::newRow("English") << "korvane_en.qm"
                             << "Default";
    QTest::newRow("Chinese") << "korvane_zh.qm"
                             << "默认分组";
    QTest::newRow("Turkish") << "korvane_turkey.qm"
                             << "Varsayılan";
}

// The group's stored name keys it everywhere; every tree shows the same words.
void tst_PlaybackTrees::defaultGroupName()
{
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QTranslator translator;
    QVERIFY(translator.load(qEnvironmentVariable("KORVANE_BIN") + "/" + file));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    CoreScope core(nullptr);
    DeviceConfig camera = makeDevice("127.0.0.12", DeviceKind::SingleByAddress, "CAM2");
    QCOMPARE(core.registry()->addDevice(&camera, nullptr), 0);

    MainviewDeviceList live(nullptr, core.registry());
    QStandardItem *liveGroup = live.groupItem("Default");
    QVERIFY(liveGroup);
    QCOMPARE(liveGroup->text(), shown);

    // Both playback windows' trees: a group announced by the live side, and
    // one made for a device's record.
    TreeWindow deviceWindow;
    deviceWindow.addGroup("Default");
    QStandardItem *group = deviceWindow.tree->indexedItem("Default");
    QVERIFY(group);
    QCOMPARE(group->text(), shown);
    TreeWindow localWindow;
    PlayerDevicePtr record = PlayerDevice::create();
    record->devId = "127.0.0.12";
    record->group = "Default";
    std::strncpy(record->connInfo.address, "127.0.0.12", sizeof record->connInfo.address - 1);
    localWindow.tree->onUpdateItem(record);
    group = localWindow.tree->indexedItem("Default");
    QVERIFY(group);
    QCOMPARE(group->text(), shown);
    QCOMPARE(group->rowCount(), 1);
    // Removed by its stored name.
    localWindow.tree->onDelGroupItem("Default");
    QVERIFY(!localWindow.tree->indexedItem("Default"));
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(tst_PlaybackTrees)
#include "tst_PlaybackTrees.moc"
