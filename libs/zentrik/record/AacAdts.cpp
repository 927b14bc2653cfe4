#include "AacAdts.h"

namespace zentrik::record {

namespace {
const int kRates[13]
        = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350};
}

bool parseAdtsHeader(const uint8_t *data, size_t length, AdtsFrame *frame)
{
    if (!data || length < 7 || data[0] != 0xFF || (data[1] & 0xF6) != 0xF0)
        return false;
    const bool protectionAbsent = data[1] & 0x01;
    AdtsFrame f;
    f.objectType = ((data[2] >> 6) & 0x03) + 1;
    f.rateIndex = (data[2] >> 2) & 0x0F;
    f.channelConfig = ((data[2] & 0x01) << 2) | ((data[3] >> 6) & 0x03);
    f.frameLength
            = (size_t(data[3] & 0x03) << 11) | (size_t(data[4]) << 3) | ((data[5] >> 5) & 0x07);
    f.rawBlocks = (data[6] & 0x03) + 1;
    f.headerLength = protectionAbsent ? 7 : 9;
    if (f.rateIndex > 12 || f.frameLength <= f.headerLength || f.frameLength > length)
        return false;
    *frame = f;
    return true;
}

int aacRateIndex(int sampleRate)
{
    for (int i = 0; i < 13; ++i) {
        if (kRates[i] == sampleRate)
            return i;
    }
    return -1;
}

int aacRateFromIndex(int index)
{
    return index >= 0 && index < 13 ? kRates[index] : 0;
}

std::vector<uint8_t> audioSpecificConfig(int objectType, int rateIndex, int channelConfig)
{
    return {uint8_t((objectType << 3) | (rateIndex >> 1)),
            uint8_t(((rateIndex & 1) << 7) | (channelConfig << 3))};
}

bool parseAudioSpecificConfig(
        const uint8_t *data, size_t length, int *objectType, int *rateIndex, int *channelConfig)
{
    if (!data || length < 2)
        return false;
    *objectType = data[0] >> 3;
    *rateIndex = ((data[0] & 0x07) << 1) | (data[1] >> 7);
    *channelConfig = (data[1] >> 3) & 0x0F;
    return *objectType > 0 && *objectType < 31 && *rateIndex < 13;
}

void writeAdtsHeader(
        uint8_t out[7], int objectType, int rateIndex, int channelConfig, size_t payloadLength)
{
    const size_t frameLength = payloadLength + 7;
    out[0] = 0xFF;
    out[1] = 0xF1; // MPEG-4, layer 0, no CRC
    out[2] = uint8_t((((objectType - 1) & 0x03) << 6) | ((rateIndex & 0x0F) << 2)
                     | ((channelConfig >> 2) & 0x01));
    out[3] = uint8_t(((channelConfig & 0x03) << 6) | ((frameLength >> 11) & 0x03));
    out[4] = uint8_t((frameLength >> 3) & 0xFF);
    out[5] = uint8_t(((frameLength & 0x07) << 5) | 0x1F);
    out[6] = 0xFC; // buffer fullness 0x7FF, one raw block
}

} // namespace zentrik::record
