// Talk encoders: the process-wide AAC encoder and the G.711 A-law table.
#pragma once

#include <cstdint>

namespace ombrel {

int aacInit(int sampleRate, int sampleBits, int channels);
int aacEncode(uint8_t *out, const uint8_t *pcm, int length);
int aacRelease();

// G.711 A-law of one signed 16-bit sample.
uint8_t alawFromLinear(int16_t sample);

} // namespace ombrel
