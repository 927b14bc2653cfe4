// Local recording search over record folders: the strategies' record paths
// from the store and an extra root, days, months, name filters, foreign files.
#include "FakePlaybackApi.h"

#include "device/LoginScope.h"
#include "playback/Global.h"
#include "playback/ZentrikTask.h"
#include "store/CmsDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Makes the parent folders first, so a file can go into a day folder that does not exist yet.
// Without content the file is empty, which is enough where only the name counts. If the file
// cannot be opened, QVERIFY fails the running test and returns from this helper only.
void touch(const QString &path, const QByteArray &content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Turns each record into "file name:record type", so one compare checks the order, the choice of
// files and each type at once, as in "093000-av-0.mp4:1".
QStringList names(const std::vector<ArchiveRecordPtr> &records)
{
    QStringList out;
    for (const auto &r : records)
        out << QFileInfo(QString::fromStdString(r->filePath)).fileName() + ":"
                        + QString::fromStdString(r->recordType);
    return out;
}

} // namespace

// Tests share one Global, one local task and the test case's folders. Devices made by device()
// stay registered, so the filters, record lists and month maps one test leaves behind are what the
// next test starts from.
class tst_LocalSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rootsComeFromTheStrategies();
    void daySearch_data();
    void daySearch();
    void dayRecordFields();
    void unmeasurableFilesAreLeftOut();
    void monthSearch_data();
    void monthSearch();
    void unsafeFolderNames();
    void stoppedTaskEndsTheSearch();
    void searchThroughTheTaskReachesTheWindow();

private:
    // Returns the local device already registered under the id, else creates one in local mode and
    // registers it. Later rows and tests asking for the same id therefore get the same object,
    // with whatever records and filters it was left with.
    PlayerDevicePtr device(const char *id, DeviceKind kind = DeviceKind::SingleByAddress);
    // Every day and month search in these tests goes through the local task that Global holds.
    ZentrikTask *task() { return Global::instance()->localTaskObject(); }

    // Holds the database file opened in initTestCase; the record paths of the strategies are read
    // from it.
    QTemporaryDir m_store;
    QTemporaryDir m_diskD; // a strategy's record path
    QTemporaryDir m_diskE; // an extra root
    StandInWindow m_window;
};

PlayerDevicePtr tst_LocalSearch::device(const char *id, DeviceKind kind)
{
    auto global = Global::instance();
    if (PlayerDevicePtr found = global->findLocalDevice(id))
        return found;
    PlayerDevicePtr d = PlayerDevice::create();
    d->devId = id;
    d->kind = kind;
    std::strncpy(d->connInfo.address, id, sizeof(d->connInfo.address) - 1);
    d->localMode = true;
    global->addLocalDevice(d, true);
    return d;
}

void tst_LocalSearch::initTestCase()
{
    fake::install();
    // A measured length of 60 for each file; dayRecordFields expects it as a duration of 60000 ms.
    fake::recordTimeResult = 60;
    QVERIFY(m_store.isValid() && m_diskD.isValid() && m_diskE.isValid());
    QCOMPARE(cms_db_open(m_store.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    setLoginUser("admin");
    auto strategy = std::make_unique<RecordScheduleInfo>();
    // Zeroing first leaves every unused path and field empty. The strncpy below copies at most
    // kSchedulePathBytes - 1 bytes, so the last byte stays 0 and the path stays terminated.
    std::memset(strategy.get(), 0, sizeof(RecordScheduleInfo));
    std::strcpy(strategy->name, "Default Strategy");
    std::strncpy(
            strategy->storage_path[0], m_diskD.path().toUtf8().constData(), kSchedulePathBytes - 1);
    strategy->iStoragePathCount = 1;
    // Saves the single strategy whose first storage path is drive D. With the extra root set next,
    // the search roots come out as D's "record" folder, then E's.
    QCOMPARE(cms_db_saveRecordSchedules("admin", strategy.get(), 1), 0);
    ZentrikTask::setExtraRecordRoots({m_diskE.path()});

    auto global = Global::instance();
    global->resetSettings();
    global->setLocalVideoReplayWnd(&m_window);

    // Drive D: a camera's day with its minute map, odd names and a foreign file.
    const QString d = m_diskD.path() + "/record/127.0.0.5/20240305/";
    // One byte for each minute of the day, 24 * 60 = 1440. Index 570 is 9 * 60 + 30 (09:30) and
    // index 615 is 10 * 60 + 15 (10:15). All other minutes are 'C'.
    QByteArray idx(1440, 'C');
    idx[570] = 'B'; // 09:30
    idx[615] = 'A'; // 10:15
    touch(d + "record.idx", idx);
    // Only the three names of the form HHMMSS-kind-stream.mp4 with a valid hour show up in the
    // expected lists. "abc.mp4", the short "0930-av-0.mp4", hour 25 and "notes.txt" never do.
    for (const char *name : {"093000-av-0.mp4",
                             "093000-vv-0.mp4",
                             "101500-av-1.mp4",
                             "abc.mp4",
                             "0930-av-0.mp4",
                             "250000-av-0.mp4",
                             "notes.txt"})
        touch(d + name);
    // The 7th of March gets a real file, while the 6th below holds only notes.txt. That is why the
    // March month strings mark the 5th and the 7th but not the 6th.
    touch(m_diskD.path() + "/record/127.0.0.5/20240307/080000-av-0.mp4");
    touch(m_diskD.path() + "/record/127.0.0.5/20240306/notes.txt");
    touch(m_diskD.path() + "/record/127.0.0.6/20240305/070000-av-0.mp4"); // another device
    touch(m_diskD.path() + "/record/127.0.0.9-CH-2/20240305/070000-av-0.mp4");
    // Drive E: the same day without a minute map, the folder name in other letter case.
    touch(m_diskE.path() + "/record/DV_ABC/20240305/120000-av-0.mp4");
    touch(m_diskE.path() + "/record/127.0.0.5/20240305/120000-av-0.mp4");
    touch(m_diskE.path() + "/record/127.0.0.5/20240305/record.idx", QByteArray());
}

// The roots come in strategy order, then the extra roots, each as "<path>/record" passed through
// QDir::cleanPath.
void tst_LocalSearch::rootsComeFromTheStrategies()
{
    const QStringList roots = ZentrikTask::localRecordRoots();
    QCOMPARE(roots,
             (QStringList{QDir::cleanPath(m_diskD.path() + "/record"),
                          QDir::cleanPath(m_diskE.path() + "/record")}));
    // The playback side works on the store's own connection.
    QVERIFY(CmsDb::instance()->connection());
}

// The file filter picks av files (0), vv files (1) or both (2). Stream filter 2 keeps only files
// whose last name part is 1. The expected lists hold each record's type as read from the minute
// map.
void tst_LocalSearch::daySearch_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("fileFilter");
    QTest::addColumn<int>("streamFilter");
    QTest::addColumn<QStringList>("records");

    // Drive E's empty record.idx gives type 0; drive D's map gives B at 09:30, A at 10:15.
    QTest::newRow("av files of both drives")
            << "127.0.0.5" << 0 << 0
            << QStringList{"093000-av-0.mp4:1", "101500-av-1.mp4:0", "120000-av-0.mp4:0"};
    QTest::newRow("vv files") << "127.0.0.5" << 1 << 0 << QStringList{"093000-vv-0.mp4:1"};
    // The two 09:30 files start at the same moment; the vv file, added later, comes first.
    QTest::newRow("any kind, equal starts keep the later added first")
            << "127.0.0.5" << 2 << 0
            << QStringList{"093000-vv-0.mp4:1",
                           "093000-av-0.mp4:1",
                           "101500-av-1.mp4:0",
                           "120000-av-0.mp4:0"};
    QTest::newRow("stream filter 2 keeps stream 1")
            << "127.0.0.5" << 2 << 2 << QStringList{"101500-av-1.mp4:0"};
    QTest::newRow("folder name without regard to case")
            << "dv_abc" << 0 << 0 << QStringList{"120000-av-0.mp4:3"};
    // The recorder itself searches its own address folder only, so its channel folder gives it
    // nothing.
    QTest::newRow("recorder channel folder") << "127.0.0.9" << 0 << 0 << QStringList{};
    QTest::newRow("no folder") << "127.0.0.77" << 0 << 0 << QStringList{};
}

// Each row reuses the device from device(), so both filters are set in every row. The stale record
// added before the search never appears in an expected list: the day search replaces the list
// rather than adding to it.
void tst_LocalSearch::daySearch()
{
    QFETCH(QString, id);
    QFETCH(int, fileFilter);
    QFETCH(int, streamFilter);
    QFETCH(QStringList, records);
    PlayerDevicePtr d = device(id.toUtf8().constData(),
                               id == "127.0.0.9" ? DeviceKind::RecorderByAddress
                                                 : DeviceKind::SingleByAddress);
    d->currentDate = "20240305";
    d->searchFilters[2] = fileFilter;
    d->searchFilters[3] = streamFilter;
    auto stale = std::make_shared<ArchiveRecord>();
    stale->filePath = "stale";
    d->addRecord(stale);
    QCOMPARE(task()->searchLocalDay(d->devId), 0);
    QCOMPARE(names(d->getRecords()), records);
}

void tst_LocalSearch::dayRecordFields()
{
    // A recorder channel's folder is "<address>-CH-<n>".
    PlayerDevicePtr recorder = device("127.0.0.9", DeviceKind::RecorderByAddress);
    task()->createChannelChildren(recorder, 2);
    Global::instance()->addLocalChannels(recorder);
    PlayerDevicePtr channel = Global::instance()->findLocalDevice("127.0.0.9-CH-2");
    QVERIFY(channel);
    QCOMPARE(channel->getRecordDirName(), std::string("127.0.0.9-CH-2"));
    channel->currentDate = "20240305";
    QCOMPARE(task()->searchLocalDay(channel->devId), 0);
    const auto records = channel->getRecords();
    QCOMPARE(records.size(), size_t(1));
    const ArchiveRecordPtr &r = records.front();
    QCOMPARE(r->devId, std::string("127.0.0.9-CH-2"));
    // The start is the file name's 07:00:00 on the folder's day, read as local time. The duration
    // is the measured 60 taken as 60000 ms.
    QCOMPARE(r->start,
             QDateTime(QDate(2024, 3, 5), QTime(7, 0), Qt::LocalTime).toMSecsSinceEpoch());
    QCOMPARE(r->duration, qint64(60000));
    QCOMPARE(r->markStart, r->start);
    QCOMPARE(r->getMarkEnd(), r->start + r->duration);
    QCOMPARE(r->recordType, std::string("3")); // no record.idx
    QCOMPARE(QString::fromStdString(r->filePath),
             m_diskD.path() + "/record/127.0.0.9-CH-2/20240305/070000-av-0.mp4");

    PlayerDevicePtr camera = device("127.0.0.5");
    camera->currentDate = "20240305";
    camera->searchFilters[2] = 0;
    camera->searchFilters[3] = 0;
    // With av files and all streams, the first record is 093000-av-0.mp4, typed 1 by the 09:30
    // minute; its colour is expected to be 0xCBA2FF.
    QCOMPARE(task()->searchLocalDay(camera->devId), 0);
    QCOMPARE(camera->getRecords().front()->colour, 0xCBA2FF);
}

void tst_LocalSearch::unmeasurableFilesAreLeftOut()
{
    PlayerDevicePtr camera = device("127.0.0.5");
    camera->currentDate = "20240305";
    // A negative measured length leaves each file out, yet the search still answers 0. The value
    // goes back to 60 before the compare, so a failed compare does not leave later tests measuring
    // -5.
    fake::recordTimeResult = -5;
    QCOMPARE(task()->searchLocalDay(camera->devId), 0);
    fake::recordTimeResult = 60;
    QCOMPARE(camera->getRecords().size(), size_t(0));
}

// The day text has one character per day, from the start day to the month's end. Starting on the
// 1st, March gives 31 characters with the 5th and 7th set. Starting on the 5th it gives 27, with
// "101" at the front for the 5th to the 7th. The 5th is on both drives but is still a single
// character.
void tst_LocalSearch::monthSearch_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("days");

    QTest::newRow("March, a day on two drives counted once") << "20240301" << 0 << "202403"
                                                             << "0000101000000000000000000000000";
    QTest::newRow("from the 5th") << "20240305" << 0 << "202403"
                                  << "101000000000000000000000000";
    QTest::newRow("February of a leap year") << "20240201" << 0 << "202402" << QString(29, '0');
    // Month 13 is refused with -1 and stores nothing, so the lookup under "202413" is empty.
    QTest::newRow("invalid date") << "20241301" << -1 << "202413" << QString();
}

// The same camera serves every row, so the text stored under "202403" is whatever the last March
// search wrote: 31 characters after the first row, 27 after the second.
void tst_LocalSearch::monthSearch()
{
    QFETCH(QString, start);
    QFETCH(int, result);
    QFETCH(QString, key);
    QFETCH(QString, days);
    PlayerDevicePtr camera = device("127.0.0.5");
    QCOMPARE(task()->searchLocalMonth(camera->devId, start.toStdString()), result);
    QCOMPARE(QString::fromStdString(camera->findMonthRecord(key.toUtf8().constData())), days);
}

void tst_LocalSearch::unsafeFolderNames()
{
    // A device text that would lead out of the record folder finds nothing.
    touch(m_diskD.path() + "/escaped/20240305/090000-av-0.mp4");
    // Each id must give an answer of 0, no records and a March of 31 zeros. None of them may reach
    // a file outside the record roots.
    for (const char *id : {"../escaped", "..", "a/../../escaped", "C:escaped"}) {
        PlayerDevicePtr d = device(id);
        d->currentDate = "20240305";
        QCOMPARE(task()->searchLocalDay(d->devId), 0);
        QCOMPARE(d->getRecords().size(), size_t(0));
        QCOMPARE(task()->searchLocalMonth(d->devId, "20240301"), 0);
        QCOMPARE(QString::fromStdString(d->findMonthRecord("202403")), QString(31, '0'));
    }
}

void tst_LocalSearch::stoppedTaskEndsTheSearch()
{
    PlayerDevicePtr camera = device("127.0.0.5");
    // While the task is stopped, both searches answer -1. After it starts again, nothing is stored
    // under "202404", so the refused month search left no entry.
    task()->stop();
    QCOMPARE(task()->searchLocalDay(camera->devId), -1);
    QCOMPARE(task()->searchLocalMonth(camera->devId, "20240401"), -1);
    task()->start();
    QCOMPARE(camera->findMonthRecord("202404"), std::string());
    // An id no device is registered under is refused with -1.
    QCOMPARE(task()->searchLocalDay("nobody"), -1);
}

void tst_LocalSearch::searchThroughTheTaskReachesTheWindow()
{
    PlayerDevicePtr camera = device("127.0.0.5");
    camera->currentDate = "20240305";
    camera->searchFilters[2] = 0;
    // The list is cleared first, so the three av records counted below come from this search
    // alone.
    camera->clearRecords();
    m_window.received.clear();
    // Each call posts one event to the window, so two arrive. The first is the day search's run
    // event for this device; the second carries code 1, the month search.
    QCOMPARE(camera->searchLocalRecords(), 0);
    QCOMPARE(camera->queryMonthRecords("20240301"), 0);
    QTRY_COMPARE(m_window.received.size(), 2);
    QCOMPARE(m_window.received[0].type, int(EVENT_TASK_LOCAL_SEARCH));
    QCOMPARE(m_window.received[0].kind, int(LOCAL_SEARCH_RUN));
    QCOMPARE(m_window.received[0].devId, QString("127.0.0.5"));
    QCOMPARE(m_window.received[1].code, 1); // month
    QCOMPARE(camera->getRecords().size(), size_t(3));
    QCOMPARE(camera->findMonthRecord("202403"), std::string("0000101000000000000000000000000"));
}

QTEST_MAIN(tst_LocalSearch)
#include "tst_LocalSearch.moc"
