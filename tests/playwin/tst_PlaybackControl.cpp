// Playing in the playback windows with the fake device and player library:
// speeds and the button bar, the seek a time-line click makes in each window
// for each kind and state, stalls and the ends of records (fake pause), the
// cells (current cell, menu, full screen, snapshots), a recorder's flood of
// broken-off replays, the folders of snapshots, manual recordings and
// backups, the record backup and the manual recording, and many start /
// seek / stop cycles over four cells.
#include "FakePlaybackApi.h"
#include "ReplayWindowFixtures.h"
#include "TestClips.h"
#include "tests/support/RecordingFiles.h"

#include "common/Globals.h"
#include "liveview/VideoRecordStatus.h"
#include "media/AudioPlayer.h"
#include "playback/Global.h"
#include "playback/ReplayRestarts.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "playwin/LocalVideoReplayWnd.h"
#include "playwin/MyCalendar.h"
#include "playwin/PlaybackPaths.h"
#include "playwin/RecordWnd.h"
#include "playwin/TimeLine.h"
#include "store/CmsDb.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

const QString kToday = QDate::currentDate().toString("yyyyMMdd");
const int64_t kDayStart = QDateTime(QDate::currentDate(), QTime(0, 0)).toMSecsSinceEpoch();

PlayerDevicePtr
camera(const std::string &address, int64_t handle, DeviceKind kind = DeviceKind::SingleByAddress)
{
    PlayerDevicePtr dev = PlayerDevice::create();
    dev->devId = address;
    dev->name = "cam " + address;
    dev->kind = kind;
    dev->group = "G";
    dev->online = true;
    dev->loginHandle = handle;
    std::strncpy(dev->connInfo.address, address.c_str(), sizeof(dev->connInfo.address) - 1);
    return dev;
}

// Minutes 60..119 and 180..239 recorded: two records, 01:00 and 03:00.
QString dayMap(int channelId)
{
    QString minutes(1440, 'C');
    for (int m = 60; m < 120; ++m)
        minutes[m] = 'A';
    for (int m = 180; m < 240; ++m)
        minutes[m] = 'A';
    return QString("<RESPONSE_PARAM ChannelId=\"%1\" Time=\"%2\" Stream=\"%3\"/>")
            .arg(channelId)
            .arg(kToday, minutes);
}

int countCalls(const QString &prefix)
{
    int n = 0;
    for (const QString &call : fake::calls())
        n += call.startsWith(prefix);
    return n;
}

QString lastCall(const QString &prefix)
{
    const QStringList all = fake::calls();
    for (int i = all.size() - 1; i >= 0; --i)
        if (all[i].startsWith(prefix))
            return all[i];
    return {};
}

QString boxText(ReplayWnd &window)
{
    return window.messageBox()->textLabel()->property("text").toString();
}

QPushButton *button(QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

using simtest::writeRecording;

// A replay's position as the engine keeps it: from the record's start.
double playerPosition(const PlayerDevicePtr &device, int64_t time)
{
    return double(time - int64_t(device->baseTime));
}

// The fake pause of a local file's restart and of the download waits.
std::vector<int> g_pauses;

// Holds the stop of channel 1's replays (ZK_ControlReplay code 3) until the
// test lets it go: a restart of that channel waits in its first step.
std::mutex g_stopGateMutex;
std::condition_variable g_stopGate;
bool g_holdChannelOneStops = false; // guarded by g_stopGateMutex
int (*g_passedControlReplay)(int, int, int, int, const char *) = nullptr;

int gatedControlReplay(int handle, int channel, int code, int param, const char *text)
{
    if (code == 3 && channel == 1) {
        std::unique_lock<std::mutex> lock(g_stopGateMutex);
        // Not for ever: a stop made on the GUI thread would hold the test.
        g_stopGate.wait_for(lock, std::chrono::seconds(20), [] { return !g_holdChannelOneStops; });
    }
    return g_passedControlReplay(handle, channel, code, param, text);
}

void holdChannelOneStops(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(g_stopGateMutex);
        g_holdChannelOneStops = hold;
    }
    g_stopGate.notify_all();
}

// A replay's header and one video frame at `time` (ms since 1970) from the
// library's replay thread of the log-in and channel (from 1).
void deliverFrame(int64_t loginHandle, int channel, int64_t time)
{
    ZK_MediaHeader header{};
    header.hasVideo = 1;
    std::strcpy(header.video.name, "H264");
    header.video.width = 64;
    header.video.height = 32;
    header.video.frameRate = 25;
    ZK_FrameInfo info{};
    info.frameType = 1;
    info.stream = channel - 1;
    info.timestamp = double(time);
    ZentrikImpl::ReplayData_CB(int(loginHandle),
                               ZK_DATA_REPLAY_HEADER,
                               reinterpret_cast<const char *>(&header),
                               sizeof(header),
                               &info);
    ZentrikImpl::ReplayData_CB(int(loginHandle), ZK_DATA_VIDEO, "frame", 5, &info);
}

// "<RESPONSE_PARAM ChannelId="n"/>": the text of a replay's 3002 and 3010.
QByteArray channelText(int channel)
{
    return QByteArray("<RESPONSE_PARAM ChannelId=\"") + QByteArray::number(channel) + "\"/>";
}

// A device's reply type word: the number and a failure code in the top byte.
int replyType(int number, int failure = 0)
{
    return int((unsigned(failure & 0xFF) << 24) | unsigned(number));
}

// n replay break-offs (3010 with a failure) of the channels 1..channels in turn.
void postBreakOffs(int64_t loginHandle, int channels, int n)
{
    for (int i = 0; i < n; ++i)
        Global::instance()->postAuxResponse(
                loginHandle, replyType(3010, -1), channelText(1 + i % channels).constData());
}

// Holds back the window's first "next file cannot be played" event until
// release(), which posts it again the way the pump does: what the window
// handles meanwhile comes before it, as an end the decode thread queued
// before the failure.
class FailureGate : public QObject
{
public:
    explicit FailureGate(QObject *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    ~FailureGate() override { m_window->removeEventFilter(this); }
    bool held() const { return m_held; }
    void release()
    {
        m_window->removeEventFilter(this);
        Global::instance()->postLocalSearch(
                LOCAL_REPLAY_OPEN_FAILED, m_devId.toUtf8().constData(), 0, nullptr, m_fileSerial);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (m_held || int(event->type()) != EVENT_TASK_LOCAL_SEARCH)
            return false;
        const auto *search = static_cast<KorvaneEvent *>(event)->payload<LocalSearchResult>();
        if (!search || search->kind != LOCAL_REPLAY_OPEN_FAILED)
            return false;
        m_held = true;
        m_devId = search->devId;
        m_fileSerial = search->fileSerial;
        return true;
    }

private:
    QObject *m_window;
    bool m_held = false;
    QString m_devId;
    quint64 m_fileSerial = 0;
};

} // namespace

class tst_PlaybackControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void speedSequences_data();
    void speedSequences();
    void pathBuilders_data();
    void pathBuilders();
    void downloadSpansAndProgress();
    void buttonsFollowTheDevice();
    void speedButtonsDriveTheDevice();
    void deviceWindowSeeks_data();
    void deviceWindowSeeks();
    void stallAndEndOfDay();
    void recorderChannelsKeepTheirReplays_data();
    void recorderChannelsKeepTheirReplays();
    void replayFloodAnsweredOnce_data();
    void replayFloodAnsweredOnce();
    void localWindowPlaysFiles();
    void localNextFileThatCannotBePlayed_data();
    void localNextFileThatCannotBePlayed();
    void cellsMenuAndFullScreen();
    void fullScreenHandBack_data();
    void fullScreenHandBack();
    void traceLinesGoToTheDebugOutput();
    void snapshots();
    void backupSpanIsTheOneBeforeShowing();
    void backupSpanOnAChosenDay_data();
    void backupSpanOnAChosenDay();
    void backupPanelFollowsTheChosenDay();
    void recordBackup();
    void backupDoneBoxShowsItsLines_data();
    void backupDoneBoxShowsItsLines();
    void recordBackupFailures_data();
    void recordBackupFailures();
    void manualRecording();
    void manyCyclesOverFourCells();

private:
    // A device window whose camera plays the 01:00 record of today.
    PlayerDevicePtr playingCamera(RecordWnd &window, const std::string &address, int64_t handle);
    // The same for the first channel of a recorder.
    PlayerDevicePtr playingChannel(RecordWnd &window, const std::string &address, int64_t handle);
    void localDay(const QString &address, int files);

    QTemporaryDir m_dir;
    QStringList m_boxes; // titles and texts of the modal boxes
};

void tst_PlaybackControl::initTestCase()
{
    g_loginType = LoginType::Local;
    fake::install();
    QVERIFY(m_dir.isValid());
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    Global::instance()->resetSettings();
    Global::instance()->picturePath = m_dir.filePath("picture/").toStdString();
    Global::instance()->recordPath = m_dir.filePath("backup/").toStdString();
    Global::instance()->videoPath = m_dir.filePath("video/").toStdString();
    ReplayWnd::setRestartSleep([](int ms) { g_pauses.push_back(ms); });
    ReplayRestarts::setPauseMs(0);
    ReplayWnd::setModalHook([this](QWidget *w) {
        if (auto *box = qobject_cast<QMessageBox *>(w))
            m_boxes << box->windowTitle() + "|" + box->text();
        if (auto *menu = qobject_cast<QMenu *>(w)) {
            QStringList texts;
            for (QAction *a : menu->actions())
                texts << a->text();
            m_boxes << "menu|" + texts.join(",");
        }
    });
}

void tst_PlaybackControl::init()
{
    fake::clearCalls();
    fake::startReplayResult = 0;
    fake::loginResult = 7;
    fake::saveStreamResult = 0;
    g_pauses.clear();
    m_boxes.clear();
}

void tst_PlaybackControl::cleanup()
{
    for (const auto &entry : Global::instance()->getRecordDevices())
        Global::instance()->removeRecordDevice(entry.second);
    for (const auto &entry : Global::instance()->getLocalDevices())
        Global::instance()->removeLocalDevice(entry.second);
    g_loginType = LoginType::Local;
}

PlayerDevicePtr
tst_PlaybackControl::playingCamera(RecordWnd &window, const std::string &address, int64_t handle)
{
    PlayerDevicePtr cam = camera(address, handle);
    ZentrikImpl::instance()->registerDevice(handle, cam);
    Global::instance()->addRecordDevice(cam, true);
    const int before = window.lastStart().count;
    if (!playwintest::clickDevice(window, cam->devId))
        return {};
    Global::instance()->postAuxResponse(handle, 3001, dayMap(1).toUtf8().constData());
    if (!QTest::qWaitFor([&] { return window.lastStart().count > before; }))
        return {};
    return cam;
}

PlayerDevicePtr
tst_PlaybackControl::playingChannel(RecordWnd &window, const std::string &address, int64_t handle)
{
    PlayerDevicePtr nvr = camera(address, handle, DeviceKind::RecorderByAddress);
    ZentrikImpl::instance()->registerDevice(handle, nvr);
    Global::instance()->addRecordDevice(nvr, true);
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, 1);
    PlayerDevicePtr channel = nvr->findChannel(0);
    const int before = window.lastStart().count;
    if (!channel || !playwintest::clickDevice(window, channel->devId))
        return {};
    Global::instance()->postAuxResponse(handle, 3001, dayMap(1).toUtf8().constData());
    if (!QTest::qWaitFor([&] { return window.lastStart().count > before; }))
        return {};
    return channel;
}

// ------------------------------------------------------------ pure rules

void tst_PlaybackControl::speedSequences_data()
{
    QTest::addColumn<bool>("fast");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("presses");
    QTest::newRow("fast from normal") << true << 0 << QList<int>{2, 4, 8, 16, 32, 0, 2};
    QTest::newRow("slow from normal") << false << 0 << QList<int>{-2, -4, -8, -16, -32, 0};
    QTest::newRow("slow from fast 4") << false << 4 << QList<int>{-8, -16, -32, 0};
    // From a slow speed the fast button ends at normal speed too (never past 32 either way).
    QTest::newRow("fast from slow -4") << true << -4 << QList<int>{-8, -16, -32, 0};
}

void tst_PlaybackControl::speedSequences()
{
    QFETCH(bool, fast);
    QFETCH(int, from);
    QFETCH(QList<int>, presses);
    int speed = from;
    for (int expected : presses) {
        speed = fast ? ReplayWnd::nextFastSpeed(speed) : ReplayWnd::nextSlowSpeed(speed);
        QCOMPARE(speed, expected);
    }
}

void tst_PlaybackControl::pathBuilders_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    const QDate day(2024, 3, 5);
    QTest::newRow("local snapshot")
            << PlaybackPaths::localSnapshotFolder("/p/picture/", "192.168.1.20", 0)
            << "/p/picture/192.168.1.20/CH_01/";
    QTest::newRow("local snapshot, no separator")
            << PlaybackPaths::localSnapshotFolder("/p/picture", "A", 1) << "/p/picture/A/CH_02/";
    QTest::newRow("local snapshot, unsafe address")
            << PlaybackPaths::localSnapshotFolder("/p/", "../../etc", 0) << "/p/.__.__etc/CH_01/";
    QTest::newRow("local snapshot, camera (no channel)")
            << PlaybackPaths::localSnapshotFolder("/p/", "A", -1) << "/p/A/CH_00/";
    QTest::newRow("device snapshot, single")
            << PlaybackPaths::dayFolder("/s/", "A", DeviceKind::SingleByAddress, -1, day)
            << "/s/A/20240305/";
    QTest::newRow("device snapshot, channel")
            << PlaybackPaths::dayFolder("/s/", "A", DeviceKind::RecorderByAddress, 0, day)
            << "/s/A/20240305/CH_01/";
    QTest::newRow("manual, cloud channel")
            << PlaybackPaths::dayFolder(PlaybackPaths::folderBase("", "/app", "/video"),
                                        "ABC-CH-2",
                                        DeviceKind::RecorderById,
                                        1,
                                        day)
            << "/app/video/ABC/20240305/CH_02/";
    QTest::newRow("manual, cloud camera")
            << PlaybackPaths::dayFolder("/r/", "ABC", DeviceKind::SingleById, -1, day)
            << "/r/ABC/20240305/";
    QTest::newRow("backslash kept")
            << PlaybackPaths::folderBase("C:\\rec\\", "/app", "/video") << "C:\\rec\\";
    QTest::newRow("unsafe cloud id")
            << PlaybackPaths::dayFolder("/r/", "a/b\\c", DeviceKind::SingleById, -1, day)
            << "/r/a_b_c/20240305/";
    QTest::newRow("long channel id cut") << PlaybackPaths::dayFolder(
            "/r/", "ABCDEFGHIJKLMNOPQRSTUVWXYZ-CH-1", DeviceKind::RecorderById, 0, day)
                                         << "/r/ABCDEFGHIJKLMNOPQRST/20240305/CH_01/";
    QTest::newRow("backup") << PlaybackPaths::backupFolder("/b/", "192.168.1.20", 0)
                                       + PlaybackPaths::backupFile(
                                               QDateTime(QDate(2024, 1, 31), QTime(23, 59, 0)))
                            << "/b/192.168.1.20/CH_01/20240131235900.mp4";
    QTest::newRow("suffixes") << PlaybackPaths::snapshotSuffix(0) + PlaybackPaths::snapshotSuffix(1)
                                         + PlaybackPaths::snapshotSuffix(2)
                                         + PlaybackPaths::snapshotSuffix(7)
                              << ".jpg.bmp.yuv";
}

void tst_PlaybackControl::pathBuilders()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void tst_PlaybackControl::downloadSpansAndProgress()
{
    const QDateTime noon(QDate(2024, 3, 5), QTime(12, 0, 0));
    struct Span
    {
        QDateTime start, end;
        RecordWnd::SpanCheck expected;
    };
    const Span spans[] = {
            {noon, noon, RecordWnd::SpanNotBefore},
            {noon, noon.addMSecs(500), RecordWnd::SpanNotBefore}, // the same second
            {noon.addSecs(1), noon, RecordWnd::SpanNotBefore},
            {noon, noon.addSecs(1), RecordWnd::SpanOk},
            {QDateTime(QDate(2024, 3, 5), QTime(23, 50)),
             QDateTime(QDate(2024, 3, 6), QTime(0, 10)),
             RecordWnd::SpanOtherDay},
    };
    for (const Span &s : spans)
        QCOMPARE(RecordWnd::checkDownloadSpan(s.start, s.end), s.expected);

    struct Progress
    {
        const char *text;
        bool ok;
        QString pos;
    };
    const Progress texts[] = {
            {"<RESPONSE_PARAM DownloadPos=\"37\"/>", true, "37"},
            {"<RESPONSE_PARAM DownloadPos=\"100\"/>", true, "100"},
            {"<RESPONSE_PARAM/>", true, ""},
            {"<OTHER DownloadPos=\"5\"/>", false, ""},
            {"not xml", false, ""},
            {nullptr, false, ""},
    };
    for (const Progress &p : texts) {
        QString pos;
        QCOMPARE(RecordWnd::parseDownloadProgress(p.text, &pos), p.ok);
        QCOMPARE(pos, p.pos);
    }
}

// ------------------------------------------------------------ playing

void tst_PlaybackControl::buttonsFollowTheDevice()
{
    GlobalAudioPlayerScope audioScope; // before the window, which follows its sound flag
    AudioPlayer *audio = globalAudioPlayer();
    QVERIFY(audio);
    RecordWnd window;
    const char *bar[]
            = {"btn_play", "btn_stop", "btn_fast", "btn_capture", "btn_full_screen", "btn_volume"};
    for (const char *name : bar)
        QVERIFY2(!button(window, name)->isEnabled(), name);
    QVERIFY(!button(window, "btn_play")->isChecked());

    PlayerDevicePtr cam = playingCamera(window, "10.20.0.1", 101);
    QVERIFY(cam);
    QCOMPARE(window.lastStart().count, 1);
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QCOMPARE(window.cellDevice(0), cam);
    QCOMPARE(countCalls("startReplay(101,0,"), 1);
    for (const char *name : bar)
        QVERIFY2(button(window, name)->isEnabled(), name);
    QVERIFY(button(window, "btn_play")->isChecked());
    QCOMPARE(button(window, "btn_play")->toolTip(), QString("Pause"));

    // Pause, play: the device's state and the button agree.
    button(window, "btn_play")->click();
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_PAUSED));
    QVERIFY(!button(window, "btn_play")->isChecked());
    QVERIFY(!button(window, "btn_fast")->isEnabled());
    QVERIFY(!button(window, "btn_capture")->isEnabled());
    QCOMPARE(lastCall("controlReplay(101,0,"), QString("controlReplay(101,0,2,0,null)"));
    button(window, "btn_play")->click();
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QVERIFY(button(window, "btn_play")->isChecked());
    QCOMPARE(lastCall("controlReplay(101,0,"), QString("controlReplay(101,0,1,0,null)"));

    // Paused near the end of the day's last record: play does nothing and
    // the button says so.
    button(window, "btn_play")->click();
    const std::vector<ArchiveRecordPtr> records = cam->getRecords();
    QCOMPARE(records.size(), size_t(2));
    cam->setCurrentRecord(records.back(), 1);
    cam->baseTime = double(records.back()->start);
    cam->position = playerPosition(cam, records.back()->start + records.back()->duration);
    QVERIFY(cam->isRecordNearEnd());
    button(window, "btn_play")->click();
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_PAUSED));
    QVERIFY(!button(window, "btn_play")->isChecked());

    // Stop: the cell is let go, the cursor goes, play is offered.
    cam->position = 0;
    button(window, "btn_stop")->click();
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
    QVERIFY(!window.cellDevice(0));
    QCOMPARE(cam->cellIndex, -1);
    QCOMPARE(window.timeLine()->currentTime(), int64_t(0));
    QVERIFY(!button(window, "btn_play")->isChecked());
    // Play on a stopped device: its current record again from its start.
    fake::clearCalls();
    emit button(window, "btn_play")->clicked(true);
    QCOMPARE(window.lastStart().count, 2);
    QCOMPARE(window.lastStart().time, records.back()->start);
    QCOMPARE(window.cellDevice(0), cam);
    QCOMPARE(countCalls("startReplay(101,0,"), 1);
    QVERIFY(button(window, "btn_play")->isChecked());

    // The cursor follows the playing time (the frames' own time).
    cam->position = playerPosition(cam, records.back()->start + 5000);
    window.onUpdateSurface();
    QCOMPARE(window.timeLine()->currentTime(), records.back()->start + 5000);
    QCOMPARE(window.seekTime(), records.back()->start + 5000);

    // Volume: the button switches the global player's sound, the slider sets
    // its volume, and the button follows the sound flag set elsewhere.
    button(window, "btn_volume")->click();
    QVERIFY(!audio->isVolumeEnabled());
    QVERIFY(button(window, "btn_volume")->isChecked());
    button(window, "btn_volume")->click();
    QVERIFY(audio->isVolumeEnabled());
    QVERIFY(!button(window, "btn_volume")->isChecked());
    auto *slider = window.findChild<QSlider *>("sld_volume");
    QVERIFY(slider);
    slider->setValue(40);
    QCOMPARE(audio->volume(), 0.4);
    slider->setValue(100);
    QCOMPARE(audio->volume(), 1.0);
    audio->setVolumeEnabled(false);
    QVERIFY(button(window, "btn_volume")->isChecked());
    audio->setVolumeEnabled(true);
    QVERIFY(!button(window, "btn_volume")->isChecked());
    // A refreshed bar shows the sound flag as it is.
    audio->setVolumeEnabled(false);
    window.onUpdatePlayButtons();
    QVERIFY(button(window, "btn_volume")->isChecked());
    audio->setVolumeEnabled(true);
    window.stopAllReplay();
}

void tst_PlaybackControl::speedButtonsDriveTheDevice()
{
    RecordWnd window;
    PlayerDevicePtr cam = playingCamera(window, "10.21.0.1", 111);
    QVERIFY(cam);
    VideoWidget *cell = window.videoWnd()->cell(0);
    for (int expected : {2, 4, 8, 16, 32}) {
        button(window, "btn_fast")->click();
        QCOMPARE(int(cam->speed), expected);
        QCOMPARE(cell->overlayText(), QString("%1X").arg(expected));
        QCOMPARE(lastCall("controlReplay(111,0,"),
                 QString("controlReplay(111,0,4,%1,null)").arg(expected));
    }
    button(window, "btn_fast")->click();
    QCOMPARE(int(cam->speed), 0);
    QVERIFY(cell->overlayText().isEmpty());
    // Slow (hidden button): no label.
    window.onBtnSlowClicked(true);
    QCOMPARE(int(cam->speed), -2);
    QCOMPARE(lastCall("controlReplay(111,0,"), QString("controlReplay(111,0,5,-2,null)"));
    QVERIFY(cell->overlayText().isEmpty());
    // Step: play unchecked, the state kept, play resumes.
    window.onBtnFrameSkipClicked(true);
    QCOMPARE(int(cam->speed), 0);
    QCOMPARE(lastCall("controlReplay(111,0,"), QString("controlReplay(111,0,7,0,null)"));
    QVERIFY(!button(window, "btn_play")->isChecked());
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    emit button(window, "btn_play")->clicked(true);
    QCOMPARE(lastCall("controlReplay(111,0,"), QString("controlReplay(111,0,1,0,null)"));
    // Next and previous record through the time line.
    const std::vector<ArchiveRecordPtr> records = cam->getRecords();
    window.onBtnNextClicked(true);
    QCOMPARE(cam->getCurrentRecord(), records.back());
    window.onBtnNextClicked(true); // none after the last
    QCOMPARE(cam->getCurrentRecord(), records.back());
    window.onBtnPrevClicked(true);
    QCOMPARE(cam->getCurrentRecord(), records.front());
}

// window device: state before the click x same or other record -> starts, resumed, seek
void tst_PlaybackControl::deviceWindowSeeks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("otherRecord");
    QTest::addColumn<int>("starts");
    QTest::addColumn<bool>("resumed");
    QTest::addColumn<bool>("seekSent");
    const int playing = ReplayWnd::PLAY_STATE_PLAYING, paused = ReplayWnd::PLAY_STATE_PAUSED,
              stopped = ReplayWnd::PLAY_STATE_STOPPED;
    QTest::newRow("camera stopped") << 0 << stopped << false << 1 << false << true;
    QTest::newRow("camera playing, same") << 0 << playing << false << 0 << false << true;
    QTest::newRow("camera playing, other: seeks across")
            << 0 << playing << true << 0 << false << true;
    QTest::newRow("camera paused: resumed") << 0 << paused << true << 0 << true << true;
    QTest::newRow("channel stopped: no seek") << 1 << stopped << false << 1 << false << false;
    QTest::newRow("channel playing") << 1 << playing << true << 0 << false << true;
    QTest::newRow("channel paused") << 1 << paused << false << 0 << true << true;
}

void tst_PlaybackControl::deviceWindowSeeks()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(bool, otherRecord);
    QFETCH(int, starts);
    QFETCH(bool, resumed);
    QFETCH(bool, seekSent);

    RecordWnd window;
    PlayerDevicePtr dev;
    if (kind == 0) {
        dev = playingCamera(window, "10.22.0.1", 121);
    } else {
        PlayerDevicePtr nvr = camera("10.22.0.2", 122, DeviceKind::RecorderByAddress);
        ZentrikImpl::instance()->registerDevice(122, nvr);
        Global::instance()->addRecordDevice(nvr, true);
        Global::instance()->recordTaskObject()->createChannelChildren(nvr, 2);
        dev = nvr->findChannel(1);
        QVERIFY(playwintest::clickDevice(window, dev->devId));
        Global::instance()->postAuxResponse(122, 3001, dayMap(2).toUtf8().constData());
        QTRY_COMPARE(window.lastStart().count, 1);
    }
    QVERIFY(dev);
    const std::vector<ArchiveRecordPtr> records = dev->getRecords();
    QCOMPARE(records.size(), size_t(2));
    if (state == ReplayWnd::PLAY_STATE_PAUSED)
        window.onBtnPlayClicked(false);
    else if (state == ReplayWnd::PLAY_STATE_STOPPED)
        window.onBtnStopClicked(true);
    QCOMPARE(int(dev->playState), state);
    fake::clearCalls();
    const int before = window.lastStart().count;
    const ArchiveRecordPtr record = otherRecord ? records.back() : records.front();
    const int64_t time = record->start + 930500; // 15 min 30.5 s in
    window.onTimeLineRecordSelected(record, otherRecord ? 1 : 0, time);
    QCOMPARE(window.lastStart().count - before, starts);
    QCOMPARE(window.currentDevice(), dev);
    QCOMPARE(dev->cellIndex, window.currentCell());
    QCOMPARE(dev->getCurrentRecord(), record);
    QCOMPARE(int(dev->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QVERIFY(button(window, "btn_play")->isChecked());
    const QString prefix
            = QString("controlReplay(%1,%2,").arg(dev->loginHandle).arg(dev->channel + 1);
    QCOMPARE(countCalls(prefix + "1,"), resumed ? 1 : 0);
    const QString text = QDateTime::fromMSecsSinceEpoch(time).toString("yyyyMMddHHmmss");
    QCOMPARE(countCalls(prefix + "6,0," + text + ")"), seekSent ? 1 : 0);
    if (starts)
        QCOMPARE(countCalls(QString("startReplay(%1,%2,%3)")
                                    .arg(dev->loginHandle)
                                    .arg(dev->channel + 1)
                                    .arg(text)),
                 1);
}

void tst_PlaybackControl::stallAndEndOfDay()
{
    RecordWnd window;
    PlayerDevicePtr cam = playingCamera(window, "10.23.0.1", 131);
    QVERIFY(cam);
    const std::vector<ArchiveRecordPtr> records = cam->getRecords();
    cam->replayRunning = true;
    cam->position = playerPosition(cam, records.front()->start + 61000);
    fake::clearCalls();
    // A stall in the middle: played on where it stalled, after the restart's
    // pause, which the GUI thread does not wait for.
    emit window.videoWnd()->cell(0)->renderTimeout(0);
    QVERIFY(g_pauses.empty());
    const int64_t stalledAt = records.front()->start + 61000;
    QCOMPARE(window.lastStart().time, stalledAt);
    QTRY_COMPARE(countCalls(QString("startReplay(131,0,%1)")
                                    .arg(QDateTime::fromMSecsSinceEpoch(stalledAt).toString(
                                            "yyyyMMddHHmmss"))),
                 1);
    QCOMPARE(window.cellDevice(0), cam);
    // The restarted replay draws into its cell again.
    QCOMPARE(cam->render, static_cast<ReplayRender *>(window.videoWnd()->cell(0)));
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_PLAYING));

    // Near the end of the day's last record: stopped, the bar disabled.
    cam->replayRunning = true;
    cam->setCurrentRecord(records.back(), 1);
    cam->baseTime = double(records.back()->start);
    cam->position = playerPosition(cam, records.back()->start + records.back()->duration - 1000);
    g_pauses.clear();
    emit window.videoWnd()->cell(0)->renderTimeout(0);
    QVERIFY(g_pauses.empty());
    QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
    QVERIFY(!window.cellDevice(0));
    QVERIFY(!button(window, "btn_stop")->isEnabled());
    QVERIFY(!button(window, "btn_play")->isChecked());
    // A cell with no device, or a device whose replay is closed: nothing.
    emit window.videoWnd()->cell(2)->renderTimeout(2);
    QVERIFY(g_pauses.empty());
}

void tst_PlaybackControl::recorderChannelsKeepTheirReplays_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("refused: too many connections") << "refused";
    QTest::newRow("broken off") << "broken";
    QTest::newRow("no picture for 15 s") << "stall";
}

// Two channels of one recorder play in cells 0 and 1 on its one log-in; cell
// 0 is current. What befalls channel 2's replay reaches that replay alone: a
// refusal stops its cell (with the hint), a break-off starts it again once,
// a stall restarts its cell; channel 1 plays on under its own key.
void tst_PlaybackControl::recorderChannelsKeepTheirReplays()
{
    QFETCH(QString, event);
    RecordWnd window;
    auto impl = ZentrikImpl::instance();
    PlayerDevicePtr nvr = camera("10.29.0.1", 191, DeviceKind::RecorderByAddress);
    impl->registerDevice(191, nvr);
    Global::instance()->addRecordDevice(nvr, true);
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, 2);
    std::vector<PlayerDevicePtr> channels;
    for (int i = 0; i < 2; ++i) {
        PlayerDevicePtr channel = nvr->findChannel(i);
        QVERIFY(channel);
        const int before = window.lastStart().count;
        QVERIFY(playwintest::clickDevice(window, channel->devId));
        Global::instance()->postAuxResponse(191, 3001, dayMap(i + 1).toUtf8().constData());
        QTRY_VERIFY(window.lastStart().count > before);
        QCOMPARE(window.cellDevice(i), channel);
        channels.push_back(channel);
    }
    emit window.videoWnd()->cell(0)->checked();
    QCOMPARE(window.currentDevice(), channels[0]);
    QCOMPARE(impl->findDeviceReplay(191, 1), channels[0]);
    QCOMPARE(impl->findDeviceReplay(191, 2), channels[1]);

    fake::clearCalls();
    const QByteArray named = "<RESPONSE_PARAM ChannelId=\"2\"/>";
    if (event == "refused")
        Global::instance()->postAuxResponse(
                191, int((unsigned(-14 & 0xFF) << 24) | 3002), named.constData());
    else if (event == "broken")
        Global::instance()->postAuxResponse(191, int(0xFF000000u | 3010u), named.constData());
    else
        emit window.videoWnd()->cell(1)->renderTimeout(1);
    QVERIFY(playwintest::repliesHandled(window));
    // A restart stops on a worker and starts after its pause.
    if (event != "refused")
        QTRY_COMPARE(countCalls("startReplay(191,2,"), 1);

    // Only channel 2's replay was touched.
    QCOMPARE(fake::calls().filter("controlReplay("), QStringList{"controlReplay(191,2,3,0,null)"});
    QVERIFY(!fake::calls().join(' ').contains("startReplay(191,1,"));
    if (event == "refused") {
        QVERIFY(!window.cellDevice(1));
        QCOMPARE(int(channels[1]->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
        QCOMPARE(impl->findDeviceReplay(191, 2), PlayerDevicePtr());
        QCOMPARE(boxText(window), QString("The maximum number of connections has been reached"));
    } else {
        QCOMPARE(countCalls("startReplay(191,2,"), 1);
        QCOMPARE(window.cellDevice(1), channels[1]);
        QCOMPARE(int(channels[1]->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
        QCOMPARE(impl->findDeviceReplay(191, 2), channels[1]);
    }
    QCOMPARE(window.currentDevice(), channels[0]);
    QCOMPARE(window.cellDevice(0), channels[0]);
    QCOMPARE(int(channels[0]->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QCOMPARE(impl->findDeviceReplay(191, 1), channels[0]);
    window.stopAllReplay();
}

void tst_PlaybackControl::replayFloodAnsweredOnce_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("2,000 break-offs over four channels, twice") << "flood";
    QTest::newRow("the operator stops channel 2 meanwhile") << "stop";
    QTest::newRow("the operator seeks and pauses channel 1 meanwhile") << "seek";
    QTest::newRow("channel 2 refused until the device let the old connection go") << "refused";
    QTest::newRow("channel 2 refused every time") << "refusedForGood";
}

// Four channels of one recorder play in cells 0-3 on one log-in; the recorder
// sends 2,000 break-offs (3010 with a failure) of channels 1-4 in turn. Each
// channel is restarted once: the first message starts its restart, the others
// come while it runs and are dropped. The operator's stop during the restart
// wins, a seek and a pause given meanwhile reach the new replay, and a
// restart refused for too many connections is started again a few times
// before the cell stops with the hint. Afterwards every cell that was not
// stopped plays its own channel and takes the operator's controls.
void tst_PlaybackControl::replayFloodAnsweredOnce()
{
    QFETCH(QString, event);
    RecordWnd window;
    auto impl = ZentrikImpl::instance();
    ReplayRestarts *restarts = Global::instance()->replayRestarts();
    const int64_t h = 197;
    PlayerDevicePtr nvr = camera("10.29.0.7", h, DeviceKind::RecorderByAddress);
    impl->registerDevice(h, nvr);
    Global::instance()->addRecordDevice(nvr, true);
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, 4);
    std::vector<PlayerDevicePtr> channels;
    for (int i = 0; i < 4; ++i) {
        PlayerDevicePtr channel = nvr->findChannel(i);
        QVERIFY(channel);
        const int before = window.lastStart().count;
        QVERIFY(playwintest::clickDevice(window, channel->devId));
        Global::instance()->postAuxResponse(h, 3001, dayMap(i + 1).toUtf8().constData());
        QTRY_VERIFY(window.lastStart().count > before);
        QCOMPARE(window.cellDevice(i), channel);
        channels.push_back(channel);
    }
    g_passedControlReplay = fake::library().zk.controlReplay;
    fake::library().zk.controlReplay = &gatedControlReplay;
    const auto restoreControl = qScopeGuard([] {
        holdChannelOneStops(false);
        fake::library().zk.controlReplay = g_passedControlReplay;
    });
    const QString hint("The maximum number of connections has been reached");
    const QString boxBefore = boxText(window);
    auto starts = [h](int channel) {
        return countCalls(QString("startReplay(%1,%2,").arg(h).arg(channel));
    };
    auto stops = [h](int channel) {
        return countCalls(QString("controlReplay(%1,%2,3,").arg(h).arg(channel));
    };
    auto answer = [h](int channel, int failure) {
        Global::instance()->postAuxResponse(
                h, replyType(3002, failure), channelText(channel).constData());
    };
    fake::clearCalls();
    std::vector<int> stopped; // the channels (from 1) the event stops

    if (event == "flood") {
        for (int round = 1; round <= 2; ++round) {
            postBreakOffs(h, 4, 2000);
            QVERIFY(playwintest::repliesHandled(window));
            for (int c = 1; c <= 4; ++c) {
                QTRY_COMPARE(starts(c), round);
                answer(c, 0);
            }
            QVERIFY(playwintest::repliesHandled(window));
            for (int c = 1; c <= 4; ++c) {
                QCOMPARE(starts(c), round);
                QCOMPARE(stops(c), round);
                QVERIFY(!restarts->isUnderWay(channels[size_t(c - 1)].get()));
            }
        }
    } else if (event == "stop") {
        postBreakOffs(h, 4, 1000);
        QVERIFY(playwintest::repliesHandled(window));
        QVERIFY(restarts->isUnderWay(channels[1].get()));
        emit window.videoWnd()->cell(1)->checked();
        QCOMPARE(window.currentDevice(), channels[1]);
        button(window, "btn_stop")->click();
        QVERIFY(!restarts->isUnderWay(channels[1].get()));
        const int startsAtStop = starts(2);
        postBreakOffs(h, 4, 1000);
        QVERIFY(playwintest::repliesHandled(window));
        for (int c : {1, 3, 4}) {
            QTRY_COMPARE(starts(c), 1);
            answer(c, 0);
        }
        QVERIFY(playwintest::repliesHandled(window));
        QCOMPARE(starts(2), startsAtStop);
        stopped = {2};
    } else if (event == "seek") {
        holdChannelOneStops(true);
        postBreakOffs(h, 4, 2000);
        QVERIFY(playwintest::repliesHandled(window));
        QVERIFY(restarts->isBeforeStart(channels[0].get()));
        emit window.videoWnd()->cell(0)->checked();
        QCOMPARE(window.currentDevice(), channels[0]);
        const ArchiveRecordPtr other = channels[0]->getRecords().back();
        const int64_t sought = other->start + 120000;
        window.onTimeLineRecordSelected(other, 1, sought);
        window.onBtnPlayClicked(false);
        QCOMPARE(int(channels[0]->playState), int(ReplayWnd::PLAY_STATE_PAUSED));
        // Nothing reaches the replay being stopped.
        QCOMPARE(countCalls(QString("controlReplay(%1,1,6,").arg(h)), 0);
        QCOMPARE(countCalls(QString("controlReplay(%1,1,2,").arg(h)), 0);
        holdChannelOneStops(false);
        for (int c = 1; c <= 4; ++c) {
            QTRY_COMPARE(starts(c), 1);
            answer(c, 0);
        }
        QCOMPARE(lastCall(QString("startReplay(%1,1,").arg(h)),
                 QString("startReplay(%1,1,%2)")
                         .arg(h)
                         .arg(QDateTime::fromMSecsSinceEpoch(sought).toString("yyyyMMddHHmmss")));
        // Paused once the new replay is answered.
        QTRY_COMPARE(countCalls(QString("controlReplay(%1,1,2,0,null)").arg(h)), 1);
        QCOMPARE(int(channels[0]->playState), int(ReplayWnd::PLAY_STATE_PAUSED));
    } else {
        const bool forGood = event == "refusedForGood";
        postBreakOffs(h, 4, 2000);
        QVERIFY(playwintest::repliesHandled(window));
        for (int c = 1; c <= 4; ++c)
            QTRY_COMPARE(starts(c), 1);
        for (int c : {1, 3, 4})
            answer(c, 0);
        const int refusals = forGood ? ReplayRestarts::kMaxRefusals : 2;
        for (int refusal = 1; refusal <= refusals; ++refusal) {
            answer(2, -14);
            // The refused replay is let go and started again after a pause.
            QTRY_COMPARE(starts(2), 1 + refusal);
            QCOMPARE(stops(2), 1 + refusal);
            QCOMPARE(window.cellDevice(1), channels[1]);
            QCOMPARE(boxText(window), boxBefore);
        }
        answer(2, forGood ? -14 : 0);
        QVERIFY(playwintest::repliesHandled(window));
        QCOMPARE(starts(2), 1 + refusals);
        if (forGood) {
            QCOMPARE(boxText(window), hint);
            stopped = {2};
        } else {
            QCOMPARE(boxText(window), boxBefore);
        }
    }

    for (int c = 1; c <= 4; ++c) {
        const PlayerDevicePtr &channel = channels[size_t(c - 1)];
        QVERIFY2(starts(c) <= 1 + ReplayRestarts::kMaxRefusals, qPrintable(QString::number(c)));
        if (std::find(stopped.begin(), stopped.end(), c) != stopped.end()) {
            QVERIFY(!window.cellDevice(c - 1));
            QCOMPARE(int(channel->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
            QCOMPARE(impl->findDeviceReplay(h, c), PlayerDevicePtr());
            continue;
        }
        // Its cell shows its channel's next frame.
        QCOMPARE(window.cellDevice(c - 1), channel);
        QCOMPARE(channel->render, static_cast<ReplayRender *>(window.videoWnd()->cell(c - 1)));
        QCOMPARE(impl->findDeviceReplay(h, c), channel);
        QVERIFY(channel->replayRunning);
        deliverFrame(h, c, int64_t(channel->baseTime) + 5000 + 1000 * c);
        QCOMPARE(channel->position.load(), double(5000 + 1000 * c));
    }
    // The operator's pause and play reach channel 1's replay.
    emit window.videoWnd()->cell(0)->checked();
    window.onBtnPlayClicked(false);
    QCOMPARE(lastCall(QString("controlReplay(%1,1,").arg(h)),
             QString("controlReplay(%1,1,2,0,null)").arg(h));
    window.onBtnPlayClicked(true);
    QCOMPARE(lastCall(QString("controlReplay(%1,1,").arg(h)),
             QString("controlReplay(%1,1,1,0,null)").arg(h));
    window.stopAllReplay();
}

void tst_PlaybackControl::localDay(const QString &address, int files)
{
    const QString day = m_dir.path() + "/record/" + address + "/" + kToday;
    QVERIFY(QDir().mkpath(day));
    const char *names[] = {"093000-av-0", "101500-av-0", "110000-av-0"};
    for (int i = 0; i < files; ++i)
        QVERIFY(!writeRecording(day, names[i]).empty());
    ZentrikTask::setExtraRecordRoots({m_dir.path()});
}

void tst_PlaybackControl::localWindowPlaysFiles()
{
    localDay("127.0.0.21", 2);
    LocalVideoReplayWnd window;
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PlayerDevicePtr local = camera("127.0.0.21", 0);
    local->localMode = true;
    Global::instance()->addLocalDevice(local, true);
    QVERIFY(playwintest::clickDevice(window, local->devId));
    QTRY_COMPARE(window.timeLine()->records().size(), size_t(2));
    QTRY_COMPARE(window.lastStart().count, 1);
    const std::vector<ArchiveRecordPtr> records = window.timeLine()->records();
    QCOMPARE(int(local->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QCOMPARE(window.cellDevice(0), local);
    QTRY_VERIFY(fake::decodedFrames > 0);

    // Same record: a seek by seconds, no restart; paused first: resumed.
    window.onBtnPlayClicked(false);
    fake::clearCalls();
    window.onTimeLineRecordSelected(records.front(), 0, records.front()->start + 2000);
    QCOMPARE(window.lastStart().count, 1);
    QCOMPARE(int(local->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QCOMPARE(countCalls("seekRecordFile("), 1);
    QVERIFY(lastCall("seekRecordFile(").endsWith(",2)"));
    // Other record: the cell restarts with it, then seeks.
    window.onTimeLineRecordSelected(records.back(), 1, records.back()->start + 1000);
    QCOMPARE(window.lastStart().count, 2);
    QCOMPARE(window.lastStart().record, records.back());
    QVERIFY(lastCall("seekRecordFile(").endsWith(",1)"));

    // End of a file with a later one: the cell goes on with the next file at
    // its beginning. Nothing stops and nothing waits in the GUI thread: no
    // restart pause, and the file's own pump opens the next file and closes
    // the one before.
    window.onTimeLineRecordSelected(records.front(), 0, records.front()->start);
    QCOMPARE(window.lastStart().count, 3);
    g_pauses.clear();
    fake::clearCalls();
    const int guiOpens = fake::guiThreadOpens;
    const uint64_t first = local->localFileSerial();
    window.onLocalRecordEnd(local->devId, first);
    QVERIFY(g_pauses.empty());
    QCOMPARE(window.lastStart().count, 4);
    QCOMPARE(window.lastStart().record, records.back());
    QCOMPARE(window.lastStart().time, records.back()->start);
    QCOMPARE(int(local->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QCOMPARE(window.cellDevice(0), local);
    QVERIFY(window.videoWnd()->cell(0)->isPlaying());
    // The same end told again (the reader's after the player's), before and
    // after the next file opened: no further record.
    window.onLocalRecordEnd(local->devId, first);
    QTRY_COMPARE(countCalls("closeRecordFile("), 1);
    QTRY_COMPARE(local->localFileSerial(), first + 1);
    window.onLocalRecordEnd(local->devId, first);
    QCOMPARE(window.lastStart().count, 4);
    QCOMPARE(local->getCurrentRecord(), records.back());
    QCOMPARE(countCalls("openRecordFile("), 1);
    QCOMPARE(fake::guiThreadOpens.load(), guiOpens);
    // The stale ends moved nothing: the last file plays on.
    QCOMPARE(int(local->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QVERIFY(window.videoWnd()->cell(0)->isPlaying());
    const int framesBefore = fake::decodedFrames;
    const double positionBefore = local->position;
    QTRY_VERIFY(fake::decodedFrames >= framesBefore + 10 && local->position > positionBefore);
    // End of the last: paused, black, "Play".
    window.onLocalRecordEnd(local->devId);
    QCOMPARE(window.lastStart().count, 4);
    QCOMPARE(int(local->playState), int(ReplayWnd::PLAY_STATE_PAUSED));
    QVERIFY(window.videoWnd()->cell(0)->isStopped());
    QVERIFY(!button(window, "btn_play")->isChecked());

    // A file that cannot be opened: the message, the cell empty, stopped.
    window.onBtnStopClicked(true);
    auto broken = std::make_shared<ArchiveRecord>(*records.front());
    broken->filePath = m_dir.filePath("missing.zkr").toStdString();
    window.onTimeLineRecordSelected(broken, 0, broken->start);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.front(), QString("Hint|Local video playback failed"));
    QCOMPARE(int(local->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
    QVERIFY(!window.cellDevice(0));
    window.stopAllReplay();
}

void tst_PlaybackControl::localNextFileThatCannotBePlayed_data()
{
    QTest::addColumn<bool>("endToldAgain");
    QTest::addColumn<QString>("address"); // a day folder of its own
    QTest::newRow("end told once") << false << "127.0.0.22";
    QTest::newRow("end told again before the failure is handled") << true << "127.0.0.23";
}

// The middle file of a local day is gone when the replay gets to it: the
// hint of a start that fails, once, and the cell stopped and let go, also
// when the end of the file before is told again (the decode thread's last
// frames) after the pump gave up on the next file and before the window
// learnt of it. The file after the missing one is never opened.
void tst_PlaybackControl::localNextFileThatCannotBePlayed()
{
    QFETCH(bool, endToldAgain);
    QFETCH(QString, address);
    localDay(address, 3);
    LocalVideoReplayWnd window;
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PlayerDevicePtr local = camera(address.toStdString(), 0);
    local->localMode = true;
    Global::instance()->addLocalDevice(local, true);
    QVERIFY(playwintest::clickDevice(window, local->devId));
    QTRY_COMPARE(window.lastStart().count, 1);
    const std::vector<ArchiveRecordPtr> records = window.timeLine()->records();
    QCOMPARE(records.size(), size_t(3));
    QVERIFY(QFile::remove(QString::fromStdString(records[1]->filePath)));
    fake::clearCalls();

    FailureGate gate(&window);
    const uint64_t first = local->localFileSerial();
    window.onLocalRecordEnd(local->devId, first);
    QTRY_VERIFY(gate.held());
    if (endToldAgain)
        window.onLocalRecordEnd(local->devId, first);
    gate.release();
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.front(), QString("Hint|Local video playback failed"));
    QCOMPARE(int(local->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
    QVERIFY(!window.cellDevice(0));
    QVERIFY(window.videoWnd()->cell(0)->isStopped());
    QCOMPARE(local->fileHandle.load(), 0);
    QVERIFY(!local->isRunning());
    QVERIFY(!button(window, "btn_stop")->isEnabled());
    QCOMPARE(window.lastStart().count, 2);
    QCOMPARE(countCalls("openRecordFile("), 0); // the missing file's open is not logged
    QCOMPARE(m_boxes.size(), 1);
    window.stopAllReplay();
}

// ------------------------------------------------------------ cells

void tst_PlaybackControl::cellsMenuAndFullScreen()
{
    RecordWnd window;
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PlayerDevicePtr first = playingCamera(window, "10.24.0.1", 141);
    PlayerDevicePtr second = playingCamera(window, "10.24.0.2", 142);
    QVERIFY(first && second);
    QCOMPARE(window.currentCell(), 1);
    VideoWidget *cell0 = window.videoWnd()->cell(0);
    VideoWidget *cell1 = window.videoWnd()->cell(1);

    // Clicking a cell makes it and its device current.
    emit cell0->checked();
    QCOMPARE(window.currentCell(), 0);
    QCOMPARE(window.currentDevice(), first);
    QVERIFY(cell0->isSelected());
    QVERIFY(!cell1->isSelected());
    QCOMPARE(window.timeLine()->records().size(), size_t(2));
    // An empty cell: no device, the bar disabled.
    emit window.videoWnd()->cell(3)->checked();
    QVERIFY(!window.currentDevice());
    QVERIFY(!button(window, "btn_stop")->isEnabled());
    QVERIFY(window.timeLine()->records().empty());
    emit cell1->checked();
    QCOMPARE(window.currentDevice(), second);

    // The menu: display modes and capture; the catalog only for local files.
    emit cell1->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(m_boxes.takeLast(), QString("menu|Full screen display,Capture"));
    window.onActFullMode();
    QCOMPARE(cell1->displayMode(), int(OpenglRender2::FullMode));
    emit cell1->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(m_boxes.takeLast(), QString("menu|Standard display,Capture"));
    window.onActStandardMode();
    QCOMPARE(cell1->displayMode(), int(OpenglRender2::StandardMode));
    emit window.videoWnd()->cell(2)->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(m_boxes.isEmpty());

    // Double click: the current cell alone, then all again.
    emit cell1->mouseDoubleClick();
    QCOMPARE(window.videoWnd()->shownCell(), 1);
    emit cell1->mouseDoubleClick();
    QCOMPARE(window.videoWnd()->shownCell(), -1);

    // Full screen: a copy of the grid takes over the playing cells.
    playwintest::showPicture(window, 0);
    playwintest::showPicture(window, 1);
    button(window, "btn_full_screen")->click();
    VideoWnd *full = window.fullScreenWnd();
    QVERIFY(full);
    QVERIFY(QTest::qWaitForWindowExposed(full));
    QCOMPARE(full->size(), window.screen()->size());
    QCOMPARE(first->render, static_cast<ReplayRender *>(full->cell(0)));
    QCOMPARE(second->render, static_cast<ReplayRender *>(full->cell(1)));
    QVERIFY(cell0->isUserPaused() && cell1->isUserPaused());
    QCOMPARE(full->shownCell(), -1);
    window.setFullScreen(true); // open already: nothing
    QCOMPARE(window.fullScreenWnd(), full);
    // Clicks in the copy change nothing.
    emit full->cell(0)->checked();
    QCOMPARE(window.currentCell(), 1);
    const QByteArray frame = fixtures::makeFrame(320, 180, fixtures::colourBars());
    for (int i = 0; i < 2; ++i) {
        first->render->inputFrame(frame.constData(), frame.size(), 320, 180, 0);
        second->render->inputFrame(frame.constData(), frame.size(), 320, 180, 0);
        full->cell(0)->grabFramebuffer();
        full->cell(1)->grabFramebuffer();
    }
    QCoreApplication::processEvents();
    const QImage shot = full->grab().toImage();
    QVERIFY(playwintest::colours(shot) > 4);
    QVERIFY(shot.save("playback_fullscreen.png"));
    // Esc (double click) in the copy closes it; the cells get their devices back.
    emit full->escPressed();
    QVERIFY(!window.fullScreenWnd());
    QCOMPARE(first->render, static_cast<ReplayRender *>(cell0));
    QCOMPARE(second->render, static_cast<ReplayRender *>(cell1));
    QVERIFY(!cell0->isUserPaused());
    window.stopAllReplay();
}

// What happens to a device while the full-screen copy plays it, and what its
// normal cell shows after Esc.
void tst_PlaybackControl::fullScreenHandBack_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("plays"); // after Esc: still playing, or stopped
    QTest::newRow("stall restart") << "stall" << true;
    QTest::newRow("next file restart") << "next" << true;
    QTest::newRow("end of the day") << "end" << false;
    QTest::newRow("too many connections") << "refused" << false;
    QTest::newRow("removal") << "removed" << false;
}

void tst_PlaybackControl::fullScreenHandBack()
{
    QFETCH(QString, event);
    QFETCH(bool, plays);
    RecordWnd window;
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PlayerDevicePtr cam = playingCamera(window, "10.24.1.1", 143);
    QVERIFY(cam);
    VideoWidget *normal = window.videoWnd()->cell(0);
    QVERIFY(normal->isPlaying());
    button(window, "btn_full_screen")->click();
    VideoWnd *full = window.fullScreenWnd();
    QVERIFY(full);
    QCOMPARE(cam->render, static_cast<ReplayRender *>(full->cell(0)));

    const std::vector<ArchiveRecordPtr> records = cam->getRecords();
    QCOMPARE(records.size(), size_t(2));
    cam->replayRunning = true;
    if (event == "stall") {
        cam->position = playerPosition(cam, records.front()->start + 61000);
        emit full->cell(0)->renderTimeout(0);
    } else if (event == "next") {
        // The played file ended with a later one in the day.
        cam->setCurrentRecord(records.front(), 0);
        window.onRecordFileEnd(cam);
        QCOMPARE(cam->getCurrentRecord(), records.back());
    } else if (event == "end") {
        cam->setCurrentRecord(records.back(), 1);
        cam->baseTime = double(records.back()->start);
        cam->position
                = playerPosition(cam, records.back()->start + records.back()->duration - 1000);
        emit full->cell(0)->renderTimeout(0);
    } else if (event == "refused") {
        Global::instance()->postAuxResponse(143, int((unsigned(-14 & 0xFF) << 24) | 3002), "");
        QTRY_COMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
    } else {
        Global::instance()->removeRecordDevice(cam);
    }
    QCOMPARE(window.cellDevice(0) == cam, plays);

    emit full->escPressed();
    QVERIFY(!window.fullScreenWnd());
    QVERIFY(!normal->isUserPaused());
    const QByteArray frame = fixtures::makeFrame(320, 180, fixtures::colourBars());
    auto drawn = [&frame, normal](ReplayRender *render) {
        for (int i = 0; i < 2; ++i) {
            render->inputFrame(frame.constData(), frame.size(), 320, 180, 0);
            normal->grabFramebuffer();
        }
        return playwintest::colours(normal->grabFramebuffer()) > 4;
    };
    if (plays) {
        // The device plays on in its cell, and the bar says so.
        QCOMPARE(cam->render, static_cast<ReplayRender *>(normal));
        QVERIFY(normal->isPlaying());
        QCOMPARE(normal->text(), QString::fromStdString(cam->devId));
        QVERIFY(button(window, "btn_play")->isChecked());
        QVERIFY(drawn(cam->render));
    } else {
        // The cell is black and free; the next start there plays.
        QVERIFY(normal->isStopped());
        QVERIFY(normal->text().isEmpty());
        QVERIFY(cam->render != static_cast<ReplayRender *>(normal));
        PlayerDevicePtr next = cam;
        if (event == "removed") {
            next = playingCamera(window, "10.24.1.2", 144);
        } else {
            emit button(window, "btn_play")->clicked(true);
        }
        QVERIFY(next);
        QCOMPARE(window.cellDevice(0), next);
        QCOMPARE(next->render, static_cast<ReplayRender *>(normal));
        QVERIFY(normal->isPlaying());
        QVERIFY(drawn(next->render));
    }
    window.stopAllReplay();
}

// The start, stop and seek traces are debug lines of the windows' category.
void tst_PlaybackControl::traceLinesGoToTheDebugOutput()
{
    static QStringList lines;
    lines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("korvane.playwin.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (type == QtDebugMsg && context.category)
                    lines << QString::fromLatin1(context.category) + "|" + text;
            });
    const auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
    });
    {
        RecordWnd window;
        PlayerDevicePtr cam = playingCamera(window, "10.24.2.1", 145);
        QVERIFY(cam);
        const ArchiveRecordPtr record = cam->getRecords().front();
        window.onTimeLineRecordSelected(record, 0, record->start + 60000);
        window.onBtnStopClicked(true);
    }
    const int64_t start = QDateTime(QDate::currentDate(), QTime(1, 0)).toMSecsSinceEpoch();
    auto stamp = [](int64_t ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString("yyyyMMddHHmmss");
    };
    QVERIFY2(lines.contains("korvane.playwin|startReplay:time=" + stamp(start)),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("korvane.playwin|replay seek: time=" + stamp(start + 60000)),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains("korvane.playwin|stopReplay:devId=10.24.2.1"),
             qPrintable(lines.join('\n')));
}

void tst_PlaybackControl::snapshots()
{
    // Raw by the capture format; an older raw file is replaced whole.
    const QByteArray frame = fixtures::makeFrame(64, 32, fixtures::colourBars());
    const QString raw = m_dir.filePath("yuvfolder/a.yuv");
    QVERIFY(QDir().mkpath(m_dir.filePath("yuvfolder")));
    {
        QFile old(raw);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(frame.size() * 2, 'x'));
    }
    QVERIFY(ReplayWnd::writeSnapshot(raw, 64, 32, frame.constData(), frame.size()));
    QFile written(raw);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), frame);
    // "yuv" in a folder name is no reason for a raw file.
    const QString jpg = m_dir.filePath("yuvfolder/b.jpg");
    QVERIFY(ReplayWnd::writeSnapshot(jpg, 64, 32, frame.constData(), frame.size()));
    QCOMPARE(QImageReader(jpg).format(), QByteArray("jpeg"));
    const QString bmp = m_dir.filePath("yuvfolder/c.bmp");
    QVERIFY(ReplayWnd::writeSnapshot(bmp, 64, 32, frame.constData(), frame.size()));
    QCOMPARE(QImageReader(bmp).format(), QByteArray("bmp"));
    // A short picture is refused, not read past its end.
    QVERIFY(!ReplayWnd::writeSnapshot(m_dir.filePath("d.jpg"), 64, 32, frame.constData(), 100));

    // The window: the capture button asks the cell for its next picture in
    // the snapshot folder; a folder that cannot be made is reported.
    RecordWnd window;
    PlayerDevicePtr cam = playingCamera(window, "10.25.0.1", 151);
    QVERIFY(cam);
    button(window, "btn_capture")->click();
    QVERIFY(window.videoWnd()->cell(0)->isCapturePending());
    QVERIFY(QDir(m_dir.filePath("picture/10.25.0.1/" + QDate::currentDate().toString("yyyyMMdd")))
                    .exists());
    window.onCaptured(const_cast<char *>(jpg.toLocal8Bit().constData()),
                      64,
                      32,
                      const_cast<char *>(frame.constData()),
                      frame.size());
    QCOMPARE(boxText(window), QString("Save path:%1").arg(jpg));
    QFile blocker(m_dir.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string saved = Global::instance()->picturePath;
    Global::instance()->picturePath = m_dir.filePath("blocked/pictures/").toStdString();
    window.captureCell(cam);
    QCOMPARE(boxText(window), QString("Failed to create file directory"));
    Global::instance()->picturePath = saved;
}

// ------------------------------------------------------------ record backup

// The backup panel of a window made at log-in and shown later: its span is
// the five minutes before the showing, until the operator sets one.
void tst_PlaybackControl::backupSpanIsTheOneBeforeShowing()
{
    QDateTime now(QDate(2024, 3, 5), QTime(8, 0, 0));
    RecordWnd::setClock([&now] { return now; });
    const auto systemClock = qScopeGuard([] { RecordWnd::setClock({}); });
    QWidget page;
    auto *window = new RecordWnd(&page);
    auto edits = window->findChildren<QDateTimeEdit *>();
    QCOMPARE(edits.size(), 2);
    now = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));
    page.show();
    QCOMPARE(edits[0]->dateTime(), now.addSecs(-300));
    QCOMPARE(edits[1]->dateTime(), now);
    // Shown again later: the span moves with it.
    page.hide();
    now = now.addSecs(3600);
    page.show();
    QCOMPARE(edits[0]->dateTime(), now.addSecs(-300));
    QCOMPARE(edits[1]->dateTime(), now);
    // A span the operator set stays.
    const QDateTime chosen(QDate(2024, 3, 4), QTime(9, 0, 0));
    edits[0]->setDateTime(chosen);
    page.hide();
    now = now.addSecs(3600);
    page.show();
    QCOMPARE(edits[0]->dateTime(), chosen);
}

void tst_PlaybackControl::backupSpanOnAChosenDay_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QDateTime>("offeredStart");
    QTest::addColumn<QDateTime>("offeredEnd");
    const QDate day(2024, 3, 4);
    const QDate today(2024, 3, 5);
    QTest::newRow("another day: its times on the chosen day")
            << QDateTime(today, QTime(14, 25)) << QDateTime(today, QTime(14, 30))
            << QDateTime(day, QTime(14, 25)) << QDateTime(day, QTime(14, 30));
    QTest::newRow("already on the chosen day: as it is")
            << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(9, 40))
            << QDateTime(day, QTime(9, 0)) << QDateTime(day, QTime(9, 40));
    QTest::newRow("across midnight: from the day's start")
            << QDateTime(today.addDays(-3), QTime(23, 58)) << QDateTime(today, QTime(0, 3))
            << QDateTime(day, QTime(0, 0)) << QDateTime(day, QTime(0, 3));
}

void tst_PlaybackControl::backupSpanOnAChosenDay()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QDateTime, offeredStart);
    QFETCH(QDateTime, offeredEnd);
    const auto offered = RecordWnd::backupSpanOn(QDate(2024, 3, 4), start, end);
    QCOMPARE(offered.first, offeredStart);
    QCOMPARE(offered.second, offeredEnd);
}

// A day chosen in the calendar is the day the panel offers to back up; the
// panel's device label names the chosen device, also after a backup ended
// (here refused for want of video), until no device is chosen.
void tst_PlaybackControl::backupPanelFollowsTheChosenDay()
{
    const QDateTime now(QDate::currentDate(), QTime(14, 30));
    RecordWnd::setClock([now] { return now; });
    const auto systemClock = qScopeGuard([] { RecordWnd::setClock({}); });
    QWidget page;
    auto *window = new RecordWnd(&page);
    page.show();
    auto edits = window->findChildren<QDateTimeEdit *>();
    QCOMPARE(edits.size(), 2);
    QLabel *label = nullptr;
    PlayerDevicePtr ch = playingChannel(*window, "10.28.0.1", 181);
    QVERIFY(ch);
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->text() == ch->getDisplayName())
            label = l;
    QVERIFY2(label, "the panel names the chosen device");
    QCOMPARE(edits[0]->dateTime(), now.addSecs(-300));

    const QDate day = QDate::currentDate().addDays(-1);
    window->calendar()->setSelectedDate(day);
    emit window->calendar()->clicked(day);
    QCOMPARE(edits[0]->dateTime(), QDateTime(day, QTime(14, 25)));
    QCOMPARE(edits[1]->dateTime(), QDateTime(day, QTime(14, 30)));
    QCOMPARE(label->text(), ch->getDisplayName());

    fake::clearCalls();
    button(*window, "btn_Start_Download")->click();
    QVERIFY(window->downloadDevice());
    QVERIFY(lastCall("startDownload(").contains(day.toString("yyyyMMdd") + "142500,"));
    Global::instance()->postAuxResponse(7, int((unsigned(-15 & 0xFF) << 24) | 3013), "");
    QTRY_VERIFY(!window->downloadDevice());
    QCOMPARE(boxText(*window), QString("There is no video in this time period."));
    QCOMPARE(label->text(), ch->getDisplayName());

    // A span the operator set keeps its times when the day changes.
    edits[0]->setDateTime(QDateTime(day, QTime(9, 0)));
    const QDate today = QDate::currentDate();
    window->calendar()->setSelectedDate(today);
    emit window->calendar()->clicked(today);
    QCOMPARE(edits[0]->dateTime(), QDateTime(today, QTime(9, 0)));
    QCOMPARE(edits[1]->dateTime(), QDateTime(today, QTime(14, 30)));

    window->stopAllReplay();
    QVERIFY(label->text().isEmpty());
}

void tst_PlaybackControl::recordBackup()
{
    auto *window = new RecordWnd;
    QVERIFY(window->hasBackupPanel());
    auto *start = window->findChildren<QDateTimeEdit *>().value(0);
    auto *end = window->findChildren<QDateTimeEdit *>().value(1);
    QVERIFY(start && end);
    QPushButton *startButton = button(*window, "btn_Start_Download");
    QPushButton *endButton = button(*window, "btn_End_Download");
    const QList<QWidget *> panel{start, end, startButton, endButton};
    // No device chosen: the panel is offered and asks for one.
    for (QWidget *w : panel)
        QVERIFY(w->isEnabled());
    startButton->click();
    QCOMPARE(boxText(*window), QString("Please select the device to operate"));
    // A camera chosen: the panel is off and its button does nothing.
    PlayerDevicePtr cam = playingCamera(*window, "10.26.0.9", 169);
    QVERIFY(cam);
    for (QWidget *w : panel)
        QVERIFY(!w->isEnabled());
    window->messageBox()->setMessage(QString());
    fake::clearCalls();
    startButton->click();
    QVERIFY(boxText(*window).isEmpty());
    QCOMPARE(countCalls("login("), 0);
    // A recorder's channel chosen: the panel is on.
    PlayerDevicePtr ch = playingChannel(*window, "10.26.0.1", 161);
    QVERIFY(ch);
    for (QWidget *w : panel)
        QVERIFY(w->isEnabled());
    const QDateTime day(QDate::currentDate(), QTime(1, 0));
    start->setDateTime(day);
    end->setDateTime(day);
    startButton->click();
    QCOMPARE(boxText(*window), QString("Start time can not be greater than the end time."));
    end->setDateTime(day.addDays(1));
    startButton->click();
    QCOMPARE(boxText(*window), QString("Only videos from the same day can be downloaded."));
    QCOMPARE(countCalls("login("), 0);

    end->setDateTime(day.addSecs(600));
    fake::clearCalls();
    startButton->click();
    QVERIFY(window->downloadDevice());
    QCOMPARE(countCalls("login(10.26.0.1,"), 1);
    QCOMPARE(g_pauses, std::vector<int>{1000});
    const QString call = lastCall("startDownload(");
    const QString folder = m_dir.filePath("backup/10.26.0.1/CH_01/");
    QVERIFY2(call.startsWith(QString("startDownload(7,1,%1,%2,%3")
                                     .arg(day.toString("yyyyMMddHHmmss"),
                                          day.addSecs(600).toString("yyyyMMddHHmmss"),
                                          folder)),
             qPrintable(call));
    QVERIFY(call.endsWith(".mp4)"));
    // A second start while one runs.
    startButton->click();
    QCOMPARE(boxText(*window),
             QString("Video is downloading, please wait for the download to finish."));
    // Progress from status 55, success at 100 logs the backup out.
    Global::instance()->postStatus(7, 55, "<RESPONSE_PARAM DownloadPos=\"37\"/>");
    QLabel *percent = nullptr;
    QTRY_VERIFY([&] {
        for (QLabel *l : window->findChildren<QLabel *>())
            if (l->text() == "37%")
                percent = l;
        return percent != nullptr;
    }());
    // A file of the same second is never replaced.
    QFile existing(folder + PlaybackPaths::backupFile(QDateTime::currentDateTime()));
    Global::instance()->postStatus(7, 55, "<RESPONSE_PARAM DownloadPos=\"100\"/>");
    QTRY_VERIFY(!window->downloadDevice());
    QCOMPARE(percent->text(), QString("100%"));
    // The message says where the file is.
    const QString file = call.section(',', 4).chopped(1);
    QVERIFY(file.startsWith(folder));
    QCOMPARE(boxText(*window), QString("Download success!\nSaved as %1").arg(file));
    QCOMPARE(countCalls("logoutNvr(7)"), 1);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    fake::clearCalls();
    startButton->click();
    QVERIFY(!lastCall("startDownload(").contains(existing.fileName() + ")"));

    // Closing the window during a backup ends it and logs it out.
    fake::clearCalls();
    delete window;
    QCOMPARE(countCalls("stopDownload(7,1)"), 1);
    QCOMPARE(countCalls("logoutNvr(7)"), 1);
}

// The box at the end of a backup says two lines, the file's place below the
// success, each whole in the box, under the title the other boxes use.
void tst_PlaybackControl::backupDoneBoxShowsItsLines_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "korvane_en.qm"
                             << "Hint";
    QTest::newRow("Turkish") << "korvane_turkey.qm" << QString::fromUtf8("Bilgi");
}

void tst_PlaybackControl::backupDoneBoxShowsItsLines()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QTranslator translator;
    QVERIFY(translator.load(qEnvironmentVariable("KORVANE_BIN") + "/" + language));
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator
            = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    std::unique_ptr<RecordWnd> window(new RecordWnd);
    auto *start = window->findChildren<QDateTimeEdit *>().value(0);
    auto *end = window->findChildren<QDateTimeEdit *>().value(1);
    QVERIFY(start && end);
    QVERIFY(playingChannel(*window, "10.26.0.1", 161));
    const QDateTime day(QDate::currentDate(), QTime(1, 0));
    start->setDateTime(day);
    end->setDateTime(day.addSecs(600));
    button(*window, "btn_Start_Download")->click();
    QVERIFY(window->downloadDevice());
    Global::instance()->postStatus(7, 55, "<RESPONSE_PARAM DownloadPos=\"100\"/>");
    QTRY_VERIFY(!window->downloadDevice());
    QNvrWebMessageBox *box = window->messageBox();
    QCOMPARE(box->windowTitle(), title);
    auto *label = qobject_cast<QLabel *>(box->textLabel());
    QVERIFY(label);
    QCOMPARE(label->text().count(QLatin1Char('\n')), 1);
    const QSize needed = label->sizeHint();
    QVERIFY2(needed.height() <= label->height() && needed.width() <= label->width(),
             qPrintable(QString("%1x%2 in %3x%4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(label->width())
                                .arg(label->height())));
    // The label lies within the box, above its button.
    QVERIFY(box->rect().contains(label->geometry()));
    QVERIFY(label->geometry().bottom() < box->okButton()->geometry().top());
    QVERIFY(box->rect().contains(box->okButton()->geometry()));
}

void tst_PlaybackControl::recordBackupFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("-14") << int((unsigned(-14 & 0xFF) << 24) | 3013) << 0
                         << "The maximum number of connections has been reached" << true;
    QTest::newRow("-15") << int((unsigned(-15 & 0xFF) << 24) | 3013) << 0
                         << "There is no video in this time period." << true;
    QTest::newRow("-16") << int((unsigned(-16 & 0xFF) << 24) | 3013) << 0 << "" << true;
    QTest::newRow("-3 other") << int((unsigned(-3 & 0xFF) << 24) | 3013) << 0 << "" << true;
    QTest::newRow("end 3014") << 3014 << 0 << "" << false;
    QTest::newRow("offline status 3") << 0 << 3 << "" << true;
}

void tst_PlaybackControl::recordBackupFailures()
{
    QFETCH(int, code);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(bool, stopped);
    RecordWnd window;
    PlayerDevicePtr ch = playingChannel(window, "10.27.0.1", 171);
    QVERIFY(ch);
    auto edits = window.findChildren<QDateTimeEdit *>();
    QPushButton *startButton = button(window, "btn_Start_Download");
    QPushButton *endButton = button(window, "btn_End_Download");
    QVERIFY(startButton->isEnabled() && endButton->isEnabled());
    const QDateTime day(QDate::currentDate(), QTime(1, 0));
    edits[0]->setDateTime(day);
    edits[1]->setDateTime(day.addSecs(60));
    startButton->click();
    QVERIFY(window.downloadDevice());
    window.messageBox()->setMessage(QString());
    fake::clearCalls();
    if (status)
        Global::instance()->postStatus(7, status, "");
    else
        Global::instance()->postAuxResponse(7, code, "");
    QTRY_VERIFY(!window.downloadDevice());
    QCOMPARE(countCalls("logoutNvr(7)"), 1);
    QCOMPARE(countCalls("stopDownload(7,1)"), stopped ? 1 : 0);
    QCOMPARE(boxText(window), message);
    // The panel takes a new backup.
    startButton->click();
    QVERIFY(window.downloadDevice());
    endButton->click();
    QVERIFY(!window.downloadDevice());
    // A folder that cannot be made: reported, and no log-in is left open.
    QFile blocker(m_dir.filePath("blocked2"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string saved = Global::instance()->recordPath;
    Global::instance()->recordPath = m_dir.filePath("blocked2/b/").toStdString();
    fake::clearCalls();
    startButton->click();
    QCOMPARE(boxText(window), QString("Failed to create file directory"));
    QVERIFY(!window.downloadDevice());
    QCOMPARE(countCalls("login("), 0);
    Global::instance()->recordPath = saved;
    // End with nothing running: nothing.
    endButton->click();
    QCOMPARE(countCalls("stopDownload("), 0);
}

// ------------------------------------------------------------ manual recording

void tst_PlaybackControl::manualRecording()
{
    g_loginType = LoginType::Platform;
    RecordWnd window;
    QVERIFY(!button(window, "btn_manual_record")->isHidden());
    PlayerDevicePtr cloud = camera("CT0009", 0, DeviceKind::SingleById);
    Global::instance()->addRecordDevice(cloud, true);
    QVERIFY(playwintest::clickDevice(window, cloud->devId));
    QByteArray payload(32, '\0');
    std::memcpy(payload.data(), "CT0009", 6);
    // The platform's day answer (8251) is parsed by the task; here the list is filled directly.
    auto record = std::make_shared<ArchiveRecord>();
    record->start = kDayStart + 3600000;
    record->duration = 600000;
    record->devId = "CT0009";
    cloud->addRecord(record);
    window.onTimeLineRecordSelected(record, 0, record->start);
    QCOMPARE(int(cloud->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    VideoWidget *cell = window.videoWnd()->cell(0);
    QVERIFY(cell->recordStatus());

    fake::clearCalls();
    button(window, "btn_manual_record")->click();
    const QString folder = m_dir.filePath("video/CT0009/" + kToday + "/");
    QCOMPARE(lastCall("startSaveStreamById("),
             QString("startSaveStreamById(CT0009,%1,60000)").arg(folder));
    QVERIFY(cloud->manualRecording);
    QVERIFY(cell->recordStatus()->isRecording());
    // The second press stops and names the folder.
    button(window, "btn_manual_record")->click();
    QCOMPARE(countCalls("stopSaveStreamById(CT0009)"), 1);
    QVERIFY(!cloud->manualRecording);
    QVERIFY(!cell->recordStatus()->isRecording());
    QCOMPARE(boxText(window), QString("Save Path: %1").arg(folder));
    // Stopping the playback ends a running recording.
    button(window, "btn_manual_record")->click();
    QVERIFY(cloud->manualRecording);
    button(window, "btn_stop")->click();
    QVERIFY(!cloud->manualRecording);
    QVERIFY(!cell->recordStatus()->isRecording());
    QCOMPARE(countCalls("stopSaveStreamById(CT0009)"), 2);
    // A refusal: no flag, no icon.
    window.onTimeLineRecordSelected(record, 0, record->start);
    fake::saveStreamResult = -1;
    window.messageBox()->setMessage(QString());
    button(window, "btn_manual_record")->click();
    QVERIFY(!cloud->manualRecording);
    QVERIFY(!cell->recordStatus()->isRecording());
    QVERIFY(boxText(window).isEmpty());
    // A folder that cannot be made: reported, nothing started.
    fake::saveStreamResult = 0;
    QFile blocker(m_dir.filePath("blocked3"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::string saved = Global::instance()->videoPath;
    Global::instance()->videoPath = m_dir.filePath("blocked3/v/").toStdString();
    fake::clearCalls();
    QCOMPARE(window.toggleManualRecord(), -1);
    QCOMPARE(boxText(window), QString("Failed to create file directory"));
    QCOMPARE(countCalls("startSaveStreamById("), 0);
    Global::instance()->videoPath = saved;
    window.stopAllReplay();
}

// ------------------------------------------------------------ reliability

void tst_PlaybackControl::manyCyclesOverFourCells()
{
    RecordWnd window;
    const size_t replaysBefore = ZentrikImpl::instance()->dataCount();
    std::vector<PlayerDevicePtr> cams;
    for (int i = 0; i < 4; ++i) {
        cams.push_back(playingCamera(window, "10.28.0." + std::to_string(i + 1), 181 + i));
        QVERIFY(cams.back());
        QCOMPARE(window.cellDevice(i), cams.back());
    }
    for (int cycle = 0; cycle < 100; ++cycle) {
        const int cell = cycle % 4;
        emit window.videoWnd()->cell(cell)->checked();
        if (cycle % 4 == 0 && cell == window.currentCell())
            window.onUpdatePlayButtons();
        const PlayerDevicePtr &cam = cams[size_t(cell)];
        const std::vector<ArchiveRecordPtr> records = cam->getRecords();
        window.onTimeLineRecordSelected(records[size_t(cycle % 2)],
                                        cycle % 2,
                                        records[size_t(cycle % 2)]->start + 1000 * cycle);
        QCOMPARE(window.cellDevice(cell), cam);
        window.onBtnStopClicked(true);
        QVERIFY(!window.cellDevice(cell));
        QCOMPARE(int(cam->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
        // Play again: the record from its start.
        window.onBtnPlayClicked(true);
        QCOMPARE(window.cellDevice(cell), cam);
        QCOMPARE(button(window, "btn_play")->isChecked(),
                 cam->playState == ReplayWnd::PLAY_STATE_PLAYING);
    }
    window.stopAllReplay();
    for (int i = 0; i < 4; ++i)
        QVERIFY(!window.cellDevice(i));
    // Every replay the cycles opened is closed again.
    QCOMPARE(ZentrikImpl::instance()->dataCount(), replaysBefore);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_PlaybackControl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PlaybackControl.moc"
