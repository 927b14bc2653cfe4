// ADTS, the framing of AAC that devices send and the talk encoder makes: the
// header in front of each raw frame and the table of sampling rates its index
// names. The one copy of these for the device library's recorder, the player
// library's talk encoder and the simulator's clip encoder.
#ifndef ADTS_ADTS_H
#define ADTS_ADTS_H

#include <cstddef>
#include <cstdint>

namespace adts {

// A header without CRC; with CRC it is 9 bytes.
constexpr size_t kHeaderBytes = 7;
// The header's 13-bit frame length (header included) holds at most this.
constexpr size_t kMaxFrameBytes = 8191;

struct Frame
{
    int objectType = 0; // 2 = AAC-LC
    int rateIndex = 0;  // sampling frequency index
    int channelConfig = 0;
    size_t headerLength = 0; // 7, or 9 with CRC
    size_t frameLength = 0;  // header included
    int rawBlocks = 1;       // raw data blocks in the frame
};

// Parses the header at data; false when there is none, it is cut, or its
// frame does not fit in length. The frame length is what splits a buffer of
// several frames.
bool parseHeader(const uint8_t *data, size_t length, Frame *frame);

// Sampling frequency index of a rate, -1 when AAC has none for it.
int rateIndex(int sampleRate);
// The rate of an index, 0 for an index that names none.
int rateOfIndex(int index);

// Writes a 7-byte header (no CRC, one raw block) for one raw frame of
// payloadLength bytes. False, and nothing written, when the fields cannot be
// said in a header: object type outside 1..4, a rate index that names no
// rate, a channel configuration above 7, or a frame longer than
// kMaxFrameBytes.
bool writeHeader(uint8_t out[kHeaderBytes],
                 int objectType,
                 int rateIndex,
                 int channelConfig,
                 size_t payloadLength);

} // namespace adts

#endif
