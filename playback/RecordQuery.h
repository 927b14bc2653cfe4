// A device recording search (command 1021): the condition, the request text
// and the reply parser. One per PlayerDevice; GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlayerDevice;
using PlayerDevicePtr = std::shared_ptr<PlayerDevice>;

constexpr int CMD_RECORD_SEARCH = 1021;
// Reply entries without "FileDuration" count this many seconds.
constexpr int kDefaultFileDurationSec = 1800;
// A file longer than a day cannot lie on a day's time line.
constexpr int64_t kMaxFileDurationSec = 86400;

struct RecordQueryEntry
{
    std::string filePath;
    std::string fileLength; // as sent, not read
    std::string fileCount;  // the reply's "FileCount"
    int64_t durationMs = 0;
};

class RecordQuery
{
public:
    RecordQuery(); // today's whole day, everything

    std::string RecordMode = "ALL";
    std::string StartTime; // "yyyyMMdd HH:mm:ss"
    std::string EndTime;
    std::string MediaType = "AUDIOVIDEO";
    int StreamIndex = 0;
    int MinSize = -1;
    int MaxSize = -1;
    int Page = 0;
    std::vector<RecordQueryEntry> results;

    std::string buildRequest() const;
    // ZentrikImpl::sendCommand(device, 1021, request); once sent, the
    // device's answer is awaited for its current date (recordSearchDate).
    int send(const PlayerDevicePtr &device) const;
    // 0 entries appended; -1 not XML / root not "RESPONSE_PARAM"; -2 no file
    // element. An entry whose "FileDuration" is a number below 0 or above a
    // day is left out; a text that is no number reads 0.
    int parseReply(const char *text);
    void clearResults() { results.clear(); }
};
