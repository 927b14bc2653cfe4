// When a strategy records: its weekly table against the local date and time.
//
// Minutes are wall-clock minutes of the local day (08:30 is minute 510 on
// every day, also on a day that has 23 or 25 hours), so a daylight-saving day
// records the same ranges as any other.
#pragma once

#include "store/StoreRows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// Index into schedule_time: Monday 0 ... Sunday 6; -1 for an invalid date.
int scheduleDayIndex(const QDate &date);
// Minute of the day 0..1439 of a local wall-clock time; 0 for an invalid time.
int scheduleMinute(const QTime &time);
// One of the day's first range_count ranges (at most 8) holds the minute;
// both ends count, so {0, 1440} covers the whole day.
bool isInsideScheduleDay(const RecordScheduleDay &day, int minute);
// The strategy's table holds this local date and time.
bool isInsideSchedule(const RecordScheduleInfo &schedule, const QDateTime &localNow);
