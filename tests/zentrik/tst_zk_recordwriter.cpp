// The record writer and the local-file readers through the ZK_ API: names
// from the file-name callback (on the library's thread, ".mp4" appended),
// cutting by length, every frame read back, seek and position; stream saving
// of a live stream.
#include "TestClips.h"
#include "tests/support/ClipStream.h"
#include "tests/support/Events.h"
#include "tests/support/SimEnvironment.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

using namespace simtest;

namespace {

// Set up by the environment with the single camera below and shared by the stream-saving tests.
std::unique_ptr<SimProcess> g_sim;
// Each directory made by tempDir is recorded here, and the environment's teardown lambda removes
// them all.
std::vector<std::string> g_tempDirs; // removed at the end
// 25 frames a second with a key frame every 25 frames gives one key frame a second, which the
// live-saving test counts on.
const char *kCam
        = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": true, "audioCodec": "AAC",
  "main": "320x180", "sub": "160x96", "fps": 25, "keyInterval": 25})";

const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(
        g_sim,
        [] { return std::make_unique<SimProcess>(std::vector<std::string>{kCam}); },
        [] {
            for (const auto &d : g_tempDirs)
                std::filesystem::remove_all(d);
        }));

// On failure a fixed path is returned and not recorded, so the test goes on against a directory
// that does not exist.
std::string tempDir()
{
    char dir[] = "/tmp/zk_rw_XXXXXX";
    if (!::mkdtemp(dir))
        return "/tmp/zk_rw_failed";
    g_tempDirs.push_back(dir);
    return dir;
}

// Returns bare names rather than paths, leaving out every entry that starts with '.', sorted so
// that names can be compared with a fixed list.
std::vector<std::string> filesIn(const std::string &dir)
{
    std::vector<std::string> out;
    if (DIR *d = ::opendir(dir.c_str())) {
        while (dirent *e = ::readdir(d))
            if (e->d_name[0] != '.')
                out.push_back(e->d_name);
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Shared between the writer's file-name callback and the test: the names handed out, the writer
// handle of each call, and whether any call ran on the test's own thread.
struct NameLog
{
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<int> writers;
    std::atomic<bool> onCallerThread{false};
    std::thread::id caller;
    int next = 0;
};

// Each call writes the name 0930NN-av-0, with NN counted from 00, so the first three files become
// 093000, 093001 and 093002. strncpy pads the rest of the buffer with zeros because the name is
// shorter than size.
int nameFile(int writer, char *name, int size, void *user)
{
    auto *log = static_cast<NameLog *>(user);
    std::lock_guard<std::mutex> lock(log->mutex);
    if (std::this_thread::get_id() == log->caller)
        log->onCallerThread = true;
    EXPECT_EQ(name[0], '\0') << "a zeroed buffer";
    EXPECT_GE(size, 64);
    char text[64];
    std::snprintf(text, sizeof text, "0930%02d-av-0", log->next++);
    std::strncpy(name, text, size_t(size));
    log->names.push_back(text);
    log->writers.push_back(writer);
    return 0;
}

} // namespace

TEST(RecordWriter, NamesFromTheCallbackCutByLengthAndEveryFrameReadsBack)
{
    ClipParams clipParams;
    clipParams.seconds = 7;
    clipParams.keyEvery = 25;
    const Clip &clip = testClip(clipParams);
    ZK_MediaHeader header = headerOf(clip.media, true);
    // The writer is given a subdirectory that the test never creates; files turn up in it, so the
    // writer makes the folder itself.
    std::string dir = tempDir() + "/20261214";
    NameLog log;
    log.caller = std::this_thread::get_id();
    int w = ZK_StartRecordWriter(&header, dir.c_str(), 3, -1, 0, &nameFile, &log);
    ASSERT_GT(w, 0);
    // Frames are stamped base + timeMs, so their times rise with the clip's own spacing from a
    // large starting value.
    const double base = 1.7e12;
    for (const ClipFrame &f : clip.frames)
        ASSERT_EQ(ZK_Loc_InputRecordStream(w,
                                           reinterpret_cast<const char *>(f.data.data()),
                                           int(f.data.size()),
                                           f.isVideo ? 1 : 0,
                                           f.keyFrame ? 1 : 0,
                                           base + double(f.timeMs)),
                  0);
    ASSERT_EQ(ZK_StopRecordWriter(w), 0);
    // Handle 0 is never returned by a successful start, so input on it must fail just as input on
    // a stopped writer does.
    EXPECT_NE(ZK_Loc_InputRecordStream(w, "x", 1, 1, 1, base), 0)
            << "a stopped writer takes nothing";
    EXPECT_NE(ZK_Loc_InputRecordStream(0, "x", 1, 1, 1, base), 0);

    // 7 s cut every 3 s at key frames: three files, named by the callback
    // (".mp4" appended), the callback on the library's thread.
    std::vector<std::string> files = filesIn(dir);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files,
              (std::vector<std::string>{"093000-av-0.mp4", "093001-av-0.mp4", "093002-av-0.mp4"}));
    EXPECT_FALSE(log.onCallerThread.load());
    for (int writer : log.writers)
        EXPECT_EQ(writer, w);

    ReadBack total;
    // readAll fills these buffers with the file's video and audio headers; the video header starts
    // with the codec name, and the cast reads its width.
    char video[536], audio[276];
    for (const std::string &name : files) {
        ReadBack r = readAll(dir + "/" + name, video, audio);
        EXPECT_TRUE(r.rising);
        EXPECT_GE(r.keys, 1);
        total.pictures += r.pictures;
        total.sounds += r.sounds;
        EXPECT_STREQ(video, "H264");
        EXPECT_STREQ(audio, "AAC");
        EXPECT_EQ(reinterpret_cast<ZK_VideoHeader *>(video)->width, clip.media.width);
    }
    EXPECT_EQ(total.pictures, clip.videoCount());
    EXPECT_EQ(total.sounds, clip.audioCount());
    // The first file spans 0 to 3 s of the clip, so its recorded time is 3.
    EXPECT_EQ(ZK_GetRecordTimeFromFile((dir + "/" + files[0]).c_str()), 3);

    // Seek goes to the key frame at or before the time; the position follows.
    int f = ZK_OpenRecordFile((dir + "/" + files[0]).c_str(), nullptr, nullptr);
    ASSERT_GT(f, 0);
    // Audio frames may come first, so the loop reads until the first video frame, which must be
    // the key frame at 2000 ms.
    ASSERT_EQ(ZK_SeekRecordFile(f, 2), 0);
    int isVideo = 0, length = 0, type = 0;
    char *data = nullptr;
    int64_t ts = 0, dur = 0;
    do {
        ASSERT_EQ(ZK_ReadRecordFrame(f, &isVideo, &data, &length, &ts, &dur, &type), 0);
    } while (!isVideo);
    EXPECT_EQ(ts, 2000);
    EXPECT_NE(type, 0);
    EXPECT_EQ(ZK_GetRecordFilePosition(f), 2);
    EXPECT_EQ(ZK_CloseRecordFile(f), 0);
    EXPECT_NE(ZK_ReadRecordFrame(f, &isVideo, &data, &length, &ts, &dur, &type), 0) << "closed";
}

TEST(RecordWriter, HeaderWithoutSoundKeepsPicturesOnly)
{
    ClipParams clipParams;
    clipParams.seconds = 2;
    const Clip &clip = testClip(clipParams);
    // Has-audio is false, so audio frames fed in must not reach the file; the return values are
    // not checked because the test only counts what was kept.
    ZK_MediaHeader header = headerOf(clip.media, false); // the engine zeroes has-audio
    std::string dir = tempDir();
    int w = ZK_StartRecordWriter(&header, dir.c_str(), 600, -1, 1, nullptr, nullptr);
    ASSERT_GT(w, 0);
    for (const ClipFrame &f : clip.frames)
        ZK_Loc_InputRecordStream(w,
                                 reinterpret_cast<const char *>(f.data.data()),
                                 int(f.data.size()),
                                 f.isVideo ? 1 : 0,
                                 f.keyFrame ? 1 : 0,
                                 1.7e12 + double(f.timeMs));
    ZK_StopRecordWriter(w);
    auto files = filesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    // The first six characters vary from run to run, so only the tail of the writer's own name is
    // compared.
    EXPECT_EQ(files[0].substr(6), "-vv-1.mp4") << "the writer's own name without a callback";
    ReadBack r = readAll(dir + "/" + files[0]);
    EXPECT_EQ(r.pictures, clip.videoCount());
    EXPECT_EQ(r.sounds, 0);
}

// A child whose files may not grow beyond half the clip (the disk is full, as
// far as it can tell): ZK_Loc_InputRecordStream reports the failure, the status
// callback names the file and the error once per failed file, the writer goes
// on in a new file at the next key frame, and every file plays.
TEST(RecordWriter, FullDiskIsReportedAndRecordingGoesOnInANewFile)
{
    ClipParams clipParams;
    clipParams.seconds = 6;
    const Clip &clip = testClip(clipParams);
    // Half the clip's bytes: the disk fills mid-clip with key frames to come.
    const rlim_t fileLimit = rlim_t(clip.bytes() / 2);
    ZK_MediaHeader header = headerOf(clip.media, true);
    std::string dir = tempDir();
    // The size limit applies to a whole process, so the writer runs in a child, and the parent
    // keeps no limit when it reads the files back. The child leaves with std::_Exit, which skips
    // gtest's exit handlers and static destructors, and reports its result as an exit code.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ turns a write past RLIMIT_FSIZE into an EFBIG error instead of killing
        // the child.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {fileLimit, fileLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int w = ZK_StartRecordWriter(&header, dir.c_str(), 600, -1, 0, nullptr, nullptr);
        if (w <= 0)
            std::_Exit(10);
        int failures = 0;
        for (const ClipFrame &f : clip.frames) {
            failures += ZK_Loc_InputRecordStream(w,
                                                 reinterpret_cast<const char *>(f.data.data()),
                                                 int(f.data.size()),
                                                 f.isVideo ? 1 : 0,
                                                 f.keyFrame ? 1 : 0,
                                                 1.7e12 + double(f.timeMs))
                        != 0;
            std::this_thread::sleep_for(
                    std::chrono::milliseconds(2)); // a live pace, so failures surface
        }
        ZK_StopRecordWriter(w);
        if (failures == 0)
            std::_Exit(11);
        const std::vector<Event> reports = Events::instance().snapshot(&Events::statuses);
        int reported = 0;
        for (const Event &e : reports) {
            if (e.handle != w || e.code != ZK_STATUS_WRITE_FAILED)
                continue;
            ++reported;
            // rfind(prefix, 0) == 0 tests whether the text starts with the prefix, so each report
            // must name a file in dir and carry the EFBIG error text.
            if (e.text.rfind(dir + "/", 0) != 0
                || e.text.find(std::strerror(EFBIG)) == std::string::npos)
                std::_Exit(12); // "<path>: <error>"
        }
        const int files = int(filesIn(dir).size());
        // There must be at least one report and no more than there are files, since each failed
        // file is reported once.
        std::_Exit(reported >= 1 && reported <= files ? 0 : 13);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0)
            << "10 no writer, 11 no failure returned, 12 report text, 13 report count";
    auto files = filesIn(dir);
    ASSERT_GE(files.size(), 2u) << "a new file after the failure";
    int pictures = 0;
    for (const std::string &name : files) {
        ReadBack r = readAll(dir + "/" + name);
        EXPECT_GE(r.keys, 1) << name;
        pictures += r.pictures;
    }
    // More than half the pictures means recording went on after the failure, and fewer than all
    // means the frames written while the disk was full are gone.
    EXPECT_GT(pictures, clip.videoCount() / 2);
    EXPECT_LT(pictures, clip.videoCount());
}

// Whatever the sender stamps on its frames, the writer keeps a file that
// plays: every picture in it, times rising, no gap beyond the writer's limit.
class RecordWriterStamps : public ::testing::TestWithParam<StampCase>
{
};

// The writer must accept every frame, whatever its stamp, and keep every picture across its files.
TEST_P(RecordWriterStamps, EveryFrameIsKeptInAFileThatPlays)
{
    ClipParams clipParams;
    clipParams.seconds = 3;
    const Clip &clip = testClip(clipParams);
    ZK_MediaHeader header = headerOf(clip.media, true);
    const std::string dir = tempDir();
    const int w = ZK_StartRecordWriter(&header, dir.c_str(), 600, -1, 0, nullptr, nullptr);
    ASSERT_GT(w, 0);
    for (size_t i = 0; i < clip.frames.size(); ++i) {
        const ClipFrame &f = clip.frames[i];
        ASSERT_EQ(ZK_Loc_InputRecordStream(w,
                                           reinterpret_cast<const char *>(f.data.data()),
                                           int(f.data.size()),
                                           f.isVideo ? 1 : 0,
                                           f.keyFrame ? 1 : 0,
                                           GetParam().stamp(i, f.timeMs)),
                  0)
                << "frame " << i;
    }
    ASSERT_EQ(ZK_StopRecordWriter(w), 0);
    int pictures = 0;
    for (const std::string &name : filesIn(dir)) {
        const ReadBack r = readAll(dir + "/" + name);
        EXPECT_TRUE(r.rising) << name;
        EXPECT_LE(r.longestGapMs, 10 * 60 * 1000) << name;
        EXPECT_GE(r.keys, 1) << name;
        pictures += r.pictures;
    }
    EXPECT_EQ(pictures, clip.videoCount());
    // A timeout of 0 checks the events once: no write failure may have been reported for this
    // writer.
    EXPECT_FALSE(Events::instance().waitFor(
            [&] { return Events::instance().hasStatus(w, ZK_STATUS_WRITE_FAILED); }, 0));
}

INSTANTIATE_TEST_SUITE_P(Sender,
                         RecordWriterStamps,
                         ::testing::ValuesIn(kBadStamps),
                         stampCaseName);

// A folder in which no file can be created: the start fails at once (the
// path runs through a plain file, so this holds for any user).
TEST(SaveStream, StartFailsWhenNoFileCanBeCreated)
{
    // Making a folder below a plain file fails with ENOTDIR whatever the permissions, so the
    // result does not depend on the user.
    const std::string dir = tempDir();
    const std::string file = dir + "/plain";
    std::ofstream(file) << "x";
    EXPECT_NE(ZK_StartSaveStream(1, (file + "/sub").c_str(), 1800, 6000), 0);
    EXPECT_NE(ZK_StartSaveStreamById("CA1", (file + "/sub").c_str(), 60000), 0);
    // Handle 1 was only used in failed starts above, so there is nothing to stop.
    EXPECT_NE(ZK_StopSaveStream(1), 0) << "nothing was saved under the handle";
}

// Saving a live stream onto a disk that fills up: the stream handle's status
// names the file and the error; the files written so far play.
TEST(SaveStream, FullDiskIsReportedWithTheStreamHandle)
{
    const std::string dir = tempDir();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // 60000 bytes is small enough that the saved stream reaches it within the 20000 wait
        // below.
        struct rlimit limit = {60000, 60000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Events::instance().clear();
        const int h = ZK_Login(g_sim->device(0).c_str(), 8091, "admin", "pw");
        ZK_StreamParam p{554, 1, 0, nullptr};
        // A lambda without captures converts to the plain function pointer that ZK_RealPlay takes.
        const int s = ZK_RealPlay(
                h, [](int, int, const char *, int, ZK_FrameInfo *) { return 0; }, &p);
        // Exit code 10 covers a failed log-in, a failed stream and a saver that did not start.
        if (h <= 0 || s <= 0 || ZK_StartSaveStream(s, dir.c_str(), 1800, 6000) != 0)
            std::_Exit(10);
        const bool reported = Events::instance().waitFor(
                [&] { return Events::instance().hasStatus(s, ZK_STATUS_WRITE_FAILED); }, 20000);
        ZK_StopSaveStream(s);
        ZK_StopRealPlay(s);
        ZK_Logout(h);
        if (!reported)
            std::_Exit(11);
        for (const Event &e : Events::instance().snapshot(&Events::statuses))
            if (e.handle == s && e.code == ZK_STATUS_WRITE_FAILED
                && e.text.rfind(dir + "/", 0) != 0)
                std::_Exit(12);
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "10 no stream or saver, 11 no report, 12 report text";
    const auto files = filesIn(dir);
    ASSERT_GE(files.size(), 1u);
    // The files are read in the parent, which has no size limit.
    EXPECT_GT(readAll(dir + "/" + files[0]).pictures, 0)
            << "the first file keeps what reached the disk";
}

TEST(SaveStream, LiveStreamIsSavedUntilStopped)
{
    int h = ZK_Login(g_sim->device(0).c_str(), 8091, "admin", "pw");
    ASSERT_GT(h, 0);
    // The callback must be a lambda without captures to convert to a function pointer, so the
    // counter it bumps is static.
    static std::atomic<int> frames{0};
    ZK_StreamParam p{554, 1, 1, nullptr};
    int s = ZK_RealPlay(
            h,
            [](int, int type, const char *, int, ZK_FrameInfo *) {
                if (type == ZK_DATA_VIDEO)
                    ++frames;
                return 0;
            },
            &p);
    ASSERT_GT(s, 0);
    // Saving starts only after video is already flowing, so the stream is live when the saver
    // opens.
    ASSERT_TRUE(Events::poll([] { return frames.load() > 0; }));
    std::string dir = tempDir();
    ASSERT_EQ(ZK_StartSaveStream(s, dir.c_str(), 1800, 6000), 0);
    int at = frames.load();
    // 75 further video frames is about three seconds at the camera's 25 frames a second.
    ASSERT_TRUE(Events::poll([&] { return frames.load() > at + 75; }));
    ASSERT_EQ(ZK_StopSaveStream(s), 0);
    // A second stop on the same stream must fail, because the saver is already gone.
    EXPECT_NE(ZK_StopSaveStream(s), 0);
    auto files = filesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    ReadBack r = readAll(dir + "/" + files[0]);
    EXPECT_GE(r.pictures, 40) << "from the first key frame on (one a second)";
    EXPECT_GT(r.sounds, 0);
    ZK_StopRealPlay(s);
    ZK_Logout(h);
}
