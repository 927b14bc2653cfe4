/*
 * Reads and writes the ADTS header that frames AAC, and maps sampling rates to the 4-bit index the
 * header carries. writeHeader and parseHeader share one bit layout and the kRates table, so a
 * header written for a non-empty payload parses back with the same object type, rate index,
 * channel configuration and a frame length of payload plus 7.
 */
#include "Adts.h"

namespace adts {

namespace {
constexpr int kRateCount = 13;
const int kRates[kRateCount]
        = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350};
} // namespace

bool parseHeader(const uint8_t *data, size_t length, Frame *frame)
{
    // The mask 0xF6 checks the rest of the 12-bit sync word and a zero layer, and ignores the MPEG
    // version bit and the protection bit.
    if (!data || length < kHeaderBytes || data[0] != 0xFF || (data[1] & 0xF6) != 0xF0)
        return false;
    const bool protectionAbsent = data[1] & 0x01;
    Frame f;
    f.objectType = ((data[2] >> 6) & 0x03) + 1;
    f.rateIndex = (data[2] >> 2) & 0x0F;
    f.channelConfig = ((data[2] & 0x01) << 2) | ((data[3] >> 6) & 0x03);
    // The 13-bit length spans three bytes: for 375 (0x177), data[3] holds 0 in its low bits,
    // data[4] is 0x2E and the top three bits of data[5] are 7, so 0x2E << 3 | 7 = 375.
    f.frameLength
            = (size_t(data[3] & 0x03) << 11) | (size_t(data[4]) << 3) | ((data[5] >> 5) & 0x07);
    f.rawBlocks = (data[6] & 0x03) + 1;
    f.headerLength = protectionAbsent ? kHeaderBytes : kHeaderBytes + 2;
    // Indexes 13 to 15 name no rate, and a frame no longer than its header has no payload; on any
    // rejection *frame is left untouched.
    if (f.rateIndex >= kRateCount || f.frameLength <= f.headerLength || f.frameLength > length)
        return false;
    *frame = f;
    return true;
}

int rateIndex(int sampleRate)
{
    for (int i = 0; i < kRateCount; ++i) {
        if (kRates[i] == sampleRate)
            return i;
    }
    return -1;
}

int rateOfIndex(int index)
{
    return index >= 0 && index < kRateCount ? kRates[index] : 0;
}

bool writeHeader(uint8_t out[kHeaderBytes],
                 int objectType,
                 int rateIndex,
                 int channelConfig,
                 size_t payloadLength)
{
    // The payload limit of 8184 keeps payload plus the 7-byte header within the 13-bit length
    // field.
    if (objectType < 1 || objectType > 4 || rateIndex < 0 || rateIndex >= kRateCount
        || channelConfig < 0 || channelConfig > 7 || payloadLength > kMaxFrameBytes - kHeaderBytes)
        return false;
    const size_t frameLength = payloadLength + kHeaderBytes;
    out[0] = 0xFF;
    out[1] = 0xF1; // MPEG-4, layer 0, no CRC
    out[2] = uint8_t(((objectType - 1) << 6) | (rateIndex << 2) | ((channelConfig >> 2) & 0x01));
    out[3] = uint8_t(((channelConfig & 0x03) << 6) | ((frameLength >> 11) & 0x03));
    out[4] = uint8_t((frameLength >> 3) & 0xFF);
    // The low five bits here and the top six of byte 6 form buffer fullness 0x7FF; byte 6's low
    // two bits hold the block count minus one.
    out[5] = uint8_t(((frameLength & 0x07) << 5) | 0x1F);
    out[6] = 0xFC; // buffer fullness 0x7FF, one raw block
    return true;
}

} // namespace adts
