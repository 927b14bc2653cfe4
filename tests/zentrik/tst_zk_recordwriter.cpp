// The record writer and the local-file readers through the ZK_ API: names
// from the file-name callback (on the library's thread, ".mp4" appended),
// cutting by length, every frame read back, seek and position; stream saving
// of a live stream.
#include "Events.h"
#include "SimEnvironment.h"
#include "SimProcess.h"
#include "TestClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

using namespace simtest;

namespace {

std::unique_ptr<SimProcess> g_sim;
std::vector<std::string> g_tempDirs; // removed at the end
const char *kCam = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": true, "audioCodec": "AAC",
  "main": "320x180", "sub": "160x96", "fps": 25, "keyInterval": 25})";

const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(
    g_sim,
    [] {
        return std::make_unique<SimProcess>(std::vector<std::string>{kCam});
    },
    [] {
        for (const auto &d : g_tempDirs)
            std::filesystem::remove_all(d);
    }));

std::string tempDir()
{
    char dir[] = "/tmp/zk_rw_XXXXXX";
    if (!::mkdtemp(dir))
        return "/tmp/zk_rw_failed";
    g_tempDirs.push_back(dir);
    return dir;
}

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

ZK_MediaHeader headerOf(const zentrik::record::MediaDescription &m, bool withAudio)
{
    ZK_MediaHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.magic, "ZKMH", 4);
    h.version = 1;
    h.hasVideo = 1;
    std::strncpy(h.video.name, m.videoCodec.c_str(), sizeof h.video.name - 1);
    h.video.width = m.width;
    h.video.height = m.height;
    h.video.frameRate = m.frameRate;
    h.video.keyInterval = m.keyInterval;
    size_t n = std::min(m.videoExtra.size(), sizeof h.video.extra);
    std::memcpy(h.video.extra, m.videoExtra.data(), n);
    h.video.extraLength = int(n);
    if (withAudio) {
        h.hasAudio = 1;
        std::strncpy(h.audio.name, m.audioCodec.c_str(), sizeof h.audio.name - 1);
        h.audio.sampleRate = m.sampleRate;
        h.audio.sampleBits = 16;
        h.audio.channels = m.channels;
    }
    return h;
}

struct NameLog {
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<int> writers;
    std::atomic<bool> onCallerThread{false};
    std::thread::id caller;
    int next = 0;
};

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

struct ReadBack {
    int pictures = 0, keys = 0, sounds = 0;
    int64_t lastVideoMs = -1;
    bool rising = true;
};

ReadBack readAll(const std::string &path, char *videoHeader = nullptr, char *audioHeader = nullptr)
{
    ReadBack r;
    int f = ZK_OpenRecordFile(path.c_str(), videoHeader, audioHeader);
    EXPECT_GT(f, 0) << path;
    if (f <= 0)
        return r;
    int isVideo = 0, length = 0, type = 0;
    char *data = nullptr;
    int64_t ts = 0, dur = 0;
    while (ZK_ReadRecordFrame(f, &isVideo, &data, &length, &ts, &dur, &type) == 0) {
        EXPECT_GT(length, 0);
        if (isVideo) {
            ++r.pictures;
            r.keys += type != 0;
            r.rising = r.rising && ts > r.lastVideoMs;
            r.lastVideoMs = ts;
        } else {
            ++r.sounds;
            EXPECT_EQ(type, 0) << "sound frames carry frame type 0";
        }
    }
    ZK_CloseRecordFile(f);
    return r;
}

} // namespace

TEST(RecordWriter, NamesFromTheCallbackCutByLengthAndEveryFrameReadsBack)
{
    ClipSpec clipParams;
    clipParams.seconds = 7;
    clipParams.keyEvery = 25;
    const Clip &clip = testClip(clipParams);
    ZK_MediaHeader header = headerOf(clip.media, true);
    std::string dir = tempDir() + "/20261214";
    NameLog log;
    log.caller = std::this_thread::get_id();
    int w = ZK_StartRecordWriter(&header, dir.c_str(), 3, -1, 0, &nameFile, &log);
    ASSERT_GT(w, 0);
    const double base = 1.7e12;
    for (const ClipFrame &f : clip.frames)
        ASSERT_EQ(ZK_Loc_InputRecordStream(w, reinterpret_cast<const char *>(f.data.data()), int(f.data.size()),
                                           f.isVideo ? 1 : 0, f.keyFrame ? 1 : 0, base + double(f.timeMs)),
                  0);
    ASSERT_EQ(ZK_StopRecordWriter(w), 0);
    EXPECT_NE(ZK_Loc_InputRecordStream(w, "x", 1, 1, 1, base), 0) << "a stopped writer takes nothing";
    EXPECT_NE(ZK_Loc_InputRecordStream(0, "x", 1, 1, 1, base), 0);

    // 7 s cut every 3 s at key frames: three files, named by the callback
    // (".mp4" appended), the callback on the library's thread.
    std::vector<std::string> files = filesIn(dir);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files, (std::vector<std::string>{"093000-av-0.mp4", "093001-av-0.mp4", "093002-av-0.mp4"}));
    EXPECT_FALSE(log.onCallerThread.load());
    for (int writer : log.writers)
        EXPECT_EQ(writer, w);

    ReadBack total;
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
    EXPECT_EQ(ZK_GetRecordTimeFromFile((dir + "/" + files[0]).c_str()), 3);

    // Seek goes to the key frame at or before the time; the position follows.
    int f = ZK_OpenRecordFile((dir + "/" + files[0]).c_str(), nullptr, nullptr);
    ASSERT_GT(f, 0);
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
    ClipSpec clipParams;
    clipParams.seconds = 2;
    const Clip &clip = testClip(clipParams);
    ZK_MediaHeader header = headerOf(clip.media, false); // the engine zeroes has-audio
    std::string dir = tempDir();
    int w = ZK_StartRecordWriter(&header, dir.c_str(), 600, -1, 1, nullptr, nullptr);
    ASSERT_GT(w, 0);
    for (const ClipFrame &f : clip.frames)
        ZK_Loc_InputRecordStream(w, reinterpret_cast<const char *>(f.data.data()), int(f.data.size()),
                                 f.isVideo ? 1 : 0, f.keyFrame ? 1 : 0, 1.7e12 + double(f.timeMs));
    ZK_StopRecordWriter(w);
    auto files = filesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].substr(6), "-vv-1.mp4") << "the writer's own name without a callback";
    ReadBack r = readAll(dir + "/" + files[0]);
    EXPECT_EQ(r.pictures, clip.videoCount());
    EXPECT_EQ(r.sounds, 0);
}

// A child whose files may not grow beyond 150 kB (the disk is full, as far as
// it can tell): ZK_Loc_InputRecordStream reports the failure, the writer goes
// on in a new file at the next key frame, and every file plays.
TEST(RecordWriter, FullDiskIsReportedAndRecordingGoesOnInANewFile)
{
    ClipSpec clipParams;
    clipParams.seconds = 6;
    const Clip &clip = testClip(clipParams);
    ZK_MediaHeader header = headerOf(clip.media, true);
    std::string dir = tempDir();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {150000, 150000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int w = ZK_StartRecordWriter(&header, dir.c_str(), 600, -1, 0, nullptr, nullptr);
        if (w <= 0)
            std::_Exit(10);
        int failures = 0;
        for (const ClipFrame &f : clip.frames) {
            failures += ZK_Loc_InputRecordStream(w, reinterpret_cast<const char *>(f.data.data()),
                                                 int(f.data.size()), f.isVideo ? 1 : 0, f.keyFrame ? 1 : 0,
                                                 1.7e12 + double(f.timeMs)) != 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a live pace, so failures surface
        }
        ZK_StopRecordWriter(w);
        std::_Exit(failures > 0 ? 0 : 11);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "no failure reported";
    auto files = filesIn(dir);
    ASSERT_GE(files.size(), 2u) << "a new file after the failure";
    int pictures = 0;
    for (const std::string &name : files) {
        ReadBack r = readAll(dir + "/" + name);
        EXPECT_GE(r.keys, 1) << name;
        pictures += r.pictures;
    }
    EXPECT_GT(pictures, clip.videoCount() / 2);
    EXPECT_LT(pictures, clip.videoCount());
}

TEST(SaveStream, LiveStreamIsSavedUntilStopped)
{
    int h = ZK_Login(g_sim->device(0).c_str(), 8091, "admin", "pw");
    ASSERT_GT(h, 0);
    static std::atomic<int> frames{0};
    ZK_StreamParam p{554, 1, 1, nullptr};
    int s = ZK_RealPlay(h, [](int, int type, const char *, int, ZK_FrameInfo *) {
        if (type == ZK_DATA_VIDEO)
            ++frames;
        return 0;
    }, &p);
    ASSERT_GT(s, 0);
    ASSERT_TRUE(Events::poll([] { return frames.load() > 0; }));
    std::string dir = tempDir();
    ASSERT_EQ(ZK_StartSaveStream(s, dir.c_str(), 1800, 6000), 0);
    int at = frames.load();
    ASSERT_TRUE(Events::poll([&] { return frames.load() > at + 75; }));
    ASSERT_EQ(ZK_StopSaveStream(s), 0);
    EXPECT_NE(ZK_StopSaveStream(s), 0);
    auto files = filesIn(dir);
    ASSERT_EQ(files.size(), 1u);
    ReadBack r = readAll(dir + "/" + files[0]);
    EXPECT_GE(r.pictures, 40) << "from the first key frame on (one a second)";
    EXPECT_GT(r.sounds, 0);
    ZK_StopRealPlay(s);
    ZK_Logout(h);
}
