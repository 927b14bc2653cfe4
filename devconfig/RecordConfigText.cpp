/*
 * Writes a RecordConfigBlock back out as the RecordConfig set text and tests new schedule spans
 * against the listed ones. Each element goes through writeElement, which pairs attribute names
 * with member pointers. The schedule's "Day;Start;End" entries are regrouped by day code into
 * Workday elements. isTimeSpanFree uses spanMinuteSeconds to compare a candidate span with entries
 * of the same form.
 */
#include "devconfig/RecordConfigText.h"

#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"

#include <QVector>

namespace {

using Field = std::string RecordConfigBlock::*;

struct Attribute
{
    const char *name;
    Field field;
};

// Opens the element and writes the listed attributes in list order, leaving the start tag open so
// the caller can end it with endEmpty or endStartTag.
void writeElement(SetTextWriter &w,
                  const char *element,
                  const RecordConfigBlock &r,
                  std::initializer_list<Attribute> attributes)
{
    w.open(element);
    for (const Attribute &a : attributes)
        w.attribute(a.name, RemoteConfigData::deviceBytes(r.*(a.field)));
}

// These are the nine attributes of a trigger's record element, given as brace items for
// writeElement's list; code is the field suffix (mdr, iar or lr).
#define RECORD_ATTRS(code)                                                                         \
    {"Stream", &RecordConfigBlock::m_Stream_rc_##code},                                            \
            {"FileFormat", &RecordConfigBlock::m_FileFormat_rc_##code},                            \
            {"MediaType", &RecordConfigBlock::m_MediaType_rc_##code},                              \
            {"PreRecordTime", &RecordConfigBlock::m_PreRecordTime_rc_##code},                      \
            {"RecordTime", &RecordConfigBlock::m_RecordTime_rc_##code},                            \
            {"LocalStore", &RecordConfigBlock::m_LocalStore_rc_##code},                            \
            {"RemoteStore", &RecordConfigBlock::m_RemoteStore_rc_##code},                          \
            {"FtpUpload", &RecordConfigBlock::m_FtpUpload_rc_##code},                              \
    {                                                                                              \
        "EmailUpload", &RecordConfigBlock::m_EmailUpload_rc_##code                                 \
    }

// These are the six attributes of a trigger's capture element, used with the suffixes mdc, iac and
// lc.
#define CAPTURE_ATTRS(code)                                                                        \
    {"PreTakeTime", &RecordConfigBlock::m_PreTakeTime_rc_##code},                                  \
            {"TotalTakeTime", &RecordConfigBlock::m_TotalTakeTime_rc_##code},                      \
            {"LocalStore", &RecordConfigBlock::m_LocalStore_rc_##code},                            \
            {"RemoteStore", &RecordConfigBlock::m_RemoteStore_rc_##code},                          \
            {"FtpUpload", &RecordConfigBlock::m_FtpUpload_rc_##code},                              \
    {                                                                                              \
        "EmailUpload", &RecordConfigBlock::m_EmailUpload_rc_##code                                 \
    }

} // namespace

std::string buildRecordConfigText(const RecordConfigBlock &r)
{
    SetTextWriter w;
    w.openClosed("RecordConfig");
    writeElement(w,
                 "Common",
                 r,
                 {{"LocalEnable", &RecordConfigBlock::m_LocalEnable_rc},
                  {"StorageSequence", &RecordConfigBlock::m_StorageSequence_rc},
                  {"RemoteEnable", &RecordConfigBlock::m_RemoteEnable_rc},
                  {"MountParam", &RecordConfigBlock::m_MountParam_rc},
                  {"StoragePolicy", &RecordConfigBlock::m_StoragePolicy_rc},
                  {"RecordFileSize", &RecordConfigBlock::m_RecordFileSize_rc}});
    w.endEmpty();
    // JpegInterval is written between LocalStore and RemoteStore, and this element has no
    // PreRecordTime or RecordTime.
    writeElement(w,
                 "ScheduleRecord",
                 r,
                 {{"Stream", &RecordConfigBlock::m_Stream_rc_sr},
                  {"FileFormat", &RecordConfigBlock::m_FileFormat_rc_sr},
                  {"MediaType", &RecordConfigBlock::m_MediaType_rc_sr},
                  {"LocalStore", &RecordConfigBlock::m_LocalStore_rc_sr},
                  {"JpegInterval", &RecordConfigBlock::m_JpegInterval_rc_sr},
                  {"RemoteStore", &RecordConfigBlock::m_RemoteStore_rc_sr},
                  {"FtpUpload", &RecordConfigBlock::m_FtpUpload_rc_sr},
                  {"EmailUpload", &RecordConfigBlock::m_EmailUpload_rc_sr}});
    // ScheduleRecord alone keeps its start tag open, since EnableTimeList sits inside it; it is
    // closed after the list.
    w.endStartTag();
    w.openClosed("EnableTimeList");
    // One group per day code, in day order; spans keep the list's order.
    QVector<QStringList> days(8);
    for (const QString &entry : r.m_EnableTimeList_rc_sr) {
        const QStringList f = entry.split(QLatin1Char(';'));
        // Entries with fewer than three fields, or with a day other than one digit from 0 to 7,
        // are dropped. For example, "3;08:00;12:00" adds 08:00 and 12:00 to days[3], while
        // "8;08:00;12:00" is skipped.
        if (f.size() < 3 || f[0].size() != 1 || f[0][0] < QLatin1Char('0')
            || f[0][0] > QLatin1Char('7'))
            continue;
        days[f[0][0].unicode() - '0'] << f[1] << f[2];
    }
    // Empty days write no Workday, and the rest come out in day order whatever the list order:
    // entries for day 5 then day 2 write Workday 2 first.
    for (int day = 0; day < 8; ++day) {
        if (days[day].isEmpty())
            continue;
        w.open("Workday").attribute("Day", day).endStartTag();
        // Each day's list alternates start and end, two items per span.
        for (int i = 0; i + 1 < days[day].size(); i += 2)
            w.open("TimeSpan")
                    .attribute("StartTime", days[day][i].toLatin1())
                    .attribute("EndTime", days[day][i + 1].toLatin1())
                    .endEmpty();
        w.close("Workday");
    }
    w.close("EnableTimeList");
    w.close("ScheduleRecord");
    writeElement(w, "MotionDetectRecord", r, {RECORD_ATTRS(mdr)});
    w.endEmpty();
    writeElement(w, "MotionDetectCapture", r, {CAPTURE_ATTRS(mdc)});
    w.endEmpty();
    writeElement(w, "InputAlarmRecord", r, {RECORD_ATTRS(iar)});
    w.endEmpty();
    writeElement(w, "InputAlarmCapture", r, {CAPTURE_ATTRS(iac)});
    w.endEmpty();
    writeElement(w, "LinkdownRecord", r, {RECORD_ATTRS(lr)});
    w.endEmpty();
    writeElement(w, "LinkdownCapture", r, {CAPTURE_ATTRS(lc)});
    w.endEmpty();
    w.close("RecordConfig");
    return w.text().toStdString();
}

// Reads the first two colon-separated parts as hours and minutes and returns seconds since
// midnight. A text with no colon gives 0, and a non-numeric part counts as 0. Example: "08:30"
// gives 8*3600 + 30*60 = 30600.
int spanMinuteSeconds(const QString &time)
{
    const QStringList parts = time.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return 0;
    return parts[0].toInt() * 3600 + parts[1].toInt() * 60;
}

bool isTimeSpanFree(const QString &day,
                    const QString &start,
                    const QString &end,
                    const QStringList &spans)
{
    const int s = spanMinuteSeconds(start);
    const int e = spanMinuteSeconds(end);
    // An empty or reversed span is never free; two unparsable times give 0 and 0 and land here.
    if (s >= e)
        return false;
    // Day code 7 means every day: a candidate for 7 is checked against all entries, and an entry
    // for 7 is checked against any candidate.
    const QString every = QStringLiteral("7");
    for (const QString &entry : spans) {
        const QStringList f = entry.split(QLatin1Char(';'));
        if (f.size() < 3)
            continue;
        if (day != every && f[0] != every && f[0] != day)
            continue;
        // Touching spans clash. An entry 08:00-10:00 gives b = 36000, and a candidate 10:00-12:00
        // gives s = 36000, so both s <= b and a <= e hold.
        const int a = spanMinuteSeconds(f[1]);
        const int b = spanMinuteSeconds(f[2]);
        // Two spans share a moment when each starts no later than the other ends.
        if (s <= b && a <= e)
            return false;
    }
    // No overlapping entry on the same day or day 7 was found; an empty list makes every valid
    // span free.
    return true;
}
