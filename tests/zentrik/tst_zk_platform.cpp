// The cloud platform: log-in result codes, the account's device list with
// recorder channels, on/off-line messages, a connection that ends by itself,
// watched streams routed by (identifier, stream), talk replies and commands
// by identifier.
#include "tests/support/Events.h"
#include "tests/support/SimEnvironment.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

using namespace simtest;

namespace {

// Filled in by SimEnvironment from the factory below before the first test runs; every test in
// this file talks to this one simulator.
std::unique_ptr<SimProcess> g_sim;

// Registered during static initialisation, and gtest takes ownership of the environment. Three of
// the four devices are marked platform; the fourth has no such flag and must never appear in the
// account's list.
const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(g_sim, [] {
    return std::make_unique<SimProcess>(std::vector<std::string>{
            R"({"name": "Cloud cam", "kind": "ipc", "password": "pw", "cloudId": "CT0001", "platform": true,
                "audio": true, "main": "320x180", "sub": "160x96"})",
            R"({"name": "Cloud rec", "kind": "nvr", "password": "pw", "cloudId": "CT0002", "platform": true,
                "channels": 3, "audio": false, "main": "320x180", "sub": "160x96", "model": "NVR-4"})",
            R"({"name": "Cloud cam 2", "kind": "ipc", "password": "pw", "cloudId": "CT0003", "platform": true,
                "audio": false, "main": "320x180", "sub": "160x96"})",
            R"({"name": "Not on the account", "kind": "ipc", "password": "pw", "cloudId": "CT0009"})"});
}));

Events &ev()
{
    return Events::instance();
}

int login(const char *user = "demo", const char *password = "demo123")
{
    // The port is mapped by ZENTRIK_PLATFORM_PORT; the client always passes 80.
    return ZK_LoginPlatform(
            user, password, g_sim->platformHost().c_str(), 80, "Korvane_1.0.1.2_20181130", "");
}

// Counts shared between the platform data callback and the test thread, all under one mutex;
// keyFirst holds, for each (id, stream), whether that key's first video frame was a key frame.
struct Frames
{
    std::mutex mutex;
    std::map<std::pair<std::string, int>, int> video; // (id, stream) -> frames
    std::map<std::pair<std::string, int>, int> keyFirst;
    // operator[] inserts a zero entry for an unseen key, so asking about a stream that never sent
    // anything returns 0 and adds an entry to video only.
    int count(const std::string &id, int stream)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return video[{id, stream}];
    }
};
Frames g_frames;

// Audio and other data types are ignored. The post-increment returns the old count, so keyFirst is
// written only for the first frame of each (id, stream).
int onData(const char *id, int type, const char *data, int length, ZK_FrameInfo *fi)
{
    if (type != ZK_DATA_VIDEO)
        return 0;
    std::lock_guard<std::mutex> lock(g_frames.mutex);
    auto key = std::make_pair(std::string(id), fi->stream);
    if (g_frames.video[key]++ == 0)
        g_frames.keyFirst[key] = fi->frameType != 0;
    return 0;
}

} // namespace

struct LoginCase
{
    const char *name;
    const char *user;
    const char *password;
    // Non-empty values are sent as a control command before the login; the test resets with
    // platform-refuse 0 afterwards whether or not one was sent.
    const char *refuse; // control command before the attempt, "" none
    int expect;
};

class PlatformLogin : public ::testing::TestWithParam<LoginCase>
{
};

// The refusal is reset and the session logged out after every case, so one case's state never
// reaches the next case.
TEST_P(PlatformLogin, ResultCodes)
{
    const LoginCase &c = GetParam();
    if (*c.refuse) {
        ASSERT_EQ(g_sim->control(c.refuse), "ok");
    }
    EXPECT_EQ(login(c.user, c.password), c.expect);
    g_sim->control("platform-refuse 0");
    ZK_LogoutPlatform();
}

INSTANTIATE_TEST_SUITE_P(
        Platform,
        PlatformLogin,
        ::testing::Values(
                LoginCase{"ok", "demo", "demo123", "", 0},
                LoginCase{"badPassword", "demo", "nope", "", -105},
                LoginCase{"unknownUser", "nobody", "demo123", "", -122},
                LoginCase{"serverRefuses", "demo", "demo123", "platform-refuse -104", -104}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(Platform, UnreachableServerAndNonLoopbackHost)
{
    EXPECT_EQ(ZK_LoginPlatform("demo", "demo123", g_sim->addr(199).c_str(), 80, "", ""), -102);
    EXPECT_EQ(ZK_LoginPlatform("demo", "demo123", "192.0.2.1", 80, "", ""), -101)
            << "never leaves loopback";
}

// The wait ends only after both the device list and CT0003's on-line message have arrived, and
// list keeps the text of the last device-list event seen.
TEST(Platform, DeviceListWithRecorderChannelsAndOnlineMessages)
{
    ev().clear();
    ASSERT_EQ(login(), 0);
    std::string list;
    ASSERT_TRUE(ev().waitFor([&] {
        const Event *e = ev().platformMessage(ZK_PMSG_DEVICE_LIST);
        if (e)
            list = e->text;
        return e && ev().platformMessage(ZK_PMSG_DEVICE_ONLINE, "CT0003");
    }));
    // Device elements in order, DevId first, DevType last.
    std::vector<std::string> ids;
    // Each pass takes one Device element; the ++p after a pass makes the next find start past the
    // current opening tag.
    for (size_t p = 0; (p = list.find("<Device>", p)) != std::string::npos; ++p) {
        size_t end = list.find("</Device>", p);
        std::string dev = list.substr(p, end - p);
        EXPECT_EQ(dev.find("<Device><DevId>"), 0u) << dev;
        EXPECT_LT(dev.find("<LoginPassword>"), dev.find("<DevType>"));
        // 7 is the length of "<DevId>", so b points to the first character of the identifier.
        size_t b = dev.find("<DevId>") + 7;
        ids.push_back(dev.substr(b, dev.find("</DevId>") - b));
        bool channel = ids.back().find("-CH-") != std::string::npos;
        EXPECT_NE(dev.find(channel ? "<DevType>200</DevType>" : "<DevType>100</DevType>"),
                  std::string::npos)
                << dev;
    }
    // The recorder with 3 channels is listed as its channels only, numbered from 1, and CT0009,
    // which is not on the account, is absent.
    EXPECT_EQ(ids,
              (std::vector<std::string>{
                      "CT0001", "CT0002-CH-1", "CT0002-CH-2", "CT0002-CH-3", "CT0003"}));
    // Every listed identifier has its on-line state announced, recorder channels included.
    for (const std::string &id : ids)
        EXPECT_TRUE(ev().waitFor([&] {
            return ev().platformMessage(ZK_PMSG_DEVICE_ONLINE, id.c_str());
        })) << id;
    // Taking the recorder off-line must also report its channels as off-line; CT0002-CH-3 is
    // checked as the last of them.
    ASSERT_EQ(g_sim->control("cloud-offline CT0002"), "ok");
    EXPECT_TRUE(ev().waitFor(
            [&] { return ev().platformMessage(ZK_PMSG_DEVICE_OFFLINE, "CT0002-CH-3"); }));
    ASSERT_EQ(g_sim->control("cloud-online CT0002"), "ok");

    ASSERT_EQ(g_sim->control("cloud-offline CT0001"), "ok");
    EXPECT_TRUE(
            ev().waitFor([&] { return ev().platformMessage(ZK_PMSG_DEVICE_OFFLINE, "CT0001"); }));
    ASSERT_EQ(g_sim->control("cloud-online CT0001"), "ok");
    // CT0001 must now have exactly two on-line messages: one from the log-in and one after it came
    // back.
    EXPECT_TRUE(ev().waitFor([&] {
        int n = 0;
        for (const auto &e : ev().platform)
            n += e.handle == ZK_PMSG_DEVICE_ONLINE && std::strcmp(e.text.c_str(), "CT0001") == 0;
        return n == 2;
    }));
    ZK_LogoutPlatform();
}

namespace {

// The report of a connection that ended by itself, when one came.
bool closedReport(ZK_PlatformClosed &out) // lock held
{
    const Event *e = ev().platformMessage(ZK_PMSG_CONNECTION_CLOSED);
    if (!e || e->text.size() != sizeof out)
        return false;
    std::memcpy(&out, e->text.data(), sizeof out);
    return true;
}

} // namespace

// A connection that ends by itself is reported once, with why, as its last
// callback: the platform dropping it, or a message over the library's limit
// (a device list too large, never delivered); a log-out is never reported.
TEST(Platform, ConnectionThatEndsIsReported)
{
    // First case: the platform drops the link, and the report carries reason LINK and a limit of
    // 8u << 20, that is 8 MiB.
    ev().clear();
    ASSERT_EQ(login(), 0);
    ASSERT_TRUE(ev().waitFor([] { return ev().platformMessage(ZK_PMSG_DEVICE_LIST) != nullptr; }));
    ASSERT_EQ(g_sim->control("platform-drop"), "ok");
    ZK_PlatformClosed closed{};
    ASSERT_TRUE(ev().waitFor([&] { return closedReport(closed); }));
    EXPECT_EQ(closed.reason, ZK_PLATFORM_CLOSED_LINK);
    EXPECT_EQ(closed.limit, 8u << 20);
    ZK_LogoutPlatform();

    // Second case: a log-out after the list arrived must leave no closed report at all.
    ev().clear();
    ASSERT_EQ(login(), 0);
    ASSERT_TRUE(ev().waitFor([] { return ev().platformMessage(ZK_PMSG_DEVICE_LIST) != nullptr; }));
    ZK_LogoutPlatform(); // joins the connection's thread: nothing comes after it
    for (const Event &e : ev().snapshot(&Events::platform))
        EXPECT_NE(e.handle, int(ZK_PMSG_CONNECTION_CLOSED));

    // 700 recorders of 64 channels: a list of some 9 MB.
    {
        // 700 recorders of 64 channels list 44800 channel entries. The report must give the
        // device-list code and a size above the limit, and that list must never be delivered as a
        // message. The wait is 30000 to allow for building and sending the large list.
        SimProcess large({}, "\"listedRecorders\": {\"count\": 700, \"channels\": 64}");
        ASSERT_TRUE(large.ready());
        ev().clear();
        ASSERT_EQ(ZK_LoginPlatform("demo", "demo123", large.platformHost().c_str(), 80, "", ""), 0);
        ASSERT_TRUE(ev().waitFor([&] { return closedReport(closed); }, 30000));
        EXPECT_EQ(closed.reason, ZK_PLATFORM_CLOSED_TOO_LARGE);
        EXPECT_EQ(closed.code, ZK_PMSG_DEVICE_LIST);
        EXPECT_GT(closed.bytes, closed.limit);
        for (const Event &e : ev().snapshot(&Events::platform))
            EXPECT_NE(e.handle, int(ZK_PMSG_DEVICE_LIST));
        ZK_LogoutPlatform();
    }
    // The scoped simulator is gone by here, so the library is aimed at the shared simulator again
    // for the tests that follow.
    g_sim->pointLibraryHere();
}

TEST(Platform, WatchedStreamsAreRoutedByIdAndStream)
{
    // The data callback is installed before the log-in, so frames from the first watch are
    // counted.
    ZK_SetPlatformDataCallback(&onData);
    ev().clear();
    ASSERT_EQ(login(), 0);
    ASSERT_EQ(ZK_AddWatch("CT0001", 0, 0), 0);
    ASSERT_EQ(ZK_AddWatch("CT0001", 1, 0), 0);
    ASSERT_EQ(ZK_AddWatch("CT0002-CH-2", 1, 0), 0);
    EXPECT_TRUE(Events::poll([&] {
        return g_frames.count("CT0001", 0) > 5 && g_frames.count("CT0001", 1) > 5
               && g_frames.count("CT0002-CH-2", 1) > 5;
    }));
    // Only stream 1 of the recorder channel is watched, so its stream 0 must stay at zero.
    EXPECT_EQ(g_frames.count("CT0002-CH-2", 0), 0);
    {
        std::lock_guard<std::mutex> lock(g_frames.mutex);
        for (const auto &k : g_frames.keyFirst)
            EXPECT_TRUE(k.second) << k.first.first << "/" << k.first.second;
    }
    // One 8196 header per (id, stream); the slot index tells main from sub.
    auto msgs = ev().snapshot(&Events::platform);
    std::map<std::pair<std::string, int>, ZK_PlatformStreamHeader> headers;
    // Headers are keyed by (id, video.slot); one header per watched (id, stream) gives exactly
    // three entries. The size check makes sure the event text covers the header before it is
    // copied.
    for (const auto &e : msgs) {
        if (e.handle != ZK_PMSG_STREAM_HEADER)
            continue;
        ASSERT_GE(e.text.size(), 444u);
        ZK_PlatformStreamHeader h;
        std::memcpy(&h, e.text.data(), sizeof h);
        headers[{h.id, h.video.slot}] = h;
    }
    ASSERT_EQ(headers.size(), 3u);
    const ZK_PlatformStreamHeader &main = headers[{"CT0001", 0}];
    EXPECT_EQ(main.result, 0);
    // 257 marks a header followed by an audio header, and 256 marks one without, which matches the
    // recorder configured with audio false.
    EXPECT_EQ(main.streamType, 257) << "audio header follows";
    EXPECT_STREQ(main.video.name, "H264");
    EXPECT_EQ(main.video.width, 320);
    EXPECT_EQ(main.audio.sampleRate, 8000);
    EXPECT_EQ(main.audio.sampleBits, 16);
    EXPECT_EQ(main.audio.channels, 1);
    EXPECT_EQ(headers[std::make_pair(std::string("CT0001"), 1)].video.width, 160);
    EXPECT_EQ(headers[std::make_pair(std::string("CT0002-CH-2"), 1)].streamType, 256);

    // CT0001's total is read right after the removal, and the poll waits for the recorder channel
    // to deliver more than 10 further frames; CT0001's total must not move in that time.
    ASSERT_EQ(ZK_RemoveWatch("CT0001"), 0);
    int before = g_frames.count("CT0001", 0) + g_frames.count("CT0001", 1);
    int other = g_frames.count("CT0002-CH-2", 1);
    EXPECT_TRUE(Events::poll([&] { return g_frames.count("CT0002-CH-2", 1) > other + 10; }));
    EXPECT_EQ(g_frames.count("CT0001", 0) + g_frames.count("CT0001", 1), before)
            << "nothing after ZK_RemoveWatch";
    ZK_RemoveWatch("CT0002-CH-2");

    ev().clear();
    // The watch call itself succeeds for an unknown identifier; the refusal comes back as a stream
    // header with a non-zero result.
    ASSERT_EQ(ZK_AddWatch("CT0404", 0, 0), 0);
    EXPECT_TRUE(ev().waitFor([&] {
        const Event *e = ev().platformMessage(ZK_PMSG_STREAM_HEADER, "CT0404");
        return e && reinterpret_cast<const ZK_PlatformStreamHeader *>(e->text.data())->result != 0;
    })) << "an unknown device answers with a non-zero result";
    ZK_RemoveWatch("CT0404");
    ZK_LogoutPlatform();
}

TEST(Platform, TalkRepliesAndFramesAndCommandsById)
{
    ev().clear();
    ASSERT_EQ(login(), 0);
    // A second start for the same identifier while talk is open must return ZK_ERR_BUSY.
    EXPECT_EQ(ZK_StartSpeakById("CT0001"), 0);
    EXPECT_EQ(ZK_StartSpeakById("CT0001"), ZK_ERR_BUSY) << "talk already open for this id";
    ZK_PlatformTalkReply r{};
    ASSERT_TRUE(ev().waitFor([&] {
        const Event *e = ev().platformMessage(ZK_PMSG_TALK_OPEN, "CT0001");
        if (e && e->text.size() >= sizeof r)
            std::memcpy(&r, e->text.data(), sizeof r);
        return e != nullptr;
    }));
    // The reply is read by byte offsets rather than by field names, so these checks fix the wire
    // layout: the identifier at 0, a zero int at 32, the codec name at 60, then 8000, 16 and 1 at
    // 92, 96 and 100.
    const char *raw = reinterpret_cast<const char *>(&r);
    EXPECT_STREQ(raw, "CT0001");
    EXPECT_EQ(*reinterpret_cast<const int *>(raw + 32), 0);
    EXPECT_STREQ(raw + 60, "AAC");
    EXPECT_EQ(*reinterpret_cast<const int *>(raw + 92), 8000);
    EXPECT_EQ(*reinterpret_cast<const int *>(raw + 96), 16);
    EXPECT_EQ(*reinterpret_cast<const int *>(raw + 100), 1);

    char payload[64] = {1, 2, 3};
    // Five 64-byte frames with sequence numbers 0..4; the simulator's count of received frames is
    // checked after the close.
    for (uint32_t i = 0; i < 5; ++i) {
        ZK_TalkFrame f{sizeof payload, 1234u, uint16_t(i), {0, 0}, i, payload};
        EXPECT_EQ(ZK_SendTalkDataById("CT0001", f), 0);
    }
    EXPECT_EQ(ZK_StopSpeakById("CT0001"), 0);
    ZK_PlatformTalkReply closed{};
    EXPECT_TRUE(ev().waitFor([&] {
        const Event *e = ev().platformMessage(ZK_PMSG_TALK_CLOSE, "CT0001");
        if (e && e->text.size() >= sizeof closed)
            std::memcpy(&closed, e->text.data(), sizeof closed);
        return e != nullptr;
    }));
    EXPECT_STREQ(closed.id, "CT0001");
    EXPECT_EQ(closed.result, 0);
    EXPECT_EQ(g_sim->control("platform-talk CT0001"), "ok frames=5");

    // CT0003 has no audio, so the open reply has a non-zero result. A second start must then
    // succeed, which shows a refused talk does not keep the identifier marked busy.
    EXPECT_EQ(ZK_StartSpeakById("CT0003"), 0);
    EXPECT_TRUE(ev().waitFor([&] {
        const Event *e = ev().platformMessage(ZK_PMSG_TALK_OPEN, "CT0003");
        return e && reinterpret_cast<const ZK_PlatformTalkReply *>(e->text.data())->result != 0;
    })) << "a device without audio refuses talk";
    EXPECT_EQ(ZK_StartSpeakById("CT0003"), 0) << "a refused talk is not left busy";
    ZK_StopSpeakById("CT0003");

    // The command goes to a recorder channel by identifier, and the response must carry the
    // recorder's configured model.
    ASSERT_EQ(ZK_SendCommandById("CT0002-CH-1", 1012, "<REQUEST_PARAM ChannelId=\"\"/>"), 0);
    EXPECT_TRUE(ev().waitFor([&] {
        const Event *e = ev().platformMessage(ZK_PMSG_SYSTEM_INFO, "<RESPONSE_PARAM");
        return e && e->text.find("ProductModel=\"NVR-4\"") != std::string::npos;
    }));
    // With a session open, an identifier given as the host is resolved through the platform
    // instead of connecting out. Once the session is logged out, the same call returns -103 and
    // watches fail with ZK_ERR_NOT_CONNECTED.
    EXPECT_EQ(ZK_LoginPlatform("demo", "demo123", "CT0001", 80, "", ""), 0)
            << "a device log-in by identifier rides on the open session";
    EXPECT_EQ(ZK_AddWatch("CT0003", 0, 0), 0) << "and leaves the session open";
    ZK_RemoveWatch("CT0003");
    ZK_LogoutPlatform();
    EXPECT_EQ(ZK_AddWatch("CT0001", 0, 0), ZK_ERR_NOT_CONNECTED);
    EXPECT_EQ(ZK_LoginPlatform("demo", "demo123", "CT0001", 80, "", ""), -103)
            << "no session: device not found";
}
