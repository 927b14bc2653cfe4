// The playback windows with the fake device and player library: which cell a
// device gets, cached months, day replies for a device and for a recorder's
// channel, replies for devices that left the list, removal while shown, the
// window's end; and the local window on record folders written by the record
// writer (with its screenshot).
#include "FakePlaybackApi.h"
#include "ReplayWindowFixtures.h"
#include "TestClips.h"
#include "tests/support/RecordingFiles.h"

#include "common/Globals.h"
#include "common/ReplayWindow.h"
#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "playwin/LocalVideoReplayWnd.h"
#include "playwin/MyCalendar.h"
#include "playwin/RecordWnd.h"
#include "playwin/ReplayWindows.h"
#include "playwin/TimeLine.h"
#include "store/CmsDb.h"

#include <QDir>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Runs the replay windows against the fake device and player library. A test registers a device's
// handle with ZentrikImpl, adds the device to Global's record or local list, and clicks it in the
// window's tree. It then posts device replies with postAuxResponse and waits for playback, the
// time line and the calendar marks. The fake library logs each call as text, so countCalls checks
// the handle, channel and date asked for. Tests remove their devices so the next starts with an
// empty list; kToday is fixed once at start-up as yyyyMMdd.
const QString kToday = QDate::currentDate().toString("yyyyMMdd");

PlayerDevicePtr camera(const std::string &address, int64_t handle)
{
    PlayerDevicePtr dev = PlayerDevice::create();
    dev->devId = address;
    dev->name = "cam " + address;
    dev->kind = DeviceKind::SingleByAddress;
    dev->group = "G";
    dev->online = true;
    dev->loginHandle = handle;
    std::strncpy(dev->connInfo.address, address.c_str(), sizeof(dev->connInfo.address) - 1);
    return dev;
}

// Builds a day reply in the shape the windows parse: 1440 letters, one per minute, with the
// recorded hour noted below. The first arg fills ChannelId and the two-argument arg fills Time and
// Stream, so every test using it expects one record starting at 01:00 of the given date.
QString dayMap(const QString &date, int channelId)
{
    // Minutes 60..119 (01:00-02:00) recorded, timed.
    QString minutes(1440, 'C');
    for (int m = 60; m < 120; ++m)
        minutes[m] = 'A';
    return QString("<RESPONSE_PARAM ChannelId=\"%1\" Time=\"%2\" Stream=\"%3\"/>")
            .arg(channelId)
            .arg(date, minutes);
}

// Counts logged fake calls that start with prefix. A prefix such as "queryRecordDay(41,0," pins
// the handle and channel, while a bare "queryRecordMonth(" counts every month query since the last
// clearCalls.
int countCalls(const QString &prefix)
{
    int n = 0;
    for (const QString &call : fake::calls())
        n += call.startsWith(prefix);
    return n;
}

using simtest::writeRecording;

} // namespace

class tst_ReplayWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellForEachDevice();
    void cachedMonthsAndPaging();
    void dayReplyForDeviceAndChannel();
    void replyForDeviceThatLeftIsIgnored();
    void lateReplyForAnOldCellOwnerIsIgnored();
    void lateAnswerForTheDayBeforeACalendarClick();
    void removingTheShownDeviceLeavesNothingBehind();
    void windowEndStopsTimerAndLeavesRegistry();
    void localWindowOnRecordFolders();
    void calendarClickPlaysTheDay_data();
    void calendarClickPlaysTheDay();
    void pagesGetTheirWindows();
    void calendarSpeaksTheLanguage_data();
    void calendarSpeaksTheLanguage();

private:
    QTemporaryDir m_dir;
};

void tst_ReplayWindows::initTestCase()
{
    // Local log-in gives the four-cell layout most tests rely on. The fake library is installed
    // before any window exists, and the database is opened inside the temporary folder.
    g_loginType = LoginType::Local;
    fake::install();
    QVERIFY(m_dir.isValid());
    QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    Global::instance()->resetSettings();
}

void tst_ReplayWindows::cellForEachDevice()
{
    // Building a RecordWnd registers it as Global's record window.
    RecordWnd window;
    QCOMPARE(Global::instance()->recordWindow(), static_cast<PlaybackWindow *>(&window));
    std::vector<PlayerDevicePtr> cams;
    for (int i = 0; i < 5; ++i) {
        // Handles 21 to 25 are registered so that queries and replies map back to these five
        // cameras.
        cams.push_back(camera("10.1.0." + std::to_string(i + 1), 21 + i));
        ZentrikImpl::instance()->registerDevice(21 + i, cams.back());
        Global::instance()->addRecordDevice(cams.back(), true);
    }
    fake::clearCalls();
    // With four free cells, the i-th clicked camera lands in cell i and triggers one day query for
    // its handle, channel 0 and today.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(playwintest::clickDevice(window, cams[i]->devId));
        QCOMPARE(window.currentCell(), i);
        QCOMPARE(window.cellDevice(i), cams[i]);
        QCOMPARE(cams[i]->cellIndex, i);
        QCOMPARE(window.videoWnd()->cell(i)->text(), QString::fromStdString(cams[i]->devId));
        QCOMPARE(countCalls(QString("queryRecordDay(%1,0,%2)").arg(21 + i).arg(kToday)), 1);
    }
    // Clicking the current device again asks nothing.
    QVERIFY(playwintest::clickDevice(window, cams[3]->devId));
    QCOMPARE(countCalls("queryRecordDay("), 4);
    // Every cell in use: the fifth device takes the current device's cell.
    QVERIFY(playwintest::clickDevice(window, cams[4]->devId));
    QCOMPARE(window.currentCell(), 3);
    QCOMPARE(window.cellDevice(3), cams[4]);
    QCOMPARE(window.currentDevice(), cams[4]);
    // A recorder's own item is not a device to play.
    PlayerDevicePtr nvr = camera("10.1.0.9", 29);
    nvr->kind = DeviceKind::RecorderByAddress;
    Global::instance()->addRecordDevice(nvr, true);
    QVERIFY(playwintest::clickDevice(window, nvr->devId));
    QCOMPARE(window.currentDevice(), cams[4]);
    // A device that is not logged in is not chosen in the device window.
    cams[0]->loggedIn = false;
    window.stopAllReplay();
    QVERIFY(playwintest::clickDevice(window, cams[0]->devId));
    QVERIFY(!window.currentDevice());
    QCOMPARE(window.currentCell(), 0);
    cams[0]->loggedIn = true;
    // Every device added here is removed, leaving Global's list empty for the next test.
    for (const PlayerDevicePtr &dev : cams)
        Global::instance()->removeRecordDevice(dev);
    Global::instance()->removeRecordDevice(nvr);
}

void tst_ReplayWindows::cachedMonthsAndPaging()
{
    RecordWnd window;
    PlayerDevicePtr cam = camera("10.2.0.1", 31);
    ZentrikImpl::instance()->registerDevice(31, cam);
    Global::instance()->addRecordDevice(cam, true);
    const QDate today = QDate::currentDate();
    const QDate lastMonth = today.addMonths(-1);
    const QString lastMonthText = lastMonth.toString("yyyyMM");
    // Last month is cached as fully recorded, one '1' per day.
    const std::string cached(size_t(lastMonth.daysInMonth()), '1');
    cam->setMonthRecord(lastMonthText.toUtf8().constData(), cached.c_str());
    // Today marked '0' in the cache: the current month is asked again.
    std::string thisMonth(size_t(today.daysInMonth()), '1');
    thisMonth[size_t(today.day() - 1)] = '0';
    cam->setMonthRecord(today.toString("yyyyMM").toUtf8().constData(), thisMonth.c_str());
    fake::clearCalls();
    QVERIFY(playwintest::clickDevice(window, cam->devId));
    // Exactly one month query for handle 31 and channel 0, caused by today's '0'.
    QCOMPARE(countCalls("queryRecordMonth(31,0,"), 1);
    // A cached month is shown without a request.
    window.calendar()->setCurrentPage(lastMonth.year(), lastMonth.month());
    QCOMPARE(countCalls("queryRecordMonth("), 1);
    QCOMPARE(window.calendar()->recordMonth(), lastMonthText.toStdString());
    QVERIFY(window.calendar()->isMarked(QDate(lastMonth.year(), lastMonth.month(), 1)));
    // A month without a cache: exactly one request, with its first day.
    const QDate older = today.addMonths(-3);
    window.calendar()->setCurrentPage(older.year(), older.month());
    QCOMPARE(countCalls("queryRecordMonth("), 2);
    QCOMPARE(countCalls(QString("queryRecordMonth(31,0,%1)")
                                .arg(QDate(older.year(), older.month(), 1).toString("yyyyMMdd"))),
             1);
    // The device's 3016 answer marks the calendar and fills the cache.
    const QString month = older.toString("yyyyMM");
    // One '1' for day 1, then one zero for each remaining day of that month.
    const QString days = "1" + QString(older.daysInMonth() - 1, '0');
    // The reply is posted rather than handled at once, so QTRY_COMPARE spins the event loop until
    // the calendar switches to that month.
    Global::instance()->postAuxResponse(
            31,
            3016,
            QString("<RESPONSE_PARAM Time=\"%1\" ChannelId=\"1\" RecordData=\"%2\"/>")
                    .arg(month, days)
                    .toUtf8()
                    .constData());
    QTRY_COMPARE(window.calendar()->recordMonth(), month.toStdString());
    // The same text is stored as the device's cache for that month, which is what lets a cached
    // month page in without a request.
    QCOMPARE(cam->findMonthRecord(month.toUtf8().constData()), days.toStdString());
    Global::instance()->removeRecordDevice(cam);
}

void tst_ReplayWindows::dayReplyForDeviceAndChannel()
{
    RecordWnd window;
    PlayerDevicePtr cam = camera("10.3.0.1", 41);
    ZentrikImpl::instance()->registerDevice(41, cam);
    Global::instance()->addRecordDevice(cam, true);
    PlayerDevicePtr nvr = camera("10.3.0.2", 42);
    nvr->kind = DeviceKind::RecorderByAddress;
    ZentrikImpl::instance()->registerDevice(42, nvr);
    Global::instance()->addRecordDevice(nvr, true);
    // Four channel children are created under the recorder; findChannel(1) picks the second, whose
    // reply carries ChannelId 2.
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, 4);
    PlayerDevicePtr ch2 = nvr->findChannel(1);
    QVERIFY(ch2);
    ch2->online = true;

    // A single device: the reply is its own, whatever ChannelId says.
    QVERIFY(playwintest::clickDevice(window, cam->devId));
    Global::instance()->postAuxResponse(41, 3001, dayMap(kToday, 1).toUtf8().constData());
    QTRY_COMPARE(window.lastStart().count, 1);
    QCOMPARE(window.lastStart().cell, 0);
    QCOMPARE(window.timeLine()->records().size(), size_t(1));
    // The expected start is 01:00 today in milliseconds since the epoch, the first recorded minute
    // in dayMap; playback starts there and the seek time matches.
    const int64_t one = QDateTime(QDate::currentDate(), QTime(1, 0)).toMSecsSinceEpoch();
    QCOMPARE(window.timeLine()->records().front()->start, one);
    QCOMPARE(window.lastStart().time, one);
    QCOMPARE(window.seekTime(), one);

    // A recorder's reply goes to channel ChannelId - 1, in the channel's cell.
    QVERIFY(playwintest::clickDevice(window, ch2->devId));
    // The channel goes to the next free cell, 1, while cell 0 still holds the camera.
    QCOMPARE(window.currentCell(), 1);
    // The query for channel index 1 is sent as channel 2, the same one-based number the reply
    // carries.
    QVERIFY(countCalls(QString("queryRecordDay(42,2,%1)").arg(kToday)) >= 1);
    Global::instance()->postAuxResponse(42, 3001, dayMap(kToday, 2).toUtf8().constData());
    QTRY_COMPARE(window.lastStart().count, 2);
    QCOMPARE(window.lastStart().cell, 1);
    QCOMPARE(ch2->getRecords().size(), size_t(1));
    QCOMPARE(window.timeLine()->records().size(), size_t(1));
    // Channel 0 of the same recorder gets nothing, so the reply was routed by ChannelId and not
    // spread over channels.
    QVERIFY(nvr->findChannel(0)->getRecords().empty());

    // A reply without the RESPONSE_PARAM root changes nothing.
    Global::instance()->postAuxResponse(42, 3001, "<OTHER ChannelId=\"2\"/>");
    // repliesHandled waits until the posted reply is processed, so the unchanged count does not
    // merely reflect an event still queued.
    QVERIFY(playwintest::repliesHandled(window));
    QCOMPARE(window.lastStart().count, 2);
    Global::instance()->removeRecordDevice(nvr);
    Global::instance()->removeRecordDevice(cam);
}

void tst_ReplayWindows::replyForDeviceThatLeftIsIgnored()
{
    RecordWnd window;
    PlayerDevicePtr cam = camera("10.4.0.1", 51);
    ZentrikImpl::instance()->registerDevice(51, cam);
    Global::instance()->addRecordDevice(cam, true);
    QVERIFY(playwintest::clickDevice(window, cam->devId));
    // The device leaves the list while its answer is on the way.
    Global::instance()->postAuxResponse(51, 3001, dayMap(kToday, 1).toUtf8().constData());
    // A second pointer keeps the device alive after removal so it can be registered again.
    PlayerDevicePtr keep = cam;
    Global::instance()->removeRecordDevice(cam);
    ZentrikImpl::instance()->registerDevice(51, keep); // even with its handle still known
    // The reply for handle 51 is dropped because the device is no longer in the list.
    QVERIFY(playwintest::repliesHandled(window));
    QCOMPARE(window.lastStart().count, 0);
    QVERIFY(window.timeLine()->records().empty());
    // Unregistering frees handle 51 for later tests.
    ZentrikImpl::instance()->unregisterDevice(keep);
}

void tst_ReplayWindows::lateReplyForAnOldCellOwnerIsIgnored()
{
    // One cell (platform log-in): the second device takes the first one's cell.
    g_loginType = LoginType::Platform;
    RecordWnd window;
    QCOMPARE(g_playbackCellCount, 1);
    PlayerDevicePtr first = camera("10.7.0.1", 81);
    PlayerDevicePtr second = camera("10.7.0.2", 82);
    for (const PlayerDevicePtr &dev : {first, second}) {
        ZentrikImpl::instance()->registerDevice(dev->loginHandle, dev);
        Global::instance()->addRecordDevice(dev, true);
    }
    QVERIFY(playwintest::clickDevice(window, first->devId));
    QVERIFY(playwintest::clickDevice(window, second->devId));
    QCOMPARE(window.cellDevice(0), second);
    // The displaced device no longer points at the cell; only the new owner renders into it.
    QVERIFY(!first->render);
    QCOMPARE(second->render, static_cast<ReplayRender *>(window.videoWnd()->cell(0)));
    // Both replies are posted; the one for handle 81 belongs to a device that no longer owns a
    // cell and must not start playback.
    Global::instance()->postAuxResponse(81, 3001, dayMap(kToday, 1).toUtf8().constData());
    Global::instance()->postAuxResponse(82, 3001, dayMap(kToday, 1).toUtf8().constData());
    QVERIFY(playwintest::repliesHandled(window));
    QCOMPARE(window.lastStart().count, 1);
    QCOMPARE(window.lastStart().record->devId, second->devId);
    QCOMPARE(window.cellDevice(0), second);
    // The log-in type is reset by hand because this class has no cleanup slot.
    g_loginType = LoginType::Local;
    Global::instance()->removeRecordDevice(first);
    Global::instance()->removeRecordDevice(second);
}

// A day clicked in the calendar while the answer for the day asked for
// before is on the way: that late answer neither plays nor fills the chosen
// day's list; the chosen day's answer plays in the device's cell.
void tst_ReplayWindows::lateAnswerForTheDayBeforeACalendarClick()
{
    const QDate day = QDate::currentDate().addDays(-1);
    RecordWnd window;
    PlayerDevicePtr cam = camera("10.9.0.1", 93);
    ZentrikImpl::instance()->registerDevice(93, cam);
    Global::instance()->addRecordDevice(cam, true);
    QVERIFY(playwintest::clickDevice(window, cam->devId)); // asks for today
    // Selecting the date and emitting clicked stands for a calendar click; the device's
    // currentDate switches to the chosen day.
    window.calendar()->setSelectedDate(day);
    emit window.calendar()->clicked(day);
    QCOMPARE(cam->currentDate, day.toString("yyyyMMdd").toStdString());
    // Today's reply arrives after the switch: nothing plays and the current day's records stay
    // empty, yet the cell keeps the device.
    Global::instance()->postAuxResponse(93, 3001, dayMap(kToday, 1).toUtf8().constData());
    QVERIFY(playwintest::repliesHandled(window));
    QCOMPARE(window.lastStart().count, 0);
    QVERIFY(cam->getRecords().empty());
    QCOMPARE(window.cellDevice(0), cam);
    // Today's answer stays today's.
    QCOMPARE(cam->getRecords(kToday.toUtf8().constData()).size(), size_t(1));

    // Only the chosen day's reply plays, starting at 01:00 of that day.
    Global::instance()->postAuxResponse(
            93, 3001, dayMap(day.toString("yyyyMMdd"), 1).toUtf8().constData());
    QTRY_COMPARE(window.lastStart().count, 1);
    const int64_t start = QDateTime(day, QTime(1, 0)).toMSecsSinceEpoch();
    QCOMPARE(window.lastStart().record->start, start);
    QCOMPARE(window.cellDevice(0), cam);
    QCOMPARE(window.timeLine()->records().size(), size_t(1));
    QCOMPARE(window.timeLine()->records().front()->start, start);
    Global::instance()->removeRecordDevice(cam);
    ZentrikImpl::instance()->unregisterDevice(cam);
}

void tst_ReplayWindows::removingTheShownDeviceLeavesNothingBehind()
{
    RecordWnd window;
    PlayerDevicePtr nvr = camera("10.5.0.2", 62);
    nvr->kind = DeviceKind::RecorderByAddress;
    nvr->group = "R";
    ZentrikImpl::instance()->registerDevice(62, nvr);
    Global::instance()->addRecordDevice(nvr, true);
    // Two channels are created under the recorder; channel 0 is then shown and marked as
    // replaying, so removal must tear down an active cell.
    Global::instance()->recordTaskObject()->createChannelChildren(nvr, 2);
    PlayerDevicePtr ch = nvr->findChannel(0);
    QVERIFY(window.deviceTree()->indexedItem(ch->devId));
    QVERIFY(playwintest::clickDevice(window, ch->devId));
    ch->replayRunning = true;
    QCOMPARE(window.cellDevice(0), ch);
    // Removing the recorder takes its channel with it: both tree entries, the cell's device and
    // the time line are all cleared.
    Global::instance()->removeRecordDevice(nvr);
    QVERIFY(!window.deviceTree()->indexedItem(nvr->devId));
    QVERIFY(!window.deviceTree()->indexedItem(ch->devId));
    QVERIFY(!window.cellDevice(0));
    QVERIFY(window.timeLine()->records().empty());
    // The group goes from the tree with every entry under it.
    Global::instance()->addGroup("Q");
    QVERIFY(window.deviceTree()->indexedItem("Q"));
    Global::instance()->deleteGroup("Q");
    QVERIFY(!window.deviceTree()->indexedItem("Q"));
}

void tst_ReplayWindows::windowEndStopsTimerAndLeavesRegistry()
{
    // Created on the heap so the test decides when the window is destroyed.
    auto *window = new RecordWnd;
    // A running repaint timer has a nonzero id.
    QVERIFY(window->repaintTimerId() != 0);
    PlayerDevicePtr cam = camera("10.6.0.1", 71);
    ZentrikImpl::instance()->registerDevice(71, cam);
    Global::instance()->addRecordDevice(cam, true);
    QVERIFY(playwintest::clickDevice(*window, cam->devId));
    QCOMPARE(cam->render, static_cast<ReplayRender *>(window->videoWnd()->cell(0)));
    // QPointer turns null when the cell is destroyed, which shows the cell went with the window.
    QPointer<VideoWidget> cell = window->videoWnd()->cell(0);
    delete window;
    QVERIFY(!cell);
    // The device keeps no pointer to a cell that went with the window.
    QVERIFY(!cam->render);
    Global::instance()->removeRecordDevice(cam);
    // After deletion, Global no longer has a record window registered.
    QVERIFY(!Global::instance()->recordWindow());
    // Events for the window that went are handled by the task and delivered
    // nowhere else.
    struct Watch : QObject
    {
        QObject *task = Global::instance()->recordTaskObject();
        int byTask = 0;
        int elsewhere = 0;
        // Counts reply events by receiver and returns false so each event still reaches its
        // receiver.
        bool eventFilter(QObject *receiver, QEvent *event) override
        {
            if (int(event->type()) == EVENT_TASK_DEVICE_REPLY)
                ++(receiver == task ? byTask : elsewhere);
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    // A reply for handle 1 with an empty RESPONSE_PARAM; with no window left, the task must be the
    // only receiver.
    Global::instance()->postAuxResponse(1, 3001, "<RESPONSE_PARAM/>");
    QTRY_COMPARE(watch.byTask, 1);
    // Flushes the remaining posted events while the filter is still installed, so a late delivery
    // elsewhere would still be counted.
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&watch);
    QCOMPARE(watch.elsewhere, 0);
}

void tst_ReplayWindows::localWindowOnRecordFolders()
{
    // Folders follow record/<address>/<yyyyMMdd>; two recordings are written for today, at 09:30
    // and 10:15.
    const QString day = m_dir.path() + "/record/127.0.0.5/" + kToday;
    QVERIFY(QDir().mkpath(day));
    QVERIFY(!writeRecording(day, "093000-av-0").empty());
    QVERIFY(!writeRecording(day, "101500-av-0").empty());
    // Makes the task also look under the temporary folder for record roots.
    ZentrikTask::setExtraRecordRoots({m_dir.path()});

    LocalVideoReplayWnd window;
    window.resize(1100, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A local device with handle 0 and local mode set reads its records from the folders above.
    PlayerDevicePtr local = camera("127.0.0.5", 0);
    local->localMode = true;
    Global::instance()->addLocalDevice(local, true);
    QVERIFY(playwintest::clickDevice(window, local->devId));
    // The tree waits for the day's result.
    QVERIFY(!window.deviceTree()->isEnabled());
    QTRY_COMPARE(window.timeLine()->records().size(), size_t(2));
    QVERIFY(window.deviceTree()->isEnabled());
    // Only one playback starts, on the earlier recording, which is the time line's first record.
    QCOMPARE(window.lastStart().count, 1);
    QCOMPARE(window.lastStart().record, window.timeLine()->records().front());
    QTRY_VERIFY(window.calendar()->isMarked(QDate::currentDate()));
    // A day with no folder in the same month: tomorrow on the first of the month, otherwise
    // yesterday, so the date lies on the calendar page being shown.
    const QDate other = QDate::currentDate().day() == 1 ? QDate::currentDate().addDays(1)
                                                        : QDate::currentDate().addDays(-1);
    QVERIFY(!window.calendar()->isMarked(other));

    // Shows the first cell's picture and saves the window as a screenshot.
    playwintest::showPicture(window, 0);
    playwintest::saveShot(window, "playback_local.png");
    Global::instance()->removeLocalDevice(local);
}

// A day chosen in the calendar (its clicked signal, as a click on a day
// gives it) is asked for, and its answer plays in the device's cell and
// fills the time line: another day, and the day already shown.
void tst_ReplayWindows::calendarClickPlaysTheDay_data()
{
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("daysBack");
    QTest::newRow("device window, the day before") << false << 1;
    QTest::newRow("device window, the same day") << false << 0;
    QTest::newRow("local window, the day before") << true << 1;
    QTest::newRow("local window, the same day") << true << 0;
}

void tst_ReplayWindows::calendarClickPlaysTheDay()
{
    QFETCH(bool, local);
    QFETCH(int, daysBack);
    const QDate today = QDate::currentDate();
    const QDate day = today.addDays(-daysBack);
    std::unique_ptr<ReplayWnd> window;
    PlayerDevicePtr dev = camera(local ? "127.0.0.7" : "10.8.0.1", local ? 0 : 91);
    // Local rows write one 09:30 recording into today's and the chosen day's folders, skipping
    // folders an earlier row already made; with daysBack 0 both are the same folder.
    if (local) {
        for (const QDate &d : {today, day}) {
            const QString folder = m_dir.path() + "/record/127.0.0.7/" + d.toString("yyyyMMdd");
            if (!QDir(folder).exists()) {
                QVERIFY(QDir().mkpath(folder));
                QVERIFY(!writeRecording(folder, "093000-av-0").empty());
            }
        }
        ZentrikTask::setExtraRecordRoots({m_dir.path()});
        window = std::make_unique<LocalVideoReplayWnd>();
        dev->localMode = true;
        Global::instance()->addLocalDevice(dev, true);
    } else {
        window = std::make_unique<RecordWnd>();
        ZentrikImpl::instance()->registerDevice(91, dev);
        Global::instance()->addRecordDevice(dev, true);
    }
    const QTime recorded = local ? QTime(9, 30) : QTime(1, 0); // the day's record
    // Only the device window needs a posted reply; the local window reads the folders itself.
    auto answer = [&](const QDate &d) {
        if (!local)
            Global::instance()->postAuxResponse(
                    91, 3001, dayMap(d.toString("yyyyMMdd"), 1).toUtf8().constData());
    };
    // Waits for the given number of starts, then checks that the last one began at the day's
    // record in cell 0 and that the device is playing. It also checks that the time line starts at
    // that day's midnight with one record and that the calendar is enabled again.
    auto plays = [&](const QDate &d, int starts) {
        QTRY_COMPARE(window->lastStart().count, starts);
        const int64_t start = QDateTime(d, recorded).toMSecsSinceEpoch();
        QCOMPARE(window->lastStart().record->start, start);
        QCOMPARE(window->cellDevice(0), dev);
        QCOMPARE(int(dev->playState), int(ReplayWnd::PLAY_STATE_PLAYING));
        QCOMPARE(window->timeLine()->dayStart(),
                 int64_t(QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch()));
        QCOMPARE(window->timeLine()->records().size(), size_t(1));
        QCOMPARE(window->timeLine()->records().front()->start, start);
        QVERIFY(window->calendar()->isEnabled());
    };
    QVERIFY(playwintest::clickDevice(*window, dev->devId));
    answer(today);
    plays(today, 1);

    // Calls are cleared so the count below sees only the query the calendar click caused.
    fake::clearCalls();
    window->calendar()->setSelectedDate(day);
    emit window->calendar()->clicked(day);
    if (!local)
        QCOMPARE(countCalls(QString("queryRecordDay(91,0,%1)").arg(day.toString("yyyyMMdd"))), 1);
    answer(day);
    // A second start shows the clicked day played, including in the same-day rows where that day
    // was already shown.
    plays(day, 2);
    QCOMPARE(window->currentDevice(), dev);
    if (local)
        Global::instance()->removeLocalDevice(dev);
    else
        Global::instance()->removeRecordDevice(dev);
}

// Last: the page's clean-up shuts the engine down.
void tst_ReplayWindows::pagesGetTheirWindows()
{
    // The factories are installed with an empty argument, and the page becomes each window's
    // parent.
    installReplayWindowFactories({});
    QWidget page;
    std::unique_ptr<ReplayWindow> local(createLocalReplayWindow(&page));
    std::unique_ptr<ReplayWindow> device(createDeviceReplayWindow(&page));
    QVERIFY(local && device);
    // The object names tell which concrete window each factory built.
    QCOMPARE(local->widget()->objectName(), QString("LocalVideoReplayWnd"));
    QCOMPARE(device->widget()->objectName(), QString("RecordWnd"));
    QCOMPARE(local->widget()->parentWidget(), &page);
    QCOMPARE(Global::instance()->localWindow(), static_cast<PlaybackWindow *>(local->widget()));
    QCOMPARE(Global::instance()->recordWindow(), static_cast<PlaybackWindow *>(device->widget()));
    // Each window is stopped, then cleaned up; cleanup takes it out of Global's registry.
    local->stopAllReplay();
    local->cleanup();
    device->stopAllReplay();
    device->cleanup();
    // The windows stay with their page; only the registry forgets them.
    QVERIFY(!Global::instance()->localWindow());
    QVERIFY(!Global::instance()->recordWindow());
    QVERIFY(local->widget());
    // Both factories are cleared so no later code in the run builds windows through them.
    setLocalReplayWindowFactory({});
    setDeviceReplayWindowFactory({});
}

void tst_ReplayWindows::calendarSpeaksTheLanguage_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0 << int(QLocale::Chinese);
    QTest::newRow("English") << 1 << int(QLocale::English);
    QTest::newRow("Turkish") << 2 << int(QLocale::Turkish);
}

void tst_ReplayWindows::calendarSpeaksTheLanguage()
{
    QFETCH(int, setting);
    QFETCH(int, language);
    // The admin's system settings are loaded, the language set to the row's value and saved; the
    // old value is restored at the end.
    SysConfigRecord row{};
    cms_db_loadSysConfig("admin", &row);
    const int before = row.language;
    row.language = setting;
    QCOMPARE(cms_db_saveSysConfig("admin", &row), 0);
    {
        RecordWnd window;
        auto *calendar = window.findChild<MyCalendar *>(QStringLiteral("remote_calendar"));
        QVERIFY(calendar);
        QCOMPARE(int(calendar->locale().language()), language);
        // The first weekday follows the chosen locale rather than a fixed day.
        QCOMPARE(calendar->firstDayOfWeek(), calendar->locale().firstDayOfWeek());
        // The highlighted cell is the selected day, today.
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        // qt_calendar_calendarview is the object name of QCalendarWidget's internal table view;
        // its selection shows which cell is highlighted.
        auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(view);
        const QModelIndexList cells = view->selectionModel()->selectedIndexes();
        QCOMPARE(cells.size(), 1);
        // The single selected cell shows today's day number.
        QCOMPARE(cells.first().data().toInt(), QDate::currentDate().day());
    }
    row.language = before;
    QCOMPARE(cms_db_saveSysConfig("admin", &row), 0);
}

int main(int argc, char *argv[])
{
    // Without a display or an explicit platform, the offscreen platform is used, so the widget
    // tests also run on machines with no screen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QApplication rather than a QCoreApplication, because the tests build widgets.
    QApplication app(argc, argv);
    tst_ReplayWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ReplayWindows.moc"
