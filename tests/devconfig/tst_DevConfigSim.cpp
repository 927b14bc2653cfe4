// The configuration protocol against a private simulator through the real
// library: cameras of each capability profile log in and register their
// flags; gets of 300, 305, 600, 315, the network status and the other
// blocks (Wi-Fi and its search, DDNS, PPTP, platform, media, video, record,
// capability lists, fill light, camera type) fill the cache;
// sets 325, 620 and 335 change what the next gets show; refusals, silence,
// delays, garbled replies and pushed messages arrive as a client sees them.
#include "devconfig/CapabilityRegistration.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/DeviceConfigCmd.h"
#include "devconfig/NetworkSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/LiveDevice.h"
#include "tests/support/SimEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>

using namespace simtest;

namespace {

// The simulator, created by SimEnvironment before any test runs and shared by all tests. device(i)
// is the address of the i-th camera, in the order of the JSON list below.
std::unique_ptr<SimProcess> g_sim;

// gtest takes ownership of the environment. Four cameras are configured: the full, bare and mixed
// profiles, and one with its own token list. networkRestartMs delays the restart reply by 300 ms.
const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(g_sim, [] {
    return std::make_unique<SimProcess>(
            std::vector<std::string>{
                    R"({"kind": "ipc", "serial": "CFG-FULL", "password": "pw", "audio": true, "capability": "full", "ipcType": 102,
                 "wifiAps": [{"ssid": "Office & Lab", "quality": 81, "signalLevel": -40},
                             {"ssid": "Guest", "authMode": "OPEN", "encryptType": "NONE", "noiseLevel": -95}]})",
                    R"({"kind": "ipc", "serial": "CFG-BARE", "password": "pw", "audio": false, "capability": "bare",
                 "ipcType": 100, "wifiAps": []})",
                    R"({"kind": "ipc", "serial": "CFG-MIXED", "password": "pw", "audio": false, "capability": "mixed"})",
                    R"({"kind": "ipc", "serial": "CFG-TOKENS", "password": "pw", "audio": false, "capability": "gpio_input,no_log"})"},
            R"("networkRestartMs": 300)");
}));

// The Events singleton collects the statuses and messages the library reports.
Events &ev()
{
    return Events::instance();
}

// Logs in on port 8091 and waits up to 20 s for the logged-in status of that handle. The handle is
// returned even after a failed expectation, so later steps fail on their own.
int loginAndWait(int device)
{
    const int h = ZK_Login(g_sim->device(device).c_str(), 8091, "admin", "pw");
    EXPECT_GT(h, 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, ZK_STATUS_LOGGED_IN); }, 20000));
    return h;
}

// `arrived` stays false when nothing matched before the timeout. `type` is the full message code,
// from which ZK_MSG_COMMAND and ZK_MSG_FAILED are read.
struct Reply
{
    bool arrived = false;
    int type = 0;
    std::string text;
};

// The next message of that number from that handle after `from` messages.
Reply waitReply(int h, int cmd, size_t from, int maxMs = 10000)
{
    // Only messages from index `from` onward are scanned, so an older reply with the same number
    // is never matched. The first match wins.
    Reply r;
    ev().waitFor(
            [&] {
                for (size_t i = from; i < ev().messages.size(); ++i) {
                    const Event &e = ev().messages[i];
                    if (e.handle == h && ZK_MSG_COMMAND(e.code) == cmd) {
                        r = Reply{true, e.code, e.text};
                        return true;
                    }
                }
                return false;
            },
            maxMs);
    return r;
}

// The index the next message will take. Callers take it before sending, so the reply cannot slip
// in ahead of the mark.
size_t mark()
{
    return ev().snapshot(&Events::messages).size();
}

// Asks for a block (get, or system control for the numbers above 1000) and
// hands the reply to the cache as the dialog does.
Reply fetch(int h, int cmd)
{
    // The mark is taken before the request goes out.
    const size_t from = mark();
    // Numbers above 1000 go out as system controls with argument 0 and empty text; all other
    // numbers go out as gets.
    const int sent = cmd > 1000 ? DeviceConfigCmd::instance()->getNetDVRSystemControl(h, cmd, 0, "")
                                : DeviceConfigCmd::instance()->getZKLocDVRConfig(h, cmd);
    EXPECT_GE(sent, 0) << cmd;
    Reply r = waitReply(h, cmd, from);
    EXPECT_TRUE(r.arrived) << cmd;
    // Refused replies never reach the cache. The network restart's reply is only checked for
    // arrival and timing.
    if (r.arrived && !ZK_MSG_FAILED(r.type) && cmd != CMD_CTRL_NETWORK_RESTART) {
        EXPECT_GE(RemoteConfigData::instance()->dealDeviceReply(h, r.text.c_str(), cmd), 0) << cmd;
    }
    return r;
}

// Sends a set and waits for its answer without giving the answer to the cache. Callers check the
// failed bit themselves.
Reply store(int h, int cmd, const QByteArray &text)
{
    const size_t from = mark();
    EXPECT_GE(DeviceConfigCmd::instance()->setZKLocDVRConfig(h, cmd, text.constData()), 0) << cmd;
    Reply r = waitReply(h, cmd, from);
    EXPECT_TRUE(r.arrived) << cmd;
    return r;
}

// Turns each pair of hex digits into one byte, so "41" becomes "A". A trailing odd digit is
// dropped.
std::string unhex(const std::string &hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Holds only the address and credentials, which are the fields the registration test reads back.
DeviceConfig record(int device)
{
    DeviceConfig d;
    std::strcpy(d.address, g_sim->device(device).c_str());
    std::strcpy(d.user, "admin");
    std::strcpy(d.password, "pw");
    return d;
}

} // namespace

// Each camera's answer to an empty system-config-string command is registered in the map and read
// back. Device 3 sends "gpio_input,no_log", so only gpio_input is on and log is cleared.
TEST(DevConfigSim, ProfilesRegisterTheirFlags)
{
    struct Expect
    {
        int device;
        int audio, log, noQr, cloudPassword, wideGrid, squareGrid, gpioIn, starlight;
    };
    const Expect expects[] = {
            {0, 1, 1, 0, 1, 1, 1, 1, 2}, // full
            {1, 0, 1, 0, 0, 0, 0, 0, 0}, // bare
            {2, 0, 0, 1, 0, 0, 1, 1, 1}, // mixed
            {3, 0, 0, 0, 0, 0, 0, 1, 0}, // its own tokens
    };
    for (const Expect &e : expects) {
        const int h = loginAndWait(e.device);
        const size_t from = mark();
        ASSERT_GE(ZK_SendCommand(h, CMD_SYSTEM_CONFIG_STRING, ""), 0);
        const Reply r = waitReply(h, CMD_SYSTEM_CONFIG_STRING, from);
        ASSERT_TRUE(r.arrived);
        DevCapabilityMap::instance()->insert(
                h, makeDevCapability(h, r.text.c_str(), record(e.device)));
        DevCapability c;
        ASSERT_TRUE(DevCapabilityMap::instance()->find(h, &c));
        EXPECT_EQ(c.loginHandle, h);
        EXPECT_EQ(c.audio_support, e.audio) << e.device;
        EXPECT_EQ(c.log, e.log) << e.device;
        EXPECT_EQ(c.no_qr_code, e.noQr) << e.device;
        EXPECT_EQ(c.cloudPasswordEnabled, e.cloudPassword) << e.device;
        EXPECT_EQ(c.MOTION_DETECT_22X18_BLOCK_ADD, e.wideGrid) << e.device;
        EXPECT_EQ(c.MOTION_DETECT_MORE_BLOCK_SET, e.squareGrid) << e.device;
        EXPECT_EQ(c.gpio_input, e.gpioIn) << e.device;
        EXPECT_EQ(c.starlightLevel, e.starlight) << e.device;
        // The address comes from record(), not from the reply.
        EXPECT_STREQ(c.address, g_sim->device(e.device).c_str());
        // Logging out in each iteration ends one camera's session before the next logs in.
        ZK_Logout(h);
    }
}

TEST(DevConfigSim, GetsFillTheCache)
{
    const int h = loginAndWait(0);
    RemoteConfigData *cache = RemoteConfigData::instance();
    // Binds the cache to h and clears it. Replies from other handles are then reported as
    // OtherDevice.
    cache->resetForDevice(h);
    // The mark comes before the network fetch, so the type message the camera sends after it can
    // be found too.
    const size_t from = mark();
    fetch(h, CMD_NETWORK_CONFIG);
    EXPECT_EQ(cache->lan.m_IPAddress_LANConfig, g_sim->device(0));
    EXPECT_EQ(cache->p2p.m_Enable_P2PConfig, "1");
    EXPECT_EQ(cache->adsl.m_Enable_ADSLConfig, "0");
    EXPECT_EQ(cache->p2p.m_Passwd_P2PConfig, ""); // 300 carries no cloud password
    // The camera tells its type after the network block.
    const Reply type = waitReply(h, CMD_IPC_TYPE, from);
    ASSERT_TRUE(type.arrived);
    EXPECT_NE(type.text.find("IPC_Type=\"102\""), std::string::npos) << type.text;

    fetch(h, CMD_LAN_CONFIG);
    EXPECT_EQ(cache->lan.m_MTU_LANConfig, "1500");
    EXPECT_EQ(cache->lan.m_DHCP_LANConfig, "0");
    // 17 characters is the length of a colon-separated MAC address.
    EXPECT_EQ(cache->lan.m_MacAddress_LANConfig.size(), 17u);
    fetch(h, CMD_MEDIA_STREAM_CONFIG);
    EXPECT_EQ(cache->mediaStream.m_VideoPort_StreamAccess, "554");
    EXPECT_EQ(cache->mediaStream.m_RTPPacketSize_StreamAccess, "8192");
    fetch(h, CMD_P2P_CONFIG);
    EXPECT_EQ(cache->p2p.m_Passwd_P2PConfig, "Cloud1234");
    EXPECT_EQ(cache->p2p.m_PasswdConfirm_P2PConfig, "Cloud1234");
    fetch(h, CMD_CTRL_NETWORK_STATUS);
    // The status reply overwrote the "0" that the 305 reply left in the DHCP field, so the order
    // of fetches decides which form the cache holds.
    EXPECT_EQ(cache->lan.m_DHCP_LANConfig, "STATIC");
    EXPECT_TRUE(cache->networkStatus.m_hasCloud);
    EXPECT_FALSE(cache->networkStatus.m_hasWirelessNetwork);
    EXPECT_EQ(cache->networkStatus.m_ID_CLOUD, "CFG-FULL");
    EXPECT_EQ(cache->networkStatus.m_LoginStatus_CLOUD, "1");
    // Another camera's reply changes nothing here.
    const int other = loginAndWait(1);
    const size_t otherFrom = mark();
    ASSERT_GE(DeviceConfigCmd::instance()->getZKLocDVRConfig(other, CMD_MEDIA_STREAM_CONFIG), 0);
    const Reply r = waitReply(other, CMD_MEDIA_STREAM_CONFIG, otherFrom);
    // A reply from a handle the cache is not bound to is reported and leaves the cache untouched.
    EXPECT_EQ(cache->dealDeviceReply(other, r.text.c_str(), CMD_MEDIA_STREAM_CONFIG),
              RemoteConfigData::OtherDevice);
    ZK_Logout(other);
    ZK_Logout(h);
}

TEST(DevConfigSim, SetsShowInTheNextGets)
{
    const int h = loginAndWait(2);
    RemoteConfigData *cache = RemoteConfigData::instance();
    cache->resetForDevice(h);
    // Fetching first means the set texts below are built from the device's current values with
    // only two fields changed.
    fetch(h, CMD_LAN_CONFIG);
    fetch(h, CMD_MEDIA_STREAM_CONFIG);

    LanConfigBlock lan = cache->lan;
    lan.m_DNS2_LANConfig = "127.0.0.53";
    lan.m_MTU_LANConfig = "1400";
    const QByteArray lanText = buildLANConfigText(lan, false, true);
    const Reply lanReply = store(h, CMD_SET_LAN_CONFIG, lanText);
    EXPECT_FALSE(ZK_MSG_FAILED(lanReply.type));
    // The simulator answers "ok " followed by the hex of the last body set on that device for 325.
    // rfind(..., 0) == 0 is a prefix test.
    const std::string lastSet = g_sim->control("last-set " + g_sim->device(2) + " 325");
    ASSERT_EQ(lastSet.rfind("ok ", 0), 0u) << lastSet;
    EXPECT_EQ(unhex(lastSet.substr(3)), lanText.toStdString()); // the bytes as sent

    MediaStreamBlock media = cache->mediaStream;
    media.m_WEBPort_StreamAccess = "8080";
    media.m_RTPPacketSize_StreamAccess = "1400";
    EXPECT_FALSE(ZK_MSG_FAILED(
            store(h, CMD_SET_MEDIA_STREAM_CONFIG, buildMediaStreamConfigText(media, true)).type));
    EXPECT_FALSE(ZK_MSG_FAILED(
            store(h, CMD_SET_P2P_CONFIG, buildP2PConfigText("1", "1", "admin", "New&Pass\"9"))
                    .type));

    // The reset ensures that the values checked below come from new replies, not from the earlier
    // fetches.
    cache->resetForDevice(h);
    fetch(h, CMD_LAN_CONFIG);
    EXPECT_EQ(cache->lan.m_DNS2_LANConfig, "127.0.0.53");
    EXPECT_EQ(cache->lan.m_MTU_LANConfig, "1400");
    fetch(h, CMD_MEDIA_STREAM_CONFIG);
    EXPECT_EQ(cache->mediaStream.m_WEBPort_StreamAccess, "8080");
    EXPECT_EQ(cache->mediaStream.m_RTPPacketSize_StreamAccess, "1400");
    fetch(h, CMD_P2P_CONFIG);
    EXPECT_EQ(cache->p2p.m_SyncTime_P2PConfig, "1");
    EXPECT_EQ(cache->p2p.m_Passwd_P2PConfig, "New&Pass\"9"); // escaped on the way, whole on return
    // Every reply that carries a value shows the set.
    fetch(h, CMD_NETWORK_CONFIG);
    EXPECT_EQ(cache->p2p.m_SyncTime_P2PConfig, "1");
    EXPECT_EQ(cache->lan.m_MTU_LANConfig, "1400");
    fetch(h, CMD_CTRL_NETWORK_STATUS);
    EXPECT_EQ(cache->lan.m_DNS2_LANConfig, "127.0.0.53");
    // The network restart is answered after its delay.
    const auto start = std::chrono::steady_clock::now();
    const Reply restart = fetch(h, CMD_CTRL_NETWORK_RESTART);
    EXPECT_FALSE(ZK_MSG_FAILED(restart.type));
    // The bound is 250 ms, below the configured 300 ms, to leave slack for timing.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    ZK_Logout(h);
}

TEST(DevConfigSim, RefusalsSilenceAndPushes)
{
    const int h = loginAndWait(3);
    const std::string dev = g_sim->device(3);
    RemoteConfigData *cache = RemoteConfigData::instance();
    cache->resetForDevice(h);

    // A refused get and a refused set arrive as negative type words of their number.
    ASSERT_EQ(g_sim->control("fail " + dev + " 305 on"), "ok");
    ASSERT_EQ(g_sim->control("fail " + dev + " 325 on"), "ok");
    const Reply get = fetch(h, CMD_LAN_CONFIG);
    EXPECT_TRUE(ZK_MSG_FAILED(get.type));
    EXPECT_EQ(ZK_MSG_COMMAND(get.type), CMD_LAN_CONFIG);
    LanConfigBlock lan;
    lan.m_MacAddress_LANConfig = "00:00:00:00:00:01";
    lan.m_DNS1_LANConfig = "127.0.0.99";
    const Reply set = store(h, CMD_SET_LAN_CONFIG, buildLANConfigText(lan, false, false));
    EXPECT_TRUE(ZK_MSG_FAILED(set.type));
    EXPECT_EQ(ZK_MSG_COMMAND(set.type), CMD_SET_LAN_CONFIG);
    ASSERT_EQ(g_sim->control("fail " + dev + " 305 off"), "ok");
    ASSERT_EQ(g_sim->control("fail " + dev + " 325 off"), "ok");
    fetch(h, CMD_LAN_CONFIG);
    EXPECT_NE(cache->lan.m_DNS1_LANConfig, "127.0.0.99"); // the refused set was not applied
    // A set whose root is not the block's is refused too.
    EXPECT_TRUE(ZK_MSG_FAILED(store(h, CMD_SET_P2P_CONFIG, "<LANConfig\nDHCP=\"1\"\n/>").type));
    // CR LF texts are taken as well.
    EXPECT_FALSE(ZK_MSG_FAILED(
            store(h, CMD_SET_P2P_CONFIG, "<P2PConfig\r\nEnable=\"0\"\r\nSyncTime=\"1\"\r\n/>")
                    .type));
    // Enable="0" comes from the CR LF set accepted just above.
    fetch(h, CMD_P2P_CONFIG);
    EXPECT_EQ(cache->p2p.m_Enable_P2PConfig, "0");

    // No answer while muted.
    ASSERT_EQ(g_sim->control("mute " + dev + " 600 on"), "ok");
    size_t from = mark();
    ASSERT_GE(DeviceConfigCmd::instance()->getZKLocDVRConfig(h, CMD_MEDIA_STREAM_CONFIG), 0);
    EXPECT_FALSE(waitReply(h, CMD_MEDIA_STREAM_CONFIG, from, 700).arrived);
    ASSERT_EQ(g_sim->control("mute " + dev + " 600 off"), "ok");

    // A late answer.
    ASSERT_EQ(g_sim->control("delay " + dev + " 315 400"), "ok");
    from = mark();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_GE(DeviceConfigCmd::instance()->getZKLocDVRConfig(h, CMD_P2P_CONFIG), 0);
    EXPECT_TRUE(waitReply(h, CMD_P2P_CONFIG, from).arrived);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
    ASSERT_EQ(g_sim->control("delay " + dev + " 315 0"), "ok");

    // Garbled answers reach the parser and are refused (30,000 levels would
    // overflow its stack); one behind a byte-order mark reads.
    const std::pair<const char *, int> garbles[] = {{"truncated", -1},
                                                    {"wrong-root", -1},
                                                    {"empty", -1},
                                                    {"non-xml", -1},
                                                    {"nested", -1},
                                                    {"oversized", -1},
                                                    {"bom", 0}};
    // Each mode garbles the next 600 reply. Only the byte-order-mark form parses, with 0; every
    // other mode is refused with -1.
    for (const auto &[mode, result] : garbles) {
        ASSERT_EQ(g_sim->control(std::string("garble ") + dev + " 600 " + mode), "ok");
        from = mark();
        ASSERT_GE(DeviceConfigCmd::instance()->getZKLocDVRConfig(h, CMD_MEDIA_STREAM_CONFIG), 0);
        const Reply r = waitReply(h, CMD_MEDIA_STREAM_CONFIG, from);
        ASSERT_TRUE(r.arrived) << mode;
        EXPECT_EQ(cache->dealDeviceReply(h, r.text.c_str(), CMD_MEDIA_STREAM_CONFIG), result)
                << mode;
    }
    ASSERT_EQ(g_sim->control("garble " + dev + " 600 off"), "ok");
    // An unknown mode is rejected with a message, so the set of modes is closed.
    EXPECT_EQ(g_sim->control("garble " + dev + " 600 sideways"), "error garble mode");

    // Pushed on demand: the stored type, or a given text.
    ASSERT_EQ(g_sim->control("config-set " + dev + " 1030 <RESPONSE_PARAM IPC_Type=\"103\"/>"),
              "ok");
    from = mark();
    ASSERT_EQ(g_sim->control("push " + dev + " 1030"), "ok");
    Reply pushed = waitReply(h, CMD_IPC_TYPE, from);
    ASSERT_TRUE(pushed.arrived);
    EXPECT_NE(pushed.text.find("IPC_Type=\"103\""), std::string::npos);
    // The device's state changed through the control channel shows in the next reply.
    ASSERT_EQ(g_sim->control("config-set " + dev
                             + " 1026 <RESPONSE_PARAM><CLOUD LoginStatus=\"0\"/></RESPONSE_PARAM>"),
              "ok");
    // The status reply reflects the new cloud login state, while the cloud block is still present.
    ASSERT_EQ(g_sim->control("config-set " + dev + " 315 <P2PConfig Enable=\"1\"/>"), "ok");
    fetch(h, CMD_CTRL_NETWORK_STATUS);
    EXPECT_TRUE(cache->networkStatus.m_hasCloud);
    EXPECT_EQ(cache->networkStatus.m_LoginStatus_CLOUD, "0");
    // Asking for the last set of a number never set, or toggling a non-numeric number, gives the
    // simulator's error texts.
    EXPECT_EQ(g_sim->control("last-set " + dev + " 1403"), "error no set");
    EXPECT_EQ(g_sim->control("fail " + dev + " x on"), "error command number");
    ZK_Logout(h);
}

TEST(DevConfigSim, RemainingBlocksFillTheCache)
{
    const int h = loginAndWait(0);
    const std::string dev = g_sim->device(0);
    RemoteConfigData *cache = RemoteConfigData::instance();
    cache->resetForDevice(h);
    fetch(h, CMD_WIFI_CONFIG);
    EXPECT_EQ(cache->wifi.m_ESSID_WIFIConfig, "SimNet");
    EXPECT_EQ(cache->wifi.m_MaxFail_wc_pwc, "3");
    fetch(h, CMD_DDNS_CONFIG);
    EXPECT_EQ(cache->ddns.m_DdnsTypeList_DDNSConfig, "0,1,2");
    fetch(h, CMD_PPTP_CONFIG);
    EXPECT_EQ(cache->pptp.m_MTU_PPTPConfig, "1400");
    fetch(h, CMD_PLATFORM_CONFIG);
    EXPECT_EQ(cache->platform.m_Port_NadrixConfig, "5060");

    // The search answers late, with the device's own list.
    const auto start = std::chrono::steady_clock::now();
    // The search answers at least 400 ms late, with device 0's wifiAps in their order. The "&" in
    // the SSID survives the round trip.
    const Reply search = fetch(h, CMD_CTRL_WIFI_SEARCH);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    ASSERT_EQ(cache->m_wifiApList.size(), 2);
    EXPECT_EQ(cache->m_wifiApList[0].Ssid, "Office & Lab");
    EXPECT_EQ(cache->m_wifiApList[0].Quality, 81);
    EXPECT_EQ(cache->m_wifiApList[0].SignalLevel, -40);
    EXPECT_EQ(cache->m_wifiApList[1].AuthMode, "OPEN");
    EXPECT_EQ(cache->m_wifiApList[1].NoiseLevel, -95);

    // The blocks without a page: changed on the device, fetched, seen in the cache.
    struct Change
    {
        int cmd;
        const char *xml;
        std::function<std::string()> read;
        const char *expected;
    };
    // The two entries for CMD_MEDIA_CODE_CONFIG have different roots, and each fills a different
    // cache block.
    const Change changes[] = {
            {CMD_MEDIA_CONFIG_BASE,
             "<MediaConfig><Video><JpegConfig Quality=\"55\"/></Video></MediaConfig>",
             [&] { return std::to_string(cache->media.m_Quality_jpegc); },
             "55"},
            {CMD_MEDIA_CODE_CONFIG,
             "<Video><Encode><AdvanceEncodeConfig H265plus=\"1\"/></Encode></Video>",
             [&] { return cache->aec.m_H265plus_aec; },
             "1"},
            {CMD_MEDIA_CODE_CONFIG,
             "<Video><AdvacedMediaConfig><DefogConfig DefogValue=\"77\"/></AdvacedMediaConfig></Video>",
             [&] { return std::to_string(cache->videoCode.m_DefogValue_defog); },
             "77"},
            {CMD_RECORD_CONFIG,
             "<RecordConfig><Common StoragePolicy=\"1\"/></RecordConfig>",
             [&] { return cache->record.m_StoragePolicy_rc; },
             "1"},
            {CMD_CTRL_MEDIA_CAPABILITY,
             "<RESPONSE_PARAM><AudioCap CapList=\"AAC,2,1,16,32,0;\"/></RESPONSE_PARAM>",
             [&] { return cache->capList.m_CapList_AudioCap; },
             "AAC,2,1,16,32,0;"},
            {CMD_LIGHT_CONFIG,
             "<LightConfig LightMode=\"2\" LightVal=\"90\"/>",
             [&] {
                 return std::to_string(cache->light.m_LightMode_LightConfig) + "/"
                        + std::to_string(cache->light.m_LightVal_LightConfig);
             },
             "2/90"},
    };
    for (const Change &c : changes) {
        ASSERT_EQ(g_sim->control("config-set " + dev + " " + std::to_string(c.cmd) + " " + c.xml),
                  "ok")
                << c.cmd;
        // The capability list goes out as a system control through fetch. The others are plain
        // gets, and each must be read with a result of exactly 0.
        const Reply r = c.cmd == CMD_CTRL_MEDIA_CAPABILITY ? fetch(h, c.cmd) : [&] {
            const size_t from = mark();
            EXPECT_GE(DeviceConfigCmd::instance()->getZKLocDVRConfig(h, c.cmd), 0);
            Reply got = waitReply(h, c.cmd, from);
            EXPECT_EQ(cache->dealDeviceReply(h, got.text.c_str(), c.cmd), 0) << c.cmd;
            return got;
        }();
        ASSERT_TRUE(r.arrived) << c.cmd;
        EXPECT_EQ(c.read(), c.expected) << c.cmd;
    }
    // The second capability list is still the device's.
    EXPECT_TRUE(cache->capList.m_hasCapListV2);

    // The camera type comes unasked.
    const size_t from = mark();
    ASSERT_EQ(g_sim->control("push " + dev + " 1030"), "ok");
    const Reply type = waitReply(h, CMD_IPC_TYPE, from);
    ASSERT_TRUE(type.arrived);
    // Reading the pushed type stores it together with the device's address as the default IP.
    EXPECT_EQ(cache->dealDeviceReply(h, type.text.c_str(), CMD_IPC_TYPE), 0);
    EXPECT_EQ(cache->m_ipctype, 102);
    EXPECT_EQ(cache->m_defaultip, dev);
    ZK_Logout(h);
}

TEST(DevConfigSim, EmptyWifiSearchKeepsTheList)
{
    const int h = loginAndWait(1);
    RemoteConfigData *cache = RemoteConfigData::instance();
    cache->resetForDevice(h);
    // The cache is seeded with one entry so the test can see that an empty search does not clear
    // the list.
    cache->m_wifiApList.append(WifiApInfo{});
    const size_t from = mark();
    ASSERT_GE(DeviceConfigCmd::instance()->getNetDVRSystemControl(h, CMD_CTRL_WIFI_SEARCH, 0, ""),
              0);
    const Reply r = waitReply(h, CMD_CTRL_WIFI_SEARCH, from);
    ASSERT_TRUE(r.arrived);
    EXPECT_FALSE(ZK_MSG_FAILED(r.type));
    // Device 1 has no access points. Its search succeeds on the wire, but reading the reply
    // reports MissingElement and keeps the seeded entry.
    EXPECT_EQ(cache->dealDeviceReply(h, r.text.c_str(), CMD_CTRL_WIFI_SEARCH),
              RemoteConfigData::MissingElement);
    EXPECT_EQ(cache->m_wifiApList.size(), 1);
    // A standard-definition camera tells its type after the network block.
    const size_t at = mark();
    fetch(h, CMD_NETWORK_CONFIG);
    const Reply type = waitReply(h, CMD_IPC_TYPE, at);
    ASSERT_TRUE(type.arrived);
    EXPECT_EQ(cache->dealDeviceReply(h, type.text.c_str(), CMD_IPC_TYPE), 0);
    EXPECT_EQ(cache->m_ipctype, 100);
    ZK_Logout(h);
}

// A camera without a log (no_log, in its profile or its own tokens) refuses
// the log block and its set; the others answer and take them.
TEST(DevConfigSim, CamerasWithoutALogRefuseIt)
{
    struct Row
    {
        int device;
        bool refused;
    };
    // Only the mixed camera and the one with no_log in its tokens refuse.
    const Row rows[] = {{0, false}, {1, false}, {2, true}, {3, true}}; // full, bare, mixed, no_log
    for (const Row &row : rows) {
        const int h = loginAndWait(row.device);
        // `config` returns the device's stored 204 text, which is compared after the 224 set.
        const std::string before = g_sim->control("config " + g_sim->device(row.device) + " 204");
        const size_t from = mark();
        ASSERT_GE(DeviceConfigCmd::instance()->getZKLocDVRConfig(h, 204), 0);
        const Reply get = waitReply(h, 204, from);
        ASSERT_TRUE(get.arrived) << row.device;
        EXPECT_EQ(ZK_MSG_FAILED(get.type), row.refused) << row.device;
        EXPECT_EQ(get.text.find("SystemLogConfig") != std::string::npos, !row.refused)
                << row.device;
        // The set uses CR LF line ends. On the refusing cameras it fails and the stored text stays
        // the same.
        const Reply set = store(h, 224, "<SystemLogConfig\r\nMaxDay=\"29\"\r\n/>");
        EXPECT_EQ(ZK_MSG_FAILED(set.type), row.refused) << row.device;
        const std::string after = g_sim->control("config " + g_sim->device(row.device) + " 204");
        EXPECT_EQ(after == before, row.refused) << after; // a refused set changes nothing
        ZK_Logout(h);
    }
}
