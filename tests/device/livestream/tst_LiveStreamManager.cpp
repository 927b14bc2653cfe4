// The live stream manager against a private simulator and the real player:
// many viewers on one slot (cells and the recorder), a cell leaving while
// another cell or the recorder stays, switching streams while the other one
// records, cloud streams routed by identifier and stream, and the refusals of
// the callbacks.
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceLogin.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/LiveStreamSlots.h"
#include "device/LoginScope.h"
#include "media/OpenglRender.h"
#include "recording/RecordFrameQueue.h"
#include "tests/device/livestream/LiveSpy.h"
#include "tests/support/EventSink.h"
#include "tests/support/SimProcess.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Drives LiveStreamManager against a private simulator with four devices and against the real
// player, with LiveSpy wrapping the library entries so each case can count stream words, ports
// taken and freed, and pictures decoded. The four devices are a camera, a four-channel recorder, a
// cloud camera and a camera with audio. view() copies one stream slot's fields under its lock, and
// the cases compare those copies with spy counts as cells, the record sink m_queue and stream
// switches join and leave a slot. initTestCase installs the spy before building ClientCore, then
// logs in the camera and the recorder; cleanup() runs after each case and stops any recording and
// viewer still attached. kWaitMs bounds every wait for frames from the simulator.
constexpr int kWaitMs = 15000;

const char *kCamera
        = R"({"kind": "ipc", "type": "IPC-A1", "serial": "LS-IPC", "user": "admin", "password": "pw1",
  "audio": false, "main": "320x180", "sub": "160x96", "keyInterval": 10})";
const char *kRecorder
        = R"({"kind": "nvr", "type": "NVR-16", "serial": "LS-NVR", "user": "admin", "password": "pw2",
  "channels": 4, "audio": false, "main": "320x180", "sub": "160x96", "keyInterval": 10})";
const char *kAudioCamera = R"({"kind": "ipc", "type": "IPC-A1", "user": "admin", "password": "pw4",
  "audio": true, "audioCodec": "AAC", "main": "320x180", "sub": "160x96", "keyInterval": 10})";
const char *kCloudCamera
        = R"({"kind": "ipc", "type": "IPC-A1", "password": "pw3", "cloudId": "CX90817263",
  "platform": true, "audio": false, "main": "320x180", "sub": "160x96", "keyInterval": 10})";

// A plain copy of a slot's fields, so checks run without holding the slot's lock.
struct SlotView
{
    int handle = 0;
    bool watching = false;
    int port = 0;
    bool portOpen = false;
    bool shown = false;
    bool recording = false; // the recorder is a viewer
    bool headerKept = false;
    QList<OpenglRender *> viewers; // the render viewers
};

SlotView view(LiveDevice *device, int stream)
{
    StreamSlot &slot = device->streams[stream];
    liveslots::SlotLocker lock = liveslots::lock(slot);
    SlotView v;
    v.handle = slot.handle;
    v.watching = slot.watching;
    v.port = slot.port;
    v.portOpen = slot.portOpen;
    v.shown = slot.shown;
    v.recording = slot.recording;
    // A kept header is recognised by a non-zero first byte.
    v.headerKept = slot.header[0] != 0;
    v.viewers = slot.windows;
    return v;
}

int queuedAfterDrain(RecordFrameQueue &queue, LiveDevice *device)
{
    // A null frame with no wait discards queued frames. Frames that arrive after the loop ends are
    // still counted in the result.
    while (queue.takeFrame(device, nullptr, 0)) {
    }
    return queue.queuedFrames(device);
}

} // namespace

class tst_LiveStreamManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void manyViewersWithRecorder();
    void headerWhileOnlyTheRecorderWatches();
    void switchWhileTheOtherStreamRecords();
    void streamWords_data();
    void streamWords();
    void cloudStreamsRoutedByIdAndStream();
    void soundFlagGatesAudio();
    void replaceWindowListsOnce();
    void nullArguments();
    void callbackRefusals();
    void cloudHeaderSound_data();
    void cloudHeaderSound();
    void snapshotAndSaving();

private:
    // Cells live until cleanup() detached them, so a failed case leaves no
    // viewer that a decode thread could still reach.
    OpenglRender *newCell()
    {
        // The cells are owned here and destroyed only in cleanup(), after every stopLive call.
        m_cells.push_back(std::make_unique<OpenglRender>());
        return m_cells.back().get();
    }
    LiveDevice *
    addDevice(DeviceKind kind, const std::string &address, const char *password, int channel = 0);

    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<ClientCore> m_core;
    LiveStreamManager *m_manager = nullptr;
    RecordFrameQueue m_queue;
    EventSink m_sink;
    LiveDevice *m_camera = nullptr;
    LiveDevice *m_recorder = nullptr;
    QList<LiveDevice *> m_devices;
    std::vector<std::unique_ptr<OpenglRender>> m_cells;
};

void tst_LiveStreamManager::cleanup()
{
    // For each device and both streams, the recording is stopped before each remaining viewer, and
    // the device then leaves the record queue.
    for (LiveDevice *device : qAsConst(m_devices)) {
        for (int stream = 0; stream < 2; ++stream) {
            const SlotView v = view(device, stream);
            if (v.recording)
                m_manager->stopRecordStream(device, stream);
            for (OpenglRender *viewer : v.viewers)
                m_manager->stopLive(device, viewer, stream);
        }
        m_queue.removeDevice(device);
    }
    // Cells are destroyed only after every slot has let go of them.
    m_cells.clear();
    // The cloud case switches to platform login; this restores local login for the next case.
    g_loginType = LoginType::Local;
}

LiveDevice *tst_LiveStreamManager::addDevice(DeviceKind kind,
                                             const std::string &address,
                                             const char *password,
                                             int channel)
{
    auto *device = new LiveDevice;
    DeviceManager::initDevice(device);
    device->kind = kind;
    device->channel = channel;
    std::strncpy(device->address, address.c_str(), sizeof device->address - 1);
    std::strcpy(device->user, "admin");
    std::strncpy(device->password, password, sizeof device->password - 1);
    // The login port is chosen by device kind.
    device->loginPort = isRecorderKind(kind) ? kRecorderLoginPort : kDeviceLoginPort;
    QString key = QString::fromLatin1(device->address);
    // A recorder channel is listed under its own key, such as "<address>-CH-3".
    if (channel > 0)
        key = QStringLiteral("%1-CH-%2").arg(key).arg(channel);
    LiveDevice *listed = m_core->deviceManager()->findDevice(key);
    // A key already listed returns the existing device and discards the new one. Only newly
    // inserted devices go into m_devices, so cleanup() visits each device once.
    if (listed) {
        delete device;
        return listed;
    }
    m_core->deviceManager()->insertDevice(key, device);
    m_devices << device;
    return device;
}

void tst_LiveStreamManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
    m_sim = std::make_unique<simtest::SimProcess>(
            std::vector<std::string>{kCamera, kRecorder, kCloudCamera, kAudioCamera});
    QVERIFY(m_sim->ready());
    setEventReceiver(&m_sink);
    g_loginType = LoginType::Local;
    setLoginUser("admin");
    livespy::install();
    m_core = std::make_unique<ClientCore>(nullptr);
    g_clientCore = m_core.get();
    m_core->initSdk(LoginType::Local);
    m_manager = m_core->liveStreamManager();
    QVERIFY(m_manager);
    // Everything the manager records goes into m_queue, which the cases inspect.
    m_manager->setRecordSink(&m_queue);

    m_camera = addDevice(DeviceKind::SingleByAddress, m_sim->device(0), "pw1");
    QCOMPARE(loginDevice(m_camera), 0);
    m_recorder = addDevice(DeviceKind::RecorderByAddress, m_sim->device(1), "pw2");
    QCOMPARE(loginDevice(m_recorder), 0);
}

void tst_LiveStreamManager::cleanupTestCase()
{
    if (m_core) {
        logoutDevice(m_camera);
        logoutDevice(m_recorder);
        m_core->cleanup();
        g_clientCore = nullptr;
        m_core.reset();
    }
    QCoreApplication::sendPostedEvents(&m_sink);
    setEventReceiver(nullptr);
    m_sim.reset();
}

void tst_LiveStreamManager::manyViewersWithRecorder()
{
    LiveDevice *cam = m_camera;
    OpenglRender *cell1 = newCell(), *cell2 = newCell(), *cell3 = newCell();
    m_queue.addDevice(cam);
    // A baseline, since earlier cases may already have started streams.
    const int wordsBefore = livespy::read(&livespy::State::streamWords).size();
    QSignalSpy recordState(m_manager, &LiveStreamManager::recordStateChanged);

    QCOMPARE(m_manager->startLive(cam, cell1, 0), 0);
    // Starting the same cell twice returns 0 and lists it only once, as the viewer list checked
    // below shows.
    QCOMPARE(m_manager->startLive(cam, cell1, 0), 0);
    QCOMPARE(m_manager->startLive(cam, cell2, 0), 0);
    // The recorder joins the same slot as a further viewer.
    QCOMPARE(m_manager->startRecordStream(cam, 0), 0);
    QCOMPARE(livespy::read(&livespy::State::streamWords).size(),
             wordsBefore + 1); // one stream for all
    QCOMPARE(recordState.count(), 1);
    SlotView v = view(cam, 0);
    QCOMPARE(v.viewers, (QList<OpenglRender *>{cell1, cell2}));
    QVERIFY(v.handle > 0);
    QVERIFY(v.recording && v.shown);
    const int firstPort = v.port;
    QVERIFY(firstPort > 0);
    // Waits until more than three pictures have been decoded on the slot's port.
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, firstPort) > 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_queue.queuedFrames(cam) > 3, kWaitMs);

    // One cell leaves: the other one still gets pictures.
    QCOMPARE(m_manager->stopLive(cam, cell1, 0), 0);
    v = view(cam, 0);
    QVERIFY(v.portOpen);
    QCOMPARE(v.port, firstPort);
    QVERIFY(v.shown);
    const int decoded = livespy::count(&livespy::State::decoded, firstPort);
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, firstPort) > decoded + 3,
                             kWaitMs);

    // The last cell leaves: the port closes, the stream stays for the recorder.
    QCOMPARE(m_manager->stopLive(cam, cell2, 0), 0);
    v = view(cam, 0);
    QCOMPARE(v.port, 0);
    QVERIFY(!v.portOpen);
    QVERIFY(!v.shown);
    QVERIFY(v.handle > 0);
    QVERIFY(v.recording);
    QVERIFY(v.viewers.isEmpty());
    QVERIFY(livespy::read(&livespy::State::portsFreed).contains(firstPort));
    // After the port closes, frames keep reaching the queue for the recorder, but the freed port's
    // input count must not grow.
    const int inputAfterClose = livespy::count(&livespy::State::videoInput, firstPort);
    // Drains the queue, so the next wait counts only frames that arrive after the port closed.
    queuedAfterDrain(m_queue, cam);
    QTRY_VERIFY_WITH_TIMEOUT(m_queue.queuedFrames(cam) > 3, kWaitMs);
    QCOMPARE(livespy::count(&livespy::State::videoInput, firstPort), inputAfterClose);

    // A cell attaches again: a new port is opened at once from the kept header.
    QCOMPARE(m_manager->startLive(cam, cell3, 0), 0);
    v = view(cam, 0);
    QVERIFY(v.portOpen);
    QVERIFY(v.port > 0 && v.port != firstPort);
    // The new port is opened exactly once, from the header kept while only the recorder watched.
    QCOMPARE(livespy::count(&livespy::State::videoOpened, v.port), 1);
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, v.port) > 3, kWaitMs);

    // The recorder leaves: the cell keeps its picture.
    QCOMPARE(m_manager->stopRecordStream(cam, 0), 0);
    QCOMPARE(recordState.count(), 2);
    v = view(cam, 0);
    QVERIFY(!v.recording);
    QVERIFY(v.portOpen);
    QCOMPARE(v.viewers, (QList<OpenglRender *>{cell3}));

    // The last viewer leaves: stream and port end.
    const int handle = v.handle;
    const int port = v.port;
    QCOMPARE(m_manager->stopLive(cam, cell3, 0), 0);
    v = view(cam, 0);
    QCOMPARE(v.handle, 0);
    QCOMPARE(v.port, 0);
    QVERIFY(v.viewers.isEmpty());
    QVERIFY(livespy::read(&livespy::State::stoppedHandles).contains(handle));
    QVERIFY(livespy::read(&livespy::State::portsFreed).contains(port));
    // Removing the camera from the queue leaves the next case to add it afresh.
    m_queue.removeDevice(cam);
}

void tst_LiveStreamManager::headerWhileOnlyTheRecorderWatches()
{
    LiveDevice *cam = m_camera;
    m_queue.addDevice(cam);
    // Starts the sub stream with the recorder as its only viewer.
    QCOMPARE(m_manager->startRecordStream(cam, 1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(view(cam, 1).headerKept, kWaitMs);
    SlotView v = view(cam, 1);
    QVERIFY(!v.portOpen);
    // Until a cell joins, no video open has been counted for the slot's port.
    QCOMPARE(livespy::count(&livespy::State::videoOpened, v.port), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_queue.queuedFrames(cam) > 3, kWaitMs);

    OpenglRender *cell = newCell();
    QCOMPARE(m_manager->startLive(cam, cell, 1), 0);
    v = view(cam, 1);
    QVERIFY(v.portOpen);
    QCOMPARE(livespy::count(&livespy::State::videoOpened, v.port), 1);
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, v.port) > 3, kWaitMs);
    // The sub stream's width is 160, from "sub": "160x96" in kCamera.
    QCOMPARE(livespy::widths(v.port), QList<int>{160});

    // The recorder leaving a stream that a cell shows changes nothing else.
    QCOMPARE(m_manager->stopRecordStream(cam, 1), 0);
    SlotView after = view(cam, 1);
    // Port and handle stay the same after the recorder leaves a slot that a cell still shows.
    QCOMPARE(after.port, v.port);
    QVERIFY(after.portOpen);
    QCOMPARE(after.handle, v.handle);
    QCOMPARE(m_manager->stopLive(cam, cell, 1), 0);
    QCOMPARE(view(cam, 1).handle, 0);
    m_queue.removeDevice(cam);
}

void tst_LiveStreamManager::switchWhileTheOtherStreamRecords()
{
    LiveDevice *cam = m_camera;
    OpenglRender *cell = newCell();
    m_queue.addDevice(cam);
    QCOMPARE(m_manager->startRecordStream(cam, 0), 0);
    QCOMPARE(m_manager->startLive(cam, cell, 0), 0);
    const int mainPort = view(cam, 0).port;
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, mainPort) > 3, kWaitMs);
    const int mainHandle = view(cam, 0).handle;

    // Layout 4 -> 9: the cell goes to the sub stream, the recording of the
    // main stream goes on.
    QCOMPARE(m_manager->switchStream(cam, cell, 1), 0);
    SlotView main = view(cam, 0);
    QCOMPARE(main.handle, mainHandle);
    QVERIFY(main.recording);
    QVERIFY(main.viewers.isEmpty());
    // The main stream gives up its port but keeps its handle, because the recorder still takes its
    // frames.
    QCOMPARE(main.port, 0);
    QVERIFY(!main.shown);
    SlotView sub = view(cam, 1);
    QCOMPARE(sub.viewers, (QList<OpenglRender *>{cell}));
    QVERIFY(!sub.recording);
    QVERIFY(sub.handle > 0 && sub.shown);
    queuedAfterDrain(m_queue, cam);
    // The queue keeps filling from the main stream while the cell shows the sub stream.
    QTRY_VERIFY_WITH_TIMEOUT(m_queue.queuedFrames(cam) > 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, sub.port) > 3, kWaitMs);
    QCOMPARE(livespy::widths(sub.port), QList<int>{160});

    // And back: the sub stream ends, the main stream gets a port again.
    QCOMPARE(m_manager->switchStream(cam, cell, 0), 0);
    // The sub stream ends because its only viewer moved back to the main stream.
    QCOMPARE(view(cam, 1).handle, 0);
    QCOMPARE(view(cam, 1).port, 0);
    main = view(cam, 0);
    QCOMPARE(main.handle, mainHandle);
    QVERIFY(main.portOpen);
    QVERIFY(main.recording);
    QCOMPARE(main.viewers, (QList<OpenglRender *>{cell}));

    QCOMPARE(m_manager->stopLive(cam, cell, 0), 0);
    QCOMPARE(m_manager->stopRecordStream(cam, 0), 0);
    QCOMPARE(view(cam, 0).handle, 0);
    m_queue.removeDevice(cam);
}

void tst_LiveStreamManager::streamWords_data()
{
    // word is the value the spy last records from realPlayEx's parameters. width is the decoded
    // width expected, 320 for the main stream and 160 for the sub stream.
    QTest::addColumn<int>("device"); // 0 camera, 1 recorder channel
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("width");
    QTest::newRow("camera main") << 0 << 0 << 0 << 0 << 320;
    QTest::newRow("camera sub") << 0 << 0 << 1 << 1 << 160;
    QTest::newRow("channel 1 main") << 1 << 1 << 0 << 0x20000 << 320;
    QTest::newRow("channel 3 sub") << 1 << 3 << 1 << 0x20102 << 160;
}

void tst_LiveStreamManager::streamWords()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, stream);
    QFETCH(int, word);
    QFETCH(int, width);
    LiveDevice *target = m_camera;
    if (device == 1) {
        // The channel device reuses the recorder's login handle instead of logging in again.
        target = addDevice(DeviceKind::RecorderByAddress, m_sim->device(1), "pw2", channel);
        target->loginHandle = m_recorder->loginHandle;
    }
    OpenglRender *cell = newCell();
    QCOMPARE(m_manager->startLive(target, cell, stream), 0);
    // Takes the word from the most recent stream start, the one this row made.
    QCOMPARE(livespy::read(&livespy::State::streamWords).last(), word);
    QTRY_VERIFY_WITH_TIMEOUT(
            livespy::count(&livespy::State::decoded, view(target, stream).port) > 0, kWaitMs);
    QCOMPARE(livespy::widths(view(target, stream).port), QList<int>{width});
    QCOMPARE(m_manager->stopLive(target, cell, stream), 0);
}

void tst_LiveStreamManager::cloudStreamsRoutedByIdAndStream()
{
    g_loginType = LoginType::Platform;
    // The application's own platform handlers are set before logging in to the simulator's
    // platform.
    ZK_SetPlatformMessageCallback(&PlatformMessage_CB);
    ZK_SetPlatformDataCallback(&PlatformLiveData_CB);
    QCOMPARE(ZK_LoginPlatform(
                     "demo", "demo123", m_sim->platformHost().c_str(), 80, kClientVersion, ""),
             0);
    // An identifier that is no decimal number.
    LiveDevice *cloud = addDevice(DeviceKind::SingleById, "CX90817263", "pw3");
    OpenglRender *mainCell = newCell(), *subCell = newCell();
    const int watchesBefore = livespy::read(&livespy::State::watches).size();
    QCOMPARE(m_manager->startLive(cloud, mainCell, 0), 0);
    QCOMPARE(m_manager->startLive(cloud, subCell, 1), 0);
    QCOMPARE(m_manager->startLive(cloud, mainCell, 0), 0); // watched already
    const auto watches = livespy::read(&livespy::State::watches).mid(watchesBefore);
    // Three starts produce only two watches: one per stream of the same identifier.
    QCOMPARE(watches, (QList<QPair<QString, int>>{{"CX90817263", 0}, {"CX90817263", 1}}));
    QVERIFY(view(cloud, 0).watching && view(cloud, 1).watching);

    // The ports open while the streams are running, so the test waits for both.
    QTRY_VERIFY_WITH_TIMEOUT(view(cloud, 0).portOpen && view(cloud, 1).portOpen, kWaitMs);
    const int mainPort = view(cloud, 0).port;
    const int subPort = view(cloud, 1).port;
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, mainPort) > 5
                                     && livespy::count(&livespy::State::decoded, subPort) > 5,
                             kWaitMs);
    // Each port decodes only its own stream.
    QCOMPARE(livespy::widths(mainPort), QList<int>{320});
    QCOMPARE(livespy::widths(subPort), QList<int>{160});

    // The sub stream ends; the main stream goes on (the library's watch
    // covers both, so it stays until the main stream ends too).
    QCOMPARE(m_manager->stopLive(cloud, subCell, 1), 0);
    QVERIFY(!view(cloud, 1).watching);
    QVERIFY(livespy::read(&livespy::State::unwatches).isEmpty());
    const int decoded = livespy::count(&livespy::State::decoded, mainPort);
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, mainPort) > decoded + 5,
                             kWaitMs);

    QCOMPARE(m_manager->stopLive(cloud, mainCell, 0), 0);
    // The single unwatch comes only after both streams have ended.
    QCOMPARE(livespy::read(&livespy::State::unwatches), QList<QString>{"CX90817263"});
    QVERIFY(!view(cloud, 0).watching);

    // A new start watches again.
    QCOMPARE(m_manager->startLive(cloud, mainCell, 0), 0);
    // A third watch for the new start.
    QCOMPARE(livespy::read(&livespy::State::watches).size(), watchesBefore + 3);
    QTRY_VERIFY_WITH_TIMEOUT(view(cloud, 0).portOpen, kWaitMs);
    QCOMPARE(m_manager->stopLive(cloud, mainCell, 0), 0);
    // The earlier isEmpty check shows this case made the first unwatch, so two means one unwatch
    // per end of all streams.
    QCOMPARE(livespy::read(&livespy::State::unwatches).size(), 2);

    ZK_LogoutPlatform();
    g_loginType = LoginType::Local;
}

void tst_LiveStreamManager::soundFlagGatesAudio()
{
    // The fourth simulator device, the camera that sends audio.
    LiveDevice *cam = addDevice(DeviceKind::SingleByAddress, m_sim->device(3), "pw4");
    QCOMPARE(loginDevice(cam), 0);
    OpenglRender *cell = newCell();
    QCOMPARE(m_manager->startLive(cam, cell, 1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(view(cam, 1).portOpen, kWaitMs);
    // The stream header's audio part gives the device's audio format.
    QVERIFY(cam->audioAvailable);
    QCOMPARE(cam->audioRate, 8000);
    QCOMPARE(cam->audioSampleSize, 16);
    QCOMPARE(cam->audioChannels, 1);
    const int port = view(cam, 1).port;
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::videoInput, port) > 10, kWaitMs);
    // No audio is handed to the player while the slot's sound flag is off.
    QCOMPARE(livespy::count(&livespy::State::audioInput, port), 0);

    {
        liveslots::SlotLocker lock = liveslots::lock(cam->streams[1]);
        // The flag is set under the slot lock, the same lock the manager's slot reads take.
        cam->streams[1].sound = true;
    }
    // The device's audio format is given to the manager before audio starts.
    m_manager->setAudioFormat(cam, 1);
    m_manager->startAudio(); // no sound card here: nothing opens, nothing fails
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::audioInput, port) > 3, kWaitMs);
    m_manager->stopAudio();
    {
        liveslots::SlotLocker lock = liveslots::lock(cam->streams[1]);
        cam->streams[1].sound = false;
    }
    QCOMPARE(m_manager->stopLive(cam, cell, 1), 0);
    logoutDevice(cam);
}

void tst_LiveStreamManager::replaceWindowListsOnce()
{
    LiveDevice *cam = m_camera;
    OpenglRender *a = newCell(), *b = newCell();
    QCOMPARE(m_manager->startLive(cam, a, 1), 0);
    QCOMPARE(m_manager->startLive(cam, b, 1), 0);
    // Swapping cells: b takes a's place although b is listed already.
    QCOMPARE(m_manager->replaceWindow(cam, a, b, 1), 0);
    // b is listed once, in place of a.
    QCOMPARE(view(cam, 1).viewers, QList<OpenglRender *>{b});
    QCOMPARE(m_manager->stopLive(cam, b, 1), 0);
    QVERIFY(view(cam, 1).viewers.isEmpty());
    QCOMPARE(view(cam, 1).handle, 0);
}

void tst_LiveStreamManager::nullArguments()
{
    OpenglRender *cell = newCell();
    LiveDevice *cam = m_camera;
    // Each invalid argument gets -1, including stream index 2, since only 0 and 1 exist. None of
    // the calls leaves a viewer on the camera.
    QCOMPARE(m_manager->startLive(nullptr, cell, 0), -1);
    QCOMPARE(m_manager->startLive(cam, nullptr, 0), -1);
    QCOMPARE(m_manager->startLive(cam, cell, 2), -1);
    QCOMPARE(m_manager->stopLive(nullptr, cell, 0), -1);
    QCOMPARE(m_manager->stopLive(cam, nullptr, 0), -1);
    QCOMPARE(m_manager->switchStream(cam, nullptr, 1), -1);
    QCOMPARE(m_manager->replaceWindow(cam, cell, nullptr, 0), -1);
    QCOMPARE(m_manager->startRecordStream(nullptr, 0), -1);
    QCOMPARE(m_manager->stopRecordStream(cam, -1), -1);
    QCOMPARE(m_manager->startSaveStream(cam, 0, nullptr), -1);
    QCOMPARE(loginDevice(nullptr), -1);
    QCOMPARE(logoutDevice(nullptr), -1);
    QVERIFY(view(cam, 0).viewers.isEmpty());
}

void tst_LiveStreamManager::callbackRefusals()
{
    // A device unknown to the manager. The frame info's user field points at it, and each step
    // below moves the call on to the next refusal.
    LiveDevice device;
    ZK_FrameInfo info{};
    info.user = &device;
    const char frame[16] = {};
    // Frame info is null, so the call is refused with -1.
    QCOMPARE(m_manager->onLiveData(5, ZK_DATA_VIDEO, frame, sizeof frame, nullptr), -1);
    // no slot holds it

    QCOMPARE(m_manager->onLiveData(5, ZK_DATA_VIDEO, frame, sizeof frame, &info), -2);
    {
        liveslots::SlotLocker lock = liveslots::lock(device.streams[1]);
        // Slot 1 now holds handle 5, so the next call reaches the viewer check.
        device.streams[1].handle = 5;
    }
    // no viewer

    QCOMPARE(m_manager->onLiveData(5, ZK_DATA_VIDEO, frame, sizeof frame, &info), -3);
    {
        liveslots::SlotLocker lock = liveslots::lock(device.streams[1]);
        // A recording flag counts as a viewer, so the 16-byte header reaches the length check.
        device.streams[1].recording = true;
    }
    // short header

    QCOMPARE(m_manager->onLiveData(5, ZK_DATA_HEADER, frame, sizeof frame, &info), -4);
    // A refused header is not kept in the slot.
    QVERIFY(!view(&device, 1).headerKept);

    // Cloud stream headers: the length and the slot are checked before use.
    ZK_PlatformStreamHeader header{};
    std::strcpy(header.id, "CX90817263");
    header.streamType = 256;
    struct Case
    {
        const char *name;
        int length;
        int result;
        const char *id;
        int slot;
        // Each row gives its expected result. A header shorter than its struct, an unknown
        // identifier or slot index 2 gives -1. A non-zero result in the header is returned as it
        // is (7). A slot that is not watching gives -2.
        int expected;
    } cases[] = {
            {"short", 100, 0, "CX90817263", 0, -1},
            {"no stream", int(sizeof header), 7, "CX90817263", 0, 7},
            {"unknown device", int(sizeof header), 0, "CX00000000", 0, -1},
            {"bad slot index", int(sizeof header), 0, "CX90817263", 2, -1},
            {"slot not watching", int(sizeof header), 0, "CX90817263", 1, -2},
    };
    addDevice(DeviceKind::SingleById,
              "CX90817263",
              "pw3"); // present already after the cloud test: kept as it is
    for (const Case &c : cases) {
        ZK_PlatformStreamHeader h = header;
        h.result = c.result;
        std::strcpy(h.id, c.id);
        h.video.slot = c.slot;
        QCOMPARE(m_manager->onPlatformStreamHeader(&h, c.length), c.expected);
    }
    // A null header is refused whatever length is given.
    QCOMPARE(m_manager->onPlatformStreamHeader(nullptr, 444), -1);

    // Stream 3 is out of range and gives -2, the same result as a stream nobody watches. An
    // unknown identifier gives -1.
    info.stream = 3;
    QCOMPARE(m_manager->onPlatformLiveData("CX90817263", ZK_DATA_VIDEO, frame, sizeof frame, &info),
             -2);
    info.stream = 0;
    // data for a stream nobody watches

    QCOMPARE(m_manager->onPlatformLiveData("CX90817263", ZK_DATA_VIDEO, frame, sizeof frame, &info),
             -2);
    QCOMPARE(m_manager->onPlatformLiveData("CX00000000", ZK_DATA_VIDEO, frame, sizeof frame, &info),
             -1);

    OM_FrameInfo picture{};
    picture.type = OM_FRAME_VIDEO;
    // no slot has the port

    QCOMPARE(m_manager->onDecodedFrame(99999, frame, sizeof frame, &picture, &device), -1);
}

void tst_LiveStreamManager::cloudHeaderSound_data()
{
    QTest::addColumn<int>("streamType");
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("soundFirst"); // sound turned on before the header comes
    // The rows expect sound for type 257 whether or not a rate is given, for type 256 only when
    // the header names an audio codec, and never for type 255.
    QTest::newRow("sound without a sample rate") << 257 << QByteArray("AAC") << 0 << true << false;
    QTest::newRow("sound with its rate") << 257 << QByteArray("AAC") << 16000 << true << false;
    QTest::newRow("type 256 with a sound header")
            << 256 << QByteArray("G711A") << 0 << true << false;
    QTest::newRow("video only") << 256 << QByteArray() << 0 << false << false;
    QTest::newRow("no sound type") << 255 << QByteArray("AAC") << 8000 << false << false;
    QTest::newRow("sound opened before the header")
            << 257 << QByteArray("AAC") << 16000 << true << true;
}

void tst_LiveStreamManager::cloudHeaderSound()
{
    QFETCH(int, streamType);
    QFETCH(QByteArray, codec);
    QFETCH(int, sampleRate);
    QFETCH(bool, sound);
    QFETCH(bool, soundFirst);

    // A cloud camera whose main stream is watched by a cell; its header
    // comes as the platform's message.
    LiveDevice *cam = addDevice(DeviceKind::SingleById, "CX55500001", "pw5");
    // The audio fields are reset, and -1 marks the rate as untouched, so rows without sound can
    // check that the header set nothing.
    cam->audioAvailable = false;
    cam->audioRate = -1;
    OpenglRender *cell = newCell();
    // The slot is given a port and a viewer by hand, as if the stream were already watched.
    const int port = ombrelApi().getPort();
    QVERIFY(port > 0);
    {
        liveslots::SlotLocker lock = liveslots::lock(cam->streams[0]);
        cam->streams[0].watching = true;
        cam->streams[0].port = port;
        cam->streams[0].windows.append(cell);
    }
    // Until the header comes the stream's sound is not known: the device's
    // own format is set up, not "no sound".
    QVERIFY(m_manager->streamCarriesSound(cam, 0));
    if (soundFirst) {
        cam->audioRate = 8000;
        cam->audioSampleSize = 16;
        cam->audioChannels = 1;
        m_manager->setAudioFormat(cam, 0);
        // With the format set beforehand, starting audio finds a format.
        QVERIFY(m_manager->startAudio() != AudioStart::NoFormat);
        m_manager->stopAudio();
    }
    ZK_PlatformStreamHeader header{};
    std::strcpy(header.id, "CX55500001");
    header.streamType = streamType;
    header.video.slot = 0;
    std::strcpy(header.video.name, "H264");
    std::strncpy(header.audio.name, codec.constData(), sizeof header.audio.name - 1);
    header.audio.sampleRate = sampleRate;
    header.audio.sampleBits = 16;
    header.audio.channels = 1;
    QCOMPARE(m_manager->onPlatformStreamHeader(&header, int(sizeof header)), 0);
    QVERIFY(view(cam, 0).portOpen);
    QCOMPARE(livespy::count(&livespy::State::audioOpened, port), sound ? 1 : 0);
    QCOMPARE(cam->audioAvailable, sound);
    // With sound, the rate comes from the header, which may be 0. Without sound it stays at the -1
    // set above.
    QCOMPARE(cam->audioRate, sound ? sampleRate : -1);
    QCOMPARE(m_manager->streamCarriesSound(cam, 0), sound);

    {
        // Not watched by the library: nothing to stop there.
        liveslots::SlotLocker lock = liveslots::lock(cam->streams[0]);
        cam->streams[0].watching = false;
    }
    QCOMPARE(m_manager->stopLive(cam, cell, 0), 0);
    // Stopping the last viewer frees the port that was assigned by hand.
    QVERIFY(livespy::read(&livespy::State::portsFreed).contains(port));
}

void tst_LiveStreamManager::snapshotAndSaving()
{
    LiveDevice *cam = m_camera;
    const int captures = livespy::read(&livespy::State::captures);
    // A null path is refused before the library's capture entry is called, since the capture count
    // does not change.
    QCOMPARE(m_manager->capturePicture(cam, 0, 0, nullptr), -1);
    QCOMPARE(livespy::read(&livespy::State::captures), captures);

    OpenglRender *cell = newCell();
    QCOMPARE(m_manager->startLive(cam, cell, 1), 0);
    const int port = view(cam, 1).port;
    QTRY_VERIFY_WITH_TIMEOUT(livespy::count(&livespy::State::decoded, port) > 0, kWaitMs);
    QCOMPARE(m_manager->capturePicture(cam, 1, 0, qPrintable(m_dir.path())), 0);
    // The capture shows up as a .jpg file in the temporary directory.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(m_dir.path()).entryList({"*.jpg"}).isEmpty(), kWaitMs);

    // Saving reports the library's result; the flag follows it.
    const int saved = m_manager->startSaveStream(cam, 1, qPrintable(m_dir.path()));
    {
        liveslots::SlotLocker lock = liveslots::lock(cam->streams[1]);
        // The saving flag is true exactly when startSaveStream returned 0.
        QCOMPARE(cam->streams[1].saving, saved == 0);
    }
    m_manager->stopSaveStream(cam, 1);
    {
        liveslots::SlotLocker lock = liveslots::lock(cam->streams[1]);
        QVERIFY(!cam->streams[1].saving);
    }
    QCOMPARE(m_manager->stopLive(cam, cell, 1), 0);
}

QTEST_MAIN(tst_LiveStreamManager)
#include "tst_LiveStreamManager.moc"
