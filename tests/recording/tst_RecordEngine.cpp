// The record engine without a simulator: its strategies and their store, the
// window with a settable clock, the writer through a fake record writer, the
// streams through the live stream manager's own data path, full disks through
// a fake free-space provider.
#include "RecordFixtures.h"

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
#include <cstring>
#include <memory>
#include <thread>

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
    if (!waitFor([&] { return FakeStreams::handleOf(device, stream) > 0; }, kWaitMs))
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
    return waitFor(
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
    QVERIFY(waitFor([&] { return e.manager.isDeviceRecording(camera); }, kWaitMs));
    QCOMPARE(e.manager.recordingDeviceCount(), 1);

    // Deleted while it runs: the loop ends and its device stops; the job
    // stays until it is stopped.
    QCOMPARE(e.manager.deleteSchedule("A"), 0);
    e.manager.notifyScheduleChanged(rec.get());
    QVERIFY(waitFor([&] { return e.manager.recordingDeviceCount() == 0; }, kWaitMs));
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
    QTest::qWait(150);
    QVERIFY(!e.manager.isDeviceRecording(camera));
    QCOMPARE(e.fakeStreams.openStreams(), 0);

    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(8, 0)));
    QVERIFY(attach(camera));
    QVERIFY(feed(e.writers, camera, 10));
    const QString day = save + "/record/127.0.0.5/20250303/";
    QCOMPARE(fileNames(e.writers.files()), QStringList{"080000-vv-0.mp4"});
    QCOMPARE(e.writers.all().front().folder, day);
    QCOMPARE(e.writers.all().front().fileSeconds, 600);
    QVERIFY(waitFor([&] { return RecordIndex::read(day).at(480) == 'A'; }, kWaitMs));
    QCOMPARE(RecordIndex::read(day).count('A'), 1);
    {
        QMutexLocker lock(&camera->streams[0].lock);
        QVERIFY(camera->streams[0].recording);
        QVERIFY(camera->streams[0].recordHandle > 0);
        QCOMPARE(camera->streams[0].recordDay, 20250303);
    }

    // 18:00 is still inside (both ends count), 18:01 is not.
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(18, 0, 30)));
    QTest::qWait(100);
    QVERIFY(e.manager.isDeviceRecording(camera));
    e.clock.set(QDateTime(QDate(2025, 3, 3), QTime(18, 1)));
    QVERIFY(waitFor([&] { return !e.manager.isDeviceRecording(camera); }, kWaitMs));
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
    QVERIFY(waitFor([&] { return RecordIndex::read(tuesday).at(0) == 'A'; }, kWaitMs));
    const QByteArray before = RecordIndex::read(monday);
    QCOMPARE(before.at(1439), 'A');
    QCOMPARE(before.at(0), 'C');
    QCOMPARE(before.count('A'), 1);
}

void tst_RecordEngine::fullDisk_data()
{
    QTest::addColumn<QList<int>>("startGiB"); // per path when the strategy starts
    QTest::addColumn<QList<int>>("fullGiB");  // per path at the checks
    QTest::addColumn<int>("checks");
    QTest::addColumn<int>("storageType");
    QTest::addColumn<int>("reason");    // give-up, 0 none
    QTest::addColumn<int>("pathIndex"); // after the checks
    QTest::addColumn<bool>("oldestDeleted");
    QTest::newRow("switch to the second path")
            << QList<int>{100, 50} << QList<int>{2, 50} << 1 << 0 << 0 << 1 << false;
    QTest::newRow("last path full, stop (reason 2)")
            << QList<int>{100} << QList<int>{2} << 1 << 1 << 2 << 0 << false;
    QTest::newRow("delete the oldest and go on")
            << QList<int>{100} << QList<int>{1} << 1 << 0 << 0 << 0 << true;
    QTest::newRow("switch, then nothing frees (reason 1)")
            << QList<int>{100, 50} << QList<int>{0, 0} << 2 << 0 << 1 << 0 << true;
    QTest::newRow("3 GiB is not full")
            << QList<int>{100} << QList<int>{3} << 1 << 1 << 0 << 0 << false;
}

void tst_RecordEngine::fullDisk()
{
    QFETCH(QList<int>, startGiB);
    QFETCH(QList<int>, fullGiB);
    QFETCH(int, checks);
    QFETCH(int, storageType);
    QFETCH(int, reason);
    QFETCH(int, pathIndex);
    QFETCH(bool, oldestDeleted);
    Engine e;
    QSignalSpy gaveUp(&e.manager, &RecordManager::recordScheduleToStop);
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    LiveDevice *recorder = e.addRecorder("127.0.0.6", "SN-NVR", 2);
    QTemporaryDir base;
    QStringList paths;
    for (int i = 0; i < startGiB.size(); ++i) {
        paths << base.path() + "/p" + QString::number(i);
        m_disk.setFreeGiB(paths.last(), startGiB[i]);
        // Two old days per device folder on every path.
        for (const QString device : {"127.0.0.5", "127.0.0.6-CH-2"}) {
            QDir().mkpath(paths.last() + "/record/" + device + "/20250101");
            QTest::qWait(20);
            QDir().mkpath(paths.last() + "/record/" + device + "/20250102");
        }
    }
    strategy(e.manager, "F", paths, {{"SN-CAM"}, {"SN-NVR", 1, 2}}, 0, 1440, storageType);
    e.manager.startRecordSchedule("F");
    QVERIFY(attach(camera));
    QVERIFY(feed(e.writers, camera, 3));
    QVERIFY(waitFor([&] { return e.manager.isDeviceRecording(e.channel(recorder, 2)); }, kWaitMs));

    for (int i = 0; i < fullGiB.size(); ++i)
        m_disk.setFreeGiB(paths[i], fullGiB[i]);
    for (int i = 0; i < checks; ++i) {
        // A check runs once the last one is more than 10 s old.
        const int asked = m_disk.questions();
        e.clock.set(e.clock.now().addSecs(11));
        QVERIFY(waitFor([&] { return m_disk.questions() > asked; }, kWaitMs));
        QTest::qWait(100);
    }
    if (reason) {
        QVERIFY(waitFor([&] { return gaveUp.size() == 1; }, kWaitMs));
        QCOMPARE(gaveUp.at(0).at(0).toString(), QString("F"));
        QCOMPARE(gaveUp.at(0).at(1).toInt(), reason);
        QVERIFY(waitFor([&] { return e.manager.recordingDeviceCount() == 0; }, kWaitMs));
        QCOMPARE(e.writers.openCount(), 0);
        auto rec = std::make_unique<RecordScheduleInfo>();
        e.manager.getSchedule("F", rec.get());
        QVERIFY(e.manager.isScheduleRunning(rec.get())); // until stopped
        e.manager.stopSchedule("F");
    } else {
        QTest::qWait(200);
        QCOMPARE(gaveUp.size(), 0);
        QCOMPARE(e.manager.currentPathIndex("F"), pathIndex);
        QVERIFY(waitFor([&] { return e.manager.isDeviceRecording(camera); }, kWaitMs));
        QVERIFY(attach(camera));
        QVERIFY(feed(e.writers, camera, 3));
        QVERIFY(e.writers.all().back().folder.startsWith(paths[pathIndex] + "/record/"));
    }
    for (const QString &path : paths) {
        for (const QString device : {"127.0.0.5", "127.0.0.6-CH-2"}) {
            const QString folder = path + "/record/" + device + "/";
            QCOMPARE(QDir(folder + "20250101").exists(), !oldestDeleted);
            QVERIFY(QDir(folder + "20250102").exists());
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
    QVERIFY(waitFor(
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
    setDeviceState(camera, DeviceState::Offline);
    QVERIFY(waitFor([&] { return e.writers.openCount() == 0; }, kWaitMs));
    setDeviceState(camera, DeviceState::Online);
    QVERIFY(feed(e.writers, camera, 5));
    QCOMPARE(e.writers.all().size(), size_t(2));

    // A stall: no frame for a while closes the file.
    QVERIFY(waitFor([&] { return e.writers.openCount() == 0; }, kWaitMs));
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

// A writer that cannot keep up: the queue holds 75 frames, the rest is
// dropped, and after a drop the recording resumes only at a key frame.
void tst_RecordEngine::queueOverflowResumesAtAKeyFrame()
{
    Engine e;
    LiveDevice *camera = recordCamera(e, "Q", disk("queue"));
    QVERIFY(camera);
    QTest::qWait(50);
    const int base = e.writers.frames();
    double ts = 1.8e12;
    e.writers.hold(true);
    FakeStreams::sendFrame(camera, 0, true, true, ts += 40);
    QVERIFY(waitFor([&] { return e.writers.waiting() == 1; }, kWaitMs));
    for (int i = 0; i < 100; ++i)
        FakeStreams::sendFrame(camera, 0, true, false, ts += 40);
    FakeStreams::sendFrame(camera, 0, true, true, ts += 40); // the queue is still full
    e.writers.hold(false);
    QVERIFY(waitFor([&] { return e.writers.frames() == base + 1 + 75; }, kWaitMs));
    for (int i = 0; i < 5; ++i)
        FakeStreams::sendFrame(camera, 0, true, false, ts += 40); // before the next key frame
    FakeStreams::sendFrame(camera, 0, true, true, ts += 40);
    for (int i = 0; i < 3; ++i)
        FakeStreams::sendFrame(camera, 0, true, false, ts += 40);
    QVERIFY(waitFor([&] { return e.writers.frames() == base + 1 + 75 + 4; }, kWaitMs));
    QTest::qWait(100);
    QCOMPARE(e.writers.frames(), base + 1 + 75 + 4);
    const QByteArray kinds = e.writers.all().front().kinds;
    QCOMPARE(kinds.right(80), "K" + QByteArray(75, 'P') + "KPPP");
    QCOMPARE(e.manager.stats().framesDropped, qint64(25 + 1 + 5));
}

void tst_RecordEngine::refusedKeyFrameAndRefusedStream()
{
    Engine e;
    LiveDevice *camera = e.add("127.0.0.5", "SN-CAM");
    strategy(e.manager, "K", {disk("key")}, {{"SN-CAM"}});

    // The library refuses the stream at first: asked again later.
    e.fakeStreams.refuseStreams(true);
    e.manager.startRecordSchedule("K");
    QTest::qWait(150);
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
    QVERIFY(waitFor(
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
    QVERIFY(waitFor([&] { return e.manager.isDeviceRecording(camera); }, kWaitMs));

    // Removed from the client: stopped and never started again, also while
    // the strategy still lists it.
    e.manager.forgetDevice(ch1);
    QVERIFY(!e.manager.isDeviceRecording(ch1));
    e.registry.removeDevice(DeviceManager::channelKey(recorder->address, 1));
    QTest::qWait(150);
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
        senders.emplace_back([camera, &stop] {
            double ts = 1.7e12;
            int n = 0;
            while (!stop) {
                if (FakeStreams::handleOf(camera, 0) > 0) {
                    if (n % 50 == 0)
                        FakeStreams::sendHeader(camera, 0, FakeStreams::header());
                    FakeStreams::sendFrame(camera, 0, true, n % 10 == 0, ts += 40);
                    ++n;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    for (int cycle = 0; cycle < 15; ++cycle) {
        e->manager.startRecordSchedule("T");
        QTest::qWait(30);
        if (cycle % 3 == 0)
            e->manager.stopDeviceRecord(cameras[cycle % cameras.size()]);
        e->manager.stopSchedule("T");
        QCOMPARE(e->writers.openCount(), 0);
    }
    e->manager.startRecordSchedule("T");
    QTest::qWait(50);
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
    QVERIFY(waitFor([&] { return e.writers.waiting() == 1; }, kWaitMs));
    constexpr int kQueued = 20;
    for (int i = 0; i < kQueued; ++i)
        QVERIFY(FakeStreams::sendFrame(camera, 0, true, false, ts += 40));
    std::thread stopper([&] { e.manager.stopDeviceRecord(camera); });
    QTest::qWait(50); // the stop is waiting for the writer
    e.writers.hold(false);
    stopper.join();
    QCOMPARE(e.writers.frames(), before + 1 + kQueued);
    QCOMPARE(e.writers.openCount(), 0);
}

QTEST_MAIN(tst_RecordEngine)
#include "tst_RecordEngine.moc"
