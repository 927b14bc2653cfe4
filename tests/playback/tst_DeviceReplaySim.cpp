// Device replay against the simulator through the real device library (the
// player is the fake one): day map, start at a time, pause, resume, speeds,
// step, seek, stop.
#include "FakePlaybackApi.h"
#include "tests/support/SimProcess.h"

#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "store/CmsDb.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <memory>

// Replays from a simulated camera through the device library. The fake stays installed, and only
// the device calls copied in initTestCase point back at the library's own functions.
class tst_DeviceReplaySim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void replayFromTheDevice();

private:
    std::unique_ptr<simtest::SimProcess> m_sim;
    StandInWindow m_window;
    QTemporaryDir m_dir;
};

namespace {

int onMessage(int loginHandle, int type, const char *text, void *)
{
    return ZentrikImpl::instance()->onMessage(loginHandle, type, text, nullptr);
}

// Written on the library's status callback and read by the test thread, hence the atomic.
std::atomic<int> g_loggedInHandle{0};

int onStatus(int loginHandle, int status, const char *text, void *)
{
    if (status == 4)
        g_loggedInHandle = loginHandle;
    return ZentrikImpl::instance()->onStatus(loginHandle, status, text, nullptr);
}

} // namespace

void tst_DeviceReplaySim::initTestCase()
{
    m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
            R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": false, "main": "320x180", "sub": "160x96",
           "fps": 25, "keyInterval": 25})"});
    QVERIFY(m_sim->ready());
    // The device library for real, the player faked.
    fake::install();
    ZentrikApi &api = fake::library().zk;
    // Only the eight entries below are taken from the library; every other call keeps its faked
    // behaviour and logging.
    const ZentrikApi real = libraryZentrikApi();
    api.setReplayDataCallback = real.setReplayDataCallback;
    api.login = real.login;
    api.logout = real.logout;
    api.sendCommand = real.sendCommand;
    api.startReplay = real.startReplay;
    api.controlReplay = real.controlReplay;
    api.queryRecordDay = real.queryRecordDay;
    api.queryRecordMonth = real.queryRecordMonth;
    QCOMPARE(ZK_Init(6), 0);
    ZK_SetMessageCallback(&onMessage, nullptr);
    ZK_SetStatusCallback(&onStatus, nullptr);
    // The database lives in the test's temporary folder.
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    Global::instance()->resetSettings();
    Global::instance()->setRecordWnd(&m_window);
    QCOMPARE(ZentrikImpl::instance()->init(), 0);
}

void tst_DeviceReplaySim::cleanupTestCase()
{
    // The wrapper is shut down before its callbacks are detached and the library cleaned up; the
    // simulator stops last.
    ZentrikImpl::instance()->shutdown();
    ZK_SetMessageCallback(nullptr, nullptr);
    ZK_SetStatusCallback(nullptr, nullptr);
    ZK_Cleanup();
    m_sim.reset();
}

void tst_DeviceReplaySim::replayFromTheDevice()
{
    PlayerDevicePtr camera = PlayerDevice::create();
    camera->devId = m_sim->device(0);
    camera->kind = DeviceKind::SingleByAddress;
    std::strncpy(
            camera->connInfo.address, camera->devId.c_str(), sizeof(camera->connInfo.address) - 1);
    std::strcpy(camera->connInfo.user, "admin");
    std::strcpy(camera->connInfo.password, "pw");
    camera->connInfo.loginPort = 8091;
    RecordingRender render;
    camera->render = &render;
    // Yesterday's recordings are whole whenever the test runs; today's are
    // only seconds long just after midnight, too short for the seek below.
    camera->currentDate = QDate::currentDate().addDays(-1).toString("yyyyMMdd").toStdString();
    Global::instance()->addRecordDevice(camera, true);
    const int handle = camera->login();
    QVERIFY(handle > 0);
    // The log-in handle comes back at once; the device answers later.
    QTRY_COMPARE_WITH_TIMEOUT(g_loggedInHandle.load(), handle, 10000);

    // The query returns 0 at once, and records arrive later, which the timed wait below allows
    // for.
    const int query = camera->queryDayRecords();
    QCOMPARE(query, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!camera->getRecords().empty(), 10000);
    const ArchiveRecordPtr first = camera->getRecords().front();
    // The replay start is the first record's start time, formatted as yyyyMMddHHmmss.
    const QString start = QDateTime::fromMSecsSinceEpoch(first->start).toString("yyyyMMddHHmmss");

    QCOMPARE(camera->startReplayFrom(0, start.toUtf8().constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(render.frames.load() > 5, 10000);
    QCOMPARE(camera->controlReplay(REPLAY_PAUSE), 0);
    QCOMPARE(camera->controlReplay(REPLAY_RESUME), 0);
    for (int speed : {2, 4, 8, 16, 32, -2}) {
        // The speed field is set before each control call. Positive values are sent as faster and
        // -2 as slower.
        camera->speed = speed;
        QCOMPARE(camera->controlReplay(speed > 0 ? REPLAY_FASTER : REPLAY_SLOWER, speed), 0);
    }
    camera->speed = 0;
    QCOMPARE(camera->controlReplay(REPLAY_STEP), 0);
    const QString later
            = QDateTime::fromMSecsSinceEpoch(first->start + 60000).toString("yyyyMMddHHmmss");
    QCOMPARE(camera->controlReplay(REPLAY_SEEK, 0, later.toUtf8().constData()), 0);
    // The count is taken after the seek, so only frames drawn after the resume can satisfy the
    // wait below.
    const int shown = render.frames.load();
    QCOMPARE(camera->controlReplay(REPLAY_RESUME), 0);
    QTRY_VERIFY_WITH_TIMEOUT(render.frames.load() > shown, 10000);
    QCOMPARE(camera->stopReplay(), 0);
    QVERIFY(!camera->replayRunning);
    // The render is a local variable, so the device must drop its pointer before the render goes
    // out of scope.
    camera->render = nullptr;
    camera->logout();
}

QTEST_MAIN(tst_DeviceReplaySim)
#include "tst_DeviceReplaySim.moc"
