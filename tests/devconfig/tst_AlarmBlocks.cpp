// The alarm blocks of the cache: 800 (input alarm, motion detection alarm)
// and 1402 (region and cross-boundary rules): sections in any order, the
// channel's gate, time lists, repeated elements, what an absent part keeps.
#include "ConfigFixtures.h"

#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"

#include <gtest/gtest.h>

namespace {

// Checks how dealConfigXml fills the alarm and smart blocks of the shared cache from 800 and 1402
// replies. It covers fixture values reaching their fields, the result codes, which fields an
// absent or partial section keeps, and how time lists and repeated elements are merged. The result
// is -1 for a wrong or wrong-case root and for broken XML, -2 for a root holding nothing but
// whitespace, and 0 otherwise. Each test starts from the singleton reset for device 1 and filled
// with markers. A field the reply never touched keeps its "~" marker, while an emptied one reads
// "". Multi-step tests mark the cache again between parses, because the cache carries each parse's
// writes into the next.
class AlarmCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cache = RemoteConfigData::instance();
        // The cache is one shared instance, so each test resets it before marking; otherwise an
        // earlier test's values would show through.
        cache->resetForDevice(1);
        fillWithMarkers(*cache);
    }
    // Only the c_str pointer is passed, so the text must outlive the call.
    int parse(int cmd, const std::string &text) { return cache->dealConfigXml(text.c_str(), cmd); }
    RemoteConfigData *cache = nullptr;
};

// The marker fillWithMarkers puts into the input alarm time list; an equal list means the parse
// left it alone.
const AlarmTimeList kMarkedIa{"~ia"};

} // namespace

TEST_F(AlarmCache, FixtureFillsBothSections)
{
    ASSERT_EQ(parse(CMD_ALARM_CONFIG, fixture(800)), 0);
    const AlarmConfigBlock &a = cache->alarm;
    EXPECT_EQ(a.m_PortIndex_ac_ia_ac, "1");
    EXPECT_EQ(a.m_ChannelType_ac_ia_ac, "alarmin1");
    EXPECT_EQ(a.m_TriggerType_ac_ia_ac, "HIGH-LOW");
    EXPECT_EQ(a.m_Enable_ac_ia_ac, "1");
    EXPECT_EQ(a.m_EnableTimeList_ac_ia,
              (AlarmTimeList{"1;08:00:00;12:00:00", "1;13:00:00;18:00:00", "7;22:00:00;23:00:00"}));
    EXPECT_EQ(a.m_Duration_ac_aa_aoa, "10");
    EXPECT_EQ(a.m_ActionType_ac_aa_ptz, "preset");
    EXPECT_EQ(a.m_Duration_ac_aa_ptz, "5");
    EXPECT_EQ(a.m_PositionIndex1_ac_aa_ptz, "1");
    EXPECT_EQ(a.m_BlockCount_ac_mda, "1441810");
    EXPECT_EQ(a.m_NightEndTime_ac_mda, "06:00:00");
    EXPECT_EQ(a.m_EnableTimeList_ac_mda, AlarmTimeList{"0;00:00:00;23:59:59"});
    EXPECT_EQ(a.m_PortIndex_ac_mda_aoa, "2");
    EXPECT_EQ(a.m_ChannelType_ac_mda_aoa, "alarmoutput2");
    EXPECT_EQ(a.m_TriggerType_ac_mda_aoa, "LOW");
    EXPECT_EQ(a.m_WalkCount_ac_mda_ptz, "2");
    // The walk's positions in order; a third slot the walk lacks is emptied.
    EXPECT_EQ(a.m_PositionIndex1_ac_mda_ptz, "3");
    EXPECT_EQ(a.m_PositionIndex2_ac_mda_ptz, "4");
    EXPECT_EQ(a.m_PositionIndex3_ac_mda_ptz, "");
    // Nothing of another block.
    EXPECT_EQ(cache->smart.m_Enable_sc_rd, "~m_Enable_sc_rd");
}

TEST_F(AlarmCache, ResultsAndWhatTheyChange)
{
    // changes records only whether any marked field differs after the parse. The cases cover
    // refusal by root name and by broken XML, an empty root, and channels missing one of the two
    // attributes the input section needs.
    struct Case
    {
        const char *name;
        const char *text;
        int result;
        bool changes;
    };
    // A root holding only a comment parses with 0 yet writes nothing, while whitespace alone
    // counts as no child and gives -2.
    const Case cases[] = {
            {"other root", "<AlarmConfigX><InputAlarm/></AlarmConfigX>", -1, false},
            {"lower-case root", "<alarmconfig><InputAlarm/></alarmconfig>", -1, false},
            {"not xml", "<AlarmConfig><InputAlarm>", -1, false},
            {"no child", "<AlarmConfig/>", -2, false},
            {"only whitespace", "<AlarmConfig>   </AlarmConfig>", -2, false},
            {"only a comment", "<AlarmConfig><!-- c --></AlarmConfig>", 0, false},
            {"channel without ChannelType",
             "<AlarmConfig><InputAlarm><AlarmChannel PortIndex=\"1\" Enable=\"1\"><EnableTimeList/></AlarmChannel>"
             "</InputAlarm></AlarmConfig>",
             0,
             false},
            {"channel without PortIndex",
             "<AlarmConfig><InputAlarm><AlarmChannel ChannelType=\"a\" Enable=\"1\"/></InputAlarm></AlarmConfig>",
             0,
             false},
    };
    for (const Case &c : cases) {
        // Marked afresh for each case, so the before copy matches the state being parsed and one
        // case's writes cannot mask another's.
        fillWithMarkers(*cache);
        RemoteConfigFields before = *cache;
        EXPECT_EQ(parse(CMD_ALARM_CONFIG, c.text), c.result) << c.name;
        EXPECT_EQ(!changedFields(before, *cache).empty(), c.changes) << c.name;
    }
}

TEST_F(AlarmCache, TimeListsAndRepeatedElements)
{
    // Two Workdays of two spans: four entries in document order; a span
    // without EndTime keeps three parts; a missing Enable empties it.
    ASSERT_EQ(
            parse(CMD_ALARM_CONFIG,
                  "<AlarmConfig><InputAlarm><AlarmChannel PortIndex=\"1\" ChannelType=\"c\"><EnableTimeList>"
                  "<Workday Day=\"2\"><TimeSpan StartTime=\"01:00:00\" EndTime=\"02:00:00\"/>"
                  "<TimeSpan StartTime=\"03:00:00\"/></Workday>"
                  "<Workday Day=\"3\"><TimeSpan StartTime=\"04:00:00\" EndTime=\"05:00:00\"/><Other/>"
                  "<TimeSpan StartTime=\"06:00:00\" EndTime=\"07:00:00\"/></Workday>"
                  "</EnableTimeList></AlarmChannel></InputAlarm></AlarmConfig>"),
            0);
    // Each span becomes "day;start;end", using its Workday's Day, in document order across both
    // Workdays. The <Other/> between spans is skipped.
    EXPECT_EQ(cache->alarm.m_EnableTimeList_ac_ia,
              (AlarmTimeList{"2;01:00:00;02:00:00",
                             "2;03:00:00;",
                             "3;04:00:00;05:00:00",
                             "3;06:00:00;07:00:00"}));
    EXPECT_EQ(cache->alarm.m_Enable_ac_ia_ac, "");
    EXPECT_EQ(cache->alarm.m_EnableTimeList_ac_mda, AlarmTimeList{"~mda"}); // absent section kept

    // An empty list empties; a channel without a list keeps it; two
    // qualifying channels: the second one's values.
    fillWithMarkers(*cache);
    ASSERT_EQ(parse(CMD_ALARM_CONFIG,
                    "<AlarmConfig><InputAlarm><AlarmChannel PortIndex=\"1\" ChannelType=\"c\">"
                    "<EnableTimeList/></AlarmChannel></InputAlarm></AlarmConfig>"),
              0);
    // An empty EnableTimeList replaces the marked list with no entries, rather than leaving it as
    // it was.
    EXPECT_TRUE(cache->alarm.m_EnableTimeList_ac_ia.empty());
    fillWithMarkers(*cache);
    ASSERT_EQ(
            parse(CMD_ALARM_CONFIG,
                  "<AlarmConfig><InputAlarm><AlarmChannel PortIndex=\"1\" ChannelType=\"a\" Enable=\"1\"/>"
                  "<AlarmChannel PortIndex=\"2\" ChannelType=\"b\" Enable=\"0\"/></InputAlarm>"
                  "<MotionDetectAlarm Enable=\"1\"/><MotionDetectAlarm Enable=\"0\"/></AlarmConfig>"),
            0);
    EXPECT_EQ(cache->alarm.m_EnableTimeList_ac_ia, kMarkedIa);
    // Both channels pass the gate and each writes the same fields in turn, so port 2 and type "b"
    // from the later one remain.
    EXPECT_EQ(cache->alarm.m_PortIndex_ac_ia_ac, "2");
    EXPECT_EQ(cache->alarm.m_ChannelType_ac_ia_ac, "b");
    // MotionDetectAlarm follows the same rule: of two elements, the second one's Enable="0" is
    // what stays.
    EXPECT_EQ(cache->alarm.m_Enable_ac_mda, "0");
    EXPECT_EQ(cache->alarm.m_BlockConfig_ac_mda, ""); // missing attribute of a present element
}

TEST_F(AlarmCache, SmartConfig)
{
    ASSERT_EQ(parse(CMD_SMART_CONFIG, fixture(1402)), 0);
    const SmartConfigBlock &s = cache->smart;
    EXPECT_EQ(s.m_DetectionAttr_sc_rd, "2");
    // Times are stored as sent, without padding to two digits.
    EXPECT_EQ(s.m_LightAudioAlarmStartTime_sc_rd, "8:0:0");
    EXPECT_EQ(s.m_LineCoordinates_sc_rd,
              "[100,100],[1500,100],[1500,800],[100,800],"); // trailing comma kept
    EXPECT_EQ(s.m_LineCoordinates_sc_cbd, "[800,0],[800,900],");
    EXPECT_EQ(s.m_ShowAlarmLine_sc_cbd, "1");

    // Only the cross-boundary rule: the region keeps its values; the last of
    // two wins; a missing attribute empties its field.
    fillWithMarkers(*cache);
    ASSERT_EQ(parse(CMD_SMART_CONFIG,
                    "<SmartConfig><CrossBoundaryDetection Enable=\"1\"/>"
                    "<CrossBoundaryDetection Enable=\"0\" AlarmTime=\"9\"/></SmartConfig>"),
              0);
    EXPECT_EQ(s.m_Enable_sc_rd, "~m_Enable_sc_rd");
    EXPECT_EQ(s.m_Enable_sc_cbd, "0");
    EXPECT_EQ(s.m_AlarmTime_sc_cbd, "9");
    EXPECT_EQ(s.m_LineCoordinates_sc_cbd, "");

    fillWithMarkers(*cache);
    RemoteConfigFields before = *cache;
    // An empty root gives -2, a root of another name and an empty text give -1, and the
    // changedFields check below confirms none of the three wrote anything.
    EXPECT_EQ(parse(CMD_SMART_CONFIG, "<SmartConfig/>"), -2);
    EXPECT_EQ(parse(CMD_SMART_CONFIG, "<RegionDetection Enable=\"1\"/>"), -1);
    EXPECT_EQ(parse(CMD_SMART_CONFIG, ""), -1);
    EXPECT_TRUE(changedFields(before, *cache).empty());
}
