/*
 * Builds the set texts of three alarm blocks by driving one SetTextWriter per call through a fixed
 * nesting of open, attribute and close calls, then returning its text. The input alarm and motion
 * builders regroup their schedule entries by day code 0 to 7, so the output runs by day, and
 * within a day in the order of the source list. The smart config builder walks two attribute
 * tables through pointers to members, so that block's fields come from the tables and not from
 * code written out here.
 */
#include "devconfig/AlarmSetTexts.h"

#include "devconfig/SetTextWriter.h"

#include <QList>

namespace {

// Splits a "day;start;end" span on ';', for example "3;08:00;18:00" into "3", "08:00" and "18:00".
// An empty span gives one empty part, and parts past the third are never read.
QList<QByteArray> spanParts(const std::string &span)
{
    return QByteArray::fromStdString(span).split(';');
}

// Accepts exactly one character from '0' to '7', so "10" and "" are refused.
bool isDayCode(const QByteArray &code)
{
    return code.size() == 1 && code[0] >= '0' && code[0] <= '7';
}

// ` name="value"` for an attribute beside the element name.
QByteArray inline_(const char *name, const std::string &value)
{
    // The value is escaped like attribute() values, but the text lands on the current line, beside
    // the element name.
    return QByteArray(" ") + name + "=\"" + SetTextWriter::escape(QByteArray::fromStdString(value))
           + "\"";
}

} // namespace

QByteArray buildInputAlarmText(const AlarmConfigBlock &a)
{
    SetTextWriter w;
    w.openClosed("InputAlarm")
            .open("AlarmChannel")
            .attribute("TriggerType", a.m_TriggerType_ac_ia_ac)
            .attribute("PortIndex", a.m_PortIndex_ac_ia_ac)
            .attribute("Enable", a.m_Enable_ac_ia_ac)
            .attribute("ChannelType", a.m_ChannelType_ac_ia_ac)
            .endStartTag()
            .openClosed("EnableTimeList");
    // The day is kept as a character so it can be compared with the span's first byte directly.
    // Every span list is rescanned once per day, and spans whose day code is outside 0 to 7 are
    // never written.
    for (char day = '0'; day <= '7'; ++day) {
        // A Workday element is opened only when its first matching span is found, so days without
        // spans leave no empty element. For spans "1;a;b", "0;c;d" and "1;e;f", the output is
        // Workday 0 holding c-d, then Workday 1 holding a-b and e-f.
        bool opened = false;
        for (const std::string &span : a.m_EnableTimeList_ac_ia) {
            const QList<QByteArray> parts = spanParts(span);
            // The size check comes before indexing, so parts[1] and parts[2] exist when they are
            // read below.
            if (parts.size() < 3 || !isDayCode(parts[0]) || parts[0][0] != day)
                continue;
            if (!opened) {
                w.open("Workday").attribute("Day", QByteArray(1, day)).endStartTag();
                opened = true;
            }
            w.open("TimeSpan")
                    .attribute("StartTime", parts[1])
                    .attribute("EndTime", parts[2])
                    .endEmpty();
        }
        // Only a Workday that was opened is closed, which keeps the open and close calls paired.
        if (opened)
            w.close("Workday");
    }
    w.close("EnableTimeList")
            .openClosed("AlarmAction")
            .open("AlarmOutputAction")
            .attribute("Enable", a.m_Enable_ac_aa_aoa)
            .attribute("PortIndex", a.m_PortIndex_ac_aa_aoa)
            .attribute("ChannelType", a.m_ChannelType_ac_aa_aoa)
            .attribute("TriggerType", a.m_TriggerType_ac_aa_aoa)
            .attribute("Duration", a.m_Duration_ac_aa_aoa)
            .endEmpty()
            .open("PTZAction")
            .attribute("Enable", a.m_Enable_ac_aa_ptz)
            .attribute("ActionType", a.m_ActionType_ac_aa_ptz)
            .endStartTag()
            .open("PresetPosition")
            .attribute("Interval",
                       a.m_Interval_ac_aa_ptz.empty() ? std::string("0") : a.m_Interval_ac_aa_ptz)
            .endStartTag()
            .open("PTZPosition")
            .attribute("PositionIndex", a.m_PositionIndex1_ac_aa_ptz)
            .endEmpty()
            .close("PresetPosition")
            .close("PTZAction")
            .close("AlarmAction")
            .close("AlarmChannel")
            .close("InputAlarm");
    return w.text();
}

QByteArray buildMotionDetectAlarmText(const MotionAlarmValues &v)
{
    SetTextWriter w;
    // Enable is placed beside the element name through line() and append(), while the remaining
    // attributes go one to a line. The final append(">") puts the start tag's end right after the
    // last value.
    w.line("<MotionDetectAlarm")
            .append(inline_("Enable", v.enable).constData())
            .attribute("BlockCount", v.blockCount)
            .attribute("BlockConfig", v.blockConfig)
            .attribute("Sensitivity", v.sensitivity)
            .attribute("AlarmThreshold", v.alarmThreshold)
            .attribute("NightSensitivity", v.nightSensitivity)
            .attribute("NightAlarmThreshold", v.nightAlarmThreshold)
            .attribute("NightStartTime", v.nightStartTime)
            .attribute("NightEndTime", v.nightEndTime)
            .attribute("DayNightSwitch", v.dayNightSwitch)
            .append(">")
            .openClosed("EnableTimeList");
    // Each matching row gets its own Workday element. Two rows for day 2 therefore give two
    // Workday Day="2" elements, unlike the grouping in the input alarm text. Rows with a day
    // outside 0 to 7 are left out.
    for (int day = 0; day <= 7; ++day) {
        for (const MotionAlarmValues::Row &row : v.rows) {
            if (row.day != day)
                continue;
            w.line("<Workday").append(inline_("Day", std::to_string(day)).constData()).append(">");
            w.line("<TimeSpan")
                    .append(inline_("StartTime", row.start).constData())
                    .attribute("EndTime", row.end)
                    .append("/>");
            w.close("Workday");
        }
    }
    w.close("EnableTimeList")
            .openClosed("AlarmAction")
            .line("<AlarmOutputAction")
            .append(inline_("Enable", v.outputEnable).constData())
            .attribute("PortIndex", v.portIndex)
            .attribute("ChannelType", v.channelType)
            .attribute("TriggerType", v.triggerType)
            .attribute("Duration", v.duration)
            .append("/>")
            .close("AlarmAction")
            .close("MotionDetectAlarm");
    return w.text();
}

QByteArray buildSmartConfigText(const SmartConfigBlock &values)
{
    SetTextWriter w;
    w.openClosed("SmartConfig");
    const std::pair<const char *, const SmartConfigBlock::Attribute *> rules[]
            = {{"RegionDetection", SmartConfigBlock::regionAttributes()},
               {"CrossBoundaryDetection", SmartConfigBlock::crossBoundaryAttributes()}};
    for (const auto &rule : rules) {
        w.open(rule.first);
        // Exactly fourteen entries are read from each table. Each value is taken from the block
        // through the entry's pointer to member.
        for (int i = 0; i < 14; ++i)
            w.attribute(rule.second[i].name, values.*(rule.second[i].field));
        // The empty-element end goes on its own line instead of following the last attribute.
        w.line("/>");
    }
    w.close("SmartConfig");
    return w.text();
}
