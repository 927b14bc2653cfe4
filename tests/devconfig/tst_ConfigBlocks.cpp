// The remaining blocks of the configuration cache: Wi-Fi (306) and its
// search (1050), DDNS (311), PPTP (314), platform (650), media (500), video
// capture and encode (501), record (700), camera type (1030), capability
// lists (1031) and fill light (1300): fixtures to fields, gates, repeated
// elements, decimal conversion, the 501 reset, the shared H.265+ flags.
#include "ConfigFixtures.h"

#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

using Changes = std::map<std::string, std::string>;

// Checks how dealConfigXml handles the remaining blocks of the shared cache. changes marks the
// cache, copies it, parses one reply and returns the "block.name" keys whose values differ, so
// each expectation names exactly the fields a reply wrote and their new text. expectChanges runs a
// table of named replies through changes and also checks each result code, where refused replies
// give -1 or -2 depending on the block. Fixture tests count a block's changed fields with countOf
// and spot-check a few values. The focused tests cover gate attributes, later elements overriding
// earlier ones, bad numbers stored as 0, the fields every 501 reply clears, and the H.265+ flags
// both 500 and 501 write. The last test checks that switching to another device empties everything
// the fixtures filled.
class Blocks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cache = RemoteConfigData::instance();
        // Only a reset here: changes marks the cache before each parse, while tests that call
        // dealConfigXml directly start from the reset values.
        cache->resetForDevice(1);
    }
    Changes changes(int cmd, const std::string &text, int *result = nullptr)
    {
        fillWithMarkers(*cache);
        // The copy is taken after marking, so both sides of the comparison start from the same
        // markers.
        RemoteConfigFields before = *cache;
        const int r = cache->dealConfigXml(text.c_str(), cmd);
        if (result)
            *result = r;
        return changedFields(before, *cache);
    }
    struct Case
    {
        const char *name;
        const char *text;
        int result;
        Changes changed;
    };
    // Templated on the array size so a braced table of any length can be passed without stating
    // its count.
    template<size_t N> void expectChanges(int cmd, const Case (&cases)[N])
    {
        for (const Case &c : cases) {
            // Preset to 1, a value no expectation uses, so the result check passes only once
            // changes has written the real result.
            int result = 1;
            // changed is compared whole, so an empty map asserts that the reply wrote nothing at
            // all.
            EXPECT_EQ(changes(cmd, c.text, &result), c.changed) << c.name;
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
    // The fields of one block a fixture changed (block "" = every block).
    size_t countOf(const Changes &changed, const std::string &block)
    {
        size_t n = 0;
        for (const auto &c : changed)
            n += c.first.rfind(block + ".", 0) == 0;
        return n;
    }
    RemoteConfigData *cache = nullptr;
};

} // namespace

TEST_F(Blocks, FixturesFillEveryField)
{
    struct Expect
    {
        int cmd;
        const char *block;
        size_t fields; // of that block changed by the fixture
        std::map<std::string, std::string> spot;
    };
    // media expects 14 + 4 + 32 + 9 + 5 = 64 changed fields and videoCode expects 29 + 7 + 14 + 26
    // = 76. The spot maps can also name a key of another block, such as aec, that the same reply
    // writes.
    const Expect expects[] = {
            {306,
             "wifi",
             27,
             {{"wifi.m_ESSID_WIFIConfig", "SimNet"},
              {"wifi.m_KeyValue_wc_we_wep", "0123456789"},
              {"wifi.m_MaxFail_wc_pwc", "3"},
              {"wifi.m_AuthMode_wc_we_wpa", "WPA2-PSK"}}},
            {311,
             "ddns",
             7,
             {{"ddns.m_Domain_DDNSConfig", "cam1.example.invalid"},
              {"ddns.m_DdnsTypeList_DDNSConfig", "0,1,2"}}},
            {314,
             "pptp",
             5,
             {{"pptp.m_Password_PPTPConfig", "pptpsecret"}, {"pptp.m_MTU_PPTPConfig", "1400"}}},
            {650,
             "platform",
             5,
             {{"platform.m_Port_NadrixConfig", "5060"},
              {"platform.m_Username_NadrixConfig", "puser"}}},
            {500,
             "media",
             14 + 4 + 32 + 9 + 5,
             {{"media.m_Resolution_mc_ec2", "640x360"},
              {"media.m_Quality_jpegc", "80"},
              {"media.m_Title_titleovl", "43414D455241"},
              {"media.m_Volume_audc", "50"},
              {"media.m_BitRate_aude", "64000"},
              {"aec.m_H265plus_aec", "0"}}},
            {501,
             "videoCode",
             29 + 7 + 14 + 26,
             {{"videoCode.m_IrcutLumaList_cap", "10,20,30,"},
              {"videoCode.m_BitRate_v_ec1", "4096"},
              {"videoCode.m_DRCEndTime_drc", "23:59:59"},
              {"videoCode.m_WeightCoefficient_dl", "50"},
              {"videoCode.m_VideoFormat_capsd", ""},
              {"aec.m_WDREndTime_aec", "23:59:59"}}},
            {700,
             "record",
             61,
             {{"record.m_RecordFileSize_rc", "64"},
              {"record.m_JpegInterval_rc_sr", "5"},
              {"record.m_Day_rc_sr", "7"},
              {"record.m_EnableTimeList_rc_sr", "7;00:00:00;23:59:59"},
              {"record.m_EmailUpload_rc_lc", "0"}}},
            {1300,
             "light",
             3,
             {{"light.m_LightVal_LightConfig", "50"}, {"light.m_LightMode_LightConfig", "0"}}},
    };
    for (const Expect &e : expects) {
        int result = 1;
        const Changes changed = changes(e.cmd, fixture(e.cmd), &result);
        EXPECT_EQ(result, 0) << e.cmd;
        EXPECT_EQ(countOf(changed, e.block), e.fields) << e.cmd;
        // A key the fixture did not change reads "(unchanged)". That fails against any expected
        // value, including "", so videoCode.m_VideoFormat_capsd must really have been set to an
        // empty text.
        for (const auto &s : e.spot)
            EXPECT_EQ(changed.count(s.first) ? changed.at(s.first) : "(unchanged)", s.second)
                    << e.cmd;
    }
    const Changes caps = changes(CMD_CTRL_MEDIA_CAPABILITY, fixture(1031));
    EXPECT_EQ(caps.size(), 3u); // the three lists; the flag (a marker: set) stays set
    EXPECT_EQ(caps.at("capList.m_CapList_AudioCap"), "G711A,1,1,8,64,0;AAC,2,1,16,32,0;");
    EXPECT_TRUE(cache->capList.m_hasCapListV2);
    // Only the start of the long video list is checked.
    EXPECT_EQ(cache->capList.m_CapList_VideoCap.rfind("1920x1080,H264,0,4096", 0), 0u);
    // 1030 and 1050 write the fields outside the blocks.
    const Changes type = changes(CMD_IPC_TYPE, fixture(1030));
    EXPECT_EQ(type, (Changes{{"m_ipctype", "102"}, {"m_defaultip", "192.168.1.10"}}));
    const Changes aps = changes(CMD_CTRL_WIFI_SEARCH, fixture(1050));
    EXPECT_EQ(
            aps,
            (Changes{{"m_wifiApList",
                      "SimNet/11bgn/WPA2-PSK/AES/70/-45/-90|SimGuest/11bg/OPEN/NONE/40/-70/-92"}}));
}

TEST_F(Blocks, WifiConfigGatesAndChildren)
{
    // Version and MacAddress gate the whole reply: without either, nothing is written and the
    // result is still 0. A lower-case root or a WIFIConfig nested in NetworkConfig is refused with
    // -1.
    const Case cases[] = {
            {"noVersion",
             "<WIFIConfig MacAddress=\"m\" ESSID=\"x\"><PingWatchConfig "
             "Enable=\"1\"/></WIFIConfig>",
             0,
             {}},
            {"noMac", "<WIFIConfig Version=\"2.0\" ESSID=\"x\"/>", 0, {}},
            {"lowerRoot", "<wificonfig Version=\"2.0\" MacAddress=\"m\"/>", -1, {}},
            {"insideNetworkConfig",
             "<NetworkConfig><WIFIConfig Version=\"2.0\" MacAddress=\"m\"/></NetworkConfig>",
             -1,
             {}},
    };
    expectChanges(CMD_WIFI_CONFIG, cases);
    // Gates only: the other eleven root attributes empty, the children's fields stay.
    Changes changed = changes(CMD_WIFI_CONFIG, "<WIFIConfig Version=\"2.0\" MacAddress=\"m\"/>");
    // 13 changes: the two gates with their values plus the other eleven root attributes emptied.
    EXPECT_EQ(changed.size(), 13u);
    EXPECT_EQ(changed.at("wifi.m_ESSID_WIFIConfig"), "");
    // Only a WPAEncrypt: the WEP fields as they were; no PingWatchConfig: the ping fields too.
    changed = changes(
            CMD_WIFI_CONFIG,
            "<WIFIConfig Version=\"2.0\" MacAddress=\"m\"><WirelessEncrypt Enable=\"1\" "
            "EncryptType=\"wpa\"><WPAEncrypt KeyValue=\"k\"/></WirelessEncrypt></WIFIConfig>");
    EXPECT_EQ(changed.at("wifi.m_KeyValue_wc_we_wpa"), "k");
    // The WPA record's EncryptType comes from WPAEncrypt, which lacks it, so it is emptied even
    // though the enclosing WirelessEncrypt carries one.
    EXPECT_EQ(changed.at("wifi.m_EncryptType_wc_we_wpa"), "");
    EXPECT_EQ(changed.count("wifi.m_KeyValue_wc_we_wep"), 0u);
    EXPECT_EQ(changed.count("wifi.m_Enable_wc_pwc"), 0u);
    // A later element of the same name wins.
    changed = changes(
            CMD_WIFI_CONFIG,
            "<WIFIConfig Version=\"2.0\" MacAddress=\"m\"><PingWatchConfig Interval=\"1\"/>"
            "<PingWatchConfig Interval=\"2\"/></WIFIConfig>");
    EXPECT_EQ(changed.at("wifi.m_Interval_wc_pwc"), "2");
}

TEST_F(Blocks, DdnsPptpPlatform)
{
    // Domain and FreshInterval gate DDNS. With both present, all seven fields are written and
    // absent ones become "". Domain alone writes nothing.
    const Case ddns[] = {
            {"domainOnly", "<DDNSConfig Domain=\"d\" Enable=\"1\"/>", 0, {}},
            {"gatesWithoutList",
             "<DDNSConfig Domain=\"d\" FreshInterval=\"60\"/>",
             0,
             {{"ddns.m_Enable_DDNSConfig", ""},
              {"ddns.m_Server_DDNSConfig", ""},
              {"ddns.m_Domain_DDNSConfig", "d"},
              {"ddns.m_Username_DDNSConfig", ""},
              {"ddns.m_Password_DDNSConfig", ""},
              {"ddns.m_FreshInterval_DDNSConfig", "60"},
              {"ddns.m_DdnsTypeList_DDNSConfig", ""}}},
            {"wrongRoot", "<PPTPConfig Server=\"s\" MTU=\"1\"/>", -1, {}},
    };
    expectChanges(CMD_DDNS_CONFIG, ddns);
    // Server and MTU gate PPTP in the same way: with both present, the three absent fields are
    // emptied.
    const Case pptp[] = {
            {"gatesOnly",
             "<PPTPConfig Server=\"s\" MTU=\"1400\"/>",
             0,
             {{"pptp.m_Enable_PPTPConfig", ""},
              {"pptp.m_Server_PPTPConfig", "s"},
              {"pptp.m_Username_PPTPConfig", ""},
              {"pptp.m_Password_PPTPConfig", ""},
              {"pptp.m_MTU_PPTPConfig", "1400"}}},
            {"noMtu", "<PPTPConfig Server=\"s\"/>", 0, {}},
    };
    expectChanges(CMD_PPTP_CONFIG, pptp);
    // Fields come from the NadrixConfig child only. A lower-case child is skipped with 0, a root
    // without a child gives -2, and with two children the second one's values stay.
    const Case platform[] = {
            {"noChild", "<PlatformConfig Enable=\"1\"/>", -2, {}},
            {"otherCase", "<PlatformConfig><nadrixconfig Enable=\"1\"/></PlatformConfig>", 0, {}},
            {"rootAttributesNotRead",
             "<PlatformConfig Server=\"r\"><NadrixConfig Port=\"1\"/></PlatformConfig>",
             0,
             {{"platform.m_Enable_NadrixConfig", ""},
              {"platform.m_Server_NadrixConfig", ""},
              {"platform.m_Port_NadrixConfig", "1"},
              {"platform.m_Username_NadrixConfig", ""},
              {"platform.m_Password_NadrixConfig", ""}}},
            {"laterWins",
             "<PlatformConfig><NadrixConfig Enable=\"0\" Server=\"a\" Port=\"1\" Username=\"u\" "
             "Password=\"p\"/>"
             "<NadrixConfig Enable=\"1\" Server=\"b\" Port=\"2\" Username=\"u\" "
             "Password=\"p\"/></PlatformConfig>",
             0,
             {{"platform.m_Enable_NadrixConfig", "1"},
              {"platform.m_Server_NadrixConfig", "b"},
              {"platform.m_Port_NadrixConfig", "2"},
              {"platform.m_Username_NadrixConfig", "u"},
              {"platform.m_Password_NadrixConfig", "p"}}},
    };
    expectChanges(CMD_PLATFORM_CONFIG, platform);
}

TEST_F(Blocks, WifiSearchList)
{
    // Each WifiAp appends one entry in document order and other elements are skipped. Quality
    // "abc" and NoiseLevel 99999999999 become 0, while " 5 " with its spaces becomes 5. A reply
    // with only other children still replaces the list with an empty one, while an empty or wrong
    // root keeps it.
    const Case cases[] = {
            {"threeInOrder",
             "<RESPONSE_PARAM><WifiAp Ssid=\"a\" Quality=\"abc\" "
             "SignalLevel=\"-67\"/><Other/><WifiAp Ssid=\"b\" "
             "NoiseLevel=\"99999999999\"/><WifiAp Ssid=\"c\" WirelessMode=\"n\" AuthMode=\"WPA\" "
             "EncryptType=\"AES\" "
             "Quality=\" 5 \"/></RESPONSE_PARAM>",
             0,
             {{"m_wifiApList", "a////0/-67/0|b////0/0/0|c/n/WPA/AES/5/0/0"}}},
            {"othersOnlyEmpties",
             "<RESPONSE_PARAM><Ap Ssid=\"x\"/></RESPONSE_PARAM>",
             0,
             {{"m_wifiApList", ""}}},
            {"noChildKeeps", "<RESPONSE_PARAM/>", -2, {}},
            {"wrongRootKeeps", "<WIFIConfig><WifiAp Ssid=\"x\"/></WIFIConfig>", -1, {}},
    };
    expectChanges(CMD_CTRL_WIFI_SEARCH, cases);
}

TEST_F(Blocks, MediaConfig)
{
    auto video = [](const std::string &inner) {
        return "<MediaConfig><Video>" + inner + "</Video></MediaConfig>";
    };
    const std::string enc
            = "Resolution=\"R\" EncodeFormat=\"H265\" BitRateControl=\"VBR\" Initquant=\"50\" "
              "BitRate=\"1024\" FrameRate=\"15\"";
    // Stream "3", " 1" with a leading space, and a missing Stream all leave every field marked.
    for (const char *stream : {"3", " 1", ""}) {
        const std::string attr = *stream ? std::string(" Stream=\"") + stream + "\"" : "";
        EXPECT_TRUE(changes(500, video("<Encode><EncodeConfig" + attr + " " + enc + "/></Encode>"))
                            .empty())
                << stream;
    }
    Changes changed = changes(500,
                              video("<Encode><EncodeConfig Stream=\"2\" " + enc
                                    + "/><EncodeConfig Stream=\"2\" "
                                      "Resolution=\"Second\"/></Encode>"));
    // Two EncodeConfig elements for stream 2: the second wins, and fields it leaves out are
    // emptied. Those emptied fields are part of the 7 counted below.
    EXPECT_EQ(changed.at("media.m_Resolution_mc_ec2"), "Second");
    EXPECT_EQ(changed.at("media.m_BitRate_mc_ec2"), "");
    EXPECT_EQ(countOf(changed, "media"), 7u);

    changed = changes(500,
                      video("<JpegConfig Enable=\"1\" Stream=\"2\" Quality=\"abc\" "
                            "Framerate=\"2147483648\"/>"));
    // "abc" and 2147483648, one past the largest 32-bit int, both store 0.
    EXPECT_EQ(changed,
              (Changes{{"media.m_Enable_jpegc", "1"},
                       {"media.m_Stream_jpegc", "2"},
                       {"media.m_Quality_jpegc", "0"},
                       {"media.m_Framerate_jpegc", "0"}}));
    // MainStream writes all sixteen of its area fields: -12 kept as negative for the one given and
    // 0 for the fifteen absent.
    changed = changes(500, video("<Mask><MainStream Area1PosX=\"-12\"/></Mask>"));
    EXPECT_EQ(countOf(changed, "media"), 16u);
    EXPECT_EQ(changed.at("media.m_mArea1PosX"), "-12");
    EXPECT_EQ(changed.at("media.m_mArea4Height"), "0");
    changed = changes(500, video("<Mask><SubStream Area4Height=\"9\"/></Mask>"));
    EXPECT_EQ(changed.at("media.m_sArea4Height"), "9");
    // A SubStream writes only the m_sArea fields; the m_mArea ones keep their markers.
    EXPECT_EQ(changed.count("media.m_mArea4Height"), 0u);
    changed = changes(
            500,
            video("<Overlay Enable=\"1\"><TitleOverlay PosX=\"1\" Title=\"414243\"/>"
                  "<TimeOverlay Format=\"hh:mm:ss dd/mm/yyyy\" WeekDisplayEn=\"1\"/></Overlay>"));
    // The title text is stored exactly as sent.
    EXPECT_EQ(changed.at("media.m_Title_titleovl"), "414243");
    EXPECT_EQ(changed.at("media.m_Format_timeovl"), "hh:mm:ss dd/mm/yyyy");
    EXPECT_EQ(changed.at("media.m_Transparency_ovl"), "0");
    // The overlay's Transparency is absent and stores 0; nine fields change across the three
    // overlay elements.
    EXPECT_EQ(changed.size(), 9u);

    // A JpegConfig directly under MediaConfig rather than under Video writes nothing and still
    // returns 0. An audio Encode writes its four fields, and its Volume does not reach
    // media.m_Volume_audc.
    const Case cases[] = {
            {"videoRoot", "<Video><JpegConfig Quality=\"1\"/></Video>", -1, {}},
            {"empty", "<MediaConfig/>", -2, {}},
            {"jpegUnderRootSkipped",
             "<MediaConfig><JpegConfig Quality=\"1\"/></MediaConfig>",
             0,
             {}},
            {"encodeVolumeNotCapture",
             "<MediaConfig><Audio><Encode Enable=\"1\" SampleRate=\"8000\" EncodeType=\"AAC\" "
             "BitRate=\"32000\" Volume=\"9\"/></Audio></MediaConfig>",
             0,
             {{"media.m_Enable_aude", "1"},
              {"media.m_SampleRate_aude", "8000"},
              {"media.m_EncodeType_aude", "AAC"},
              {"media.m_BitRate_aude", "32000"}}},
    };
    expectChanges(500, cases);
}

TEST_F(Blocks, VideoCodeConfig)
{
    // Every reply forgets the standard-definition values and the lens correction, even a refused
    // one.
    Changes changed = changes(501, "<MediaConfig/>");
    // These 11 fields are reset by every 501 reply, texts to "" and numbers to 0.
    EXPECT_EQ(changed.at("videoCode.m_VideoFormat_capsd"), "");
    EXPECT_EQ(changed.at("videoCode.m_YOffset_capsd"), "0");
    EXPECT_EQ(changed.at("videoCode.m_ratio_ldc"), "0");
    EXPECT_EQ(changed.size(), 11u);
    int result = 1;
    // Even <Video/>, refused with -2, changes the same 11 fields.
    EXPECT_EQ(changes(501, "<Video/>", &result).size(), 11u);
    EXPECT_EQ(result, -2);

    // The capture forms.
    changed = changes(501,
                      "<Video><Capture BackLight=\"1\" VideoFormat=\"PAL\" SaturationCb=\"7\" "
                      "Brightness=\"3\"/></Video>");
    // A Capture with BackLight="1" fills the _capsd fields and leaves the _cap ones marked.
    EXPECT_EQ(changed.at("videoCode.m_VideoFormat_capsd"), "PAL");
    EXPECT_EQ(changed.at("videoCode.m_SaturationCb_capsd"), "7");
    EXPECT_EQ(changed.at("videoCode.m_Brightness_capsd"), "3");
    EXPECT_EQ(changed.count("videoCode.m_Brightness_cap"), 0u);
    changed = changes(
            501,
            "<Video><Capture BackLight=\"\" DayNight=\"2\" VideoFormat=\"PAL\" SaturationCb=\"7\" "
            "Brightness=\"3\" IrcutLumaList=\"1,2,\"/></Video>");
    // With an empty BackLight plus DayNight and IrcutLumaList, all 29 _cap fields change. The 11
    // reset fields stay reset, 40 in all. Brightness alone fills neither form, so only the 11
    // reset fields change.
    EXPECT_EQ(changed.at("videoCode.m_Brightness_cap"), "3");
    EXPECT_EQ(changed.at("videoCode.m_DayNight_cap"), "2");
    EXPECT_EQ(changed.at("videoCode.m_IrcutLumaList_cap"), "1,2,");
    EXPECT_EQ(changed.at("videoCode.m_VideoFormat_capsd"), "");
    EXPECT_EQ(countOf(changed, "videoCode"), 29u + 11u);
    EXPECT_EQ(countOf(changes(501, "<Video><Capture Brightness=\"3\"/></Video>"), "videoCode"),
              11u);

    // Encode: stream 2 only the sub record; no field of the 500 block.
    changed = changes(501,
                      "<Video><Encode><EncodeConfig Stream=\"2\" BitRate=\"7\"/></Encode></Video>");
    // 7 + 11: the stream-2 fields plus the reset ones, with no field of the 500 block touched.
    EXPECT_EQ(changed.at("videoCode.m_BitRate_v_ec2"), "7");
    EXPECT_EQ(countOf(changed, "videoCode"), 7u + 11u);
    EXPECT_EQ(countOf(changed, "media"), 0u);

    // Groups: no StarlightConfig keeps the starlight switch; DRC without its start time empties it.
    changed = changes(
            501,
            "<Video><AdvacedMediaConfig><DRCConfig Mode=\"2\" DRCEndTime=\"06:00:00\"/>"
            "<LDCConfig enable=\"1\" centorX=\"5\" ratio=\"x\"/></AdvacedMediaConfig></Video>");
    EXPECT_EQ(changed.at("videoCode.m_DRCStartTime_drc"), "");
    EXPECT_EQ(changed.at("videoCode.m_Mode_drc"), "2");
    EXPECT_EQ(changed.at("videoCode.m_enable_ldc"), "1");
    EXPECT_EQ(changed.at("videoCode.m_centorX_ldc"), "5");
    // ratio "x" is not a number and stores 0; enable and centorX are read under these exact
    // lower-case attribute names.
    EXPECT_EQ(changed.at("videoCode.m_ratio_ldc"), "0");
    EXPECT_EQ(changed.count("videoCode.m_enable_starlight"), 0u);
}

TEST_F(Blocks, H265FlagsLastWins)
{
    const char *on500
            = "<MediaConfig><Video><Encode><AdvanceEncodeConfig H265plus=\"1\" H265subplus=\"1\"/>"
              "</Encode></Video></MediaConfig>";
    const char *off501 = "<Video><Encode><AdvanceEncodeConfig H265plus=\"0\" "
                         "H265subplus=\"0\"/></Encode></Video>";
    // Both 500 and 501 write aec.m_H265plus_aec and m_H265subplus_aec, so whichever reply came
    // last decides. The steps alternate twice to show that neither reply's value sticks.
    const struct
    {
        const char *text;
        int cmd;
        const char *flag;
    } steps[] = {{on500, 500, "1"}, {off501, 501, "0"}, {on500, 500, "1"}, {off501, 501, "0"}};
    for (const auto &s : steps) {
        // Direct calls without marking, so each step starts from the previous step's values.
        ASSERT_EQ(cache->dealConfigXml(s.text, s.cmd), 0);
        EXPECT_EQ(cache->aec.m_H265plus_aec, s.flag) << s.cmd;
        EXPECT_EQ(cache->aec.m_H265subplus_aec, s.flag) << s.cmd;
    }
    // 500 carries only the two flags: the other eight stay.
    cache->aec.m_WDRMode_aec = "2";
    ASSERT_EQ(cache->dealConfigXml(on500, 500), 0);
    EXPECT_EQ(cache->aec.m_WDRMode_aec, "2");
}

TEST_F(Blocks, RecordConfig)
{
    const std::string all = fixture(700);
    Changes changed = changes(700, all);
    // All 61 record fields are written by the fixture.
    EXPECT_EQ(countOf(changed, "record"), 61u);

    // Section names are case-sensitive, so "common" is skipped. ScheduleRecord needs both
    // FileFormat and MediaType or it writes nothing. An empty EnableTimeList shows as "". A
    // MotionDetectRecord without Stream is still read, with its absent attributes as "".
    const Case cases[] = {
            {"emptyRoot", "<RecordConfig/>", -2, {}},
            {"alarmRoot",
             "<AlarmConfig><Common LocalEnable=\"1\" StorageSequence=\"1\"/></AlarmConfig>",
             -1,
             {}},
            {"lowerCaseSection",
             "<RecordConfig><common LocalEnable=\"1\" StorageSequence=\"1\"/></RecordConfig>",
             0,
             {}},
            {"scheduleGateFails",
             "<RecordConfig><ScheduleRecord FileFormat=\"mp4\"><EnableTimeList><Workday "
             "Day=\"1\"><TimeSpan StartTime=\"a\" "
             "EndTime=\"b\"/></Workday></EnableTimeList></ScheduleRecord></RecordConfig>",
             0,
             {}},
            {"emptyTimeList",
             "<RecordConfig><ScheduleRecord FileFormat=\"f\" MediaType=\"m\" Stream=\"0\" "
             "LocalStore=\"1\" "
             "RemoteStore=\"0\" JpegInterval=\"5\" FtpUpload=\"0\" "
             "EmailUpload=\"0\"><EnableTimeList/>"
             "</ScheduleRecord></RecordConfig>",
             0,
             {{"record.m_Stream_rc_sr", "0"},
              {"record.m_FileFormat_rc_sr", "f"},
              {"record.m_MediaType_rc_sr", "m"},
              {"record.m_LocalStore_rc_sr", "1"},
              {"record.m_RemoteStore_rc_sr", "0"},
              {"record.m_JpegInterval_rc_sr", "5"},
              {"record.m_FtpUpload_rc_sr", "0"},
              {"record.m_EmailUpload_rc_sr", "0"},
              {"record.m_EnableTimeList_rc_sr", ""}}},
            {"motionWithoutStream",
             "<RecordConfig><MotionDetectRecord RecordTime=\"30\" "
             "PreRecordTime=\"5\"/></RecordConfig>",
             0,
             {{"record.m_Stream_rc_mdr", ""},
              {"record.m_FileFormat_rc_mdr", ""},
              {"record.m_MediaType_rc_mdr", ""},
              {"record.m_PreRecordTime_rc_mdr", "5"},
              {"record.m_RecordTime_rc_mdr", "30"},
              {"record.m_LocalStore_rc_mdr", ""},
              {"record.m_RemoteStore_rc_mdr", ""},
              {"record.m_FtpUpload_rc_mdr", ""},
              {"record.m_EmailUpload_rc_mdr", ""}}},
    };
    expectChanges(700, cases);

    // Spans in document order with their day; a missing EndTime leaves the part after the separator
    // empty.
    changed = changes(
            700,
            "<RecordConfig><ScheduleRecord FileFormat=\"f\" MediaType=\"m\"><EnableTimeList>"
            "<Workday Day=\"1\"><TimeSpan StartTime=\"08:00\" EndTime=\"09:00\"/><TimeSpan "
            "StartTime=\"10:00\" "
            "EndTime=\"11:00\"/></Workday><Workday Day=\"2\"><TimeSpan StartTime=\"12:00\" "
            "EndTime=\"13:00\"/>"
            "</Workday><Workday Day=\"3\"><TimeSpan "
            "StartTime=\"08:00\"/></Workday></EnableTimeList>"
            "</ScheduleRecord></RecordConfig>");
    // Spans are listed in document order, each prefixed by its Workday's Day, with "|" between
    // entries in changedFields' text.
    EXPECT_EQ(changed.at("record.m_EnableTimeList_rc_sr"),
              "1;08:00;09:00|1;10:00;11:00|2;12:00;13:00|3;08:00;");
    // Holds the Day of the last Workday read, 3 here.
    EXPECT_EQ(changed.at("record.m_Day_rc_sr"), "3");
    // A schedule that passes its gate without a list keeps the earlier spans.
    changed = changes(
            700, "<RecordConfig><ScheduleRecord FileFormat=\"f\" MediaType=\"m\"/></RecordConfig>");
    EXPECT_EQ(changed.count("record.m_EnableTimeList_rc_sr"), 0u);

    // The same parser fills any block it is given, leaving the cache alone.
    RecordConfigBlock other;
    fillWithMarkers(*cache);
    RemoteConfigFields before = *cache;
    // Called through the class without an instance, it writes only the block it is given.
    // m_StoragePolicy_rc "0" and the single span show it read the whole fixture.
    EXPECT_EQ(RemoteConfigData::readRecordConfig(all.c_str(), other), 0);
    EXPECT_TRUE(changedFields(before, *cache).empty());
    EXPECT_EQ(other.m_StoragePolicy_rc, "0");
    EXPECT_EQ(other.m_EnableTimeList_rc_sr, QStringList{QStringLiteral("7;00:00:00;23:59:59")});
}

TEST_F(Blocks, CameraType)
{
    // IPC_Type is read only from the root; on a child the reply gives -2. Non-numeric text stores
    // 0, and so does 4294967397, even though cutting it to 32 bits would leave 101. A missing
    // DefaultIP stores "".
    const Case cases[] = {
            {"sdNoDefaultIp",
             "<RESPONSE_PARAM IPC_Type=\"100\"/>",
             0,
             {{"m_ipctype", "100"}, {"m_defaultip", ""}}},
            {"notANumber",
             "<RESPONSE_PARAM IPC_Type=\"x1\" DefaultIP=\"d\"/>",
             0,
             {{"m_ipctype", "0"}, {"m_defaultip", "d"}}},
            {"tooLarge",
             "<RESPONSE_PARAM IPC_Type=\"4294967397\" DefaultIP=\"d\"/>",
             0,
             {{"m_ipctype", "0"}, {"m_defaultip", "d"}}},
            {"onChild", "<RESPONSE_PARAM><X IPC_Type=\"100\"/></RESPONSE_PARAM>", -2, {}},
            {"wrongRoot", "<REQUEST_PARAM IPC_Type=\"100\"/>", -1, {}},
    };
    expectChanges(CMD_IPC_TYPE, cases);
}

TEST_F(Blocks, CapabilityLists)
{
    const std::string v2 = "0,1920x1080,H264,0,4096,512,8192,25,1,25,0,1,CBR,50;";
    const std::string both = "<RESPONSE_PARAM><VideoCap CapList=\"a\" CapListV2=\"" + v2
                             + "\"/><AudioCap CapList=\"b\"/></RESPONSE_PARAM>";
    ASSERT_EQ(cache->dealConfigXml(both.c_str(), 1031), 0);
    // The flag follows whether the latest reply carried CapListV2 at all, not what the list
    // contains.
    EXPECT_TRUE(cache->capList.m_hasCapListV2);
    EXPECT_EQ(cache->capList.m_CapListV2_VideoCap, v2);
    EXPECT_EQ(cache->capList.m_CapList_AudioCap, "b");

    // The flag describes the latest reply: one without the second list clears it (and its text).
    ASSERT_EQ(cache->dealConfigXml("<RESPONSE_PARAM><VideoCap CapList=\"c\"/></RESPONSE_PARAM>",
                                   1031),
              0);
    EXPECT_FALSE(cache->capList.m_hasCapListV2);
    EXPECT_EQ(cache->capList.m_CapListV2_VideoCap, "");
    EXPECT_EQ(cache->capList.m_CapList_VideoCap, "c");
    EXPECT_EQ(cache->capList.m_CapList_AudioCap, "b");
    // An empty second list still counts as sent.
    ASSERT_EQ(cache->dealConfigXml(
                      "<RESPONSE_PARAM><VideoCap CapList=\"c\" CapListV2=\"\"/></RESPONSE_PARAM>",
                      1031),
              0);
    EXPECT_TRUE(cache->capList.m_hasCapListV2);
    // Audio only: the first video list stays, the second is gone with this reply.
    ASSERT_EQ(cache->dealConfigXml("<RESPONSE_PARAM><AudioCap CapList=\"z\"/></RESPONSE_PARAM>",
                                   1031),
              0);
    EXPECT_EQ(cache->capList.m_CapList_VideoCap, "c");
    EXPECT_FALSE(cache->capList.m_hasCapListV2);
    // Refused replies change nothing, the flag included.
    ASSERT_EQ(cache->dealConfigXml(both.c_str(), 1031), 0);
    EXPECT_EQ(cache->dealConfigXml("<RESPONSE_PARAM/>", 1031), -2);
    EXPECT_EQ(cache->dealConfigXml("<VideoCap CapList=\"x\"/>", 1031), -1);
    EXPECT_TRUE(cache->capList.m_hasCapListV2);
    // "a", from the reply parsed before the two refused ones, shows they left the lists as they
    // were.
    EXPECT_EQ(cache->capList.m_CapList_VideoCap, "a");
    // Texts of any length are stored whole: the entry and length limits are the readers'.
    std::string longList;
    // Each name runs to 40 or 41 characters, well over thirty-one, and the whole list to about
    // 2,600 characters.
    for (int i = 0; i < 40; ++i)
        longList += "resolution-name-longer-than-thirty-one-" + std::to_string(i)
                    + ",H264,0,1,1,1,1,1,1,0,0;";
    const std::string big
            = "<RESPONSE_PARAM><VideoCap CapList=\"" + longList + "\"/></RESPONSE_PARAM>";
    ASSERT_EQ(cache->dealConfigXml(big.c_str(), 1031), 0);
    EXPECT_EQ(cache->capList.m_CapList_VideoCap, longList);
}

TEST_F(Blocks, FillLight)
{
    // An element with no attributes writes nothing, while LightMode alone writes all three fields
    // with the others as 0. Attributes on a child element are ignored.
    const Case cases[] = {
            {"emptyElement", "<LightConfig/>", 0, {}},
            {"modeOnly",
             "<LightConfig LightMode=\"2\"/>",
             0,
             {{"light.m_LightMode_LightConfig", "2"},
              {"light.m_LightCtrl_LightConfig", "0"},
              {"light.m_LightVal_LightConfig", "0"}}},
            {"onChild", "<LightConfig><X LightMode=\"1\" LightVal=\"9\"/></LightConfig>", 0, {}},
            {"responseRoot", "<RESPONSE_PARAM LightMode=\"1\"/>", -1, {}},
    };
    expectChanges(CMD_LIGHT_CONFIG, cases);
}

TEST_F(Blocks, NewBlocksGoWithTheCamera)
{
    // Every block's fixture is parsed first, so each field holds a real value before the reset.
    for (int cmd : {306, 311, 314, 650, 1050, 500, 501, 700, 1030, 1031, 1300})
        ASSERT_EQ(cache->dealConfigXml(fixture(cmd).c_str(), cmd), 0) << cmd;
    // Switching to device 2 empties the table texts, zeroes the ints and clears the flags and
    // lists. m_ipctype is the one field that comes back as 101 rather than 0.
    cache->resetForDevice(2);
    for (const CacheTextField &f : kCacheTexts)
        EXPECT_EQ(f.ref(*cache), "") << f.name;
    for (const CacheIntField &f : kCacheInts)
        EXPECT_EQ(f.ref(*cache), 0) << f.name;
    for (const CacheFlagField &f : kCacheFlags)
        EXPECT_FALSE(f.ref(*cache)) << f.name;
    EXPECT_TRUE(cache->m_wifiApList.isEmpty());
    EXPECT_TRUE(cache->record.m_EnableTimeList_rc_sr.isEmpty());
    EXPECT_EQ(cache->m_defaultip, "");
    EXPECT_EQ(cache->m_ipctype, 101);
}
