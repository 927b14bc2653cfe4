// The set texts of the alarm pages against golden files: 826 (day blocks in
// day order, spans in list order, an empty list, values passed back, an empty
// interval sent as 0), 822 (one Workday a row, by day), 1403 (both rules),
// and the escaping of values a user types or a device sends.
#include "devconfig/AlarmSetTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Checks the texts the build functions produce from alarm and smart values. It compares them whole
// against golden files under KORVANE_TEST_DATA/settext, or data/settext, and probes fragments for
// the edge cases. A golden file that cannot be read yields an empty text, so the comparison fails
// and names the file. inputAlarm and motionAlarm each build one value set with time entries out of
// order or malformed, and each test copies one and changes it for its case. The last test passes
// quotes and angle brackets through fields and time spans and checks they come out as entities, so
// no value can end an attribute or start an element.
QByteArray golden(const char *name)
{
    const char *dir = std::getenv("KORVANE_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : "data") + "/settext/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return QByteArray::fromStdString(text.str());
}

// Compared as std::string so gtest prints both texts on a mismatch; the file name is streamed
// after them so the failing golden is named.
#define EXPECT_GOLDEN(text, file)                                                                  \
    EXPECT_EQ((text).toStdString(), golden(file).toStdString()) << file

AlarmConfigBlock inputAlarm()
{
    AlarmConfigBlock a;
    a.m_TriggerType_ac_ia_ac = "LOW-HIGH";
    a.m_PortIndex_ac_ia_ac = "1";
    a.m_Enable_ac_ia_ac = "1";
    a.m_ChannelType_ac_ia_ac = "alarmin1";
    // Wednesday before Sunday in the list; Sunday is written first. Entries
    // with another day code or too few parts are left out.
    a.m_EnableTimeList_ac_ia = {"3;08:00:00;09:00:00",
                                "0;10:00:00;11:00:00",
                                "9;01:00:00;02:00:00",
                                "3;12:00:00;13:00:00",
                                "1;05:00:00"};
    a.m_Enable_ac_aa_aoa = "1";
    a.m_PortIndex_ac_aa_aoa = "1";
    a.m_ChannelType_ac_aa_aoa = "alarmoutput1";
    a.m_TriggerType_ac_aa_aoa = "LOW";
    a.m_Duration_ac_aa_aoa = "10";
    a.m_Enable_ac_aa_ptz = "0";
    a.m_ActionType_ac_aa_ptz = "preset";
    a.m_PositionIndex1_ac_aa_ptz = "2";
    return a;
}

// Rows are {day, start, end}, listed with day 7 first and two rows for day 1. The golden 822 text
// therefore fixes both the sorting by day and the rule of one Workday per row.
MotionAlarmValues motionAlarm()
{
    MotionAlarmValues v;
    v.enable = "1";
    v.blockCount = "1441810";
    v.blockConfig = "1100";
    v.sensitivity = "50";
    v.alarmThreshold = "60";
    v.nightSensitivity = "40";
    v.nightAlarmThreshold = "70";
    v.nightStartTime = "19:00:00";
    v.nightEndTime = "06:00:00";
    v.dayNightSwitch = "1";
    v.rows = {
            {7, "22:00:00", "23:00:00"}, {1, "08:00:00", "09:00:00"}, {1, "10:00:00", "11:00:00"}};
    v.outputEnable = "1";
    v.portIndex = "2";
    v.channelType = "alarmoutput2";
    v.triggerType = "HIGH";
    v.duration = "30";
    return v;
}

} // namespace

TEST(AlarmSetTexts, InputAlarm)
{
    EXPECT_GOLDEN(buildInputAlarmText(inputAlarm()), "input_alarm_826_full.txt");
    // Clearing the list shows that an empty EnableTimeList is still written as an open and close
    // pair rather than dropped.
    AlarmConfigBlock empty = inputAlarm();
    empty.m_EnableTimeList_ac_ia.clear();
    const QByteArray text = buildInputAlarmText(empty);
    EXPECT_NE(text.indexOf("<EnableTimeList>\n</EnableTimeList>\n"), -1);
    EXPECT_NE(text.indexOf("Interval=\"0\" >"), -1); // empty interval sent as 0
    EXPECT_FALSE(text.endsWith('\n'));
}

TEST(AlarmSetTexts, MotionDetectAlarm)
{
    EXPECT_GOLDEN(buildMotionDetectAlarmText(motionAlarm()), "motion_alarm_822.txt");
    MotionAlarmValues none = motionAlarm();
    none.rows.clear();
    EXPECT_NE(buildMotionDetectAlarmText(none).indexOf("<EnableTimeList>\n</EnableTimeList>\n"),
              -1);
}

TEST(AlarmSetTexts, SmartConfig)
{
    SmartConfigBlock s;
    // Fourteen values each, in the order regionAttributes() and crossBoundaryAttributes() list
    // their member pointers. The loop assigns them by position, so reordering either table would
    // move values between members and break the golden comparison.
    const char *region[14] = {"1",
                              "2",
                              "80",
                              "00:00:00",
                              "23:59:59",
                              "0",
                              "1",
                              "30",
                              "1",
                              "0",
                              "1600*900",
                              "4",
                              "4",
                              "[1,1],[1599,1],[1599,899],[1,899],"};
    const char *line[14] = {"0",
                            "1",
                            "50",
                            "08:00:00",
                            "18:00:00",
                            "1",
                            "0",
                            "10",
                            "0",
                            "1",
                            "1600*900",
                            "2",
                            "2",
                            "[800,0],[800,900],"};
    for (int i = 0; i < 14; ++i) {
        // .* applies the member pointer from row i to s, writing the text into that member of the
        // region rule, or of the line rule on the next line.
        s.*(SmartConfigBlock::regionAttributes()[i].field) = region[i];
        s.*(SmartConfigBlock::crossBoundaryAttributes()[i].field) = line[i];
    }
    EXPECT_GOLDEN(buildSmartConfigText(s), "smart_1403.txt");
}

TEST(AlarmSetTexts, ValuesCannotAddMarkup)
{
    AlarmConfigBlock a = inputAlarm();
    a.m_ChannelType_ac_ia_ac = "x\" Enable=\"0";
    a.m_Duration_ac_aa_aoa = "5\"/><Evil a=\"";
    a.m_EnableTimeList_ac_ia = {"1;08:00:00\"/><X;09:00:00"};
    const QByteArray input = buildInputAlarmText(a);
    // The time span carries a single quote, so writing it raw would make the count odd. The other
    // two values carry two each, and the <Evil search and the entity check cover those.
    EXPECT_EQ(input.count('"') % 2, 0);
    EXPECT_EQ(input.indexOf("<Evil"), -1);
    EXPECT_EQ(input.indexOf("<X"), -1);
    EXPECT_NE(input.indexOf("ChannelType=\"x&quot; Enable=&quot;0\""), -1);

    MotionAlarmValues v = motionAlarm();
    v.channelType = "a\"><B";
    // A start time holding a quote and "<" shows that escaping reaches the schedule rows as well
    // as the fixed attributes.
    v.rows = {{1, "08:00:00\"<", "09:00:00"}};
    const QByteArray motion = buildMotionDetectAlarmText(v);
    EXPECT_EQ(motion.indexOf("<B"), -1);
    EXPECT_NE(motion.indexOf("StartTime=\"08:00:00&quot;&lt;\""), -1);
}
