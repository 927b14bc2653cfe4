// One found recording: a file of a device or of a local disk, or a run of
// recorded minutes of a device's minute map. Never changed after it was added
// to a PlayerDevice list, so it is shared freely between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

constexpr int kDefaultRecordColour = 0x80FFFF;

class ArchiveRecord
{
public:
    int64_t duration = 0; // ms
    int64_t start = 0;    // ms since 1970 (local date and time of the device's day)
    int colour = kDefaultRecordColour;
    int64_t markStart = 0;
    int64_t markLength = 0; // ms
    std::string filePath;
    std::string devId;
    std::string recordType; // "0" A, "1" B, "2" D, "3" C, "4" I, empty otherwise

    int64_t getDuration() const { return duration; }
    int64_t getStart() const { return start; }
    int64_t getMarkStart() const { return markStart; }
    int64_t getMarkEnd() const { return markStart + markLength; }
    bool contains(int64_t t) const { return start <= t && t < start + duration; }
};

using ArchiveRecordPtr = std::shared_ptr<ArchiveRecord>;
