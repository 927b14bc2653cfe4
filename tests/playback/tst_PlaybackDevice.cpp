// The playback wrapper, device and registry against the fake library:
// replay control codes, log-in and stream bookkeeping, replay data and
// decoded frames, near-end and next record, and the registry's life cycle.
#include "FakePlaybackApi.h"

#include "common/Globals.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "media/AudioPlayer.h"
#include "playback/DeviceRegistryLink.h"
#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "store/CmsDb.h"
#include "store/StoreSettings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <thread>

// Lets LoginType travel in QTest data columns and through QFETCH in portPlayMode and
// busyStateFromTheLiveView.
Q_DECLARE_METATYPE(LoginType)

namespace {

// Gives a device that is not in any registry. The log-in handle is set directly, so nothing here
// logs in through the library.
PlayerDevicePtr makeDevice(const char *id, DeviceKind kind, int64_t login)
{
    PlayerDevicePtr d = PlayerDevice::create();
    d->devId = id;
    d->kind = kind;
    d->loginHandle = login;
    std::strncpy(d->connInfo.address, id, sizeof(d->connInfo.address) - 1);
    return d;
}

// Builds a stream header for 64x32 H264 at 25 frames/s. replayDataReachesTheRenderer expects the
// 9999 bytes of extra data cut to 256 and the rate kept as 25 * 4 = 100. The audio part (AAC,
// 16000 Hz, 16 bits, mono) is filled in only when asked; with it the stream flags are expected to
// be 257, without it 1.
ZK_MediaHeader mediaHeader(bool audio)
{
    ZK_MediaHeader h{};
    std::memcpy(h.magic, "ZKMH", 4);
    h.hasVideo = 1;
    h.hasAudio = audio ? 1 : 0;
    std::strcpy(h.video.name, "H264");
    h.video.width = 64;
    h.video.height = 32;
    h.video.frameRate = 25;
    h.video.keyInterval = 25;
    h.video.extraLength = 9999; // more than the room: cut to 256
    if (audio) {
        std::strcpy(h.audio.name, "AAC");
        h.audio.sampleRate = 16000;
        h.audio.sampleBits = 16;
        h.audio.channels = 1;
    }
    return h;
}

// A listed device on line, logged in under that handle.
struct OnlineDevice : LiveDevice
{
    // Copies at most the address field's size less one. Everything else a listed online device
    // needs is filled in: user, name, the "Default" group, kind, handle, channel count and the
    // Online state.
    OnlineDevice(const char *address, DeviceKind kind, int login, int channels = 0)
    {
        std::strncpy(this->address, address, sizeof(this->address) - 1);
        std::strcpy(user, "admin");
        std::strcpy(name, "Gate");
        std::strcpy(group, "Default");
        this->kind = kind;
        loginHandle = login;
        channelCount = channels;
        state = DeviceState::Online;
    }
};

// What the library hands with every header and frame of a device replay:
// the channel it was given, less 1 (a camera's replay runs as channel 0).
ZK_FrameInfo replayFrame(int libraryChannel, double timestamp = 0)
{
    // The stream is the channel given less one: replayFrame(1) carries stream 0, and a camera's
    // replayFrame(0) carries -1.
    ZK_FrameInfo info{};
    info.frameType = 1;
    info.stream = libraryChannel - 1;
    info.timestamp = timestamp;
    return info;
}

// The library's replay thread at work before its start call has returned:
// the start answers g_startAnswer and, unless it refuses, hands over the
// stream header and one frame first (time 4000) under the log-in handle and
// the channel, or the cloud identifier, it was given.
std::atomic<int> g_startAnswer{0};

// Runs inside the replaced start call, so the header and the frame reach ZentrikImpl while its own
// startReplay is still waiting on the library. A refusing answer delivers nothing. A cloud replay
// sends its header as a platform message and its frame by identifier, with stream 0; a device
// replay sends both through ReplayData_CB under the log-in handle.
void deliverBeforeTheStartReturns(int loginHandle, int channel, const char *cloudId)
{
    if (g_startAnswer.load() < 0)
        return;
    ZK_FrameInfo info = replayFrame(channel, 4000);
    if (cloudId) {
        info.stream = 0;
        ZK_CloudReplayHeader header{};
        std::strncpy(header.id, cloudId, sizeof(header.id) - 1);
        header.media = mediaHeader(false);
        ZentrikImpl::instance()->onPlatformMessage(
                ZK_PMSG_REPLAY_HEADER, reinterpret_cast<const char *>(&header), sizeof(header));
        ZentrikImpl::RealData_CB_Cloud(cloudId, ZK_DATA_VIDEO, "frame", 5, &info);
        return;
    }
    const ZK_MediaHeader header = mediaHeader(false);
    ZentrikImpl::ReplayData_CB(loginHandle,
                               ZK_DATA_REPLAY_HEADER,
                               reinterpret_cast<const char *>(&header),
                               sizeof(header),
                               &info);
    ZentrikImpl::ReplayData_CB(loginHandle, ZK_DATA_VIDEO, "frame", 5, &info);
}

} // namespace

// Test cases share one store, the two windows and the ZentrikImpl and Global singletons. Each case
// stops what it started and clears renderer pointers to renderers that live on its own stack.
class tst_PlaybackDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void replayPositionFromFrameTimes();
    void initUsesTheStoreConnection();
    void controlCodes_data();
    void controlCodes();
    void loginAndStreams();
    void replayKeysOfTwoChannels();
    void replayHeaderBeforeTheStartReturns_data();
    void replayHeaderBeforeTheStartReturns();
    void replayDataReachesTheRenderer();
    void nearEnd_data();
    void nearEnd();
    void recordsAndChannels();
    void registryLifeCycle();
    void registryPaths();
    void lateFramesAfterShutdown();
    void liveData();
    void portPlayMode_data();
    void portPlayMode();
    void groupChange();
    void followsTheDeviceRegistry();
    void busyStateFromTheLiveView_data();
    void busyStateFromTheLiveView();
    void soundStartsForTheCellItIsIn();

private:
    QTemporaryDir m_dir;
    StandInWindow m_recordWnd;
    StandInWindow m_localWnd;
};

// Registers both windows, so registry and search events in later cases reach these two objects.
void tst_PlaybackDevice::initTestCase()
{
    fake::install();
    QVERIFY(m_dir.isValid());
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    Global::instance()->resetSettings();
    Global::instance()->setRecordWnd(&m_recordWnd);
    Global::instance()->setLocalVideoReplayWnd(&m_localWnd);
}

// The connection pointer must be the same before and after init, so init works on the store's
// connection rather than opening another. It must also install the replay data callback, as the
// call log shows.
void tst_PlaybackDevice::initUsesTheStoreConnection()
{
    const auto before = CmsDb::instance()->connection();
    QVERIFY(before);
    QCOMPARE(ZentrikImpl::instance()->init(), 0);
    QCOMPARE(CmsDb::instance()->connection(), before); // not reopened
    QCOMPARE(QString::fromStdString(Global::instance()->dbPath), StoreSettings::databasePath());
    QVERIFY(fake::calls().contains("setReplayDataCallback(cb)"));
}

// Kind is a code for kindFromCode: 0 a camera, 1 a recorder channel, 2 a cloud device. The rows
// map commands 1 to 7 onto 2, 1, 4, 5, 6, 7, 3 and pass 9 through. Channel 2 appears as 3 in the
// call. The cloud row sends faster as code 4, with the value 8 last.
void tst_PlaybackDevice::controlCodes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("call");

    QTest::newRow("pause") << 0 << 1 << 0 << ""
                           << "controlReplay(21,0,2,0,null)";
    QTest::newRow("resume") << 0 << 2 << 0 << ""
                            << "controlReplay(21,0,1,0,null)";
    QTest::newRow("faster") << 0 << 3 << 4 << ""
                            << "controlReplay(21,0,4,4,null)";
    QTest::newRow("slower") << 0 << 4 << -2 << ""
                            << "controlReplay(21,0,5,-2,null)";
    QTest::newRow("seek sends the time text") << 0 << 5 << 0 << "20240305101500"
                                              << "controlReplay(21,0,6,0,20240305101500)";
    QTest::newRow("step") << 0 << 6 << 0 << ""
                          << "controlReplay(21,0,7,0,null)";
    QTest::newRow("stop") << 0 << 7 << 0 << ""
                          << "controlReplay(21,0,3,0,null)";
    QTest::newRow("other numbers unchanged") << 0 << 9 << 0 << ""
                                             << "controlReplay(21,0,9,0,null)";
    QTest::newRow("recorder channel 3") << 1 << 5 << 0 << "20240305101500"
                                        << "controlReplay(21,3,6,0,20240305101500)";
    QTest::newRow("cloud device") << 2 << 3 << 8 << ""
                                  << "controlReplayById(DV_x,4,0,8)";
}

// An empty text is passed as nullptr and logged as "null". The renderer is taken off at the end
// because it lives on this stack.
void tst_PlaybackDevice::controlCodes()
{
    QFETCH(int, kind);
    QFETCH(int, command);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, call);
    PlayerDevicePtr d = makeDevice(kind == 2 ? "DV_x" : "127.0.0.5", kindFromCode(kind), 21);
    if (kind == 1)
        d->channel = 2;
    RecordingRender render;
    d->render = &render;
    fake::clearCalls();
    const QByteArray utf8 = text.toUtf8();
    // Exactly one library call may follow each command; the compare checks the whole call list.
    QCOMPARE(d->controlReplay(command, value, text.isEmpty() ? nullptr : utf8.constData()), 0);
    QCOMPARE(fake::calls(), QStringList{call});
    // A step turns the no-frame watch off, every other code on.
    QCOMPARE(render.timeoutEnabled.load(), command != 6);
    // A recorder's seek also keeps the time text as its start time.
    if (kind == 1 && command == 5)
        QCOMPARE(d->startTime, std::string("20240305101500"));
    d->render = nullptr;
}

// The fake hands out 7 for a log-in and 40 for a live stream. The checks follow the handles from
// being registered to being taken out of ZentrikImpl's maps again.
void tst_PlaybackDevice::loginAndStreams()
{
    auto impl = ZentrikImpl::instance();
    // A stream that never started stops with 0 and no library call.
    PlayerDevicePtr idle = makeDevice("127.0.0.5", DeviceKind::SingleByAddress, 0);
    fake::clearCalls();
    QCOMPARE(idle->stopRealStream(), 0);
    QCOMPARE(fake::calls(), QStringList{});

    // A recorder without an address cannot log in; kind 3 never logs in here.
    PlayerDevicePtr nvr = makeDevice("", DeviceKind::RecorderByAddress, 0);
    // Each refusal answers -1: no address, the RecorderById kind, or no device at all.
    QCOMPARE(impl->login(nvr), -1);
    QCOMPARE(impl->login(makeDevice("DV_r", DeviceKind::RecorderById, 0)), -1);
    QCOMPARE(impl->login(PlayerDevicePtr()), -1);

    PlayerDevicePtr camera = makeDevice("127.0.0.5", DeviceKind::SingleByAddress, 0);
    camera->connInfo.loginPort = 8091;
    QCOMPARE(camera->login(), 7);
    QCOMPARE(impl->getDevice(7), camera);
    QCOMPARE(camera->startRealStream(1), 40);
    QVERIFY(camera->liveRunning);
    QCOMPARE(impl->findByData(40), camera);
    QCOMPARE(camera->stopRealStream(), 0);
    QCOMPARE(impl->findByData(40), PlayerDevicePtr());
    QCOMPARE(camera->streamHandle.load(), qint64(-1));
    // A log-out removes handle 7 from the map and sets the device's handle back to 0.
    QCOMPARE(camera->logout(), 0);
    QCOMPARE(impl->getDevice(7), PlayerDevicePtr());
    QCOMPARE(camera->loginHandle, qint64(0));

    // A borrowed log-in is never logged out here.
    PlayerDevicePtr borrowed = makeDevice("127.0.0.6", DeviceKind::SingleByAddress, 0);
    // After registering, the device reports handle 33. Its log-out makes no call and keeps 33; it
    // is unregistered so later cases cannot find it under 33.
    impl->registerDevice(33, borrowed);
    fake::clearCalls();
    QCOMPARE(borrowed->logout(), 0);
    QCOMPARE(fake::calls(), QStringList{});
    QCOMPARE(borrowed->loginHandle, qint64(33));
    impl->unregisterDevice(borrowed);
}

// Two channels of one recorder replayed at once on its one log-in, as the
// library runs them: each start answers 0, and the data of both comes under
// the log-in handle, naming its channel. Each channel's header and frames
// reach its own device only; stopping one leaves the other playing.
void tst_PlaybackDevice::replayKeysOfTwoChannels()
{
    auto impl = ZentrikImpl::instance();
    PlayerDevicePtr ch1 = makeDevice("127.0.0.9-CH-1", DeviceKind::RecorderByAddress, 50);
    ch1->channel = 0;
    PlayerDevicePtr ch2 = makeDevice("127.0.0.9-CH-2", DeviceKind::RecorderByAddress, 50);
    ch2->channel = 1;
    RecordingRender render1;
    RecordingRender render2;
    ch1->render = &render1;
    ch2->render = &render2;
    // Set to 0 here and in later cases, so starts are taken whatever an earlier case left.
    fake::startReplayResult = 0;
    fake::clearCalls();
    QCOMPARE(impl->startReplay(ch1, "20240305100000"), 0);
    QCOMPARE(impl->startReplay(ch2, "20240305100000"), 0);
    // Channels 0 and 1 are started as library channels 1 and 2, which is also the key
    // findDeviceReplay uses.
    QCOMPARE(fake::calls(),
             (QStringList{"startReplay(50,1,20240305100000)", "startReplay(50,2,20240305100000)"}));
    QCOMPARE(impl->findDeviceReplay(50, 1), ch1);
    QCOMPARE(impl->findDeviceReplay(50, 2), ch2);

    const ZK_MediaHeader header = mediaHeader(false);
    for (int channel : {1, 2}) {
        ZK_FrameInfo info = replayFrame(channel);
        QCOMPARE(ZentrikImpl::ReplayData_CB(50,
                                            ZK_DATA_REPLAY_HEADER,
                                            reinterpret_cast<const char *>(&header),
                                            sizeof(header),
                                            &info),
                 0);
    }
    // Each channel's header opens its own port.
    QVERIFY(ch1->replayPort >= 0 && ch2->replayPort >= 0);
    QVERIFY(ch1->replayPort != ch2->replayPort);
    ZK_FrameInfo frame1 = replayFrame(1, 4000);
    ZK_FrameInfo frame2 = replayFrame(2, 4000);
    ZK_FrameInfo frame3 = replayFrame(3, 4000); // a channel nobody plays
    QCOMPARE(ZentrikImpl::ReplayData_CB(50, ZK_DATA_VIDEO, "frame", 5, &frame1), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ZentrikImpl::ReplayData_CB(50, ZK_DATA_VIDEO, "frame", 5, &frame2), 0);
    // frame3 carries stream 2, which no device plays; it is dropped and still answered with 0.
    QCOMPARE(ZentrikImpl::ReplayData_CB(50, ZK_DATA_VIDEO, "frame", 5, &frame3), 0);
    QCOMPARE(render1.frames.load(), 1);
    QCOMPARE(render2.frames.load(), 3);

    // Stopping channel 1 stops its replay alone; channel 2's frames go on.
    fake::clearCalls();
    QCOMPARE(impl->stopReplay(ch1), 0);
    // Only one stop (code 3) for library channel 1 goes out.
    QCOMPARE(fake::calls().filter("controlReplay"), QStringList{"controlReplay(50,1,3,0,null)"});
    QVERIFY(!ch1->replayRunning && !ch1->streamOpen);
    QVERIFY(ch2->replayRunning);
    QCOMPARE(impl->findDeviceReplay(50, 1), PlayerDevicePtr());
    QCOMPARE(impl->findDeviceReplay(50, 2), ch2);
    // Channel 1's frame now reaches nobody; channel 2's raises its count from 3 to 4.
    QCOMPARE(ZentrikImpl::ReplayData_CB(50, ZK_DATA_VIDEO, "frame", 5, &frame1), 0);
    QCOMPARE(ZentrikImpl::ReplayData_CB(50, ZK_DATA_VIDEO, "frame", 5, &frame2), 0);
    QCOMPARE(render1.frames.load(), 1);
    QCOMPARE(render2.frames.load(), 4);
    QCOMPARE(impl->stopReplay(ch2), 0);
    // With both stopped, no data handle is left in the map.
    QCOMPARE(impl->dataCount(), size_t(0));
    ch1->render = nullptr;
    ch2->render = nullptr;
}

void tst_PlaybackDevice::replayHeaderBeforeTheStartReturns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::newRow("recorder channel") << int(DeviceKind::RecorderByAddress) << 0;
    QTest::newRow("cloud camera") << int(DeviceKind::SingleById) << 0;
    QTest::newRow("recorder channel, refused") << int(DeviceKind::RecorderByAddress) << -1;
    QTest::newRow("cloud camera, refused") << int(DeviceKind::SingleById) << -1;
}

// The header comes once, possibly before the start call has returned: it is
// not lost, and the first frame is drawn. A replay that plays meanwhile (the
// recorder's other channel on the same log-in, another cloud camera) keeps
// its own, whether the start is taken or refused.
void tst_PlaybackDevice::replayHeaderBeforeTheStartReturns()
{
    QFETCH(int, kind);
    QFETCH(int, answer);
    auto impl = ZentrikImpl::instance();
    const int64_t login = 62;
    const bool cloud = DeviceKind(kind) == DeviceKind::SingleById;
    PlayerDevicePtr earlier = makeDevice("DV_earlier", DeviceKind(kind), login);
    earlier->channel = 0;
    RecordingRender earlierRender;
    earlier->render = &earlierRender;
    fake::startReplayResult = 0;
    QCOMPARE(impl->startReplay(earlier, "20240305100000"), 0);

    PlayerDevicePtr camera = makeDevice("DV_early", DeviceKind(kind), login);
    camera->channel = 1;
    RecordingRender render;
    camera->render = &render;
    ZentrikApi &zk = fake::library().zk;
    // The table is copied before the two starts are replaced and put back right after the start
    // call. A failing check below then cannot leave the replaced starts in place for later cases.
    // The replacements take no captures, so the answer reaches them through g_startAnswer.
    const ZentrikApi plain = zk;
    g_startAnswer = answer;
    zk.startReplay = [](int h, int channel, const char *) {
        deliverBeforeTheStartReturns(h, channel, nullptr);
        return g_startAnswer.load();
    };
    zk.startReplayById = [](const char *id, const char *) {
        deliverBeforeTheStartReturns(0, 0, id);
        return g_startAnswer.load();
    };
    const int started = impl->startReplay(camera, "20240305100000");
    zk = plain;
    if (answer == 0) {
        QCOMPARE(started, 0);
        QVERIFY(camera->replayRunning);
        QVERIFY(camera->replayPort >= 0);
        QCOMPARE(render.frames.load(), 1);
        // The frame time 4000 from inside the start is taken as the position, so the header that
        // came first was not lost.
        QCOMPARE(camera->position.load(), 4000.0);
        if (!cloud)
            QCOMPARE(impl->findDeviceReplay(login, 2), camera);
    } else {
        QCOMPARE(started, answer);
        QVERIFY(!camera->replayRunning);
        // A refused start keeps no port and no registration under library channel 2, even though
        // its data came in before the answer.
        QCOMPARE(camera->replayPort.load(), qint64(-1));
        QCOMPARE(render.frames.load(), 0);
        QCOMPARE(impl->findDeviceReplay(login, 2), PlayerDevicePtr());
    }
    QCOMPARE(earlierRender.frames.load(), 0);
    if (!cloud) {
        QCOMPARE(impl->findDeviceReplay(login, 1), earlier);
        // The earlier channel's own data still reaches it alone.
        const ZK_MediaHeader header = mediaHeader(false);
        // Time 5000 on library channel 1 belongs to earlier alone; camera's count stays 1 if it
        // started and 0 if refused.
        ZK_FrameInfo info = replayFrame(1, 5000);
        QCOMPARE(ZentrikImpl::ReplayData_CB(login,
                                            ZK_DATA_REPLAY_HEADER,
                                            reinterpret_cast<const char *>(&header),
                                            sizeof(header),
                                            &info),
                 0);
        QCOMPARE(ZentrikImpl::ReplayData_CB(login, ZK_DATA_VIDEO, "frame", 5, &info), 0);
        QCOMPARE(earlierRender.frames.load(), 1);
        QCOMPARE(render.frames.load(), answer == 0 ? 1 : 0);
    }
    // Only a start that was taken is stopped. earlier is always stopped, and the data map must
    // then be empty.
    if (answer == 0)
        QCOMPARE(impl->stopReplay(camera), 0);
    camera->render = nullptr;
    earlier->render = nullptr;
    QCOMPARE(impl->stopReplay(earlier), 0);
    QCOMPARE(impl->dataCount(), size_t(0));
}

// One camera and one cloud replay share one renderer, so its frame count goes on from 1 to 2
// across the two.
void tst_PlaybackDevice::replayDataReachesTheRenderer()
{
    auto impl = ZentrikImpl::instance();
    PlayerDevicePtr camera = makeDevice("127.0.0.5", DeviceKind::SingleByAddress, 60);
    RecordingRender render;
    camera->render = &render;
    fake::startReplayResult = 0;
    QCOMPARE(camera->startReplayFrom(0, "20240305100000"), 0);
    QCOMPARE(camera->startTime, std::string("20240305100000"));

    // Data for a handle nobody owns is dropped.
    QCOMPARE(ZentrikImpl::ReplayData_CB(999, ZK_DATA_VIDEO, "x", 1, nullptr), 0);

    // A short header is refused; a full one opens a port with video and audio.
    const ZK_MediaHeader header = mediaHeader(true);
    ZK_FrameInfo info = replayFrame(0, 4000); // a camera's replay: channel 0
    fake::clearCalls();
    // 100 bytes is less than the header, so it is refused with -1 and opens nothing.
    QCOMPARE(
            ZentrikImpl::ReplayData_CB(
                    60, ZK_DATA_REPLAY_HEADER, reinterpret_cast<const char *>(&header), 100, &info),
            -1);
    QCOMPARE(ZentrikImpl::ReplayData_CB(60,
                                        ZK_DATA_REPLAY_HEADER,
                                        reinterpret_cast<const char *>(&header),
                                        sizeof(header),
                                        &info),
             0);
    const int port = int(camera->replayPort.load());
    QVERIFY(port > 0);
    // The four calls after the first are checked in order: a video stream, an audio stream, the
    // play mode, then play. A second header must then make no getPort call.
    QCOMPARE(fake::calls().mid(1, 4),
             (QStringList{QString("openStream(%1,316,0,50)").arg(port),
                          QString("openStream(%1,56,1,20)").arg(port),
                          QString("setPlayMode(%1,2)").arg(port),
                          QString("play(%1)").arg(port)}));
    QCOMPARE(camera->streamHeaderFlags, 257);
    QCOMPARE(camera->videoHeader.extraDataLength, 256);
    QCOMPARE(camera->videoHeader.frameRateX4, 100);
    // A second header reuses the port.
    fake::clearCalls();
    QCOMPARE(ZentrikImpl::ReplayData_CB(60,
                                        ZK_DATA_REPLAY_HEADER,
                                        reinterpret_cast<const char *>(&header),
                                        sizeof(header),
                                        &info),
             0);
    QVERIFY(!fake::calls().join(' ').contains("getPort"));
    QCOMPARE(camera->replayPort.load(), qint64(port));

    // Frames: a full player buffer is offered again; the decoded picture is drawn.
    fake::fullBufferAnswers = 2;
    fake::videoInputs = 0;
    QCOMPARE(ZentrikImpl::ReplayData_CB(60, ZK_DATA_VIDEO, "frame", 5, &info), 0);
    QCOMPARE(fake::videoInputs.load(), 3);
    QCOMPARE(render.frames.load(), 1);
    QCOMPARE(render.lastWidth.load(), 64);
    QCOMPARE(camera->position.load(), 4000.0);
    QVERIFY(camera->firstFrameSeen);

    // A picture without a size is neither drawn nor moves the position.
    OM_FrameInfo empty{};
    empty.type = 1;
    empty.timestamp = 9000;
    QCOMPARE(ZentrikImpl::DecDataCB(port, "x", 1, &empty, nullptr), 0);
    QCOMPARE(render.frames.load(), 1);
    QCOMPARE(camera->position.load(), 4000.0);
    QCOMPARE(ZentrikImpl::DecDataCB(port + 100, "x", 1, &empty, nullptr), -1);

    // Stop frees the port and later frames are dropped.
    QCOMPARE(camera->stopReplay(), 0);
    QVERIFY(render.stopped);
    QCOMPARE(camera->replayPort.load(), qint64(-1));
    QCOMPARE(impl->findByPort(port), PlayerDevicePtr());
    QCOMPARE(ZentrikImpl::ReplayData_CB(60, ZK_DATA_VIDEO, "frame", 5, &info), 0);
    QCOMPARE(render.frames.load(), 1);

    // The cloud replay header and data go by identifier.
    PlayerDevicePtr cloud = makeDevice("DV_cloud", DeviceKind::SingleById, 0);
    cloud->render = &render;
    QCOMPARE(cloud->startReplay(0, "20240305100000"), 0);
    ZK_CloudReplayHeader cloudHeader{};
    std::strcpy(cloudHeader.id, "DV_cloud");
    cloudHeader.media = mediaHeader(false);
    // The cloud header is checked for size too, 100 bytes being refused. The full one opens a port
    // and sets flags 1, since its header has no audio.
    QCOMPARE(impl->onPlatformMessage(
                     ZK_PMSG_REPLAY_HEADER, reinterpret_cast<const char *>(&cloudHeader), 100),
             -1);
    QCOMPARE(impl->onPlatformMessage(ZK_PMSG_REPLAY_HEADER,
                                     reinterpret_cast<const char *>(&cloudHeader),
                                     sizeof(cloudHeader)),
             0);
    QVERIFY(cloud->replayPort >= 0);
    QCOMPARE(cloud->streamHeaderFlags, 1);
    info.timestamp = 7000;
    QCOMPARE(ZentrikImpl::RealData_CB_Cloud("DV_cloud", ZK_DATA_VIDEO, "f", 1, &info), 0);
    QCOMPARE(render.frames.load(), 2);
    // An identifier no replay runs under is answered with -1.
    QCOMPARE(ZentrikImpl::RealData_CB_Cloud("DV_none", ZK_DATA_VIDEO, "f", 1, &info), -1);
    QCOMPARE(cloud->stopReplay(), 0);
    camera->render = nullptr;
    cloud->render = nullptr;
}

// Each record is 60 s, starting at base, base + 60000, and so on. Position is what the device
// reports; baseTime is set to base in nearEnd.
void tst_PlaybackDevice::nearEnd_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("channel");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("nearEnd");

    // Records of 60 s; the camera's current record is the last one.
    QTest::newRow("camera 2999 ms before the end") << 0 << false << 2 << 1 << 57001.0 << true;
    QTest::newRow("camera 3000 ms before the end") << 0 << false << 2 << 1 << 57000.0 << false;
    QTest::newRow("a later record follows") << 0 << false << 2 << 0 << 59999.0 << false;
    QTest::newRow("no records") << 0 << false << 0 << -1 << 59999.0 << false;
    // With two records the last ends at base + 120000. 120000 - 73999 = 46001 leaves 73999 ms and
    // is near; 46000 leaves 74000 ms and is not.
    QTest::newRow("channel within 74 s of the last end")
            << 1 << true << 2 << 1 << 120000.0 - 73999.0 + 0.0 << true;
    QTest::newRow("channel 74 s before the last end")
            << 1 << true << 2 << 1 << 120000.0 - 74000.0 << false;
    QTest::newRow("the recorder itself") << 1 << false << 2 << 1 << 119999.0 << false;
}

// The child is added to the recorder only in channel rows. release() at the end drops the
// recorder's channels.
void tst_PlaybackDevice::nearEnd()
{
    QFETCH(int, kind);
    QFETCH(bool, channel);
    QFETCH(int, records);
    QFETCH(int, index);
    QFETCH(double, position);
    QFETCH(bool, nearEnd);
    PlayerDevicePtr recorder = makeDevice("127.0.0.9", DeviceKind::RecorderByAddress, 0);
    PlayerDevicePtr d = makeDevice(channel ? "127.0.0.9-CH-1" : "127.0.0.5", kindFromCode(kind), 0);
    if (channel)
        recorder->addChannel(d);
    d->currentDate = "20240305";
    const int64_t base = 1709600000000;
    for (int i = 0; i < records; ++i) {
        auto r = std::make_shared<ArchiveRecord>();
        r->start = base + i * 60000;
        r->duration = 60000;
        d->addRecord(r);
    }
    d->setCurrentRecord(index);
    d->baseTime = double(base);
    d->position = position;
    QCOMPARE(d->isRecordNearEnd(), nearEnd);
    recorder->release();
}

// The position must equal the time after the start for 1 s, 1 h and 86399 s (one second short of a
// day). This holds although the start's low 32 bits are negative as an int.
void tst_PlaybackDevice::replayPositionFromFrameTimes()
{
    // A replay frame carries its own time (epoch ms, of which the player keeps
    // 32 bits); the position counts from the record's start.
    PlayerDevicePtr d = makeDevice("127.0.0.7", DeviceKind::SingleByAddress, 0);
    const int64_t start = 1797206400000; // its low 32 bits read negative as an int
    d->baseTime = double(start);
    for (int64_t after : {1000LL, 3600000LL, 86399000LL}) {
        d->updatePosition(int64_t(uint32_t(uint64_t(start + after))));
        QCOMPARE(int64_t(d->position.load()), after);
    }
    d->position = 0;
    // 500 ms before the start is ignored, and the position stays 0.
    d->updatePosition(int64_t(uint32_t(uint64_t(start - 500)))); // before the start: ignored
    QCOMPARE(d->position.load(), 0.0);
    // A file's time is its own.
    d->localMode = true;
    // In local mode the frame time is taken as the position unchanged.
    d->updatePosition(2000);
    QCOMPARE(d->position.load(), 2000.0);
}

void tst_PlaybackDevice::recordsAndChannels()
{
    PlayerDevicePtr d = makeDevice("127.0.0.5", DeviceKind::SingleByAddress, 0);
    d->currentDate = "20240305";
    auto a = std::make_shared<ArchiveRecord>();
    a->start = 100;
    a->filePath = "/a";
    auto b = std::make_shared<ArchiveRecord>();
    b->start = 100;
    b->filePath = "/b";
    auto c = std::make_shared<ArchiveRecord>();
    c->start = 50;
    QVERIFY(d->addRecord(a));
    QVERIFY(d->addRecord(b));
    QVERIFY(d->addRecord(c));
    // The same record added twice is refused the second time.
    QVERIFY(!d->addRecord(c)); // listed once
    const auto list = d->getRecords();
    QCOMPARE(list.size(), size_t(3));
    QCOMPARE(list[0], c);
    // The sort is by start. a and b both start at 100, and b, added later, comes before a; c at 50
    // is first.
    QCOMPARE(list[1], b); // equal start goes before
    QCOMPARE(list[2], a);
    QCOMPARE(d->getRecords("20240306").size(), size_t(0));

    d->setCurrentRecord(0);
    d->position = 500;
    // Moving on from index 0 gives b and sets the position back to 0. From the last record
    // nextRecord answers false and the index stays 2.
    QVERIFY(d->nextRecord());
    QCOMPARE(d->getCurrentRecord(), b);
    QCOMPARE(d->position.load(), 0.0);
    QVERIFY(d->nextRecord());
    QVERIFY(!d->nextRecord());
    QCOMPARE(d->getCurrentIndex(), 2);

    // An empty text is stored as nothing, so the lookup returns empty.
    d->setMonthRecord("202403", "");
    QCOMPARE(d->findMonthRecord("202403"), std::string());
    d->setMonthRecord("202403", "0101");
    QCOMPARE(d->findMonthRecord("202403"), std::string("0101"));

    PlayerDevicePtr recorder = makeDevice("127.0.0.9", DeviceKind::RecorderByAddress, 0);
    PlayerDevicePtr child = makeDevice("127.0.0.9-CH-1", DeviceKind::RecorderByAddress, 0);
    child->channel = 0;
    recorder->addChannel(child);
    // A second channel under the same id is not added; the count stays 1.
    PlayerDevicePtr twin = makeDevice("127.0.0.9-CH-1", DeviceKind::RecorderByAddress, 0);
    recorder->addChannel(twin);
    QCOMPARE(recorder->getChannels().size(), size_t(1));
    QCOMPARE(recorder->findChannel(0), child);
    QCOMPARE(recorder->findChannel(5), PlayerDevicePtr());
    // An unnamed channel 0 shows as "CH_01" until it is given a name.
    QCOMPARE(child->getDisplayName(), QString("CH_01"));
    QVERIFY(child->isChannel());
    QVERIFY(recorder->hasChannels());
    child->setChannelName("Door");
    QCOMPARE(child->getDisplayName(), QString("Door"));
    QCOMPARE(recorder->getDisplayName(), QString("127.0.0.9"));
    QCOMPARE(child->recorder(), recorder);
    // After release the child has no recorder and no longer counts as a channel.
    recorder->release();
    QVERIFY(!child->recorder());
    QVERIFY(!child->isChannel());

    // Unreleased (as at exit), a recorder and its channels still go with the
    // last reference from outside; a channel kept longer than its recorder
    // asks nothing of the library for it.
    std::weak_ptr<PlayerDevice> recorderGone;
    std::weak_ptr<PlayerDevice> channelGone;
    PlayerDevicePtr kept = makeDevice("127.0.0.10-CH-2", DeviceKind::RecorderByAddress, 0);
    kept->channel = 1;
    {
        PlayerDevicePtr nvr = makeDevice("127.0.0.10", DeviceKind::RecorderByAddress, 31);
        PlayerDevicePtr first = makeDevice("127.0.0.10-CH-1", DeviceKind::RecorderByAddress, 0);
        first->channel = 0;
        nvr->addChannel(first);
        nvr->addChannel(kept);
        QCOMPARE(first->recorder(), nvr);
        recorderGone = nvr;
        channelGone = first;
    }
    // Both expire when the block ends without release(), so the recorder and its channels do not
    // keep one another alive.
    QVERIFY(recorderGone.expired());
    QVERIFY(channelGone.expired());
    QVERIFY(!kept->recorder());
    fake::clearCalls();
    // kept outlived its recorder, so the day query is refused with -1 and no library call.
    QCOMPARE(ZentrikImpl::instance()->queryRecordDay(kept), -1);
    QCOMPARE(fake::calls(), QStringList{});
}

// Global keeps two devices per listed device: the record one, which the log-in handle finds, and a
// local one in local mode. Both borrow the log-in, and both windows hear of changes.
void tst_PlaybackDevice::registryLifeCycle()
{
    auto global = Global::instance();
    auto impl = ZentrikImpl::instance();
    QSignalSpy recordChanges(&m_recordWnd, SIGNAL(devDataChange(PlayerDevicePtr, PlayerDevicePtr)));

    OnlineDevice camera{"127.0.0.21", DeviceKind::SingleByAddress, 71};
    global->addDevice(&camera);
    PlayerDevicePtr first = global->findRecordDevice("127.0.0.21");
    PlayerDevicePtr local = global->findLocalDevice("127.0.0.21");
    QVERIFY(first && local && first != local);
    QCOMPARE(impl->getDevice(71), first);
    QVERIFY(first->loginBorrowed && local->loginBorrowed && local->localMode);
    QCOMPARE(first->platformPassword, std::string(""));
    QVERIFY(recordChanges.count() >= 1);

    // Loading it again replaces the device-playback record; the local one stays.
    global->addDevice(&camera);
    // Adding again makes a new record device that takes over handle 71, while the local one stays
    // the same object.
    PlayerDevicePtr second = global->findRecordDevice("127.0.0.21");
    QVERIFY(second && second != first);
    QCOMPARE(global->findLocalDevice("127.0.0.21"), local);
    QCOMPARE(impl->getDevice(71), second);

    // Editing a device without a device-playback record changes nothing.
    OnlineDevice unknown{"127.0.0.99", DeviceKind::SingleByAddress, 72};
    // An edit for an id with no record device creates nothing in either set.
    global->updateDevice(&unknown);
    QCOMPARE(global->findRecordDevice("127.0.0.99"), PlayerDevicePtr());
    QCOMPARE(global->findLocalDevice("127.0.0.99"), PlayerDevicePtr());
    std::strcpy(camera.name, "Yard");
    global->updateDevice(&camera);
    QCOMPARE(second->name, std::string("Yard"));
    QCOMPARE(local->name, std::string("Yard"));

    // A recorder's channels: "-CH-3" finds the third child in both sets.
    PlayerDevicePtr recorder = makeDevice("127.0.0.22", DeviceKind::RecorderByAddress, 73);
    global->addRecordDevice(recorder, true);
    PlayerDevicePtr recorderTwin = makeDevice("127.0.0.22", DeviceKind::RecorderByAddress, 73);
    recorderTwin->localMode = true;
    global->addLocalDevice(recorderTwin, true);
    Global::instance()->recordTaskObject()->createChannelChildren(recorder, 4);
    // "-CH-3" is the third channel, index 2. The local twin gets its own channel with the twin as
    // recorder, though children were made for the record recorder only.
    QCOMPARE(global->findRecordDevice("127.0.0.22-CH-3"), recorder->findChannel(2));
    QVERIFY(global->findLocalDevice("127.0.0.22-CH-3"));
    QCOMPARE(global->findLocalDevice("127.0.0.22-CH-3")->recorder(), recorderTwin);
    QCOMPARE(global->findRecordDevice("nothing"), PlayerDevicePtr());

    // A recorder listed again (as every platform list does): its channel
    // identifiers find the channels of the record now listed, never the
    // released ones; removed, none is found.
    const LoginType before = g_loginType;
    g_loginType = LoginType::Platform;
    OnlineDevice listed{"NVR9", DeviceKind::RecorderById, 0, 2};
    global->addDevice(&listed);
    const PlayerDevicePtr firstChannel = global->findRecordDevice("NVR9-CH-2");
    global->addDevice(&listed);
    const PlayerDevicePtr relisted = global->findRecordDevice("NVR9");
    // After a second listing, "NVR9-CH-2" finds the channel of the new recorder, not the first
    // one.
    QVERIFY(firstChannel && relisted && relisted->findChannel(1) != firstChannel);
    QCOMPARE(global->findRecordDevice("NVR9-CH-2"), relisted->findChannel(1));
    QCOMPARE(global->findLocalDevice("NVR9-CH-2"), global->findLocalDevice("NVR9")->findChannel(1));
    global->removeDevice(&listed);
    QCOMPARE(global->findRecordDevice("NVR9-CH-2"), PlayerDevicePtr());
    QCOMPARE(global->findLocalDevice("NVR9-CH-2"), PlayerDevicePtr());
    g_loginType = before;

    // Groups reach both windows.
    QSignalSpy added(&m_localWnd, SIGNAL(addTreeGroup(QString)));
    global->addGroup("Hall");
    QCOMPARE(added.count(), 1);

    // Removing a device drops it from both sets and tells the windows.
    global->removeDevice(&camera);
    QCOMPARE(global->findRecordDevice("127.0.0.21"), PlayerDevicePtr());
    QCOMPARE(global->findLocalDevice("127.0.0.21"), PlayerDevicePtr());
    QVERIFY(m_recordWnd.removed.contains(second));
    QVERIFY(m_localWnd.removed.contains(local));

    // Cleanup releases the device-playback records but keeps the entries.
    global->cleanup();
    QCOMPARE(global->findRecordDevice("127.0.0.22"), recorder);
    QVERIFY(recorder->getChannels().empty());
    QVERIFY(global->recordTaskObject()->isStopped());
    QCOMPARE(global->postStatus(73, 1, ""), 0); // refused quietly
    global->resetSettings();
    QVERIFY(!global->recordTaskObject()->isStopped());
}

void tst_PlaybackDevice::registryPaths()
{
    auto global = Global::instance();
    PlaybackPathSettings block{};
    const QString pictures = m_dir.filePath("pictures");
    std::strcpy(block.picturePath, pictures.toUtf8().constData());
    global->setSettings(block);
    // The picture path gets a trailing "/", and its folder is created. The record path is left
    // alone because the block's record text is empty.
    QCOMPARE(QString::fromStdString(global->picturePath), pictures + "/");
    const std::string recordBefore = global->recordPath;
    QVERIFY(QDir(pictures).exists());

    // An empty text keeps the previous path; one ending in "/" stays as it is.
    std::memset(block.picturePath, 0, sizeof(block.picturePath));
    const QString videos = m_dir.filePath("videos/");
    std::strcpy(block.videoPath, videos.toUtf8().constData());
    global->setSettings(block);
    QCOMPARE(QString::fromStdString(global->picturePath), pictures + "/");
    QCOMPARE(QString::fromStdString(global->videoPath), videos);
    QCOMPARE(global->recordPath, recordBefore);

    // A playback page being made takes the client's folders from the source
    // the client installs.
    const QString backups = m_dir.filePath("backups");
    global->setPathSource([backups](PlaybackPathSettings *out) {
        std::strcpy(out->recordPath, backups.toUtf8().constData());
    });
    global->resetSettings();
    // The source is read during resetSettings only, and is cleared right after. Later resets then
    // do not use the lambda that holds this case's folder.
    global->setPathSource({});
    QCOMPARE(QString::fromStdString(global->recordPath), backups + "/");
    // The block from the source leaves the video text empty, so the video path set before stays.
    QCOMPARE(QString::fromStdString(global->videoPath), videos); // empty in the block: kept
    QVERIFY(QDir(backups).exists());
}

// A plain stream header is enough to open the replay port. After shutdown a frame is answered with
// 0 but reaches neither the player nor the renderer. init() brings the wrapper back for the cases
// after this one.
void tst_PlaybackDevice::lateFramesAfterShutdown()
{
    auto impl = ZentrikImpl::instance();
    PlayerDevicePtr camera = makeDevice("127.0.0.5", DeviceKind::SingleByAddress, 80);
    RecordingRender render;
    camera->render = &render;
    QCOMPARE(impl->startReplay(camera, "20240305100000"), 0);
    const ZK_MediaHeader header = mediaHeader(false);
    ZK_FrameInfo info = replayFrame(0, 100); // a camera's replay: channel 0
    QCOMPARE(ZentrikImpl::ReplayData_CB(80,
                                        ZK_DATA_HEADER,
                                        reinterpret_cast<const char *>(&header),
                                        sizeof(header),
                                        &info),
             0);
    QVERIFY(camera->replayPort >= 0);
    QCOMPARE(impl->shutdown(), 0);
    fake::videoInputs = 0;
    QCOMPARE(ZentrikImpl::ReplayData_CB(80, ZK_DATA_VIDEO, "f", 1, &info), 0);
    QCOMPARE(fake::videoInputs.load(), 0);
    QCOMPARE(render.frames.load(), 0);
    QCOMPARE(impl->init(), 0);
    camera->stopReplay();
    camera->render = nullptr;
}

void tst_PlaybackDevice::liveData()
{
    // Live data through the playback wrapper: dropped without a stream or a
    // renderer, offered to the player a bounded number of times.
    auto impl = ZentrikImpl::instance();
    PlayerDevicePtr camera = makeDevice("127.0.0.5", DeviceKind::SingleByAddress, 85);
    // The fake hands out live handle 40 here too.
    QCOMPARE(camera->startRealStream(0), 40);
    const ZK_MediaHeader header = mediaHeader(false);
    QCOMPARE(ZentrikImpl::RealData_CB(40,
                                      ZK_DATA_HEADER,
                                      reinterpret_cast<const char *>(&header),
                                      sizeof(header),
                                      nullptr),
             0);
    QVERIFY(camera->livePort >= 0);
    ZK_FrameInfo info{};
    info.timestamp = 10;
    // Without a renderer or without data, a frame is refused with -1. A handle nobody owns is
    // dropped with 0.
    QCOMPARE(ZentrikImpl::RealData_CB(40, ZK_DATA_VIDEO, "f", 1, &info), -1); // no renderer
    QCOMPARE(ZentrikImpl::RealData_CB(40, ZK_DATA_VIDEO, nullptr, 0, &info), -1);
    QCOMPARE(ZentrikImpl::RealData_CB(41, ZK_DATA_VIDEO, "f", 1, &info), 0); // nobody's handle
    RecordingRender render;
    camera->render = &render;
    fake::fullBufferAnswers = 5;
    fake::videoInputs = 0;
    QCOMPARE(ZentrikImpl::RealData_CB(40, ZK_DATA_VIDEO, "f", 1, &info), 0);
    // Five full-buffer answers would refuse more than three inputs, so only three inputs are made
    // and the frame is not drawn.
    QCOMPARE(fake::videoInputs.load(), 3); // dropped after three refusals
    fake::fullBufferAnswers = 0;
    QCOMPARE(ZentrikImpl::RealData_CB(40, ZK_DATA_VIDEO, "f", 1, &info), 0);
    QCOMPARE(render.frames.load(), 1);
    QCOMPARE(camera->stopRealStream(), 0);
    // Stopping the live stream stops the renderer, takes handle 40 out of the map and sets the
    // live port to -1. A late frame is then dropped with 0.
    QVERIFY(render.stopped);
    QCOMPARE(impl->findByData(40), PlayerDevicePtr());
    QCOMPARE(camera->livePort.load(), qint64(-1));
    QCOMPARE(ZentrikImpl::RealData_CB(40, ZK_DATA_VIDEO, "f", 1, &info), 0);
    QCOMPARE(render.frames.load(), 1);
    camera->render = nullptr;
}

// A local log-in gives live mode for every stream; a platform log-in gives normal mode for device,
// cloud and live streams.
void tst_PlaybackDevice::portPlayMode_data()
{
    QTest::addColumn<LoginType>("loginType");
    QTest::addColumn<QString>("stream");
    QTest::addColumn<int>("mode");
    QTest::newRow("local, device replay") << LoginType::Local << "replay" << int(OM_PLAYMODE_LIVE);
    QTest::newRow("local, live") << LoginType::Local << "live" << int(OM_PLAYMODE_LIVE);
    QTest::newRow("platform, device replay")
            << LoginType::Platform << "replay" << int(OM_PLAYMODE_NORMAL);
    QTest::newRow("platform, cloud replay")
            << LoginType::Platform << "cloud" << int(OM_PLAYMODE_NORMAL);
    QTest::newRow("platform, live") << LoginType::Platform << "live" << int(OM_PLAYMODE_NORMAL);
}

// Every port the playback side opens gets the log-in's play mode before it
// plays: paced by the time stamps under platform log-in.
void tst_PlaybackDevice::portPlayMode()
{
    QFETCH(LoginType, loginType);
    QFETCH(QString, stream);
    QFETCH(int, mode);
    auto impl = ZentrikImpl::instance();
    const LoginType before = g_loginType;
    g_loginType = loginType;
    PlayerDevicePtr device
            = makeDevice(stream == "cloud" ? "DV_mode" : "127.0.0.7",
                         stream == "cloud" ? DeviceKind::SingleById : DeviceKind::SingleByAddress,
                         70);
    RecordingRender render;
    device->render = &render;
    const ZK_MediaHeader header = mediaHeader(false);
    const char *headerBytes = reinterpret_cast<const char *>(&header);
    // The replay port is watched unless the row is live, where it is switched to the live port.
    std::atomic<int64_t> *port = &device->replayPort;
    fake::clearCalls();
    if (stream == "replay") {
        fake::startReplayResult = 0;
        QCOMPARE(impl->startReplay(device, "20240305100000"), 0);
        ZK_FrameInfo info = replayFrame(0);
        QCOMPARE(ZentrikImpl::ReplayData_CB(
                         70, ZK_DATA_REPLAY_HEADER, headerBytes, sizeof(header), &info),
                 0);
    } else if (stream == "cloud") {
        QCOMPARE(device->startReplay(0, "20240305100000"), 0);
        Global::instance()->addRecordDevice(device, true);
        ZK_CloudReplayHeader cloudHeader{};
        std::strcpy(cloudHeader.id, "DV_mode");
        cloudHeader.media = header;
        QCOMPARE(impl->onPlatformMessage(ZK_PMSG_REPLAY_HEADER,
                                         reinterpret_cast<const char *>(&cloudHeader),
                                         sizeof(cloudHeader)),
                 0);
    } else {
        port = &device->livePort;
        QCOMPARE(device->startRealStream(0), 40);
        QCOMPARE(ZentrikImpl::RealData_CB(40, ZK_DATA_HEADER, headerBytes, sizeof(header), nullptr),
                 0);
    }
    const int opened = int(port->load());
    QVERIFY(opened >= 0);
    const QStringList calls = fake::calls();
    const int modeAt = calls.indexOf(QString("setPlayMode(%1,%2)").arg(opened).arg(mode));
    QVERIFY2(modeAt >= 0, qPrintable(calls.join(' ')));
    // Setting the mode must come before play on the same port.
    QVERIFY(modeAt < calls.indexOf(QString("play(%1)").arg(opened)));

    if (stream == "live")
        QCOMPARE(device->stopRealStream(), 0);
    else
        QCOMPARE(device->stopReplay(), 0);
    // Only the cloud row registered the device, so only it removes it.
    if (stream == "cloud")
        Global::instance()->removeRecordDevice(device);
    device->render = nullptr;
    g_loginType = before;
}

void tst_PlaybackDevice::groupChange()
{
    auto global = Global::instance();
    OnlineDevice camera{"127.0.0.31", DeviceKind::SingleByAddress, 91};
    global->addDevice(&camera);
    // Both removed lists are cleared first, so only this group change is counted.
    m_recordWnd.removed.clear();
    m_localWnd.removed.clear();
    QSignalSpy shown(&m_recordWnd, SIGNAL(devStatusChange(PlayerDevicePtr)));
    std::strcpy(camera.group, "Hall");
    global->changeDeviceGroup(&camera);
    PlayerDevicePtr record = global->findRecordDevice("127.0.0.31");
    QCOMPARE(record->group, std::string("Hall"));
    QCOMPARE(global->findLocalDevice("127.0.0.31")->group, std::string("Hall"));
    // The group change removes the device from each window once, and the record window gets one
    // status change.
    QCOMPARE(m_recordWnd.removed, QList<PlayerDevicePtr>{record});
    QCOMPARE(m_localWnd.removed.size(), 1);
    QCOMPARE(shown.count(), 1);
    global->removeDevice(&camera);
}

// The device registry's notices reach the playback records through the link
// alone: nobody calls Global for the device.
void tst_PlaybackDevice::followsTheDeviceRegistry()
{
    auto global = Global::instance();
    auto impl = ZentrikImpl::instance();
    DeviceManager registry;
    registry.addListener(playbackRegistryLink());

    OnlineDevice source{"127.0.0.41", DeviceKind::SingleByAddress, 0};
    LiveDevice *listed = nullptr;
    QCOMPARE(registry.addDevice(&source, &listed), 0);
    // A device that is only listed gets no playback record. Once it has a log-in handle and is
    // announced, both records exist and handle 81 finds the record one.
    QCOMPARE(global->findRecordDevice("127.0.0.41"), PlayerDevicePtr()); // listed, not in use yet
    listed->loginHandle = 81;                                            // its log-in
    registry.announceDevice(listed);
    PlayerDevicePtr record = global->findRecordDevice("127.0.0.41");
    PlayerDevicePtr local = global->findLocalDevice("127.0.0.41");
    QVERIFY(record && local);
    QCOMPARE(impl->getDevice(81), record);

    // The records get what the registry's record has after the change.
    registry.renameDevice(listed, "Porch");
    registry.moveDeviceToGroup(listed, "Hall");
    for (const PlayerDevicePtr &r : {record, local}) {
        QCOMPARE(r->name, std::string("Porch"));
        QCOMPARE(r->group, std::string("Hall"));
    }

    // On line: the state, then the live view's busy state.
    listed->streams[1].recording = true;
    QCOMPARE(registry.setDeviceOnline("127.0.0.41", true), listed);
    QCOMPARE(listed->state.load(), DeviceState::Online);
    QVERIFY(record->online);
    QVERIFY(record->liveRecording && local->liveRecording);
    QCOMPARE(registry.setDeviceOnline("127.0.0.41", false), listed);
    QCOMPARE(listed->state.load(), DeviceState::Offline);
    QVERIFY(!record->online);
    // An identifier only the playback side has still gets its flag.
    PlayerDevicePtr cloud = makeDevice("C0000077", DeviceKind::SingleById, 0);
    global->addRecordDevice(cloud, true);
    // An id the registry does not have returns no entry, yet the record device under it is still
    // marked online.
    QVERIFY(!registry.setDeviceOnline("C0000077", true));
    QVERIFY(cloud->online);
    global->removeRecordDevice(cloud);

    // Out of use: both records go, while the live record still has its log-in.
    registry.withdrawDevice(listed);
    QCOMPARE(listed->loginHandle, 81);
    QCOMPARE(global->findRecordDevice("127.0.0.41"), PlayerDevicePtr());
    QCOMPARE(global->findLocalDevice("127.0.0.41"), PlayerDevicePtr());

    // A listener taken off hears nothing more.
    registry.removeListener(playbackRegistryLink());
    // Announcing after the listener is removed creates nothing.
    registry.announceDevice(listed);
    QCOMPARE(global->findRecordDevice("127.0.0.41"), PlayerDevicePtr());
}

void tst_PlaybackDevice::busyStateFromTheLiveView_data()
{
    QTest::addColumn<LoginType>("loginType");
    QTest::addColumn<bool>("channel"); // the recorder's second channel, else a camera
    QTest::addColumn<int>("stream");
    QTest::addColumn<QString>("use"); // "shown", "recording" (a strategy), "saving" (by hand)
    QTest::newRow("camera shown") << LoginType::Local << false << 0 << "shown";
    QTest::newRow("camera, strategy") << LoginType::Local << false << 1 << "recording";
    QTest::newRow("camera saved") << LoginType::Local << false << 0 << "saving";
    QTest::newRow("platform channel, strategy") << LoginType::Platform << true << 0 << "recording";
    QTest::newRow("platform channel shown") << LoginType::Platform << true << 1 << "shown";
}

// What the live view does with a device reaches both playback records (or
// their channel) when the registry announces it, and goes when it ends.
void tst_PlaybackDevice::busyStateFromTheLiveView()
{
    QFETCH(LoginType, loginType);
    QFETCH(bool, channel);
    QFETCH(int, stream);
    QFETCH(QString, use);
    auto global = Global::instance();
    const LoginType before = g_loginType;
    g_loginType = loginType;
    DeviceManager registry;
    registry.addListener(playbackRegistryLink());
    OnlineDevice source{channel ? "NVR0051" : "127.0.0.51",
                        channel ? DeviceKind::RecorderById : DeviceKind::SingleByAddress,
                        0,
                        channel ? 2 : 0};
    LiveDevice *listed = nullptr;
    QCOMPARE(registry.addDevice(&source, &listed), 0);
    registry.announceDevice(listed);
    LiveDevice *live = listed;
    if (channel) {
        // On a recorder's channel the busy state is announced on the channel's own entry,
        // "NVR0051-CH-2", with channel 2.
        QCOMPARE(registry.addChannels(listed), 0);
        live = registry.findDevice("NVR0051-CH-2");
        QVERIFY(live);
        QCOMPARE(live->channel, 2);
    }
    const std::string id = channel ? "NVR0051-CH-2" : "127.0.0.51";
    // The local-playback page is built under local log-in only.
    const PlayerDevicePtr record = global->findRecordDevice(id);
    QList<PlayerDevicePtr> records{record};
    // A local record exists under local log-in only, so only then is it checked too.
    if (loginType == LoginType::Local)
        records << global->findLocalDevice(id);
    QVERIFY(!records.contains(PlayerDevicePtr()));
    // Registered before the spy, so the spy can keep the PlayerDevicePtr each signal carries.
    qRegisterMetaType<PlayerDevicePtr>();
    QSignalSpy told(&m_recordWnd, SIGNAL(devStatusChange(PlayerDevicePtr)));

    StreamSlot &slot = live->streams[stream];
    // Shown sets liveShown alone; recording or saving sets liveRecording alone.
    bool &flag = use == "shown" ? slot.shown : use == "recording" ? slot.recording : slot.saving;
    flag = true;
    registry.announceBusyState(live);
    for (const PlayerDevicePtr &r : records) {
        QCOMPARE(r->liveShown, use == "shown");
        QCOMPARE(r->liveRecording, use != "shown");
    }
    QVERIFY(told.count() >= 1);
    // The last status change names the record device.
    QCOMPARE(told.last().at(0).value<PlayerDevicePtr>(), record);

    // Clearing the flag and announcing again clears both states on every record.
    flag = false;
    registry.announceBusyState(live);
    for (const PlayerDevicePtr &r : records)
        QVERIFY(!r->liveShown && !r->liveRecording);

    registry.withdrawDevice(listed);
    registry.removeListener(playbackRegistryLink());
    g_loginType = before;
}

// A stream header comes on a library thread; the sound starts in the GUI
// thread for the cell the device is in by then, after a stop queued before it.
void tst_PlaybackDevice::soundStartsForTheCellItIsIn()
{
    GlobalAudioPlayerScope scope;
    AudioPlayer *player = globalAudioPlayer();
    QVERIFY(player);
    PlayerDevicePtr device = makeDevice("127.0.0.9", DeviceKind::SingleByAddress, 0);
    device->cellIndex = 2;
    OM_AudioHeader header{};
    header.sampleRate = 8000;
    header.sampleSize = 16;
    header.channels = 1;
    // Both calls come from another thread, and the thread is joined before the cell changes. If
    // the cell were read when the calls were made, the player would get 2.
    std::thread([&device, &header]() {
        device->closeSoundLater();
        device->openSound(&header);
    }).join();
    device->cellIndex = 5;
    // The player takes cell 5, the cell at the time the GUI thread runs the queued start. The stop
    // queued before the start does not cancel it, and the 8000 Hz format arrives.
    QTRY_COMPARE(player->identity(), 5);
    QCOMPARE(player->format().sampleRate(), 8000);
}

QTEST_MAIN(tst_PlaybackDevice)
#include "tst_PlaybackDevice.moc"
