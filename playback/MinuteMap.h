// Minute maps of recorded days (1440 letters, one per minute from 00:00) and
// the record types and colours of their letters.
#pragma once

#include "playback/ArchiveRecord.h"

#include <functional>
#include <string>

constexpr int kMinutesPerDay = 1440;

struct MinuteLetter
{
    bool recorded = false;  // 'C' is "nothing recorded"
    std::string recordType; // empty for letters the maps do not name
    int colour = kDefaultRecordColour;
};

// How a device minute map's letter reads.
MinuteLetter deviceMinuteLetter(char letter);
// Whether the record-type filter (0 all, 1 'A', 2 'D', 3 'B', 4 'I') shows the letter.
bool minuteLetterShown(char letter, int typeFilter);

// Runs of equal letters become one record each, passed to `add` in order.
// dayStartMs: 00:00 of the day in ms since 1970. map must hold 1440 letters.
void convertMinuteMap(const char *map,
                      int64_t dayStartMs,
                      int typeFilter,
                      const std::string &devId,
                      const std::function<void(const ArchiveRecordPtr &)> &add);

// The local search's reading of "record.idx" letters ('A' 0, 'B' 1, 'C' 3,
// 'I' 4, anything else 0).
void localMinuteType(char letter, std::string *recordType, int *colour);
