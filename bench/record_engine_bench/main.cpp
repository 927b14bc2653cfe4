// record_engine_bench: 64 sub streams (four 16-channel recorders) and 16 main
// streams (16 cameras with sound) from a private simulator, recorded through
// the whole record engine (client core, live stream manager, record hook,
// device threads, record writer) into a temporary folder. Prints frames
// delivered to the engine, written, lost (dropped by full queues, refused by
// the writer, not in the files), the writer passes a second, unreadable files, the process's CPU
// (of one core and of the machine), MB/s, and the time from stopping every strategy to every file
// closed. Compare the CPU with bench/record_bench (the same streams written straight by the
// library).
//
// Soak mode (RECORD_ENGINE_BENCH_SOAK=<cycles>): the strategy is started and
// stopped that many times, each time until every device wrote; prints the
// resident memory and the heap in use after the first 10 cycles and at the end.
//
//   RECORD_ENGINE_BENCH_SECONDS        recording time (default 60)
//   RECORD_ENGINE_BENCH_SOAK           start/stop cycles (default 0: no soak)
#include "bench/common/BenchFigures.h"
#include "tests/recording/RecordSim.h"

#include "platform/DiskSpace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

int envInt(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The recording disk never counts as full here.
class RoomyDisk : public DiskSpaceProvider
{
public:
    bool freeBytes(const QString &, qint64 *bytes) override
    {
        *bytes = qint64(500) << 30;
        return true;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = std::max(1, envInt("RECORD_ENGINE_BENCH_SECONDS", 60));
    const int soakCycles = std::max(0, envInt("RECORD_ENGINE_BENCH_SOAK", 0));
    constexpr int kCameras = 16, kRecorders = 4, kChannels = 16;

    std::vector<std::string> devices;
    for (int i = 0; i < kCameras; ++i)
        devices.push_back(
                recordsim::cameraJson("BC" + std::to_string(i), true, 25, "1280x720", "640x360"));
    for (int i = 0; i < kRecorders; ++i)
        devices.push_back(recordsim::recorderJson(
                "BN" + std::to_string(i), kChannels, 25, "1280x720", "640x360"));
    recordsim::EngineFactoryScope factory;
    simtest::SimClient client(devices, "\"drawName\": false");
    QTemporaryDir root;
    if (!client.ready() || !root.isValid()
        || cms_db_open(root.filePath("Korvane.db").toUtf8().constData(), 1) != 0) {
        std::printf("bench: simulator or store did not start\n");
        return 1;
    }
    RoomyDisk disk;
    setDiskSpaceProvider(&disk);
    RecordManager *engine = client.core()->recordManager();
    engine->initDefaultStrategy();

    std::vector<recordsim::Entry> entries;
    QList<LiveDevice *> recorded;
    for (int i = 0; i < kCameras; ++i) {
        LiveDevice *camera = client.addCamera(i, ("BC" + std::to_string(i)).c_str());
        if (!camera) {
            std::printf("bench: camera %d did not log in\n", i);
            return 1;
        }
        recorded << camera;
        entries.push_back({"BC" + std::to_string(i), 0, 0, 0});
    }
    for (int r = 0; r < kRecorders; ++r) {
        LiveDevice *recorder = client.addRecorder(kCameras + r, ("BN" + std::to_string(r)).c_str());
        if (!recorder) {
            std::printf("bench: recorder %d did not log in\n", r);
            return 1;
        }
        for (int n = 1; n <= kChannels; ++n) {
            LiveDevice *channel = client.channel(recorder, n);
            channel->state = DeviceState::Online;
            recorded << channel;
            entries.push_back({"BN" + std::to_string(r), 1, n, 1});
        }
    }
    const QString save = root.path() + "/rec";
    recordsim::storeStrategy(engine, "Bench", {save}, entries, {{0, 1440}}, 1, 60);

    // Recording.
    engine->startRecordSchedule("Bench");
    // The figures show what came, also when not every device wrote in time.
    (void)QTest::qWaitFor(
            [&] { return int(recordsim::recordFiles(save).size()) >= recorded.size(); }, 30000);
    const RecordStats before = engine->stats();
    const double cpu0 = bench::cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(seconds * 1000);
    const double elapsed = double(wall.elapsed()) / 1000.0;
    const double cpu = bench::cpuSeconds() - cpu0;
    const RecordStats atStop = engine->stats();
    QElapsedTimer stopTimer;
    stopTimer.start();
    engine->stopAllSchedules();
    const double stopMs = double(stopTimer.nsecsElapsed()) / 1e6;
    const RecordStats after = engine->stats();

    long long bytes = 0;
    long inFiles = 0;
    int unreadable = 0;
    const QStringList files = recordsim::recordFiles(save);
    for (const QString &file : files) {
        bytes += QFileInfo(file).size();
        const int frames = recordsim::framesWithLibrary(file);
        if (frames < 0 || !recordsim::playsWithLibavformat(file))
            ++unreadable;
        else
            inFiles += frames;
    }
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    std::printf("record_engine_streams: %d streams\n", int(recorded.size()));
    std::printf("record_engine_seconds: %.1f s\n", elapsed);
    // Frames delivered until the stop was asked for; what was queued then is
    // still written (drained) before the files close.
    const qint64 delivered = atStop.framesDelivered - before.framesDelivered;
    const qint64 written = after.framesWritten - before.framesWritten;
    const qint64 skipped = after.framesSkipped - before.framesSkipped;
    const qint64 notInFiles = std::max<qint64>(0, after.framesWritten - inFiles);
    std::printf("record_engine_frames_delivered: %lld frames\n", static_cast<long long>(delivered));
    std::printf("record_engine_frames_written: %lld frames\n", static_cast<long long>(written));
    std::printf("record_engine_frames_before_key_frame: %lld frames\n",
                static_cast<long long>(skipped));
    std::printf("record_engine_frames_dropped_queue: %lld frames\n",
                static_cast<long long>(after.framesDropped));
    std::printf("record_engine_frames_refused_writer: %lld frames\n",
                static_cast<long long>(after.framesRefused));
    std::printf("record_engine_frames_not_in_files: %lld frames\n",
                static_cast<long long>(notInFiles));
    std::printf("record_engine_frames_lost: %lld frames\n",
                static_cast<long long>(after.framesDropped + after.framesRefused + notInFiles));
    // Writer passes that took frames, all devices together.
    std::printf("record_engine_batches: %.0f batches/s\n",
                double(atStop.batches - before.batches) / elapsed);
    std::printf("record_engine_unreadable_files: %d files\n", unreadable);
    std::printf("record_engine_files: %d files\n", int(files.size()));
    std::printf("record_engine_write_rate: %.2f MB/s\n", double(bytes) / 1e6 / elapsed);
    std::printf("record_engine_cpu: %.1f %% of one core\n", 100.0 * cpu / elapsed);
    std::printf("record_engine_cpu_machine: %.2f %% of %d cores\n",
                100.0 * cpu / elapsed / cores,
                cores);
    std::printf("record_engine_stop_all_to_closed: %.1f ms\n", stopMs);
    std::fflush(stdout);

    // Soak: start and stop, each time until every device wrote again.
    if (soakCycles > 0) {
        double rssAfterWarmUp = 0, heapAfterWarmUp = 0;
        QElapsedTimer soak;
        soak.start();
        for (int cycle = 1; cycle <= soakCycles; ++cycle) {
            const qint64 opened = engine->stats().writersOpened;
            engine->startRecordSchedule("Bench");
            (void)QTest::qWaitFor(
                    [&] { return engine->stats().writersOpened >= opened + recorded.size(); },
                    10000);
            engine->stopSchedule("Bench");
            // Closed files only: the soak measures the engine, not the disk.
            QDir(save + "/record").removeRecursively();
            if (cycle == 10) {
                rssAfterWarmUp = bench::residentMb();
                heapAfterWarmUp = bench::heapInUseMb();
            }
        }
        const double rssEnd = bench::residentMb();
        const double heapEnd = bench::heapInUseMb();
        std::printf("record_engine_soak_cycles: %d cycles\n", soakCycles);
        std::printf("record_engine_soak_seconds: %.1f s\n", double(soak.elapsed()) / 1000.0);
        std::printf("record_engine_soak_rss_after_10: %.1f MB\n", rssAfterWarmUp);
        std::printf("record_engine_soak_rss_end: %.1f MB\n", rssEnd);
        std::printf("record_engine_soak_rss_growth: %.1f MB\n", rssEnd - rssAfterWarmUp);
        std::printf("record_engine_soak_heap_in_use_after_10: %.1f MB\n", heapAfterWarmUp);
        std::printf("record_engine_soak_heap_in_use_growth: %.1f MB\n", heapEnd - heapAfterWarmUp);
        std::printf("record_engine_soak_writers_open: %lld writers\n",
                    static_cast<long long>(engine->stats().writersOpened
                                           - engine->stats().writersClosed));
    }
    setDiskSpaceProvider(nullptr);
    std::printf("bench: done\n");
    return 0;
}
