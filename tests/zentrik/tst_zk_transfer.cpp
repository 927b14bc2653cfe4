// Firmware upgrade (progress, 14, device check 1009/1022, reboot, new
// version) with a good file and each bad header, the progress and the
// stall time-out at the device's upload rates, and the configuration file
// round trip (download user-only, edit, upload, 1001).
#include "tests/support/Events.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sys/stat.h>

using namespace simtest;

namespace {

// Simulator for this run; it is created in Env::SetUp and destroyed in Env::TearDown after
// ZK_Cleanup.
std::unique_ptr<SimProcess> g_sim;
// 0 camera (good upgrade), 1 camera (bad files), 2 recorder (bad file), 3 camera (configuration),
// 4 camera (upload rates)
const char *kCam
        = R"({"kind": "ipc", "user": "admin", "password": "pw", "audio": false, "main": "320x180",
  "sub": "160x96", "fsIdentify": "IPC_A1", "fsVersion": "IPC_A1-2.1.0", "softwareVersion": "V2.1.0"})";
// Recorder description used for device 2, with two channels and fsIdentify NVR_B4, the same text
// the recorder's firmware file below names as its target.
const char *kNvr
        = R"({"kind": "nvr", "user": "admin", "password": "pw", "channels": 2, "audio": false,
  "main": "320x180", "sub": "160x96", "fsIdentify": "NVR_B4", "fsVersion": "NVR_B4-1.0.0"})";

// Shorthand for the shared event recorder that all waits and checks read.
Events &ev()
{
    return Events::instance();
}

class Env : public ::testing::Environment
{
public:
    // Starts the five devices with the given upgradeCheckMs and transferMs settings, installs the
    // event hooks and makes a private temporary folder.
    void SetUp() override
    {
        g_sim = std::make_unique<SimProcess>(std::vector<std::string>{kCam, kCam, kNvr, kCam, kCam},
                                             "\"upgradeCheckMs\": 200, \"transferMs\": 50");
        ASSERT_TRUE(g_sim->ready());
        Events::install();
        // mkdtemp replaces the XXXXXX in place; if it fails, files go straight into /tmp.
        char dir[] = "/tmp/zk_fw_XXXXXX";
        g_dir = ::mkdtemp(dir) ? dir : "/tmp";
    }
    void TearDown() override
    {
        // The library is shut down before the simulator goes away; the folder is removed only when
        // mkdtemp made it.
        ZK_Cleanup();
        g_sim.reset();
        if (g_dir != "/tmp")
            std::filesystem::remove_all(g_dir);
    }
    static std::string g_dir;
};
std::string Env::g_dir;
const auto *g_env = ::testing::AddGlobalTestEnvironment(new Env);

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, a start value of all ones and a final
// inversion.
uint32_t crc32(const unsigned char *p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Stores v in host byte order at offset at; the caller must leave four bytes there.
void put32(std::string &s, size_t at, uint32_t v)
{
    std::memcpy(&s[at], &v, 4);
}

// Each flaw spoils one header property, except Truncated, which keeps a correct header but drops
// the last 100 bytes of the file.
enum Flaw { NoFlaw, BadMagic, BadCrc, BadSize, WrongTarget, Truncated };

// A firmware file: 1556-byte header, parts 1 and 3 present.
std::string
firmware(const std::string &target, const std::string &version, Flaw flaw, uint32_t part1 = 40000)
{
    // Part 3 is fixed at 9000 bytes, and part1 defaults to 40000, so the default file is 1556 +
    // 40000 + 9000 = 50556 bytes.
    const uint32_t part3 = 9000;
    std::string f(1556 + part1 + part3, '\0');
    // The payload gets a repeating byte pattern; the header stays zero apart from the fields
    // written below.
    for (size_t i = 1556; i < f.size(); ++i)
        f[i] = char(i * 7);
    std::memcpy(&f[0], flaw == BadMagic ? "FIRMWARX" : "FIRMWARE", 8);
    // The size field holds the whole length of the file, or one more than that for BadSize.
    put32(f, 12, uint32_t(f.size()) + (flaw == BadSize ? 1 : 0));
    // Flags 1 and 4 mark parts 1 and 3 as present, matching the two size fields at 24 and 564.
    f[16] = 1 | 4;
    put32(f, 24, part1);
    put32(f, 564, part3);
    // A space-separated list of targets; the copy has no terminator of its own and relies on the
    // zero-filled header, and it must stay under 268 bytes to end before offset 564.
    std::string t = flaw == WrongTarget ? "DVR_X9 NVR_Z1" : target;
    std::memcpy(&f[296], t.data(), t.size());
    std::memcpy(&f[568], version.data(), version.size());
    // The CRC is written last, computed over the 1556-byte header while its own field at 8 is
    // still zero; BadCrc flips its lowest bit.
    put32(f,
          8,
          crc32(reinterpret_cast<const unsigned char *>(f.data()), 1556)
                  ^ (flaw == BadCrc ? 1u : 0u));
    // The file is cut after the CRC is set, so the header checks out while the size field claims
    // 100 bytes more than the file has.
    if (flaw == Truncated)
        f.resize(f.size() - 100);
    return f;
}

// Writes data into the run's folder under name, replacing any earlier file, and returns the path.
std::string writeFile(const std::string &name, const std::string &data)
{
    std::string path = Env::g_dir + "/" + name;
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

// Logs in as admin with password pw and waits for the logged-in status; failures are EXPECTs, so
// the handle is returned anyway.
int login(int device, int port = 8091)
{
    int h = ZK_Login(g_sim->device(device).c_str(), port, "admin", "pw");
    EXPECT_GT(h, 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_LOGGED_IN); }));
    return h;
}

// Returns the first value of name="..." in xml, or an empty string when it is absent; name goes
// into the pattern as is, so it must hold no regex special characters.
std::string attribute(const std::string &xml, const std::string &name)
{
    std::smatch m;
    if (std::regex_search(xml, m, std::regex(name + "=\"([^\"]*)\"")))
        return m[1];
    return std::string();
}

} // namespace

TEST(Firmware, GoodFileUploadsIsAcceptedAndTheDeviceComesBackWithTheNewVersion)
{
    int h = login(0);
    std::string path = writeFile("good.bin", firmware("IPC_LITEOS_A1 IPC_B2", "2.2.0", NoFlaw));
    ::chmod(path.c_str(), 0444); // a read-only file is fine
    // Before any upgrade the progress reads -2; after the upload-done status it reads 100.
    EXPECT_EQ(ZK_GetUpgradeProgress(h), -2) << "no news before an upgrade";
    ASSERT_EQ(ZK_UpgradeFirmware(h, path.c_str()), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_UPLOAD_DONE); }));
    EXPECT_EQ(ZK_GetUpgradeProgress(h), 100);
    // The device's check answers with message 1009; the last recorded message is taken to be that
    // answer and must not be a failure.
    ASSERT_TRUE(ev().waitFor([&] { return ev().message(h, 1009) != nullptr; }));
    EXPECT_FALSE(ZK_MSG_FAILED(ev().snapshot(&Events::messages).back().code));
    // Reboot: the log-in is lost and comes back by itself.
    ASSERT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_CONNECTION_LOST); }));
    // The reboot shows as a lost connection followed by a second logged-in status on the same
    // handle.
    ASSERT_TRUE(ev().waitFor([&] { return ev().countStatus(h, ZK_STATUS_LOGGED_IN) >= 2; }));
    EXPECT_FALSE(ev().hasStatus(h, ZK_STATUS_UPLOAD_FAILED));
    // Asks for block 1012; its FileSystemVersion is expected to join the device's fsIdentify
    // IPC_A1 with the file's version 2.2.0.
    ASSERT_EQ(ZK_SystemControl(h, 1012, 0, ""), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().message(h, 1012) != nullptr; }));
    std::string version;
    // If several 1012 replies exist for this handle, the last one wins.
    for (const auto &e : ev().snapshot(&Events::messages))
        if (e.handle == h && ZK_MSG_COMMAND(e.code) == 1012)
            version = attribute(e.text, "FileSystemVersion");
    EXPECT_EQ(version, "IPC_A1-2.2.0");
    ZK_Logout(h);
}

TEST(Firmware, EachBadHeaderIsRefusedByTheDeviceCheck)
{
    struct Case
    {
        const char *name;
        Flaw flaw;
    } cases[] = {{"magic", BadMagic},
                 {"crc", BadCrc},
                 {"size field", BadSize},
                 {"target", WrongTarget},
                 {"file shorter than its header says", Truncated}};
    // Device 1 takes all five bad files in turn; clearing the events before each one keeps
    // message() and back() to that case alone.
    int h = login(1);
    std::string path;
    size_t seen = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        path = writeFile(std::string("bad_") + c.name + ".bin", firmware("IPC_A1", "9.9", c.flaw));
        ev().clear();
        ASSERT_EQ(ZK_UpgradeFirmware(h, path.c_str()), 0);
        ASSERT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_UPLOAD_DONE); }));
        ASSERT_TRUE(ev().waitFor([&] { return ev().message(h, 1009) != nullptr; }));
        auto msgs = ev().snapshot(&Events::messages);
        EXPECT_TRUE(ZK_MSG_FAILED(msgs.back().code));
        ++seen;
    }
    EXPECT_EQ(seen, 5u);
    // Longer than the simulator's 200 ms check, so a reboot after a refusal would have shown by
    // now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ev().hasStatus(h, ZK_STATUS_CONNECTION_LOST))
            << "a refused file does not reboot the device";

    // Recorders answer a refused file with 1022.
    int r = login(2, 555);
    // Device 2 is the recorder, logged in on port 555, whose check reply is 1022 rather than 1009.
    path = writeFile("nvr_bad.bin", firmware("NVR_B4", "1.1", BadCrc));
    ASSERT_EQ(ZK_UpgradeFirmware(r, path.c_str()), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().message(r, 1022) != nullptr; }));
    EXPECT_TRUE(ZK_MSG_FAILED(ev().snapshot(&Events::messages).back().code));

    // A transfer the device does not take: 15, progress -1, no check.
    ev().clear();
    ASSERT_EQ(g_sim->control("refuse-upload " + g_sim->device(1) + " on"), "ok");
    path = writeFile("refused.bin", firmware("IPC_A1", "9.9", NoFlaw));
    ASSERT_EQ(ZK_UpgradeFirmware(h, path.c_str()), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_UPLOAD_FAILED); }));
    EXPECT_EQ(ZK_GetUpgradeProgress(h), -1);
    EXPECT_FALSE(ev().hasStatus(h, ZK_STATUS_UPLOAD_DONE));
    ASSERT_EQ(g_sim->control("refuse-upload " + g_sim->device(1) + " off"), "ok");

    // A file that cannot be read is not started; an unknown handle neither.
    EXPECT_NE(ZK_UpgradeFirmware(h, (Env::g_dir + "/missing.bin").c_str()), 0);
    EXPECT_NE(ZK_UpgradeFirmware(987654, path.c_str()), 0);
    ZK_Logout(h);
    ZK_Logout(r);
}

// The progress is what the device has taken, and only a device that takes
// nothing more fails the upload: a slow one that needs several times the
// stall time-out gets there.
struct RateCase
{
    const char *name;
    const char *rate; // the simulator's upload-rate: KiB/s, 0 no limit, "stall"
    uint32_t kib;     // the file's size
    bool taken;       // status 14 (else 15)
};

class UploadRate : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(UploadRate, ProgressFollowsTheDeviceAndOnlyAStallFails)
{
    const RateCase &c = GetParam();
    constexpr int kStallMs = 1000;
    // A one-second stall time-out for this case; it is set back to 30000 at the end.
    ASSERT_EQ(ZK_SetOption(ZK_OPTION_TRANSFER_STALL_MS, std::to_string(kStallMs).c_str()), 0);
    int h = login(4);
    const std::string dev = g_sim->device(4);
    ASSERT_EQ(g_sim->control("upload-rate " + dev + " " + c.rate), "ok");
    // A file the camera refuses after its check: it is not rebooted.
    const std::string data = firmware("IPC_A1", "9.9", WrongTarget, c.kib * 1024 - 1556 - 9000);
    const std::string path = writeFile(std::string("rate_") + c.rate + ".bin", data);
    ev().clear();
    const auto started = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - started)
                .count();
    };
    ASSERT_EQ(ZK_UpgradeFirmware(h, path.c_str()), 0);
    // The progress as it was seen, until the outcome.
    std::vector<int> seen;
    // Elapsed time when the progress first reached 50; -1 until then.
    long halfAtMs = -1;
    bool ended = false;
    // Samples the progress between waits until status 14 or 15 arrives, giving up after 15
    // seconds.
    while (!ended && elapsedMs() < 15000) {
        ended = ev().waitFor(
                [&] {
                    return ev().hasStatus(h, ZK_STATUS_UPLOAD_DONE)
                           || ev().hasStatus(h, ZK_STATUS_UPLOAD_FAILED);
                },
                10);
        const int p = ZK_GetUpgradeProgress(h);
        if (seen.empty() || seen.back() != p)
            seen.push_back(p);
        if (halfAtMs < 0 && p >= 50)
            halfAtMs = long(elapsedMs());
    }
    const long endedMs = long(elapsedMs());
    ASSERT_TRUE(ended);
    EXPECT_EQ(ev().hasStatus(h, ZK_STATUS_UPLOAD_DONE), c.taken);
    EXPECT_EQ(ev().hasStatus(h, ZK_STATUS_UPLOAD_FAILED), !c.taken);
    EXPECT_EQ(ZK_GetUpgradeProgress(h), c.taken ? 100 : -1);
    // "0" and "stall" both give 0 here, so the timing checks apply only to the limited "slow"
    // case.
    const int rate = std::atoi(c.rate);
    if (rate > 0) {
        // Half the file cannot have reached the device before half its time.
        const long halfTimeMs = long(c.kib) * 1000 / 2 / rate;
        EXPECT_GE(halfAtMs, halfTimeMs * 8 / 10);
        // At 50 KiB/s the whole file takes about 2400 ms, more than the 1000 ms time-out, yet the
        // upload must not be failed as stalled.
        EXPECT_GT(endedMs, kStallMs) << "the transfer took longer than the stall time-out";
        int between = 0;
        for (int p : seen)
            between += p > 0 && p < 100 ? 1 : 0;
        EXPECT_GE(between, 3) << "the progress moves with the device";
    }
    // A stalled device takes nothing, so the progress only ever reads 0 or -1, and the failure
    // comes no sooner than 900 ms.
    if (!c.taken) {
        for (int p : seen) {
            EXPECT_TRUE(p == 0 || p == -1) << p << ": the stalled device took nothing";
        }
        EXPECT_GE(endedMs, kStallMs * 9 / 10);
    }
    // The rate limit and the time-out go back to their defaults for the cases and tests that
    // follow.
    ASSERT_EQ(g_sim->control("upload-rate " + dev + " 0"), "ok");
    ASSERT_EQ(ZK_SetOption(ZK_OPTION_TRANSFER_STALL_MS, "30000"), 0);
    if (c.taken) { // the device's check of the file follows
        EXPECT_TRUE(ev().waitFor([&] { return ev().message(h, 1009) != nullptr; }));
    }
    ZK_Logout(h);
}

INSTANTIATE_TEST_SUITE_P(Firmware,
                         UploadRate,
                         ::testing::Values(RateCase{"fast", "0", 256, true},
                                           RateCase{"slow", "50", 120, true},
                                           RateCase{"stalled", "stall", 120, false}),
                         [](const ::testing::TestParamInfo<RateCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(ConfigFile, DownloadIsUserOnlyAndAnEditedUploadComesBack)
{
    int h = login(3);
    // The downloaded file is named after the device's address, inside the run's folder.
    std::string target = Env::g_dir + "/" + g_sim->device(3) + ".xml";
    ASSERT_EQ(ZK_DownloadConfigFile(h, target.c_str()), 0);
    ASSERT_TRUE(ev().waitFor([&] {
        return ev().hasStatus(h, ZK_STATUS_DOWNLOAD_DONE)
               || ev().hasStatus(h, ZK_STATUS_DOWNLOAD_FAILED);
    }));
    ASSERT_TRUE(ev().hasStatus(h, ZK_STATUS_DOWNLOAD_DONE));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The downloaded file must be readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::ifstream in(target);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find("<DeviceConfig"), std::string::npos);
    EXPECT_NE(xml.find("Command=\"1012\""), std::string::npos);

    // Edit the capability block and send the file back.
    std::string edited = std::regex_replace(xml,
                                            std::regex("SystemConfigString=\"[^\"]*\""),
                                            "SystemConfigString=\"edited_support\"");
    // Equal strings would mean the attribute was not found, so the edit must have changed
    // something.
    ASSERT_NE(edited, xml);
    std::string upload = writeFile("edited.xml", edited);
    // An accepted upload shows as status 14 followed by a 1001 reply that is not a failure.
    ASSERT_EQ(ZK_UploadConfigFile(h, upload.c_str()), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_UPLOAD_DONE); }));
    ASSERT_TRUE(ev().waitFor([&] { return ev().message(h, 1001) != nullptr; }));
    EXPECT_FALSE(ZK_MSG_FAILED(ev().snapshot(&Events::messages).back().code));
    // Reading block 1020 back must show the edited SystemConfigString.
    ASSERT_EQ(ZK_GetConfig(h, 1020, 0, nullptr, 0, nullptr), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().message(h, 1020) != nullptr; }));
    for (const auto &e : ev().snapshot(&Events::messages)) {
        if (e.handle == h && ZK_MSG_COMMAND(e.code) == 1020) {
            EXPECT_EQ(attribute(e.text, "SystemConfigString"), "edited_support");
        }
    }

    // A file that is not the device's configuration changes nothing.
    ev().clear();
    // The transfer itself still finishes with status 14, but the device's 1001 reply reports a
    // failure.
    std::string bad = writeFile("bad.xml", "<Other><Block Command=\"1020\"><X/></Block></Other>");
    ASSERT_EQ(ZK_UploadConfigFile(h, bad.c_str()), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().message(h, 1001) != nullptr; }));
    EXPECT_TRUE(ZK_MSG_FAILED(ev().snapshot(&Events::messages).back().code));
    EXPECT_TRUE(ev().hasStatus(h, ZK_STATUS_UPLOAD_DONE));

    // A target folder that does not exist: 17, nothing left behind.
    ASSERT_EQ(ZK_DownloadConfigFile(h, (Env::g_dir + "/none/x.xml").c_str()), 0);
    ASSERT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_DOWNLOAD_FAILED); }));
    ZK_Logout(h);
}
