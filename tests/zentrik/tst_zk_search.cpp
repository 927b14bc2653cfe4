// LAN search against the simulator's loopback responder: record layout,
// growth while polling, simulated bad reads, network change and restore.
#include "tests/support/Events.h"
#include "tests/support/SimEnvironment.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <thread>

using namespace simtest;

namespace {

// Owns the simulator process; the environment below creates it, and every test reaches devices and
// control commands through it.
std::unique_ptr<SimProcess> g_sim;

// Registers the simulator with five devices of four kinds. T-SRCH-5 is the only one whose password
// differs from the default "pw", which the credential test relies on.
const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(g_sim, [] {
    return std::make_unique<SimProcess>(
            std::vector<std::string>{
                    R"({"name": "Cam", "kind": "ipc", "type": "IPC-A1", "serial": "T-SRCH-1", "user": "admin",
                    "password": "pw", "cloudId": "C9000001", "fsVersion": "IPC_A1-2.0.9", "audio": false})",
                    R"({"kind": "nvr", "type": "NVR-8", "serial": "T-SRCH-2", "password": "pw", "channels": 8})",
                    R"({"kind": "dvs", "type": "DVS-4", "serial": "T-SRCH-3", "password": "pw"})",
                    R"({"kind": "decoder", "type": "DEC-DM365", "serial": "T-SRCH-4", "password": "pw"})",
                    R"({"kind": "ipc", "type": "IPC-B2", "serial": "T-SRCH-5", "user": "admin", "password": "pw5",
                    "reportedUser": "admin", "reportedPassword": "other", "audio": false})"},
            R"("defaultDevicePassword": "pw")",
            120);
}));

// Runs a search until all five devices answered; returns the count seen at
// every poll.
std::vector<int> searchAll()
{
    // Holds the count after each poll, so a caller can see how it grew, e.g. 0, 2, 2, 4, 5.
    std::vector<int> polls;
    EXPECT_EQ(ZK_StartSearch(), 0);
    // At most 200 polls 25 ms apart, about five seconds; if not all five answer, the last count
    // stays below 5 and the callers' checks on it fail.
    for (int i = 0; i < 200; ++i) {
        polls.push_back(ZK_GetSearchCount());
        if (polls.back() == 5)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Stopped on both ways out of the loop; the results stay readable afterwards, which the later
    // tests depend on.
    ZK_StopSearch();
    return polls;
}

// Linear scan of the current results by serial; returns -1 when the serial is absent or when that
// device's record cannot be read.
int indexOf(const char *serial)
{
    SearchDevInfo info;
    // The count is read again on each turn, so results that arrive during the scan are included.
    for (int i = 0; i < ZK_GetSearchCount(); ++i) {
        // Zeroed so that a failed read leaves an empty serial that cannot match.
        std::memset(&info, 0, sizeof info);
        if (ZK_GetSearchResult(i, &info) == 0 && std::strcmp(info.serial, serial) == 0)
            return i;
    }
    return -1;
}

} // namespace

TEST(Search, ResultsGrowWhilePolledAndStayAfterStop)
{
    std::vector<int> polls = searchAll();
    ASSERT_EQ(polls.back(), 5);
    // At least three distinct counts shows that results appeared in steps rather than all at once.
    std::set<int> distinct(polls.begin(), polls.end());
    EXPECT_GE(distinct.size(), 3u) << "answers trickle in between polls";
    EXPECT_EQ(ZK_GetSearchCount(), 5) << "results stay readable after ZK_StopSearch";
    SearchDevInfo info;
    // An index equal to the count, a negative index and a null output buffer must all be rejected.
    EXPECT_NE(ZK_GetSearchResult(5, &info), 0);
    EXPECT_NE(ZK_GetSearchResult(-1, &info), 0);
    EXPECT_NE(ZK_GetSearchResult(0, nullptr), 0);
}

struct Field
{
    const char *name;
    int offset;
    std::string expected; // text field; "@addr" = the device's address
};

// Reads T-SRCH-1's record once and checks it as raw bytes at fixed offsets.
class SearchRecord : public ::testing::TestWithParam<Field>
{
public:
    // Runs once for the whole suite, so every parameter and BinaryFields share the same s_info.
    static void SetUpTestSuite()
    {
        searchAll();
        int i = indexOf("T-SRCH-1");
        ASSERT_GE(i, 0);
        // Zeroing first makes each text field end at a NUL even where the record leaves bytes
        // unset.
        std::memset(&s_info, 0, sizeof s_info);
        ASSERT_EQ(ZK_GetSearchResult(i, &s_info), 0);
    }
    static SearchDevInfo s_info;
};
SearchDevInfo SearchRecord::s_info;

TEST_P(SearchRecord, TextFieldAtOffset)
{
    const Field &f = GetParam();
    // The text starts at f.offset and runs to the first NUL; e.g. the bytes at offset 32 must read
    // "IPC-A1".
    const char *raw = reinterpret_cast<const char *>(&s_info);
    // "@addr" is replaced by the simulator's address for device 0, which is only known at run
    // time.
    std::string expected = f.expected == "@addr" ? g_sim->device(0) : f.expected;
    EXPECT_EQ(std::string(raw + f.offset), expected);
}

// Each entry gives a field's name, its byte offset in SearchDevInfo and its expected text; the
// name also titles the test, e.g. Search/SearchRecord.TextFieldAtOffset/serial.
INSTANTIATE_TEST_SUITE_P(Search,
                         SearchRecord,
                         ::testing::Values(Field{"serial", 0, "T-SRCH-1"},
                                           Field{"type", 32, "IPC-A1"},
                                           Field{"user", 164, "admin"},
                                           Field{"password", 204, ""},
                                           Field{"ip", 2844, "@addr"},
                                           Field{"netmask", 3100, "255.0.0.0"},
                                           Field{"gateway", 3356, "127.0.0.1"},
                                           Field{"dns1", 3612, "127.0.0.1"},
                                           Field{"dns2", 3868, "127.0.0.1"},
                                           Field{"cloudId", 4136, "C9000001"},
                                           Field{"channelName", 4168, "43616D"},
                                           Field{"fsVersion", 4424, "IPC_A1-2.0.9"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SearchRecord, BinaryFields)
{
    const uint8_t *raw = reinterpret_cast<const uint8_t *>(&s_info);
    EXPECT_EQ(raw[4124], 0xFF) << "camera supports full netcom";
    EXPECT_EQ(raw[4125], 0);
    // The four bytes are read little-endian; the top byte is widened to uint32_t first so that
    // shifting it by 24 cannot overflow int.
    EXPECT_EQ(raw[4128] | raw[4129] << 8 | raw[4130] << 16 | uint32_t(raw[4131]) << 24,
              0x01020304u);
}

// No password travels in a search record: only whether the device still
// has the factory one.
TEST(Search, TypeTextsOfOtherKindsAndReportedCredentials)
{
    // A fresh search so that the table below finds all five devices.
    searchAll();
    struct Row
    {
        const char *serial;
        const char *type;
        bool defaultLogin;
    } rows[] = {{"T-SRCH-1", "IPC-A1", true},
                {"T-SRCH-2", "NVR-8", true},
                {"T-SRCH-3", "DVS-4", true},
                {"T-SRCH-4", "DEC-DM365", true},
                {"T-SRCH-5", "IPC-B2", false}};
    for (const Row &r : rows) {
        int i = indexOf(r.serial);
        ASSERT_GE(i, 0) << r.serial;
        SearchDevInfo info;
        ASSERT_EQ(ZK_GetSearchResult(i, &info), 0);
        EXPECT_STREQ(info.type, r.type);
        EXPECT_STREQ(info.password, "");
        // The flag is expected only where the device's password matches the simulator's default
        // "pw".
        EXPECT_EQ((info.loginFlags & ZK_SEARCH_DEFAULT_LOGIN) != 0, r.defaultLogin) << r.serial;
    }
}

TEST(Search, SimulatedBadRead)
{
    // Makes the simulator spoil T-SRCH-3's record; it is switched off at the end so that later
    // searches read it again.
    ASSERT_EQ(g_sim->control("search-bad T-SRCH-3 on"), "ok");
    searchAll();
    int bad = 0;
    SearchDevInfo info;
    for (int i = 0; i < ZK_GetSearchCount(); ++i)
        bad += ZK_GetSearchResult(i, &info) != 0;
    EXPECT_EQ(bad, 1);
    EXPECT_EQ(indexOf("T-SRCH-3"), -1);
    ASSERT_EQ(g_sim->control("search-bad T-SRCH-3 off"), "ok");
}

TEST(Search, NetworkChangeMovesTheDeviceAndRestoreIsAccepted)
{
    searchAll();
    int i = indexOf("T-SRCH-5");
    ASSERT_GE(i, 0);
    SearchDevInfo info;
    ASSERT_EQ(ZK_GetSearchResult(i, &info), 0);
    // The new address for T-SRCH-5 comes from the simulator and is written into info.ip below.
    const std::string moved = g_sim->addr(60);

    // First the device itself refuses the change, so the call must fail even with a valid address.
    ASSERT_EQ(g_sim->control("refuse-net T-SRCH-5 on"), "ok");
    std::snprintf(info.ip, sizeof info.ip, "%s", moved.c_str());
    EXPECT_NE(ZK_SetSearchedDeviceNet(i, &info), 0) << "device refuses";
    ASSERT_EQ(g_sim->control("refuse-net T-SRCH-5 off"), "ok");

    // A copy, so that info keeps the moved address for the successful call and for the restore
    // below.
    SearchDevInfo outside = info;
    std::snprintf(outside.ip, sizeof outside.ip, "10.1.2.3");
    EXPECT_NE(ZK_SetSearchedDeviceNet(i, &outside), 0) << "a non-loopback address is refused";

    // The call is made from a second thread, with its EXPECT reporting to this test; join waits
    // for it before the address is checked.
    std::thread worker(
            [&] { EXPECT_EQ(ZK_SetSearchedDeviceNet(i, &info), 0); }); // from a worker thread
    worker.join();
    EXPECT_EQ(g_sim->control("address T-SRCH-5"), "ok " + moved);
    int h = ZK_Login(moved.c_str(), 8091, "admin", "pw5");
    EXPECT_TRUE(Events::instance().waitFor([&] { return Events::instance().hasStatus(h, 4); }))
            << "the device answers at its new address";
    ZK_Logout(h);

    // Restore is accepted once, then refused while the simulator is told to refuse, and an index
    // beyond the results is refused as well.
    EXPECT_EQ(ZK_RestoreSearchedDevice(i, &info), 0);
    ASSERT_EQ(g_sim->control("refuse-restore T-SRCH-5 on"), "ok");
    EXPECT_NE(ZK_RestoreSearchedDevice(i, &info), 0);
    EXPECT_NE(ZK_RestoreSearchedDevice(99, &info), 0);
}
