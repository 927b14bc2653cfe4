/*
 * Turns a day's minute map into archive records. deviceMinuteLetter gives a letter's record type
 * and colour, and minuteLetterShown applies the record-type filter. convertMinuteMap walks the
 * 1440 letters, opening a record at each change to a letter the filter shows and closing it at the
 * next change or at the day's end. localMinuteType is a separate reading, used for the letters of
 * local record indexes.
 */
#include "playback/MinuteMap.h"

namespace {
constexpr int kColourB = 0xCBA2FF;
constexpr int kColourD = 0xF79C57;
constexpr int64_t kMinuteMs = 60 * 1000;
} // namespace

MinuteLetter deviceMinuteLetter(char letter)
{
    MinuteLetter out;
    // Only 'C' counts as unrecorded; a letter outside the table counts as recorded, with an empty
    // type and the default colour.
    out.recorded = letter != 'C';
    switch (letter) {
    case 'A':
        out.recordType = "0";
        break;
    case 'B':
        out.recordType = "1";
        out.colour = kColourB;
        break;
    case 'D':
        out.recordType = "2";
        out.colour = kColourD;
        break;
    case 'I':
        out.recordType = "4";
        break;
    default:
        break;
    }
    return out;
}

bool minuteLetterShown(char letter, int typeFilter)
{
    switch (letter) {
    case 'A':
        return typeFilter == 0 || typeFilter == 1;
    case 'B':
        return typeFilter == 0 || typeFilter == 3;
    case 'D':
        return typeFilter == 0 || typeFilter == 2;
    case 'I':
        return typeFilter == 0 || typeFilter == 4;
    case 'C':
        return false;
    default:
        // Letters outside the table pass every filter.
        return true;
    }
}

void convertMinuteMap(const char *map,
                      int64_t dayStartMs,
                      int typeFilter,
                      const std::string &devId,
                      const std::function<void(const ArchiveRecordPtr &)> &add)
{
    // Starting from 'C' means a day that opens with 'C' opens no record, while one that opens with
    // 'A' starts a record at dayStartMs.
    char previous = 'C';
    ArchiveRecordPtr open;
    int64_t t = dayStartMs;
    auto close = [&](int64_t end) {
        open->duration = end - open->start;
        open->markStart = open->start;
        open->markLength = open->duration;
        add(open);
        open.reset();
    };
    for (int minute = 0; minute < kMinutesPerDay; ++minute, t += kMinuteMs) {
        const char letter = map[minute];
        if (letter == previous)
            continue;
        previous = letter;
        // Every change of letter ends the open run, even when the new letter is filtered out: for
        // "AAB" with filter 1, the 'A' record lasts two minutes and the 'B' opens nothing.
        if (open)
            close(t);
        if (!minuteLetterShown(letter, typeFilter))
            continue;
        const MinuteLetter kind = deviceMinuteLetter(letter);
        open = std::make_shared<ArchiveRecord>();
        open->devId = devId;
        open->start = t;
        open->recordType = kind.recordType;
        open->colour = kind.colour;
    }
    // A run still open after the last minute ends at midnight, dayStartMs plus 86,400,000 ms.
    if (open)
        close(dayStartMs + kMinutesPerDay * kMinuteMs);
}

void localMinuteType(char letter, std::string *recordType, int *colour)
{
    *colour = kDefaultRecordColour;
    switch (letter) {
    case 'B':
        *recordType = "1";
        *colour = kColourB;
        break;
    case 'C':
        *recordType = "3";
        break;
    case 'I':
        *recordType = "4";
        break;
    // 'A', 'D' and any unlisted letter read as type "0" with the default colour.
    default:
        *recordType = "0";
        break;
    }
}
