// Fuzz target: the client's readers of what the device library delivers:
// status and platform message records (status 23's block, texts), stream
// headers (what the player is given of them), frame times, the recorder
// statuses 50/51 (channel count and states), and the platform records of the
// playback side (day maps 8251, month answers 3016 and 8268).
#include "FuzzInput.h"
#include "device/CallbackRecords.h"
#include "device/LibraryPayloads.h"
#include "playback/MinuteMap.h"
#include "playback/MonthRecordReply.h"

#include "zentrik.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Fuzzes the client's readers of payloads from the device library. The first input byte picks one
// of seven readers, and each reader takes its own leading fields from FuzzInput before passing the
// remaining bytes on as text or as a binary payload. g_sink is volatile and collects lengths and
// the last bytes of returned spans, so those reads are not optimised away and touch the ends of
// what each parser returned. Texts that the library hands over NUL-terminated are cut at their
// first NUL by terminated() before use.
volatile size_t g_sink;

// The library hands texts over NUL-terminated; binary payloads with a length.
std::string terminated(const std::string &bytes)
{
    return std::string(bytes.c_str());
}

void statusRecord(FuzzInput &in)
{
    // An odd byte forces status 23, whose block reader is the main target. Otherwise any int read
    // from the input is used as the status.
    const int status = (in.take<uint8_t>() & 1) ? 23 : in.take<int>();
    const bool withLength = in.take<uint8_t>() & 1;
    std::string text = in.rest();
    // The appended NUL terminates c_str(). The length passed leaves it out, and -1 is passed
    // instead when no length is to be given.
    text.push_back('\0');
    const auto r = makeDeviceStatusRecord(
            1, status, text.c_str(), withLength ? int(text.size() - 1) : -1, nullptr);
    if (r->text())
        g_sink = g_sink + std::strlen(r->text());
}

void platformRecord(FuzzInput &in)
{
    static const int codes[] = {ZK_PMSG_STREAM_HEADER,
                                ZK_PMSG_TALK_OPEN,
                                ZK_PMSG_TALK_CLOSE,
                                ZK_PMSG_DAY_MAP,
                                ZK_PMSG_REPLAY_HEADER,
                                ZK_PMSG_MONTH_MAP,
                                ZK_PMSG_DEVICE_LIST,
                                ZK_PMSG_WRITE_FAILED};
    // The byte is taken modulo the table size, so every value picks one of the eight message
    // codes.
    const int code = codes[in.take<uint8_t>() % (sizeof codes / sizeof codes[0])];
    std::string bytes = in.rest();
    const auto r = makePlatformMessageRecord(code, bytes.data(), int(bytes.size()));
    const int minLength = platformMessageMinLength(code);
    // The stream header is split only when the record is at least the minimum length for its code,
    // so the parts reader sees headers of the accepted lengths.
    if (r->length >= minLength && code == ZK_PMSG_STREAM_HEADER) {
        const PlayerStreamParts parts
                = platformHeaderParts(static_cast<const unsigned char *>(r->data()), r->length);
        if (parts.video)
            g_sink = g_sink + parts.video[parts.videoSize - 1];
        if (parts.audio)
            g_sink = g_sink + parts.audio[parts.audioSize - 1];
    }
    g_sink = g_sink + std::strlen(static_cast<const char *>(r->data()));
}

void mediaHeader(FuzzInput &in)
{
    const std::string bytes = in.rest();
    const PlayerStreamParts parts = mediaHeaderParts(
            reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()));
    if (parts.video)
        g_sink = g_sink + parts.video[parts.videoSize - 1];
    if (parts.audio)
        g_sink = g_sink + parts.audio[parts.audioSize - 1] + size_t(parts.audioRate);
}

void channelTexts(FuzzInput &in)
{
    const std::string text = terminated(in.rest());
    // Holds 65 state bytes. The loop then asks for indices -1 and 65 to 66, outside 0..64 on both
    // sides, and passes the buffer size with each one.
    char states[65];
    g_sink = g_sink + size_t(channelCountFromText(text.c_str()));
    channelStatesFromText(text.c_str(), states, sizeof states);
    for (int i = -1; i <= 66; ++i)
        g_sink = g_sink + size_t(channelStateAt(states, sizeof states, i));
}

void monthAnswers(FuzzInput &in)
{
    const bool platform = in.take<uint8_t>() & 1;
    const std::string bytes = in.rest();
    MonthRecordReply reply;
    // The platform form is binary with a length. The other form is a text cut at its first NUL.
    if (platform)
        parsePlatformMonthRecords(bytes.data(), int(bytes.size()), &reply);
    else
        parseMonthRecordReply(terminated(bytes).c_str(), &reply);
    g_sink = g_sink + reply.days.size() + reply.month.size() + reply.deviceId.size();
}

void dayMap(FuzzInput &in)
{
    // 8251: the identifier, then 1440 minute letters from byte 36.
    const int filter = in.take<uint8_t>() % 5;
    const std::string bytes = in.rest();
    // Inputs of fewer than 36 bytes hold no map at all and are dropped.
    if (bytes.size() < 36)
        return;
    const std::string map = terminated(bytes.substr(36));
    // Maps shorter than one letter per minute of a day are not converted.
    if (map.size() < size_t(kMinutesPerDay))
        return;
    size_t records = 0;
    convertMinuteMap(
            map.c_str(), 1765000000000, filter, "fuzz", [&records](const ArchiveRecordPtr &) {
                ++records;
            });
    g_sink = g_sink + records;
}

void frameTime(FuzzInput &in)
{
    g_sink = g_sink + playerTimestamp(in.take<double>());
}

} // namespace

// The reply guard's line for each refused month answer would flood the output.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("korvane.common.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    // Values 6 and up fall to the default case, so frameTime gets two of the seven choices' worth
    // of weight only when the byte is 6.
    switch (in.take<uint8_t>() % 7) {
    case 0:
        statusRecord(in);
        break;
    case 1:
        platformRecord(in);
        break;
    case 2:
        mediaHeader(in);
        break;
    case 3:
        channelTexts(in);
        break;
    case 4:
        monthAnswers(in);
        break;
    case 5:
        dayMap(in);
        break;
    default:
        frameTime(in);
        break;
    }
    return 0;
}
