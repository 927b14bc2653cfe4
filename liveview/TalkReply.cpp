/*
 * Reads talk replies of two kinds: a comma-separated audio format text, and the fixed 104-byte
 * reply that platform messages carry for talk open and talk close. The offsets lay that reply out
 * as a 32-byte id, an int result, a 32-byte audio type name and three ints for sample rate, bits
 * and channels.
 */
#include "liveview/TalkReply.h"

#include "device/CallbackRecords.h"
#include "zentrik.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kReplyBytes = 104;
constexpr int kIdOffset = 0;
constexpr int kIdBytes = 32;
constexpr int kResultOffset = 32;
constexpr int kTypeOffset = 60;
constexpr int kTypeBytes = 32;
constexpr int kRateOffset = 92;
constexpr int kBitsOffset = 96;
constexpr int kChannelsOffset = 100;

int readInt(const unsigned char *data, int offset)
{
    int value = 0;
    // memcpy avoids an unaligned read; the int is taken in host byte order.
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

QByteArray readText(const unsigned char *data, int offset, int width)
{
    const char *text = reinterpret_cast<const char *>(data + offset);
    // qstrnlen stops at the first zero byte or at the field width, so a name that fills its field
    // is still bounded.
    return QByteArray(text, int(qstrnlen(text, uint(width))));
}

} // namespace

int parseTalkAudioFormat(const char *text, TalkAudioFormat *out)
{
    if (!text)
        return -2;
    static const char *const keys[] = {"audiotype", "samplerate", "bits", "channels"};
    const QByteArray data(text);
    int values[4] = {};
    int from = 0;
    for (int i = 0; i < 4; ++i) {
        // Keys are searched in this order, each after the previous value's comma. One character
        // after each key is skipped, and every value, the last included, must end in a comma, or
        // the result is -2.
        const int key = data.indexOf(keys[i], from);
        if (key < 0)
            return -2;
        const int valueStart = key + int(std::strlen(keys[i])) + 1;
        const int comma = data.indexOf(',', valueStart);
        if (comma < 0)
            return -2;
        values[i] = std::atoi(data.mid(valueStart, comma - valueStart).constData());
        from = comma;
    }
    // out is written only after all four keys parsed, so a failing text leaves it untouched.
    if (out) {
        out->audioType = values[0];
        out->sampleRate = values[1];
        out->bits = values[2];
        out->channels = values[3];
    }
    return 0;
}

bool readPlatformTalkReply(const PlatformMessageRecord *record, PlatformTalkReply *out)
{
    if (!record || !record->data()
        || (record->code != ZK_PMSG_TALK_OPEN && record->code != ZK_PMSG_TALK_CLOSE))
        return false;
    // Shorter payloads are refused before any field is read.
    if (record->length < kReplyBytes)
        return false;
    const auto *data = static_cast<const unsigned char *>(record->data());
    if (out) {
        out->code = record->code;
        out->cloudId = readText(data, kIdOffset, kIdBytes);
        out->result = readInt(data, kResultOffset);
        out->audioTypeName = readText(data, kTypeOffset, kTypeBytes);
        out->sampleRate = readInt(data, kRateOffset);
        out->bits = readInt(data, kBitsOffset);
        out->channels = readInt(data, kChannelsOffset);
    }
    return true;
}
