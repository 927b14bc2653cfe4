// The alarm blocks of the configuration cache: reply 800 (AlarmConfig: the
// alarm input and the motion detection alarm) and reply 1402 (SmartConfig:
// region and cross-boundary detection). Every field is the attribute's text
// as the cache stores it (the reply's bytes read as Latin-1, kept as UTF-8),
// empty until a reply fills it. Field names: m_ + attribute + _ + the
// initials of the element path (ac_ia_ac = AlarmConfig / InputAlarm /
// AlarmChannel; ac_mda = AlarmConfig / MotionDetectAlarm; sc_rd =
// SmartConfig / RegionDetection).
#pragma once

#include <string>
#include <vector>

// One text per time span: day code, ";", start, ";", end ("1;08:00:00;18:00:00").
// Day codes "0" Sunday .. "6" Saturday, "7" every day.
using AlarmTimeList = std::vector<std::string>;

struct AlarmConfigBlock
{
    // Input alarm.
    std::string m_PortIndex_ac_ia_ac;
    std::string m_ChannelType_ac_ia_ac;
    std::string m_TriggerType_ac_ia_ac; // "HIGH-LOW" normally closed, "LOW-HIGH" normally open
    std::string m_Enable_ac_ia_ac;
    AlarmTimeList m_EnableTimeList_ac_ia;
    std::string m_Enable_ac_aa_aoa;
    std::string m_PortIndex_ac_aa_aoa;
    std::string m_ChannelType_ac_aa_aoa;
    std::string m_TriggerType_ac_aa_aoa; // "HIGH" or "LOW"
    std::string m_Duration_ac_aa_aoa;    // seconds
    std::string m_Enable_ac_aa_ptz;
    std::string m_ActionType_ac_aa_ptz;
    std::string m_Interval_ac_aa_ptz;
    std::string m_Duration_ac_aa_ptz;
    std::string m_PositionIndex1_ac_aa_ptz;

    // Motion detection alarm.
    std::string m_Enable_ac_mda;
    std::string m_BlockCount_ac_mda;  // columns << 16 | rows, decimal
    std::string m_BlockConfig_ac_mda; // one character a block, row by row; "0" left out
    std::string m_Sensitivity_ac_mda;
    std::string m_AlarmThreshold_ac_mda;
    std::string m_DayNightSwitch_ac_mda;
    std::string m_NightSensitivity_ac_mda;
    std::string m_NightAlarmThreshold_ac_mda;
    std::string m_NightStartTime_ac_mda;
    std::string m_NightEndTime_ac_mda;
    AlarmTimeList m_EnableTimeList_ac_mda;
    std::string m_Enable_ac_mda_aoa;
    std::string m_PortIndex_ac_mda_aoa;
    std::string m_ChannelType_ac_mda_aoa;
    std::string m_TriggerType_ac_mda_aoa;
    std::string m_Duration_ac_mda_aoa;
    std::string m_Enable_ac_mda_ptz;
    std::string m_ActionType_ac_mda_ptz;
    std::string m_Interval_ac_mda_ptz;
    std::string m_WalkCount_ac_mda_ptz;
    std::string m_PositionIndex1_ac_mda_ptz; // the walk's positions in order (see the parser)
    std::string m_PositionIndex2_ac_mda_ptz;
    std::string m_PositionIndex3_ac_mda_ptz;
};

// Reply 1402: the two analysis rules, fourteen fields each (RegionDetection
// _sc_rd, CrossBoundaryDetection _sc_cbd). Points: "[x,y]," each, in the
// space of VideoResolution (the client writes 1600*900).
struct SmartConfigBlock
{
    std::string m_Enable_sc_rd;
    std::string m_DetectionAttr_sc_rd;
    std::string m_DetectionSens_sc_rd;
    std::string m_LightAudioAlarmStartTime_sc_rd;
    std::string m_LightAudioAlarmEndTime_sc_rd;
    std::string m_LightAlarmEnable_sc_rd;
    std::string m_AudioAlarmEnable_sc_rd;
    std::string m_AlarmTime_sc_rd;
    std::string m_ShowAlarmCount_sc_rd;
    std::string m_ShowAlarmLine_sc_rd;
    std::string m_VideoResolution_sc_rd;
    std::string m_MaxCoordinateCapability_sc_rd;
    std::string m_LineCoordinatesNum_sc_rd;
    std::string m_LineCoordinates_sc_rd;

    std::string m_Enable_sc_cbd;
    std::string m_DetectionAttr_sc_cbd;
    std::string m_DetectionSens_sc_cbd;
    std::string m_LightAudioAlarmStartTime_sc_cbd;
    std::string m_LightAudioAlarmEndTime_sc_cbd;
    std::string m_LightAlarmEnable_sc_cbd;
    std::string m_AudioAlarmEnable_sc_cbd;
    std::string m_AlarmTime_sc_cbd;
    std::string m_ShowAlarmCount_sc_cbd;
    std::string m_ShowAlarmLine_sc_cbd;
    std::string m_VideoResolution_sc_cbd;
    std::string m_MaxCoordinateCapability_sc_cbd;
    std::string m_LineCoordinatesNum_sc_cbd;
    std::string m_LineCoordinates_sc_cbd;

    // The fourteen attributes in reply order with the rule's fields.
    struct Attribute
    {
        const char *name;
        std::string SmartConfigBlock::*field;
    };
    static const Attribute *regionAttributes();        // 14
    static const Attribute *crossBoundaryAttributes(); // 14
};
