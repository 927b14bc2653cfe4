// Annex-B byte streams of H.264 / H.265: splitting into NAL units and picking
// the parameter sets out of a key frame.
#ifndef ZENTRIK_RECORD_NALUNITS_H
#define ZENTRIK_RECORD_NALUNITS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zentrik::record {

struct NalUnit
{
    const uint8_t *data = nullptr; // first byte of the NAL header (after the start code)
    size_t length = 0;
};

// The NAL units of an Annex-B buffer (3- or 4-byte start codes). A buffer that
// does not start with a start code yields nothing.
std::vector<NalUnit> splitAnnexB(const uint8_t *data, size_t length);

// Parameter sets (H.264: SPS, PPS; H.265: VPS, SPS, PPS) of an Annex-B access
// unit, each behind a 4-byte start code, in the order found. Empty when none.
std::vector<uint8_t> parameterSetsAnnexB(bool hevc, const uint8_t *data, size_t length);

bool startsWithStartCode(const uint8_t *data, size_t length);

} // namespace zentrik::record

#endif
