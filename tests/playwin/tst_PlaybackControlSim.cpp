// Playing against the simulator through the real device and player
// libraries: a local day written by the record writer in four cells with
// every control; a camera played, sought across records, restarted after a
// stall and after a dropped replay, refused for too many connections; two
// and four channels of one recorder played side by side, one of them
// stopped, broken off or refused, or all of them under 2,000 break-offs; a
// recorder channel's backup with its progress and each failure; a cloud
// camera played and saved by hand (the file opens with libavformat).
// Screenshots beside the test: playback_four_cells.png,
// playback_download.png.
#include "PlaybackSimFixtures.h"
#include "ReplayWindowFixtures.h"
#include "TestClips.h"
#include "tests/support/RecordingFiles.h"
#include "tests/support/SimProcess.h"

#include "common/Globals.h"
#include "liveview/VideoRecordStatus.h"
#include "media/VideoSurface.h"
#include "playback/Global.h"
#include "playback/ReplayRestarts.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "playwin/LocalVideoReplayWnd.h"
#include "playwin/MyCalendar.h"
#include "playwin/RecordWnd.h"
#include "playwin/TimeLine.h"
#include "store/CmsDb.h"
#include "widgets/QNvrWebMessageBox.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QDateTimeEdit>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

using playwinsim::device;

QString boxText(ReplayWnd &window)
{
    return window.messageBox()->textLabel()->property("text").toString();
}

QPushButton *button(QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

using simtest::writeRecording;

int videoStreams(const QString &path)
{
    AVFormatContext *ctx = nullptr;
    if (avformat_open_input(&ctx, path.toUtf8().constData(), nullptr, nullptr) != 0)
        return -1;
    int video = -1;
    if (avformat_find_stream_info(ctx, nullptr) >= 0) {
        video = 0;
        for (unsigned i = 0; i < ctx->nb_streams; ++i)
            video += ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? 1 : 0;
    }
    avformat_close_input(&ctx);
    return video;
}

// Logs the device in and waits until its log-in answers queries.
// Shows the window at that size; false when it is never exposed.
bool shownAt(QWidget &window, int width, int height)
{
    window.resize(width, height);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

bool loginAndWait(const PlayerDevicePtr &dev)
{
    if (dev->login() <= 0)
        return false;
    const QByteArray month = QDate::currentDate().toString("yyyyMM").toLatin1();
    return QTest::qWaitFor(
            [&] { return ZK_QueryRecordMonth(int(dev->loginHandle), 0, month.constData()) == 0; },
            5000);
}

// Waits until the device's playing position moves past `after`.
bool positionPasses(const PlayerDevicePtr &dev, double after, int timeoutMs = 15000)
{
    return QTest::qWaitFor([&] { return dev->position.load() > after; }, timeoutMs);
}

// Waits until the device's playing position has not moved for `stillMs`.
bool positionHolds(const PlayerDevicePtr &dev, int stillMs, int timeoutMs = 10000)
{
    double last = dev->position.load();
    QElapsedTimer still;
    still.start();
    return QTest::qWaitFor(
            [&] {
                const double now = dev->position.load();
                if (now != last) {
                    last = now;
                    still.restart();
                }
                return still.elapsed() >= stillMs;
            },
            timeoutMs);
}

// Every cell of the window shows a picture.
bool cellsShowPictures(ReplayWnd &window, int cells)
{
    return QTest::qWaitFor([&] {
        for (int i = 0; i < cells; ++i)
            if (!window.videoWnd()->cell(i)->hasPicture())
                return false;
        return true;
    });
}

// Counts, while it lives, the video frames the device library hands over
// for each channel of one log-in's replays and the frames each cell draws:
// a cell shows its own channel's frames only when it draws no more of them
// than its channel delivered.
class ChannelFrames
{
public:
    explicit ChannelFrames(int64_t loginHandle)
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_login = loginHandle;
            s_delivered.clear();
            s_headers.clear();
        }
        s_drawn.clear();
        ZK_SetReplayDataCallback(&countDelivered, nullptr);
        VideoSurface::setPaintProbe(&countDrawn);
    }
    ~ChannelFrames()
    {
        VideoSurface::setPaintProbe(nullptr);
        ZK_SetReplayDataCallback(&ZentrikImpl::ReplayData_CB, ZentrikImpl::instance().get());
    }

    // Waits until every cell of `cells` (cell i plays channels[i]) has drawn
    // `more` frames, then checks that none drew more than its channel gave.
    bool eachDrawsItsOwn(ReplayWnd &window,
                         const std::vector<PlayerDevicePtr> &channels,
                         const std::vector<int> &cells,
                         int more = 25)
    {
        std::map<int, int> from;
        for (int cell : cells)
            from[cell] = drawn(window, cell);
        const bool grew = QTest::qWaitFor(
                [&] {
                    for (int cell : cells)
                        if (drawn(window, cell) < from[cell] + more)
                            return false;
                    return true;
                },
                30000);
        bool own = true;
        for (int cell : cells) {
            const int channel = channels[size_t(cell)]->channel;
            if (drawn(window, cell) > delivered(channel)) {
                qWarning("cell %d drew %d frames, its channel %d gave %d",
                         cell,
                         drawn(window, cell),
                         channel + 1,
                         delivered(channel));
                own = false;
            }
            if (drawn(window, cell) < from[cell] + more)
                qWarning("cell %d drew %d new frames", cell, drawn(window, cell) - from[cell]);
        }
        return grew && own;
    }

    static int drawn(ReplayWnd &window, int cell)
    {
        const auto it = s_drawn.find(window.videoWnd()->cell(cell));
        return it == s_drawn.end() ? 0 : it->second;
    }

    // The stream headers of the channel's (from 0) replays: one per start.
    static int headers(int channelIndex)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto it = s_headers.find(channelIndex);
        return it == s_headers.end() ? 0 : it->second;
    }

private:
    static int delivered(int channelIndex)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        const auto it = s_delivered.find(channelIndex);
        return it == s_delivered.end() ? 0 : it->second;
    }

    static int
    countDelivered(int handle, int type, const char *data, int length, ZK_FrameInfo *info)
    {
        if ((type == ZK_DATA_VIDEO || type == ZK_DATA_REPLAY_HEADER) && info) {
            std::lock_guard<std::mutex> lock(s_mutex);
            if (handle == s_login)
                ++(type == ZK_DATA_VIDEO ? s_delivered : s_headers)[info->stream]; // channel less 1
        }
        return ZentrikImpl::ReplayData_CB(handle, type, data, length, info);
    }

    static void countDrawn(VideoSurface *surface, const FrameBuffer &) { ++s_drawn[surface]; }

    static std::mutex s_mutex;
    static int64_t s_login;                     // guarded by s_mutex
    static std::map<int, int> s_delivered;      // by channel index; guarded by s_mutex
    static std::map<int, int> s_headers;        // by channel index; guarded by s_mutex
    static std::map<const void *, int> s_drawn; // GUI thread only
};

std::mutex ChannelFrames::s_mutex;
int64_t ChannelFrames::s_login = 0;
std::map<int, int> ChannelFrames::s_delivered;
std::map<int, int> ChannelFrames::s_headers;
std::map<const void *, int> ChannelFrames::s_drawn;

} // namespace

class tst_PlaybackControlSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void localDayInFourCells();
    void cameraSeekStallDropAndRefusal();
    void recorderChannelsTogether_data();
    void recorderChannelsTogether();
    void recorderChannelBackup();
    void cloudCameraSavedByHand();

private:
    void choose(ReplayWnd &window, const PlayerDevicePtr &dev);
    // The simulator's recorder (4 channels) in the device playback registry,
    // logged in, with its channel records; null when the log-in failed.
    PlayerDevicePtr loggedInRecorder();

    std::unique_ptr<simtest::SimProcess> m_sim;
    QTemporaryDir m_dir;
};

PlayerDevicePtr tst_PlaybackControlSim::loggedInRecorder()
{
    const std::string address = m_sim->device(1);
    PlayerDevicePtr nvr = device(address, address, DeviceKind::RecorderByAddress);
    Global::instance()->addRecordDevice(nvr, true);
    if (!loginAndWait(nvr))
        return {};
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, 4);
    return nvr;
}

void tst_PlaybackControlSim::initTestCase()
{
    m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
            R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": false, "main": "320x180", "sub": "160x96"})",
            R"({"kind": "nvr", "user": "admin", "password": "pw", "port": 8091, "channels": 4, "main": "320x180",
            "sub": "160x96"})",
            R"({"name": "Cloud cam", "kind": "ipc", "password": "pw", "cloudId": "CT0001", "platform": true,
            "audio": false, "main": "320x180", "sub": "160x96"})"});
    QVERIFY(m_sim->ready());
    QCOMPARE(ZK_Init(6), 0);
    playwinsim::routeLibraryCallbacks();
    ZK_SetPlatformDataCallback(&ZentrikImpl::RealData_CB_Cloud);
    QVERIFY(m_dir.isValid());
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    Global::instance()->resetSettings();
    Global::instance()->picturePath = m_dir.filePath("picture/").toStdString();
    Global::instance()->recordPath = m_dir.filePath("backup/").toStdString();
    Global::instance()->videoPath = m_dir.filePath("video/").toStdString();
    ReplayWnd::setModalHook([](QWidget *) {});
}

void tst_PlaybackControlSim::cleanupTestCase()
{
    ReplayWnd::setModalHook({});
    ZentrikImpl::instance()->shutdown();
    ZK_SetMessageCallback(nullptr, nullptr);
    ZK_SetStatusCallback(nullptr, nullptr);
    ZK_SetPlatformMessageCallback(nullptr);
    ZK_SetPlatformDataCallback(nullptr);
    ZK_LogoutPlatform();
    ZK_Cleanup();
    m_sim.reset();
}

void tst_PlaybackControlSim::cleanup()
{
    for (const auto &entry : Global::instance()->getRecordDevices())
        Global::instance()->removeRecordDevice(entry.second);
    for (const auto &entry : Global::instance()->getLocalDevices())
        Global::instance()->removeLocalDevice(entry.second);
    g_loginType = LoginType::Local;
}

void tst_PlaybackControlSim::choose(ReplayWnd &window, const PlayerDevicePtr &dev)
{
    const int before = window.lastStart().count;
    QVERIFY(playwintest::clickDevice(window, dev->devId));
    QTRY_VERIFY_WITH_TIMEOUT(window.lastStart().count > before, 15000);
    QCOMPARE(window.cellDevice(window.currentCell()), dev);
    QVERIFY(!window.timeLine()->records().empty());
}

void tst_PlaybackControlSim::localDayInFourCells()
{
    LocalVideoReplayWnd window;
    // The files go into the day the window shows.
    const QString today = window.calendar()->selectedDate().toString("yyyyMMdd");
    std::vector<PlayerDevicePtr> locals;
    for (int i = 0; i < 4; ++i) {
        const QString address = QString("127.0.1.%1").arg(31 + i);
        const QString day = m_dir.path() + "/record/" + address + "/" + today;
        QVERIFY(QDir().mkpath(day));
        QVERIFY(!writeRecording(day, "093000-av-0", 8).empty());
        QVERIFY(!writeRecording(day, "101500-av-0", 8).empty());
        PlayerDevicePtr local
                = device(address.toStdString(), address.toStdString(), DeviceKind::SingleByAddress);
        local->localMode = true;
        locals.push_back(local);
    }
    ZentrikTask::setExtraRecordRoots({m_dir.path()});
    QVERIFY(shownAt(window, 1100, 720));
    for (const PlayerDevicePtr &local : locals)
        Global::instance()->addLocalDevice(local, true);
    for (int i = 0; i < 4; ++i) {
        choose(window, locals[size_t(i)]);
        QCOMPARE(window.currentCell(), i);
    }
    for (const PlayerDevicePtr &local : locals)
        QVERIFY(positionPasses(local, 0));
    QVERIFY(cellsShowPictures(window, 4));
    playwintest::saveShot(window, "playback_four_cells.png");

    // A snapshot of the playing current cell.
    button(window, "btn_capture")->click();
    QTRY_VERIFY_WITH_TIMEOUT(boxText(window).startsWith("Save path:"), 5000);
    QVERIFY(QFileInfo(boxText(window).mid(QString("Save path:").size())).size() > 1000);

    // Every control on the current cell (3).
    PlayerDevicePtr dev = locals[3];
    button(window, "btn_play")->click(); // pause
    QCOMPARE(int(dev->playState), int(ReplayWnd::PLAY_STATE_PAUSED));
    const double pausedAt = dev->position.load();
    // At most the frames already on their way are shown.
    QVERIFY(positionHolds(dev, 300));
    QVERIFY(dev->position.load() - pausedAt < 200);
    window.onBtnFrameSkipClicked(true);
    QVERIFY(positionPasses(dev, pausedAt, 5000));
    button(window, "btn_play")->click(); // resume
    QCOMPARE(int(dev->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
    QVERIFY(button(window, "btn_play")->isChecked());
    button(window, "btn_fast")->click();
    QCOMPARE(int(dev->speed), 2);
    window.onBtnSlowClicked(true);
    QCOMPARE(int(dev->speed), -4);
    for (int expected : {-8, -16, -32, 0}) {
        window.onBtnSlowClicked(true);
        QCOMPARE(int(dev->speed), expected);
    }
    // Seek in the playing file, then into the other file of the day.
    const std::vector<ArchiveRecordPtr> records = window.timeLine()->records();
    QCOMPARE(records.size(), size_t(2));
    window.onTimeLineRecordSelected(records.front(), 0, records.front()->start + 2000);
    QVERIFY(positionPasses(dev, 1900));
    window.onTimeLineRecordSelected(records.back(), 1, records.back()->start);
    QCOMPARE(dev->getCurrentRecord(), records.back());
    QVERIFY(positionPasses(dev, 0));
    // Next / previous record.
    window.onBtnPrevClicked(true);
    QCOMPARE(dev->getCurrentRecord(), records.front());
    window.onBtnNextClicked(true);
    QCOMPARE(dev->getCurrentRecord(), records.back());
    // The last file plays to its end: paused, "Play".
    QTRY_COMPARE_WITH_TIMEOUT(int(dev->playState), int(ReplayWnd::PLAY_STATE_PAUSED), 15000);
    QVERIFY(!button(window, "btn_play")->isChecked());
    // Stop; another cell becomes current.
    button(window, "btn_stop")->click();
    QVERIFY(!window.cellDevice(3));
    emit window.videoWnd()->cell(0)->checked();
    QCOMPARE(window.currentDevice(), locals[0]);
    window.stopAllReplay();
    for (int i = 0; i < 4; ++i)
        QVERIFY(!window.cellDevice(i));
}

void tst_PlaybackControlSim::cameraSeekStallDropAndRefusal()
{
    RecordWnd window;
    QVERIFY(shownAt(window, 1100, 720));
    const std::string address = m_sim->device(0);
    PlayerDevicePtr cam = device(address, address, DeviceKind::SingleByAddress);
    Global::instance()->addRecordDevice(cam, true);
    QVERIFY(loginAndWait(cam));
    // Yesterday's records are whole; today's are seconds long after midnight.
    window.calendar()->setSelectedDate(QDate::currentDate().addDays(-1));
    choose(window, cam);
    QVERIFY(positionPasses(cam, 0));
    const std::vector<ArchiveRecordPtr> records = window.timeLine()->records();
    QVERIFY(!records.empty());

    // Seek across records: the cursor follows to the clicked time.
    const ArchiveRecordPtr target
            = records.size() > 1 ? records[records.size() / 2] : records.front();
    const int64_t t = target->start + std::min<int64_t>(target->duration / 2, 30000);
    window.onTimeLineRecordSelected(target, int(records.size() > 1 ? records.size() / 2 : 0), t);
    QTRY_VERIFY_WITH_TIMEOUT(std::llabs(window.timeLine()->currentTime() - t) < 10000, 15000);

    // A stall: nothing arrives; the time-out restarts at the stalled time.
    QCOMPARE(QString::fromStdString(m_sim->control("stall " + address + " on")).left(2),
             QString("ok"));
    QVERIFY(positionHolds(cam, 500));
    const double stalled = cam->position.load();
    const int starts = window.lastStart().count;
    emit window.videoWnd()->cell(0)->renderTimeout(0);
    QCOMPARE(window.lastStart().count, starts + 1);
    QVERIFY(std::llabs(window.lastStart().time - int64_t(cam->baseTime + stalled)) < 2000
            || std::llabs(window.lastStart().time - t) < 10000);
    QCOMPARE(m_sim->control("stall " + address + " off").substr(0, 2), std::string("ok"));
    // The restart stops and starts off the GUI thread: its new replay answered.
    QTRY_VERIFY_WITH_TIMEOUT(!Global::instance()->replayRestarts()->isUnderWay(cam.get()), 15000);
    QVERIFY(positionPasses(cam, 0));
    QTRY_VERIFY_WITH_TIMEOUT(std::llabs(window.timeLine()->currentTime() - t) < 15000, 15000);

    // A dropped replay (3010 with a failure) resumes at its last time.
    const int64_t before = window.timeLine()->currentTime();
    playwintest::ReplyWatch broken(window, 3010);
    QCOMPARE(m_sim->control("drop " + address).substr(0, 2), std::string("ok"));
    QTRY_VERIFY_WITH_TIMEOUT(broken.count() > 0, 15000); // reported, started again
    const double dropped = cam->position.load();
    QVERIFY(positionPasses(cam, dropped, 20000));
    QTRY_VERIFY_WITH_TIMEOUT(std::llabs(window.timeLine()->currentTime() - before) < 15000, 15000);

    // Too many connections: the start is refused with the message.
    window.onBtnStopClicked(true);
    QCOMPARE(m_sim->control("max-replays " + address + " 0").substr(0, 2), std::string("ok"));
    window.onBtnPlayClicked(true);
    QTRY_COMPARE_WITH_TIMEOUT(
            boxText(window), QString("The maximum number of connections has been reached"), 15000);
    QVERIFY(!button(window, "btn_play")->isChecked());
    QCOMPARE(m_sim->control("max-replays " + address + " 4").substr(0, 2), std::string("ok"));
    window.stopAllReplay();
}

void tst_PlaybackControlSim::recorderChannelsTogether_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("event");
    QTest::newRow("two channels, one stopped") << 2 << "stop";
    QTest::newRow("four channels, one stopped") << 4 << "stop";
    QTest::newRow("four channels, one breaks off") << 4 << "break";
    QTest::newRow("two channels, a restart refused") << 2 << "refuse";
    QTest::newRow("four channels, 2,000 break-offs from the recorder") << 4 << "flood";
}

// Channels of one recorder, on its one log-in, play in cells 0.. side by
// side: each cell draws its own channel's frames. Then one of them (channel 2
// in cell 1, or the last one started) is stopped, breaks off (and plays on
// where it was), or is refused a restart for too many connections (its cell
// stops with the hint) while cell 0 is current: the others go on unchanged.
// Or the recorder sends 2,000 break-offs of channels 1-4 in turn back to
// back: each channel is restarted a few times at most, and every cell plays
// on, with no refusal for too many connections.
void tst_PlaybackControlSim::recorderChannelsTogether()
{
    QFETCH(int, channels);
    QFETCH(QString, event);
    RecordWnd window;
    QVERIFY(shownAt(window, 1100, 720));
    PlayerDevicePtr nvr = loggedInRecorder();
    QVERIFY(nvr);
    const std::string address = nvr->devId;
    ChannelFrames frames(nvr->loginHandle);
    window.calendar()->setSelectedDate(QDate::currentDate().addDays(-1));
    std::vector<PlayerDevicePtr> playing;
    std::vector<int> cells;
    for (int i = 0; i < channels; ++i) {
        playing.push_back(nvr->findChannel(i));
        QVERIFY(playing.back());
        choose(window, playing.back());
        QCOMPARE(window.currentCell(), i);
        cells.push_back(i);
    }
    QVERIFY(frames.eachDrawsItsOwn(window, playing, cells));
    QCOMPARE(m_sim->control("replay " + address).substr(0, 11),
             "ok active=" + std::to_string(channels));

    int touched = 1; // the cell of the channel the event befalls
    if (event == "stop") {
        touched = channels - 1; // the last one started, the current cell
        button(window, "btn_stop")->click();
        QVERIFY(!window.cellDevice(touched));
        cells.erase(cells.begin() + touched);
        const int stoppedAt = ChannelFrames::drawn(window, touched);
        QVERIFY(frames.eachDrawsItsOwn(window, playing, cells));
        QCOMPARE(ChannelFrames::drawn(window, touched), stoppedAt);
        QTRY_COMPARE(m_sim->control("replay " + address).substr(0, 11),
                     "ok active=" + std::to_string(channels - 1));
    } else if (event == "break") {
        const double before = playing[1]->baseTime + playing[1]->position.load();
        playwintest::ReplyWatch broken(window, 3010);
        QCOMPARE(m_sim->control("drop " + address + " replay 2"), std::string("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(broken.count() > 0, 15000);
        // Every cell plays on, channel 2 from about where it broke off.
        QVERIFY(frames.eachDrawsItsOwn(window, playing, cells));
        QVERIFY(std::abs(playing[1]->baseTime + playing[1]->position.load() - before) < 15000);
        for (int cell : cells)
            QCOMPARE(window.cellDevice(cell), playing[size_t(cell)]);
    } else if (event == "flood") {
        playwintest::ReplyWatch broken(window, 3010);
        std::vector<int> headersBefore;
        std::vector<std::string> pushes;
        for (int i = 0; i < channels; ++i)
            headersBefore.push_back(ChannelFrames::headers(i));
        for (int i = 0; i < 2000; ++i)
            pushes.push_back("push " + address + " 3010:-1 <RESPONSE_PARAM ChannelId=\""
                             + std::to_string(1 + i % channels) + "\"/>");
        const std::vector<std::string> answers = m_sim->controlMany(pushes);
        QCOMPARE(int(std::count(answers.begin(), answers.end(), "ok")), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(broken.count(), 2000, 30000);
        ReplayRestarts *restarts = Global::instance()->replayRestarts();
        QTRY_VERIFY_WITH_TIMEOUT(std::none_of(playing.begin(),
                                              playing.end(),
                                              [restarts](const PlayerDevicePtr &channel) {
                                                  return restarts->isUnderWay(channel.get());
                                              }),
                                 15000);
        for (int i = 0; i < channels; ++i) {
            const int restarted = ChannelFrames::headers(i) - headersBefore[size_t(i)];
            QVERIFY2(
                    restarted >= 1 && restarted <= 5,
                    qPrintable(QString("channel %1 restarted %2 times").arg(i + 1).arg(restarted)));
            QCOMPARE(window.cellDevice(i), playing[size_t(i)]);
        }
        QVERIFY(frames.eachDrawsItsOwn(window, playing, cells));
        QVERIFY(boxText(window) != QString("The maximum number of connections has been reached"));
        QCOMPARE(m_sim->control("replay " + address).substr(0, 11),
                 "ok active=" + std::to_string(channels));
    } else {
        emit window.videoWnd()->cell(0)->checked();
        QCOMPARE(window.currentDevice(), playing[0]);
        QCOMPARE(m_sim->control("max-replays " + address + " 1"), std::string("ok"));
        // No picture in cell 1 for 15 s: its restart is refused.
        emit window.videoWnd()->cell(1)->renderTimeout(1);
        QTRY_COMPARE_WITH_TIMEOUT(boxText(window),
                                  QString("The maximum number of connections has been reached"),
                                  15000);
        QCOMPARE(m_sim->control("max-replays " + address + " 4"), std::string("ok"));
        QVERIFY(!window.cellDevice(1));
        QCOMPARE(int(playing[1]->playState), int(ReplayWnd::PLAY_STATE_STOPPED));
        QCOMPARE(window.currentDevice(), playing[0]);
        QCOMPARE(window.cellDevice(0), playing[0]);
        QVERIFY(button(window, "btn_play")->isChecked());
        cells = {0};
        QVERIFY(frames.eachDrawsItsOwn(window, playing, cells));
    }
    window.stopAllReplay();
}

void tst_PlaybackControlSim::recorderChannelBackup()
{
    RecordWnd window;
    QVERIFY(shownAt(window, 1100, 720));
    PlayerDevicePtr nvr = loggedInRecorder();
    QVERIFY(nvr);
    const std::string address = nvr->devId;
    PlayerDevicePtr ch = nvr->findChannel(1);
    choose(window, ch);
    const std::vector<ArchiveRecordPtr> records = window.timeLine()->records();
    QVERIFY(!records.empty());
    auto edits = window.findChildren<QDateTimeEdit *>();
    QCOMPARE(edits.size(), 2);
    // A recorder's channel is backed up from the panel.
    QPushButton *startButton = button(window, "btn_Start_Download");
    for (QWidget *w : {static_cast<QWidget *>(edits[0]),
                       static_cast<QWidget *>(edits[1]),
                       static_cast<QWidget *>(startButton),
                       static_cast<QWidget *>(button(window, "btn_End_Download"))})
        QVERIFY(w->isEnabled());
    QLabel *progress = nullptr;
    auto findProgress = [&window]() -> QLabel * {
        for (QLabel *l : window.findChildren<QLabel *>())
            if (l->text().endsWith('%'))
                return l;
        return nullptr;
    };

    // A recorded minute of the day: progress up to 100 %, the file written.
    const ArchiveRecordPtr r = records.front();
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(r->start);
    edits[0]->setDateTime(from);
    // Just after midnight the day's first record is still being written: the
    // span ends before now, or the device reports the end of its archive.
    const QDateTime recorded = QDateTime::currentDateTime().addSecs(-1);
    edits[1]->setDateTime(
            std::min(from.addSecs(std::min<int64_t>(20, r->duration / 1000)), recorded));
    startButton->click();
    QVERIFY(window.downloadDevice());
    QTRY_VERIFY_WITH_TIMEOUT((progress = findProgress()) != nullptr, 5000);
    playwintest::saveShot(window, "playback_download.png");
    QTRY_VERIFY_WITH_TIMEOUT(boxText(window).startsWith("Download success!\nSaved as "), 30000);
    QCOMPARE(progress->text(), QString("100%"));
    QVERIFY(!window.downloadDevice());
    const QString folder
            = m_dir.filePath(QString("backup/%1/CH_02").arg(QString::fromStdString(address)));
    // The message names the file written.
    const QString saved = boxText(window).section("Saved as ", 1);
    QVERIFY2(saved.startsWith(folder) && saved.endsWith(".mp4"), qPrintable(saved));
    QTRY_VERIFY(QFile::exists(saved));
    QTRY_VERIFY(!QDir(folder).entryList({"*.mp4"}, QDir::Files).isEmpty());

    // Each failure ends the backup and logs it out.
    struct Case
    {
        QDateTime start, end;
        const char *knob;
        QString message;
        QString label;
    };
    const QDateTime now = QDateTime::currentDateTime();
    const ArchiveRecordPtr last = records.back();
    const QDateTime lastEnd = QDateTime::fromMSecsSinceEpoch(
            std::min<int64_t>(last->start + last->duration, now.toMSecsSinceEpoch()));
    const QDateTime tailStart
            = std::max(lastEnd.addSecs(-20), QDateTime::fromMSecsSinceEpoch(last->start));
    QDateTime gapStart;
    for (size_t i = 0; i + 1 < records.size() && !gapStart.isValid(); ++i) {
        const int64_t end = records[i]->start + records[i]->duration;
        if (records[i + 1]->start - end >= 120000)
            gapStart = QDateTime::fromMSecsSinceEpoch(end + 30000);
    }
    std::vector<Case> cases = {
            {from,
             from.addSecs(10),
             "max-replays",
             "The maximum number of connections has been reached",
             ""},
            // Past the end of the day's last record: what was recorded comes.
            {tailStart, lastEnd.addSecs(40), nullptr, "", "100%"},
    };
    if (gapStart.isValid())
        cases.push_back({gapStart,
                         gapStart.addSecs(30),
                         nullptr,
                         "There is no video in this time period.",
                         ""});
    else
        qWarning("no gap in the simulator's day: the -15 case is left out");
    for (const Case &c : cases) {
        if (c.start.date() != c.end.date())
            continue; // just before midnight
        if (c.knob)
            QCOMPARE(m_sim->control(std::string(c.knob) + " " + address + " 0").substr(0, 2),
                     std::string("ok"));
        window.messageBox()->setMessage(QString());
        edits[0]->setDateTime(c.start);
        edits[1]->setDateTime(c.end);
        startButton->click();
        QVERIFY(window.downloadDevice());
        QTRY_VERIFY_WITH_TIMEOUT(!window.downloadDevice(), 90000);
        if (!c.message.isEmpty())
            QCOMPARE(boxText(window), c.message);
        if (!c.label.isEmpty())
            QTRY_COMPARE((progress = findProgress()) ? progress->text() : QString(), c.label);
        if (c.knob)
            QCOMPARE(m_sim->control(std::string(c.knob) + " " + address + " 4").substr(0, 2),
                     std::string("ok"));
    }
    // Stopping during a backup leaves no log-in open.
    edits[0]->setDateTime(from);
    edits[1]->setDateTime(from.addSecs(20));
    startButton->click();
    PlayerDevicePtr backup = window.downloadDevice();
    QVERIFY(backup);
    const int64_t handle = backup->loginHandle;
    window.stopAllReplay();
    QVERIFY(!window.downloadDevice());
    QVERIFY(!ZentrikImpl::instance()->getDevice(handle));
}

void tst_PlaybackControlSim::cloudCameraSavedByHand()
{
    g_loginType = LoginType::Platform;
    QCOMPARE(ZK_LoginPlatform("demo",
                              "demo123",
                              m_sim->platformHost().c_str(),
                              80,
                              "Korvane_1.0.1.2_20181130",
                              ""),
             0);
    RecordWnd window;
    QVERIFY(shownAt(window, 900, 600));
    PlayerDevicePtr cloud = device("CT0001", "CT0001", DeviceKind::SingleById);
    Global::instance()->addRecordDevice(cloud, true);
    choose(window, cloud);
    QVERIFY(positionPasses(cloud, 0));
    button(window, "btn_manual_record")->click();
    QVERIFY(cloud->manualRecording);
    QVERIFY(window.videoWnd()->cell(0)->recordStatus()->isRecording());
    // Seconds of the stream go into the file.
    QVERIFY(positionPasses(cloud, cloud->position.load() + 2000));
    button(window, "btn_manual_record")->click();
    QVERIFY(!cloud->manualRecording);
    QVERIFY(boxText(window).startsWith("Save Path: "));
    // Under the day folder of the recording (one only, even across midnight).
    const QString folder = m_dir.filePath("video/CT0001");
    QStringList files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    QVERIFY2(!files.isEmpty(), qPrintable(folder));
    QCOMPARE(videoStreams(files.front()), 1);
    window.stopAllReplay();
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tst_PlaybackControlSim test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PlaybackControlSim.moc"
