/*
 * Converts codec names from stream headers into enum values and back, guesses from Annex-B bytes
 * whether an access unit starts at a key frame, and unpacks avcC/hvcC parameter-set records into
 * Annex-B byte streams. Name lookups all go through one normaliser, so case and punctuation do not
 * matter. The record unpackers share a reader that takes 16-bit length-prefixed units, writes each
 * one after a start code, and moves a shared read position forward.
 */
#include "Bitstream.h"

#include "AnnexB.h"

#include <cctype>
#include <cstring>
#include <string>

namespace ombrel {

namespace {

// Drops '.', '-', '_' and spaces and upper-cases the rest, reading at most maxLength bytes or up
// to a NUL; "h.264" becomes "H264" and "mu-law" becomes "MULAW".
std::string normalisedName(const char *name, size_t maxLength)
{
    std::string out;
    if (!name)
        return out;
    for (size_t i = 0; i < maxLength && name[i] != '\0'; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '.' || c == '-' || c == '_' || c == ' ')
            continue;
        out.push_back(static_cast<char>(std::toupper(c)));
    }
    return out;
}

// Big-endian: the bytes 0x01 0x2C give 300.
uint16_t readU16(const uint8_t *p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Reads count length-prefixed units at data[pos...]; false when they overrun.
bool appendUnits(
        const uint8_t *data, size_t size, size_t &pos, unsigned count, std::vector<uint8_t> &out)
{
    for (unsigned i = 0; i < count; ++i) {
        if (pos + 2 > size)
            return false;
        // pos is advanced through the caller's reference, so the next call continues after these
        // units; out may hold a partial result on failure, which both callers discard.
        size_t length = readU16(data + pos);
        pos += 2;
        if (pos + length > size)
            return false;
        annexb::appendStartCode(out);
        out.insert(out.end(), data + pos, data + pos + length);
        pos += length;
    }
    return true;
}

std::vector<uint8_t> avcCToAnnexB(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> out;
    // The five bytes before offset 5 are the record's fixed header, and at least one count byte
    // must follow them.
    if (size < 7)
        return {};
    size_t pos = 5;
    // Only the low five bits of this byte hold the SPS count; the PPS count that follows uses the
    // whole byte.
    unsigned spsCount = data[pos++] & 0x1f;
    if (!appendUnits(data, size, pos, spsCount, out) || pos >= size)
        return {};
    unsigned ppsCount = data[pos++];
    if (!appendUnits(data, size, pos, ppsCount, out))
        return {};
    return out;
}

std::vector<uint8_t> hvcCToAnnexB(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> out;
    if (size < 23)
        return {};
    // An hvcC record has a fixed 22-byte header followed by the array count. Each array is one
    // type byte, a 16-bit unit count, and then the units.
    size_t pos = 22;
    unsigned arrays = data[pos++];
    for (unsigned a = 0; a < arrays; ++a) {
        if (pos + 3 > size)
            return {};
        pos += 1; // completeness and NAL type
        unsigned count = readU16(data + pos);
        pos += 2;
        if (!appendUnits(data, size, pos, count, out))
            return {};
    }
    return out;
}

} // namespace

VideoCodec videoCodecFromName(const char *name, size_t maxLength)
{
    const std::string n = normalisedName(name, maxLength);
    if (n == "H264" || n == "AVC" || n == "AVC1")
        return VideoCodec::H264;
    if (n == "H265" || n == "HEVC" || n == "HVC1" || n == "HEV1")
        return VideoCodec::H265;
    return VideoCodec::None;
}

AudioCodec audioCodecFromName(const char *name, size_t maxLength)
{
    const std::string n = normalisedName(name, maxLength);
    if (n == "AAC" || n == "AACLC" || n == "MPEG4AAC")
        return AudioCodec::Aac;
    if (n == "G711A" || n == "G711" || n == "PCMA" || n == "ALAW" || n == "G711ALAW")
        return AudioCodec::G711A;
    if (n == "G711U" || n == "PCMU" || n == "ULAW" || n == "MULAW" || n == "G711MU"
        || n == "G711ULAW")
        return AudioCodec::G711U;
    return AudioCodec::None;
}

const char *videoCodecName(VideoCodec codec)
{
    switch (codec) {
    case VideoCodec::H264:
        return "H264";
    case VideoCodec::H265:
        return "H265";
    case VideoCodec::None:
        break;
    }
    return "none";
}

const char *audioCodecName(AudioCodec codec)
{
    switch (codec) {
    case AudioCodec::Aac:
        return "AAC";
    case AudioCodec::G711A:
        return "G711A";
    case AudioCodec::G711U:
        return "G711U";
    case AudioCodec::None:
        break;
    }
    return "none";
}

KeyFrame detectKeyFrame(VideoCodec codec, const uint8_t *data, size_t size)
{
    if (!data || codec == VideoCodec::None)
        return KeyFrame::Unknown;
    bool sawStart = false;
    // i + 3 < size keeps the NAL header byte data[i + 3] in range. When the skip is taken, it adds
    // 2 and the loop's ++i adds 1, for a step of 3. A four-byte start code 00 00 00 01 fails at i
    // and then matches at i + 1.
    for (size_t i = 0; i + 3 < size; ++i) {
        if (!annexb::isShortStartCode(data + i, size - i)) {
            // Skip quickly over bytes that cannot start a start code.
            if (data[i + 2] > 1)
                i += 2;
            continue;
        }
        sawStart = true;
        const uint8_t header = data[i + 3];
        if (codec == VideoCodec::H264) {
            const int type = header & 0x1f;
            // Type 5 is an IDR slice and 7 is an SPS; types 1 to 4 are other slices. Any other
            // type, such as SEI or PPS, keeps the scan going.
            if (type == 5 || type == 7)
                return KeyFrame::Yes;
            if (type >= 1 && type <= 4)
                return KeyFrame::No;
        } else {
            const int type = (header >> 1) & 0x3f;
            // Types 16 to 23 are IRAP slices and 32/33 are VPS/SPS. Below 16 and 24 to 31 are
            // other slice types.
            if ((type >= 16 && type <= 23) || type == 32 || type == 33)
                return KeyFrame::Yes;
            if (type < 16 || (type >= 24 && type <= 31))
                return KeyFrame::No;
        }
        // Together with ++i, this moves i onto the header byte, so the next search starts past the
        // start code.
        i += 2;
    }
    // Start codes carrying only non-slice units count as No.
    return sawStart ? KeyFrame::No : KeyFrame::Unknown;
}

std::vector<uint8_t> parameterSetsAsAnnexB(VideoCodec codec, const uint8_t *data, size_t size)
{
    if (!data || size == 0)
        return {};
    // Annex-B input is recognised by a three-byte start code at offset 0, or by a zero byte
    // followed by one (the four-byte form).
    if (annexb::isShortStartCode(data, size)
        || (size >= 4 && data[0] == 0 && annexb::isShortStartCode(data + 1, size - 1)))
        return std::vector<uint8_t>(data, data + size);
    // Both record formats begin with a version byte of 1.
    if (data[0] != 1)
        return {};
    if (codec == VideoCodec::H264)
        return avcCToAnnexB(data, size);
    if (codec == VideoCodec::H265)
        return hvcCToAnnexB(data, size);
    return {};
}

} // namespace ombrel
