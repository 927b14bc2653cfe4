/*
 * Turns a record strategy's paths, weekly ranges and devices into the delimited texts of
 * tb_rec_sch and back. The build functions write only the slots their counts name, clamped to the
 * array sizes. The parse functions split the text, skip malformed pieces and set the counts to
 * what was read. storable tells beforehand whether an item holds a separator that would break that
 * round trip.
 */
#include "store/RecordScheduleText.h"

#include "common/FixedText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// keepEmpty decides whether empty pieces count: "a,,b" gives {a, b} without it and {a, "", b} with
// it, and an empty text gives {""} with it and nothing without.
std::vector<std::string> split(const std::string &text, char separator, bool keepEmpty)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find(separator, start);
        const std::string piece
                = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        if (keepEmpty || !piece.empty())
            parts.push_back(piece);
        if (pos == std::string::npos)
            break;
        start = pos + 1;
    }
    return parts;
}

int toInt(const std::string &text)
{
    // Text with no leading number gives 0.
    return int(strtol(text.c_str(), nullptr, 10));
}

// A negative count becomes 0, so a corrupt count writes nothing instead of indexing outside the
// array.
int clampCount(int count, int max)
{
    return std::max(0, std::min(count, max));
}

} // namespace

std::string RecordScheduleText::buildPaths(const RecordScheduleInfo &record)
{
    std::string text;
    const int count = clampCount(record.iStoragePathCount, kScheduleMaxPaths);
    for (int i = 0; i < count; ++i) {
        if (!text.empty())
            text += ',';
        text += fieldText(record.storage_path[i]);
    }
    return text;
}

// Every day is written, even an empty one, so the text always holds kScheduleDays - 1 commas and a
// day's position tells which day it is.
std::string RecordScheduleText::buildWeek(const RecordScheduleInfo &record)
{
    std::string text;
    for (int day = 0; day < kScheduleDays; ++day) {
        if (day > 0)
            text += ',';
        const RecordScheduleDay &d = record.schedule_time[day];
        const int count = clampCount(d.range_count, kScheduleMaxRanges);
        for (int r = 0; r < count; ++r) {
            if (r > 0)
                text += '$';
            text += std::to_string(d.ranges[r].start) + '-' + std::to_string(d.ranges[r].end);
        }
    }
    return text;
}

std::string RecordScheduleText::buildDevices(const RecordScheduleInfo &record)
{
    std::string text;
    const int count = clampCount(record.iDevCount, kScheduleMaxDevices);
    for (int i = 0; i < count; ++i) {
        const RecordScheduleDevice &d = record.dev_info[i];
        if (i > 0)
            text += ',';
        text += fieldText(d.devId) + '$' + std::to_string(d.type) + '$' + std::to_string(d.channel)
                + '$' + std::to_string(d.streamType);
    }
    return text;
}

void RecordScheduleText::parsePaths(const char *text, RecordScheduleInfo &record)
{
    const std::vector<std::string> parts = split(fieldText(text), ',', false);
    int count = 0;
    for (const std::string &path : parts) {
        if (count == kScheduleMaxPaths)
            break;
        copyToField(record.storage_path[count], path);
        ++count;
    }
    record.iStoragePathCount = count;
}

void RecordScheduleText::parseWeek(const char *text, RecordScheduleInfo &record)
{
    // Empty pieces are kept so an empty day still holds its position; days past the end of the
    // text keep their previous ranges.
    const std::vector<std::string> days = split(fieldText(text), ',', true);
    for (size_t day = 0; day < days.size() && day < size_t(kScheduleDays); ++day) {
        RecordScheduleDay &d = record.schedule_time[day];
        int count = 0;
        for (const std::string &range : split(days[day], '$', false)) {
            if (count == kScheduleMaxRanges)
                break;
            // A range without both ends is skipped and takes no slot; the values are narrowed to
            // int16_t.
            const std::vector<std::string> ends = split(range, '-', false);
            if (ends.size() < 2)
                continue;
            d.ranges[count].start = int16_t(toInt(ends[0]));
            d.ranges[count].end = int16_t(toInt(ends[1]));
            ++count;
        }
        d.range_count = count;
    }
}

void RecordScheduleText::parseDevices(const char *text, RecordScheduleInfo &record)
{
    int count = 0;
    for (const std::string &entry : split(fieldText(text), ',', false)) {
        if (count == kScheduleMaxDevices)
            break;
        // Empty fields are kept so an empty id does not shift type, channel and stream. Entries
        // with fewer than four fields are skipped, and fields past the fourth are ignored.
        const std::vector<std::string> fields = split(entry, '$', true);
        if (fields.size() < 4)
            continue;
        RecordScheduleDevice &d = record.dev_info[count];
        copyToField(d.devId, fields[0]);
        d.type = toInt(fields[1]);
        d.channel = toInt(fields[2]);
        d.streamType = toInt(fields[3]);
        ++count;
    }
    record.iDevCount = count;
}

bool RecordScheduleText::storable(const RecordScheduleInfo &record)
{
    const int paths = clampCount(record.iStoragePathCount, kScheduleMaxPaths);
    for (int i = 0; i < paths; ++i) {
        if (fieldText(record.storage_path[i]).find(',') != std::string::npos)
            return false;
    }
    const int devices = clampCount(record.iDevCount, kScheduleMaxDevices);
    for (int i = 0; i < devices; ++i) {
        if (fieldText(record.dev_info[i].devId).find_first_of(",$") != std::string::npos)
            return false;
    }
    return true;
}
