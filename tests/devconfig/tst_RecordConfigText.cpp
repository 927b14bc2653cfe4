// The record configuration text (720) against golden files: nothing stored,
// day order and grouping with skipped and over-long span entries, values
// escaped; and the one time span overlap rule of the recording pages.
#include "devconfig/RecordConfigText.h"
#include "devconfig/RemoteConfigData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Reads a golden file from the directory named by KORVANE_TEST_DATA, or from "data" when it is
// unset, under its "settext" folder; binary mode keeps line endings byte for byte, and a file that
// cannot be opened gives an empty string, so the comparison fails instead of the test crashing.
std::string golden(const char *name)
{
    const char *dir = std::getenv("KORVANE_TEST_DATA");
    std::ifstream in(std::string(dir ? dir : "data") + "/settext/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(RecordConfigText, NothingStoredWritesEveryAttributeEmpty)
{
    // A default-constructed block stands for a camera that stored nothing, so every attribute the
    // golden file lists must come out with an empty value.
    EXPECT_EQ(buildRecordConfigText(RecordConfigBlock()), golden("record_720_empty.txt"));
}

TEST(RecordConfigText, DaysInOrderSpansInListOrderBadEntriesLeftOut)
{
    RecordConfigBlock r;
    r.m_LocalEnable_rc = "1";
    // The mount text carries a space, an ampersand, a less-than sign and both quote kinds, so the
    // golden file shows how each is escaped inside an attribute value.
    r.m_MountParam_rc = "a b&<\"'";
    r.m_FileFormat_rc_sr = "mp4";
    r.m_JpegInterval_rc_sr = "5";
    r.m_PreTakeTime_rc_iac = "2";
    r.m_TotalTakeTime_rc_iac = "30";
    r.m_LocalStore_rc_iac = "1";
    r.m_FtpUpload_rc_iac = "2";
    r.m_RecordTime_rc_lr = "600";
    // Day 3 comes before day 1 here, so the output proves days are sorted while the two day-3
    // spans keep their list order (10:00 before 12:00); the malformed, out-of-range and repeated
    // entries mixed in must match what the golden file leaves out.
    r.m_EnableTimeList_rc_sr = QStringList{"3;10:00;11:00",
                                           "1;08:00;09:00",
                                           "3;12:00;13:00",
                                           "8;08:00;09:00",
                                           "1;08:00",
                                           " 1;08:00;09:00",
                                           "1;08:00;09:00;x",
                                           "7;07:00:00;07:30:00",
                                           "7;07:00:00;07:30:00",
                                           "",
                                           "17;01:00;02:00"};
    EXPECT_EQ(buildRecordConfigText(r), golden("record_720_days.txt"));
}

TEST(RecordConfigText, StoredValuesGoBackAsTheDeviceSentThem)
{
    // The cache keeps the device's Latin-1 bytes as UTF-8; the text carries
    // the bytes themselves.
    RecordConfigBlock r;
    // fromLatin1 then toStdString turns the single device byte into two UTF-8 bytes, as the cache
    // stores it; the built text must carry the original single byte, so the builder converts back.
    r.m_MountParam_rc = QString::fromLatin1("\xe9").toStdString();
    const std::string text = buildRecordConfigText(r);
    EXPECT_NE(text.find("MountParam=\"\xe9\""), std::string::npos);
}

TEST(RecordSpans, OverlapTable)
{
    // The list mixes a span with seconds, day 7 (used by the cases as every day), and two
    // malformed entries, "bad" and "3;x", which must be ignored rather than block any day.
    const QStringList timed
            = {"1;08:00:00;12:00:00", "7;13:00;15:00", "2;20:00;21:00", "bad", "3;x"};
    struct Case
    {
        const char *day, *start, *end;
        bool free;
        const char *why;
    } cases[] = {
            {"1", "12:00", "14:00", false, "touches the end of a Monday span (bounds count)"},
            {"1", "07:00", "08:00", false, "touches the start of a Monday span"},
            {"2", "13:30", "13:45", false, "inside an every-day span"},
            {"2", "12:00", "12:59", true, "between the spans of Tuesday"},
            {"2", "19:00", "22:00", false, "encloses a Tuesday span"},
            {"4", "00:00", "23:59", false, "a whole day encloses the every-day span"},
            {"7", "20:30", "20:40", false, "every day meets Tuesday's span"},
            {"7", "16:00", "19:00", true, "every day, no span in between"},
            {"5", "08:00", "08:00", false, "start not before end"},
            {"5", "09:00", "08:00", false, "start after end"},
            {"5", "08:00:59", "08:00:01", false, "seconds ignored: an empty span"},
            {"1", "12:00:59", "12:30", false, "seconds ignored: 12:00:59 counts as 12:00"},
            {"6", "08:00", "09:00", true, "no span that day"},
    };
    // isTimeSpanFree is true only when the asked span is valid and meets no listed span of that
    // day or of day 7; bounds are inclusive and seconds are dropped, so 12:00:59 against a span
    // ending 12:00:00 still counts as touching.
    for (const Case &c : cases)
        EXPECT_EQ(isTimeSpanFree(c.day, c.start, c.end, timed), c.free) << c.why;
    EXPECT_TRUE(isTimeSpanFree("1", "08:00", "09:00", {})) << "an empty list";
}

TEST(RecordSpans, MinuteSeconds)
{
    // Seconds are dropped: 08:30:59 gives 8*3600 + 30*60 = 30600.
    EXPECT_EQ(spanMinuteSeconds("08:30:59"), 8 * 3600 + 30 * 60);
    EXPECT_EQ(spanMinuteSeconds("8:5"), 8 * 3600 + 5 * 60);
    // An hour part that does not parse counts as 0, so only the minutes remain: 10*60 = 600; text
    // with no colon, or empty text, gives 0.
    EXPECT_EQ(spanMinuteSeconds("x:10"), 600);
    EXPECT_EQ(spanMinuteSeconds("0800"), 0);
    EXPECT_EQ(spanMinuteSeconds(""), 0);
}
