// Local replay of recording files written by the record writer, through the
// pump, with a gated fake clock: pacing at each speed, pause, step, seek,
// resume, the end of a file, the next record and stop.
#include "FakePlaybackApi.h"
#include "TestClips.h"
#include "tests/support/RecordingFiles.h"

#include "playback/Global.h"
#include "playback/ReplayRestarts.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <condition_variable>
#include <cstring>

namespace {

// A pump clock whose sleeps only pass while the test grants them.
class GatedClock : public PumpClock
{
public:
    int64_t nowMs() override { return m_nowUs.load() / 1000; }
    void sleepUs(int64_t us) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_sleeps.push_back(us);
        m_wake.wait(lock, [this] { return m_open || m_budget > 0; });
        if (!m_open)
            --m_budget;
        m_nowUs += us;
    }
    void open(bool on)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = on;
        m_wake.notify_all();
    }
    void grant(int sleeps)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_budget += sleeps;
        m_wake.notify_all();
    }
    std::vector<int64_t> sleeps()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sleeps;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sleeps.clear();
        m_budget = 0;
    }

private:
    std::atomic<int64_t> m_nowUs{1700000000000000LL};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_open = true;
    int m_budget = 0;
    std::vector<int64_t> m_sleeps;
};

using simtest::writeRecording;

int localEvents(const StandInWindow &window, LocalSearchKind kind, quint64 fileSerial = 0)
{
    return int(std::count_if(
            window.received.begin(), window.received.end(), [&](const StandInWindow::Received &r) {
                return r.type == EVENT_TASK_LOCAL_SEARCH && r.kind == kind
                       && (fileSerial == 0 || r.fileSerial == fileSerial);
            }));
}

int endEvents(const StandInWindow &window)
{
    return localEvents(window, LOCAL_REPLAY_FINISHED);
}

} // namespace

class tst_LocalReplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void searchFindsTheWrittenFiles();
    void pacing_data();
    void pacing();
    void pauseStepSeekResume();
    void endOfFileAndNextRecord();
    void nextFileGoesOnInThePump();
    void stopWhileWaitingAtTheEnd();
    void missingFileStartsNothing();
    void renderTimeoutRestartsADeviceReplay();

private:
    PlayerDevicePtr m_camera;
    RecordingRender m_render;
    StandInWindow m_window;
    QTemporaryDir m_disk;
    std::shared_ptr<GatedClock> m_clock = std::make_shared<GatedClock>();
    std::vector<ArchiveRecordPtr> m_records;
    std::string m_h265Path; // outside the searched folders
};

void tst_LocalReplay::initTestCase()
{
    fake::install();
    setPumpClock(m_clock);
    QVERIFY(m_disk.isValid());
    const QString day = m_disk.path() + "/record/127.0.0.5/20240305";
    QVERIFY(QDir().mkpath(day));
    QVERIFY(!writeRecording(day, "093000-av-0", {"H264", "AAC", 4, 25, 25, 16000}).empty());
    QVERIFY(!writeRecording(day, "093100-vv-0", {"H264", "", 3, 25, 25, 16000}).empty());
    m_h265Path = writeRecording(
            m_disk.path() + "/other", "100000-vv-0", {"H265", "", 3, 25, 25, 16000});
    QVERIFY(!m_h265Path.empty());
    ZentrikTask::setExtraRecordRoots({m_disk.path()});

    auto global = Global::instance();
    global->resetSettings();
    global->setLocalVideoReplayWnd(&m_window);
    m_camera = PlayerDevice::create();
    m_camera->devId = "127.0.0.5";
    std::strcpy(m_camera->connInfo.address, "127.0.0.5");
    m_camera->localMode = true;
    m_camera->render = &m_render;
    m_camera->currentDate = "20240305";
    m_camera->searchFilters[2] = 2; // av and vv files
    global->addLocalDevice(m_camera, true);
}

void tst_LocalReplay::cleanup()
{
    m_clock->open(true);
    m_camera->stopLocalReplay();
    m_camera->speed = 0;
    m_clock->clear();
    m_window.received.clear();
    QCOMPARE(ZentrikImpl::instance()->dataCount(), size_t(0));
    QCOMPARE(ZentrikImpl::instance()->portCount(), size_t(0));
}

void tst_LocalReplay::searchFindsTheWrittenFiles()
{
    QCOMPARE(m_camera->searchLocalRecords(), 0);
    QTRY_COMPARE(m_window.received.size(), 1);
    m_records = m_camera->getRecords();
    QCOMPARE(m_records.size(), size_t(2));
    QCOMPARE(m_records[0]->duration, qint64(4000));
    QCOMPARE(m_records[1]->duration, qint64(3000));
    QVERIFY(QString::fromStdString(m_records[1]->filePath).endsWith("093100-vv-0.mp4"));
}

void tst_LocalReplay::pacing_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<qint64>("frameSleepUs"); // 25 frames/s: 40 ms per frame
    QTest::addColumn<qint64>("skipSleepUs");  // 0: no jumps
    QTest::addColumn<bool>("h265");

    QTest::newRow("normal") << 0 << qint64(40000) << qint64(0) << false;
    QTest::newRow("2x") << 2 << qint64(20000) << qint64(0) << false;
    QTest::newRow("4x") << 4 << qint64(10000) << qint64(0) << false;
    QTest::newRow("slow 2") << -2 << qint64(80000) << qint64(0) << false;
    QTest::newRow("slow 4") << -4 << qint64(160000) << qint64(0) << false;
    QTest::newRow("8x jumps 10 s every 1.25 s") << 8 << qint64(5000) << qint64(1250000) << false;
    QTest::newRow("16x") << 16 << qint64(2000) << qint64(625000) << false;
    QTest::newRow("32x") << 32 << qint64(1000) << qint64(312500) << false;
    QTest::newRow("8x H.265 jumps 20 s every 2.5 s")
            << 8 << qint64(5000) << qint64(2500000) << true;
}

void tst_LocalReplay::pacing()
{
    QFETCH(int, speed);
    QFETCH(qint64, frameSleepUs);
    QFETCH(qint64, skipSleepUs);
    QFETCH(bool, h265);
    m_camera->speed = speed;
    m_camera->playState = 0;
    m_camera->setCurrentRecord(0);
    m_clock->open(true);
    fake::clearCalls();
    QCOMPARE(m_camera->startLocalReplay(0,
                                        h265 ? m_h265Path.c_str() : m_records[0]->filePath.c_str()),
             0);
    QTRY_VERIFY(endEvents(m_window) >= 1);
    const std::vector<int64_t> sleeps = m_clock->sleeps();
    QVERIFY(!sleeps.empty());
    const QStringList calls = fake::calls();
    QVERIFY(calls.join(' ').contains(
            QString("setPlayMode(%1,%2)").arg(m_camera->replayPort.load()).arg(speed != 0)));
    if (skipSleepUs == 0) {
        // Every video frame but the last waits its share of 40 ms.
        const auto paced = std::count(sleeps.begin(), sleeps.end(), frameSleepUs);
        QVERIFY2(paced >= 99, qPrintable(QString::number(paced)));
        QVERIFY(!calls.join(' ').contains("seekRecordFile"));
    } else {
        // One frame, then a jump of 10 s (H.265: 20 s) past the file's end.
        QCOMPARE(sleeps.size(), size_t(2));
        QCOMPARE(sleeps[0], frameSleepUs);
        QCOMPARE(sleeps[1], skipSleepUs);
        const QString jump = h265 ? "20" : "10";
        QVERIFY(calls.join(' ').contains(
                QRegularExpression("seekRecordFile\\(\\d+," + jump + "\\)")));
    }
}

void tst_LocalReplay::pauseStepSeekResume()
{
    m_camera->playState = 0;
    m_camera->setCurrentRecord(0);
    m_clock->open(false); // the first frame's wait holds the pump
    m_render.frames = 0;
    QCOMPARE(m_camera->startLocalReplay(0, m_records[0]->filePath.c_str()), 0);
    QTRY_COMPARE(m_render.frames.load(), 1);
    QCOMPARE(m_camera->controlReplay(REPLAY_PAUSE), 0);
    m_clock->grant(1);
    // The frame read after the pause is shown, then the pump waits.
    QTRY_COMPARE(m_render.frames.load(), 2);

    // Each step lets exactly one more video frame through; audio is not paced.
    // A second step given while the first step's frame is drawn is not lost.
    PlayerDevicePtr camera = m_camera;
    m_render.onFrame = [camera](int shown) {
        if (shown == 3)
            camera->controlReplay(REPLAY_STEP);
    };
    QCOMPARE(m_camera->controlReplay(REPLAY_STEP), 0);
    QVERIFY(!m_render.timeoutEnabled);
    QTRY_COMPARE(m_render.frames.load(), 4);
    QTRY_VERIFY(m_camera->pumpHeld.load());
    QCOMPARE(m_render.frames.load(), 4);
    m_render.onFrame = nullptr; // the pump waits
    QCOMPARE(m_camera->controlReplay(REPLAY_STEP), 0);
    QTRY_COMPARE(m_render.frames.load(), 5);
    QCOMPARE(m_clock->sleeps().size(), size_t(1));

    // Seek while stepping: the next frame shown is the key frame at 2 s.
    QCOMPARE(m_camera->controlReplay(REPLAY_SEEK, 2), 0);
    QVERIFY(m_render.timeoutEnabled);
    QCOMPARE(m_camera->controlReplay(REPLAY_STEP), 0);
    QTRY_COMPARE(m_render.frames.load(), 6);
    QCOMPARE(qint64(m_camera->position.load()), qint64(2000));

    // Resume: the rest plays paced to the end.
    m_clock->open(true);
    QCOMPARE(m_camera->controlReplay(REPLAY_RESUME), 0);
    QTRY_VERIFY(endEvents(m_window) >= 1);
    QCOMPARE(m_render.frames.load(), 6 + 49);
}

void tst_LocalReplay::endOfFileAndNextRecord()
{
    m_camera->playState = 0;
    m_camera->setCurrentRecord(0);
    QCOMPARE(m_camera->startLocalReplay(0, m_records[0]->filePath.c_str()), 0);
    QTRY_VERIFY(endEvents(m_window) >= 1);
    QVERIFY(m_camera->isRunning()); // waiting at the end
    // The window learns of the end; a wake without a seek tells it again.
    const int before = endEvents(m_window);
    QCOMPARE(m_camera->controlReplay(REPLAY_RESUME), 0);
    QTRY_VERIFY(endEvents(m_window) > before);

    // The window moves on to the next record of the day.
    QVERIFY(!m_camera->isRecordNearEnd());
    QVERIFY(m_camera->nextRecord());
    QCOMPARE(m_camera->getCurrentRecord(), m_records[1]);
    m_window.received.clear();
    m_render.frames = 0;
    QCOMPARE(m_camera->startLocalReplay(0, m_records[1]->filePath.c_str()), 0);
    QTRY_VERIFY(endEvents(m_window) >= 1);
    QCOMPARE(m_render.frames.load(), 75);
    QVERIFY(m_camera->localHeader);
    QCOMPARE(m_camera->localHeader->media.hasAudio, uint16_t(0));
    QVERIFY(m_camera->isRecordNearEnd()); // the last record, played out
    QVERIFY(!m_camera->nextRecord());
}

// The window goes on with the next record without stopping: the pump that
// waits at the end of the file opens the next one itself, on its own thread;
// the file before is closed and its port ended, a fresh port plays the new
// file. A next file that cannot be opened is reported under its own number;
// the file before stays open, and its ends are no news from then on.
void tst_LocalReplay::nextFileGoesOnInThePump()
{
    m_camera->playState = 0;
    m_camera->setCurrentRecord(0);
    QSignalSpy pumpEnded(m_camera.get(), &QThread::finished);
    QCOMPARE(m_camera->startLocalReplay(0, m_records[0]->filePath.c_str()), 0);
    const uint64_t first = m_camera->localFileSerial();
    QTRY_COMPARE(localEvents(m_window, LOCAL_REPLAY_FINISHED, first), 1);
    QVERIFY(m_camera->isCurrentLocalFile(first));
    const int firstHandle = m_camera->fileHandle;
    const int64_t firstPort = m_camera->replayPort;

    QVERIFY(m_camera->nextRecord());
    m_window.received.clear();
    m_render.frames = 0;
    fake::clearCalls();
    QCOMPARE(m_camera->playNextLocalFile(m_records[1]->filePath.c_str()), 0);
    // The end of the file before is no news from now on.
    QVERIFY(!m_camera->isCurrentLocalFile(first));
    QTRY_COMPARE(localEvents(m_window, LOCAL_REPLAY_FINISHED, first + 1), 1);
    QCOMPARE(localEvents(m_window, LOCAL_REPLAY_FINISHED), 1);
    QCOMPARE(m_render.frames.load(), 75);
    QCOMPARE(qint64(m_camera->position.load()), qint64(2960));
    QCOMPARE(pumpEnded.count(), 0);
    QVERIFY(m_camera->isCurrentLocalFile(first + 1));
    QVERIFY(m_camera->fileHandle != firstHandle);
    QVERIFY(m_camera->replayPort != firstPort);
    QVERIFY(m_camera->localHeader);
    QCOMPARE(m_camera->localHeader->media.hasAudio, uint16_t(0));
    const QStringList calls = fake::calls();
    QCOMPARE(calls.count(QString("stop(%1)").arg(firstPort)), 1);
    QCOMPARE(calls.count(QString("freePort(%1)").arg(firstPort)), 1);
    QCOMPARE(calls.count(QString("closeRecordFile(%1)").arg(firstHandle)), 1);
    // A local file is no entry of the handle maps; its one port is.
    QCOMPARE(ZentrikImpl::instance()->dataCount(), size_t(0));
    QCOMPARE(ZentrikImpl::instance()->portCount(), size_t(1));

    // A next file that does not open: said once, under its own number; the
    // file before stays open, but its end is no news any more.
    m_window.received.clear();
    QCOMPARE(m_camera->playNextLocalFile((m_disk.path() + "/none.mp4").toUtf8().constData()), 0);
    QTRY_COMPARE(localEvents(m_window, LOCAL_REPLAY_OPEN_FAILED), 1);
    QCOMPARE(localEvents(m_window, LOCAL_REPLAY_OPEN_FAILED, first + 2), 1);
    QVERIFY(m_camera->isCurrentLocalFile(first + 2));
    QVERIFY(!m_camera->isCurrentLocalFile(first + 1));
    QCOMPARE(m_camera->localFileSerial(), first + 1);
    QVERIFY(m_camera->fileHandle != 0);
    QVERIFY(m_camera->isRunning());
    QCOMPARE(pumpEnded.count(), 0);

    // Without a pump there is nothing to go on with, and nothing said of
    // the replay before is news.
    QCOMPARE(m_camera->stopLocalReplay(), 0);
    QVERIFY(!m_camera->isCurrentLocalFile(first + 2));
    QCOMPARE(m_camera->playNextLocalFile(m_records[1]->filePath.c_str()), -1);
    QCOMPARE(m_camera->playNextLocalFile(nullptr), -1);
}

void tst_LocalReplay::stopWhileWaitingAtTheEnd()
{
    m_camera->setCurrentRecord(1);
    QCOMPARE(m_camera->startLocalReplay(0, m_records[1]->filePath.c_str()), 0);
    QTRY_VERIFY(endEvents(m_window) >= 1);
    fake::clearCalls();
    QCOMPARE(m_camera->stopLocalReplay(), 0);
    QVERIFY(!m_camera->isRunning());
    QVERIFY(m_render.stopped);
    QCOMPARE(m_camera->fileHandle.load(), 0);
    QVERIFY(!m_camera->replayRunning);
    QVERIFY(fake::calls().join(' ').contains("closeRecordFile"));
    // Stopping again does nothing more.
    fake::clearCalls();
    QCOMPARE(m_camera->stopLocalReplay(), 0);
    QVERIFY(!fake::calls().join(' ').contains("closeRecordFile"));
}

void tst_LocalReplay::missingFileStartsNothing()
{
    QCOMPARE(m_camera->startLocalReplay(0, (m_disk.path() + "/none.mp4").toUtf8().constData()), -1);
    QVERIFY(!m_camera->isRunning());
    QCOMPARE(m_camera->startLocalReplay(0, nullptr), -1);
    QCOMPARE(ZentrikImpl::instance()->openLocalFile(PlayerDevicePtr(), "x"), -1);
}

void tst_LocalReplay::renderTimeoutRestartsADeviceReplay()
{
    // A device replay that stalls restarts from the last shown moment.
    PlayerDevicePtr camera = PlayerDevice::create();
    camera->devId = "127.0.0.6";
    camera->loginHandle = 90;
    QCOMPARE(camera->startReplayFrom(0, "20240305100000"), 0);
    camera->baseTime
            = double(QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::LocalTime).toMSecsSinceEpoch());
    camera->position = 65000;
    fake::clearCalls();
    ReplayRestarts::setPauseMs(0);
    QVERIFY(camera->restartReplay());
    QTRY_COMPARE(fake::calls(),
                 (QStringList{"controlReplay(90,0,3,0,null)", "startReplay(90,0,20240305100105)"}));
    QCOMPARE(camera->stopReplay(), 0);
}

QTEST_MAIN(tst_LocalReplay)
#include "tst_LocalReplay.moc"
