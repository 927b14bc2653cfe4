// The set texts of the alarm blocks, built with SetTextWriter (every value
// escaped; LF between lines, none after the last):
//   826 InputAlarm: "<InputAlarm>", then one attribute a line, " >" or " />"
//       after an element's last attribute; spans grouped by day code 0..7;
//   822 MotionDetectAlarm: the first attribute beside the element name, the
//       others a line each, ">" and "/>" right after the last value; one
//       Workday a schedule row;
//   1403 SmartConfig: both rules, one attribute a line, "/>" on its own line.
#pragma once

#include "devconfig/AlarmBlocks.h"

#include <QByteArray>

#include <string>
#include <vector>

// From the input alarm fields of the block (the page writes its controls
// back first). Spans with fewer than three parts or another day code than
// "0".."7" are left out; an empty PTZ interval is sent as "0".
QByteArray buildInputAlarmText(const AlarmConfigBlock &values);

struct MotionAlarmValues
{
    struct Row
    {
        int day = 0; // 0 Sunday .. 6 Saturday, 7 every day
        std::string start, end;
    };
    std::string enable, blockCount, blockConfig, sensitivity, alarmThreshold, nightSensitivity,
            nightAlarmThreshold, nightStartTime, nightEndTime, dayNightSwitch;
    std::vector<Row> rows; // in table order; written by day 0..7, table order within a day
    std::string outputEnable, portIndex, channelType, triggerType, duration;
};
QByteArray buildMotionDetectAlarmText(const MotionAlarmValues &values);

// Both rules from the fourteen fields each.
QByteArray buildSmartConfigText(const SmartConfigBlock &values);
