// Capability strings to flags, the record's defaults and parse results, the
// registration of a device's record and the process-wide map.
#include "devconfig/CapabilityRegistration.h"
#include "devconfig/DevCapability.h"
#include "devconfig/DevCapabilityMap.h"
#include "device/LiveDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// The flags a fresh record has set before any parse. Each TokenCase lists its `added` and
// `removed` flags relative to this set, and the map tests compare against it.
const std::set<std::string> kDefaultOn{"ddns", "adsl", "platform", "record", "log"};

// Walks the table from devCapabilityFlags, which pairs each name with a pointer-to-member of
// DevCapability, and collects the names whose member is nonzero. Comparing sets means table order
// does not matter.
std::set<std::string> flagsOn(const DevCapability &c)
{
    int count = 0;
    // The call fills `count`, and the loop reads exactly that many entries.
    const DevCapabilityFlag *flags = devCapabilityFlags(&count);
    std::set<std::string> on;
    for (int i = 0; i < count; ++i)
        if (c.*flags[i].flag)
            on.insert(flags[i].name);
    return on;
}

// Wraps a capability list in the element and attribute the parser reads. For example,
// reply("no_log") gives <RESPONSE_PARAM SystemConfigString="no_log"/>.
std::string reply(const std::string &capabilities)
{
    return "<RESPONSE_PARAM SystemConfigString=\"" + capabilities + "\"/>";
}

// One row of the parameterised suite. `name` becomes the gtest test suffix, so it must be a valid
// identifier.
struct TokenCase
{
    const char *name;
    const char *capabilities;
    std::set<std::string> added;   // flags on besides the defaults
    std::set<std::string> removed; // default flags cleared
    // The expected starlightLevel: 0 without a starlight token, 1 for BASE, 2 for SUPER.
    int starlight;
};

class CapabilityStrings : public ::testing::TestWithParam<TokenCase>
{
};

} // namespace

// The expected set is the defaults minus `removed` plus `added`, so "noLog" expects {ddns, adsl,
// platform, record}. Handle 7 is passed so that the successful parse is also seen storing it as
// loginHandle.
TEST_P(CapabilityStrings, SetFlags)
{
    const TokenCase &c = GetParam();
    DevCapability record;
    ASSERT_EQ(record.parseSystemConfigString(7, reply(c.capabilities).c_str()), 0);
    std::set<std::string> want = kDefaultOn;
    // Erasing comes before inserting, so a flag named in both lists ends up expected on.
    for (const auto &f : c.removed)
        want.erase(f);
    want.insert(c.added.begin(), c.added.end());
    EXPECT_EQ(flagsOn(record), want);
    EXPECT_EQ(record.starlightLevel, c.starlight);
    EXPECT_EQ(record.loginHandle, 7);
}

// Tokens are found as case-sensitive substrings anywhere in the value, with any separator or none.
// A token matches only in the table's exact spelling. no_picture_capture beats picture_capture in
// either order. Each no_ token for a default clears it, but no_qr_code is a flag of its own.
// CLOUD_PASSWORD sets two flags. SUPER starlight outranks BASE whatever the order.
INSTANTIATE_TEST_SUITE_P(
        Tokens,
        CapabilityStrings,
        ::testing::Values(
                TokenCase{"empty", "", {}, {}, 0},
                TokenCase{"one", "audio_support", {"audio_support"}, {}, 0},
                TokenCase{"upperCaseIsNotTheToken", "AUDIO_SUPPORT", {}, {}, 0},
                TokenCase{"gluedToLetters", "xxaudio_supportyy", {"audio_support"}, {}, 0},
                TokenCase{"anySeparator",
                          "gpio_input|gpio_output;video_mask p2p_function_config",
                          {"gpio_input", "gpio_output", "video_mask", "p2p_function_config"},
                          {},
                          0},
                TokenCase{"pictureCapture", "picture_capture", {"picture_capture"}, {}, 0},
                TokenCase{"noPictureCaptureAlone", "no_picture_capture", {}, {}, 0},
                TokenCase{"noPictureCaptureAfter", "picture_capture,no_picture_capture", {}, {}, 0},
                TokenCase{
                        "noPictureCaptureBefore", "no_picture_capture,picture_capture", {}, {}, 0},
                TokenCase{"noLog", "no_log", {}, {"log"}, 0},
                TokenCase{"everyNo",
                          "no_ddns,no_adsl,no_platform,no_record,no_log",
                          {},
                          {"ddns", "adsl", "platform", "record", "log"},
                          0},
                TokenCase{"noQrCodeSets", "no_qr_code", {"no_qr_code"}, {}, 0},
                TokenCase{"baseStarlight", "BASE_STARLIGHT_ADD", {}, {}, 1},
                TokenCase{"superStarlight", "SUPER_STARLIGHT_ADD", {}, {}, 2},
                TokenCase{"superThenBase", "SUPER_STARLIGHT_ADD,BASE_STARLIGHT_ADD", {}, {}, 2},
                TokenCase{"baseThenSuper", "BASE_STARLIGHT_ADD,SUPER_STARLIGHT_ADD", {}, {}, 2},
                TokenCase{"cloudPasswordSetsTwo",
                          "CLOUD_PASSWORD",
                          {"CLOUD_PASSWORD", "cloudPasswordEnabled"},
                          {},
                          0},
                TokenCase{
                        "misspeltAsSent",
                        "media_capabiltiy,NO_LOCAL_STOARGE,EXPSOURE_SEMIAUTO_MODE,IRCut_Delag_Time,ircut_yaotouji",
                        {"media_capabiltiy",
                         "NO_LOCAL_STOARGE",
                         "EXPSOURE_SEMIAUTO_MODE",
                         "IRCut_Delag_Time",
                         "ircut_yaotouji"},
                        {},
                        0},
                TokenCase{"correctSpellingIsNotTheToken",
                          "media_capability,NO_LOCAL_STORAGE,EXPOSURE_SEMIAUTO_MODE",
                          {},
                          {},
                          0},
                TokenCase{"wdrTokensApart", "wdr_notime_setting", {"wdr_notime_setting"}, {}, 0},
                TokenCase{"lightBoards",
                          "LightBoard_DoublePWM_IPC,LightBoard_LightCtrl_IPC",
                          {"LightBoard_DoublePWM_IPC", "LightBoard_LightCtrl_IPC"},
                          {},
                          0},
                TokenCase{"unknownTokensIgnored", "ptz_support,channel_num=4", {}, {}, 0}),
        [](const ::testing::TestParamInfo<TokenCase> &info) {
            // Names each instance Tokens/CapabilityStrings.SetFlags/<name> in the test output.
            return std::string(info.param.name);
        });

// Joins every token in the table with commas and parses the result once. Every flag ends up 1
// except the five defaults, which their no_ tokens clear, and picture_capture, which
// no_picture_capture overrides.
TEST(DevCapability, EveryTokenTogetherSetsEveryFlag)
{
    int count = 0;
    const DevCapabilityToken *tokens = devCapabilityTokens(&count);
    // Pins the table at 69 tokens, so adding or removing one makes this test fail until it is
    // reviewed.
    ASSERT_EQ(count, 69);
    std::string all;
    for (int i = 0; i < count; ++i)
        all += std::string(tokens[i].token) + ",";
    DevCapability record;
    ASSERT_EQ(record.parseSystemConfigString(1, reply(all).c_str()), 0);
    int flagCount = 0;
    const DevCapabilityFlag *flags = devCapabilityFlags(&flagCount);
    const std::set<std::string> cleared{
            "ddns", "adsl", "platform", "record", "log", "picture_capture"};
    for (int i = 0; i < flagCount; ++i)
        EXPECT_EQ(int(record.*flags[i].flag), cleared.count(flags[i].name) ? 0 : 1)
                << flags[i].name;
    // Both starlight tokens are in the list, so the higher level, 2, is kept.
    EXPECT_EQ(record.starlightLevel, 2);
}

TEST(DevCapability, FreshRecord)
{
    // Declared const so that only the default constructor is checked.
    const DevCapability record;
    // -1 marks a record that belongs to no login.
    EXPECT_EQ(record.loginHandle, -1);
    EXPECT_EQ(flagsOn(record), kDefaultOn);
    EXPECT_EQ(record.starlightLevel, 0);
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.streamPort, 0);
    EXPECT_EQ(record.loginPort, 0);
    EXPECT_EQ(record.channelNumber, 0);
    EXPECT_STREQ(record.address, "");
    // Every preview slot starts with play handle 0, port 0 and an empty window list.
    for (const PreviewStream &s : record.previewStreams) {
        EXPECT_EQ(s.playHandle, 0);
        EXPECT_EQ(s.port, 0);
        EXPECT_TRUE(s.lstStreamWnd.isEmpty());
    }
}

// Each case parses into a fresh record with handle 5. Any non-null text stores the handle, even
// when the parse fails; null leaves it at -1. The audio flag is set only on a result of 0, and
// `log` stays 1 in every case, so a failed parse never clears a default.
TEST(DevCapability, ParseResults)
{
    struct Case
    {
        const char *text;
        int result;
        int handle; // after the call
        bool audio;
    };
    // Builds 30,000 nested <a> elements. That depth is refused with -1, although the attribute
    // itself holds audio_support.
    std::string levels;
    for (int i = 0; i < 30000; ++i)
        levels += "<a>";
    for (int i = 0; i < 30000; ++i)
        levels += "</a>";
    const std::string deep = "<RESPONSE_PARAM SystemConfigString=\"audio_support\">" + levels
                             + "</RESPONSE_PARAM>";
    // Only searched for tokens, never shown: read whole.
    const std::string longList = "<RESPONSE_PARAM SystemConfigString=\"" + std::string(9000, 'x')
                                 + ",audio_support\"/>";
    // The root must be exactly RESPONSE_PARAM, matched case-sensitively. A root without the
    // attribute still succeeds with no flags. Unclosed or truncated documents fail. A leading
    // UTF-8 byte-order mark is accepted.
    const Case cases[] = {
            {nullptr, -1, -1, false},  // nothing changes
            {"not xml", -1, 5, false}, // handle kept, no flags
            {"", -1, 5, false},
            {"<NetworkConfig SystemConfigString=\"audio_support\"/>", -1, 5, false},
            {"<response_param SystemConfigString=\"audio_support\"/>", -1, 5, false},
            {"<RESPONSE_PARAM/>", 0, 5, false},
            {"<RESPONSE_PARAM SystemConfigString=\"audio_support\"/>", 0, 5, true},
            {"<RESPONSE_PARAM SystemConfigString=\"audio_support\"", -1, 5, false}, // cut short
            {"<RESPONSE_PARAM SystemConfigString=\"audio_support\"><x>", -1, 5, false},
            {"\xEF\xBB\xBF<RESPONSE_PARAM SystemConfigString=\"audio_support\"/>", 0, 5, true},
            {deep.c_str(), -1, 5, false}, // refused: 30,000 levels
            {longList.c_str(), 0, 5, true},
    };
    for (const Case &c : cases) {
        DevCapability record;
        EXPECT_EQ(record.parseSystemConfigString(5, c.text), c.result)
                << (c.text ? c.text : "null");
        EXPECT_EQ(record.loginHandle, c.handle) << (c.text ? c.text : "null");
        EXPECT_EQ(record.audio_support != 0, c.audio) << (c.text ? c.text : "null");
        EXPECT_EQ(record.log, 1);
    }
}

// Copy-constructs a record and checks the parsed flags, the derived starlight level, a char array
// and an element of the nested previewStreams array.
TEST(DevCapability, CopyCarriesEveryField)
{
    DevCapability a;
    a.parseSystemConfigString(3, reply("CLOUD_PASSWORD,SUPER_STARLIGHT_ADD").c_str());
    // `password` is a fixed char array, written directly here because no parse fills it.
    std::strcpy(a.password, "pw");
    a.previewStreams[1].playHandle = 9;
    a.previewStreams[1].port = 4;
    const DevCapability b = a;
    EXPECT_EQ(b.cloudPasswordEnabled, 1);
    EXPECT_EQ(b.starlightLevel, 2);
    EXPECT_STREQ(b.password, "pw");
    EXPECT_EQ(b.previewStreams[1].playHandle, 9);
    EXPECT_EQ(b.previewStreams[1].port, 4);
}

namespace {

// Builds a DeviceConfig with fixed credentials and serial. Every strcpy goes into a fixed array,
// so the arguments must fit those buffers.
DeviceConfig device(DeviceKind kind, const char *address, const char *name, const char *group)
{
    DeviceConfig d;
    d.kind = kind;
    std::strcpy(d.address, address);
    std::strcpy(d.serialNumber, "SN1");
    std::strcpy(d.user, "admin");
    std::strcpy(d.password, "secret");
    std::strcpy(d.name, name);
    std::strcpy(d.group, group);
    return d;
}

} // namespace

// makeDevCapability parses the reply and copies the device's identity into the record. An empty
// name falls back to the address, and an empty group to "Default". Recorder kinds get login port
// 555 and single kinds 8091. Every kind gets stream port 554 and channel 0.
TEST(DevCapability, RegistrationCopiesTheDevice)
{
    struct Case
    {
        DeviceKind kind;
        const char *name;
        const char *group;
        const char *wantName;
        const char *wantGroup;
        int wantLoginPort;
    };
    const Case cases[] = {
            {DeviceKind::SingleByAddress, "Door", "Yard", "Door", "Yard", 8091},
            {DeviceKind::SingleByAddress, "", "", "127.0.0.11", "Default", 8091},
            {DeviceKind::RecorderByAddress, "Rec", "", "Rec", "Default", 555},
            {DeviceKind::SingleById, "", "G", "127.0.0.11", "G", 8091},
            {DeviceKind::RecorderById, "R", "G", "R", "G", 555},
    };
    for (const Case &c : cases) {
        // The LiveDevice is built from the DeviceConfig that the helper returns.
        const LiveDevice d{device(c.kind, "127.0.0.11", c.name, c.group)};
        const DevCapability r = makeDevCapability(42, reply("no_log,gpio_input").c_str(), d);
        EXPECT_EQ(r.loginHandle, 42);
        // The record keeps the numeric code of the kind, not the enum.
        EXPECT_EQ(r.kind, kindCode(c.kind));
        EXPECT_STREQ(r.name, c.wantName);
        EXPECT_STREQ(r.group, c.wantGroup);
        EXPECT_STREQ(r.userName, "admin");
        EXPECT_STREQ(r.password, "secret");
        EXPECT_STREQ(r.serialNumber, "SN1");
        EXPECT_EQ(r.streamPort, 554);
        EXPECT_EQ(r.loginPort, c.wantLoginPort);
        EXPECT_EQ(r.channelNumber, 0);
        // The reply's no_log cleared the default `log` and gpio_input set its flag, so the parse
        // and the copy both took effect.
        EXPECT_EQ(r.log, 0);
        EXPECT_EQ(r.gpio_input, 1);
    }
    // A reply that does not parse still registers the identity with default flags.
    const DevCapability r = makeDevCapability(
            43, "<NetworkConfig/>", device(DeviceKind::SingleByAddress, "127.0.0.12", "N", "G"));
    // Even after a failed parse, the handle and address are stored and the flags stay at their
    // defaults.
    EXPECT_EQ(r.loginHandle, 43);
    EXPECT_EQ(flagsOn(r), kDefaultOn);
    EXPECT_STREQ(r.address, "127.0.0.12");
}

// The map is process-wide, so other tests may already have entries in it. The handles only need to
// be contained and sorted, not equal to a fixed list. The second insert under 9002 replaces the
// first.
TEST(DevCapabilityMap, ReplacesLooksUpAndOrders)
{
    DevCapabilityMap *map = DevCapabilityMap::instance();
    DevCapability first, second;
    first.parseSystemConfigString(9002, reply("audio_support").c_str());
    second.parseSystemConfigString(9002, reply("gpio_input").c_str());
    map->insert(9002, first);
    map->insert(9002, second);
    map->insert(9001, first);
    DevCapability found;
    ASSERT_TRUE(map->find(9002, &found));
    EXPECT_EQ(found.audio_support, 0);
    EXPECT_EQ(found.gpio_input, 1);
    EXPECT_FALSE(map->find(9003, &found));
    // An unknown handle gives a default-constructed record: handle -1 and the default flags.
    const DevCapability missing = map->value(9003);
    EXPECT_EQ(missing.loginHandle, -1);
    EXPECT_EQ(flagsOn(missing), kDefaultOn);
    EXPECT_EQ(map->value(9001).audio_support, 1);
    const QList<int> handles = map->handles();
    EXPECT_TRUE(std::is_sorted(handles.begin(), handles.end()));
    EXPECT_TRUE(handles.contains(9001) && handles.contains(9002));
}
