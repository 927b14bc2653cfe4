// Log-in, status sequences, replies by command, the configuration store,
// faults on the control connection and the no-callback-after-logout promise.
#include "tests/support/Events.h"
#include "tests/support/SimEnvironment.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

using namespace simtest;

namespace {

// The shared simulator that every test reaches devices through by index; the global environment
// below creates it before the first test runs.
std::unique_ptr<SimProcess> g_sim;
// Camera description whose serial and file-system identify and version strings are what the
// cameraVersion and cameraSerial replies must contain.
const char *kIpc
        = R"({"kind": "ipc", "type": "IPC-A1", "serial": "T-IPC-1", "user": "admin", "password": "pw1",
  "audio": true, "main": "320x180", "sub": "160x96", "fsIdentify": "IPC_A1", "fsVersion": "IPC_A1-2.0.5"})";
// Recorder description: its channel count of 16 becomes the text of status 50, and its model,
// software version and serial appear in the recorderVersion and recorderInfo replies.
const char *kNvr
        = R"({"kind": "nvr", "type": "NVR-16", "serial": "T-NVR-1", "user": "admin", "password": "pw2",
  "channels": 16, "main": "320x180", "sub": "160x96", "model": "NVR-16X", "softwareVersion": "V3.0.1"})";
// Camera without serial or type, reused for devices 2 to 7, so that tests which take a device off
// line, reboot it or change its store each disturb only their own device.
const char *kPlain
        = R"({"kind": "ipc", "user": "admin", "password": "pw3", "audio": false, "main": "320x180", "sub": "160x96"})";

// 0 ipc, 1 nvr, 2 faults, 3 reboot, 4 stress, 5 store, 6 refuse, 7 slow/reorder
const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(g_sim, [] {
    // The position of each description in this vector is the index later passed to
    // g_sim->device().
    return std::make_unique<SimProcess>(
            std::vector<std::string>{kIpc, kNvr, kPlain, kPlain, kPlain, kPlain, kPlain, kPlain});
}));

Events &ev()
{
    return Events::instance();
}

// Both checks only mark the test failed and do not stop it, so the handle is returned even when
// the status never came, and the caller still logs it out.
int loginAndWait(const std::string &addr, int port, const char *user, const char *pw, int expect)
{
    int h = ZK_Login(addr.c_str(), port, user, pw);
    EXPECT_GT(h, 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, expect); }))
            << "status " << expect << " for " << addr;
    return h;
}

// On timeout the result of waitFor is ignored: the function returns an empty string and leaves
// *type unchanged, so callers that check type see their own initial value.
std::string waitMessage(int h, int cmd, int *type = nullptr)
{
    std::string text;
    ev().waitFor([&] {
        const Event *e = ev().message(h, cmd);
        if (e) {
            text = e->text;
            if (type)
                *type = e->code;
        }
        return e != nullptr;
    });
    return text;
}

} // namespace

// Runs first, while no session reads the settings the second simulator
// sets. A client that has read the ready file may connect to every device at
// once: none of them may refuse.
TEST(Sim, DevicePortsAcceptOnceReady)
{
    {
        // Twenty-four devices, more than the global simulator has, each of which must already be
        // listening when ready() returns.
        std::vector<std::string> devices(24, kPlain);
        SimProcess sim(devices);
        ASSERT_TRUE(sim.ready());
        // The device port is 8091 moved by this simulator's own offset; raw sockets are used so
        // that no library setting is involved.
        const int port = 8091 + sim.portOffset();
        for (size_t i = 0; i < devices.size(); ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(uint16_t(port));
            ::inet_pton(AF_INET, sim.device(int(i)).c_str(), &a.sin_addr);
            EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a), 0)
                    << sim.device(int(i)) << ":" << port << " refused after the ready file";
            ::close(fd);
        }
    }
    // The inner simulator is destroyed at the closing brace; this points the library's settings
    // back at the global simulator for every later test.
    g_sim->pointLibraryHere();
}

// The settings: names and values the library takes, and the ones it refuses
// without changing the setting.
struct OptionCase
{
    const char *name;
    const char *value;
    // Expected return of ZK_SetOption: 0 when the value is taken, -1 when it is refused.
    int result;
};

class Options : public ::testing::TestWithParam<OptionCase>
{
};

TEST_P(Options, TakesValidValuesOnly)
{
    const OptionCase &c = GetParam();
    EXPECT_EQ(ZK_SetOption(c.name, c.value), c.result);
    // An accepted case such as a port offset of -5 would send later log-ins elsewhere, so every
    // case restores the global simulator's settings.
    g_sim->pointLibraryHere();
}

// Zero and an empty string are taken. A negative stall time, a non-number, trailing junk as in
// "7x", a port above 65535, a number beyond the 32-bit int range, a null value, an unknown name
// and a null name must each return -1.
INSTANTIATE_TEST_SUITE_P(Settings,
                         Options,
                         ::testing::Values(OptionCase{ZK_OPTION_RECONNECT_MS, "300", 0},
                                           OptionCase{ZK_OPTION_PORT_OFFSET, "-5", 0},
                                           OptionCase{ZK_OPTION_PLATFORM_PORT, "0", 0},
                                           OptionCase{ZK_OPTION_SEARCH_TARGET, "", 0},
                                           OptionCase{ZK_OPTION_TRANSFER_STALL_MS, "30000", 0},
                                           OptionCase{ZK_OPTION_TRANSFER_STALL_MS, "-1", -1},
                                           OptionCase{ZK_OPTION_RECONNECT_MS, "soon", -1},
                                           OptionCase{ZK_OPTION_PORT_OFFSET, "7x", -1},
                                           OptionCase{ZK_OPTION_PLATFORM_PORT, "70000", -1},
                                           OptionCase{ZK_OPTION_RECONNECT_MS, "99999999999", -1},
                                           OptionCase{ZK_OPTION_RECONNECT_MS, nullptr, -1},
                                           OptionCase{"NoSuchSetting", "1", -1},
                                           OptionCase{nullptr, "1", -1}));

// A setting reaches the library's threads: with the port offset pointed
// elsewhere a log-in cannot reach the device; pointed back it logs in.
TEST(Settings, PortOffsetReachesTheLogInThread)
{
    // An offset 7 past the simulator's own makes port 8091 land where no device listens, so the
    // log-in thread must fail.
    ASSERT_EQ(ZK_SetOption(ZK_OPTION_PORT_OFFSET, std::to_string(g_sim->portOffset() + 7).c_str()),
              0);
    const int h = ZK_Login(g_sim->device(2).c_str(), 8091, "admin", "pw3");
    ASSERT_GT(h, 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_LOGIN_FAILED); }));
    EXPECT_FALSE(ev().hasStatus(h, ZK_STATUS_LOGGED_IN));
    // The handle stays alive and keeps retrying; once the offset is restored, its next attempt
    // reaches the device.
    g_sim->pointLibraryHere();
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_LOGGED_IN); }))
            << "the next attempt reads the setting again";
    ZK_Logout(h);
}

// The environment gives the start values only: read once, so changing it
// later does nothing.
TEST(Settings, EnvironmentIsReadOnce)
{
    ::setenv("ZENTRIK_PORT_OFFSET", "12345", 1);
    // The variable is changed before a second ZK_Init. The log-in on the simulator's port is still
    // expected to succeed, which shows the offset of 12345 was not applied.
    ZK_Init(6);
    const int h = loginAndWait(g_sim->device(2), 8091, "admin", "pw3", ZK_STATUS_LOGGED_IN);
    ZK_Logout(h);
    ::unsetenv("ZENTRIK_PORT_OFFSET");
}

TEST(Login, CameraLogsInAndOut)
{
    int h = loginAndWait(g_sim->device(0), 8091, "admin", "pw1", ZK_STATUS_LOGGED_IN);
    // A camera log-in yields exactly one status and no channel-count or channel-state reports.
    EXPECT_EQ(ev().statusCodes(h), std::vector<int>{4});
    EXPECT_EQ(ZK_Logout(h), 0);
    // The handle becomes invalid after the first logout, so the second call must return nonzero.
    EXPECT_NE(ZK_Logout(h), 0) << "a second logout of the same handle fails";
}

struct BadLogin
{
    const char *name;
    int device;
    const char *user;
    // Device -1 means an address where no simulator device listens; expect is the single status
    // that failure must produce.
    const char *password;
    int expect;
};

class LoginFailure : public ::testing::TestWithParam<BadLogin>
{
};

TEST_P(LoginFailure, ReportsOnceAndKeepsTrying)
{
    const BadLogin &c = GetParam();
    std::string addr
            = c.device >= 0 ? g_sim->device(c.device) : g_sim->addr(99); // 99: nobody there
    int h = loginAndWait(addr, 8091, c.user, c.password, c.expect);
    // The sleep lets the library retry several times; status codes must still hold one entry, so a
    // repeated failure of the same kind is not reported again.
    std::this_thread::sleep_for(std::chrono::milliseconds(700)); // several retries pass
    ev().waitFor([&] { return ev().countStatus(h, c.expect) == 1; }, 100);
    std::vector<int> codes = ev().statusCodes(h);
    EXPECT_EQ(codes, std::vector<int>{c.expect}) << "one report per failure state";
    ZK_Logout(h);
}

// A wrong password and a wrong user both give 31, while an unreachable address gives 5.
INSTANTIATE_TEST_SUITE_P(Login,
                         LoginFailure,
                         ::testing::Values(BadLogin{"badPassword", 0, "admin", "wrong", 31},
                                           BadLogin{"badUser", 0, "root", "pw1", 31},
                                           BadLogin{"noDevice", -1, "admin", "pw1", 5}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Login, RefusedLogInIsStatus5ThenSucceedsWhenAllowed)
{
    const std::string addr = g_sim->device(6);
    EXPECT_EQ(g_sim->control("refuse-login " + addr + " on"), "ok");
    int h = loginAndWait(addr, 8091, "admin", "pw3", ZK_STATUS_LOGIN_FAILED);
    EXPECT_EQ(g_sim->control("refuse-login " + addr + " off"), "ok");
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, 4); }));
    // Worked sequence: a single 5 while the device refuses, then 4 once refusing is switched off,
    // with no second 5 in between.
    EXPECT_EQ(ev().statusCodes(h), (std::vector<int>{5, 4}));
    ZK_Logout(h);
}

TEST(Login, RecorderReportsChannelCountAndStates)
{
    // Channel 3 is switched off before the log-in, so the first state string carries '0' in its
    // third place.
    EXPECT_EQ(g_sim->control("channel " + g_sim->device(1) + " 3 off"), "ok");
    // The recorder is logged in on port 555, not 8091, and the wait targets channel states, the
    // last of the three log-in statuses.
    int h = loginAndWait(g_sim->device(1), 555, "admin", "pw2", ZK_STATUS_CHANNEL_STATES);
    auto all = ev().snapshot(&Events::statuses);
    std::vector<Event> mine;
    for (const auto &e : all)
        if (e.handle == h)
            mine.push_back(e);
    // Expected order: log-in 4, then 50 with the channel count "16", then 51 with one character
    // per channel.
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0].code, 4);
    EXPECT_EQ(mine[1].code, 50);
    EXPECT_EQ(mine[1].text, "16");
    EXPECT_EQ(mine[2].code, 51);
    EXPECT_EQ(mine[2].text, "1101111111111111");
    // Switching channel 16 off turns the last character to '0' while channel 3 stays off, which
    // gives "1101111111111110".
    EXPECT_EQ(g_sim->control("channel " + g_sim->device(1) + " 16 off"), "ok");
    EXPECT_TRUE(ev().waitFor([&] {
        for (const auto &e : ev().statuses)
            if (e.handle == h && e.code == 51 && e.text == "1101111111111110")
                return true;
        return false;
    })) << "a channel going off line is pushed as status 51";
    // Recorder handles are closed with ZK_LogoutNvr.
    ZK_LogoutNvr(h);
}

TEST(Login, OfflineOnlineAndDroppedConnection)
{
    const std::string addr = g_sim->device(2);
    int h = loginAndWait(addr, 8091, "admin", "pw3", 4);
    // Going off line reports 3 once. The 500 ms of retries that follow must not add more entries,
    // as the final check of 4, 3, 4, 3, 4 shows.
    EXPECT_EQ(g_sim->control("offline " + addr), "ok");
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, 3); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // retries while off line
    EXPECT_EQ(g_sim->control("online " + addr), "ok");
    EXPECT_TRUE(ev().waitFor([&] { return ev().countStatus(h, 4) == 2; }));
    // A dropped connection is reported like going off line: 3, then 4 after the automatic
    // re-log-in.
    EXPECT_EQ(g_sim->control("drop " + addr), "ok");
    EXPECT_TRUE(ev().waitFor([&] { return ev().countStatus(h, 4) == 3; }));
    EXPECT_EQ(ev().statusCodes(h), (std::vector<int>{4, 3, 4, 3, 4}));
    ZK_Logout(h);
}

TEST(Login, RebootAndRestoreDefaultsComeBack)
{
    int h = loginAndWait(g_sim->device(3), 8091, "admin", "pw3", 4);
    std::string changed = "<NetworkConfig><UPNPConfig Enable=\"1\"/></NetworkConfig>";
    // Enable is set to 1 first, so that the later check for Enable="0" shows restore-defaults and
    // not an untouched store.
    ASSERT_EQ(ZK_SetConfig(h, 300, 0, changed.c_str(), int(changed.size())), 0);
    // Waiting for the reply makes sure the set is applied before restore and reboot are sent.
    waitMessage(h, 300);
    EXPECT_EQ(ZK_RestoreDefaults(h), 0);
    EXPECT_EQ(ZK_Reboot(h), 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, 3); }));
    EXPECT_TRUE(ev().waitFor([&] { return ev().countStatus(h, 4) == 2; }));
    // The simulator's own view of the store is read, not the library's, after the device has come
    // back with a second status 4.
    EXPECT_NE(g_sim->control("config " + g_sim->device(3) + " 300").find("UPNPConfig Enable=\"0\""),
              std::string::npos)
            << "restore defaults reseeds the store";
    ZK_Logout(h);
}

struct Reply
{
    const char *name;
    int device;
    int command;
    int via; // 0 system control, 1 send command, 2 get config
    // Up to three substrings the reply text must contain; null entries are skipped.
    const char *mustContain[3];
};

class Replies : public ::testing::TestWithParam<Reply>
{
};

TEST_P(Replies, RootAndAttributes)
{
    const Reply &r = GetParam();
    // The map is static, so each device is logged in once and shared by every case of this suite;
    // those handles are never logged out here.
    static std::map<int, int> handles;
    if (!handles.count(r.device))
        handles[r.device] = loginAndWait(g_sim->device(r.device),
                                         r.device == 1 ? 555 : 8091,
                                         "admin",
                                         r.device == 1 ? "pw2" : "pw1",
                                         4);
    int h = handles[r.device];
    // via chooses the call: 0 for ZK_SystemControl, 1 for ZK_SendCommand, any other value for
    // ZK_GetConfig.
    int rc = r.via == 0   ? ZK_SystemControl(h, r.command, 0, "")
             : r.via == 1 ? ZK_SendCommand(h, r.command, "")
                          : ZK_GetConfig(h, r.command, 0, nullptr, 0, nullptr);
    ASSERT_EQ(rc, 0);
    int type = 0;
    std::string text = waitMessage(h, r.command, &type);
    EXPECT_EQ(type, r.command) << "success: no failure byte";
    for (const char *s : r.mustContain) {
        if (s) {
            EXPECT_NE(text.find(s), std::string::npos) << s << " in " << text;
        }
    }
}

// Version, serial and recorder-info requests go through system control, capability through send
// command, and network config 300 through get config.
INSTANTIATE_TEST_SUITE_P(
        Login,
        Replies,
        ::testing::Values(
                Reply{"cameraVersion",
                      0,
                      1012,
                      0,
                      {"<RESPONSE_PARAM",
                       "KernelVersion=\"",
                       "FileSystemVersion=\"IPC_A1-2.0.5\" FileSystemIdentify=\"IPC_A1\""}},
                Reply{"cameraSerial",
                      0,
                      1019,
                      0,
                      {"<RESPONSE_PARAM", "SerialNumber=\"T-IPC-1\"", nullptr}},
                Reply{"cameraCapability",
                      0,
                      1020,
                      1,
                      {"<RESPONSE_PARAM", "SystemConfigString=\"", "audio_support"}},
                Reply{"cameraNetwork", 0, 300, 2, {"<NetworkConfig", "<LANConfig", nullptr}},
                Reply{"recorderVersion",
                      1,
                      1012,
                      0,
                      {"<SystemInfo", "ProductModel=\"NVR-16X\"", "SoftwareVersion=\"V3.0.1\""}},
                Reply{"recorderInfo",
                      1,
                      3000,
                      0,
                      {"<SystemInfo", "SerialNumber=\"T-NVR-1\"", nullptr}}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(Store, SetMergesGetReturnsAndUnknownFails)
{
    int h = loginAndWait(g_sim->device(5), 8091, "admin", "pw3", 4);
    // Only MTU is sent; the later read must show it merged while IPAddress keeps the device's
    // address.
    std::string set = "<NetworkConfig>\n <LANConfig MTU=\"1400\"/>\n</NetworkConfig>";
    ASSERT_EQ(ZK_SetConfig(h, 300, 0, set.c_str(), int(set.size())), 0);
    int type = 0;
    waitMessage(h, 300, &type);
    EXPECT_EQ(type, 300);
    // Clearing drops the set's reply for command 300, so waitMessage returns the get's reply and
    // not the earlier one.
    ev().clear();
    ASSERT_EQ(ZK_GetConfig(h, 300, 0, "", 0, nullptr), 0);
    std::string got = waitMessage(h, 300);
    EXPECT_NE(got.find("MTU=\"1400\""), std::string::npos) << got;
    EXPECT_NE(got.find("IPAddress=\"" + g_sim->device(5) + "\""), std::string::npos)
            << "other attributes kept";

    struct Bad
    {
        int command;
        std::string text;
    } bad[] = {{300, "<WrongRoot/>"},
               {300, "<NetworkConfig><unclosed></NetworkConfig>"},
               {4242, "<X/>"}};
    for (const Bad &b : bad) {
        // Clearing before each case makes each wait read only its own reply.
        ev().clear();
        // The call itself still returns 0; the failure arrives only in the reply's message type.
        ASSERT_EQ(ZK_SetConfig(h, b.command, 0, b.text.c_str(), int(b.text.size())), 0);
        waitMessage(h, b.command, &type);
        EXPECT_TRUE(ZK_MSG_FAILED(type)) << b.text;
        EXPECT_EQ(ZK_MSG_COMMAND(type), b.command);
    }
    ev().clear();
    ASSERT_EQ(ZK_GetConfig(h, 9999, 0, "", 0, nullptr), 0);
    waitMessage(h, 9999, &type);
    EXPECT_TRUE(ZK_MSG_FAILED(type)) << "unknown command answered with a failure, never silence";
    ZK_Logout(h);
}

TEST(Faults, SlowAndOutOfOrderRepliesAllArrive)
{
    const std::string addr = g_sim->device(7);
    int h = loginAndWait(addr, 8091, "admin", "pw3", 4);
    // Replies are delayed by 200 and swapped, so 1019, sent second, must arrive first and 1012
    // after it.
    EXPECT_EQ(g_sim->control("slow " + addr + " 200"), "ok");
    EXPECT_EQ(g_sim->control("reorder " + addr + " on"), "ok");
    ev().clear();
    ASSERT_EQ(ZK_SystemControl(h, 1012, 0, ""), 0);
    ASSERT_EQ(ZK_SystemControl(h, 1019, 0, ""), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().message(h, 1012) && ev().message(h, 1019); }));
    auto msgs = ev().snapshot(&Events::messages);
    // Clearing beforehand makes these two replies the only recorded messages.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(ZK_MSG_COMMAND(msgs[0].code), 1019);
    EXPECT_EQ(ZK_MSG_COMMAND(msgs[1].code), 1012);
    // The simulator's delay and reordering are switched off for later tests; the replies are not
    // checked.
    g_sim->control("slow " + addr + " 0");
    g_sim->control("reorder " + addr + " off");
    ZK_Logout(h);
}

TEST(Api, RecordingCallsWithoutATargetFail)
{
    // With no platform session, the replay calls by id return ZK_ERR_NOT_CONNECTED; with an
    // unknown log-in handle 987654, the handle-based calls return ZK_ERR_FAIL.
    EXPECT_EQ(ZK_StartReplayById("C1000001", "20240101120000"), ZK_ERR_NOT_CONNECTED)
            << "no platform session";
    EXPECT_EQ(ZK_ControlReplayById("C1000001", 2, 0, 0), ZK_ERR_NOT_CONNECTED);
    EXPECT_EQ(ZK_StartReplay(987654, 1, "20240101120000"), ZK_ERR_FAIL) << "unknown log-in";
    EXPECT_EQ(ZK_QueryRecordDay(987654, 1, "20240101"), ZK_ERR_FAIL);
    // Both calls signal failure by returning 0 in place of a handle.
    EXPECT_EQ(ZK_OpenRecordFile("/nonexistent/x.mp4", nullptr, nullptr), 0) << "0 = no handle";
    EXPECT_EQ(ZK_StartRecordWriter(nullptr, "/tmp", 60, -1, 0, nullptr, nullptr), 0)
            << "0 = no writer";
    EXPECT_EQ(ZK_Init(6), 0) << "ZK_Init again is harmless";
}

// After ZK_Logout returns, no status or message names the handle again.
namespace stress {
// Guards g_closed, which worker threads write and callback threads read.
std::mutex g_mutex;
std::set<int> g_closed;
std::atomic<int> g_late{0};
int onStatus(int h, int code, const char *text, void *u)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Any status for a handle already recorded as closed counts as a late callback.
        if (g_closed.count(h))
            ++g_late;
    }
    // Forwarding keeps the normal Events recording working during the stress test.
    return Events::onStatus(h, code, text, u);
}
} // namespace stress

TEST(Stress, NoCallbackAfterLogoutOnManyThreads)
{
    ZK_SetStatusCallback(&stress::onStatus, nullptr);
    std::vector<std::thread> threads;
    // Six threads each run 25 log-in and logout cycles, 150 handles in all, against device 4.
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i) {
                int h = ZK_Login(g_sim->device(4).c_str(), 8091, "admin", "pw3");
                // About a third of the cycles sleep i % 7 ms before logging out. For example,
                // thread 1 sleeps at i = 4 for 4 ms, which varies whether the logout lands before,
                // during or after the log-in.
                if (i % 3 == t % 3)
                    std::this_thread::sleep_for(std::chrono::milliseconds(i % 7));
                ZK_SystemControl(h, 1019, 0, "");
                ZK_Logout(h);
                // The handle is marked closed only after ZK_Logout has returned, so a callback
                // that counts as late ran after that return.
                std::lock_guard<std::mutex> lock(stress::g_mutex);
                stress::g_closed.insert(h);
            }
        });
    for (auto &t : threads)
        t.join();
    // A grace period gives any late callback still queued a chance to arrive and be counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(stress::g_late.load(), 0);
    // The normal recorder is restored for later tests.
    ZK_SetStatusCallback(&Events::onStatus, nullptr);
}

namespace unregister {
std::atomic<bool> g_running{false};
std::atomic<int> g_calls{0};
// Holds g_running true for 200 ms, so a replacement of the callback can be caught while a call is
// under way.
int slowStatus(int, int, const char *, void *)
{
    ++g_calls;
    g_running = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    g_running = false;
    return 0;
}
} // namespace unregister

TEST(Callbacks, ReplacingTheStatusCallbackWaitsForARunningCall)
{
    ZK_SetStatusCallback(&unregister::slowStatus, nullptr);
    int h = ZK_Login(g_sim->device(0).c_str(), 8091, "admin", "pw1");
    // Polls until a status call, normally from the log-in, is inside slowStatus.
    ASSERT_TRUE(Events::poll([] { return unregister::g_running.load(); }));
    ZK_SetStatusCallback(nullptr, nullptr);
    EXPECT_FALSE(unregister::g_running.load())
            << "the call under way ended before the set returned";
    // With the callback removed, the logout must produce no further calls, so the count stays the
    // same.
    int calls = unregister::g_calls.load();
    ZK_Logout(h);
    EXPECT_EQ(unregister::g_calls.load(), calls);
    ZK_SetStatusCallback(&Events::onStatus, nullptr);
}

namespace selflogout {
std::atomic<int> g_after{0};
std::atomic<int> g_handle{0};
std::atomic<bool> g_done{false};
// Status 50 is chosen because a recorder log-in reports it before 51. The handler logs the session
// out from the session's own thread, and any status for that handle afterwards is counted in
// g_after.
int onStatus(int h, int code, const char *text, void *u)
{
    if (g_done && h == g_handle.load()) {
        ++g_after;
    } else if (!g_done && code == 50) { // the only recorder log-in of this test
        g_handle = h;
        EXPECT_EQ(ZK_LogoutNvr(h), 0); // from the session's own thread, before status 51
        g_done = true;
    }
    return Events::onStatus(h, code, text, u);
}
} // namespace selflogout

TEST(Callbacks, LogoutFromInsideTheStatusCallback)
{
    ZK_SetStatusCallback(&selflogout::onStatus, nullptr);
    int h = ZK_Login(g_sim->device(1).c_str(), 555, "admin", "pw2");
    ASSERT_TRUE(Events::poll([] { return selflogout::g_done.load(); }));
    EXPECT_EQ(selflogout::g_handle.load(), h);
    // After the logout, 200 ms are allowed for a stray status 51 to show up in g_after.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(selflogout::g_after.load(), 0) << "no status 51 after the logout";
    // The normal recorder is restored for later tests.
    ZK_SetStatusCallback(&Events::onStatus, nullptr);
}
