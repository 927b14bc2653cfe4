/*
 * Splits H.264/H.265 Annex-B byte streams into NAL units by scanning for 00 00 01, taking one zero
 * in front of it as part of a 4-byte code. parameterSets rebuilds the VPS/SPS/PPS units it finds
 * behind 4-byte start codes. The units from split point into the caller's buffer, so that buffer
 * must outlive them.
 */
#include "AnnexB.h"

namespace annexb {

namespace {

// Offset of the next start code at or after `from`, and its length (3 or 4).
size_t findStartCode(const uint8_t *data, size_t length, size_t from, size_t *codeLength)
{
    // A start code cut off by the buffer's end is not found; the result is then length with a code
    // length of 0, which ends split's loop.
    for (size_t i = from; i + 3 <= length; ++i) {
        if (data[i] == 0 && data[i + 1] == 0) {
            if (data[i + 2] == 1) {
                // A zero before "00 00 01" belongs to a 4-byte code.
                if (i > from && data[i - 1] == 0) {
                    *codeLength = 4;
                    return i - 1;
                }
                *codeLength = 3;
                return i;
            }
        }
    }
    *codeLength = 0;
    return length;
}

} // namespace

void appendStartCode(std::vector<uint8_t> &out)
{
    static const uint8_t startCode[4] = {0, 0, 0, 1};
    out.insert(out.end(), startCode, startCode + 4);
}

bool startsWithStartCode(const uint8_t *data, size_t length)
{
    if (!data)
        return false;
    if (length >= 3 && data[0] == 0 && data[1] == 0 && data[2] == 1)
        return true;
    return length >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1;
}

std::vector<NalUnit> split(const uint8_t *data, size_t length)
{
    std::vector<NalUnit> units;
    if (!startsWithStartCode(data, length))
        return units;
    size_t codeLength = 0;
    size_t pos = findStartCode(data, length, 0, &codeLength);
    while (pos < length) {
        const size_t begin = pos + codeLength;
        size_t nextCode = 0;
        const size_t next = findStartCode(data, length, begin, &nextCode);
        size_t end = next;
        // Trailing zero bytes before the next start code are not part of the unit.
        while (end > begin && data[end - 1] == 0 && next < length)
            --end;
        // Back-to-back start codes would give an empty unit, which is skipped, so every unit has
        // at least its header byte.
        if (end > begin)
            units.push_back({data + begin, end - begin});
        pos = next;
        codeLength = nextCode;
    }
    return units;
}

std::vector<uint8_t> parameterSets(bool hevc, const uint8_t *data, size_t length)
{
    std::vector<uint8_t> out;
    for (const NalUnit &unit : split(data, length)) {
        // H.265 puts the type in bits 1 to 6 of the first byte (0x40 >> 1 = 32, VPS; 33 SPS; 34
        // PPS), and H.264 in the low five bits (0x67 & 0x1F = 7, SPS; 8 PPS).
        const int type = hevc ? (unit.data[0] >> 1) & 0x3F : unit.data[0] & 0x1F;
        const bool parameterSet = hevc ? (type >= 32 && type <= 34) : (type == 7 || type == 8);
        if (!parameterSet)
            continue;
        appendStartCode(out);
        out.insert(out.end(), unit.data, unit.data + unit.length);
    }
    return out;
}

} // namespace annexb
