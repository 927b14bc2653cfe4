// Talk encoders: the process-wide AAC and G.711 A-law encoders.
#pragma once

#include <cstdint>

namespace ombrel {

int aacInit(int sampleRate, int sampleBits, int channels);
int aacEncode(uint8_t *out, const uint8_t *pcm, int length);
int aacRelease();

// G.711 A-law of `samples` signed 16-bit samples (host order) into `out` (one byte each), with
// libavcodec's encoder. Returns the bytes written, or a negative OM_ code.
int alawEncode(uint8_t *out, const uint8_t *pcm, int samples);

} // namespace ombrel
