// The record configuration text (set 720): the whole RecordConfig block
// rebuilt from the stored one, so every value no page changed goes back as
// the camera sent it (its own bytes, escaped). Layout, LF between lines and
// none after the last:
//   <RecordConfig>
//   <Common, one attribute a line, " />"
//   <ScheduleRecord, its eight attributes, " >", <EnableTimeList>, one
//     <Workday Day=".." > group per day code 0..7 (in that order) with one
//     <TimeSpan StartTime EndTime " />" per span of that day in list order,
//     </Workday>, </EnableTimeList>, </ScheduleRecord>
//   the six trigger elements (MotionDetectRecord, MotionDetectCapture,
//     InputAlarmRecord, InputAlarmCapture, LinkdownRecord, LinkdownCapture),
//     one attribute a line, " />"
//   </RecordConfig>
// Span entries are "day;start;end"; an entry with fewer than three fields or
// a day other than "0".."7" is left out, fields after the third are ignored.
//
// Also the one rule of time spans that the recording pages share.
#pragma once

#include "devconfig/RecordBlocks.h"

#include <QString>
#include <QStringList>

#include <string>

std::string buildRecordConfigText(const RecordConfigBlock &record);

// Seconds of a "hh:mm[:ss]" text counting hours and minutes only (seconds
// ignored); a part that is no number counts 0; fewer than two parts: 0.
int spanMinuteSeconds(const QString &time);

// Whether the span (day, start, end) may stand beside the listed spans
// ("day;start;end" each): false when start is not before end, or when it
// shares a moment (bounds included) with a listed span of the same day, of
// day "7" (every day), or of any day when day is "7". Listed entries with
// fewer than three fields are passed over.
bool isTimeSpanFree(const QString &day,
                    const QString &start,
                    const QString &end,
                    const QStringList &spans);
