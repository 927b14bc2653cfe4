// The record engine without a simulator: its strategies and their store, the
// window with a settable clock, the writer through a fake record writer (and
// its failures through the library's status callback), the streams through
// the live stream manager's own data path, full disks through a fake
// free-space provider, its log lines through the client's log.
#include "RecordFixtures.h"
#include "common/ChannelName.h"
#include "tests/support/LogLines.h"

#include "common/AppSettings.h"
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/LoginScope.h"
#include "platform/PlatformFakes.h"
#include "recording/RecordFolders.h"
#include "recording/RecordIndex.h"
#include "recording/RecordManager.h"
#include "recording/StorageRoots.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include <utime.h>

using namespace recordtest;

namespace {

constexpr int kWaitMs = 10000;

// A stored strategy with these paths and devices and the same range every day.
void strategy(RecordManager &m,
              const QString &name,
              const QStringList &paths,
              const std::vector<Entry> &devices,
              int start = 0,
              int end = 1440,
              int storageType = 0,
              int audio = 0)
{
    QVERIFY(storeStrategy(&m, name, paths, devices, {{start, end}}, audio, storageType));
}

// Waits until the engine attached to the device's stream, then sends the
// header.
bool attach(LiveDevice *device, int stream = 0, bool audio = false)
{
    if (!QTest::qWaitFor([&] { return FakeStreams::handleOf(device, stream) > 0; }, kWaitMs))
        return false;
    return FakeStreams::sendHeader(device, stream, FakeStreams::header(audio));
}

// Frames until the writers hold `frames` more of them: a key frame first
// (unless not asked for), then one every ten frames.
bool feed(FakeWriters &writers,
          LiveDevice *device,
          int frames,
          int stream = 0,
          bool startWithKey = true)
{
    const int target = writers.frames() + frames;
    static double ts = 1.7e12;
    int sent = startWithKey ? 0 : 1;
    return QTest::qWaitFor(
            [&] {
                if (writers.frames() >= target)
                    return true;
                FakeStreams::sendFrame(device, stream, true, sent++ % 10 == 0, ts += 40);
                return false;
            },
            kWaitMs);
}

// A camera ("SN-CAM", 127.0.0.5) recorded by a strategy of its own, writing.
LiveDevice *recordCamera(Engine &e, const QString &name, const QString &path)
{
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    strategy(e.manager, name, {path}, {{"SN-CAM"}});
    e.manager.startRecordSchedule(name);
    if (!attach(camera) || !feed(e.writers, camera, 5))
        return nullptr;
    return camera;
}

// Frames sent as the library would (a key frame every ten), then waited for
// until the engine handled every one of them.
bool send(Engine &e, LiveDevice *device, int frames)
{
    static double ts = 1.9e12;
    static int sent = 0;
    for (int i = 0; i < frames; ++i) {
        if (!FakeStreams::sendFrame(device, 0, true, sent++ % 10 == 0, ts += 40))
            return false;
    }
    // The queue is looked at first: the counts read after it hold the batch
    // that emptied it (read before, they may miss a batch taken meanwhile).
    return QTest::qWaitFor(
            [&] {
                if (e.manager.queuedFrames(device) != 0)
                    return false;
                const RecordStats s = e.manager.stats();
                return s.framesTaken == s.framesWritten + s.framesRefused + s.framesSkipped;
            },
            kWaitMs);
}

// Nothing waits in the device's queue and the device thread handled every
// frame it took.
bool settled(Engine &e, LiveDevice *device)
{
    return send(e, device, 0);
}

// The strategy's loop began at least `more` passes from now on.
bool passes(Engine &e, const QString &name, int more)
{
    const int target = e.manager.schedulePasses(name) + more;
    return QTest::qWaitFor([&] { return e.manager.schedulePasses(name) >= target; }, kWaitMs);
}

// A day folder with a given modification time.
void makeDay(const QString &folder, qint64 modifiedSecs)
{
    QVERIFY(QDir().mkpath(folder));
    QFile(folder + "/record.idx").open(QIODevice::WriteOnly);
    utimbuf times{time_t(modifiedSecs), time_t(modifiedSecs)};
    QCOMPARE(::utime(folder.toUtf8().constData(), &times), 0);
}

QStringList fileNames(const QStringList &paths)
{
    QStringList out;
    for (const QString &p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

} // namespace

class tst_RecordEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeDiskSpace m_disk;
    int m_user = 0;

    QString disk(const QString &name) const
    {
        const QString path = m_dir.path() + "/" + name;
        QDir().mkpath(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        setDiskSpaceProvider(&m_disk);
        setClientRecordFolderSource([this] { return m_dir.path() + "/video"; });
    }
    void init()
    {
        // Every test its own user, so their strategies do not meet.
        setLoginUser(QByteArray("user") + QByteArray::number(++m_user));
        AppSettings::remove("Record/StorageRoots");
        m_disk.setOtherBytes(qint64(100) << 30);
    }
    void cleanupTestCase()
    {
        setDiskSpaceProvider(nullptr);
        setClientRecordFolderSource(nullptr);
    }

    void defaultPaths_data();
    void defaultPaths();
    void logInLoadsOrMakesTheDefault();
    void unreadableStrategiesMakeNoDefault();
    void manyStoredStrategiesAreAllLoaded();
    void listAndStore();
    void startTwiceStopUnknownDeleteWhileRunning();
    void recordsInsideTheWindowOnly();
    void midnightStartsTheNewDayAtAKeyFrame();
    void fullDisk_data();
    void fullDisk();
    void pathsOrderedBySpaceAtStart();
    void offlineStallAndNewHeaderStartNewFiles();
    void queueOverflowResumesAtAKeyFrame();
    void refusedKeyFrameAndRefusedStream();
    void writeFailureIsToldOnceAndRetriedAtTheDiskCheck();
    void writerThatCannotStartIsRetriedAtTheDiskCheck();
    void statesAreLoggedOnceNotEveryPass();
    void fileNamesAndSound();
    void stopAndRemovalEndTheWriterFirst();
    void framesDuringTeardown();
    void framesQueuedAtAStopAreWritten();
};

void tst_RecordEngine::defaultPaths_data()
{
    QTest::addColumn<QStringList>("roots");    // configured; empty: unset
    QTest::addColumn<QList<int>>("freeGiB");   // per root; -1 missing, -2 unreadable
    QTest::addColumn<QStringList>("expected"); // root names kept
    QTest::newRow("100, missing, 3")
            << QStringList{"D", "E", "F"} << QList<int>{100, -1, 3} << QStringList{"D"};
    QTest::newRow("unreadable stays")
            << QStringList{"D", "E"} << QList<int>{-2, 5} << QStringList{"D", "E"};
    QTest::newRow("4 GiB is too little") << QStringList{"D"} << QList<int>{4} << QStringList{};
    QTest::newRow("unset: the record folder")
            << QStringList{} << QList<int>{} << QStringList{"video"};
}

void tst_RecordEngine::defaultPaths()
{
    QFETCH(QStringList, roots);
    QFETCH(QList<int>, freeGiB);
    QFETCH(QStringList, expected);
    QTemporaryDir base;
    QStringList configured;
    for (int i = 0; i < roots.size(); ++i) {
        const QString path = base.path() + "/" + roots[i];
        configured << path;
        if (freeGiB[i] == -1)
            continue;
        QDir().mkpath(path);
        if (freeGiB[i] == -2)
            m_disk.setUnreadable(path);
        else
            m_disk.setFreeGiB(path, freeGiB[i]);
    }
    if (!configured.isEmpty())
        AppSettings::setValue("Record/StorageRoots", configured.join(','));
    Engine e;
    auto rec = std::make_unique<RecordScheduleInfo>();
    QCOMPARE(e.manager.fillScheduleDefaults(rec.get()), 0);
    QStringList kept;
    for (int i = 0; i < rec->iStoragePathCount; ++i) {
        const QString path = QString::fromUtf8(rec->storage_path[i]);
        QVERIFY2(path.endsWith('/'), qPrintable(path));
        kept << QDir(path).dirName();
    }
    QCOMPARE(kept, expected);
    QCOMPARE(rec->time_file, 10);
    QCOMPARE(rec->sch_type, 1);
    QCOMPARE(rec->pre_record_time, 3);
    QCOMPARE(rec->alarm_record_time, 30);
    for (const RecordScheduleDay &day : rec->schedule_time) {
        QCOMPARE(day.range_count, 1);
        QCOMPARE(int(day.ranges[0].end), 1440);
    }
    QCOMPARE(e.manager.fillScheduleDefaults(nullptr), -1);
    for (const QString &path : configured)
        m_disk.setUnreadable(path, false);
}

void tst_RecordEngine::logInLoadsOrMakesTheDefault()
{
    {
        Engine e;
        QCOMPARE(e.manager.initDefaultStrategy(), 0);
        QList<RecordScheduleInfo> list;
        e.manager.getScheduleList(&list);
        QCOMPARE(list.size(), 1);
        QCOMPARE(QByteArray(list[0].name), QByteArray("Default Strategy"));
        QVERIFY(list[0].id > 0);
        QCOMPARE(list[0].turn_on, 0);
        QCOMPARE(list[0].sch_type, 0);
        QCOMPARE(list[0].iDevCount, 0);
    }
    // The next log-in of the same user loads it and makes no other.
    Engine e;
    QCOMPARE(e.manager.initDefaultStrategy(), 0);
    QList<RecordScheduleInfo> list;
    e.manager.getScheduleList(&list);
    QCOMPARE(list.size(), 1);
    int count = 8;
    auto rows = std::make_unique<RecordScheduleInfo[]>(8);
    QCOMPARE(cms_db_getRecordSchedules(g_loginUser, rows.get(), &count), 0);
    QCOMPARE(count, 1);
}

// A store that cannot be read at log-in is not a new user: no "Default
// Strategy" is made beside the user's own, and none is kept in memory.
void tst_RecordEngine::unreadableStrategiesMakeNoDefault()
{
    Engine e;
    QList<RecordScheduleInfo> list;
    e.manager.getScheduleList(&list);
    const int stored = list.size();
    QVERIFY(stored >= 1);
    auto db = CmsDb::instance()->connection();
    QVERIFY(db);
    QCOMPARE(db->execSQL("ALTER TABLE tb_rec_sch RENAME TO tb_rec_sch_away"), 0);
    QCOMPARE(e.manager.initDefaultStrategy(), -1);
    e.manager.getScheduleList(&list);
    QVERIFY(list.isEmpty());
    QCOMPARE(db->execSQL("ALTER TABLE tb_rec_sch_away RENAME TO tb_rec_sch"), 0);
    // Readable again: the stored strategies, no other made.
    QCOMPARE(e.manager.initDefaultStrategy(), 0);
    e.manager.getScheduleList(&list);
    QCOMPARE(list.size(), stored);
}

// More strategies than the first read holds: all of them, and no default.
void tst_RecordEngine::manyStoredStrategiesAreAllLoaded()
{
    auto rec = std::make_unique<RecordScheduleInfo>();
    for (int i = 0; i < 300; ++i) {
        std::memset(rec.get(), 0, sizeof *rec);
        qsnprintf(rec->name, sizeof rec->name, "S%03d", i);
        QCOMPARE(cms_db_saveRecordSchedules(g_loginUser, rec.get(), 1), 0);
        QVERIFY(rec->id > 0);
    }
    Engine e;
    QList<RecordScheduleInfo> list;
    e.manager.getScheduleList(&list);
    QCOMPARE(list.size(), 300);
    QCOMPARE(QByteArray(list.last().name), QByteArray("S299"));
    QVERIFY(!e.manager.hasSchedule("Default Strategy"));
}

void tst_RecordEngine::listAndStore()
{
    Engine e;
    QCOMPARE(e.manager.addSchedule("Night"), 0);
    QVERIFY(e.manager.hasSchedule("Night"));
    QVERIFY(!e.manager.hasSchedule("night"));
    auto rec = std::make_unique<RecordScheduleInfo>();
    QCOMPARE(e.manager.getSchedule("Night", rec.get()), 0);
    QCOMPARE(rec->sch_type, 1);
    QVERIFY(rec->id > 0);
    QCOMPARE(e.manager.getSchedule("Nobody", rec.get()), -2);
    QCOMPARE(e.manager.getSchedule("Night", nullptr), -1);

    // Update then store; a record the store cannot hold is refused, said so.
    e.manager.getSchedule("Night", rec.get());
    rec->time_file = 30;
    QCOMPARE(e.manager.updateSchedule(rec.get()), 0);
    QCOMPARE(e.manager.saveSchedule(rec.get()), 0);
    qstrncpy(rec->storage_path[0], "/a,b", kSchedulePathBytes);
    rec->iStoragePathCount = 1;
    QCOMPARE(e.manager.saveSchedule(rec.get()), -2);
    QCOMPARE(rec->last_error, -2);
    auto other = std::make_unique<RecordScheduleInfo>();
    std::memset(other.get(), 0, sizeof *other);
    qstrncpy(other->name, "Absent", sizeof other->name);
    QCOMPARE(e.manager.updateSchedule(other.get()), -2);

    // The device's strategy by serial, kind and channel.
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    strategy(e.manager, "Night", {disk("n")}, {{"SN-CAM", 0, 0, 1}});
    QString name;
    QVERIFY(e.manager.findScheduleOfDevice(camera, &name));
    QCOMPARE(name, QString("Night"));
    camera->kind = DeviceKind::SingleById;
    QVERIFY(!e.manager.findScheduleOfDevice(camera, &name));
    camera->kind = DeviceKind::SingleByAddress;

    // A new engine reads back what was stored.
    {
        Engine again;
        QCOMPARE(again.manager.getSchedule("Night", rec.get()), 0);
        QCOMPARE(rec->iDevCount, 1);
        QCOMPARE(rec->dev_info[0].streamType, 1);
        QCOMPARE(QString::fromUtf8(rec->storage_path[0]), disk("n"));
    }
    QCOMPARE(e.manager.deleteSchedule("Night"), 0);
    QVERIFY(!e.manager.hasSchedule("Night"));
    QCOMPARE(e.manager.deleteSchedule("Night"), -1);
    Engine again;
    QVERIFY(!again.manager.hasSchedule("Night"));
}

void tst_RecordEngine::startTwiceStopUnknownDeleteWhileRunning()
{
    Engine e;
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    strategy(e.manager, "A", {disk("a")}, {{"SN-CAM"}});
    auto rec = std::make_unique<RecordScheduleInfo>();
    e.manager.getSchedule("A", rec.get());
    QCOMPARE(e.manager.stopSchedule("Nobody"), 0);
    QCOMPARE(e.manager.startRecordSchedule("A"), 0);
    QCOMPARE(e.manager.startRecordSchedule("A"), 0);
    QVERIFY(e.manager.isScheduleRunning(rec.get()));
    QVERIFY(QTest::qWaitFor([&] { return e.manager.isDeviceRecording(camera); }, kWaitMs));
    QCOMPARE(e.manager.recordingDeviceCount(), 1);

    // Deleted while it runs: the loop ends and its device stops; the job
    // stays until it is stopped.
    QCOMPARE(e.manager.deleteSchedule("A"), 0);
    e.manager.notifyScheduleChanged(rec.get());
    QVERIFY(QTest::qWaitFor([&] { return e.manager.recordingDeviceCount() == 0; }, kWaitMs));
    QVERIFY(e.manager.isScheduleRunning(rec.get()));
    QCOMPARE(e.manager.stopSchedule("A"), 0);
    QVERIFY(!e.manager.isScheduleRunning(rec.get()));
    QCOMPARE(e.fakeStreams.openStreams(), 0);
}

void tst_RecordEngine::recordsInsideTheWindowOnly()
{
    Engine e;
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    const QString save = disk("window");
    strategy(e.manager, "W", {save}, {{"SN-CAM"}}, 480, 1080);
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(7, 59, 58)));
    e.manager.startRecordSchedule("W");
    QVERIFY(passes(e, "W", 3));
    QVERIFY(!e.manager.isDeviceRecording(camera));
    QCOMPARE(e.fakeStreams.openStreams(), 0);

    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(8, 0)));
    QVERIFY(attach(camera));
    QVERIFY(feed(e.writers, camera, 10));
    const QString day = save + "/record/127.0.0.5/20250303/";
    QCOMPARE(fileNames(e.writers.files()), QStringList{"080000-vv-0.mp4"});
    QCOMPARE(e.writers.all().front().folder, day);
    QCOMPARE(e.writers.all().front().fileSeconds, 600);
    QVERIFY(QTest::qWaitFor([&] { return RecordIndex::read(day).at(480) == 'A'; }, kWaitMs));
    QCOMPARE(RecordIndex::read(day).count('A'), 1);
    {
        QMutexLocker lock(&camera->streams[0].lock);
        QVERIFY(camera->streams[0].recording);
        QVERIFY(camera->streams[0].recordHandle > 0);
        QCOMPARE(camera->streams[0].recordDay, 20250303);
    }

    // 18:00 is still inside (both ends count), 18:01 is not.
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(18, 0, 30)));
    QVERIFY(passes(e, "W", 2));
    QVERIFY(e.manager.isDeviceRecording(camera));
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(18, 1)));
    QVERIFY(QTest::qWaitFor([&] { return !e.manager.isDeviceRecording(camera); }, kWaitMs));
    QCOMPARE(e.writers.openCount(), 0);
    QCOMPARE(e.fakeStreams.openStreams(), 0);
    QMutexLocker lock(&camera->streams[0].lock);
    QVERIFY(!camera->streams[0].recording);
    QCOMPARE(camera->streams[0].recordHandle, 0);
}

void tst_RecordEngine::midnightStartsTheNewDayAtAKeyFrame()
{
    Engine e;
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    const QString save = disk("midnight");
    strategy(e.manager, "M", {save}, {{"SN-CAM"}});
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(23, 59, 50)));
    e.manager.startRecordSchedule("M");
    QVERIFY(attach(camera));
    QVERIFY(feed(e.writers, camera, 5));
    e.clock.set(QDateTime(QDate(2025, 3, 4), QTime(0, 0, 2)));
    // Frames before the next key frame stay in yesterday's file.
    QVERIFY(feed(e.writers, camera, 5, 0, false));
    QCOMPARE(e.writers.all().size(), size_t(1));
    QVERIFY(feed(e.writers, camera, 5, 0, true));
    QCOMPARE(e.writers.all().size(), size_t(2));
    QVERIFY(!e.writers.all().front().open);
    const QString monday = save + "/record/127.0.0.5/20250303/";
    const QString tuesday = save + "/record/127.0.0.5/20250304/";
    QCOMPARE(e.writers.all().back().folder, tuesday);
    QCOMPARE(fileNames(e.writers.all().back().files), QStringList{"000002-vv-0.mp4"});
    QVERIFY(QTest::qWaitFor([&] { return RecordIndex::read(tuesday).at(0) == 'A'; }, kWaitMs));
    const QByteArray before = RecordIndex::read(monday);
    QCOMPARE(before.at(1439), 'A');
    QCOMPARE(before.at(0), 'C');
    QCOMPARE(before.count('A'), 1);
}

// The full-disk policy against volumes faked by folder: each path its own
// volume, two old days in every device folder on every path (their bytes
// come back when they are removed), the camera writing today's folder on the
// first path. A check runs each time the clock moves on by more than 10 s.
void tst_RecordEngine::fullDisk_data()
{
    QTest::addColumn<QList<int>>("totalMiB");       // per path; 0: not known (a large volume)
    QTest::addColumn<QList<QList<int>>>("freeMiB"); // per check, per path (days not removed)
    QTest::addColumn<int>("oldDayMiB");             // -1: no old days
    QTest::addColumn<int>("storageType");
    QTest::addColumn<int>("reason");      // give-up, 0 none
    QTest::addColumn<int>("pathIndex");   // after the checks (no give-up)
    QTest::addColumn<int>("oldDaysLeft"); // per device folder and path
    using Checks = QList<QList<int>>;
    constexpr int G = 1024;
    QTest::newRow("small volume, 40 of 64 MiB free, is not full")
            << QList<int>{64} << Checks{{40}} << 8 << 0 << 0 << 0 << 2;
    QTest::newRow("small volume full: the oldest day frees room, recording goes on")
            << QList<int>{64} << Checks{{4}} << 8 << 0 << 0 << 0 << 1;
    QTest::newRow("two roots: the second takes over")
            << QList<int>{0, 0} << Checks{{2 * G, 50 * G}} << 8 << 0 << 0 << 1 << 2;
    QTest::newRow("two roots: back to the first once it has room")
            << QList<int>{0, 0} << Checks{{2 * G, 50 * G}, {50 * G, 2 * G}} << 8 << 0 << 0 << 0
            << 2;
    QTest::newRow("last path full, stop when full (reason 2)")
            << QList<int>{0} << Checks{{2 * G}} << 8 << 1 << 2 << 0 << 2;
    QTest::newRow("nothing to delete but today's folder (reason 1)")
            << QList<int>{0} << Checks{{G}} << -1 << 0 << 1 << 0 << 0;
    QTest::newRow("a deletion that frees nothing (reason 1)")
            << QList<int>{0} << Checks{{G}} << 0 << 0 << 1 << 0 << 1;
    QTest::newRow("path 0 full, path 1 at 2 GiB: a day a check, then reason 1")
            << QList<int>{0, 0} << Checks{{G, 2 * G}, {G, 2 * G}, {G, 2 * G}} << 8 << 0 << 1 << 0
            << 0;
    QTest::newRow("3 GiB is not full") << QList<int>{0} << Checks{{3 * G}} << 8 << 1 << 0 << 0 << 2;
}

void tst_RecordEngine::fullDisk()
{
    QFETCH(QList<int>, totalMiB);
    QFETCH(QList<QList<int>>, freeMiB);
    QFETCH(int, oldDayMiB);
    QFETCH(int, storageType);
    QFETCH(int, reason);
    QFETCH(int, pathIndex);
    QFETCH(int, oldDaysLeft);
    Engine e;
    QSignalSpy gaveUp(&e.manager, &RecordManager::recordScheduleToStop);
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    LiveDevice *recorder = e.addRecorder("127.0.0.6", "SN-NVR", 2);
    QTemporaryDir base;
    QStringList paths;
    const QStringList devices{"127.0.0.5", "127.0.0.6-CH-2"};
    const QStringList oldDays{"20250101", "20250102"};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    auto setFree = [&](const QList<int> &free) {
        for (int i = 0; i < paths.size(); ++i)
            m_disk.setFree(paths[i], qint64(free[i]) << 20);
    };
    for (int i = 0; i < totalMiB.size(); ++i) {
        paths << base.path() + "/p" + QString::number(i);
        QDir().mkpath(paths.last());
        if (totalMiB[i] > 0)
            m_disk.setTotal(paths.last(), qint64(totalMiB[i]) << 20);
        for (const QString &device : devices) {
            for (int d = 0; oldDayMiB >= 0 && d < oldDays.size(); ++d) {
                const QString day = paths.last() + "/record/" + device + "/" + oldDays[d];
                makeDay(day, now - 3600 * (2 - d));
                m_disk.occupy(day, qint64(oldDayMiB) << 20);
            }
        }
    }
    setFree(QVector<int>(paths.size(), 100 * 1024).toList()); // room at the start
    strategy(e.manager, "F", paths, {{"SN-CAM"}, {"SN-NVR", 1, 2}}, 0, 1440, storageType);
    e.manager.startRecordSchedule("F");
    QVERIFY(attach(camera));
    QVERIFY(feed(e.writers, camera, 3));
    QVERIFY(QTest::qWaitFor([&] { return e.manager.isDeviceRecording(e.channel(recorder, 2)); },
                            kWaitMs));
    const QString today = paths[0] + "/record/127.0.0.5/20250303";
    QVERIFY(QDir(today).exists());

    const int checksBefore = e.manager.diskCheckCount("F");
    for (int i = 0; i < freeMiB.size(); ++i) {
        setFree(freeMiB[i]);
        e.clock.set(e.clock.now().addSecs(11));
        QVERIFY(QTest::qWaitFor(
                [&] { return e.manager.diskCheckCount("F") >= checksBefore + i + 1; }, kWaitMs));
    }
    if (reason) {
        QVERIFY(QTest::qWaitFor([&] { return gaveUp.size() == 1; }, kWaitMs));
        QCOMPARE(gaveUp.at(0).at(0).toString(), QString("F"));
        QCOMPARE(gaveUp.at(0).at(1).toInt(), reason);
        QVERIFY(QTest::qWaitFor([&] { return e.manager.recordingDeviceCount() == 0; }, kWaitMs));
        QCOMPARE(e.writers.openCount(), 0);
        auto rec = std::make_unique<RecordScheduleInfo>();
        e.manager.getSchedule("F", rec.get());
        QVERIFY(e.manager.isScheduleRunning(rec.get())); // until stopped
        e.manager.stopSchedule("F");
    } else {
        QCOMPARE(gaveUp.size(), 0);
        QCOMPARE(e.manager.currentPathIndex("F"), pathIndex);
        QVERIFY(QTest::qWaitFor([&] { return e.manager.isDeviceRecording(camera); }, kWaitMs));
        QVERIFY(attach(camera));
        QVERIFY(feed(e.writers, camera, 3));
        QVERIFY(e.writers.all().back().folder.startsWith(paths[pathIndex] + "/record/"));
    }
    // Today's folder, being written, is never removed; old days go oldest first.
    QVERIFY(QDir(today).exists());
    QVERIFY(!QDir(today).entryList({"*.mp4"}).isEmpty());
    for (const QString &path : paths) {
        for (const QString &device : devices) {
            QStringList left;
            for (const QString &day : oldDays) {
                if (QDir(path + "/record/" + device + "/" + day).exists())
                    left << day;
            }
            QCOMPARE(left, oldDays.mid(oldDays.size() - oldDaysLeft));
        }
    }
}

void tst_RecordEngine::pathsOrderedBySpaceAtStart()
{
    Engine e;
    const QString small = disk("small"), large = disk("large"), middle = disk("middle");
    m_disk.setFreeGiB(small, 10);
    m_disk.setFreeGiB(large, 100);
    m_disk.setFreeGiB(middle, 50);
    strategy(e.manager, "O", {small, large, middle}, {});
    e.manager.startRecordSchedule("O");
    auto rec = std::make_unique<RecordScheduleInfo>();
    QVERIFY(QTest::qWaitFor(
            [&] {
                e.manager.getSchedule("O", rec.get());
                return QString::fromUtf8(rec->storage_path[0]) == large;
            },
            kWaitMs));
    QCOMPARE(QString::fromUtf8(rec->storage_path[1]), middle);
    QCOMPARE(QString::fromUtf8(rec->storage_path[2]), small);
    e.manager.stopSchedule("O");
    // Stored so.
    Engine again;
    again.manager.getSchedule("O", rec.get());
    QCOMPARE(QString::fromUtf8(rec->storage_path[0]), large);
}

void tst_RecordEngine::offlineStallAndNewHeaderStartNewFiles()
{
    Engine e;
    LiveDevice *camera = recordCamera(e, "R", disk("resume"));
    QVERIFY(camera);
    QCOMPARE(e.writers.all().size(), size_t(1));

    // Off line: the file is closed at once; back: a new one.
    camera->state = DeviceState::Offline;
    QVERIFY(QTest::qWaitFor([&] { return e.writers.openCount() == 0; }, kWaitMs));
    camera->state = DeviceState::Online;
    QVERIFY(feed(e.writers, camera, 5));
    QCOMPARE(e.writers.all().size(), size_t(2));

    // A stall: no frame for a while closes the file.
    QVERIFY(QTest::qWaitFor([&] { return e.writers.openCount() == 0; }, kWaitMs));
    QVERIFY(feed(e.writers, camera, 5));
    QCOMPARE(e.writers.all().size(), size_t(3));

    // The stream started again (a new header): a new file at its key frame.
    FakeStreams::sendHeader(camera, 0, FakeStreams::header());
    QVERIFY(feed(e.writers, camera, 3, 0, false));
    QCOMPARE(e.writers.all().size(), size_t(3));
    QVERIFY(feed(e.writers, camera, 3, 0, true));
    QCOMPARE(e.writers.all().size(), size_t(4));
    QCOMPARE(e.writers.openCount(), 1);
}

// A writer that cannot keep up: the queue takes pictures up to 76 and
// refuses a key frame beyond 75; the writer, finding more than 75 waiting,
// takes them all and has the input skip to the next key frame.
void tst_RecordEngine::queueOverflowResumesAtAKeyFrame()
{
    Engine e;
    LiveDevice *camera = recordCamera(e, "Q", disk("queue"));
    QVERIFY(camera);
    QVERIFY(settled(e, camera));
    const int base = e.writers.frames();
    const qint64 droppedBefore = e.manager.stats().framesDropped;
    double ts = 1.8e12;
    e.writers.hold(true);
    FakeStreams::sendFrame(camera, 0, true, true, ts += 40);
    QVERIFY(QTest::qWaitFor([&] { return e.writers.waiting() == 1; }, kWaitMs));
    for (int i = 0; i < 100; ++i)
        FakeStreams::sendFrame(camera, 0, true, false, ts += 40);
    QCOMPARE(e.manager.queuedFrames(camera), 76);
    FakeStreams::sendFrame(camera, 0, true, true, ts += 40); // beyond 75: refused
    QCOMPARE(e.manager.queuedFrames(camera), 76);
    e.writers.hold(false);
    QVERIFY(QTest::qWaitFor([&] { return e.writers.frames() == base + 1 + 76; }, kWaitMs));
    for (int i = 0; i < 5; ++i)
        FakeStreams::sendFrame(camera, 0, true, false, ts += 40); // before the next key frame
    FakeStreams::sendFrame(camera, 0, true, true, ts += 40);
    for (int i = 0; i < 3; ++i)
        FakeStreams::sendFrame(camera, 0, true, false, ts += 40);
    // The key frame and the three after it are written; the five before it are not.
    QVERIFY(QTest::qWaitFor([&] { return e.writers.frames() >= base + 1 + 76 + 4; }, kWaitMs));
    QVERIFY(settled(e, camera));
    QCOMPARE(e.writers.frames(), base + 1 + 76 + 4);
    const QByteArray kinds = e.writers.all().front().kinds;
    QCOMPARE(kinds.right(81), "K" + QByteArray(76, 'P') + "KPPP");
    QCOMPARE(e.manager.stats().framesDropped - droppedBefore, qint64(24 + 1 + 5));
}

void tst_RecordEngine::refusedKeyFrameAndRefusedStream()
{
    Engine e;
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    strategy(e.manager, "K", {disk("key")}, {{"SN-CAM"}});

    // The library refuses the stream at first: asked again later.
    e.fakeStreams.refuseStreams(true);
    e.manager.startRecordSchedule("K");
    QVERIFY(QTest::qWaitFor([&] { return e.fakeStreams.asked() >= 2; }, kWaitMs));
    QCOMPARE(FakeStreams::handleOf(camera, 0), 0);
    e.fakeStreams.refuseStreams(false);
    QVERIFY(attach(camera));

    // A writer that fails to open, then a refused key frame: a new writer
    // takes the frame.
    e.writers.failStarts(1);
    QVERIFY(feed(e.writers, camera, 3));
    QCOMPARE(e.writers.all().size(), size_t(1));
    e.writers.failInputs(1);
    QVERIFY(feed(e.writers, camera, 1, 0, true));
    QCOMPARE(e.writers.all().size(), size_t(2));
    QCOMPARE(e.writers.all().back().keyFrames, 1);
    QVERIFY(!e.writers.all().front().open);
}

// A file the library cannot write: the device's file ends, one log line
// names the file and the error, the operator is told once, and a new writer
// opens no sooner than the next free-space check (10 s), however many key
// frames come meanwhile. Once a file is written again for a check period,
// the next failure is told anew.
void tst_RecordEngine::writeFailureIsToldOnceAndRetriedAtTheDiskCheck()
{
    Engine e;
    LogLines log;
    QVERIFY(log.isValid());
    QSignalSpy told(&e.manager, &RecordManager::recordWriteFailed);
    RecordTiming timing = fastTiming();
    timing.stallMs = 60000; // a slow test machine does not end the files
    e.manager.setTiming(timing);
    const QString save = disk("failing");
    LiveDevice *camera = recordCamera(e, "WF", save);
    QVERIFY(camera);
    const QString day = save + "/record/127.0.0.5/20250303/";
    const QByteArrayList line{"record file cannot be written", "No space left on device", "WF"};

    e.writers.failFiles("No space left on device");
    QVERIFY(send(e, camera, 60)); // six key frames
    QCOMPARE(e.writers.reports(), 1);
    QCOMPARE(int(e.writers.all().size()), 1);
    QCOMPARE(e.writers.openCount(), 0);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), QString("WF"));
    QCOMPARE(told[0][1].toString(), QString("127.0.0.5"));
    QCOMPARE(told[0][2].toString(), day + "failed.mp4: No space left on device");
    QTRY_COMPARE(log.count(line + QByteArrayList{day.toUtf8()}), 1);

    // At the next check period one new writer; it fails too: said no more.
    e.clock.set(e.clock.now().addSecs(11));
    QVERIFY(send(e, camera, 60));
    QCOMPARE(int(e.writers.all().size()), 2);
    QVERIFY(send(e, camera, 60));
    QCOMPARE(int(e.writers.all().size()), 2);
    QCOMPARE(told.size(), 1);
    QTRY_COMPARE(log.count(line), 1);

    // Writable again: the next period's writer takes the frames.
    e.writers.failFiles(QString());
    e.clock.set(e.clock.now().addSecs(11));
    const int written = e.writers.frames();
    QVERIFY(send(e, camera, 30));
    QCOMPARE(int(e.writers.all().size()), 3);
    QVERIFY(e.writers.frames() > written);
    e.clock.set(e.clock.now().addSecs(11));
    QVERIFY(send(e, camera, 10));
    // The device thread sees the period end at the start of a pass, which may
    // come after it wrote these frames: wait for it rather than for the frames.
    QVERIFY(QTest::qWaitFor(
            [&] {
                return log.count({"record file written again", "127.0.0.5"}) >= 1;
            },
            kWaitMs));
    QTRY_COMPARE(log.count({"record file written again", "127.0.0.5"}), 1);
    // A later line of the device thread: the failed period said no more.
    QCOMPARE(log.count(line), 1);

    // A new failure is a new message.
    e.writers.failFiles("Input/output error");
    QVERIFY(send(e, camera, 20));
    QVERIFY(QTest::qWaitFor([&] { return told.size() >= 2; }, kWaitMs));
    QCOMPARE(told.size(), 2);
    QTRY_COMPARE(log.count({"record file cannot be written", "Input/output error"}), 1);
    QVERIFY(e.manager.isDeviceRecording(camera)); // the strategy goes on
}

// A writer that cannot even start (its day folder cannot be made): one more
// try at the next key frame, then the same once-and-wait as a failed file,
// not a new attempt at every key frame.
void tst_RecordEngine::writerThatCannotStartIsRetriedAtTheDiskCheck()
{
    Engine e;
    LogLines log;
    QSignalSpy told(&e.manager, &RecordManager::recordWriteFailed);
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    const QString save = disk("blocked");
    // A file where the device's folder would be.
    QVERIFY(QDir().mkpath(save + "/record"));
    QFile blocker(save + "/record/127.0.0.5");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    strategy(e.manager, "WS", {save}, {{"SN-CAM"}});
    e.writers.failStarts(1000);
    e.manager.startRecordSchedule("WS");
    QVERIFY(attach(camera));
    const QByteArrayList attempt{"start record stream, dev=127.0.0.5"};
    for (int i = 0; i < 6; ++i)
        QVERIFY(send(e, camera, 10)); // a key frame each, in a batch of its own
    QTRY_COMPARE(log.count(attempt), 2);
    QCOMPARE(told.size(), 1);
    // The system's reason, in the words the operator reads.
    QCOMPARE(told[0][2].toString(),
             save + "/record/127.0.0.5/20250303/: the folder cannot be made ("
                     + QString::fromLocal8Bit(std::strerror(ENOTDIR)) + ")");
    QTRY_COMPARE(log.count({"record file cannot be written", "WS"}), 1);
    for (int i = 0; i < 6; ++i)
        QVERIFY(send(e, camera, 10));
    e.clock.set(e.clock.now().addSecs(11));
    QVERIFY(send(e, camera, 10));
    const QByteArrayList still{"record file still cannot be written", "127.0.0.5"};
    QTRY_COMPARE(log.count(still), 1);
    // The device thread wrote every line of the pause's key frames before
    // this one: they made no attempt and said nothing, and the attempt after
    // the pause failed again.
    QTRY_COMPARE(log.count(attempt), 3);
    QVERIFY(log.indexOf(still) > log.indexOf(attempt, 3));
    QCOMPARE(log.count(still), 1);
    QCOMPARE(log.count({"record file cannot be written"}), 1);
    QCOMPARE(told.size(), 1);
}

// Passes that change nothing log nothing: the window, the device count, a
// missing device and the free space are logged when they change.
void tst_RecordEngine::statesAreLoggedOnceNotEveryPass()
{
    Engine e;
    LogLines log;
    e.add("127.0.0.5", "SN-CAM");
    const QString save = disk("quiet");
    strategy(e.manager, "L", {save}, {{"SN-CAM"}, {"SN-GONE"}}, 480, 1080);
    e.manager.startRecordSchedule("L");
    QVERIFY(passes(e, "L", 5));
    for (int i = 1; i <= 3; ++i) {
        e.clock.set(e.clock.now().addSecs(11));
        QVERIFY(QTest::qWaitFor([&] { return e.manager.diskCheckCount("L") >= i; }, kWaitMs));
    }
    QVERIFY(passes(e, "L", 3));
    QTRY_COMPARE(log.count({"recordSchedule, dev count=2", "schName=L"}), 1);
    QTRY_COMPARE(log.count({"not found device", "schName=L", "SN-GONE"}), 1);
    QTRY_COMPARE(log.count({"disk space, path=" + save.toUtf8()}), 1);

    // Out of the window and back: each change once.
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(19, 0)));
    QVERIFY(passes(e, "L", 5));
    QTRY_COMPARE(log.count({"current time not in schedule time", "schName=L"}), 1);
    // A later line of the strategy's thread: the passes before it said no more.
    QCOMPARE(log.count({"recordSchedule, dev count=2", "schName=L"}), 1);
    QCOMPARE(log.count({"not found device", "schName=L"}), 1);
    QCOMPARE(log.count({"disk space, path=" + save.toUtf8()}), 1);
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(12, 0)));
    QVERIFY(passes(e, "L", 5));
    QTRY_COMPARE(log.count({"recordSchedule, dev count=2", "schName=L"}), 2);
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(19, 0)));
    QTRY_COMPARE(log.count({"current time not in schedule time", "schName=L"}), 2);
    QCOMPARE(log.count({"recordSchedule, dev count=2", "schName=L"}), 2);
    QCOMPARE(log.count({"not found device", "schName=L"}), 1);
}

void tst_RecordEngine::fileNamesAndSound()
{
    Engine e;
    LiveDevice *a = e.add("127.0.0.5", "SN-A");
    LiveDevice *b = e.add("127.0.0.7", "SN-B");
    strategy(e.manager, "Silent", {disk("s")}, {{"SN-A", 0, 0, 1}}, 0, 1440, 0, 0);
    strategy(e.manager, "Loud", {disk("l")}, {{"SN-B"}}, 0, 1440, 0, 1);
    e.clock.set(QDateTime(QDate(2025, 3, 1), QTime(14, 5)));
    e.manager.startRecordSchedule("Silent");
    e.manager.startRecordSchedule("Loud");
    QVERIFY(attach(a, 1, true));
    QVERIFY(attach(b, 0, true));
    QVERIFY(feed(e.writers, a, 3, 1));
    QVERIFY(feed(e.writers, b, 3, 0));
    // Sound frames of the silent strategy are not handed on.
    for (int i = 0; i < 5; ++i) {
        FakeStreams::sendFrame(a, 1, false, false, 1.7e12 + i);
        FakeStreams::sendFrame(b, 0, false, false, 1.7e12 + i);
    }
    QVERIFY(QTest::qWaitFor(
            [&] {
                for (const auto &w : e.writers.all())
                    if (w.stream == 0 && w.audioFrames == 5)
                        return true;
                return false;
            },
            kWaitMs));
    QStringList names;
    int silentHandle = 0;
    for (const auto &w : e.writers.all()) {
        names << fileNames(w.files);
        if (w.stream == 1) {
            QVERIFY(!w.hasAudio);
            QCOMPARE(w.audioFrames, 0);
            silentHandle = w.handle;
        } else {
            QVERIFY(w.hasAudio);
        }
    }
    names.sort();
    QCOMPARE(names, (QStringList{"140500-av-0.mp4", "140500-vv-1.mp4"}));
    // The name is cut to the writer's buffer, never written past it.
    const QByteArray cut = e.writers.askName(silentHandle, 5);
    QCOMPARE(cut.left(5), QByteArray("1405\0", 5));
    QCOMPARE(cut.mid(5), QByteArray(8, '#'));
}

void tst_RecordEngine::stopAndRemovalEndTheWriterFirst()
{
    Engine e;
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    LiveDevice *recorder = e.addRecorder("127.0.0.6", "SN-NVR", 2);
    LiveDevice *ch1 = e.channel(recorder, 1);
    strategy(e.manager, "D", {disk("d")}, {{"SN-CAM"}, {"SN-NVR", 1, 1}});
    e.manager.startRecordSchedule("D");
    QVERIFY(attach(camera));
    QVERIFY(attach(ch1));
    QVERIFY(feed(e.writers, camera, 3));
    QVERIFY(feed(e.writers, ch1, 3));

    // Edited: stopped, writer closed on return; recorded again afterwards.
    QVERIFY(e.manager.stopDeviceRecord(camera));
    for (const auto &w : e.writers.all())
        if (w.folder.contains("127.0.0.5/"))
            QVERIFY(!w.open);
    QVERIFY(QTest::qWaitFor([&] { return e.manager.isDeviceRecording(camera); }, kWaitMs));

    // Removed from the client: stopped and never started again, also while
    // the strategy still lists it.
    e.manager.forgetDevice(ch1);
    QVERIFY(!e.manager.isDeviceRecording(ch1));
    e.registry.removeDevice(channelKey(recorder->address, 1));
    QVERIFY(passes(e, "D", 3));
    QVERIFY(!e.manager.isDeviceRecording(ch1));
    QCOMPARE(FakeStreams::handleOf(ch1, 0), 0);

    // An entry's device by serial and channel.
    RecordScheduleDevice entry{};
    qstrncpy(entry.devId, "SN-CAM", sizeof entry.devId);
    QVERIFY(e.manager.stopScheduleDevice(nullptr, &entry));
    qstrncpy(entry.devId, "SN-NONE", sizeof entry.devId);
    QVERIFY(!e.manager.stopScheduleDevice(nullptr, &entry));
}

// Frames keep coming on library threads while devices start and stop, and
// while the engine goes: nothing reaches a freed queue (run under ASan/TSan).
void tst_RecordEngine::framesDuringTeardown()
{
    auto e = std::make_unique<Engine>();
    QList<LiveDevice *> cameras;
    std::vector<Entry> entries;
    for (int i = 0; i < 4; ++i) {
        const QByteArray serial = "SN-" + QByteArray::number(i);
        cameras << e->add(("127.0.0." + QByteArray::number(10 + i)).constData(),
                          serial.constData());
        entries.push_back(Entry{serial.toStdString()});
    }
    strategy(e->manager, "T", {disk("t")}, entries);
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (LiveDevice *camera : cameras) {
        RecordManager *manager = &e->manager;
        // Paced by the engine: a frame whenever the device's queue runs low.
        senders.emplace_back([camera, manager, &stop] {
            double ts = 1.7e12;
            int n = 0;
            while (!stop) {
                if (FakeStreams::handleOf(camera, 0) > 0 && manager->queuedFrames(camera) < 5) {
                    if (n % 50 == 0)
                        FakeStreams::sendHeader(camera, 0, FakeStreams::header());
                    FakeStreams::sendFrame(camera, 0, true, n % 10 == 0, ts += 40);
                    ++n;
                }
                std::this_thread::yield();
            }
        });
    }
    // Each cycle stops while frames are being written.
    auto written = [&e] {
        const int before = e->writers.frames();
        return QTest::qWaitFor([&] { return e->writers.frames() > before; }, kWaitMs);
    };
    for (int cycle = 0; cycle < 15; ++cycle) {
        e->manager.startRecordSchedule("T");
        QVERIFY(written());
        if (cycle % 3 == 0)
            e->manager.stopDeviceRecord(cameras[cycle % cameras.size()]);
        e->manager.stopSchedule("T");
        QCOMPARE(e->writers.openCount(), 0);
    }
    e->manager.startRecordSchedule("T");
    QVERIFY(written());
    e->manager.shutdown();
    QCOMPARE(e->writers.openCount(), 0);
    QCOMPARE(e->fakeStreams.openStreams(), 0);
    for (LiveDevice *camera : cameras)
        e->manager.pushFrame(camera, 0, "x", 1, nullptr);
    stop = true;
    for (auto &t : senders)
        t.join();
    e.reset();
}

// A stop while the disk is slow: what queued up behind the frame being
// written still goes into the file before it closes.
void tst_RecordEngine::framesQueuedAtAStopAreWritten()
{
    Engine e;
    LiveDevice *camera = recordCamera(e, "Q", disk("q"));
    QVERIFY(camera);
    const int before = e.writers.frames();
    e.writers.hold(true);
    static double ts = 1.8e12;
    QVERIFY(FakeStreams::sendFrame(camera, 0, true, true, ts += 40));
    QVERIFY(QTest::qWaitFor([&] { return e.writers.waiting() == 1; }, kWaitMs));
    constexpr int kQueued = 20;
    for (int i = 0; i < kQueued; ++i)
        QVERIFY(FakeStreams::sendFrame(camera, 0, true, false, ts += 40));
    std::thread stopper([&] { e.manager.stopDeviceRecord(camera); });
    // The stop waits for the writer.
    QVERIFY(QTest::qWaitFor([&] { return e.manager.isDeviceStopping(camera); }, kWaitMs));
    e.writers.hold(false);
    stopper.join();
    QCOMPARE(e.writers.frames(), before + 1 + kQueued);
    QCOMPARE(e.writers.openCount(), 0);
}

QTEST_MAIN(tst_RecordEngine)
#include "tst_RecordEngine.moc"
