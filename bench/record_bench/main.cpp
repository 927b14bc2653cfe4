// record_bench: 64 sub streams and 16 main streams from a private simulator,
// each written through the record writer (ZK_StartRecordWriter /
// ZK_Loc_InputRecordStream) as a record engine does, for 30 s. Prints MB/s
// written, CPU % of this process, frames lost (handed to the writer but not
// in the files), and the time from ZK_StopRecordWriter to a closed, readable
// file. Then a burst: the same 80 streams (frames kept from the live phase)
// fed from 80 threads at a multiple of their live rate, for the writer's
// headroom: MB/s, frames/s, frames dropped by full queues, CPU, stop time.
//   ZENTRIK_BENCH_SECONDS        recording time (default 30)
//   ZENTRIK_BENCH_BURST_SECONDS  burst time (default 5)
//   ZENTRIK_BENCH_BURST_FACTOR   burst rate as a multiple of the live rate (default 20)
#include "bench/common/BenchFigures.h"
#include "tests/support/SimProcess.h"

#include "zentrik.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Per-stream state shared between onData, which runs on library threads, and main; the mutex
// guards every field while streams run. Each Recorder is held by unique_ptr, so the address passed
// as the stream's user pointer stays fixed while the vector grows.
struct Recorder
{
    // Reassigned to a separate burst folder before the burst phase starts.
    std::string folder;
    std::mutex mutex;
    // Handle from ZK_StartRecordWriter; it stays 0 until a header of the right size arrives, and
    // while it is 0 every video or audio frame is ignored.
    int writer = 0;
    // Set by main only after the warm-up, so frames from connecting and clip start are not
    // counted.
    bool recording = false;
    // Until a video frame with a nonzero frameType arrives, audio and video frames are both
    // skipped, so written data and kept frames begin at that frame.
    bool sawKey = false;
    long handed = 0; // frames handed to the writer from its first key frame on
    // Frames ZK_Loc_InputRecordStream answered with nonzero; they are not in handed but are added
    // to the lost figure.
    long refused = 0;
    // Copy of the first header, used again to start the burst writers with the same format.
    ZK_MediaHeader header{};
    // A copied frame with just what ZK_Loc_InputRecordStream needs to take it again.
    struct Kept
    {
        bool video;
        int frameType;
        std::string data;
    };
    std::vector<Kept> kept; // the first frames from a key frame on, for the burst
};

// Caps kept frames per stream: 80 streams × 150 frames bound the memory the burst needs.
constexpr size_t kKeptFrames = 150;

// Stream callback; it returns 0 on every path. A header starts the writer once, and frames from
// the first key frame on are kept (up to kKeptFrames) and handed to that writer.
int onData(int, int type, const char *data, int length, ZK_FrameInfo *fi)
{
    auto *r = static_cast<Recorder *>(fi->user);
    std::lock_guard<std::mutex> lock(r->mutex);
    if (type == ZK_DATA_HEADER) {
        // Both tests repeat writer == 0, so only the first header of the right length is copied
        // and starts a writer; later headers leave both alone.
        if (r->writer == 0 && length == int(sizeof(ZK_MediaHeader)))
            std::memcpy(&r->header, data, sizeof r->header);
        if (r->writer == 0 && length == int(sizeof(ZK_MediaHeader)))
            r->writer = ZK_StartRecordWriter(reinterpret_cast<const ZK_MediaHeader *>(data),
                                             r->folder.c_str(),
                                             1800,
                                             -1,
                                             0,
                                             nullptr,
                                             nullptr);
        return 0;
    }
    // Drops frames before recording starts, frames with no writer, and any data type other than
    // video and audio.
    if (!r->recording || r->writer == 0 || (type != ZK_DATA_VIDEO && type != ZK_DATA_AUDIO))
        return 0;
    bool video = type == ZK_DATA_VIDEO;
    if (video && fi->frameType)
        r->sawKey = true;
    if (!r->sawKey)
        return 0;
    if (r->kept.size() < kKeptFrames)
        r->kept.push_back({video, fi->frameType, std::string(data, size_t(length))});
    // Every frame that gets here counts either as handed or as refused, never both.
    if (ZK_Loc_InputRecordStream(
                r->writer, data, length, video ? 1 : 0, fi->frameType, fi->timestamp)
        == 0)
        ++r->handed;
    else
        ++r->refused;
    return 0;
}

// Lists full paths of entries whose names do not start with '.', which also hides "." and "..";
// the order is readdir's. A folder that cannot be opened yields an empty list.
std::vector<std::string> filesIn(const std::string &dir)
{
    std::vector<std::string> out;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (dirent *e = ::readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(dir + "/" + e->d_name);
        ::closedir(d);
    }
    return out;
}

// Adds the file's size to bytes even when the file then fails to open; returns -1 if
// ZK_OpenRecordFile gives a handle <= 0, else the number of frames ZK_ReadRecordFrame returned 0
// for.
long framesIn(const std::string &path, long long &bytes)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) == 0)
        bytes += st.st_size;
    int f = ZK_OpenRecordFile(path.c_str(), nullptr, nullptr);
    if (f <= 0)
        return -1;
    long n = 0;
    int isVideo = 0, length = 0, type = 0;
    char *data = nullptr;
    int64_t ts = 0, dur = 0;
    while (ZK_ReadRecordFrame(f, &isVideo, &data, &length, &ts, &dur, &type) == 0)
        ++n;
    ZK_CloseRecordFile(f);
    return n;
}

// Removes files one level below dir, then those subfolders, then dir; rmdir only takes empty
// directories.
void removeTree(const std::string &dir)
{
    for (const std::string &sub : filesIn(dir)) {
        for (const std::string &f : filesIn(sub))
            std::remove(f.c_str());
        ::rmdir(sub.c_str());
    }
    ::rmdir(dir.c_str());
}

} // namespace

int main()
{
    const char *env = std::getenv("ZENTRIK_BENCH_SECONDS");
    // atoi gives 0 for text that is not a number; max makes the least time 1 s.
    const int seconds = std::max(1, std::atoi(env ? env : "30"));
    // The inner loop runs s from 0 to subsPerCamera inclusive: 16 cameras × (1 main + 4 subs) = 80
    // streams.
    const int cameras = 16, subsPerCamera = 4;
    std::vector<std::string> devices;
    for (int i = 0; i < cameras; ++i)
        devices.push_back(
                R"({"kind": "ipc", "password": "pw", "audio": true, "audioCodec": "AAC", "main": "1280x720", "sub": "640x360", "fps": 25})");
    simtest::SimProcess sim(devices, "\"drawName\": false");
    if (!sim.ready()) {
        std::printf("bench: simulator did not start\n");
        return 1;
    }
    char tmpl[] = "/tmp/record_bench_XXXXXX";
    // mkdtemp rewrites the XXXXXX in tmpl in place and returns null on failure, in which case the
    // fixed path is used.
    std::string root = ::mkdtemp(tmpl) ? tmpl : "/tmp/record_bench";
    ZK_Init(6);

    std::vector<std::unique_ptr<Recorder>> recorders;
    std::vector<int> streams;
    for (int i = 0; i < cameras; ++i) {
        for (int s = 0; s <= subsPerCamera; ++s) {
            auto r = std::make_unique<Recorder>();
            r->folder = root + "/cam" + std::to_string(i)
                        + (s == 0 ? "_main" : "_sub" + std::to_string(s));
            // The last field is the Recorder that onData reads back from fi->user; s == 0 asks for
            // the main stream.
            ZK_StreamParam p{554, 1, s == 0 ? 0 : 1, r.get()};
            std::string url = "ndx://" + sim.device(i);
            streams.push_back(ZK_RealPlayEx(0, url.c_str(), "admin", "pw", &onData, &p));
            recorders.push_back(std::move(r));
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(3)); // connect, clips ready
    // Set under each recorder's mutex so the callback sees it on its next frame.
    for (auto &r : recorders) {
        std::lock_guard<std::mutex> lock(r->mutex);
        r->recording = true;
    }
    double c0 = bench::cpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    // Streams are stopped before wall and CPU are read, so both cover only the recording window.
    for (int h : streams)
        ZK_StopRealPlay(h);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double c1 = bench::cpuSeconds();

    // Stop every writer; each must leave a closed file that opens.
    std::vector<double> stopMs;
    long handed = 0, refused = 0, inFiles = 0, unreadable = 0;
    long long bytes = 0;
    for (auto &r : recorders) {
        // The stop time covers the stop, listing the folder and opening the first file, which is
        // the time to a readable file.
        auto s0 = std::chrono::steady_clock::now();
        ZK_StopRecordWriter(r->writer);
        auto files = filesIn(r->folder);
        // An empty folder gives 0 and so counts as unreadable.
        int f = files.empty() ? 0 : ZK_OpenRecordFile(files.front().c_str(), nullptr, nullptr);
        stopMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0)
                        .count());
        if (f > 0)
            ZK_CloseRecordFile(f);
        else
            ++unreadable;
        handed += r->handed;
        refused += r->refused;
        // Every file, not only the first, is counted for frames and bytes.
        for (const std::string &file : files) {
            long n = framesIn(file, bytes);
            if (n < 0)
                ++unreadable;
            else
                inFiles += n;
        }
    }
    // Sorted so that back() is the largest stop time.
    std::sort(stopMs.begin(), stopMs.end());
    double mean = 0;
    for (double v : stopMs)
        mean += v;
    // max(1, …) keeps the mean at 0 instead of dividing by zero with no recorders.
    mean /= double(std::max<size_t>(1, stopMs.size()));
    std::printf("record_streams: %zu streams\n", recorders.size());
    std::printf("record_seconds: %.1f s\n", wall);
    std::printf("record_write_rate: %.2f MB/s\n", double(bytes) / 1e6 / wall);
    // Percent of one core; with several busy threads it can exceed 100.
    std::printf("record_client_cpu: %.1f %%\n", 100.0 * (c1 - c0) / wall);
    std::printf("record_frames_handed: %ld frames\n", handed);
    // Refused frames are added because they are not part of handed: with handed 1000, 990 in files
    // and 5 refused, 15 are lost.
    std::printf("record_frames_lost: %ld frames\n", handed - inFiles + refused);
    std::printf("record_unreadable_files: %ld files\n", unreadable);
    std::printf("record_stop_to_readable_mean: %.1f ms\n", mean);
    std::printf("record_stop_to_readable_max: %.1f ms\n", stopMs.empty() ? 0.0 : stopMs.back());
    std::fflush(stdout);

    // Burst: every writer fed as fast as it takes frames.
    const char *benv = std::getenv("ZENTRIK_BENCH_BURST_SECONDS");
    const int burstSeconds = std::max(1, std::atoi(benv ? benv : "5"));
    const char *fenv = std::getenv("ZENTRIK_BENCH_BURST_FACTOR");
    const int factor = std::max(1, std::atoi(fenv ? fenv : "20"));
    std::vector<int> writers(recorders.size());
    // Each feeder writes only its own slot, so no lock is needed; main reads them after join.
    std::vector<long> pushed(recorders.size());
    std::atomic<bool> stop{false};
    std::vector<std::thread> feeders;
    for (size_t i = 0; i < recorders.size(); ++i) {
        Recorder &r = *recorders[i];
        // A new folder per stream keeps the burst files apart from the live ones counted above.
        r.folder = root + "/burst" + std::to_string(i);
        writers[i]
                = ZK_StartRecordWriter(&r.header, r.folder.c_str(), 1800, -1, 0, nullptr, nullptr);
    }
    double b0 = bench::cpuSeconds();
    auto bt0 = std::chrono::steady_clock::now();
    for (size_t i = 0; i < recorders.size(); ++i) {
        // i is captured by value so each thread keeps its own index; everything else is shared by
        // reference.
        feeders.emplace_back([&, i] {
            Recorder &r = *recorders[i];
            // A stream that kept no frames or whose burst writer did not start has a thread that
            // ends at once.
            if (r.kept.empty() || writers[i] <= 0)
                return;
            double videoTs = 1.7e12, audioTs = 1.7e12;
            // The live rate: the kept frames span their own time at 25 pictures a second.
            long pictures = 0;
            for (const auto &k : r.kept)
                pictures += k.video;
            // With 150 kept frames of which 100 are pictures and factor 20: 40000 × 100 / 150 / 20
            // ≈ 1333 µs per frame, 750 frames/s against the live 37.5.
            const double spacingUs
                    = 40000.0 * double(std::max(1L, pictures)) / double(r.kept.size()) / factor;
            const auto start = std::chrono::steady_clock::now();
            for (size_t n = 0; !stop.load(); ++n) {
                // Sleeping until start + n × spacing, not for a fixed time, keeps delays from
                // adding up; a late thread does not sleep and catches up.
                std::this_thread::sleep_until(
                        start + std::chrono::microseconds(int64_t(double(n) * spacingUs)));
                const auto &k = r.kept[n % r.kept.size()];
                double &ts = k.video ? videoTs : audioTs;
                // The kept data repeats, but each kind's timestamp keeps rising: 40 per picture,
                // 128 per audio frame.
                ts += k.video ? 40.0 : 128.0;
                if (ZK_Loc_InputRecordStream(writers[i],
                                             k.data.data(),
                                             int(k.data.size()),
                                             k.video ? 1 : 0,
                                             k.frameType,
                                             ts)
                    == 0)
                    ++pushed[i];
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(burstSeconds));
    stop = true;
    // All feeders are joined before any writer stops, so no frame is handed during the stop
    // timing.
    for (auto &t : feeders)
        t.join();
    std::vector<double> burstStopMs;
    // Here the stop time is only ZK_StopRecordWriter; no file is opened.
    for (int w : writers) {
        auto s0 = std::chrono::steady_clock::now();
        ZK_StopRecordWriter(w);
        burstStopMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0)
                        .count());
    }
    // Burst wall time includes the writers' stops, so MB/s and frames/s cover the whole burst
    // through to closed files.
    double bwall = std::chrono::duration<double>(std::chrono::steady_clock::now() - bt0).count();
    double b1 = bench::cpuSeconds();
    long long burstBytes = 0;
    long burstPushed = 0, burstInFiles = 0, burstUnreadable = 0;
    for (size_t i = 0; i < recorders.size(); ++i) {
        burstPushed += pushed[i];
        for (const std::string &file : filesIn(recorders[i]->folder)) {
            long n = framesIn(file, burstBytes);
            if (n < 0)
                ++burstUnreadable;
            else
                burstInFiles += n;
        }
    }
    std::sort(burstStopMs.begin(), burstStopMs.end());
    std::printf("burst_rate_factor: %d x live\n", factor);
    std::printf("burst_write_rate: %.2f MB/s\n", double(burstBytes) / 1e6 / bwall);
    std::printf("burst_frames_written: %.0f frames/s\n", double(burstInFiles) / bwall);
    // Frames the writer accepted but that are not found in the files.
    std::printf("burst_frames_dropped_queue_full: %ld frames\n", burstPushed - burstInFiles);
    std::printf("burst_client_cpu: %.1f %%\n", 100.0 * (b1 - b0) / bwall);
    std::printf("burst_unreadable_files: %ld files\n", burstUnreadable);
    std::printf("burst_stop_to_closed_max: %.1f ms\n",
                burstStopMs.empty() ? 0.0 : burstStopMs.back());

    ZK_Cleanup();
    // Runs after ZK_Cleanup and after every file count is done, since it deletes all recordings.
    removeTree(root);
    std::printf("bench: done\n");
    return 0;
}
