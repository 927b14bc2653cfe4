// Parsers of the alarm blocks: 800 AlarmConfig (input alarm and motion
// detection alarm) and 1402 SmartConfig (region and cross-boundary rules).
#include "devconfig/ConfigReply.h"
#include "devconfig/DomTags.h"
#include "devconfig/RemoteConfigData.h"

namespace {

// The spans of one EnableTimeList, in document order: "day;start;end".
AlarmTimeList readTimeList(const QDomElement &list)
{
    // Empty when the list has no Workday children; a Workday without TimeSpans adds nothing.
    AlarmTimeList out;
    for (QDomElement day = list.firstChildElement(); !day.isNull();
         day = day.nextSiblingElement()) {
        // Children other than Workday are skipped, so unknown siblings do not break the list.
        if (!isTag(day, "Workday"))
            continue;
        // The Day code is copied as sent, not checked. Example: Day="1" with spans 08:00-12:00 and
        // 13:00-18:00 gives "1;08:00;12:00" and then "1;13:00;18:00".
        const std::string code = ConfigReply::text(day, "Day");
        for (QDomElement span = day.firstChildElement(); !span.isNull();
             span = span.nextSiblingElement()) {
            if (isTag(span, "TimeSpan"))
                out.push_back(code + ";" + ConfigReply::text(span, "StartTime") + ";"
                              + ConfigReply::text(span, "EndTime"));
        }
    }
    return out;
}

// Pointers to the five members of one alarm output action, so that the input and motion readers
// can share readOutput; all five must point into the block being filled.
struct OutputFields
{
    std::string *enable, *port, *channel, *trigger, *duration;
};

void readOutput(const QDomElement &e, const OutputFields &f)
{
    ConfigReply::read(e,
                      {{"Enable", f.enable},
                       {"PortIndex", f.port},
                       {"ChannelType", f.channel},
                       {"TriggerType", f.trigger},
                       {"Duration", f.duration}});
}

// Fills the input alarm's output and PTZ members from an AlarmAction; children other than
// AlarmOutputAction and PTZAction are ignored.
void readInputActions(const QDomElement &action, AlarmConfigBlock &a)
{
    for (QDomElement e = action.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (isTag(e, "AlarmOutputAction")) {
            readOutput(e,
                       {&a.m_Enable_ac_aa_aoa,
                        &a.m_PortIndex_ac_aa_aoa,
                        &a.m_ChannelType_ac_aa_aoa,
                        &a.m_TriggerType_ac_aa_aoa,
                        &a.m_Duration_ac_aa_aoa});
        } else if (isTag(e, "PTZAction")) {
            ConfigReply::read(
                    e,
                    {{"Enable", &a.m_Enable_ac_aa_ptz}, {"ActionType", &a.m_ActionType_ac_aa_ptz}});
            // Every PresetPosition writes the same Interval and Duration members, so the last one
            // in document order decides them.
            for (QDomElement preset = e.firstChildElement(); !preset.isNull();
                 preset = preset.nextSiblingElement()) {
                if (!isTag(preset, "PresetPosition"))
                    continue;
                ConfigReply::read(preset,
                                  {{"Interval", &a.m_Interval_ac_aa_ptz},
                                   {"Duration", &a.m_Duration_ac_aa_ptz}});
                // Each PTZPosition writes the single PositionIndex1 member, so the last position
                // read is the one kept.
                for (QDomElement pos = preset.firstChildElement(); !pos.isNull();
                     pos = pos.nextSiblingElement())
                    if (isTag(pos, "PTZPosition"))
                        ConfigReply::read(pos, {{"PositionIndex", &a.m_PositionIndex1_ac_aa_ptz}});
            }
        }
    }
}

// As readInputActions, but for the motion alarm, where a PositionWalk holds up to three positions
// instead of a preset.
void readMotionActions(const QDomElement &action, AlarmConfigBlock &a)
{
    for (QDomElement e = action.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (isTag(e, "AlarmOutputAction")) {
            readOutput(e,
                       {&a.m_Enable_ac_mda_aoa,
                        &a.m_PortIndex_ac_mda_aoa,
                        &a.m_ChannelType_ac_mda_aoa,
                        &a.m_TriggerType_ac_mda_aoa,
                        &a.m_Duration_ac_mda_aoa});
        } else if (isTag(e, "PTZAction")) {
            ConfigReply::read(e,
                              {{"Enable", &a.m_Enable_ac_mda_ptz},
                               {"ActionType", &a.m_ActionType_ac_mda_ptz}});
            for (QDomElement walk = e.firstChildElement(); !walk.isNull();
                 walk = walk.nextSiblingElement()) {
                if (!isTag(walk, "PositionWalk"))
                    continue;
                ConfigReply::read(walk,
                                  {{"Interval", &a.m_Interval_ac_mda_ptz},
                                   {"WalkCount", &a.m_WalkCount_ac_mda_ptz}});
                // The walk's positions in order, one member each (the first
                // three); a walk of fewer positions empties the rest.
                std::string *positions[3] = {&a.m_PositionIndex1_ac_mda_ptz,
                                             &a.m_PositionIndex2_ac_mda_ptz,
                                             &a.m_PositionIndex3_ac_mda_ptz};
                // Counts the positions stored so far; positions after the third are read past
                // without effect.
                int n = 0;
                for (QDomElement pos = walk.firstChildElement(); !pos.isNull();
                     pos = pos.nextSiblingElement())
                    if (isTag(pos, "PTZPosition") && n < 3)
                        *positions[n++] = ConfigReply::text(pos, "PositionIndex");
                // Example: a walk with positions 4 and 7 stores them in the first two members and
                // clears the third, so no value from an earlier walk is left behind.
                for (; n < 3; ++n)
                    positions[n]->clear();
            }
        }
    }
}

// Attribute names paired with the RegionDetection members. dealSmartConfigXml walks exactly
// fourteen entries, so this table and kCrossBoundary must each keep fourteen.
const SmartConfigBlock::Attribute kRegion[] = {
        {"Enable", &SmartConfigBlock::m_Enable_sc_rd},
        {"DetectionAttr", &SmartConfigBlock::m_DetectionAttr_sc_rd},
        {"DetectionSens", &SmartConfigBlock::m_DetectionSens_sc_rd},
        {"LightAudioAlarmStartTime", &SmartConfigBlock::m_LightAudioAlarmStartTime_sc_rd},
        {"LightAudioAlarmEndTime", &SmartConfigBlock::m_LightAudioAlarmEndTime_sc_rd},
        {"LightAlarmEnable", &SmartConfigBlock::m_LightAlarmEnable_sc_rd},
        {"AudioAlarmEnable", &SmartConfigBlock::m_AudioAlarmEnable_sc_rd},
        {"AlarmTime", &SmartConfigBlock::m_AlarmTime_sc_rd},
        {"ShowAlarmCount", &SmartConfigBlock::m_ShowAlarmCount_sc_rd},
        {"ShowAlarmLine", &SmartConfigBlock::m_ShowAlarmLine_sc_rd},
        {"VideoResolution", &SmartConfigBlock::m_VideoResolution_sc_rd},
        {"MaxCoordinateCapability", &SmartConfigBlock::m_MaxCoordinateCapability_sc_rd},
        {"LineCoordinatesNum", &SmartConfigBlock::m_LineCoordinatesNum_sc_rd},
        {"LineCoordinates", &SmartConfigBlock::m_LineCoordinates_sc_rd},
};

// The same names in the same order as kRegion, bound to the cross-boundary members.
const SmartConfigBlock::Attribute kCrossBoundary[] = {
        {"Enable", &SmartConfigBlock::m_Enable_sc_cbd},
        {"DetectionAttr", &SmartConfigBlock::m_DetectionAttr_sc_cbd},
        {"DetectionSens", &SmartConfigBlock::m_DetectionSens_sc_cbd},
        {"LightAudioAlarmStartTime", &SmartConfigBlock::m_LightAudioAlarmStartTime_sc_cbd},
        {"LightAudioAlarmEndTime", &SmartConfigBlock::m_LightAudioAlarmEndTime_sc_cbd},
        {"LightAlarmEnable", &SmartConfigBlock::m_LightAlarmEnable_sc_cbd},
        {"AudioAlarmEnable", &SmartConfigBlock::m_AudioAlarmEnable_sc_cbd},
        {"AlarmTime", &SmartConfigBlock::m_AlarmTime_sc_cbd},
        {"ShowAlarmCount", &SmartConfigBlock::m_ShowAlarmCount_sc_cbd},
        {"ShowAlarmLine", &SmartConfigBlock::m_ShowAlarmLine_sc_cbd},
        {"VideoResolution", &SmartConfigBlock::m_VideoResolution_sc_cbd},
        {"MaxCoordinateCapability", &SmartConfigBlock::m_MaxCoordinateCapability_sc_cbd},
        {"LineCoordinatesNum", &SmartConfigBlock::m_LineCoordinatesNum_sc_cbd},
        {"LineCoordinates", &SmartConfigBlock::m_LineCoordinates_sc_cbd},
};

} // namespace

// Gives code outside this file the fourteen-entry table; no count comes with the pointer.
const SmartConfigBlock::Attribute *SmartConfigBlock::regionAttributes()
{
    return kRegion;
}

const SmartConfigBlock::Attribute *SmartConfigBlock::crossBoundaryAttributes()
{
    return kCrossBoundary;
}

// Checks the root, then reads the InputAlarm and MotionDetectAlarm sections into a copy of alarm;
// any other section is ignored.
int RemoteConfigData::dealAlarmConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "AlarmConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    // Any child node counts here, not only elements, so a root holding only non-element nodes
    // passes and then updates nothing.
    if (reply.root().firstChild().isNull())
        return MissingElement;
    // Read into a copy and keep it whole: the page never sees half a reply.
    AlarmConfigBlock a = alarm;
    for (QDomElement section = reply.root().firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        if (isTag(section, "InputAlarm")) {
            // Every qualifying channel writes the same members, so the last such channel in the
            // section decides them.
            for (QDomElement ch = section.firstChildElement(); !ch.isNull();
                 ch = ch.nextSiblingElement()) {
                // A channel without its port or kind is not one the page can send back.
                if (!isTag(ch, "AlarmChannel") || !ch.hasAttribute("PortIndex")
                    || !ch.hasAttribute("ChannelType"))
                    continue;
                ConfigReply::read(ch,
                                  {{"PortIndex", &a.m_PortIndex_ac_ia_ac},
                                   {"ChannelType", &a.m_ChannelType_ac_ia_ac},
                                   {"TriggerType", &a.m_TriggerType_ac_ia_ac},
                                   {"Enable", &a.m_Enable_ac_ia_ac}});
                for (QDomElement e = ch.firstChildElement(); !e.isNull();
                     e = e.nextSiblingElement()) {
                    // Assignment replaces the whole span list, so a later EnableTimeList drops the
                    // spans of an earlier one instead of adding to them.
                    if (isTag(e, "EnableTimeList"))
                        a.m_EnableTimeList_ac_ia = readTimeList(e);
                    else if (isTag(e, "AlarmAction"))
                        readInputActions(e, a);
                }
            }
        } else if (isTag(section, "MotionDetectAlarm")) {
            // These are the section's own attributes; its time list and actions are child
            // elements, read in the loop below.
            ConfigReply::read(section,
                              {{"Enable", &a.m_Enable_ac_mda},
                               {"BlockCount", &a.m_BlockCount_ac_mda},
                               {"BlockConfig", &a.m_BlockConfig_ac_mda},
                               {"Sensitivity", &a.m_Sensitivity_ac_mda},
                               {"AlarmThreshold", &a.m_AlarmThreshold_ac_mda},
                               {"DayNightSwitch", &a.m_DayNightSwitch_ac_mda},
                               {"NightSensitivity", &a.m_NightSensitivity_ac_mda},
                               {"NightAlarmThreshold", &a.m_NightAlarmThreshold_ac_mda},
                               {"NightStartTime", &a.m_NightStartTime_ac_mda},
                               {"NightEndTime", &a.m_NightEndTime_ac_mda}});
            for (QDomElement e = section.firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement()) {
                if (isTag(e, "EnableTimeList"))
                    a.m_EnableTimeList_ac_mda = readTimeList(e);
                else if (isTag(e, "AlarmAction"))
                    readMotionActions(e, a);
            }
        }
    }
    // Reached only after the whole tree has been walked; no path after the root checks returns
    // early.
    alarm = std::move(a);
    return Parsed;
}

// Unlike the alarm parser, this writes straight into smart; after the root checks nothing can
// fail, so no copy is kept.
int RemoteConfigData::dealSmartConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "SmartConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    if (reply.root().firstChild().isNull())
        return MissingElement;
    for (QDomElement e = reply.root().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        // Picks the table for the element's kind; any other child maps to null and is skipped.
        const SmartConfigBlock::Attribute *rule = isTag(e, "RegionDetection") ? kRegion
                                                  : isTag(e, "CrossBoundaryDetection")
                                                          ? kCrossBoundary
                                                          : nullptr;
        if (!rule)
            continue;
        // The fixed count matches the fourteen entries of both tables. Each rule element rewrites
        // all fourteen members of its kind, so the last element of that kind wins.
        for (int i = 0; i < 14; ++i)
            smart.*(rule[i].field) = ConfigReply::text(e, rule[i].name);
    }
    // Also returned when no rule element was found and smart is unchanged.
    return Parsed;
}
