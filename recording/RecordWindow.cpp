/*
 * Decides whether a local date and time falls inside a strategy's weekly table: the date picks the
 * day's row, the time becomes a wall-clock minute, and the minute is checked against that row's
 * ranges.
 */
#include "recording/RecordWindow.h"

#include <algorithm>

int scheduleDayIndex(const QDate &date)
{
    return date.isValid() ? date.dayOfWeek() - 1 : -1;
}

int scheduleMinute(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 60000 : 0;
}

bool isInsideScheduleDay(const RecordScheduleDay &day, int minute)
{
    // A negative count means no ranges, and a count above kScheduleMaxRanges is cut, so no range
    // past the array is read.
    const int count = std::min(std::max(day.range_count, 0), kScheduleMaxRanges);
    for (int i = 0; i < count; ++i) {
        if (day.ranges[i].start <= minute && minute <= day.ranges[i].end)
            return true;
    }
    return false;
}

bool isInsideSchedule(const RecordScheduleInfo &schedule, const QDateTime &localNow)
{
    const int day = scheduleDayIndex(localNow.date());
    if (day < 0 || day >= kScheduleDays)
        return false;
    return isInsideScheduleDay(schedule.schedule_time[day], scheduleMinute(localNow.time()));
}
