// Record days of a month as devices answer them: the XML reply (message 3016,
// or 3001 in its month form) and the platform's message 8268. The playback
// window stores the result with PlayerDevice::setMonthRecord.
#pragma once

#include <string>

struct MonthRecordReply
{
    std::string deviceId; // 8268: the device id text at byte 0
    int channelId = 0;    // XML: "ChannelId", channels counted from 1
    std::string month;    // "yyyyMM"
    std::string days;     // one '1' or '0' per day
};

// 0; -1 when the text is null, not XML or its root is not "RESPONSE_PARAM";
// -2 when "Time" or "RecordData" is empty.
int parseMonthRecordReply(const char *xml, MonthRecordReply *out);

// Payload of 8268: device id (32 bytes) at 0, from byte 36 "<month>:<days>",
// ending at its NUL or at the payload's end. 0; -1 when the payload is too
// short, has no colon, or either part is empty.
int parsePlatformMonthRecords(const char *payload, int length, MonthRecordReply *out);
