// The configuration cache: each block's reply fills its fields, the gates of
// 305 and 315, the packet-size clamp of 600, the clearing of 1026, the last
// writer of the shared LAN fields, the dispatch table, the reset for another
// camera and the wiping of secrets.
#include "ConfigFixtures.h"

#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

// The cache is one shared instance, so each test starts by resetting it to handle 1; without that,
// values from an earlier test would leak into the next one's expectations.
class Cache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cache = RemoteConfigData::instance();
        cache->resetForDevice(1);
    }
    // Parses with markers in every field; returns the changed fields.
    std::map<std::string, std::string>
    changes(int cmd, const std::string &text, int *result = nullptr)
    {
        // Markers make every field non-empty first, so a field that a reply empties still shows up
        // as a change; from an empty start, emptying would be invisible.
        fillWithMarkers(*cache);
        // Copied through the fields base type, so changedFields compares only stored values, one
        // entry per field name.
        RemoteConfigFields before = *cache;
        const int r = cache->dealConfigXml(text.c_str(), cmd);
        if (result)
            *result = r;
        return changedFields(before, *cache);
    }
    // One reply a row: its result and exactly the fields it changed.
    struct ChangeCase
    {
        const char *name;
        const char *text;
        int result;
        std::map<std::string, std::string> changed;
    };
    // The array is taken by reference so its length N is known and every row runs.
    template<size_t N> void expectChanges(int cmd, const ChangeCase (&cases)[N])
    {
        for (const ChangeCase &c : cases) {
            // Starts at 1, a result no row expects, so a stale value cannot pass the result check
            // by accident.
            int result = 1;
            EXPECT_EQ(changes(cmd, c.text, &result), c.changed) << c.name;
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
    RemoteConfigData *cache = nullptr;
};

} // namespace

TEST_F(Cache, FreshCacheHasDefaults)
{
    for (const CacheTextField &f : kCacheTexts)
        EXPECT_EQ(f.ref(*cache), "") << f.name;
    for (const CacheFlagField &f : kCacheFlags)
        EXPECT_FALSE(f.ref(*cache)) << f.name;
    // 101 is the reset value of m_ipctype; OneCameraAtATime relies on it coming back after being
    // set to 100.
    EXPECT_EQ(cache->m_ipctype, 101);
    EXPECT_EQ(cache->deviceHandle(), 1);
}

TEST_F(Cache, NetworkConfigFillsEveryBlockItCarries)
{
    int result = 1;
    // fixture(n) gives the sample reply for command n; 300 is the combined network reply carrying
    // several blocks.
    const auto changed = changes(CMD_NETWORK_CONFIG, fixture(300), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(changed.at("lan.m_MacAddress_LANConfig"), "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(changed.at("lan.m_AllNetConnectEnable_LANConfig"), "0");
    EXPECT_EQ(changed.at("wifi.m_ESSID_WIFIConfig"), "HomeNet");
    EXPECT_EQ(changed.at("wifi.m_KeyValue_wc_we_wpa"), "wpasecret"); // WPA before WEP: both read
    EXPECT_EQ(changed.at("wifi.m_KeyValue_wc_we_wep"), "wepsecret");
    EXPECT_EQ(changed.at("adsl.m_Password_ADSLConfig"), "adslsecret");
    EXPECT_EQ(changed.at("ddns.m_DdnsTypeList_DDNSConfig"), "0,1,2");
    EXPECT_EQ(changed.at("upnp.m_Enable_UPNPConfig"), "1");
    EXPECT_EQ(changed.at("g3.m_SMSC_G3Config"), "456");
    EXPECT_EQ(changed.at("pptp.m_MTU_PPTPConfig"), "1400");
    EXPECT_EQ(changed.at("p2p.m_Enable_P2PConfig"), "1");
    EXPECT_EQ(changed.at("p2p.m_SyncTime_P2PConfig"), "1");
    // 9 LAN + 23 Wi-Fi + 3 + 7 + 1 + 9 + 5 + 2 fields; nothing else.
    EXPECT_EQ(changed.size(), 59u);
    // The ping watchdog flag and the P2P password are not taken from a 300 reply; they only come
    // from their own replies (306 and 315).
    EXPECT_EQ(changed.count("wifi.m_Enable_wc_pwc"), 0u);
    EXPECT_EQ(changed.count("p2p.m_Passwd_P2PConfig"), 0u);
}

TEST_F(Cache, NetworkConfigParticulars)
{
    // Unlike reply 305, the LAN block inside 300 is written without a Gateway gate, so a missing
    // Gateway is stored as empty; child names match case-sensitively, a root with no element
    // children gives -2 and any other root gives -1.
    const ChangeCase cases[] = {
            {"onlyP2P",
             "<NetworkConfig><P2PConfig Enable=\"1\" SyncTime=\"0\"/></NetworkConfig>",
             0,
             {{"p2p.m_Enable_P2PConfig", "1"}, {"p2p.m_SyncTime_P2PConfig", "0"}}},
            {"lanWithoutGatewayEmptiesIt",
             "<NetworkConfig><LANConfig MacAddress=\"m\" DHCP=\"1\" IPAddress=\"i\" Netmask=\"n\" DNS1=\"a\" DNS2=\"b\" "
             "MTU=\"1400\" AllNetConnectEnable=\"1\"/></NetworkConfig>",
             0,
             {{"lan.m_MacAddress_LANConfig", "m"},
              {"lan.m_DHCP_LANConfig", "1"},
              {"lan.m_IPAddress_LANConfig", "i"},
              {"lan.m_Netmask_LANConfig", "n"},
              {"lan.m_Gateway_LANConfig", ""},
              {"lan.m_DNS1_LANConfig", "a"},
              {"lan.m_DNS2_LANConfig", "b"},
              {"lan.m_MTU_LANConfig", "1400"},
              {"lan.m_AllNetConnectEnable_LANConfig", "1"}}},
            {"lowerCaseChildSkipped",
             "<NetworkConfig><lanconfig MacAddress=\"m\"/></NetworkConfig>",
             0,
             {}},
            {"commentOnlyChild", "<NetworkConfig><!-- nothing --></NetworkConfig>", 0, {}},
            {"empty", "<NetworkConfig/>", -2, {}},
            {"whiteSpaceOnly", "<NetworkConfig>\n  \n</NetworkConfig>", -2, {}},
            {"wrongRoot", "<LANConfig MacAddress=\"m\" Gateway=\"g\"/>", -1, {}},
    };
    expectChanges(CMD_NETWORK_CONFIG, cases);
    // The ping watchdog belongs to reply 306: a PingWatchConfig inside 300 changes nothing of it.
    int result = 1;
    // The Wi-Fi Version attribute is read, but the nested PingWatchConfig must leave both ping and
    // WEP enable fields untouched.
    const auto changed
            = changes(CMD_NETWORK_CONFIG,
                      "<NetworkConfig><WIFIConfig Version=\"1\"><PingWatchConfig Enable=\"1\"/>"
                      "</WIFIConfig></NetworkConfig>",
                      &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(changed.count("wifi.m_Enable_wc_pwc"), 0u);
    EXPECT_EQ(changed.count("wifi.m_Enable_wc_we"), 0u);
    EXPECT_EQ(changed.at("wifi.m_Version_WIFIConfig"), "1");
}

TEST_F(Cache, LanConfigAndItsGate)
{
    struct Case
    {
        const char *name;
        const char *text;
        int result;
        size_t changedCount;
    };
    // Reply 305 is gated: MacAddress and Gateway must both be present, otherwise the result is
    // still 0 yet nothing changes; once both are there all nine fields are written, and absent
    // ones become empty, hence nine changes for the two-attribute row.
    const Case cases[] = {
            {"all",
             "<LANConfig MacAddress=\"M\" DHCP=\"0\" IPAddress=\"I\" Netmask=\"N\" Gateway=\"G\" DNS1=\"A\" "
             "DNS2=\"B\" MTU=\"1500\" AllNetConnectEnable=\"1\"/>",
             0,
             9},
            {"noGateway", "<LANConfig MacAddress=\"M\" DHCP=\"0\" IPAddress=\"I\"/>", 0, 0},
            {"noMac", "<LANConfig Gateway=\"G\" DHCP=\"0\"/>", 0, 0},
            {"gatesOnly",
             "<LANConfig MacAddress=\"M\" Gateway=\"G\"/>",
             0,
             9}, // the other seven emptied
            {"lowerCaseRoot", "<lanconfig MacAddress=\"M\" Gateway=\"G\"/>", -1, 0},
            {"otherRoot",
             "<NetworkConfig><LANConfig MacAddress=\"M\" Gateway=\"G\"/></NetworkConfig>",
             -1,
             0},
    };
    for (const Case &c : cases) {
        int result = 1;
        EXPECT_EQ(changes(CMD_LAN_CONFIG, c.text, &result).size(), c.changedCount) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
    }
    // The sample reply 305 sets AllNetConnectEnable to 1, which LastWriterOfTheLanFields uses to
    // tell it apart from 300.
    EXPECT_EQ(cache->dealConfigXml(fixture(305).c_str(), CMD_LAN_CONFIG), 0);
    EXPECT_EQ(cache->lan.m_AllNetConnectEnable_LANConfig, "1");
    EXPECT_EQ(cache->lan.m_DNS2_LANConfig, "192.168.1.2");
    // Values are kept as sent: no trimming, no case change.
    EXPECT_EQ(cache->dealConfigXml("<LANConfig MacAddress=\" aa:BB \" Gateway=\"x\"/>",
                                   CMD_LAN_CONFIG),
              0);
    EXPECT_EQ(cache->lan.m_MacAddress_LANConfig, " aa:BB ");
}

TEST_F(Cache, P2PConfigAndItsGates)
{
    // Reply 315 is gated on Enable and SyncTime; with both present, Passwd is copied into both the
    // password and its confirmation, and a missing Passwd empties both; a NetworkConfig root is
    // refused with -1.
    const ChangeCase cases[] = {
            {"full",
             "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"Abc12345\"/>",
             0,
             {{"p2p.m_Enable_P2PConfig", "1"},
              {"p2p.m_SyncTime_P2PConfig", "0"},
              {"p2p.m_Passwd_P2PConfig", "Abc12345"},
              {"p2p.m_PasswdConfirm_P2PConfig", "Abc12345"}}},
            {"noPasswdEmptiesBoth",
             "<P2PConfig Enable=\"0\" SyncTime=\"1\"/>",
             0,
             {{"p2p.m_Enable_P2PConfig", "0"},
              {"p2p.m_SyncTime_P2PConfig", "1"},
              {"p2p.m_Passwd_P2PConfig", ""},
              {"p2p.m_PasswdConfirm_P2PConfig", ""}}},
            {"noSyncTime", "<P2PConfig Enable=\"1\" Passwd=\"x\"/>", 0, {}},
            {"noEnable", "<P2PConfig SyncTime=\"1\" Passwd=\"x\"/>", 0, {}},
            {"networkConfigRoot",
             "<NetworkConfig><P2PConfig Enable=\"1\" SyncTime=\"1\"/></NetworkConfig>",
             -1,
             {}},
    };
    expectChanges(CMD_P2P_CONFIG, cases);
}

TEST_F(Cache, MediaStreamPacketSizeClamp)
{
    // Numbers above 65536 clamp to 65536 and numbers below 576, negatives, empty or non-numeric
    // text clamp to 576; the 20-digit value clamps to the top rather than wrapping; "1400abc"
    // keeps its in-range leading number and is stored exactly as sent.
    const std::pair<const char *, const char *> cases[] = {
            {"70000", "65536"},
            {"65537", "65536"},
            {"65536", "65536"},
            {"1400", "1400"},
            {"576", "576"},
            {"575", "576"},
            {"100", "576"},
            {"abc", "576"},
            {"", "576"},
            {"-5", "576"},
            {"1400abc", "1400abc"},
            {"99999999999999999999", "65536"},
    };
    for (const auto &c : cases) {
        const std::string text
                = std::string("<MediaStreamConfig><StreamAccess Auth=\"1\" VideoPort=\"554\" "
                              "RTPOverRTSP=\"1\" PTZPort=\"8091\" WEBPort=\"80\" RTPPacketSize=\"")
                  + c.first + "\"/></MediaStreamConfig>";
        // ASSERT because every row reuses the same cache; a failed parse would leave the previous
        // row's size and mislead the next check.
        ASSERT_EQ(cache->dealConfigXml(text.c_str(), CMD_MEDIA_STREAM_CONFIG), 0);
        EXPECT_EQ(cache->mediaStream.m_RTPPacketSize_StreamAccess, c.second) << c.first;
    }
    // Without the attribute the size becomes the smallest.
    ASSERT_EQ(cache->dealConfigXml(
                      "<MediaStreamConfig><StreamAccess Auth=\"0\"/></MediaStreamConfig>", 600),
              0);
    EXPECT_EQ(cache->mediaStream.m_RTPPacketSize_StreamAccess, "576");
    EXPECT_EQ(cache->mediaStream.m_VideoPort_StreamAccess, "");
}

TEST_F(Cache, MediaStreamShapes)
{
    struct Case
    {
        const char *name;
        const char *text;
        int result;
        const char *webPort; // null: the six fields unchanged
    };
    // A null webPort means nothing may change; StreamAccess is found after a comment and an
    // unrelated sibling, a second StreamAccess overwrites the first, no StreamAccess among other
    // children gives 0 with no change, no element child gives -2, and a wrong root gives -1.
    const Case cases[] = {
            {"fixture", nullptr, 0, "80"},
            {"afterComment",
             "<MediaStreamConfig><!--c--><Other/><StreamAccess WEBPort=\"81\"/></MediaStreamConfig>",
             0,
             "81"},
            {"secondWins",
             "<MediaStreamConfig><StreamAccess WEBPort=\"81\"/><StreamAccess WEBPort=\"82\"/></MediaStreamConfig>",
             0,
             "82"},
            {"otherChildrenOnly",
             "<MediaStreamConfig><Other WEBPort=\"81\"/></MediaStreamConfig>",
             0,
             nullptr},
            {"noChild", "<MediaStreamConfig/>", -2, nullptr},
            {"whiteSpace", "<MediaStreamConfig>  </MediaStreamConfig>", -2, nullptr},
            {"wrongRoot", "<StreamAccess WEBPort=\"81\"/>", -1, nullptr},
    };
    for (const Case &c : cases) {
        int result = 1;
        const auto changed
                = changes(CMD_MEDIA_STREAM_CONFIG, c.text ? c.text : fixture(600), &result);
        EXPECT_EQ(result, c.result) << c.name;
        if (c.webPort)
            EXPECT_EQ(changed.at("mediaStream.m_WEBPort_StreamAccess"), c.webPort) << c.name;
        else
            EXPECT_TRUE(changed.empty()) << c.name;
    }
}

TEST_F(Cache, NetworkStatusFillsAndClears)
{
    // Reply 1026 fills the status block and also writes the shared LAN fields: the wired IPType
    // text lands in the DHCP field.
    ASSERT_EQ(cache->dealConfigXml(fixture(1026).c_str(), CMD_CTRL_NETWORK_STATUS), 0);
    EXPECT_TRUE(cache->networkStatus.m_hasWirelessNetwork);
    EXPECT_TRUE(cache->networkStatus.m_hasCloud);
    EXPECT_EQ(cache->networkStatus.m_Noise_WIRELESS_NETWORK, "-90");
    EXPECT_EQ(cache->networkStatus.m_ID_CLOUD, "C1000001");
    EXPECT_EQ(cache->lan.m_DHCP_LANConfig, "STATIC");
    EXPECT_EQ(cache->lan.m_DNS1_LANConfig, "192.168.1.1");

    struct Case
    {
        const char *name;
        const char *text;
        int result;
    };
    const Case cases[] = {
            {"wiredOnly",
             "<RESPONSE_PARAM><WIRE_NETWORK MacAddress=\"m\" IPType=\"DHCP\"/></RESPONSE_PARAM>",
             0},
            {"lowerCaseRoot", "<response_param><CLOUD LoginStatus=\"1\"/></response_param>", -1},
            {"emptyRoot", "<RESPONSE_PARAM/>", -2},
            {"notXml", "garbage", -1},
            {"null", nullptr, -1},
    };
    // Each row first loads the full sample again, so every row checks the clearing from the same
    // starting state, the null text included.
    for (const Case &c : cases) {
        ASSERT_EQ(cache->dealConfigXml(fixture(1026).c_str(), CMD_CTRL_NETWORK_STATUS), 0);
        EXPECT_EQ(cache->dealConfigXml(c.text, CMD_CTRL_NETWORK_STATUS), c.result) << c.name;
        // Each reply starts by forgetting the wireless data and both flags.
        EXPECT_FALSE(cache->networkStatus.m_hasWirelessNetwork) << c.name;
        EXPECT_FALSE(cache->networkStatus.m_hasCloud) << c.name;
        EXPECT_EQ(cache->networkStatus.m_ESSID_WIRELESS_NETWORK, "") << c.name;
        EXPECT_EQ(cache->networkStatus.m_Noise_WIRELESS_NETWORK, "") << c.name;
        // The cloud texts stay from the earlier reply.
        EXPECT_EQ(cache->networkStatus.m_ID_CLOUD, "C1000001") << c.name;
        EXPECT_EQ(cache->networkStatus.m_LoginStatus_CLOUD, "1") << c.name;
    }
    EXPECT_EQ(
            cache->dealConfigXml(
                    "<RESPONSE_PARAM><WIRE_NETWORK MacAddress=\"m\" IPType=\"DHCP\"/></RESPONSE_PARAM>",
                    CMD_CTRL_NETWORK_STATUS),
            0);
    // The wired IPType text goes into the DHCP field, as "STATIC" did above.
    EXPECT_EQ(cache->lan.m_DHCP_LANConfig, "DHCP");
    EXPECT_EQ(cache->lan.m_IPAddress_LANConfig, ""); // missing attribute empties its field
    // "DNS1" is not "Dns1": the field empties.
    ASSERT_EQ(cache->dealConfigXml(
                      "<RESPONSE_PARAM><WIRE_NETWORK DNS1=\"1.1.1.1\"/></RESPONSE_PARAM>", 1026),
              0);
    EXPECT_EQ(cache->lan.m_DNS1_LANConfig, "");
    // A reply with only CLOUD keeps the wired fields.
    cache->lan.m_IPAddress_LANConfig = "kept";
    ASSERT_EQ(cache->dealConfigXml(
                      "<RESPONSE_PARAM><CLOUD LoginStatus=\"0\" ID=\"X\"/></RESPONSE_PARAM>", 1026),
              0);
    EXPECT_TRUE(cache->networkStatus.m_hasCloud);
    EXPECT_EQ(cache->networkStatus.m_LoginStatus_CLOUD, "0");
    EXPECT_EQ(cache->lan.m_IPAddress_LANConfig, "kept");
}

TEST_F(Cache, LastWriterOfTheLanFields)
{
    // Replies 300, 305 and 1026 all write DHCP and AllNetConnectEnable; the steps show whichever
    // came last wins, in any order: 305 gives "1" and both 300 and 1026 set it back to "0".
    const std::string reply300 = fixture(300), reply305 = fixture(305), reply1026 = fixture(1026);
    struct Step
    {
        int cmd;
        const std::string *text;
        const char *dhcp;
        const char *allNet;
    };
    const Step steps[] = {
            {300, &reply300, "0", "0"},
            {1026, &reply1026, "STATIC", "0"},
            {305, &reply305, "0", "1"},
            {300, &reply300, "0", "0"},
            {305, &reply305, "0", "1"},
            {1026, &reply1026, "STATIC", "0"},
    };
    for (const Step &s : steps) {
        ASSERT_EQ(cache->dealConfigXml(s.text->c_str(), s.cmd), 0);
        EXPECT_EQ(cache->lan.m_DHCP_LANConfig, s.dhcp) << s.cmd;
        EXPECT_EQ(cache->lan.m_AllNetConnectEnable_LANConfig, s.allNet) << s.cmd;
    }
    // The same block twice: only the second values remain.
    ASSERT_EQ(
            cache->dealConfigXml("<LANConfig MacAddress=\"A\" Gateway=\"G1\" MTU=\"1000\"/>", 305),
            0);
    // The second 305 reply has no MTU, so it empties the MTU from the first rather than keeping
    // "1000".
    ASSERT_EQ(cache->dealConfigXml("<LANConfig MacAddress=\"B\" Gateway=\"G2\"/>", 305), 0);
    EXPECT_EQ(cache->lan.m_MacAddress_LANConfig, "B");
    EXPECT_EQ(cache->lan.m_MTU_LANConfig, "");
}

TEST_F(Cache, DispatchAndCharacters)
{
    int result = 1;
    // An unknown command gives -1 and changes nothing, as do empty text and a null pointer.
    EXPECT_TRUE(changes(999, fixture(305), &result).empty());
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(changes(CMD_LAN_CONFIG, "", &result).empty());
    EXPECT_EQ(result, -1);
    EXPECT_EQ(cache->dealConfigXml(nullptr, CMD_LAN_CONFIG), -1);
    // Every row names its root; its parser refuses any other.
    int count = 0;
    // replyRows returns the dispatch table and writes its row count; prefixing X to each root name
    // gives a root that differs from the one its row expects, and every row must refuse it with
    // -1.
    const RemoteConfigData::ReplyRow *rows = RemoteConfigData::replyRows(&count);
    for (int i = 0; i < count; ++i) {
        const std::string wrong = std::string("<X") + rows[i].rootName + "/>";
        EXPECT_EQ(cache->dealConfigXml(wrong.c_str(), rows[i].cmd), -1) << rows[i].cmd;
    }
    // A byte of 128 or more is read as Latin-1 and kept as UTF-8; deviceBytes gives it back.
    ASSERT_EQ(
            cache->dealConfigXml("<LANConfig MacAddress=\"\xC4\" Gateway=\"g\"/>", CMD_LAN_CONFIG),
            0);
    // The single device byte is stored as two UTF-8 bytes; deviceBytes reverses that so the value
    // can be sent back unchanged.
    EXPECT_EQ(cache->lan.m_MacAddress_LANConfig, "\xC3\x84");
    EXPECT_EQ(RemoteConfigData::deviceBytes(cache->lan.m_MacAddress_LANConfig), "\xC4");
}

TEST_F(Cache, OneCameraAtATime)
{
    // The cache is tied to handle 7 and filled from three replies; m_ipctype is set to 100 so the
    // later reset can be seen restoring 101.
    cache->resetForDevice(7);
    ASSERT_EQ(cache->dealConfigXml(fixture(300).c_str(), CMD_NETWORK_CONFIG), 0);
    ASSERT_EQ(cache->dealConfigXml(fixture(315).c_str(), CMD_P2P_CONFIG), 0);
    ASSERT_EQ(cache->dealConfigXml(fixture(600).c_str(), CMD_MEDIA_STREAM_CONFIG), 0);
    cache->m_ipctype = 100;
    // Replies of another camera change nothing.
    EXPECT_EQ(cache->dealDeviceReply(
                      8, "<LANConfig MacAddress=\"X\" Gateway=\"Y\"/>", CMD_LAN_CONFIG),
              RemoteConfigData::OtherDevice);
    EXPECT_EQ(cache->lan.m_MacAddress_LANConfig, "00:1A:2B:3C:4D:5E");
    EXPECT_EQ(cache->dealDeviceReply(-1, fixture(305).c_str(), CMD_LAN_CONFIG),
              RemoteConfigData::OtherDevice);
    EXPECT_EQ(cache->dealDeviceReply(
                      7, "<LANConfig MacAddress=\"X\" Gateway=\"Y\"/>", CMD_LAN_CONFIG),
              0);
    EXPECT_EQ(cache->lan.m_MacAddress_LANConfig, "X");

    // The next camera sees none of the last one's values, secrets above all.
    cache->resetForDevice(8);
    EXPECT_EQ(cache->deviceHandle(), 8);
    for (const CacheTextField &f : kCacheTexts)
        EXPECT_EQ(f.ref(*cache), "") << f.name;
    EXPECT_EQ(cache->m_ipctype, 101);
    // A 315 reply without its gates leaves the (now empty) password alone.
    ASSERT_EQ(cache->dealConfigXml("<P2PConfig Passwd=\"x\"/>", CMD_P2P_CONFIG), 0);
    EXPECT_EQ(cache->p2p.m_Passwd_P2PConfig, "");
}

TEST_F(Cache, SecretsGoWhenTheDialogCloses)
{
    // Real replies fill the secrets first, then markers fill every field, so the comparison below
    // shows exactly which fields clearSecrets empties.
    ASSERT_EQ(cache->dealConfigXml(fixture(300).c_str(), CMD_NETWORK_CONFIG), 0);
    ASSERT_EQ(cache->dealConfigXml(fixture(315).c_str(), CMD_P2P_CONFIG), 0);
    fillWithMarkers(*cache);
    RemoteConfigFields before = *cache;
    cache->clearSecrets();
    const auto changed = changedFields(before, *cache);
    const std::map<std::string, std::string> wiped{
            {"p2p.m_Passwd_P2PConfig", ""},
            {"p2p.m_PasswdConfirm_P2PConfig", ""},
            {"wifi.m_KeyValue_wc_we_wep", ""},
            {"wifi.m_KeyValue_wc_we_wpa", ""},
            {"adsl.m_Password_ADSLConfig", ""},
            {"ddns.m_Password_DDNSConfig", ""},
            {"g3.m_Password_G3Config", ""},
            {"pptp.m_Password_PPTPConfig", ""},
            {"platform.m_Password_NadrixConfig", ""},
    };
    // Exactly these nine password and key fields change; every other field keeps its marker.
    EXPECT_EQ(changed, wiped);
    EXPECT_EQ(cache->deviceHandle(), 1); // the camera stays the cache's
}
