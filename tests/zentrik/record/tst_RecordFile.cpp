// Record container: what the writer stores comes back from the reader, frame
// by frame; files cut by length, by a crash or by truncation stay readable.
#include "AacAdts.h"
#include "Adts.h"
#include "AnnexB.h"
#include "Mp4Boxes.h"
#include "RecordFile.h"
#include "TestClips.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zentrik::record;
namespace fs = std::filesystem;

namespace {

// A sender clock in ms since the epoch, as devices stamp their frames.
constexpr int64_t kSenderBaseMs = 1765000000000;

class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "zkrec-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!getenv("ZKREC_KEEP")) // set it to keep the files for a look
            fs::remove_all(m_path, ec);
    }
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

struct ReadFrame
{
    bool isVideo = false;
    std::vector<uint8_t> data;
    int64_t timeMs = 0;
    int64_t durationMs = 0;
    int frameType = 0;
};

std::vector<ReadFrame> readAll(RecordReader &reader)
{
    std::vector<ReadFrame> out;
    RecordFrame f;
    while (reader.readFrame(&f) == RecordOk) {
        ReadFrame r;
        r.isVideo = f.isVideo;
        r.data.assign(f.data, f.data + f.length);
        r.timeMs = f.timestampMs;
        r.durationMs = f.durationMs;
        r.frameType = f.frameType;
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<ReadFrame>
readFile(const std::string &path, MediaDescription *media = nullptr, int *openResult = nullptr)
{
    RecordReader reader;
    const int ret = reader.open(path, media);
    if (openResult)
        *openResult = ret;
    if (ret != RecordOk)
        return {};
    return readAll(reader);
}

std::vector<ReadFrame> ofKind(const std::vector<ReadFrame> &frames, bool video)
{
    std::vector<ReadFrame> out;
    for (const ReadFrame &f : frames) {
        if (f.isVideo == video)
            out.push_back(f);
    }
    return out;
}

std::vector<const ClipFrame *> ofKind(const Clip &clip, bool video)
{
    std::vector<const ClipFrame *> out;
    for (const ClipFrame &f : clip.frames) {
        if (f.isVideo == video)
            out.push_back(&f);
    }
    return out;
}

bool isParameterSet(bool hevc, const annexb::NalUnit &u)
{
    const int type = hevc ? (u.data[0] >> 1) & 0x3F : u.data[0] & 0x1F;
    return hevc ? (type >= 32 && type <= 34) : (type == 7 || type == 8);
}

// NAL unit payloads of an Annex-B access unit, parameter sets left out: start
// code lengths may differ and the reader puts parameter sets in front of key
// frames even when the frame carries its own.
std::vector<std::vector<uint8_t>> nalPayloads(const std::vector<uint8_t> &data, bool hevc = false)
{
    std::vector<std::vector<uint8_t>> out;
    for (const annexb::NalUnit &u : annexb::split(data.data(), data.size())) {
        if (!isParameterSet(hevc, u))
            out.emplace_back(u.data, u.data + u.length);
    }
    return out;
}

bool hasParameterSets(const std::vector<uint8_t> &data, bool hevc)
{
    for (const annexb::NalUnit &u : annexb::split(data.data(), data.size())) {
        if (isParameterSet(hevc, u))
            return true;
    }
    return false;
}

// The whole file's bytes.
std::vector<uint8_t> fileBytes(const std::string &path)
{
    std::vector<uint8_t> bytes(fs::file_size(path));
    std::ifstream(path, std::ios::binary)
            .read(reinterpret_cast<char *>(bytes.data()), long(bytes.size()));
    return bytes;
}

std::vector<uint8_t> adtsPayload(const std::vector<uint8_t> &frame)
{
    adts::Frame adts;
    if (!adts::parseHeader(frame.data(), frame.size(), &adts))
        return {};
    return {frame.begin() + long(adts.headerLength), frame.begin() + long(adts.frameLength)};
}

int writeFrames(RecordWriter &writer,
                const Clip &clip,
                int64_t baseMs,
                size_t from = 0,
                size_t to = SIZE_MAX)
{
    for (size_t i = from; i < std::min(to, clip.frames.size()); ++i) {
        const ClipFrame &f = clip.frames[i];
        const int ret = writer.write(
                f.isVideo, f.data.data(), f.data.size(), f.keyFrame, baseMs + f.timeMs);
        if (ret != RecordOk)
            return ret;
    }
    return RecordOk;
}

WriterOptions options(const std::string &folder, int fileSeconds = 0)
{
    WriterOptions o;
    o.folder = folder;
    o.fileSeconds = fileSeconds;
    return o;
}

std::string writeWholeClip(const Clip &clip, const TempDir &dir)
{
    RecordWriter writer;
    EXPECT_EQ(writer.open(clip.media, options(dir.path())), RecordOk);
    EXPECT_EQ(writeFrames(writer, clip, kSenderBaseMs), RecordOk);
    EXPECT_EQ(writer.close(), RecordOk);
    EXPECT_EQ(writer.paths().size(), 1u);
    return writer.paths().empty() ? std::string() : writer.paths().front();
}

// The length from the first and last fragment headers; -1 when that quick
// way does not apply to the file.
int64_t quickDurationMs(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    int64_t ms = -1;
    if (fd >= 0 && !fragmentedDurationMs(fd, int64_t(fs::file_size(path)), &ms))
        ms = -1;
    if (fd >= 0)
        close(fd);
    return ms;
}

// The length as the reader finds it by reading every fragment header.
int64_t readerDurationMs(const std::string &path)
{
    RecordReader reader;
    return reader.open(path) == RecordOk ? reader.durationMs() : -1;
}

// What an ordinary player sees: the format probed from the bytes, stream
// information read from the packets. Returns "<video codec>/<audio codec>".
std::string probeLikeAPlayer(const std::string &path, int64_t *durationMs)
{
    AVFormatContext *ctx = nullptr;
    if (avformat_open_input(&ctx, path.c_str(), nullptr, nullptr) < 0)
        return "not opened";
    std::string codecs = "not probed";
    if (avformat_find_stream_info(ctx, nullptr) >= 0) {
        std::string video;
        std::string audio;
        for (unsigned i = 0; i < ctx->nb_streams; ++i) {
            const AVCodecParameters *par = ctx->streams[i]->codecpar;
            (par->codec_type == AVMEDIA_TYPE_VIDEO ? video : audio)
                    = avcodec_get_name(par->codec_id);
        }
        codecs = video + "/" + audio;
        *durationMs = ctx->duration == AV_NOPTS_VALUE ? -1 : ctx->duration / 1000;
    }
    avformat_close_input(&ctx);
    return codecs;
}

// ---------------------------------------------------------------------------
// Write, then read back every frame.

struct RoundTripCase
{
    const char *name;
    ClipParams clipParams;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RoundTrip, EveryFrameComesBack)
{
    const ClipParams clipParams = GetParam().clipParams;
    const bool hevc = clipParams.video == "H265";
    const Clip &clip = testClip(clipParams);
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);
    ASSERT_FALSE(path.empty());

    int64_t probedMs = 0;
    const std::string probed = std::string(clipParams.video == "H265" ? "hevc"
                                           : clipParams.video.empty() ? ""
                                                                      : "h264")
                               + "/" + (clipParams.audio.empty() ? "" : "aac");
    EXPECT_EQ(probeLikeAPlayer(path, &probedMs), probed);
    EXPECT_NEAR(double(probedMs), clipParams.seconds * 1000.0, 200.0);
    EXPECT_GT(quickDurationMs(path), 0);
    EXPECT_EQ(quickDurationMs(path), readerDurationMs(path));

    MediaDescription media;
    int openResult = 0;
    const std::vector<ReadFrame> frames = readFile(path, &media, &openResult);
    ASSERT_EQ(openResult, RecordOk);

    // Video: the same access units (same NAL units), times, key flags; the
    // last frame keeps its duration.
    const auto written = ofKind(clip, true);
    const auto video = ofKind(frames, true);
    EXPECT_EQ(media.videoCodec, clipParams.video);
    if (!clipParams.video.empty()) {
        EXPECT_EQ(media.width, 320);
        EXPECT_EQ(media.height, 180);
        EXPECT_EQ(media.frameRate, clipParams.fps);
        EXPECT_TRUE(annexb::startsWithStartCode(media.videoExtra.data(), media.videoExtra.size()));
        EXPECT_EQ(media.videoExtra, clip.media.videoExtra);
    }
    ASSERT_EQ(video.size(), written.size());
    std::vector<std::vector<uint8_t>> units;
    for (size_t i = 0; i < video.size(); ++i) {
        SCOPED_TRACE("video frame " + std::to_string(i));
        EXPECT_EQ(video[i].timeMs, written[i]->timeMs);
        EXPECT_EQ(video[i].frameType, written[i]->keyFrame ? 1 : 0);
        EXPECT_EQ(video[i].durationMs, 1000 / clipParams.fps);
        EXPECT_EQ(nalPayloads(video[i].data, hevc), nalPayloads(written[i]->data, hevc));
        if (written[i]->keyFrame) {
            EXPECT_TRUE(hasParameterSets(video[i].data, hevc));
        }
        units.push_back(video[i].data);
    }
    if (!clipParams.video.empty()) {
        EXPECT_EQ(decodePictures(clipParams.video, units), int(units.size()));
    }

    // Audio: ADTS frames out, frame type 0, times rising.
    const auto audio = ofKind(frames, false);
    const auto writtenAudio = ofKind(clip, false);
    if (clipParams.audio.empty()) {
        EXPECT_TRUE(audio.empty());
        EXPECT_TRUE(media.audioCodec.empty());
        return;
    }
    EXPECT_EQ(media.audioCodec, "AAC");
    EXPECT_EQ(media.channels, 1);
    ASSERT_FALSE(audio.empty());
    // The sound is the clip's 440 Hz tone at 0.3 (RMS 0.21): 880 sign changes a
    // second (a little less over the encoder's silent lead-in and tail).
    std::vector<std::vector<uint8_t>> sound;
    for (const ReadFrame &f : audio)
        sound.push_back(f.data);
    const SoundCheck heard = decodeSound(sound, media.sampleRate);
    EXPECT_GT(heard.samples, 0);
    EXPECT_NEAR(heard.rms, 0.21, 0.05);
    EXPECT_NEAR(heard.crossingsPerSecond, 880.0, 100.0);
    for (size_t i = 0; i < audio.size(); ++i) {
        SCOPED_TRACE("audio frame " + std::to_string(i));
        EXPECT_EQ(audio[i].frameType, 0);
        EXPECT_FALSE(adtsPayload(audio[i].data).empty());
        if (i > 0) {
            EXPECT_GT(audio[i].timeMs, audio[i - 1].timeMs);
        }
        EXPECT_GT(audio[i].durationMs, 0);
    }
    if (clipParams.audio == "AAC") {
        EXPECT_EQ(media.sampleRate, clipParams.audioRate);
        ASSERT_EQ(audio.size(), writtenAudio.size());
        for (size_t i = 0; i < audio.size(); ++i) {
            SCOPED_TRACE("audio frame " + std::to_string(i));
            EXPECT_EQ(audio[i].timeMs, writtenAudio[i]->timeMs);
            EXPECT_EQ(adtsPayload(audio[i].data), adtsPayload(writtenAudio[i]->data));
        }
    } else {
        // G.711 became AAC: the whole clip's sound is there (one frame of
        // 1024 samples is 128 ms at 8 kHz).
        EXPECT_EQ(media.sampleRate, 8000);
        const int64_t writtenEndMs = writtenAudio.back()->timeMs + 40;
        const int64_t readEndMs = audio.back().timeMs + audio.back().durationMs;
        EXPECT_GE(readEndMs, writtenEndMs);
        EXPECT_LE(readEndMs, writtenEndMs + 300);
        EXPECT_LE(audio.front().timeMs, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Media,
        RoundTrip,
        ::testing::Values(RoundTripCase{"H264_AAC", {"H264", "AAC", 3, 25, 25, 16000}},
                          RoundTripCase{"H265_AAC", {"H265", "AAC", 3, 25, 25, 16000}},
                          RoundTripCase{"H264_only", {"H264", "", 3, 25, 25, 16000}},
                          RoundTripCase{"H264_AAC_44k", {"H264", "AAC", 2, 20, 20, 44100}},
                          RoundTripCase{"H264_G711A", {"H264", "G711A", 3, 25, 25, 8000}},
                          RoundTripCase{"H264_G711U", {"H264", "G711U", 3, 25, 25, 8000}},
                          RoundTripCase{"AAC_only", {"", "AAC", 3, 25, 25, 16000}}),
        [](const ::testing::TestParamInfo<RoundTripCase> &info) {
            return std::string(info.param.name);
        });

// ---------------------------------------------------------------------------
// Seeking by seconds from the file's start.

TEST(RecordReaderSeek, LandsOnTheKeyFrameAtOrBefore)
{
    const Clip &clip = testClip({"H264", "AAC", 6, 25, 25, 16000});
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);

    struct Case
    {
        double seconds;
        int result;          // of the first read after the seek
        int64_t frameMs;     // time of the first video frame then
        int positionSeconds; // position right after the seek
    };
    const Case cases[] = {
            {0.0, RecordOk, 0, 0},
            {2.5, RecordOk, 2000, 2},
            {3.0, RecordOk, 3000, 3},
            {5.99, RecordOk, 5000, 5},
            {-4.0, RecordOk, 0, 0},
            {0.96, RecordOk, 0, 0},
            {6.0, RecordOk, 5000, 6},
            {6.02, RecordEnd, 0, 6},
            {100.0, RecordEnd, 0, 6},
            {1.0, RecordOk, 1000, 1},
    };
    RecordReader reader;
    ASSERT_EQ(reader.open(path), RecordOk);
    // The sound runs a little longer than the pictures: 94 frames of 64 ms.
    EXPECT_EQ(reader.durationMs(), 6016);
    for (const Case &c : cases) {
        SCOPED_TRACE("seek to " + std::to_string(c.seconds));
        ASSERT_EQ(reader.seek(c.seconds), RecordOk);
        EXPECT_EQ(reader.positionSeconds(), c.positionSeconds);
        RecordFrame f;
        int ret = reader.readFrame(&f);
        while (ret == RecordOk && !f.isVideo)
            ret = reader.readFrame(&f);
        ASSERT_EQ(ret, c.result);
        if (ret != RecordOk)
            continue;
        EXPECT_EQ(f.timestampMs, c.frameMs);
        EXPECT_EQ(f.frameType, 1);
        EXPECT_EQ(reader.positionSeconds(), int(c.frameMs / 1000));
        // Reading goes on frame by frame from there.
        int64_t last = f.timestampMs;
        for (int n = 0; n < 30 && reader.readFrame(&f) == RecordOk;) {
            if (!f.isVideo)
                continue;
            EXPECT_EQ(f.timestampMs, last + 40);
            last = f.timestampMs;
            ++n;
        }
    }
}

// The pump of a fast replay reads the position and seeks ahead again and
// again; it must reach the end of the file.
TEST(RecordReaderSeek, JumpingAheadReachesTheEnd)
{
    const Clip &clip = testClip({"H264", "AAC", 6, 25, 25, 16000});
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);
    RecordReader reader;
    ASSERT_EQ(reader.open(path), RecordOk);
    RecordFrame f;
    int reads = 0;
    while (reader.readFrame(&f) == RecordOk && ++reads < 1000) {
        if (f.isVideo) {
            ASSERT_EQ(reader.seek(reader.positionSeconds() + 2), RecordOk);
        }
    }
    EXPECT_LT(reads, 1000);
}

TEST(RecordReaderSeek, SeekWhileAnotherThreadReads)
{
    const Clip &clip = testClip({"H264", "AAC", 6, 25, 25, 16000});
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);
    RecordReader reader;
    ASSERT_EQ(reader.open(path), RecordOk);
    std::atomic<bool> stop{false};
    std::thread seeker([&] {
        for (int i = 0; i < 200 && !stop; ++i)
            reader.seek(i % 6);
    });
    RecordFrame f;
    int reads = 0;
    for (; reads < 2000; ++reads) {
        if (reader.readFrame(&f) != RecordOk)
            break;
        ASSERT_NE(f.data, nullptr);
        ASSERT_GT(f.length, 0u);
    }
    stop = true;
    seeker.join();
}

// ---------------------------------------------------------------------------
// Length of files.

TEST(RecordFileDuration, FilesAndFailures)
{
    TempDir dir;
    const std::string sixSeconds = writeWholeClip(testClip({"H264", "AAC", 6, 25, 25, 16000}), dir);
    TempDir dir2;
    const std::string threeSeconds = writeWholeClip(testClip({"H264", "", 3, 25, 25, 16000}), dir2);
    {
        std::ofstream garbage(dir.file("garbage.mp4"));
        garbage << std::string(5000, 'x');
    }
    std::ofstream(dir.file("empty.mp4")).close();

    struct Case
    {
        std::string path;
        bool ok;
        int seconds;
    };
    const Case cases[] = {
            {sixSeconds, true, 6},
            {threeSeconds, true, 3},
            {dir.file("missing.mp4"), false, 0},
            {dir.file("garbage.mp4"), false, 0},
            {dir.file("empty.mp4"), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        const int seconds = RecordReader::durationSeconds(c.path);
        if (c.ok)
            EXPECT_EQ(seconds, c.seconds);
        else
            EXPECT_LT(seconds, 0);
    }
}

// ---------------------------------------------------------------------------
// Files cut by a crash.

std::vector<std::string> filesIn(const std::string &folder)
{
    std::vector<std::string> files;
    for (const auto &entry : fs::directory_iterator(folder))
        files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

struct CrashCase
{
    const char *name;
    int keyEvery;   // frames between key frames
    bool stopFirst; // the child stops writing before the kill, else it is killed while writing
};

class RecordCrash : public ::testing::TestWithParam<CrashCase>
{
};

// A child process writes the clip over and over and is killed, either at a
// point it reported or at a moment nobody knows. The file opens, and holds
// the frames as written up to its last complete fragment: fragments end at
// key frames and last at most two seconds.
TEST_P(RecordCrash, KilledWriterLeavesAPlayableFile)
{
    const CrashCase &c = GetParam();
    const Clip &clip = testClip({"H264", "AAC", 6, 25, c.keyEvery, 16000});
    TempDir dir;
    const size_t stopAt = clip.frames.size() * 3 / 4;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        RecordWriter writer;
        if (writer.open(clip.media, options(dir.path())) != RecordOk)
            _exit(1);
        const char ready = 'w';
        if (c.stopFirst) {
            if (writeFrames(writer, clip, kSenderBaseMs, 0, stopAt) != RecordOk)
                _exit(1);
            (void)!write(pipeFds[1], &ready, 1);
            for (;;)
                pause();
        }
        (void)!write(pipeFds[1], &ready, 1);
        for (int64_t loop = 0;; ++loop) {
            if (writeFrames(writer, clip, kSenderBaseMs + loop * 6000) != RecordOk)
                _exit(1);
        }
    }
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    close(pipeFds[0]);
    if (!c.stopFirst) {
        // Let it write some fragments, then kill it wherever it is.
        for (int i = 0; i < 5000; ++i) {
            const auto files = filesIn(dir.path());
            std::error_code ec;
            if (!files.empty() && fs::file_size(files.front(), ec) >= 400000)
                break;
            usleep(1000);
        }
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed on its own";

    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 1u);
    const auto frames = readFile(files[0]);
    const auto video = ofKind(frames, true);
    const auto written = ofKind(clip, true);
    ASSERT_FALSE(video.empty());
    for (size_t i = 0; i < video.size(); ++i) {
        const ClipFrame &w = *written[i % written.size()];
        ASSERT_EQ(video[i].timeMs, int64_t(i) * 40);
        ASSERT_EQ(video[i].frameType, w.keyFrame ? 1 : 0);
        ASSERT_EQ(nalPayloads(video[i].data), nalPayloads(w.data));
    }
    EXPECT_FALSE(ofKind(frames, false).empty());
    const int seconds = RecordReader::durationSeconds(files[0]);
    EXPECT_NEAR(seconds, double(video.size()) * 0.04, 1.0);
    const int64_t quickMs = quickDurationMs(files[0]);
    if (quickMs >= 0) { // the kill fell between two fragments
        EXPECT_EQ(quickMs, readerDurationMs(files[0]));
    }
    if (c.stopFirst) {
        // Everything before the last fragment boundary the child passed.
        int64_t lastKeyMs = 0;
        for (size_t i = 0; i < stopAt; ++i) {
            if (clip.frames[i].isVideo && clip.frames[i].keyFrame)
                lastKeyMs = clip.frames[i].timeMs;
        }
        const int64_t stopMs = clip.frames[stopAt - 1].timeMs;
        const int64_t mustHaveMs = std::max(lastKeyMs, stopMs - 2000 - 80);
        EXPECT_GE(int64_t(video.size()) * 40, mustHaveMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Kill,
                         RecordCrash,
                         ::testing::Values(CrashCase{"after_writing_key_every_1s", 25, true},
                                           CrashCase{"after_writing_key_every_5s", 125, true},
                                           CrashCase{"while_writing", 25, false}),
                         [](const ::testing::TestParamInfo<CrashCase> &info) {
                             return std::string(info.param.name);
                         });

// A child whose files may not grow beyond half the clip's bytes (the disk is
// full, as far as it can tell): the write that fails says so, the file keeps
// what it had, and the writer goes on in a new file at the next key frame.
// The limit follows the clip's size, so the disk fills mid-clip with key
// frames still to come however well the encoder packs the pictures.
TEST(RecordWriterFailure, FullDiskFailsTheWriteAndTheNextKeyFrameStartsAFile)
{
    const Clip &clip = testClip({"H264", "AAC", 6, 25, 25, 16000});
    const rlim_t fileLimit = rlim_t(clip.bytes() / 2);
    TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {fileLimit, fileLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        RecordWriter writer;
        if (writer.open(clip.media, options(dir.path())) != RecordOk)
            _exit(10);
        int failures = 0;
        for (const ClipFrame &f : clip.frames) {
            if (writer.write(f.isVideo,
                             f.data.data(),
                             f.data.size(),
                             f.keyFrame,
                             kSenderBaseMs + f.timeMs)
                != RecordOk)
                ++failures;
        }
        writer.close();
        _exit(failures > 0 && writer.paths().size() >= 2 ? 0 : 11);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "no failure seen, or no second file";

    const auto files = filesIn(dir.path());
    ASSERT_GE(files.size(), 2u);
    // Every file plays; together they hold frames in order, each file from a key frame.
    size_t total = 0;
    const auto written = ofKind(clip, true);
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        const auto video = ofKind(readFile(file), true);
        ASSERT_FALSE(video.empty());
        EXPECT_EQ(video.front().frameType, 1);
        total += video.size();
    }
    EXPECT_GT(total, written.size() / 2);
    EXPECT_LT(total, written.size());
}

// A file cut anywhere (power loss, a copy that stopped) opens or is refused,
// and what it yields is the start of what was written.
TEST(RecordTruncated, FilesCutAnywhereYieldAPrefix)
{
    const Clip &clip = testClip({"H264", "AAC", 6, 25, 25, 16000});
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);
    const auto fullSize = fs::file_size(path);
    const auto written = ofKind(clip, true);

    const double cuts[] = {0.01, 0.1, 0.33, 0.5, 0.77, 0.95, 0.999};
    size_t previousCount = 0;
    for (double cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string copy = dir.file("cut.mp4");
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        fs::resize_file(copy, uintmax_t(double(fullSize) * cut));
        int openResult = 0;
        const auto frames = readFile(copy, nullptr, &openResult);
        if (cut >= 0.1) {
            ASSERT_EQ(openResult, RecordOk);
        }
        const auto video = ofKind(frames, true);
        ASSERT_LE(video.size(), written.size());
        for (size_t i = 0; i < video.size(); ++i) {
            ASSERT_EQ(video[i].timeMs, written[i]->timeMs);
            ASSERT_EQ(nalPayloads(video[i].data), nalPayloads(written[i]->data));
        }
        EXPECT_GE(video.size(), previousCount);
        previousCount = video.size();
        if (cut >= 0.5) {
            EXPECT_GE(video.size(), size_t(double(written.size()) * cut) - 50);
        }
    }
}

// Header boxes whose counts do not fit their bytes (found by the fuzz
// target: a damaged sample count had the demuxer allocate and clear
// hundreds of megabytes, and loop for seconds): the view of the file ends
// before the damaged header, the frames before it read as usual.
struct BoxPath
{
    std::vector<std::string> types; // from the top level down
    int topIndex = 0;               // which top-level box of the first type (0: the first)
};

// Offset of the payload of the box at path in a file's bytes; 0 when missing.
size_t
payloadOffset(const std::vector<uint8_t> &file, const BoxPath &path, size_t *boxStart = nullptr)
{
    auto be32 = [&file](size_t at) {
        return (uint32_t(file[at]) << 24) | (uint32_t(file[at + 1]) << 16)
               | (uint32_t(file[at + 2]) << 8) | uint32_t(file[at + 3]);
    };
    size_t from = 0;
    size_t to = file.size();
    for (size_t level = 0; level < path.types.size(); ++level) {
        int skip = level == 0 ? path.topIndex : 0;
        size_t at = from;
        bool found = false;
        while (at + 8 <= to) {
            const uint32_t size = be32(at);
            if (size < 8 || at + size > to)
                return 0;
            if (std::string(reinterpret_cast<const char *>(&file[at + 4]), 4) == path.types[level]
                && skip-- == 0) {
                if (boxStart && level == 0)
                    *boxStart = at;
                from = at + 8;
                to = at + size;
                found = true;
                break;
            }
            at += size;
        }
        if (!found)
            return 0;
    }
    return from;
}

void putBe32(std::vector<uint8_t> &file, size_t at, uint32_t v)
{
    file[at] = uint8_t(v >> 24);
    file[at + 1] = uint8_t(v >> 16);
    file[at + 2] = uint8_t(v >> 8);
    file[at + 3] = uint8_t(v);
}

struct HeaderDamage
{
    const char *name;
    BoxPath path;
    size_t at;        // byte within the box's payload to overwrite
    uint32_t value;   // written there (big-endian)
    bool fileRefused; // the movie header itself is damaged
};

class RecordDamagedHeaders : public ::testing::TestWithParam<HeaderDamage>
{
};

TEST_P(RecordDamagedHeaders, ViewEndsBeforeTheDamagedHeader)
{
    const Clip &clip = testClip({"H264", "AAC", 3, 25, 25, 16000});
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);
    std::vector<uint8_t> file = fileBytes(path);
    const HeaderDamage &damage = GetParam();
    size_t topBox = 0;
    const size_t payload = payloadOffset(file, damage.path, &topBox);
    ASSERT_NE(payload, 0u) << "the box to damage is in the file";
    putBe32(file, payload + damage.at, damage.value);
    const std::string copy = dir.file("damaged.mp4");
    std::ofstream(copy, std::ios::binary)
            .write(reinterpret_cast<const char *>(file.data()), long(file.size()));

    const int fd = ::open(copy.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(readableLength(fd, int64_t(file.size())), int64_t(topBox));
    ::close(fd);
    int openResult = RecordOk;
    const auto frames = readFile(copy, nullptr, &openResult);
    if (damage.fileRefused) {
        EXPECT_NE(openResult, RecordOk);
        return;
    }
    // The fragments before the damaged one: one key frame a second, a
    // fragment each.
    const auto video = ofKind(frames, true);
    const auto written = ofKind(clip, true);
    ASSERT_FALSE(video.empty());
    ASSERT_LT(video.size(), written.size());
    for (size_t i = 0; i < video.size(); ++i)
        EXPECT_EQ(nalPayloads(video[i].data), nalPayloads(written[i]->data));
}

INSTANTIATE_TEST_SUITE_P(
        Fuzzed,
        RecordDamagedHeaders,
        ::testing::Values(
                // trun: flags word, then the sample count.
                HeaderDamage{
                        "trun_sample_count", {{"moof", "traf", "trun"}, 1}, 4, 0x05500000, false},
                HeaderDamage{"trun_sample_count_beyond_the_file",
                             {{"moof", "traf", "trun"}, 1},
                             4,
                             0xFFFFFFF0,
                             false},
                HeaderDamage{"box_size_in_fragment", {{"moof", "traf"}, 1}, 0, 0xFC000000, false},
                // stsz: flags word, sample size 0 (sizes listed), then the count.
                HeaderDamage{"stsz_entry_count",
                             {{"moov", "trak", "mdia", "minf", "stbl", "stsz"}, 0},
                             8,
                             0x10000000,
                             true},
                HeaderDamage{"stts_entry_count",
                             {{"moov", "trak", "mdia", "minf", "stbl", "stts"}, 0},
                             4,
                             0x40000000,
                             true},
                // The track header's type (its first child box) renamed: a track without a header.
                HeaderDamage{"track_without_header",
                             {{"moov", "trak"}, 0},
                             4,
                             0x746A6864 /* tjhd */,
                             true}),
        [](const ::testing::TestParamInfo<HeaderDamage> &info) {
            return std::string(info.param.name);
        });

// Files the fuzz target made that the reader once could not take: a
// fragment header inside the movie header, or a run standing on its own at
// the top level, counting 83 million samples (the demuxer allocated 2 GB), stream durations and
// index stamps whose sums do not fit 64 bits, and fragment runs of four thousand million samples
// without per-sample fields (the quick length counted them one by one).
struct FuzzFoundCase
{
    const char *file;
    int64_t viewEndsAt; // readableLength; -1: not looked at
};

class RecordFuzzFound : public ::testing::TestWithParam<FuzzFoundCase>
{
};

TEST_P(RecordFuzzFound, ReadWithoutFault)
{
    const FuzzFoundCase &c = GetParam();
    const std::string path = std::string(RECORD_CORPUS) + "/" + c.file;
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0) << path;
    const int64_t size = int64_t(fs::file_size(path));
    int64_t ms = 0;
    fragmentedDurationMs(fd, size, &ms);
    const int64_t view = readableLength(fd, size);
    if (c.viewEndsAt >= 0) {
        EXPECT_EQ(view, c.viewEndsAt);
    }
    ::close(fd);
    RecordReader::durationSeconds(path);
    RecordReader reader;
    MediaDescription media;
    if (reader.open(path, &media) != RecordOk)
        return;
    RecordFrame frame;
    int frames = 0;
    while (frames < 5000 && reader.readFrame(&frame) == RecordOk)
        ++frames;
    EXPECT_LT(frames, 5000);
}

INSTANTIATE_TEST_SUITE_P(Fuzzed,
                         RecordFuzzFound,
                         ::testing::Values(FuzzFoundCase{"fragment-inside-movie-header.mp4", 28},
                                           FuzzFoundCase{"duration-overflow-1.mp4", -1},
                                           FuzzFoundCase{"duration-overflow-2.mp4", -1},
                                           FuzzFoundCase{"duration-overflow-3.mp4", -1},
                                           FuzzFoundCase{"run-of-four-thousand-million-1.mp4", -1},
                                           FuzzFoundCase{"run-of-four-thousand-million-2.mp4", -1},
                                           FuzzFoundCase{"index-stamp-overflow.mp4", -1},
                                           FuzzFoundCase{"frame-stamp-overflow.mp4", -1},
                                           FuzzFoundCase{"run-outside-any-fragment.mp4", 10262}),
                         [](const ::testing::TestParamInfo<FuzzFoundCase> &info) {
                             std::string name = info.param.file;
                             for (char &ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// Damaged bytes in the headers or the media data: the reader and the quick
// length either refuse the file or read it, and come to an end.
TEST(RecordTruncated, DamagedFilesNeverCrashTheReader)
{
    const Clip &clip = testClip({"H264", "AAC", 3, 25, 25, 16000});
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);
    std::vector<char> original(fs::file_size(path));
    std::ifstream(path, std::ios::binary).read(original.data(), long(original.size()));
    uint32_t random = 12345;
    auto next = [&random]() {
        random = random * 1103515245u + 12345u;
        return random >> 8;
    };
    for (int round = 0; round < 60; ++round) {
        std::vector<char> damaged = original;
        // Most damage in the movie and first fragment headers, some anywhere.
        for (int i = 0; i < 8; ++i) {
            const size_t where = i < 6 ? next() % 1600 : next() % damaged.size();
            damaged[where] = char(next());
        }
        const std::string copy = dir.file("damaged.mp4");
        std::ofstream(copy, std::ios::binary | std::ios::trunc)
                .write(damaged.data(), long(damaged.size()));
        RecordReader::durationSeconds(copy);
        RecordReader reader;
        if (reader.open(copy) != RecordOk)
            continue;
        RecordFrame f;
        int frames = 0;
        while (frames < 100000 && reader.readFrame(&f) == RecordOk)
            ++frames;
        EXPECT_LT(frames, 100000) << "round " << round;
        reader.seek(1.5);
        reader.readFrame(&f);
    }
}

// ---------------------------------------------------------------------------
// Cutting into files by length, and their names.

TEST(RecordWriterFiles, CutsByLengthAtKeyFramesWithoutLosingFrames)
{
    const Clip &clip = testClip({"H264", "AAC", 7, 25, 25, 16000});
    TempDir dir;
    std::vector<std::string> names;
    WriterOptions o = options(dir.path(), 2);
    o.fileName = [&]() {
        names.push_back("file" + std::to_string(names.size()) + "-av-0");
        return names.back();
    };
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, o), RecordOk);
    ASSERT_EQ(writeFrames(writer, clip, kSenderBaseMs), RecordOk);
    ASSERT_EQ(writer.close(), RecordOk);

    const std::vector<std::string> expected
            = {"file0-av-0.mp4", "file1-av-0.mp4", "file2-av-0.mp4", "file3-av-0.mp4"};
    ASSERT_EQ(writer.paths().size(), expected.size());
    EXPECT_EQ(names.size(), expected.size());
    const int expectedSeconds[] = {2, 2, 2, 1};
    std::vector<ReadFrame> all;
    int64_t offsetMs = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(writer.paths()[i], dir.file(expected[i]));
        EXPECT_EQ(RecordReader::durationSeconds(writer.paths()[i]), expectedSeconds[i]);
        EXPECT_EQ(quickDurationMs(writer.paths()[i]), readerDurationMs(writer.paths()[i]));
        auto frames = readFile(writer.paths()[i]);
        ASSERT_FALSE(frames.empty());
        EXPECT_TRUE(frames.front().isVideo);
        EXPECT_EQ(frames.front().frameType, 1);
        EXPECT_EQ(frames.front().timeMs, 0);
        for (ReadFrame &f : frames) {
            if (f.isVideo)
                f.timeMs += offsetMs;
            all.push_back(std::move(f));
        }
        offsetMs += expectedSeconds[i] * 1000;
    }
    // Every video frame once, in order; every audio frame once.
    const auto video = ofKind(all, true);
    const auto written = ofKind(clip, true);
    ASSERT_EQ(video.size(), written.size());
    for (size_t i = 0; i < video.size(); ++i) {
        EXPECT_EQ(video[i].timeMs, written[i]->timeMs);
        EXPECT_EQ(video[i].durationMs, 40);
    }
    EXPECT_EQ(ofKind(all, false).size(), ofKind(clip, false).size());
}

TEST(RecordWriterFiles, SizeLimitCutsAtKeyFrames)
{
    const Clip &clip = testClip({"H264", "AAC", 7, 25, 25, 16000});
    TempDir dir;
    WriterOptions o = options(dir.path());
    o.maxFileBytes = 60000;
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, o), RecordOk);
    ASSERT_EQ(writeFrames(writer, clip, kSenderBaseMs), RecordOk);
    ASSERT_EQ(writer.close(), RecordOk);
    ASSERT_GE(writer.paths().size(), 3u);
    size_t videoFrames = 0;
    for (size_t i = 0; i < writer.paths().size(); ++i) {
        SCOPED_TRACE(writer.paths()[i]);
        const auto video = ofKind(readFile(writer.paths()[i]), true);
        ASSERT_FALSE(video.empty());
        EXPECT_EQ(video.front().frameType, 1);
        videoFrames += video.size();
        if (i + 1 < writer.paths().size()) {
            EXPECT_GE(fs::file_size(writer.paths()[i]), 60000u);
        }
    }
    EXPECT_EQ(videoFrames, size_t(clip.videoCount()));
}

struct NameCase
{
    const char *name;
    std::vector<std::string> answers; // of the provider, one per file
    std::vector<std::string> files;   // expected file names
};

class RecordWriterNames : public ::testing::TestWithParam<NameCase>
{
};

// The clock is 23:59:58 local time at the first file, two seconds later at
// the next: the writer's own names follow it through midnight.
TEST_P(RecordWriterNames, NamesFromTheProvider)
{
    setenv("TZ", "UTC", 1);
    tzset();
    const NameCase &c = GetParam();
    const Clip &clip = testClip({"H264", "AAC", 4, 25, 25, 16000});
    TempDir dir;
    // 2025-12-06 23:59:58 UTC
    int64_t clockMs = 1765065598000;
    size_t asked = 0;
    WriterOptions o = options(dir.path(), 2);
    o.stream = 1;
    o.clockMs = [&]() { return clockMs; };
    o.fileName = [&]() {
        const std::string answer = asked < c.answers.size() ? c.answers[asked] : std::string();
        ++asked;
        return answer;
    };
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, o), RecordOk);
    for (const ClipFrame &f : clip.frames) {
        clockMs = 1765065598000 + f.timeMs;
        ASSERT_EQ(writer.write(f.isVideo,
                               f.data.data(),
                               f.data.size(),
                               f.keyFrame,
                               kSenderBaseMs + f.timeMs),
                  RecordOk);
    }
    ASSERT_EQ(writer.close(), RecordOk);
    ASSERT_EQ(writer.paths().size(), c.files.size());
    for (size_t i = 0; i < c.files.size(); ++i) {
        EXPECT_EQ(writer.paths()[i], dir.file(c.files[i]));
        EXPECT_GT(RecordReader::durationSeconds(writer.paths()[i]), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers,
                         RecordWriterNames,
                         ::testing::Values(NameCase{"client_names",
                                                    {"235958-av-0", "000000-av-0"},
                                                    {"235958-av-0.mp4", "000000-av-0.mp4"}},
                                           NameCase{"suffix_kept",
                                                    {"235958-av-0.mp4", "x.MP4"},
                                                    {"235958-av-0.mp4", "x.MP4"}},
                                           NameCase{"blank_gets_own_name",
                                                    {"", "   "},
                                                    {"235958-av-1.mp4", "000000-av-1.mp4"}},
                                           NameCase{"same_name_never_overwrites",
                                                    {"120000-av-0", "120000-av-0"},
                                                    {"120000-av-0.mp4", "120000-av-0-1.mp4"}},
                                           NameCase{"separators_stay_in_the_folder",
                                                    {"../up", "a/b"},
                                                    {".._up.mp4", "a_b.mp4"}},
                                           NameCase{"text_after_nul_ignored",
                                                    {std::string("093000-vv-0\0junk", 16), "1"},
                                                    {"093000-vv-0.mp4", "1.mp4"}}),
                         [](const ::testing::TestParamInfo<NameCase> &info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// What the sender's clock and stream may do.

TEST(RecordWriterInput, SenderClockSteppingBackKeepsTimesRising)
{
    const Clip &clip = testClip({"H264", "AAC", 4, 25, 25, 16000});
    TempDir dir;
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, options(dir.path())), RecordOk);
    for (const ClipFrame &f : clip.frames) {
        // After two seconds the sender's clock is set back by an hour.
        const int64_t stamp = kSenderBaseMs + f.timeMs - (f.timeMs >= 2000 ? 3600000 : 0);
        ASSERT_EQ(writer.write(f.isVideo, f.data.data(), f.data.size(), f.keyFrame, stamp),
                  RecordOk);
    }
    ASSERT_EQ(writer.close(), RecordOk);
    const auto frames = readFile(writer.paths().at(0));
    const auto video = ofKind(frames, true);
    ASSERT_EQ(video.size(), size_t(clip.videoCount()));
    for (size_t i = 1; i < video.size(); ++i)
        EXPECT_GT(video[i].timeMs, video[i - 1].timeMs);
    EXPECT_LE(video.back().timeMs, 4200);
    EXPECT_EQ(ofKind(frames, false).size(), size_t(clip.audioCount()));
}

// Sender times that used to overflow the writer's arithmetic or trip the
// muxer: from the second second on, the frames carry one of them. Every
// frame still lands in a file that plays, with rising times and no gap beyond
// the writer's limit, and the jump is noted once per file.
struct StampCase
{
    const char *name;
    int64_t (*stamp)(size_t index, int64_t clipMs);
    bool noted; // the writer tells of it
};

int64_t afterOneSecond(int64_t clipMs, int64_t bad)
{
    return clipMs < 1000 ? kSenderBaseMs + clipMs : bad;
}

class RecordWriterStamps : public ::testing::TestWithParam<StampCase>
{
};

TEST_P(RecordWriterStamps, EveryFrameLandsInAFileThatPlays)
{
    const Clip &clip = testClip({"H264", "AAC", 4, 25, 25, 16000});
    TempDir dir;
    std::vector<std::string> notes;
    WriterOptions o = options(dir.path(), 2);
    o.onNote = [&notes](const std::string &text) { notes.push_back(text); };
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, o), RecordOk);
    for (size_t i = 0; i < clip.frames.size(); ++i) {
        const ClipFrame &f = clip.frames[i];
        ASSERT_EQ(writer.write(f.isVideo,
                               f.data.data(),
                               f.data.size(),
                               f.keyFrame,
                               GetParam().stamp(i, f.timeMs)),
                  RecordOk)
                << "frame " << i;
    }
    ASSERT_EQ(writer.close(), RecordOk);
    size_t pictures = 0;
    for (const std::string &path : writer.paths()) {
        SCOPED_TRACE(path);
        const auto video = ofKind(readFile(path), true);
        ASSERT_FALSE(video.empty());
        EXPECT_EQ(video.front().frameType, 1);
        for (size_t i = 1; i < video.size(); ++i) {
            EXPECT_GT(video[i].timeMs, video[i - 1].timeMs);
            EXPECT_LE(video[i].timeMs - video[i - 1].timeMs, 10 * 60 * 1000);
        }
        pictures += video.size();
    }
    EXPECT_EQ(pictures, size_t(clip.videoCount()));
    if (GetParam().noted) {
        EXPECT_GE(notes.size(), 1u);
        EXPECT_LE(notes.size(), writer.paths().size()) << "at most once per file";
    }
}

INSTANTIATE_TEST_SUITE_P(
        Sender,
        RecordWriterStamps,
        ::testing::Values(
                StampCase{"int64Max",
                          [](size_t, int64_t ms) { return afterOneSecond(ms, INT64_MAX); },
                          true},
                StampCase{"int64Min",
                          [](size_t, int64_t ms) { return afterOneSecond(ms, INT64_MIN); },
                          true},
                StampCase{"nearInt64Max",
                          [](size_t, int64_t ms) {
                              return afterOneSecond(ms, INT64_MAX - 5000 + ms);
                          },
                          true},
                StampCase{"plus1e13",
                          [](size_t, int64_t ms) { return afterOneSecond(ms, int64_t(1e13) + ms); },
                          true},
                StampCase{
                        "minus1e13",
                        [](size_t, int64_t ms) { return afterOneSecond(ms, -int64_t(1e13) + ms); },
                        true},
                StampCase{"alternatingJumps",
                          [](size_t i, int64_t ms) {
                              return kSenderBaseMs + ms
                                     + ((i & 1) ? int64_t(1e12) : -int64_t(1e12));
                          },
                          true},
                StampCase{"randomBits",
                          [](size_t i, int64_t ms) {
                              uint64_t x = 0x9E3779B97F4A7C15ull * (i + 1);
                              x ^= x >> 31;
                              return ms < 1000 ? kSenderBaseMs + ms
                                               : int64_t(x * 0xBF58476D1CE4E5B9ull);
                          },
                          true},
                StampCase{"pauseOfAMinute",
                          [](size_t, int64_t ms) {
                              return kSenderBaseMs + ms + (ms >= 2000 ? 60000 : 0);
                          },
                          false}),
        [](const ::testing::TestParamInfo<StampCase> &info) {
            return std::string(info.param.name);
        });

// The disk fills up under the writer (played at its file layer): the failed
// write says so, the file's path and the system's error are reported once
// per failure, the file keeps its complete fragments, and once there is room
// again the next key frame starts a new file (a later failure is news again).
TEST(RecordWriterFailure, FullDiskAtTheFileLayerIsReportedOncePerFailure)
{
    const Clip &clip = testClip({"H264", "AAC", 8, 25, 25, 16000});
    TempDir dir;
    std::atomic<long> room{60000};
    std::vector<std::pair<std::string, std::string>> reports;
    WriterOptions o = options(dir.path());
    o.onWriteFailure = [&reports](const std::string &path, const std::string &error) {
        reports.emplace_back(path, error);
    };
    o.writeBytes = [&room](int fd, const uint8_t *data, size_t size) -> long {
        const long allowed = std::min<long>(long(size), room.load());
        if (allowed <= 0)
            return -ENOSPC;
        room -= allowed;
        return long(::write(fd, data, size_t(allowed)));
    };
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, o), RecordOk);
    int failures = 0;
    bool refilled = false;
    for (const ClipFrame &f : clip.frames) {
        if (!refilled && f.timeMs >= 4000) {
            refilled = true;
            ASSERT_EQ(reports.size(), 1u) << "one report for the whole failure, not one per frame";
            room = 60000; // room again, and then full again
        }
        if (writer.write(
                    f.isVideo, f.data.data(), f.data.size(), f.keyFrame, kSenderBaseMs + f.timeMs)
            != RecordOk)
            ++failures;
    }
    writer.close();
    EXPECT_GT(failures, 0) << "the failed writes say so";
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_GE(writer.paths().size(), 2u);
    EXPECT_EQ(reports[0].first, writer.paths()[0]);
    EXPECT_EQ(reports[0].second, std::strerror(ENOSPC));
    for (const std::string &path : writer.paths()) {
        SCOPED_TRACE(path);
        const auto video = ofKind(readFile(path), true);
        ASSERT_FALSE(video.empty()) << "each file keeps what reached the disk";
        EXPECT_EQ(video.front().frameType, 1);
    }
}

// A folder where no file can be created: the first frame's file fails and
// the report names the file that could not be created.
TEST(RecordWriterFailure, FileThatCannotBeCreatedIsReported)
{
    const Clip &clip = testClip({"H264", "AAC", 2, 25, 25, 16000});
    TempDir dir;
    std::vector<std::string> reports;
    WriterOptions o = options(dir.path());
    o.fileName = [] { return std::string("one"); };
    o.onWriteFailure = [&reports](const std::string &path, const std::string &error) {
        reports.push_back(path + ": " + error);
    };
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, o), RecordOk);
    fs::remove_all(dir.path());
    std::ofstream(dir.path()) << "a plain file where the folder was";
    const ClipFrame &first = clip.frames.front();
    EXPECT_EQ(writer.write(true, first.data.data(), first.data.size(), true, kSenderBaseMs),
              RecordIoError);
    for (const ClipFrame &f : clip.frames)
        writer.write(f.isVideo, f.data.data(), f.data.size(), f.keyFrame, kSenderBaseMs + f.timeMs);
    writer.close();
    fs::remove(dir.path());
    fs::create_directory(dir.path());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], dir.path() + "/one.mp4: " + std::strerror(ENOTDIR));
}

struct AacHeaderCase
{
    const char *name;
    bool withVideo;
    int headerRate;           // what the stream header claims; the frames are 16 kHz
    size_t filesWithoutSound; // leading files that cannot hold the frames
};

class RecordWriterAacHeader : public ::testing::TestWithParam<AacHeaderCase>
{
};

// The ADTS frames carry their real configuration. A file already opened with
// another one cannot take them (a player would decode them wrongly); every
// later file can.
TEST_P(RecordWriterAacHeader, FramesOwnConfigurationWins)
{
    const AacHeaderCase &c = GetParam();
    const Clip &clip = testClip({c.withVideo ? "H264" : "", "AAC", 5, 25, 25, 16000});
    MediaDescription media = clip.media;
    media.sampleRate = c.headerRate;
    TempDir dir;
    RecordWriter writer;
    ASSERT_EQ(writer.open(media, options(dir.path(), 2)), RecordOk);
    ASSERT_EQ(writeFrames(writer, clip, kSenderBaseMs), RecordOk);
    ASSERT_EQ(writer.close(), RecordOk);
    ASSERT_GE(writer.paths().size(), 2u);
    size_t audioFrames = 0;
    for (size_t i = 0; i < writer.paths().size(); ++i) {
        SCOPED_TRACE(writer.paths()[i]);
        MediaDescription read;
        const auto audio = ofKind(readFile(writer.paths()[i], &read), false);
        if (i < c.filesWithoutSound) {
            EXPECT_TRUE(audio.empty());
            continue;
        }
        EXPECT_EQ(read.sampleRate, 16000);
        EXPECT_FALSE(audio.empty());
        audioFrames += audio.size();
    }
    // From the first file that can hold them on, no frame is missing.
    size_t expected = 0;
    const int64_t fromMs = c.filesWithoutSound > 0 ? 2000 : 0;
    for (const ClipFrame *f : ofKind(clip, false))
        expected += f->timeMs >= fromMs - 64 ? 1 : 0;
    EXPECT_NEAR(double(audioFrames), double(expected), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
        Rates,
        RecordWriterAacHeader,
        ::testing::Values(AacHeaderCase{"video_header_says_8k", true, 8000, 1},
                          AacHeaderCase{"video_header_rate_unknown", true, 0, 1},
                          AacHeaderCase{"sound_only_header_says_8k", false, 8000, 0},
                          AacHeaderCase{"sound_only_header_right", false, 16000, 0}),
        [](const ::testing::TestParamInfo<AacHeaderCase> &info) {
            return std::string(info.param.name);
        });

// A sound track whose configuration an ADTS header cannot say (object type
// above 4, channel configuration above 7): the reader leaves the track out at
// open, saying so once, and the video reads as usual.
struct UnframedSoundCase
{
    const char *name;
    int objectType;
    int channelConfig;
    bool soundRead;
};

class RecordReaderSoundConfig : public ::testing::TestWithParam<UnframedSoundCase>
{
};

// The file's AAC configuration (the decoder-specific bytes of its esds box)
// rewritten in place; false when the box is not found.
bool rewriteAacConfig(std::vector<uint8_t> &file, int objectType, int channelConfig)
{
    const char esds[] = {'e', 's', 'd', 's'};
    auto at = std::search(file.begin(), file.end(), std::begin(esds), std::end(esds));
    if (at == file.end())
        return false;
    for (size_t i = size_t(at - file.begin()) + 8; i + 4 < file.size(); ++i) {
        if (file[i] != 0x05) // the decoder-specific information's tag
            continue;
        size_t j = i + 1;
        size_t length = 0;
        while (j < file.size() && (file[j] & 0x80))
            length = (length << 7) | (file[j++] & 0x7F);
        if (j + 2 >= file.size())
            return false;
        length = (length << 7) | file[j++];
        if (length < 2)
            continue;
        const int rateIndex = ((file[j] & 0x07) << 1) | (file[j + 1] >> 7);
        file[j] = uint8_t((objectType << 3) | (rateIndex >> 1));
        file[j + 1] = uint8_t(((rateIndex & 1) << 7) | (channelConfig << 3) | (file[j + 1] & 0x07));
        return true;
    }
    return false;
}

TEST_P(RecordReaderSoundConfig, UnframableTrackIsLeftOutAtOpen)
{
    const UnframedSoundCase &c = GetParam();
    const Clip &clip = testClip({"H264", "AAC", 3, 25, 25, 16000});
    TempDir dir;
    const std::string path = writeWholeClip(clip, dir);
    std::vector<uint8_t> file = fileBytes(path);
    ASSERT_TRUE(rewriteAacConfig(file, c.objectType, c.channelConfig));
    const std::string copy = dir.file("sound.mp4");
    std::ofstream(copy, std::ios::binary)
            .write(reinterpret_cast<const char *>(file.data()), long(file.size()));

    RecordReader reader;
    MediaDescription media;
    ASSERT_EQ(reader.open(copy, &media), RecordOk);
    const auto frames = readAll(reader);
    EXPECT_EQ(media.videoCodec, "H264");
    EXPECT_EQ(ofKind(frames, true).size(), ofKind(clip, true).size());
    EXPECT_EQ(media.hasAudio(), c.soundRead);
    EXPECT_EQ(ofKind(frames, false).empty(), !c.soundRead);
    EXPECT_EQ(reader.openNote().empty(), c.soundRead) << reader.openNote();
}

INSTANTIATE_TEST_SUITE_P(Configurations,
                         RecordReaderSoundConfig,
                         ::testing::Values(UnframedSoundCase{"aac_lc_mono", 2, 1, true},
                                           UnframedSoundCase{"object_type_5", 5, 1, false},
                                           UnframedSoundCase{
                                                   "channel_configuration_8", 2, 8, false}),
                         [](const ::testing::TestParamInfo<UnframedSoundCase> &info) {
                             return std::string(info.param.name);
                         });

// The same ADTS frame with a (never checked) CRC after its header.
std::vector<uint8_t> withCrc(const std::vector<uint8_t> &frame)
{
    adts::Frame adts;
    if (!adts::parseHeader(frame.data(), frame.size(), &adts) || adts.headerLength != 7)
        return {};
    std::vector<uint8_t> out(frame.begin(), frame.begin() + 7);
    out.push_back(0x5A);
    out.push_back(0xA5);
    out.insert(out.end(), frame.begin() + 7, frame.begin() + long(adts.frameLength));
    const size_t length = out.size();
    out[1] &= 0xFE; // protection_absent = 0
    out[3] = uint8_t((out[3] & 0xFC) | ((length >> 11) & 0x03));
    out[4] = uint8_t((length >> 3) & 0xFF);
    out[5] = uint8_t((out[5] & 0x1F) | ((length & 0x07) << 5));
    return out;
}

// Senders may pack two ADTS frames into one buffer, and some put a CRC in
// the header: every frame's own payload becomes one sample, in order.
// The one ADTS header writer: what it writes reads back; a frame the 13-bit
// length or the header's fields cannot say is refused, never written wrapped.
TEST(AdtsHeader, WrittenHeadersReadBackAndUnsayableFramesAreRefused)
{
    const struct
    {
        const char *name;
        int objectType;
        int sampleRate;
        int channels;
        size_t payload;
        bool written;
    } cases[] = {
            {"8 kHz mono", 2, 8000, 1, 200, true},
            {"48 kHz stereo", 2, 48000, 2, 700, true},
            {"longest frame", 2, 44100, 2, adts::kMaxFrameBytes - adts::kHeaderBytes, true},
            {"one byte too long",
             2,
             44100,
             2,
             adts::kMaxFrameBytes - adts::kHeaderBytes + 1,
             false},
            {"a rate AAC has not", 2, 44000, 1, 100, false},
            {"object type ADTS cannot say", 5, 48000, 2, 100, false},
            {"eight channels", 2, 48000, 8, 100, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> frame(adts::kHeaderBytes + c.payload, 0xAB);
        const bool written = adts::writeHeader(
                frame.data(), c.objectType, adts::rateIndex(c.sampleRate), c.channels, c.payload);
        EXPECT_EQ(written, c.written);
        if (!written) {
            EXPECT_EQ(frame[0], 0xAB) << "nothing written";
            continue;
        }
        adts::Frame read;
        ASSERT_TRUE(adts::parseHeader(frame.data(), frame.size(), &read));
        EXPECT_EQ(read.objectType, c.objectType);
        EXPECT_EQ(adts::rateOfIndex(read.rateIndex), c.sampleRate);
        EXPECT_EQ(read.channelConfig, c.channels);
        EXPECT_EQ(read.headerLength, adts::kHeaderBytes);
        EXPECT_EQ(read.frameLength, frame.size());
    }
}

TEST(RecordWriterInput, AdtsBuffersOfTwoFramesAndFramesWithCrc)
{
    const Clip &clip = testClip({"H264", "AAC", 3, 25, 25, 16000});
    TempDir dir;
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, options(dir.path())), RecordOk);
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<uint8_t> buffer;
    int64_t bufferMs = 0;
    for (const ClipFrame &f : clip.frames) {
        if (f.isVideo) {
            ASSERT_EQ(writer.write(true,
                                   f.data.data(),
                                   f.data.size(),
                                   f.keyFrame,
                                   kSenderBaseMs + f.timeMs),
                      RecordOk);
            continue;
        }
        std::vector<uint8_t> frame = payloads.size() % 3 == 1 ? withCrc(f.data) : f.data;
        ASSERT_FALSE(frame.empty());
        payloads.push_back(adtsPayload(f.data));
        if (buffer.empty())
            bufferMs = kSenderBaseMs + f.timeMs;
        buffer.insert(buffer.end(), frame.begin(), frame.end());
        if (payloads.size() % 2 == 0) {
            ASSERT_EQ(writer.write(false, buffer.data(), buffer.size(), false, bufferMs), RecordOk);
            buffer.clear();
        }
    }
    if (!buffer.empty()) {
        ASSERT_EQ(writer.write(false, buffer.data(), buffer.size(), false, bufferMs), RecordOk);
    }
    ASSERT_EQ(writer.close(), RecordOk);
    ASSERT_EQ(writer.paths().size(), 1u);

    MediaDescription read;
    const auto audio = ofKind(readFile(writer.paths().front(), &read), false);
    EXPECT_EQ(read.sampleRate, 16000);
    ASSERT_EQ(audio.size(), payloads.size());
    for (size_t i = 0; i < audio.size(); ++i) {
        SCOPED_TRACE("audio frame " + std::to_string(i));
        EXPECT_EQ(adtsPayload(audio[i].data), payloads[i]);
        if (i > 0) {
            EXPECT_GT(audio[i].timeMs, audio[i - 1].timeMs);
        }
    }
}

// Some senders deliver their sound well behind the pictures of the same
// moment: both keep their own times.
TEST(RecordWriterInput, SoundArrivingLateKeepsItsTimes)
{
    const Clip &clip = testClip({"H264", "AAC", 4, 25, 25, 16000});
    constexpr int64_t kLateMs = 2500;
    std::vector<const ClipFrame *> order;
    std::vector<const ClipFrame *> audio = ofKind(clip, false);
    size_t a = 0;
    for (const ClipFrame *v : ofKind(clip, true)) {
        while (a < audio.size() && audio[a]->timeMs + kLateMs <= v->timeMs)
            order.push_back(audio[a++]);
        order.push_back(v);
    }
    while (a < audio.size())
        order.push_back(audio[a++]);

    TempDir dir;
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, options(dir.path())), RecordOk);
    for (const ClipFrame *f : order)
        ASSERT_EQ(writer.write(f->isVideo,
                               f->data.data(),
                               f->data.size(),
                               f->keyFrame,
                               kSenderBaseMs + f->timeMs),
                  RecordOk);
    ASSERT_EQ(writer.close(), RecordOk);
    const auto frames = readFile(writer.paths().at(0));
    const auto video = ofKind(frames, true);
    const auto sound = ofKind(frames, false);
    ASSERT_EQ(video.size(), size_t(clip.videoCount()));
    for (size_t i = 0; i < video.size(); ++i)
        EXPECT_EQ(video[i].timeMs, int64_t(i) * 40);
    ASSERT_EQ(sound.size(), audio.size());
    for (size_t i = 0; i < sound.size(); ++i)
        EXPECT_EQ(sound[i].timeMs, audio[i]->timeMs);
}

TEST(RecordWriterInput, FramesBeforeTheFirstKeyFrameAreSkipped)
{
    const Clip &clip = testClip({"H264", "AAC", 3, 25, 25, 16000});
    TempDir dir;
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, options(dir.path())), RecordOk);
    // Join the stream in the middle of the first second.
    size_t from = 0;
    while (!(clip.frames[from].isVideo && clip.frames[from].timeMs >= 400))
        ++from;
    ASSERT_EQ(writeFrames(writer, clip, kSenderBaseMs, from), RecordOk);
    EXPECT_TRUE(writer.paths().size() == 1);
    ASSERT_EQ(writer.close(), RecordOk);
    const auto frames = readFile(writer.paths().at(0));
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(frames.front().isVideo);
    EXPECT_EQ(frames.front().frameType, 1);
    EXPECT_EQ(ofKind(frames, true).size(), size_t(clip.videoCount() - 25));
    EXPECT_GT(writer.stats().framesSkipped, 0);
}

TEST(RecordWriterInput, KeyFrameWithoutParameterSetsUsesTheHeader)
{
    const Clip &clip = testClip({"H264", "", 2, 25, 25, 16000});
    TempDir dir;
    RecordWriter writer;
    ASSERT_EQ(writer.open(clip.media, options(dir.path())), RecordOk);
    for (const ClipFrame &f : clip.frames) {
        // Strip SPS/PPS from the key frames: only the header has them.
        std::vector<uint8_t> data;
        for (const annexb::NalUnit &u : annexb::split(f.data.data(), f.data.size())) {
            const int type = u.data[0] & 0x1F;
            if (type == 7 || type == 8)
                continue;
            data.insert(data.end(), {0, 0, 0, 1});
            data.insert(data.end(), u.data, u.data + u.length);
        }
        ASSERT_EQ(
                writer.write(true, data.data(), data.size(), f.keyFrame, kSenderBaseMs + f.timeMs),
                RecordOk);
    }
    ASSERT_EQ(writer.close(), RecordOk);
    const auto video = ofKind(readFile(writer.paths().at(0)), true);
    ASSERT_EQ(video.size(), size_t(clip.videoCount()));
    std::vector<std::vector<uint8_t>> units;
    for (const ReadFrame &f : video)
        units.push_back(f.data);
    EXPECT_EQ(decodePictures("H264", units), int(units.size()));
}

// ---------------------------------------------------------------------------
// Refusals.

TEST(RecordWriterErrors, Refusals)
{
    const Clip &clip = testClip({"H264", "AAC", 2, 25, 25, 16000});
    TempDir dir;
    const ClipFrame &key = clip.frames.front();
    ASSERT_TRUE(key.isVideo && key.keyFrame);

    RecordWriter writer;
    EXPECT_EQ(writer.write(true, key.data.data(), key.data.size(), true, kSenderBaseMs),
              RecordNotOpen);

    MediaDescription none;
    EXPECT_EQ(writer.open(none, options(dir.path())), RecordBadArgument);
    MediaDescription mpeg = clip.media;
    mpeg.videoCodec = "MPEG4";
    EXPECT_EQ(writer.open(mpeg, options(dir.path())), RecordUnsupported);
    MediaDescription opus = clip.media;
    opus.audioCodec = "OPUS";
    EXPECT_EQ(writer.open(opus, options(dir.path())), RecordUnsupported);
    {
        std::ofstream(dir.file("plain")) << "x";
    }
    EXPECT_EQ(writer.open(clip.media, options(dir.file("plain") + "/sub")), RecordIoError);
    EXPECT_FALSE(writer.isOpen());

    // A folder that does not exist yet is made.
    ASSERT_EQ(writer.open(clip.media, options(dir.file("a/b/20251206"))), RecordOk);
    EXPECT_EQ(writer.write(true, nullptr, 10, true, kSenderBaseMs), RecordBadArgument);
    const std::vector<uint8_t> noStartCode = {0x65, 0x88, 0x84};
    EXPECT_EQ(writer.write(true, noStartCode.data(), noStartCode.size(), true, kSenderBaseMs),
              RecordBadArgument);
    EXPECT_TRUE(writer.paths().empty());
    ASSERT_EQ(writeFrames(writer, clip, kSenderBaseMs), RecordOk);
    EXPECT_EQ(writer.close(), RecordOk);
    EXPECT_EQ(writer.close(), RecordOk);
    EXPECT_EQ(writer.write(true, key.data.data(), key.data.size(), true, kSenderBaseMs),
              RecordNotOpen);
    ASSERT_EQ(writer.paths().size(), 1u);
    EXPECT_EQ(RecordReader::durationSeconds(writer.paths()[0]), 2);

    // Opened and closed without a frame: no file at all.
    RecordWriter idle;
    ASSERT_EQ(idle.open(clip.media, options(dir.file("idle"))), RecordOk);
    EXPECT_EQ(idle.close(), RecordOk);
    EXPECT_TRUE(idle.paths().empty());
    EXPECT_TRUE(fs::is_empty(dir.file("idle")));

    RecordReader reader;
    RecordFrame f;
    EXPECT_EQ(reader.readFrame(&f), RecordNotOpen);
    EXPECT_EQ(reader.seek(1), RecordNotOpen);
}

} // namespace
