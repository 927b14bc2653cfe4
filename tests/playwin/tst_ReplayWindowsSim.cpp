// The device playback window against the simulator through the real device
// library: a camera, a recorder's channel and (platform log-in) a cloud
// camera; each gets the month's recorded days on the calendar and the day's
// records on the time line, and is photographed with a picture in its cell
// (playback_device_<case>.png beside the test).
#include "PlaybackSimFixtures.h"
#include "ReplayWindowFixtures.h"
#include "tests/support/SimProcess.h"

#include "common/Globals.h"
#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "playwin/MyCalendar.h"
#include "playwin/RecordWnd.h"
#include "playwin/TimeLine.h"
#include "store/CmsDb.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Points at m_sim's process from initTestCase until cleanupTestCase clears it; null before and
// after.
simtest::SimProcess *g_sim = nullptr;

using playwinsim::device;

} // namespace

// Each slot builds its own RecordWnd and adds one device to Global; cleanup() runs after every
// slot and takes those devices away again.
class tst_ReplayWindowsSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void camera();
    void recorderChannel();
    void cloudCamera();

private:
    // Chooses the device and waits for the day on the time line and today on the calendar.
    void chooseAndWait(RecordWnd &window, const PlayerDevicePtr &dev, const char *shot);

    std::unique_ptr<simtest::SimProcess> m_sim;
    QTemporaryDir m_dir;
};

void tst_ReplayWindowsSim::initTestCase()
{
    // Three simulated devices, indexed by their order here: 0 a camera, 1 a four-channel recorder
    // on port 8091, 2 a camera reached by its cloud id through the platform; cloudCamera addresses
    // the third by that id, not by index.
    m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
            R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": false, "main": "320x180", "sub": "160x96"})",
            R"({"kind": "nvr", "user": "admin", "password": "pw", "port": 8091, "channels": 4, "main": "320x180",
            "sub": "160x96"})",
            R"({"name": "Cloud cam", "kind": "ipc", "password": "pw", "cloudId": "CT0001", "platform": true,
            "audio": false, "main": "320x180", "sub": "160x96"})"});
    QVERIFY(m_sim->ready());
    g_sim = m_sim.get();
    // The library is initialised before its callbacks are routed and before any device logs in;
    // cleanupTestCase undoes these in reverse.
    QCOMPARE(ZK_Init(6), 0);
    playwinsim::routeLibraryCallbacks();
    QVERIFY(m_dir.isValid());
    // The database lives in the temporary directory, so every run starts from an empty store.
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    Global::instance()->resetSettings();
}

void tst_ReplayWindowsSim::cleanupTestCase()
{
    ZentrikImpl::instance()->shutdown();
    ZK_SetMessageCallback(nullptr, nullptr);
    ZK_SetStatusCallback(nullptr, nullptr);
    ZK_SetPlatformMessageCallback(nullptr);
    ZK_LogoutPlatform();
    ZK_Cleanup();
    // The simulator is stopped only after the library has been cleaned up and the platform logged
    // out.
    m_sim.reset();
    g_sim = nullptr;
}

void tst_ReplayWindowsSim::cleanup()
{
    // Every device a slot added with addRecordDevice is removed here, so the next slot's window
    // does not list it.
    for (const auto &entry : Global::instance()->getRecordDevices())
        Global::instance()->removeRecordDevice(entry.second);
    // cloudCamera switches to platform login; setting Local back keeps that from leaking into the
    // other slots.
    g_loginType = LoginType::Local;
}

void tst_ReplayWindowsSim::chooseAndWait(RecordWnd &window,
                                         const PlayerDevicePtr &dev,
                                         const char *shot)
{
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The device is clicked in the window's list by its devId, and the window must then report
    // exactly that device as current.
    QVERIFY(playwintest::clickDevice(window, dev->devId));
    QCOMPARE(window.currentDevice(), dev);
    // Records arrive from the simulator asynchronously, so this polls for up to 15 s instead of
    // checking once.
    QTRY_VERIFY_WITH_TIMEOUT(!window.timeLine()->records().empty(), 15000);
    // Choosing the device started playback in the current cell, and that start carried a record.
    QCOMPARE(window.lastStart().cell, window.currentCell());
    QVERIFY(window.lastStart().record);
    // The simulator has recorded up to now: today is marked.
    QTRY_VERIFY_WITH_TIMEOUT(window.calendar()->isMarked(QDate::currentDate()), 15000);
    // The first day of the month page shown; recordMonth must name the same month, e.g. a page
    // showing March 2024 expects "202403".
    const QDate page(window.calendar()->yearShown(), window.calendar()->monthShown(), 1);
    QCOMPARE(window.calendar()->recordMonth(), page.toString("yyyyMM").toStdString());
    // Every record on the line starts inside the day, both bounds inclusive.
    for (const ArchiveRecordPtr &r : window.timeLine()->records())
        QVERIFY(r->start >= window.timeLine()->dayStart()
                && r->start <= window.timeLine()->dayEnd());
    playwintest::showPicture(window, window.currentCell());
    playwintest::saveShot(window, QString::fromLatin1(shot));
}

void tst_ReplayWindowsSim::camera()
{
    RecordWnd window;
    // The simulator's address serves for both arguments; the device is then logged in directly,
    // and a positive return counts as success.
    PlayerDevicePtr cam = device(m_sim->device(0), m_sim->device(0), DeviceKind::SingleByAddress);
    Global::instance()->addRecordDevice(cam, true);
    QVERIFY(cam->login() > 0);
    chooseAndWait(window, cam, "playback_device_camera.png");
}

void tst_ReplayWindowsSim::recorderChannel()
{
    RecordWnd window;
    PlayerDevicePtr nvr = device(m_sim->device(1), m_sim->device(1), DeviceKind::RecorderByAddress);
    Global::instance()->addRecordDevice(nvr, true);
    QVERIFY(nvr->login() > 0);
    // The recorder gets four channel children; findChannel(2) is the third of them, counting from
    // 0.
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, 4);
    PlayerDevicePtr ch3 = nvr->findChannel(2);
    QVERIFY(ch3);
    chooseAndWait(window, ch3, "playback_device_channel.png");
    // The answers were the third channel's, not another's.
    QVERIFY(nvr->findChannel(0)->getRecords().empty());
    // The recorder itself holds no records either: the day's answers went to the chosen child
    // only.
    QVERIFY(nvr->getRecords().empty());
}

void tst_ReplayWindowsSim::cloudCamera()
{
    // Platform login is set before the window is built; under it the window has one cell and no
    // backup panel.
    g_loginType = LoginType::Platform;
    QCOMPARE(ZK_LoginPlatform("demo",
                              "demo123",
                              m_sim->platformHost().c_str(),
                              80,
                              "Korvane_1.0.1.2_20181130",
                              ""),
             0);
    RecordWnd window;
    QCOMPARE(g_playbackCellCount, 1);
    QVERIFY(!window.hasBackupPanel());
    // The cloud id serves for both arguments, and unlike the other slots no login() call is made
    // on the device.
    PlayerDevicePtr cloud = device("CT0001", "CT0001", DeviceKind::SingleById);
    Global::instance()->addRecordDevice(cloud, true);
    int prepared = 0;
    // The hook counts its calls; choosing the cloud device must run it exactly once, and it is
    // emptied afterwards because it is static and would reach later windows.
    ReplayWnd::setPrepareDevicePlayback([&prepared] { ++prepared; });
    chooseAndWait(window, cloud, "playback_device_cloud.png");
    QCOMPARE(prepared, 1);
    ReplayWnd::setPrepareDevicePlayback({});
}

int main(int argc, char *argv[])
{
    // Without a display and no platform chosen, Qt's offscreen platform lets the windows be shown
    // and photographed.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_ReplayWindowsSim test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ReplayWindowsSim.moc"
