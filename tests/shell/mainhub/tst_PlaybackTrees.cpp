// What the playback windows' device trees show of the live view, with the main
// window, the live view and the playback registry wired as the program wires
// them: a device recorded by a strategy or saved by hand from a live cell
// shows as recording in both playback trees and stops doing so when the
// recording ends; and the group every user has carries the same name, in the
// operator's language, in the live tree and in the playback trees.
#include "HubFixture.h"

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
    QTest::newRow("strategy") << false;
    QTest::newRow("saved from a live cell") << true;
}

void tst_PlaybackTrees::liveRecordingShows()
{
    QFETCH(bool, byHand);
    using Icon = DeviceTree::StateIcon;
    recordtest::FakeStreams streams;
    ZentrikApi &zk = recordtest::recordLibrary().zk;
    zk.startSaveStream = &saveStarted;
    zk.stopSaveStream = &saveStopped;
    zk.notifyRecordStart = nullptr;
    CoreScope core(nullptr); // the playback registry follows the device registry
    auto window = std::make_unique<MainWindow>();
    DeviceConfig camera = makeDevice("127.0.0.11", DeviceKind::SingleByAddress, "CAM1");
    LiveDevice *cam = nullptr;
    QCOMPARE(core.registry()->addDevice(&camera, &cam), 0);
    cam->state = DeviceState::Online;
    window->initWindow(LoginType::Local);
    TreeWindow deviceWindow;
    TreeWindow localWindow;
    Global::instance()->setRecordWnd(&deviceWindow);
    Global::instance()->setLocalVideoReplayWnd(&localWindow);
    cam->loginHandle = 5; // its log-in, made by the library in the program
    core.registry()->announceDevice(cam);
    const std::string id = "127.0.0.11";
    PlayerDevicePtr record = Global::instance()->findRecordDevice(id);
    PlayerDevicePtr local = Global::instance()->findLocalDevice(id);
    QVERIFY(record && local);
    deviceWindow.tree->onUpdateItem(record);
    localWindow.tree->onUpdateItem(local);
    QCOMPARE(deviceWindow.iconOf(id), Icon::Online);
    QCOMPARE(localWindow.iconOf(id), Icon::Online);

    LiveStreamManager *manager = g_clientCore->liveStreamManager();
    VideoForm *cell = nullptr;
    if (byHand) {
        MainView *page = window->liveViewPage();
        QCOMPARE(page->deviceList()->playChannel(cam), 0);
        cell = page->videoWidget()->cell(0);
        LiveDevice *shown = nullptr;
        QVERIFY(cell && cell->getDevice(&shown) == 0 && shown == cam);
        QCOMPARE(cell->toggleManualRecord(), 0);
    } else {
        QCOMPARE(manager->startRecordStream(cam, 0), 0); // as the strategy's recorder does
    }
    QTRY_COMPARE(deviceWindow.iconOf(id), Icon::Recording);
    QCOMPARE(localWindow.iconOf(id), Icon::Recording);
    QVERIFY(record->liveRecording && local->liveRecording);

    if (byHand)
        QCOMPARE(cell->toggleManualRecord(), 0);
    else
        QCOMPARE(manager->stopRecordStream(cam, 0), 0);
    QTRY_COMPARE(deviceWindow.iconOf(id), Icon::Online);
    QCOMPARE(localWindow.iconOf(id), Icon::Online);
    QVERIFY(!record->liveRecording && !local->liveRecording);

    if (cell)
        cell->stopPlay();
    Global::instance()->setRecordWnd(nullptr);
    Global::instance()->setLocalVideoReplayWnd(nullptr);
    core.registry()->withdrawDevice(cam);
    window.reset();
    zk.startSaveStream = nullptr;
    zk.stopSaveStream = nullptr;
    zk.notifyRecordStart = &ZK_NotifyRecordStart;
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
