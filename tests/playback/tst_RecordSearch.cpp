// Device recording searches: the 1021 request and reply, the 3001 day minute
// map and the platform's 8251 map, read from fixtures.
#include "FakePlaybackApi.h"

#include "common/DeviceReply.h"
#include "common/FixedText.h"
#include "device/CapabilityReply.h"
#include "playback/DayRecordList.h"
#include "playback/Global.h"
#include "playback/MinuteMap.h"
#include "playback/MonthRecordReply.h"
#include "playback/RecordQuery.h"
#include "playback/ReplayRestarts.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QtTest>

#include <algorithm>

namespace {

// Reads a fixture from the directory named by KORVANE_TEST_DATA and returns an empty array when
// the file cannot be opened. parseReply checks for that empty text, so a missing data directory
// fails there before anything is parsed.
QByteArray fixture(const QString &name)
{
    QFile file(qEnvironmentVariable("KORVANE_TEST_DATA") + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Converts a yyyyMMdd date and an HH:mm:ss time to milliseconds since the epoch in local time. The
// expected record starts therefore depend on the zone of the machine running the tests.
qint64 at(const char *date, const char *time)
{
    return QDateTime(QDate::fromString(date, "yyyyMMdd"),
                     QTime::fromString(time, "HH:mm:ss"),
                     Qt::LocalTime)
            .toMSecsSinceEpoch();
}

// "600C,60A,780C" -> 1440 letters.
QByteArray map(const QString &runs)
{
    QByteArray out;
    for (const QString &run : runs.split(',')) {
        // Each run is a count followed by one letter: left(size-1) is the count and back() is the
        // letter. For example, "60A" gives n = 60 and appends sixty 'A' bytes.
        const int n = run.left(run.size() - 1).toInt();
        out.append(QByteArray(n, run.back().toLatin1()));
    }
    return out;
}

// "start-minute+length-minutes:type:colour" per record.
QStringList describe(const std::vector<ArchiveRecordPtr> &records, qint64 dayStart)
{
    // Each record becomes minutes from dayStart, length in minutes, type, and colour in hex.
    // Integer division drops any seconds, so a record starting at 10:15:00 on a midnight dayStart
    // prints as 615.
    QStringList out;
    for (const auto &r : records)
        out << QStringLiteral("%1+%2:%3:%4")
                        .arg((r->start - dayStart) / 60000)
                        .arg(r->duration / 60000)
                        .arg(QString::fromStdString(r->recordType))
                        .arg(r->colour, 0, 16);
    return out;
}

} // namespace

// QtTest runs these slots in declaration order on one shared camera (handle 11) and recorder
// (handle 12). Later slots rely on what earlier ones leave, such as the recorder's four channel
// children and the local twin added in taskStatusEvents.
class tst_RecordSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requestText();
    void parseReply_data();
    void parseReply();
    void hostileReplies_data();
    void hostileReplies();
    void minuteMap_data();
    void minuteMap();
    void fileDurations_data();
    void fileDurations();
    void searchReplyBuildsRecords();
    void searchReplyErrors();
    void onlyAskedListsAreRead();
    void dayListOrderDuplicatesAndLimit_data();
    void dayListOrderDuplicatesAndLimit();
    void searchReplyStopsAtTheDaysLimit();
    void dayMapOfRecorderChannel();
    void dayMapRefusals();
    void cloudDayMap_data();
    void cloudDayMap();
    void monthReplies_data();
    void monthReplies();
    void taskEventsReachTheWindow();
    void brokenOffReplayRestarts_data();
    void brokenOffReplayRestarts();
    void taskStatusEvents();
    void queriesWaitForTheLogin();

private:
    // The global record task whose handlers the slots call directly, bypassing the queued event
    // path.
    ZentrikTask *task() { return Global::instance()->recordTaskObject(); }
    // The camera's file search for 5 March 2024, sent and awaiting its answer.
    void askCamera()
    {
        // A successful search leaves recordSearchDate set to the searched day.
        // onlyAskedListsAreRead shows that this marks a search in flight, and that reading its
        // answer clears it.
        m_camera->currentDate = "20240305";
        QCOMPARE(m_camera->searchRecords("20240305 00:00:00", "20240305 23:59:59", "VIDEO", 0, 0),
                 0);
        QCOMPARE(m_camera->recordSearchDate, std::string("20240305"));
    }
    PlayerDevicePtr m_camera;
    PlayerDevicePtr m_recorder;
    // Receives the events the task posts. Slots clear received before posting and then wait for it
    // to fill.
    StandInWindow m_window;
};

void tst_RecordSearch::initTestCase()
{
    // The fake playback API records each call as text, which the slots read back through
    // fake::calls().
    fake::install();
    auto global = Global::instance();
    global->resetSettings(); // starts the tasks
    global->setRecordWnd(&m_window);
    // No pause between stopping and restarting a broken-off replay, so the restart arrives within
    // the QTRY wait in brokenOffReplayRestarts.
    ReplayRestarts::setPauseMs(0);

    m_camera = PlayerDevice::create();
    m_camera->devId = "127.0.0.5";
    m_camera->kind = DeviceKind::SingleByAddress;
    m_camera->currentDate = "20240305";
    global->addRecordDevice(m_camera, true);
    // Handle 11 is the first argument every handler takes for the camera. Handle 99 is never
    // registered and serves as the unknown device throughout.
    ZentrikImpl::instance()->registerDevice(11, m_camera);

    m_recorder = PlayerDevice::create();
    m_recorder->devId = "127.0.0.9";
    m_recorder->kind = DeviceKind::RecorderByAddress;
    global->addRecordDevice(m_recorder, true);
    ZentrikImpl::instance()->registerDevice(12, m_recorder);
    task()->createChannelChildren(m_recorder, 4);
}

void tst_RecordSearch::requestText()
{
    // A default query asks for the whole of today, all record modes, audio and video, stream 0, no
    // size bounds, page 0. The expected text is built from the current date so it matches on any
    // day.
    RecordQuery query;
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    const QString expected
            = QStringLiteral(
                      "<REQUEST_PARAM\nRecordMode=\"ALL\"\nStartTime=\"%1 00:00:00\"\n"
                      "EndTime=\"%1 23:59:59\"\nMediaType=\"AUDIOVIDEO\"\nStreamIndex=\"0\"\n"
                      "MinSize=\"-1\"\nMaxSize=\"-1\"\nPage=\"0\"\n/>")
                      .arg(today);
    QCOMPARE(QString::fromStdString(query.buildRequest()), expected);

    // searchRecords fills the condition and sends command 1021 to the device.
    fake::clearCalls();
    // The arguments 1 and 3 are the stream index and the page, as the checks on StreamIndex and
    // Page show.
    m_camera->searchRecords("20240305 00:00:00", "20240305 23:59:59", "VIDEO", 1, 3);
    QCOMPARE(fake::calls().size(), 1);
    QVERIFY(fake::calls().first().startsWith("sendCommand(11,1021,<REQUEST_PARAM"));
    QVERIFY(fake::calls().first().contains("MediaType=\"VIDEO\"\nStreamIndex=\"1\""));
    QVERIFY(fake::calls().first().contains("Page=\"3\""));
}

void tst_RecordSearch::parseReply_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("entries"); // path|duration ms|file count

    QTest::newRow("two files") << "search_two_files.xml" << 0
                               << QStringList{"/mnt/sd/20240305/101500_0.mp4|600000|2",
                                              "/mnt/sd/20240305/113000_0.mp4|1800000|2"};
    // A reply with no File element returns -2, read as the end of the pages. Results stay empty.
    QTest::newRow("no file element ends the pages") << "search_no_files.xml" << -2 << QStringList{};
    QTest::newRow("root name is case sensitive") << "search_other_root.xml" << -1 << QStringList{};
    QTest::newRow("not xml") << "search_not_xml.txt" << -1 << QStringList{};
    // The parser keeps these entries as sent: a path without '/', a name that is no time of day, a
    // zero duration, and an empty FileCount. searchReplyBuildsRecords shows that building records
    // later drops the first two.
    QTest::newRow("odd entries kept as sent") << "search_odd_entries.xml" << 0
                                              << QStringList{"101500_0.mp4|60000|",
                                                             "/mnt/sd/xx1500_0.mp4|60000|",
                                                             "/mnt/sd/234500_1.mp4|0|"};
}

void tst_RecordSearch::parseReply()
{
    QFETCH(QString, file);
    QFETCH(int, result);
    QFETCH(QStringList, entries);
    const QByteArray text = fixture(file);
    QVERIFY(!text.isEmpty());
    RecordQuery query;
    QCOMPARE(query.parseReply(text.constData()), result);
    QStringList got;
    // The file count is kept as a string, so an absent count prints as nothing after the last '|'.
    for (const auto &e : query.results)
        got << QStringLiteral("%1|%2|%3")
                        .arg(QString::fromStdString(e.filePath))
                        .arg(e.durationMs)
                        .arg(QString::fromStdString(e.fileCount));
    QCOMPARE(got, entries);
}

// Shapes of a search reply a hostile device may send: refused before the
// parser (30,000 levels would overflow its stack), or read with the texts
// cut to the shown-text size.
void tst_RecordSearch::hostileReplies_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pathLength"); // of the first entry
    const QByteArray two = fixture("search_two_files.xml");
    const QByteArray levels
            = QByteArray("<n>").repeated(30000) + QByteArray("</n>").repeated(30000);
    // 29 is the length of "/mnt/sd/20240305/101500_0.mp4": 8 + 9 + 12 characters.
    QTest::newRow("as sent") << two << 0 << 29;
    // A UTF-8 byte-order mark in front of the reply must not stop the parse.
    QTest::newRow("with a byte-order mark") << "\xEF\xBB\xBF" + two << 0 << 29;
    // The nesting goes just before the closing root tag, so the text stays well-formed XML and
    // only its depth is refused.
    QTest::newRow("nested 30,000 levels")
            << QByteArray(two).replace("</RESPONSE_PARAM>", levels + "</RESPONSE_PARAM>") << -1
            << 0;
    // A comment of maxBytes spaces keeps the text well-formed, but the whole reply ends up past
    // the size limit.
    QTest::newRow("past the size limit")
            << two + "<!--" + QByteArray(DeviceReplyLimits().maxBytes, ' ') + "-->" << -1 << 0;
    // The 500,000-byte path is accepted, but the first entry's path comes back cut to
    // kDeviceTextChars.
    QTest::newRow("a path of 500 KB")
            << QByteArray(two).replace("/mnt/sd/20240305/101500_0.mp4", QByteArray(500 * 1000, 'p'))
            << 0 << kDeviceTextChars;
}

void tst_RecordSearch::hostileReplies()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(int, pathLength);
    RecordQuery query;
    QCOMPARE(query.parseReply(text.constData()), result);
    // Only a successful parse is indexed, since front() on empty results would be undefined.
    if (result == 0)
        QCOMPARE(int(query.results.front().filePath.size()), pathLength);
    else
        QVERIFY(query.results.empty());
}

void tst_RecordSearch::minuteMap_data()
{
    QTest::addColumn<QString>("runs");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("records");

    QTest::newRow("one hour of A") << "600C,60A,780C" << 0 << QStringList{"600+60:0:80ffff"};
    QTest::newRow("filter D hides A") << "600C,60A,780C" << 2 << QStringList{};
    // Adjoining runs of different letters stay two records of two minutes each, not one of four.
    QTest::newRow("A then B") << "2A,2B,1436C" << 0 << QStringList{"0+2:0:80ffff", "2+2:1:cba2ff"};
    QTest::newRow("filter B keeps B only") << "2A,2B,1436C" << 3 << QStringList{"2+2:1:cba2ff"};
    // A run still open at minute 1439 is closed by the end of the map, giving a length of 1.
    QTest::newRow("D in the last minute closes at midnight")
            << "1439C,1D" << 0 << QStringList{"1439+1:2:f79c57"};
    QTest::newRow("I and an unknown letter")
            << "10I,5X,1425C" << 4 << QStringList{"0+10:4:80ffff", "10+5::80ffff"};
    QTest::newRow("whole day") << "1440A" << 1 << QStringList{"0+1440:0:80ffff"};
}

void tst_RecordSearch::minuteMap()
{
    QFETCH(QString, runs);
    QFETCH(int, filter);
    QFETCH(QStringList, records);
    const QByteArray letters = map(runs);
    // Every row must add up to 1440 minutes, e.g. 600 + 60 + 780. A shorter map is caught here
    // rather than inside convertMinuteMap.
    QCOMPARE(letters.size(), kMinutesPerDay);
    const qint64 day = at("20240305", "00:00:00");
    std::vector<ArchiveRecordPtr> out;
    convertMinuteMap(letters.constData(), day, filter, "dev", [&out](const ArchiveRecordPtr &r) {
        out.push_back(r);
    });
    QCOMPARE(describe(out, day), records);
    // Each record's mark span equals its own span, and it carries the device id passed to
    // convertMinuteMap.
    for (const auto &r : out) {
        QCOMPARE(r->markStart, r->start);
        QCOMPARE(r->getMarkEnd(), r->start + r->duration);
        QCOMPARE(r->devId, std::string("dev"));
    }
}

// "FileDuration" as a device may send it: read in 64 bits, an entry whose
// length no day can hold is left out.
void tst_RecordSearch::fileDurations_data()
{
    QTest::addColumn<QString>("duration"); // the attribute's text; "-" leaves it out
    QTest::addColumn<qint64>("ms");        // -1: the entry is left out

    // The value is in seconds and comes back times 1000. A missing attribute gives 1800000 ms and
    // text with no number gives 0.
    QTest::newRow("ten minutes") << "600" << qint64(600000);
    QTest::newRow("no attribute") << "-" << qint64(1800000);
    QTest::newRow("no number") << "abc" << qint64(0);
    // 86400 seconds is the longest kept. One more second, any negative value, or any value at or
    // past int range is refused, e.g. 2147484 × 1000 = 2147484000, which is above 2147483647.
    QTest::newRow("a whole day") << "86400" << qint64(86400000);
    QTest::newRow("past int when in ms") << "2147484" << qint64(-1);
    QTest::newRow("a second past the day") << "86401" << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1);
    QTest::newRow("int maximum") << "2147483647" << qint64(-1);
    QTest::newRow("int64 maximum") << "9223372036854775807" << qint64(-1);
    QTest::newRow("past int64") << "99999999999999999999" << qint64(-1);
}

void tst_RecordSearch::fileDurations()
{
    QFETCH(QString, duration);
    QFETCH(qint64, ms);
    const QString attribute
            = duration == "-" ? QString() : QStringLiteral(" FileDuration=\"%1\"").arg(duration);
    const QByteArray text
            = QStringLiteral("<RESPONSE_PARAM FileCount=\"2\">"
                             "<File FilePath=\"/sd/101500_0.mp4\"%1/>"
                             "<File FilePath=\"/sd/113000_0.mp4\" FileDuration=\"5\"/>"
                             "</RESPONSE_PARAM>")
                      .arg(attribute)
                      .toUtf8();
    RecordQuery query;
    QCOMPARE(query.parseReply(text.constData()), 0);
    // A refused first entry leaves only the second. back() is therefore always the
    // FileDuration="5" entry, 5 × 1000 = 5000 ms.
    QCOMPARE(query.results.size(), ms < 0 ? size_t(1) : size_t(2));
    if (ms >= 0)
        QCOMPARE(qint64(query.results.front().durationMs), ms);
    QCOMPARE(qint64(query.results.back().durationMs), qint64(5000));
}

void tst_RecordSearch::searchReplyBuildsRecords()
{
    askCamera();
    // Each start comes from the file name's HHMMSS on the searched day, so "101500" gives
    // 10:15:00. The 600000 ms duration means contains() covers 10:24:59 but not 10:25:00, so the
    // end is exclusive.
    QCOMPARE(task()->onRecordSearchReply(11, fixture("search_two_files.xml").constData()), 0);
    const auto records = m_camera->getRecords();
    QCOMPARE(records.size(), size_t(2));
    QCOMPARE(records[0]->start, at("20240305", "10:15:00"));
    QCOMPARE(records[0]->duration, qint64(600000));
    QCOMPARE(records[0]->filePath, std::string("/mnt/sd/20240305/101500_0.mp4"));
    QCOMPARE(records[0]->recordType, std::string());
    QCOMPARE(records[1]->start, at("20240305", "11:30:00"));
    QVERIFY(records[0]->contains(at("20240305", "10:24:59")));
    QVERIFY(!records[0]->contains(at("20240305", "10:25:00")));

    // Paths without '/' and names that are no time of day are left out.
    askCamera();
    // Of the odd entries only "/mnt/sd/234500_1.mp4" becomes a record, at 23:45:00, with its zero
    // duration kept.
    QCOMPARE(task()->onRecordSearchReply(11, fixture("search_odd_entries.xml").constData()), 0);
    const auto odd = m_camera->getRecords();
    QCOMPARE(odd.size(), size_t(1));
    QCOMPARE(odd[0]->start, at("20240305", "23:45:00"));
    QCOMPARE(odd[0]->duration, qint64(0));
}

void tst_RecordSearch::searchReplyErrors()
{
    askCamera();
    // A null text gives -1, a list with no File gives parseReply's -2, and an unregistered handle
    // gives -1.
    QCOMPARE(task()->onRecordSearchReply(11, nullptr), -1);
    QCOMPARE(task()->onRecordSearchReply(11, fixture("search_no_files.xml").constData()), -2);
    QCOMPARE(task()->onRecordSearchReply(99, fixture("search_two_files.xml").constData()), -1);
}

// A device may send file lists at any time: only the answer to the search in
// flight is read, once; a day query since replaces the search.
void tst_RecordSearch::onlyAskedListsAreRead()
{
    const QByteArray list = fixture("search_two_files.xml");
    // Posts a 1021 answer through the queued path and waits for the window's event. It returns
    // that event's result, or 99 if nothing arrives within qWaitFor's default timeout.
    auto post = [this, &list] {
        m_window.received.clear();
        Global::instance()->postAuxResponse(11, 1021, list.constData());
        if (!QTest::qWaitFor([this] { return !m_window.received.isEmpty(); }))
            return 99; // never reached the window
        return m_window.received.front().result;
    };
    m_camera->currentDate = "20240305";
    m_camera->clearRecords();
    // With recordSearchDate empty, no search is in flight, so the first post must be refused.
    m_camera->recordSearchDate.clear();
    QCOMPARE(post(), -1); // never asked
    QVERIFY(m_camera->getRecords().empty());

    askCamera();
    QCOMPARE(post(), 0);
    QCOMPARE(m_camera->getRecords().size(), size_t(2));
    QVERIFY(m_camera->recordSearchDate.empty());
    QCOMPARE(post(), -1); // the same list again, after the answer
    QCOMPARE(m_camera->getRecords().size(), size_t(2));

    // The answer goes to the day it was asked for, also when another day is shown by then.
    askCamera();
    // The shown day changes after the search was sent. The stored records must still land under
    // 20240305.
    m_camera->currentDate = "20240306";
    QCOMPARE(post(), 0);
    QCOMPARE(m_camera->getRecords("20240305").size(), size_t(2));
    QVERIFY(m_camera->getRecords("20240306").empty());
    QCOMPARE(m_camera->getRecords("20240305").front()->start, at("20240305", "10:15:00"));

    askCamera();
    // A day query sent after the search makes the later list answer return -1, and nothing is
    // listed.
    m_camera->queryDayRecords();
    QCOMPARE(post(), -1);
    QVERIFY(m_camera->getRecords().empty());
}

void tst_RecordSearch::dayListOrderDuplicatesAndLimit_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("seconds");
    QTest::newRow("a day") << "20240305" << 86400;
    QTest::newRow("no date") << "2024-03-05" << 86400;
}

void tst_RecordSearch::dayListOrderDuplicatesAndLimit()
{
    QFETCH(QString, date);
    QFETCH(int, seconds);
    // Both a yyyyMMdd date and a text that is no such date get 86400 places, one per second of a
    // day.
    QCOMPARE(DayRecordList::capacityOfDay(date.toStdString()), size_t(seconds));
    DayRecordList list(DayRecordList::capacityOfDay(date.toStdString()));
    auto record = [](int64_t start, int64_t duration, const char *path) {
        auto r = std::make_shared<ArchiveRecord>();
        r->start = start;
        r->duration = duration;
        r->filePath = path;
        return r;
    };
    // A record for every second, latest first: each one finds its place.
    int added = 0;
    // Adding from the last second backwards puts each record in front of all earlier ones, which
    // exercises ordered insertion rather than appending.
    for (int64_t s = seconds - 1; s >= 0; --s)
        added += list.add(record(s * 1000, 1000, "")) == DayRecordList::Added::Yes ? 1 : 0;
    QCOMPARE(added, seconds);
    QCOMPARE(list.size(), size_t(seconds));
    const std::vector<ArchiveRecordPtr> &ordered = list.list();
    size_t inOrder = 0;
    // Counts the leading records whose start is index × 1000. It reaches seconds only if the whole
    // list is in order.
    while (inOrder < ordered.size() && ordered[inOrder]->start == int64_t(inOrder) * 1000)
        ++inOrder;
    QCOMPARE(inOrder, size_t(seconds));
    // The same record again, as another object: not listed twice.
    QCOMPARE(list.add(record(5000, 1000, "")), DayRecordList::Added::Duplicate);
    QCOMPARE(list.add(ordered[7]), DayRecordList::Added::Duplicate);
    // The day is full: a new record is refused.
    QCOMPARE(list.add(record(5000, 1000, "/other.mp4")), DayRecordList::Added::Full);
    QCOMPARE(list.size(), size_t(seconds));

    // Equal starts: the later added first; the list follows every change.
    list.clear();
    QVERIFY(list.list().empty());
    QCOMPARE(list.add(record(100, 60, "/b")), DayRecordList::Added::Yes);
    QCOMPARE(list.add(record(100, 60, "/a")), DayRecordList::Added::Yes);
    QCOMPARE(list.add(record(100, 30, "/c")), DayRecordList::Added::Yes);
    // The order is by start ascending. Among the three entries at 100, the latest added comes
    // first (/c, /a, /b), and /d at 50 leads.
    QCOMPARE(list.add(record(50, 60, "/d")), DayRecordList::Added::Yes);
    QStringList paths;
    for (const ArchiveRecordPtr &r : list.list())
        paths << QString::fromStdString(r->filePath);
    QCOMPARE(paths, QStringList({"/d", "/c", "/a", "/b"}));
    QCOMPARE(list.add(record(100, 60, "/a")), DayRecordList::Added::Duplicate);
    QCOMPARE(list.size(), size_t(4));
}

// A list that would pass the day's limit: what fits is listed, once.
void tst_RecordSearch::searchReplyStopsAtTheDaysLimit()
{
    askCamera();
    const qint64 dayStart = at("20240305", "00:00:00");
    // 86399 fillers leave one of the 86400 places. The first 101500 entry takes it, its repeat is
    // a duplicate, and 113000 finds the list full, yet the reply still returns 0.
    for (int s = 0; s < 86399; ++s) {
        auto r = std::make_shared<ArchiveRecord>();
        r->start = dayStart + int64_t(s) * 1000;
        r->filePath = "/sd/filler.mp4";
        QVERIFY(m_camera->addRecord(r));
    }
    const QByteArray text = "<RESPONSE_PARAM FileCount=\"3\">"
                            "<File FilePath=\"/sd/101500_0.mp4\" FileDuration=\"60\"/>"
                            "<File FilePath=\"/sd/101500_0.mp4\" FileDuration=\"60\"/>"
                            "<File FilePath=\"/sd/113000_0.mp4\" FileDuration=\"60\"/>"
                            "</RESPONSE_PARAM>";
    QCOMPARE(task()->onRecordSearchReply(11, text.constData()), 0);
    const std::vector<ArchiveRecordPtr> records = m_camera->getRecords();
    QCOMPARE(records.size(), size_t(86400));
    int listed = 0;
    for (const ArchiveRecordPtr &r : records)
        listed += r->filePath == "/sd/101500_0.mp4" ? 1 : 0;
    QCOMPARE(listed, 1);
    QVERIFY(std::none_of(records.begin(), records.end(), [](const ArchiveRecordPtr &r) {
        return r->filePath == "/sd/113000_0.mp4";
    }));
    // Removes the fillers so later slots start from an empty camera list.
    m_camera->clearRecords();
}

void tst_RecordSearch::dayMapOfRecorderChannel()
{
    PlayerDevicePtr channel2 = Global::instance()->findRecordDevice("127.0.0.9-CH-2");
    QVERIFY(channel2);
    QCOMPARE(channel2->channel, 1);
    channel2->currentDate = "20240305";
    // The 3001 day map reaches the channel through onAUXResponse as text. Its records carry the
    // channel's own id, not the recorder's.
    QCOMPARE(task()->onAUXResponse(12, 3001, QString::fromLatin1(fixture("daymap_ch2.xml"))), 0);
    QCOMPARE(describe(channel2->getRecords(), at("20240305", "00:00:00")),
             QStringList{"600+60:0:80ffff"});
    QCOMPARE(channel2->getRecords().front()->devId, std::string("127.0.0.9-CH-2"));
}

void tst_RecordSearch::dayMapRefusals()
{
    m_camera->clearRecords();
    // One record goes in first. Each refusal below must leave the list holding just that record.
    auto kept = std::make_shared<ArchiveRecord>();
    kept->start = 1;
    m_camera->addRecord(kept);
    // 1439 minutes, a month answer, another root, no device: refused, the list stays.
    QCOMPARE(task()->onRecordDayMap(11, fixture("daymap_short.xml").constData()), -1);
    QCOMPARE(task()->onRecordDayMap(11, fixture("monthmap.xml").constData()), -1);
    QCOMPARE(task()->onRecordDayMap(11, fixture("search_other_root.xml").constData()), -1);
    QCOMPARE(task()->onRecordDayMap(99, fixture("daymap_ch2.xml").constData()), -1);
    QCOMPARE(task()->onRecordDayMap(11, nullptr), -1);
    QCOMPARE(m_camera->getRecords().size(), size_t(1));
}

void tst_RecordSearch::cloudDayMap_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("records");

    // Builds a 36-byte id block with the id at its front and zeros after it, then the minute
    // letters, and a trailing NUL only when asked.
    auto payload = [](const char *id, const QByteArray &minutes, bool terminated) {
        QByteArray out(36, '\0');
        out.replace(0, int(strlen(id)), id);
        out.append(minutes);
        if (terminated)
            out.append('\0');
        return out;
    };
    const QByteArray oneHour = map("600C,60A,780C");
    QTest::newRow("one hour") << payload("DV_cloud1", oneHour, true) << 0
                              << QStringList{"600+60:0:80ffff"};
    QTest::newRow("no terminator within the payload")
            << payload("DV_cloud1", oneHour, false) << 0 << QStringList{"600+60:0:80ffff"};
    // Both a map of 1439 letters and a payload shorter than the 36-byte id block give -2. An id no
    // device has gives -1, and "keep" means the record added first is all that is listed.
    QTest::newRow("1439 minutes") << payload("DV_cloud1", oneHour.left(1439), true) << -2
                                  << QStringList{"keep"};
    QTest::newRow("shorter than the id block") << QByteArray(20, 'A') << -2 << QStringList{"keep"};
    QTest::newRow("unknown device")
            << payload("DV_other", oneHour, true) << -1 << QStringList{"keep"};
}

void tst_RecordSearch::cloudDayMap()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, result);
    QFETCH(QStringList, records);
    // The cloud device is created on the first row and reused. Each row then clears it and adds
    // one record at midnight, which the refusing rows must keep.
    PlayerDevicePtr cloud = Global::instance()->findRecordDevice("DV_cloud1");
    if (!cloud) {
        cloud = PlayerDevice::create();
        cloud->devId = "DV_cloud1";
        cloud->kind = DeviceKind::SingleById;
        cloud->currentDate = "20240305";
        Global::instance()->addRecordDevice(cloud, true);
    }
    cloud->clearRecords();
    auto kept = std::make_shared<ArchiveRecord>();
    kept->start = at("20240305", "00:00:00");
    cloud->addRecord(kept);
    QCOMPARE(task()->onCloudRecordDayMap(payload.constData(), payload.size()), result);
    if (records == QStringList{"keep"})
        QCOMPARE(cloud->getRecords().size(), size_t(1));
    else
        QCOMPARE(describe(cloud->getRecords(), at("20240305", "00:00:00")), records);
}

void tst_RecordSearch::monthReplies_data()
{
    // Platform payloads are the 36-byte id block followed by "yyyyMM:days".
    QTest::addColumn<QByteArray>("input"); // "xml:<fixture>" or a raw 8268 payload
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("parsed"); // id|channel|month|days

    auto platform = [](const char *id, const QByteArray &text) {
        QByteArray out(36, '\0');
        out.replace(0, int(strlen(id)), id);
        return out + text;
    };
    // The 3016 reply carries no device id, so the parsed text starts with '|', and it names
    // channel 3.
    QTest::newRow("3016 reply") << QByteArray("xml:month_reply.xml") << 0
                                << "|3|202403|0000101000000000000000000000000";
    QTest::newRow("3016 without days") << QByteArray("xml:month_reply_no_days.xml") << -2 << "";
    QTest::newRow("3016 other root") << QByteArray("xml:search_other_root.xml") << -1 << "";
    // The explicit length of 20 keeps the NUL inside the payload: "202403:0101" is 11 bytes, then
    // the NUL, then "trailing". The days must stop at the NUL and read "0101".
    QTest::newRow("8268") << platform("DV_cloud1", QByteArray("202403:0101\0trailing", 20)) << 0
                          << "DV_cloud1|0|202403|0101";
    QTest::newRow("8268 without terminator")
            << platform("DV_cloud1", "202403:01") << 0 << "DV_cloud1|0|202403|01";
    // A missing colon, nothing after the colon, or nothing after the id block all give -1.
    QTest::newRow("8268 no colon") << platform("DV_cloud1", "20240301") << -1 << "";
    QTest::newRow("8268 empty days") << platform("DV_cloud1", "202403:") << -1 << "";
    QTest::newRow("8268 only the id block") << platform("DV_cloud1", "") << -1 << "";
}

void tst_RecordSearch::monthReplies()
{
    QFETCH(QByteArray, input);
    QFETCH(int, result);
    QFETCH(QString, parsed);
    MonthRecordReply reply;
    int got = 0;
    // The "xml:" prefix selects parseMonthRecordReply on the named fixture. Otherwise the raw
    // bytes and their size go to parsePlatformMonthRecords, since the payload may hold NULs.
    if (input.startsWith("xml:"))
        got = parseMonthRecordReply(fixture(QString::fromLatin1(input.mid(4))).constData(), &reply);
    else
        got = parsePlatformMonthRecords(input.constData(), input.size(), &reply);
    QCOMPARE(got, result);
    if (result == 0)
        QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                         .arg(QString::fromStdString(reply.deviceId))
                         .arg(reply.channelId)
                         .arg(QString::fromStdString(reply.month),
                              QString::fromStdString(reply.days)),
                 parsed);
}

void tst_RecordSearch::taskEventsReachTheWindow()
{
    m_window.received.clear();
    auto global = Global::instance();
    // Four queued events reach the window in posting order. The camera's 1020 stores "abc", the
    // 3010 without failure bits and the unowned handle 99 both give -1, and the platform message
    // arrives with its own event type.
    global->postAuxResponse(11, 1020, "<RESPONSE_PARAM SystemConfigString=\"abc\"/>");
    global->postAuxResponse(11, 3010, "<RESPONSE_PARAM/>");
    global->postAuxResponse(99, 1020, "<RESPONSE_PARAM SystemConfigString=\"x\"/>");
    global->postPlatformMessage(8224, "x", 1);
    QTRY_COMPARE(m_window.received.size(), 4);
    QCOMPARE(m_window.received[0].result, 0);
    QCOMPARE(m_camera->systemConfig, std::string("abc"));
    QCOMPARE(m_window.received[1].result, -1); // 3010 without failure bits: nothing restarted
    QCOMPARE(m_window.received[2].result, -1); // nobody owns handle 99
    QCOMPARE(m_window.received[3].type, int(EVENT_TASK_PLATFORM_PAYLOAD));

    // A 1020 reply with another root, nested past any stack or larger than a
    // reply may be leaves the stored text; a long list is kept whole, one
    // behind a byte-order mark reads.
    const QByteArray levels
            = QByteArray("<n>").repeated(30000) + QByteArray("</n>").repeated(30000);
    const QByteArray longList(9000, 't');
    // The rows run in order against one stored text. Each refused row must leave "abc" from the
    // 1020 above, and each accepted row replaces it, so "bom" is stored before the long list.
    const struct
    {
        QByteArray text;
        int result;
        QByteArray stored;
    } logInReplies[] = {
            {"<OTHER SystemConfigString=\"zzz\"/>", -1, "abc"},
            {"<RESPONSE_PARAM SystemConfigString=\"zzz\">" + levels + "</RESPONSE_PARAM>",
             -1,
             "abc"},
            {"<RESPONSE_PARAM SystemConfigString=\"zzz\"/><!--"
                     + QByteArray(DeviceReplyLimits().maxBytes, ' ') + "-->",
             -1,
             "abc"},
            {"\xEF\xBB\xBF<RESPONSE_PARAM SystemConfigString=\"bom\"/>", 0, "bom"},
            {"<RESPONSE_PARAM SystemConfigString=\"" + longList + "\"/>", 0, longList},
    };
    for (const auto &reply : logInReplies) {
        QCOMPARE(task()->onSystemConfigString(11, reply.text.constData()), reply.result);
        QCOMPARE(QByteArray::fromStdString(m_camera->systemConfig), reply.stored);
    }

    // While stopped, queued events are dropped and nothing reaches the window.
    m_window.received.clear();
    global->postStatus(11, 1, "");
    // The status event is already queued when the task stops. processEvents and sendPostedEvents
    // then deliver it while stopped, and the task is started again so later slots get their
    // events.
    task()->stop();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_window.received.size(), 0);
    task()->start();
}

void tst_RecordSearch::brokenOffReplayRestarts_data()
{
    QTest::addColumn<qint64>("login");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");

    const QStringList none;
    QTest::newRow("camera (its text names no channel)")
            << qint64(11) << true << ""
            << QStringList{"controlReplay(11,0,3,0,null)", "startReplay(11,0,20240305101500)"};
    QTest::newRow("recorder channel 2 of two playing")
            << qint64(12) << true << "<RESPONSE_PARAM ChannelId=\"2\"/>"
            << QStringList{"controlReplay(12,2,3,0,null)", "startReplay(12,2,20240305101500)"};
    QTest::newRow("a channel that plays no more")
            << qint64(12) << true << "<RESPONSE_PARAM ChannelId=\"3\"/>" << none;
    QTest::newRow("ended without a failure")
            << qint64(12) << false << "<RESPONSE_PARAM ChannelId=\"2\"/>" << none;
    QTest::newRow("a text that is no reply") << qint64(12) << true << "ChannelId=2" << none;
}

// A replay that broke off (3010 with a failure byte) plays on from its last
// time: the replay the message names, never the log-in's other channels nor
// one that was stopped meanwhile.
void tst_RecordSearch::brokenOffReplayRestarts()
{
    QFETCH(qint64, login);
    QFETCH(bool, failed);
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    // Makes every startReplayFrom below succeed, so all three replays are running before the 3010
    // arrives.
    fake::startReplayResult = 0;
    // Three replays run under the two log-ins: the camera, and recorder channels 0 and 1.
    const std::vector<PlayerDevicePtr> playing{
            m_camera, m_recorder->findChannel(0), m_recorder->findChannel(1)};
    for (const PlayerDevicePtr &device : playing) {
        QVERIFY(device);
        QCOMPARE(device->startReplayFrom(0, "20240305101500"), 0);
    }
    fake::clearCalls();
    // The failure flag sits in the top byte and is ORed onto 3010. The int cast keeps the bit
    // pattern, which is negative when the flag is set.
    const unsigned type = (failed ? 0xFF000000u : 0u) | 3010u;
    // The handler returns -1 even when a restart follows. The restart calls only show up later,
    // which is why the next check uses QTRY.
    QCOMPARE(task()->onAUXResponse(login, int(type), text), -1);
    // The stop runs on a worker, the start after the pause.
    QTRY_COMPARE(fake::calls().filter(QRegularExpression("^(start|control)Replay")), calls);
    // Every replay must still be running, including those not restarted. Stopping them all lets
    // the next row start them afresh.
    for (const PlayerDevicePtr &device : playing) {
        QVERIFY(device->replayRunning);
        device->stopReplay();
    }
}

void tst_RecordSearch::taskStatusEvents()
{
    auto global = Global::instance();
    // A local twin is needed for status events.
    PlayerDevicePtr twin = PlayerDevice::create();
    twin->devId = m_recorder->devId;
    twin->kind = DeviceKind::RecorderByAddress;
    twin->localMode = true;
    global->addLocalDevice(twin, true);

    // 50 with no number creates nothing; 51 "1x0" marks channels 1 and 3.
    QCOMPARE(task()->onStatusEvent(12, 50, "none"), 0);
    QCOMPARE(m_recorder->getChannels().size(), size_t(4));
    PlayerDevicePtr ch2 = m_recorder->findChannel(1);
    ch2->online = true;
    // After "1x0" the first channel is online, the second (set online beforehand) is still online,
    // and the third is offline. A local device must exist for channel 3.
    QCOMPARE(task()->onStatusEvent(12, 51, "1x0"), 0);
    QCOMPARE(m_recorder->findChannel(0)->online, true);
    QCOMPARE(m_recorder->findChannel(1)->online, true);
    QCOMPARE(m_recorder->findChannel(2)->online, false);
    QVERIFY(global->findLocalDevice("127.0.0.9-CH-3"));

    // 4 sends the capability request once, even when the twin is online.
    twin->online = true;
    fake::clearCalls();
    // Status 4 sends a single 1020 with empty text and marks the recorder online, whether or not
    // the twin is.
    QCOMPARE(task()->onStatusEvent(12, 4, ""), 0);
    QCOMPARE(fake::calls(), QStringList{"sendCommand(12,1020,)"});
    QVERIFY(m_recorder->online);
    // That request is answered once; one that could not be sent is answered by nothing.
    const char *capabilities = "<RESPONSE_PARAM SystemConfigString=\"ptz\"/>";
    // The sent request arms one answer: admit accepts it now. After a send that failed with -1,
    // admit refuses the same text, because the first answer was used and the failed send armed
    // none.
    QVERIFY(capabilityreply::admit(12, capabilities));
    fake::sendCommandResult = -1;
    QCOMPARE(task()->onStatusEvent(12, 4, ""), 0);
    fake::sendCommandResult = 0;
    QVERIFY(!capabilityreply::admit(12, capabilities));
    // Status 2 takes both the recorder and its local twin offline. A status event for an unknown
    // handle then gives -1.
    QCOMPARE(task()->onStatusEvent(12, 2, ""), 0);
    QVERIFY(!m_recorder->online);
    QVERIFY(!twin->online);
    QCOMPARE(task()->onStatusEvent(99, 1, ""), -1);
}

// A channel chosen while the recorder's log-in is on its way: the library
// refuses the queries (not connected); the log-in's answer sends them again,
// once.
void tst_RecordSearch::queriesWaitForTheLogin()
{
    // The twin may already exist from taskStatusEvents. It is created here otherwise, so the slot
    // also runs alone.
    PlayerDevicePtr twin = Global::instance()->findLocalDevice(m_recorder->devId);
    if (!twin) {
        twin = PlayerDevice::create();
        twin->devId = m_recorder->devId;
        twin->kind = DeviceKind::RecorderByAddress;
        twin->localMode = true;
        Global::instance()->addLocalDevice(twin, true);
    }
    PlayerDevicePtr ch = m_recorder->findChannel(2);
    QVERIFY(ch);
    ch->currentDate = "20240305";
    // The fake refuses both queries as not connected, and each call passes that code back
    // unchanged.
    fake::queryResult = ZK_ERR_NOT_CONNECTED;
    QCOMPARE(ch->queryDayRecords(), int(ZK_ERR_NOT_CONNECTED));
    QCOMPARE(ch->queryMonthRecords("202403"), int(ZK_ERR_NOT_CONNECTED));
    fake::queryResult = 0;
    fake::clearCalls();
    // The log-in status resends both queries. The calls name channel 3 for the child at index 2,
    // with the day and month that were asked for.
    QCOMPARE(task()->onStatusEvent(12, ZK_STATUS_LOGGED_IN, ""), 0);
    const QStringList after = fake::calls();
    QVERIFY2(after.contains("queryRecordDay(12,3,20240305)"), qPrintable(after.join(' ')));
    QVERIFY2(after.contains("queryRecordMonth(12,3,202403)"), qPrintable(after.join(' ')));
    // Answered queries are not sent again by a later log-in.
    fake::clearCalls();
    // A second log-in finds nothing pending and sends no queryRecord call.
    QCOMPARE(task()->onStatusEvent(12, ZK_STATUS_LOGGED_IN, ""), 0);
    QVERIFY(fake::calls().filter("queryRecord").isEmpty());
}

// QTEST_MAIN supplies main() and the application object the queued events need. The moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_RecordSearch)
#include "tst_RecordSearch.moc"
