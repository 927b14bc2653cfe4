// Live streams from the simulator: header first, key frame first, increasing
// timestamps, main/sub and recorder channels, real decodable video, several
// viewers, reconnect, and silence after stop under a start/stop stress loop.
#include "tests/support/Events.h"
#include "tests/support/SimEnvironment.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <memory>
#include <set>
#include <thread>

using namespace simtest;

namespace {

// The simulator process shared by every test in this file.
std::unique_ptr<SimProcess> g_sim;
// 25 frames a second with a key frame every 25 frames, the rate the header check expects.
const char *kCam
        = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": true, "audioCodec": "AAC",
  "main": "320x180", "sub": "160x96", "fps": 25, "keyInterval": 25})";
const char *kCamG711
        = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": true, "audioCodec": "G711A",
  "main": "320x180", "sub": "160x96", "fps": 25, "keyInterval": 25})";
// The only H.265 device. It has no audio, so its case expects an empty audio name.
const char *kCamH265
        = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": false, "codec": "H265",
  "main": "320x180", "sub": "160x96", "fps": 25, "keyInterval": 25})";
const char *kNvr
        = R"({"kind": "nvr", "user": "admin", "password": "pw", "channels": 4, "audio": false,
  "main": "320x180", "sub": "160x96"})";

// 0 camera, 1 recorder, 2 camera for drops, 3 G.711 camera, 4 stress, 5 H.265 camera
const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(g_sim, [] {
    // The order of this list fixes the indexes that g_sim->device(n) uses in the tests.
    return std::make_unique<SimProcess>(
            std::vector<std::string>{kCam, kNvr, kCam, kCamG711, kCam, kCamH265});
}));

// A copy of one delivery. The data is copied into a string, so it stays valid after the callback
// returns.
struct Item
{
    int type;
    std::string data;
    int frameType;
    double ts;
    int stream;
    void *user;
};

// One viewer: collects everything its stream delivers.
struct Viewer
{
    // Guards items; cv is notified after every push so that waitCount can wake.
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<Item> items;
    // Set by play. 0 means the stream was never started.
    int handle = 0;

    // Finds its Viewer through fi->user, which play passes as the last field of ZK_StreamParam.
    // The header test checks that every item carries that same pointer.
    static int onData(int handle, int type, const char *data, int length, ZK_FrameInfo *fi)
    {
        auto *v = static_cast<Viewer *>(fi->user);
        std::lock_guard<std::mutex> lock(v->mutex);
        v->items.push_back({type,
                            std::string(data, size_t(length)),
                            fi->frameType,
                            fi->timestamp,
                            fi->stream,
                            fi->user});
        v->cv.notify_all();
        return 0;
    }
    // Takes no lock itself. waitCount calls it under the mutex, and the other callers call it
    // after ZK_StopRealPlay.
    int count(int type)
    {
        int n = 0;
        for (const auto &i : items)
            n += i.type == type;
        return n;
    }
    // Returns false if fewer than n items of the type arrive within 15 s.
    bool waitCount(int type, int n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return cv.wait_for(lock, std::chrono::seconds(15), [&] { return count(type) >= n; });
    }
    std::vector<Item> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return items;
    }
};

int play(Viewer &v, const std::string &addr, int word, bool recorderChannel = false)
{
    ZK_StreamParam p{554, 1, word, &v};
    std::string url = "ndx://" + addr;
    v.handle = recorderChannel ? ZK_RealPlayNvr(0, url.c_str(), "admin", "pw", &Viewer::onData, &p)
                               : ZK_RealPlayEx(0, url.c_str(), "admin", "pw", &Viewer::onData, &p);
    EXPECT_GT(v.handle, 0);
    return v.handle;
}

// Reinterprets the item's bytes; callers check first that the item is exactly
// sizeof(ZK_MediaHeader) long.
const ZK_MediaHeader &header(const Item &i)
{
    return *reinterpret_cast<const ZK_MediaHeader *>(i.data.data());
}

// Decodes the first picture of the items; returns false when nothing decodes.
bool decodeFirst(const std::vector<Item> &items, std::vector<uint8_t> &luma, int &w, int &h)
{
    // Feeds the video items in order to an H.264 decoder and stops at the first picture it
    // returns. The luma is copied row by row because linesize may be larger than the width. w and
    // h are only set on success.
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    bool ok = false;
    if (avcodec_open2(ctx, codec, nullptr) == 0) {
        AVPacket *pkt = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        for (const auto &i : items) {
            if (i.type != ZK_DATA_VIDEO)
                continue;
            av_new_packet(pkt, int(i.data.size()));
            memcpy(pkt->data, i.data.data(), i.data.size());
            avcodec_send_packet(ctx, pkt);
            av_packet_unref(pkt);
            if (avcodec_receive_frame(ctx, frame) == 0) {
                w = frame->width;
                h = frame->height;
                luma.resize(size_t(w * h));
                for (int y = 0; y < h; ++y)
                    memcpy(&luma[size_t(y * w)],
                           frame->data[0] + y * frame->linesize[0],
                           size_t(w));
                ok = true;
                break;
            }
        }
        av_frame_free(&frame);
        av_packet_free(&pkt);
    }
    avcodec_free_context(&ctx);
    return ok;
}

} // namespace

struct StreamCase
{
    const char *name;
    int device;
    int word;
    bool recorderChannel;
    int width, height;
    int streamIndex;
    const char *audio; // expected audio codec name, "" = none
    // Defaults to "H264", so only the H.265 case names its codec.
    const char *codec = "H264";
};

class Live : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(Live, HeaderThenKeyFrameThenIncreasingTimestamps)
{
    const StreamCase &c = GetParam();
    Viewer v;
    play(v, g_sim->device(c.device), c.word, c.recorderChannel);
    // Collects 30 pictures, stops the stream, and then checks the whole sequence from a snapshot.
    ASSERT_TRUE(v.waitCount(ZK_DATA_VIDEO, 30));
    ZK_StopRealPlay(v.handle);
    auto items = v.snapshot();
    ASSERT_EQ(items[0].type, ZK_DATA_HEADER);
    // The first item is the header, exactly one ZK_MediaHeader in size, and it is the only header.
    ASSERT_EQ(items[0].data.size(), sizeof(ZK_MediaHeader));
    EXPECT_EQ(v.count(ZK_DATA_HEADER), 1);
    const ZK_MediaHeader &mh = header(items[0]);
    EXPECT_EQ(mh.hasVideo, 1);
    EXPECT_STREQ(mh.video.name, c.codec);
    EXPECT_EQ(mh.video.width, c.width);
    EXPECT_EQ(mh.video.height, c.height);
    EXPECT_EQ(mh.video.frameRate, 25);
    // More than 4 bytes of extra data are required, so the 5-byte comparison below stays within
    // it.
    ASSERT_GT(mh.video.extraLength, 4);
    // Annex-B parameter sets: H.264 starts with its SPS (type 7), H.265 with its VPS (type 32).
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(mh.video.extra), 5),
              std::string(std::string(c.codec) == "H265" ? "\0\0\0\1\x40" : "\0\0\0\1\x67", 5));
    EXPECT_EQ(std::string(mh.audio.name), c.audio);
    EXPECT_EQ(mh.hasAudio, *c.audio ? 1 : 0);
    if (*c.audio) {
        const char *raw = items[0].data.data();
        EXPECT_EQ(*reinterpret_cast<const int *>(raw + 828), 8000);
        EXPECT_EQ(*reinterpret_cast<const int *>(raw + 832), 16);
        EXPECT_EQ(*reinterpret_cast<const int *>(raw + 836), 1);
    }
    bool firstVideo = true;
    double lastTs = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        const Item &it = items[i];
        EXPECT_NE(it.type, ZK_DATA_HEADER);
        EXPECT_EQ(it.stream, c.streamIndex);
        EXPECT_EQ(it.user, &v);
        // Timestamps must rise strictly across audio and video taken together, not just within
        // each kind.
        EXPECT_GT(it.ts, lastTs) << "item " << i;
        lastTs = it.ts;
        if (it.type == ZK_DATA_VIDEO && firstVideo) {
            EXPECT_NE(it.frameType, 0) << "first video frame is a key frame";
            firstVideo = false;
        }
        if (it.type == ZK_DATA_AUDIO) {
            EXPECT_EQ(it.frameType, 0);
            if (std::string(c.audio) == "AAC") {
                // An ADTS frame starts with the sync bits 0xFFF: the first byte is 0xFF and the
                // top nibble of the second byte is 0xF.
                EXPECT_TRUE(uint8_t(it.data[0]) == 0xFF && (uint8_t(it.data[1]) & 0xF0) == 0xF0)
                        << "ADTS";
            }
        }
    }
    if (*c.audio) {
        EXPECT_GT(v.count(ZK_DATA_AUDIO), 0);
    }
}

// Each case's name becomes its parameter name. recorderCh3Sub is played through ZK_RealPlayEx, not
// the recorder call.
INSTANTIATE_TEST_SUITE_P(
        Zentrik,
        Live,
        ::testing::Values(StreamCase{"cameraMain", 0, 0, false, 320, 180, 0, "AAC"},
                          StreamCase{"cameraSub", 0, 1, false, 160, 96, 1, "AAC"},
                          StreamCase{"cameraG711", 3, 1, false, 160, 96, 1, "G711A"},
                          StreamCase{"recorderCh1Main", 1, 0x20000, true, 320, 180, 0, ""},
                          StreamCase{"recorderCh3Sub", 1, 0x20102, false, 160, 96, 1, ""},
                          StreamCase{"cameraH265", 5, 0, false, 320, 180, 0, "", "H265"}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(LiveVideo, DecodesToColourBarsWithAMovingPicture)
{
    Viewer v;
    play(v, g_sim->device(0), 0);
    // Twelve pictures give the decoder its key frame and enough pictures after it.
    ASSERT_TRUE(v.waitCount(ZK_DATA_VIDEO, 12));
    ZK_StopRealPlay(v.handle);
    auto items = v.snapshot();
    std::vector<uint8_t> first, later;
    int w = 0, h = 0;
    ASSERT_TRUE(decodeFirst(items, first, w, h));
    ASSERT_EQ(w, 320);
    // White, yellow, cyan, green, magenta, red, blue bars (75 %, BT.601 luma).
    const int expectedY[7] = {180, 162, 131, 112, 84, 65, 35};
    for (int bar = 0; bar < 7; ++bar) {
        // Samples the centre of each of the seven bars on row h / 3. With w = 320, bar 0 is at x =
        // 22 and bar 6 at x = 13 * 320 / 14 = 297, each allowed 10 luma levels of difference.
        int x = (2 * bar + 1) * w / 14;
        EXPECT_NEAR(first[size_t(h / 3 * w + x)], expectedY[bar], 10) << "bar " << bar;
    }
    // The device's name ("Device 1", the config default) in the lower band, below the moving
    // square.
    auto bright = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += first[size_t(y * w + x)] > 200;
        return n;
    };
    // With h = 180, nameTop is 120 + 18 + 4 = 142 and nameBottom is 142 + 5 * 2 = 152.
    const int nameTop = h * 2 / 3 + h / 10 + 4, nameBottom = nameTop + 5 * (h / 90);
    EXPECT_GT(bright(4, 68, nameTop, nameBottom), 40) << "name drawn";
    EXPECT_EQ(bright(200, 300, nameTop, nameBottom), 0) << "nothing right of the name";
    // Frame 10 on its own is not decodable (P frame), so decode the run up to it
    // by dropping the first frames only after the key frame was fed.
    std::vector<Item> run(items.begin(), items.end());
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
    AVPacket *pkt = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    int decoded = 0;
    // Feeds every picture in order and drains all the frames each packet yields. later keeps row h
    // * 2 / 3 + 4 of the last decoded picture, which is row 124 when h = 180.
    for (const auto &i : run) {
        if (i.type != ZK_DATA_VIDEO)
            continue;
        av_new_packet(pkt, int(i.data.size()));
        memcpy(pkt->data, i.data.data(), i.data.size());
        avcodec_send_packet(ctx, pkt);
        av_packet_unref(pkt);
        while (avcodec_receive_frame(ctx, frame) == 0) {
            ++decoded;
            later.assign(frame->data[0] + (h * 2 / 3 + 4) * frame->linesize[0],
                         frame->data[0] + (h * 2 / 3 + 4) * frame->linesize[0] + w);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    EXPECT_GE(decoded, 10);
    // The same row taken from the first decoded picture. It must differ from the later one.
    std::vector<uint8_t> firstRow(first.begin() + (h * 2 / 3 + 4) * w,
                                  first.begin() + (h * 2 / 3 + 5) * w);
    EXPECT_NE(firstRow, later) << "the moving square changes the lower band";
}

TEST(LiveVideo, ManyViewersOfOneStream)
{
    std::vector<std::unique_ptr<Viewer>> viewers;
    for (int i = 0; i < 4; ++i) {
        viewers.push_back(std::make_unique<Viewer>());
        // Four viewers watch the same sub stream of device 0, and each must receive its own header
        // first.
        play(*viewers.back(), g_sim->device(0), 1);
    }
    for (auto &v : viewers)
        EXPECT_TRUE(v->waitCount(ZK_DATA_VIDEO, 10));
    for (auto &v : viewers) {
        ZK_StopRealPlay(v->handle);
        EXPECT_EQ(v->snapshot()[0].type, ZK_DATA_HEADER);
    }
}

TEST(LiveVideo, ReconnectsAfterADropWithAFreshHeader)
{
    Viewer v;
    play(v, g_sim->device(2), 1);
    ASSERT_TRUE(v.waitCount(ZK_DATA_VIDEO, 5));
    // Dropping the device forces a reconnect, which must deliver a second header.
    EXPECT_EQ(g_sim->control("drop " + g_sim->device(2)), "ok");
    ASSERT_TRUE(v.waitCount(ZK_DATA_HEADER, 2));
    size_t at = 0;
    {
        auto items = v.snapshot();
        // Records the position of the last header after the first one, so the following check
        // starts after the reconnect.
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i].type == ZK_DATA_HEADER)
                at = i;
    }
    // Waits for 3 more pictures than the 5 seen before the drop.
    ASSERT_TRUE(v.waitCount(ZK_DATA_VIDEO, 5 + 3));
    ZK_StopRealPlay(v.handle);
    auto items = v.snapshot();
    for (size_t i = at + 1; i < items.size(); ++i)
        if (items[i].type == ZK_DATA_VIDEO) {
            EXPECT_NE(items[i].frameType, 0) << "a new connection starts on a key frame";
            break;
        }
}

TEST(LiveVideo, StalledStreamResumes)
{
    Viewer v;
    play(v, g_sim->device(2), 0);
    ASSERT_TRUE(v.waitCount(ZK_DATA_VIDEO, 3));
    EXPECT_EQ(g_sim->control("stall " + g_sim->device(2) + " on"), "ok");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Counts items of every kind, so the wait below needs at least 5 more pictures than all the
    // items received so far.
    int before = v.snapshot().size();
    EXPECT_EQ(g_sim->control("stall " + g_sim->device(2) + " off"), "ok");
    ASSERT_TRUE(v.waitCount(ZK_DATA_VIDEO, before + 5));
    ZK_StopRealPlay(v.handle);
    // A stall followed by resumption must not send a new header.
    EXPECT_EQ(v.count(ZK_DATA_HEADER), 1) << "a stall is not a reconnect";
}

namespace stress {
// g_closed holds the user tags of the streams that have been stopped.
std::mutex g_mutex;
std::set<void *> g_closed;
// Counts deliveries whose tag was already in g_closed.
std::atomic<int> g_late{0};
std::atomic<int> g_frames{0};
int onData(int, int, const char *, int, ZK_FrameInfo *fi)
{
    ++g_frames;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_closed.count(fi->user))
        ++g_late;
    return 0;
}
} // namespace stress

TEST(LiveStress, NoCallbackAfterStopOnManyThreads)
{
    std::vector<std::thread> threads;
    // Every stream gets its own tag, starting at 1, so no tag is null and none is reused across
    // threads.
    std::atomic<long> tag{1};
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                void *user = reinterpret_cast<void *>(tag.fetch_add(1));
                // i % 2 alternates the word between 0 and 1, so both streams are exercised.
                ZK_StreamParam p{554, 1, i % 2, user};
                std::string url = "ndx://" + g_sim->device(4);
                int h = ZK_RealPlayEx(0, url.c_str(), "admin", "pw", &stress::onData, &p);
                // Most streams stop within 60 ms, in the middle of their
                // set-up or first frames; every fifth lives long enough to
                // deliver on a slow machine (sanitizer builds) as well.
                const int lifeMs = i % 5 == 4 ? 400 : (i * 7 + t * 13) % 60;
                std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs));
                ZK_StopRealPlay(h);
                std::lock_guard<std::mutex> lock(stress::g_mutex);
                // The tag is added only after ZK_StopRealPlay has returned, so any late delivery
                // counted means a callback ran after the stop returned.
                stress::g_closed.insert(user);
            }
        });
    for (auto &t : threads)
        t.join();
    // 200 ms gives any stray callback time to arrive before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_GT(stress::g_frames.load(), 0);
    EXPECT_EQ(stress::g_late.load(), 0);
}

namespace selfstop {
std::atomic<int> g_frames{0};
std::atomic<int> g_handle{0};
std::atomic<int> g_after{0};
// Set after the stop call made inside the callback returns. Any later callback increments g_after.
std::atomic<bool> g_stopped{false};
int onData(int handle, int type, const char *, int, ZK_FrameInfo *)
{
    if (g_stopped) {
        ++g_after;
        return 0;
    }
    // The stream is stopped on its fifth picture, from inside the callback running on its own
    // thread.
    if (type == ZK_DATA_VIDEO && ++g_frames == 5) {
        EXPECT_EQ(ZK_StopRealPlay(handle), 0); // from the stream's own thread
        g_stopped = true;
    }
    return 0;
}
} // namespace selfstop

TEST(LiveStress, StopFromInsideTheDataCallback)
{
    ZK_StreamParam p{554, 1, 1, nullptr};
    std::string url = "ndx://" + g_sim->device(4);
    selfstop::g_handle = ZK_RealPlayEx(0, url.c_str(), "admin", "pw", &selfstop::onData, &p);
    ASSERT_TRUE(Events::poll([] { return selfstop::g_stopped.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // several frame periods
    EXPECT_EQ(selfstop::g_after.load(), 0);
    // The handle was already stopped inside the callback, so a second stop fails.
    EXPECT_NE(ZK_StopRealPlay(selfstop::g_handle), 0) << "already stopped";
}

TEST(LiveStress, CleanupStopsEverythingAndInitWorksAgain)
{
    std::atomic<int> frames{0};
    // The lambda must capture nothing, so that it converts to the C callback pointer. It therefore
    // reaches the local counter through this static pointer, which stays valid because the stream
    // is stopped before the test returns.
    static std::atomic<int> *counter = nullptr;
    counter = &frames;
    ZK_StreamParam p{554, 1, 1, nullptr};
    std::string url = "ndx://" + g_sim->device(4);
    auto cb = [](int, int, const char *, int, ZK_FrameInfo *) {
        ++*counter;
        return 0;
    };
    std::vector<std::thread> inits;
    // Four threads call ZK_Init at the same time, with 0 when i is even and 6 when i is odd.
    for (int i = 0; i < 4; ++i)
        inits.emplace_back([i] { ZK_Init(i % 2 ? 6 : 0); }); // concurrent, repeated set-up
    for (auto &t : inits)
        t.join();
    int h = ZK_RealPlayEx(0, url.c_str(), "admin", "pw", cb, &p);
    ASSERT_GT(h, 0);
    ASSERT_TRUE(Events::poll([&] { return frames.load() > 3; }));
    // The cleanup must stop the running stream: no frame may arrive in the next 200 ms, and its
    // handle must be gone.
    ZK_Cleanup();
    int after = frames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(frames.load(), after) << "ZK_Cleanup stopped the stream";
    EXPECT_NE(ZK_StopRealPlay(h), 0) << "the handle is gone";
    // Until ZK_Init runs again, starting a stream returns 0.
    EXPECT_EQ(ZK_RealPlayEx(0, url.c_str(), "admin", "pw", cb, &p), 0) << "not set up";
    ZK_Init(6);
    h = ZK_RealPlayEx(0, url.c_str(), "admin", "pw", cb, &p);
    ASSERT_GT(h, 0);
    EXPECT_TRUE(Events::poll([&] { return frames.load() > after + 3; }));
    ZK_StopRealPlay(h);
    Events::install();
}
