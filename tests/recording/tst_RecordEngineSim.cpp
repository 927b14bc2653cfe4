// The record engine against a private simulator: a camera with sound and
// recorder channels recorded across midnight and out of their window under a
// test clock set just before each edge; a device that goes off line, stalls or drops goes on in
// a new file; a burst of frames; every file plays (libavformat and the device
// library's reader), the minute maps hold the recorded minutes and the
// playback side's local search finds the days.
#include "RecordFixtures.h"
#include "RecordSim.h"

#include "platform/PlatformFakes.h"
#include "playback/Global.h"
#include "playback/PlayerDevice.h"
#include "playback/ZentrikTask.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace recordsim;

namespace {

constexpr int kWaitMs = 30000;

QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList({"*.mp4"}, QDir::Files, QDir::Name);
}

} // namespace

class tst_RecordEngineSim : public QObject
{
    Q_OBJECT

    EngineFactoryScope m_factory; // before the client core is made
    std::unique_ptr<simtest::SimClient> m_client;
    QTemporaryDir m_root;
    FakeDiskSpace m_disk;
    recordtest::FakeClock m_clock;
    LiveDevice *m_camera = nullptr;
    LiveDevice *m_recorder = nullptr;
    QList<LiveDevice *> m_channels;

    RecordManager *engine() const { return m_client->core()->recordManager(); }
    QString address(const LiveDevice *d) const { return QString::fromUtf8(d->address); }
    bool control(const std::string &command)
    {
        return m_client->sim().control(command).rfind("ok", 0) == 0;
    }
    bool followUntil(LiveDevice *device, const QList<LiveDevice *> &children, DeviceState state)
    {
        return QTest::qWaitFor(
                [&] {
                    followStatus(m_client->collector(), device, children);
                    return device->state.load() == state;
                },
                kWaitMs);
    }
    // The open writer of a device's stream, 0 when none.
    static int writerOf(LiveDevice *device, int stream)
    {
        QMutexLocker lock(&device->streams[stream].lock);
        return device->streams[stream].recordHandle;
    }
    // Frames are written (the count grows by at least n).
    bool writing(int n = 20)
    {
        const qint64 before = engine()->stats().framesWritten;
        return QTest::qWaitFor([&] { return engine()->stats().framesWritten >= before + n; },
                               kWaitMs);
    }
    void checkPlayable(const QStringList &files)
    {
        for (const QString &file : files) {
            QString why;
            QVERIFY2(playsWithLibavformat(file, nullptr, &why), qPrintable(file + ": " + why));
            QVERIFY2(framesWithLibrary(file) > 0, qPrintable(file));
        }
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void acrossMidnightAndOutOfTheWindow();
    void faultsGoOnInNewFiles();
};

void tst_RecordEngineSim::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_client = std::make_unique<simtest::SimClient>(
            std::vector<std::string>{cameraJson("RS-CAM", true), recorderJson("RS-NVR", 4)});
    QVERIFY(m_client->ready());
    QVERIFY(engine());
    QCOMPARE(cms_db_open(m_root.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    setDiskSpaceProvider(&m_disk);
    engine()->setClock(&m_clock);
    RecordTiming timing;
    timing.insideWindowWaitMs = 200;
    timing.stallMs = 2000;
    engine()->setTiming(timing);
    engine()->initDefaultStrategy();

    m_camera = m_client->addCamera(0, "RS-CAM");
    QVERIFY(m_camera);
    m_recorder = m_client->addRecorder(1, "RS-NVR");
    QVERIFY(m_recorder);
    for (int n = 1; n <= 4; ++n) {
        LiveDevice *channel = m_client->channel(m_recorder, n);
        QVERIFY(channel);
        channel->state = DeviceState::Online;
        m_channels << channel;
    }
}

void tst_RecordEngineSim::cleanupTestCase()
{
    if (m_client && engine())
        engine()->stopAllSchedules();
    m_client.reset();
    setDiskSpaceProvider(nullptr);
}

void tst_RecordEngineSim::acrossMidnightAndOutOfTheWindow()
{
    const QString save = m_root.path() + "/a";
    // Monday all day, Tuesday 00:00 to 00:01, the rest nothing.
    QVERIFY(storeStrategy(engine(),
                          "Edge",
                          {save},
                          {{"RS-CAM", 0, 0, 0}, {"RS-NVR", 1, 1, 1}, {"RS-NVR", 1, 2, 0}},
                          {{0, 1440}, {0, 1}, {}, {}, {}, {}, {}},
                          1));
    // Held at 23:59:40 until every device writes, then run from two seconds
    // before midnight.
    m_clock.set(QDateTime(QDate(2025, 3, 3), QTime(23, 59, 40)));
    QCOMPARE(engine()->startRecordSchedule("Edge"), 0);

    const QString camera = save + "/record/" + address(m_camera) + "/";
    const QString ch1 = save + "/record/" + address(m_recorder) + "-CH-1/";
    const QString ch2 = save + "/record/" + address(m_recorder) + "-CH-2/";
    const QStringList devices{camera, ch1, ch2};
    auto everyDevice = [&](const std::function<bool(const QString &)> &done) {
        return std::all_of(devices.begin(), devices.end(), done);
    };
    QVERIFY(QTest::qWaitFor(
            [&] {
                return everyDevice([](const QString &d) {
                    return RecordIndex::read(d + "20250303/").at(1439) == 'A';
                });
            },
            kWaitMs));
    m_clock.set(QDateTime(QDate(2025, 3, 3), QTime(23, 59, 58)), true);
    // Past midnight every device writes into Tuesday's folder, its first minute.
    QVERIFY(QTest::qWaitFor(
            [&] {
                return everyDevice([](const QString &d) {
                    return !filesOf(d + "20250304").isEmpty()
                           && RecordIndex::read(d + "20250304/").at(0) == 'A';
                });
            },
            kWaitMs));
    // 00:01:58: the last recorded minute; from 00:02 on the window is closed.
    m_clock.set(QDateTime(QDate(2025, 3, 4), QTime(0, 1, 58)), true);
    QVERIFY(QTest::qWaitFor([&] { return engine()->recordingDeviceCount() == 0; }, kWaitMs));
    const RecordStats stats = engine()->stats();
    QCOMPARE(stats.writersOpened, stats.writersClosed);
    QVERIFY(stats.framesWritten > 0);

    // Every file plays; the camera's carry sound.
    QStringList all = recordFiles(save);
    QVERIFY(all.size() >= 6);
    checkPlayable(all);
    for (const QString &file : filesOf(camera + "20250303"))
        QVERIFY2(file.contains("-av-0"), qPrintable(file));
    for (const QString &file : filesOf(ch1 + "20250304"))
        QVERIFY2(file.contains("-vv-1"), qPrintable(file));

    // Minute maps: Monday's last minute, Tuesday's first two.
    for (const QString &device : {camera, ch1, ch2}) {
        const QByteArray monday = RecordIndex::read(device + "20250303/");
        const QByteArray tuesday = RecordIndex::read(device + "20250304/");
        QCOMPARE(monday.at(1439), 'A');
        QCOMPARE(monday.count('A'), 1);
        QCOMPARE(tuesday.at(0), 'A');
        QCOMPARE(tuesday.at(1), 'A');
        QCOMPARE(tuesday.mid(3), QByteArray(1440 - 3, 'C'));
    }
    QCOMPARE(engine()->stopSchedule("Edge"), 0);

    // The playback side finds the days.
    auto global = Global::instance();
    ZentrikTask *task = global->localTaskObject();
    QVERIFY(task);
    auto localDevice = [&](const LiveDevice *d) {
        PlayerDevicePtr p = PlayerDevice::create();
        p->devId = address(d).toStdString();
        p->kind = d->kind;
        qstrncpy(p->connInfo.address, d->address, sizeof p->connInfo.address);
        p->localMode = true;
        global->addLocalDevice(p, false);
        return p;
    };
    PlayerDevicePtr cam = localDevice(m_camera);
    PlayerDevicePtr rec = localDevice(m_recorder);
    task->createChannelChildren(rec, 4);
    global->addLocalChannels(rec);
    PlayerDevicePtr channel1
            = global->findLocalDevice((address(m_recorder) + "-CH-1").toStdString());
    QVERIFY(channel1);
    for (const PlayerDevicePtr &d : {cam, channel1}) {
        QCOMPARE(task->searchLocalMonth(d->devId, "20250301"), 0);
        QCOMPARE(QString::fromStdString(d->findMonthRecord("202503")).left(5), QString("00110"));
        for (const char *day : {"20250303", "20250304"}) {
            d->currentDate = day;
            d->searchFilters[2] = 2;
            d->searchFilters[3] = 0;
            QCOMPARE(task->searchLocalDay(d->devId), 0);
            QVERIFY2(!d->getRecords().empty(), day);
        }
    }
    global->removeLocalDevice(rec);
    global->removeLocalDevice(cam);
}

void tst_RecordEngineSim::faultsGoOnInNewFiles()
{
    const QString save = m_root.path() + "/b";
    QVERIFY(storeStrategy(
            engine(), "Faults", {save}, {{"RS-CAM"}, {"RS-NVR", 1, 3, 1}}, {{0, 1440}}, 1));
    m_clock.set(QDateTime(QDate(2025, 3, 5), QTime(10, 0)), true);
    QCOMPARE(engine()->startRecordSchedule("Faults"), 0);
    const QString camera = save + "/record/" + address(m_camera) + "/20250305/";
    const QString ch3 = save + "/record/" + address(m_recorder) + "-CH-3/20250305/";
    QVERIFY(QTest::qWaitFor([&] { return filesOf(camera).size() == 1 && filesOf(ch3).size() == 1; },
                            kWaitMs));
    QVERIFY(writing());
    const std::string cam = m_camera->address;
    const std::string nvr = m_recorder->address;

    // Off line and back (the states as the main window keeps them): the
    // file ends while the camera is away.
    int files = filesOf(camera).size();
    QVERIFY(control("offline " + cam));
    QVERIFY(followUntil(m_camera, {}, DeviceState::Offline));
    QVERIFY(QTest::qWaitFor([&] { return writerOf(m_camera, 0) == 0; }, kWaitMs));
    QVERIFY(control("online " + cam));
    QVERIFY(followUntil(m_camera, {}, DeviceState::Online));
    QVERIFY(QTest::qWaitFor([&] { return filesOf(camera).size() == files + 1; }, kWaitMs));
    QVERIFY(writing());

    // A stream that stalls (its file ends), then sends again.
    files = filesOf(ch3).size();
    QVERIFY(control("stall " + nvr + " on"));
    QVERIFY(QTest::qWaitFor([&] { return writerOf(m_channels[2], 1) == 0; }, kWaitMs));
    QVERIFY(control("stall " + nvr + " off"));
    QVERIFY(QTest::qWaitFor([&] { return filesOf(ch3).size() == files + 1; }, kWaitMs));

    // Dropped connections: the library reconnects, a new header comes.
    files = filesOf(camera).size();
    QVERIFY(control("drop " + cam));
    QVERIFY(QTest::qWaitFor([&] { return filesOf(camera).size() == files + 1; }, kWaitMs));
    QVERIFY(writing());

    // A burst of frames at once: recording goes on.
    const qint64 delivered = engine()->stats().framesDelivered;
    QVERIFY(control("burst " + cam + " 400"));
    QVERIFY(QTest::qWaitFor([&] { return engine()->stats().framesDelivered >= delivered + 400; },
                            kWaitMs));
    QVERIFY(writing());

    QCOMPARE(engine()->stopSchedule("Faults"), 0);
    QCOMPARE(engine()->recordingDeviceCount(), 0);
    const RecordStats stats = engine()->stats();
    QCOMPARE(stats.writersOpened, stats.writersClosed);
    checkPlayable(recordFiles(save));
    QVERIFY(filesOf(camera).size() >= 3);
}

QTEST_MAIN(tst_RecordEngineSim)
#include "tst_RecordEngineSim.moc"
