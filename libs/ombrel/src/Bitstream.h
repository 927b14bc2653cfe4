// Codec names, key frame detection and parameter-set forms for the
// elementary streams the ports receive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ombrel {

enum class VideoCodec { None, H264, H265 };
enum class AudioCodec { None, Aac, G711A, G711U };

// Codec from a header's name text (at most maxLength bytes, NUL-terminated or
// not). Case-insensitive; common spellings accepted ("H.264", "HEVC", "PCMA").
VideoCodec videoCodecFromName(const char *name, size_t maxLength);
AudioCodec audioCodecFromName(const char *name, size_t maxLength);
const char *videoCodecName(VideoCodec codec);
const char *audioCodecName(AudioCodec codec);

enum class KeyFrame { No, Yes, Unknown };

// Looks at the NAL units of an Annex-B access unit up to its first slice:
// Yes for an IDR/IRAP slice or parameter sets, No for another slice,
// Unknown when the bytes hold no start code.
KeyFrame detectKeyFrame(VideoCodec codec, const uint8_t *data, size_t size);

// Parameter sets as an Annex-B byte stream: Annex-B input is returned as is,
// avcC (H.264) and hvcC (H.265) records are unpacked. Empty for empty or
// malformed input.
std::vector<uint8_t> parameterSetsAsAnnexB(VideoCodec codec, const uint8_t *data, size_t size);

} // namespace ombrel
