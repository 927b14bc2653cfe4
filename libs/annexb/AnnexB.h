// Annex-B byte streams of H.264 / H.265: splitting into NAL units and picking
// the parameter sets out of a key frame. The one copy of these for the device
// library's recorder, the player library and the simulator's clip encoder.
#ifndef ANNEXB_ANNEXB_H
#define ANNEXB_ANNEXB_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace annexb {

struct NalUnit
{
    const uint8_t *data = nullptr; // first byte of the NAL header (after the start code)
    size_t length = 0;
};

// The NAL units of an Annex-B buffer (3- or 4-byte start codes). A buffer that
// does not start with a start code yields nothing.
std::vector<NalUnit> split(const uint8_t *data, size_t length);

// Parameter sets (H.264: SPS, PPS; H.265: VPS, SPS, PPS) of an Annex-B access
// unit, each behind a 4-byte start code, in the order found. Empty when none.
std::vector<uint8_t> parameterSets(bool hevc, const uint8_t *data, size_t length);

bool startsWithStartCode(const uint8_t *data, size_t length);

// True when the bytes at p begin with the 3-byte start code "00 00 01".
inline bool isShortStartCode(const uint8_t *p, size_t left)
{
    return left >= 3 && p[0] == 0 && p[1] == 0 && p[2] == 1;
}

// Appends a 4-byte start code.
void appendStartCode(std::vector<uint8_t> &out);

} // namespace annexb

#endif
