// Time-zone lists of the device clock page. minutes = (offset hours + 12) * 60;
// the last row of each table is the end row (-1, empty name).
#pragma once

#include <QString>

struct TimeZoneEntry
{
    int minutes = -1;
    QString name;
};

extern const TimeZoneEntry g_timeZones[35];           // 34 zones, half hours included
extern const TimeZoneEntry g_timeZonesWholeHours[26]; // GMT-12:00 .. GMT+12:00 whole hours
