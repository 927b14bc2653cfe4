// AAC framing: ADTS headers (what devices send) and the AudioSpecificConfig
// that MP4 keeps instead.
#ifndef ZENTRIK_RECORD_AACADTS_H
#define ZENTRIK_RECORD_AACADTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrik::record {

struct AdtsFrame
{
    int objectType = 0; // 2 = AAC-LC
    int rateIndex = 0;  // sampling frequency index
    int channelConfig = 0;
    size_t headerLength = 0; // 7, or 9 with CRC
    size_t frameLength = 0;  // header included
    int rawBlocks = 1;       // raw data blocks in the frame
};

// Parses the ADTS header at `data`; false when there is none or it is cut.
bool parseAdtsHeader(const uint8_t *data, size_t length, AdtsFrame *frame);

// Sampling frequency index of a rate, -1 when AAC has none for it.
int aacRateIndex(int sampleRate);
int aacRateFromIndex(int index);

// Two-byte AudioSpecificConfig.
std::vector<uint8_t> audioSpecificConfig(int objectType, int rateIndex, int channelConfig);
bool parseAudioSpecificConfig(
        const uint8_t *data, size_t length, int *objectType, int *rateIndex, int *channelConfig);

// 7-byte ADTS header (no CRC) for one raw frame of `payloadLength` bytes.
void writeAdtsHeader(
        uint8_t out[7], int objectType, int rateIndex, int channelConfig, size_t payloadLength);

} // namespace zentrik::record

#endif
