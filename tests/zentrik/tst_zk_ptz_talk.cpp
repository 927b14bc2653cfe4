// PTZ texts and the per-channel preset store (status 21), and local talk
// (status 6/7/8/9) with the device counting the talk frames it received.
#include "tests/support/Events.h"
#include "tests/support/SimEnvironment.h"
#include "tests/support/SimProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace simtest;

namespace {

// Devices by index: 0 has AAC audio, 1 is a 4-channel recorder without audio, 2 has G711A audio,
// and 3 has no audio.
std::unique_ptr<SimProcess> g_sim;

const auto *g_env = ::testing::AddGlobalTestEnvironment(new SimEnvironment(g_sim, [] {
    return std::make_unique<SimProcess>(std::vector<std::string>{
            R"({"kind": "ipc", "password": "pw", "audio": true, "audioCodec": "AAC"})",
            R"({"kind": "nvr", "password": "pw", "channels": 4, "audio": false})",
            R"({"kind": "ipc", "password": "pw", "audio": true, "audioCodec": "G711A"})",
            R"({"kind": "ipc", "password": "pw", "audio": false})"});
}));

Events &ev()
{
    return Events::instance();
}

// The recorder at index 1 listens on 555 and the cameras on 8091. A wait that times out only fails
// the expectation, and the handle is returned anyway.
int loginAndWait(int device)
{
    int h = ZK_Login(g_sim->device(device).c_str(), device == 1 ? 555 : 8091, "admin", "pw");
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, 4); }));
    return h;
}

// A channel of -1 leaves out the channelid line, which is how the single-channel camera is
// addressed; setpreset 5 on -1 gives just the xml block with preset 5 and flag 1.
std::string presetText(const std::string &cmd, int preset, int channel)
{
    std::string t;
    if (channel >= 0)
        t = "<channelid>" + std::to_string(channel) + "</channelid>\n";
    return t + "<xml><cmd>" + cmd + "</cmd>\n\t\t\t<preset>" + std::to_string(preset)
           + "</preset>\n\t\t\t<flag>1</flag></xml>";
}

// Sends GetPresetList and returns the next status-21 text.
std::string presetList(int h, int channel)
{
    // A timeout of 0 runs the predicate once, which lets countStatus read the current number of
    // status-21 events inside waitFor.
    int before = 0;
    ev().waitFor(
            [&] {
                before = ev().countStatus(h, 21);
                return true;
            },
            0);
    std::string t = (channel >= 0 ? "<channelid>" + std::to_string(channel) + "</channelid>\n"
                                  : std::string())
                    + "<xml>\n<cmd>GetPresetList</cmd>\n</xml>";
    EXPECT_EQ(ZK_SendControlXml(h, t.c_str()), 0);
    std::string text;
    // The && short-circuits, so n counts only this handle's status-21 events. Any event past the
    // earlier count is a reply to this request, and text keeps the last such event; an empty
    // string is returned if none arrives.
    ev().waitFor([&] {
        int n = 0;
        for (const auto &e : ev().statuses)
            if (e.handle == h && e.code == 21 && ++n > before)
                text = e.text;
        return n > before;
    });
    return text;
}

} // namespace

TEST(Ptz, PresetStoreRoundTripPerChannel)
{
    int cam = loginAndWait(0), nvr = loginAndWait(1);
    // The list format is the count followed by each preset, each part ending in '^'. Presets set
    // as 5, 1, 2 come back sorted as 1, 2, 5.
    EXPECT_EQ(presetList(cam, -1), "0^");
    for (int p : {5, 1, 2})
        ASSERT_EQ(ZK_SendControlXml(cam, presetText("setpreset", p, -1).c_str()), 0);
    EXPECT_EQ(presetList(cam, -1), "3^1^2^5^");
    ASSERT_EQ(ZK_SendControlXml(cam, presetText("clearpreset", 2, -1).c_str()), 0);
    EXPECT_EQ(presetList(cam, -1), "2^1^5^");
    ASSERT_EQ(ZK_SendControlXml(cam, presetText("callpreset", 5, -1).c_str()), 0);
    presetList(cam, -1); // orders the check after the call
    // The simulator reports the last PTZ command on a channel, which is the list request sent
    // after callpreset.
    EXPECT_EQ(g_sim->control("ptz " + g_sim->device(0) + " 0"), "ok GetPresetList");

    ASSERT_EQ(ZK_SendControlXml(nvr, presetText("setpreset", 7, 2).c_str()), 0);
    EXPECT_EQ(presetList(nvr, 2), "1^7^");
    EXPECT_EQ(presetList(nvr, 1), "0^") << "presets are kept per channel";
    ZK_Logout(cam);
    ZK_LogoutNvr(nvr);
}

struct Move
{
    const char *name;
    std::string text;
    const char *recorded;
};

class PtzMoves : public ::testing::TestWithParam<Move>
{
};

TEST_P(PtzMoves, ParsedLeniently)
{
    // Being static, this logs in once, on the first case, and every later case reuses that handle.
    static int h = loginAndWait(1);
    const Move &m = GetParam();
    // The move is sent on channel 3, followed by a list request on the same channel that waits
    // until the move has been handled. The move is then sent again, so it is again the last
    // command on channel 3. The stop and list on channel 0 must not change that record.
    ASSERT_EQ(ZK_SendControlXml(h, ("<channelid>3</channelid>\n" + m.text).c_str()), 0);
    presetList(h, 3); // the device handles requests in order
    ASSERT_EQ(ZK_SendControlXml(h, ("<channelid>3</channelid>\n" + m.text).c_str()), 0);
    ASSERT_EQ(ZK_SendControlXml(h, "<channelid>0</channelid>\n<xml><cmd>stop</cmd></xml>"), 0);
    presetList(h, 0);
    EXPECT_EQ(g_sim->control("ptz " + g_sim->device(1) + " 3"), std::string("ok ") + m.recorded);
    EXPECT_EQ(g_sim->control("ptz " + g_sim->device(1) + " 0"), "ok GetPresetList");
}

// These runs of blanks and tabs between tags check that padding around elements is skipped.
const std::string kBlanks23(23, ' '), kBlanks28(28, ' ');
INSTANTIATE_TEST_SUITE_P(
        Ptz,
        PtzMoves,
        ::testing::Values(Move{"leftUp",
                               "<xml>" + kBlanks23 + "<cmd>left_up</cmd>" + kBlanks23
                                       + "<panspeed>5</panspeed>" + kBlanks23
                                       + "<tiltspeed>5</tiltspeed>\t\t\t\t\t\t</xml>",
                               "left_up"},
                          Move{"zoomTele", "<xml>\t\t<cmd>zoomtele</cmd>\t\t</xml>", "zoomtele"},
                          Move{"focusFar",
                               "<xml>" + kBlanks28 + "<cmd>FocusFarAutoOff</cmd>" + kBlanks28
                                       + "</xml>",
                               "FocusFarAutoOff"},
                          Move{"upperCaseTags", "<XML><CMD> auto </CMD></XML>", "auto"}),
        [](const auto &info) { return std::string(info.param.name); });

TEST(Talk, OpenSendCloseAndRefusals)
{
    int h = loginAndWait(0);
    ASSERT_EQ(ZK_Loc_StartSpeak(h), 0);
    std::string text;
    // The text of the status-6 event carries the talk audio format; the wait ends once any such
    // text for this handle has been seen.
    ASSERT_TRUE(ev().waitFor([&] {
        for (const auto &e : ev().statuses)
            if (e.handle == h && e.code == 6)
                text = e.text;
        return !text.empty();
    }));
    // audiotype=1 goes with the AAC camera here, and audiotype=0 with the G711A camera below.
    EXPECT_EQ(text, "audiotype=1,samplerate=8000,bits=16,channels=1,");
    char data[300] = {};
    for (uint32_t i = 0; i < 7; ++i) {
        ZK_TalkFrame f{sizeof data, 42u, uint16_t(i), {0, 0}, i, data};
        EXPECT_EQ(ZK_SendTalkData(h, f), 0);
    }
    // A frame of zero length with no data is rejected, and it does not count towards the device's
    // frame or byte totals.
    ZK_TalkFrame empty{0, 0, 0, {0, 0}, 0, nullptr};
    EXPECT_NE(ZK_SendTalkData(h, empty), 0);
    ASSERT_EQ(ZK_Loc_StopSpeak(h), 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, 8); }));
    // 7 frames of 300 bytes give bytes=2100, and open=0 shows the device closed the talk.
    EXPECT_EQ(g_sim->control("talk " + g_sim->device(0)), "ok open=0 frames=7 bytes=2100");
    ASSERT_EQ(ZK_Loc_StopSpeak(h), 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(h, 9); }))
            << "closing a closed talk fails";

    int g711 = loginAndWait(2);
    ASSERT_EQ(ZK_Loc_StartSpeak(g711), 0);
    EXPECT_TRUE(ev().waitFor([&] {
        for (const auto &e : ev().statuses)
            if (e.handle == g711 && e.code == 6)
                return e.text == "audiotype=0,samplerate=8000,bits=16,channels=1,";
        return false;
    }));
    int mute = loginAndWait(3);
    ASSERT_EQ(ZK_Loc_StartSpeak(mute), 0);
    EXPECT_TRUE(ev().waitFor([&] { return ev().hasStatus(mute, 7); }))
            << "no audio: talk open fails";
    // 987654 stands for a handle that was never returned; the start fails at once with ZK_ERR_FAIL
    // instead of being reported by a status.
    EXPECT_EQ(ZK_Loc_StartSpeak(987654), ZK_ERR_FAIL) << "unknown handle";
    ZK_Logout(h);
    ZK_Logout(g711);
    ZK_Logout(mute);
}
