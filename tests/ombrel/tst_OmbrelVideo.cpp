// Video ports: header forms, picture layout, queue limits, key frames,
// damaged frames, play modes, and the promise that no callback follows a stop.
#include "OmbrelTestUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

using namespace cliptest;

namespace {

// Time stamp step between frames in milliseconds: frame i carries i * 40, as range() assumes.
constexpr int kInterval = 40;

// Opens a port, sets the callback and the play mode, but does not start playing. That lets callers
// fill the queue before OM_Play. The buffering value sets the queue length: with 4, the fifth
// frame fed is refused. EXPECT is used because ASSERT needs a void function.
int openVideoPort(const VideoClip &clip,
                  const char *codec,
                  HeaderForm form,
                  const std::vector<uint8_t> &extra,
                  int buffering,
                  Collector *collector,
                  int mode = OM_PLAYMODE_FAST)
{
    const int port = OM_GetPort();
    const std::vector<uint8_t> header = videoHeader(form, codec, clip.width, clip.height, extra);
    EXPECT_EQ(OM_OpenStream(port,
                            header.data(),
                            static_cast<int>(header.size()),
                            OM_STREAM_VIDEO,
                            buffering),
              OM_OK);
    EXPECT_EQ(OM_SetDecodeCallback(port, &Collector::callback, collector), OM_OK);
    EXPECT_EQ(OM_SetPlayMode(port, mode), OM_OK);
    return port;
}

int feed(int port, const Packet &p)
{
    // Forces the key flag to 0 or 1 before passing it to the library.
    return OM_InputVideoData(
            port, p.data.data(), static_cast<int>(p.data.size()), p.key ? 1 : 0, p.timestampMs);
}

// Gives the frame again while the queue is full, as the replay side does.
int feedWaiting(int port, const Packet &p)
{
    // Retries for up to 1000 * 5 ms, about 5 s. The last result is returned, so a queue still full
    // after that shows up as OM_ERR_BUFFER_FULL in the caller's assertion.
    int result = feed(port, p);
    for (int tries = 0; result == OM_ERR_BUFFER_FULL && tries < 1000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        result = feed(port, p);
    }
    return result;
}

std::vector<int> timestamps(const std::vector<Delivered> &frames)
{
    std::vector<int> out;
    for (const Delivered &d : frames)
        out.push_back(d.timestamp);
    return out;
}

// Both ends are included: range(0, 11) gives 12 stamps, from 0 to 440.
std::vector<int> range(int first, int last) // frame indices -> time stamps
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i * kInterval);
    return out;
}

// A key frame comes every gop frames, an assumption the key-frame and damage tests build their
// expected stamps on.
VideoClip h264Clip(int frames, int gop)
{
    VideoClipParams clipParams;
    clipParams.frames = frames;
    clipParams.gop = gop;
    return makeVideoClip(clipParams);
}

} // namespace

// ------------------------------------------------------------ header forms

enum class Extra { InBand, AnnexB, AvcC };

struct FormCase
{
    const char *name;
    // encoder makes the clip, while codecName is the codec written into the header. Both "H265"
    // and "hevc" appear as names for the same encoder.
    const char *encoder;
    const char *codecName;
    HeaderForm form;
    Extra extra;
};

class HeaderFormTest : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(HeaderFormTest, DecodesKnownClipInPackedYvuLayout)
{
    const FormCase &c = GetParam();
    VideoClipParams clipParams;
    clipParams.encoder = c.encoder;
    clipParams.frames = 12;
    clipParams.gop = 6;
    // A global header is asked for whenever the case passes parameter sets as extra data, not
    // in-band.
    clipParams.globalHeader = c.extra != Extra::InBand;
    const VideoClip clip = makeVideoClip(clipParams);
    // An empty clip means the encoder is missing, so the case is skipped rather than failed.
    if (clip.packets.empty())
        GTEST_SKIP() << c.encoder << " not available";
    ASSERT_EQ(clip.packets.size(), 12u);
    std::vector<uint8_t> extra;
    if (c.extra == Extra::AnnexB)
        extra = clip.parameterSets;
    else if (c.extra == Extra::AvcC)
        extra = annexBToAvcC(clip.parameterSets);
    // Makes sure the case really has extra data exactly when it is not InBand, so no case quietly
    // tests the in-band path.
    ASSERT_EQ(extra.empty(), c.extra == Extra::InBand);

    Collector collector;
    // A queue of 40 holds all 12 packets, so plain feed never meets OM_ERR_BUFFER_FULL here.
    const int port = openVideoPort(clip, c.codecName, c.form, extra, 40, &collector);
    PortGuard guard{port};
    ASSERT_GE(port, 1);
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    for (const Packet &p : clip.packets)
        ASSERT_EQ(feed(port, p), OM_OK);
    ASSERT_TRUE(collector.waitFor(12));
    EXPECT_EQ(OM_Stop(port), OM_OK);
    EXPECT_EQ(OM_FreePort(port), OM_OK);

    const std::vector<Delivered> frames = collector.frames();
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(timestamps(frames), range(0, 11));
    for (size_t i = 0; i < frames.size(); ++i) {
        const Delivered &d = frames[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(d.type, OM_FRAME_VIDEO);
        EXPECT_EQ(d.width, clip.width);
        EXPECT_EQ(d.height, clip.height);
        EXPECT_EQ(d.pitch, clip.width);
        // The pitch equals the width, and the length is 16 extra bytes plus one full Y plane and
        // two quarter-size chroma planes. For 80 x 48 that is 16 + 5760 = 5776.
        EXPECT_EQ(d.length, 16 + clip.width * clip.height * 3 / 2);
        EXPECT_NEAR(d.vSample, clipParams.v, 4) << "Cr plane must come first";
        EXPECT_NEAR(d.uSample, clipParams.u, 4) << "Cb plane must come second";
        // lumaAt gives the luma the clip generator drew at (8, 8) for frame i. The wider tolerance
        // of 8 allows for coding loss.
        EXPECT_NEAR(d.ySample, lumaAt(static_cast<int>(i), 8, 8), 8);
    }
}

INSTANTIATE_TEST_SUITE_P(
        Forms,
        HeaderFormTest,
        ::testing::Values(
                FormCase{"h264_part_inband",
                         "libx264",
                         "H264",
                         HeaderForm::MediaPart,
                         Extra::InBand},
                FormCase{"h264_part_annexb",
                         "libx264",
                         "H264",
                         HeaderForm::MediaPart,
                         Extra::AnnexB},
                FormCase{"h264_part_avcc", "libx264", "H264", HeaderForm::MediaPart, Extra::AvcC},
                FormCase{"h264_om_inband", "libx264", "H264", HeaderForm::OmHeader, Extra::InBand},
                FormCase{"h264_om_avcc", "libx264", "H264", HeaderForm::OmHeader, Extra::AvcC},
                FormCase{"h265_part_annexb",
                         "libx265",
                         "H265",
                         HeaderForm::MediaPart,
                         Extra::AnnexB},
                FormCase{"h265_om_inband", "libx265", "hevc", HeaderForm::OmHeader, Extra::InBand}),
        [](const ::testing::TestParamInfo<FormCase> &info) {
            return std::string(info.param.name);
        });

// A 4:2:2 stream still comes out in the 4:2:0 Y, V, U layout.
TEST(OmbrelLayout, OtherChromaFormatsAreConverted)
{
    VideoClipParams clipParams;
    clipParams.frames = 3;
    clipParams.gop = 3;
    clipParams.chroma422 = true;
    // The 4:2:2 clip has the same flat U and V, so the chroma samples must match after conversion
    // to 4:2:0.
    const VideoClip clip = makeVideoClip(clipParams);
    if (clip.packets.empty())
        GTEST_SKIP() << "libx264 without 4:2:2";
    Collector collector;
    const int port = openVideoPort(clip, "H264", HeaderForm::MediaPart, {}, 40, &collector);
    PortGuard guard{port};
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    for (const Packet &p : clip.packets)
        ASSERT_EQ(feed(port, p), OM_OK);
    ASSERT_TRUE(collector.waitFor(3));
    for (const Delivered &d : collector.frames()) {
        EXPECT_EQ(d.length, 16 + clip.width * clip.height * 3 / 2);
        EXPECT_EQ(d.pitch, clip.width);
        EXPECT_NEAR(d.vSample, clipParams.v, 4);
        EXPECT_NEAR(d.uSample, clipParams.u, 4);
    }
}

// Parameter sets that cannot be read are left out; in-band ones still work.
TEST(OmbrelOpenStream, UnreadableExtraDataIsIgnored)
{
    VideoClipParams clipParams;
    clipParams.frames = 4;
    clipParams.gop = 4;
    // This clip has no global header, so its packets carry the parameter sets in-band. The avcC
    // record comes from a second clip and is only used to cut a broken prefix from.
    const VideoClip clip = makeVideoClip(clipParams);
    VideoClipParams global = clipParams;
    global.globalHeader = true;
    std::vector<uint8_t> avcC = annexBToAvcC(makeVideoClip(global).parameterSets);
    // More than 12 bytes guarantees the 9-byte prefix below is a true cut of the record.
    ASSERT_GT(avcC.size(), 12u);
    const std::vector<std::vector<uint8_t>> broken = {
            std::vector<uint8_t>(avcC.begin(), avcC.begin() + 9), // cut inside the SPS
            {1, 0x64, 0, 0x1f, 0xff, 0xe1, 0xff, 0xff},           // SPS longer than the record
            {1},
            {7, 7, 7, 7},
    };
    for (const std::vector<uint8_t> &extra : broken) {
        Collector collector;
        // Each broken record gets a fresh port, which the guard frees at the end of the iteration.
        const int port = openVideoPort(clip, "H264", HeaderForm::OmHeader, extra, 40, &collector);
        PortGuard guard{port};
        ASSERT_EQ(OM_Play(port, 0), OM_OK);
        for (const Packet &p : clip.packets)
            ASSERT_EQ(feed(port, p), OM_OK);
        EXPECT_TRUE(collector.waitFor(4)) << extra.size() << " bytes of extra data";
    }
}

TEST(OmbrelOpenStream, RejectsWhatItCannotRead)
{
    const int port = OM_GetPort();
    PortGuard guard{port};
    // Sizes used below: 536 for MediaPart, 316 for OmHeader and 56 for an audio header. 300
    // matches none of them.
    const std::vector<uint8_t> unknown = videoHeader(HeaderForm::MediaPart, "MJPEG", 80, 48, {});
    const std::vector<uint8_t> good = videoHeader(HeaderForm::OmHeader, "H264", 80, 48, {});
    const std::vector<uint8_t> audio = audioHeader(HeaderForm::OmHeader, "AAC", 8000, 16, 1);
    struct Row
    {
        const char *what;
        int port;
        const void *header;
        int size;
        int kind;
        int expected;
    } rows[] = {
            {"unknown codec", port, unknown.data(), 536, OM_STREAM_VIDEO, OM_ERR_CODEC},
            {"odd size", port, good.data(), 300, OM_STREAM_VIDEO, OM_ERR_PARAM},
            {"audio size for video", port, audio.data(), 56, OM_STREAM_VIDEO, OM_ERR_PARAM},
            {"unknown kind", port, good.data(), 316, 7, OM_ERR_PARAM},
            {"null header", port, nullptr, 316, OM_STREAM_VIDEO, OM_ERR_PARAM},
            {"port 0", 0, good.data(), 316, OM_STREAM_VIDEO, OM_ERR_PORT},
            {"negative port", -1, good.data(), 316, OM_STREAM_VIDEO, OM_ERR_PORT},
    };
    // Every row fails, so the port is still unopened afterwards, which the Play and input checks
    // below rely on.
    for (const Row &r : rows)
        EXPECT_EQ(OM_OpenStream(r.port, r.header, r.size, r.kind, 25), r.expected) << r.what;
    // Nothing opened: playing and input fail cleanly.
    const uint8_t byte = 0;
    EXPECT_EQ(OM_Play(port, 0), OM_ERR_STATE);
    EXPECT_EQ(OM_InputVideoData(port, &byte, 1, 1, 0), OM_ERR_STATE);
    // A stopped port stays stopped.
    ASSERT_EQ(OM_OpenStream(port, good.data(), 316, OM_STREAM_VIDEO, 25), OM_OK);
    EXPECT_EQ(OM_Stop(port), OM_OK);
    // A second stop on a stopped port still answers OM_OK. After that, opening, playing and
    // setting the mode are all refused with OM_ERR_STATE.
    EXPECT_EQ(OM_Stop(port), OM_OK);
    EXPECT_EQ(OM_OpenStream(port, good.data(), 316, OM_STREAM_VIDEO, 25), OM_ERR_STATE);
    EXPECT_EQ(OM_Play(port, 0), OM_ERR_STATE);
    EXPECT_EQ(OM_SetPlayMode(port, OM_PLAYMODE_NORMAL), OM_ERR_STATE);
    EXPECT_EQ(OM_FreePort(port), OM_OK);
}

TEST(OmbrelPorts, NumbersStartAtOneAndAreNotReused)
{
    const int a = OM_GetPort();
    const int b = OM_GetPort();
    EXPECT_GE(a, 1);
    EXPECT_GT(b, a);
    EXPECT_EQ(OM_FreePort(a), OM_OK);
    const int c = OM_GetPort();
    EXPECT_NE(c, a);
    // A freed number is neither handed out again nor accepted by later calls.
    EXPECT_EQ(OM_FreePort(a), OM_ERR_PORT);
    EXPECT_EQ(OM_FreePort(b), OM_OK);
    EXPECT_EQ(OM_FreePort(c), OM_OK);
    EXPECT_EQ(OM_Stop(c), OM_ERR_PORT);
}

// A port that plays after another stopped decodes on a thread that already
// existed (the one the stopped port gave back), never on a new one: a thread
// per port left each decoder's freed pictures in another allocator arena, and
// a player that changed files every few minutes grew at every change.
TEST(OmbrelPorts, TheNextPortDecodesOnAThreadThatAlreadyExisted)
{
    const VideoClip clip = h264Clip(6, 6);
    // Lists the process's thread IDs from /proc/self/task, which is Linux only. The callback
    // compares against these using gettid.
    auto threadsNow = [] {
        std::set<long> ids;
        for (const auto &entry : std::filesystem::directory_iterator("/proc/self/task"))
            ids.insert(std::stol(entry.path().filename().string()));
        return ids;
    };
    struct Seen
    {
        std::mutex mutex;
        std::condition_variable changed;
        long thread = 0;
    };
    auto callback = [](int, const char *, int, const OM_FrameInfo *, void *user) -> int {
        auto *seen = static_cast<Seen *>(user);
        std::lock_guard<std::mutex> lock(seen->mutex);
        seen->thread = static_cast<long>(syscall(SYS_gettid));
        seen->changed.notify_all();
        return 0;
    };
    for (int round = 0; round < 4; ++round) {
        // Taken before the port is requested, so any thread started for this port is missing from
        // the set.
        const std::set<long> before = threadsNow();
        Seen seen;
        const int port = OM_GetPort();
        PortGuard guard{port};
        const std::vector<uint8_t> header = videoHeader(HeaderForm::OmHeader, "H264", 80, 48, {});
        ASSERT_EQ(OM_OpenStream(port, header.data(), 316, OM_STREAM_VIDEO, 25), OM_OK);
        ASSERT_EQ(OM_SetDecodeCallback(port, callback, &seen), OM_OK);
        ASSERT_EQ(OM_SetPlayMode(port, OM_PLAYMODE_FAST), OM_OK);
        ASSERT_EQ(OM_Play(port, 0), OM_OK);
        for (const Packet &p : clip.packets)
            ASSERT_EQ(feed(port, p), OM_OK);
        std::unique_lock<std::mutex> lock(seen.mutex);
        // Waits up to 10 s for the first callback to report which thread decoded it.
        ASSERT_TRUE(seen.changed.wait_for(
                lock, std::chrono::seconds(10), [&] { return seen.thread != 0; }));
        // The first round may start the thread; later ones find it waiting.
        if (round > 0) {
            EXPECT_EQ(before.count(seen.thread), 1u) << "round " << round << ": a new thread";
        }
        // Released before OM_FreePort, because the callback takes this same mutex and a free that
        // waits for a running callback would block on it.
        lock.unlock();
        EXPECT_EQ(OM_FreePort(port), OM_OK);
        // Freed inside the round, so the next round's snapshot comes after this port gave its
        // thread back. The guard is then set to 0, a number no port gets.
        guard.port = 0;
    }
}

// ------------------------------------------------------------ queue and key frames

TEST(OmbrelQueue, FullQueueAnswers33AndTakesTheSameFrameLater)
{
    const VideoClip clip = h264Clip(12, 6);
    Collector collector;
    // A queue of 4 without playing: frames 0 to 3 fill it, and frame 4 is refused.
    const int port = openVideoPort(clip, "H264", HeaderForm::OmHeader, {}, 4, &collector);
    PortGuard guard{port};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(feed(port, clip.packets[i]), OM_OK);
    EXPECT_EQ(feed(port, clip.packets[4]), OM_ERR_BUFFER_FULL);
    EXPECT_EQ(feed(port, clip.packets[4]), OM_ERR_BUFFER_FULL);
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    ASSERT_TRUE(collector.waitFor(4));
    // The refused frame given again is no gap: the stream goes on.
    for (int i = 4; i < 12; ++i)
        ASSERT_EQ(feedWaiting(port, clip.packets[i]), OM_OK);
    ASSERT_TRUE(collector.waitFor(12));
    EXPECT_EQ(timestamps(collector.frames()), range(0, 11));
    OM_FreePort(port);
}

TEST(OmbrelQueue, FrameGivenUpAfter33WaitsForNextKeyFrame)
{
    const VideoClip clip = h264Clip(12, 6);
    Collector collector;
    const int port = openVideoPort(clip, "H264", HeaderForm::OmHeader, {}, 4, &collector);
    PortGuard guard{port};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(feed(port, clip.packets[i]), OM_OK);
    EXPECT_EQ(feed(port, clip.packets[4]), OM_ERR_BUFFER_FULL);
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    ASSERT_TRUE(collector.waitFor(4));
    // Keys come at 0 and 6. With frame 4 lost, frame 5 cannot be decoded and is dropped, so
    // decoding resumes at 6. That gives 0 to 3 and 6 to 11, ten frames.
    for (int i = 5; i < 12; ++i) // frame 4 is never given again
        ASSERT_EQ(feedWaiting(port, clip.packets[i]), OM_OK);
    std::vector<int> expected = range(0, 3);
    for (int ts : range(6, 11))
        expected.push_back(ts);
    ASSERT_TRUE(collector.waitFor(expected.size()));
    // Stopped before reading, so no frame arrives while the list is compared.
    OM_Stop(port);
    EXPECT_EQ(timestamps(collector.frames()), expected);
    OM_FreePort(port);
}

TEST(OmbrelKeyFrames, DecodingStartsAtTheFirstKeyFrame)
{
    const VideoClip clip = h264Clip(12, 6);
    Collector collector;
    const int port = openVideoPort(clip, "H264", HeaderForm::MediaPart, {}, 40, &collector);
    PortGuard guard{port};
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    // Frames 0 and 1 are skipped, so 2 to 5 have no key frame before them. Only 6 to 11 can be
    // decoded, six frames.
    for (int i = 2; i < 12; ++i)
        ASSERT_EQ(feed(port, clip.packets[i]), OM_OK);
    ASSERT_TRUE(collector.waitFor(6));
    OM_Stop(port);
    EXPECT_EQ(timestamps(collector.frames()), range(6, 11));
    OM_FreePort(port);
}

struct DamageCase
{
    const char *name;
    int damagedFrame;
    void (*damage)(std::vector<uint8_t> &bytes);
};

class DamagedFrameTest : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedFrameTest, IsDroppedAndDecodingResumesAtNextKeyFrame)
{
    const DamageCase &c = GetParam();
    VideoClip clip = h264Clip(18, 6);
    c.damage(clip.packets[c.damagedFrame].data);
    Collector collector;
    const int port = openVideoPort(clip, "H264", HeaderForm::OmHeader, {}, 40, &collector);
    PortGuard guard{port};
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    for (const Packet &p : clip.packets)
        ASSERT_EQ(feed(port, p), OM_OK);
    std::vector<int> expected = range(0, c.damagedFrame - 1);
    // Rounds up to the next key frame in a group of six: frame 2 gives 6, 3 gives 6 and 8 gives
    // 12. For frame 8 that expects 0 to 7 and 12 to 17, 14 frames.
    const int nextKey = (c.damagedFrame / 6 + 1) * 6;
    for (int ts : range(nextKey, 17))
        expected.push_back(ts);
    ASSERT_TRUE(collector.waitFor(expected.size()));
    // The end of the clip is in: nothing else can be on its way.
    OM_Stop(port);
    EXPECT_EQ(timestamps(collector.frames()), expected);
    OM_FreePort(port);
}

INSTANTIATE_TEST_SUITE_P(
        Damage,
        DamagedFrameTest,
        ::testing::Values(
                DamageCase{"truncated_p_frame", 2, [](std::vector<uint8_t> &b) { b.resize(6); }},
                DamageCase{"garbage_p_frame",
                           3,
                           [](std::vector<uint8_t> &b) {
                               // A fixed seed makes the garbage the same on every run. The first
                               // five bytes of the packet are left as they were.
                               std::srand(7);
                               for (size_t i = 5; i < b.size(); ++i)
                                   b[i] = static_cast<uint8_t>(std::rand());
                           }},
                DamageCase{"no_start_code",
                           8,
                           [](std::vector<uint8_t> &b) { b.assign(b.size(), 0x5a); }}),
        [](const ::testing::TestParamInfo<DamageCase> &info) {
            return std::string(info.param.name);
        });

// ------------------------------------------------------------ play modes

// A callback that holds the first frame until the test lets it go, so that
// the rest of the clip piles up in the queue.
struct GatedCollector : Collector
{
    // Once open is set it stays set, so only the callbacks before release() block.
    std::mutex gateMutex;
    std::condition_variable gateOpened;
    bool open = false;

    static int
    callback(int port, const char *data, int length, const OM_FrameInfo *info, void *user)
    {
        auto *self = static_cast<GatedCollector *>(user);
        // The frame is recorded before blocking, so waitFor(1) returns while the callback is still
        // held.
        self->add(port, data, length, info);
        std::unique_lock<std::mutex> lock(self->gateMutex);
        self->gateOpened.wait(lock, [self] { return self->open; });
        return 0;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        open = true;
        gateOpened.notify_all();
    }
};

struct BacklogCase
{
    const char *name;
    int mode;
    std::vector<int> expectedFrames;
};

class BacklogTest : public ::testing::TestWithParam<BacklogCase>
{
};

TEST_P(BacklogTest, LiveJumpsToNewestKeyFrameFastDecodesAll)
{
    const BacklogCase &c = GetParam();
    // 36 frames with a group of six put key frames at 0, 6 and so on up to 30. A queue of 40 takes
    // all 35 frames fed while frame 0 is held.
    const VideoClip clip = h264Clip(36, 6);
    GatedCollector collector;
    const int port = OM_GetPort();
    PortGuard guard{port};
    const std::vector<uint8_t> header = videoHeader(HeaderForm::OmHeader, "H264", 80, 48, {});
    ASSERT_EQ(OM_OpenStream(port, header.data(), 316, OM_STREAM_VIDEO, 40), OM_OK);
    struct Release
    {
        GatedCollector &c;
        // Opens the gate on every exit, including a failed ASSERT, so the decoding side is not
        // left blocked when the port is freed.
        ~Release() { c.release(); }
    } releaseOnExit{collector};
    ASSERT_EQ(OM_SetDecodeCallback(port, &GatedCollector::callback, &collector), OM_OK);
    ASSERT_EQ(OM_SetPlayMode(port, c.mode), OM_OK);
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    ASSERT_EQ(feed(port, clip.packets[0]), OM_OK);
    ASSERT_TRUE(collector.waitFor(1));
    for (size_t i = 1; i < clip.packets.size(); ++i)
        ASSERT_EQ(feed(port, clip.packets[i]), OM_OK);
    collector.release();
    ASSERT_TRUE(collector.waitFor(c.expectedFrames.size()));
    OM_Stop(port);
    std::vector<int> expected;
    for (int f : c.expectedFrames)
        expected.push_back(f * kInterval);
    EXPECT_EQ(timestamps(collector.frames()), expected);
    OM_FreePort(port);
}

INSTANTIATE_TEST_SUITE_P(
        Modes,
        BacklogTest,
        ::testing::Values(BacklogCase{"live", OM_PLAYMODE_LIVE, {0, 30, 31, 32, 33, 34, 35}},
                          BacklogCase{"fast",
                                      OM_PLAYMODE_FAST,
                                      [] {
                                          std::vector<int> all;
                                          for (int i = 0; i < 36; ++i)
                                              all.push_back(i);
                                          return all;
                                      }()}),
        [](const ::testing::TestParamInfo<BacklogCase> &info) {
            return std::string(info.param.name);
        });

TEST(OmbrelPlayModes, NormalModeNeverDeliversAheadOfTheTimeStamps)
{
    const VideoClip clip = h264Clip(8, 8);
    struct Timed : Collector
    {
        std::vector<std::chrono::steady_clock::time_point> at;
        static int
        callback(int port, const char *data, int length, const OM_FrameInfo *info, void *user)
        {
            auto *self = static_cast<Timed *>(user);
            // Only the callback writes to at, and it is read after OM_Stop.
            self->at.push_back(std::chrono::steady_clock::now()); // decode thread only
            self->add(port, data, length, info);
            return 0;
        }
    } collector;
    const int port = OM_GetPort();
    PortGuard guard{port};
    const std::vector<uint8_t> header = videoHeader(HeaderForm::OmHeader, "H264", 80, 48, {});
    ASSERT_EQ(OM_OpenStream(port, header.data(), 316, OM_STREAM_VIDEO, 50), OM_OK);
    ASSERT_EQ(OM_SetDecodeCallback(port, &Timed::callback, &collector), OM_OK);
    ASSERT_EQ(OM_SetPlayMode(port, OM_PLAYMODE_NORMAL), OM_OK);
    // All eight frames are queued before playing, so any pacing must come from the time stamps and
    // not from input arrival.
    for (const Packet &p : clip.packets)
        ASSERT_EQ(feed(port, p), OM_OK);
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    ASSERT_TRUE(collector.waitFor(8));
    OM_Stop(port);
    // Every frame waits for its time: frame i no sooner than i * 40 ms after
    // frame 0 (less a margin for the moment the clock was read, which lies a
    // little before frame 0's callback). Unpaced, all would come within a few ms.
    for (size_t i = 1; i < collector.at.size(); ++i) {
        const auto sinceFirst = std::chrono::duration_cast<std::chrono::milliseconds>(
                collector.at[i] - collector.at[0]);
        // For example, frame 7 must come at least 7 * 40 - 20 = 260 ms after frame 0.
        EXPECT_GE(sinceFirst.count(), static_cast<long>(i) * kInterval - 20) << "frame " << i;
    }
    OM_FreePort(port);
}

// ------------------------------------------------------------ stopping

enum class Ending { Stop, Detach, Free };

struct EndingCase
{
    const char *name;
    Ending ending;
};

class StopInFlightTest : public ::testing::TestWithParam<EndingCase>
{
};

// Several ports decode while a feeder keeps pushing; each port is ended while
// its callbacks run. After the call returns, no callback may run for it.
TEST_P(StopInFlightTest, NoCallbackAfterTheCallReturns)
{
    const Ending ending = GetParam().ending;
    const VideoClip clip = h264Clip(24, 12);
    constexpr int kPorts = 6;
    struct PortState
    {
        int port = 0;
        std::atomic<int> calls{0};
        std::atomic<bool> inside{false};
        std::atomic<bool> ended{false};
        std::atomic<int> lateCalls{0};
    } states[kPorts];
    auto callback = [](int, const char *, int, const OM_FrameInfo *, void *user) -> int {
        auto *s = static_cast<PortState *>(user);
        s->inside = true;
        if (s->ended)
            ++s->lateCalls;
        ++s->calls;
        // The sleep widens the time a callback is running, so the ending call is likely to overlap
        // one.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        s->inside = false;
        return 0;
    };
    for (PortState &s : states) {
        s.port = OM_GetPort();
        const std::vector<uint8_t> header = videoHeader(HeaderForm::MediaPart, "H264", 80, 48, {});
        ASSERT_EQ(OM_OpenStream(s.port, header.data(), 536, OM_STREAM_VIDEO, 40), OM_OK);
        ASSERT_EQ(OM_SetDecodeCallback(s.port, callback, &s), OM_OK);
        ASSERT_EQ(OM_Play(s.port, 0), OM_OK);
    }
    std::atomic<bool> feeding{true};
    std::atomic<int> badResults{0};
    std::thread feeder([&] {
        // ts keeps growing across repeats of the clip, so time stamps never go back.
        uint32_t ts = 0;
        while (feeding) {
            for (const Packet &p : clip.packets) {
                for (PortState &s : states) {
                    const int r = OM_InputVideoData(
                            s.port, p.data.data(), static_cast<int>(p.data.size()), p.key, ts);
                    // Stopped ports give OM_ERR_STATE and freed ones OM_ERR_PORT, and a full queue
                    // is allowed. Any other answer counts as bad.
                    if (r != OM_OK && r != OM_ERR_BUFFER_FULL && r != OM_ERR_STATE
                        && r != OM_ERR_PORT)
                        ++badResults;
                }
                ts += kInterval;
            }
            std::this_thread::yield();
        }
    });
    for (PortState &s : states) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits up to 10 s until the port has decoded at least three frames, so it is ended in
        // mid-flight.
        while (s.calls < 3 && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
        EXPECT_GE(s.calls, 3) << "port " << s.port << " decodes";
        switch (ending) {
        case Ending::Stop:
            EXPECT_EQ(OM_Stop(s.port), OM_OK);
            break;
        case Ending::Detach:
            EXPECT_EQ(OM_SetDecodeCallback(s.port, nullptr, nullptr), OM_OK);
            break;
        case Ending::Free:
            EXPECT_EQ(OM_FreePort(s.port), OM_OK);
            break;
        }
        EXPECT_FALSE(s.inside) << "a callback still runs after the call returned";
        s.ended = true;
    }
    // Feeding goes on 50 ms past the last ending, to give late callbacks a chance to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    feeding = false;
    feeder.join();
    for (PortState &s : states) {
        EXPECT_EQ(s.lateCalls, 0);
        const uint8_t byte = 0;
        const int after = OM_InputVideoData(s.port, &byte, 1, 1, 0);
        // A detached port still plays, so its input result is not checked.
        if (ending == Ending::Stop) {
            EXPECT_EQ(after, OM_ERR_STATE);
        } else if (ending == Ending::Free) {
            EXPECT_EQ(after, OM_ERR_PORT);
        }
        OM_FreePort(s.port);
    }
    EXPECT_EQ(badResults, 0);
}

INSTANTIATE_TEST_SUITE_P(Endings,
                         StopInFlightTest,
                         ::testing::Values(EndingCase{"stop", Ending::Stop},
                                           EndingCase{"detach", Ending::Detach},
                                           EndingCase{"free", Ending::Free}),
                         [](const ::testing::TestParamInfo<EndingCase> &info) {
                             return std::string(info.param.name);
                         });

class EndFromCallbackTest : public ::testing::TestWithParam<EndingCase>
{
};

// A callback may end its own port; it must neither deadlock nor be called again.
TEST_P(EndFromCallbackTest, OwnCallbackEndsThePort)
{
    const Ending ending = GetParam().ending;
    const VideoClip clip = h264Clip(12, 6);
    struct State
    {
        int port = 0;
        Ending ending = Ending::Stop;
        std::atomic<int> calls{0};
        // Starts at 1 so the wait loop can tell when the callback has stored the ending call's
        // result.
        std::atomic<int> endResult{1};
    } state;
    state.ending = ending;
    auto callback = [](int port, const char *, int, const OM_FrameInfo *, void *user) -> int {
        auto *s = static_cast<State *>(user);
        if (++s->calls == 3) {
            switch (s->ending) {
            case Ending::Stop:
                s->endResult = OM_Stop(port);
                break;
            case Ending::Detach:
                s->endResult = OM_SetDecodeCallback(port, nullptr, nullptr);
                break;
            case Ending::Free:
                s->endResult = OM_FreePort(port);
                break;
            }
        }
        return 0;
    };
    state.port = OM_GetPort();
    const std::vector<uint8_t> header = videoHeader(HeaderForm::OmHeader, "H264", 80, 48, {});
    ASSERT_EQ(OM_OpenStream(state.port, header.data(), 316, OM_STREAM_VIDEO, 40), OM_OK);
    ASSERT_EQ(OM_SetDecodeCallback(state.port, callback, &state), OM_OK);
    for (const Packet &p : clip.packets)
        feed(state.port, p);
    ASSERT_EQ(OM_Play(state.port, 0), OM_OK);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (state.endResult == 1 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    EXPECT_EQ(state.endResult, OM_OK);
    // Waits a further 50 ms so any callback after the third would raise calls above 3.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(state.calls, 3);
    OM_FreePort(state.port);
}

INSTANTIATE_TEST_SUITE_P(Endings,
                         EndFromCallbackTest,
                         ::testing::Values(EndingCase{"stop", Ending::Stop},
                                           EndingCase{"detach", Ending::Detach},
                                           EndingCase{"free", Ending::Free}),
                         [](const ::testing::TestParamInfo<EndingCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(OmbrelCleanup, StopsEveryPort)
{
    const VideoClip clip = h264Clip(12, 6);
    Collector collector;
    const int port = openVideoPort(clip, "H264", HeaderForm::OmHeader, {}, 40, &collector);
    PortGuard guard{port};
    ASSERT_EQ(OM_Play(port, 0), OM_OK);
    for (const Packet &p : clip.packets)
        feed(port, p);
    // Called while frames may still be decoding. Afterwards the port number is unknown, and no new
    // frame may arrive.
    EXPECT_EQ(OM_Cleanup(), OM_OK);
    const size_t seen = collector.frames().size();
    EXPECT_EQ(feed(port, clip.packets[0]), OM_ERR_PORT);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(collector.frames().size(), seen);
    EXPECT_GE(OM_GetPort(), 1) << "the library stays usable";
}
