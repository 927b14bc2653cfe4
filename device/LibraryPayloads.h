// The client's readers of what the device library delivers: stream headers
// (what the player is given of them), frame times, and the texts of the
// recorder statuses 50 and 51. Plain functions over the payload's bytes, read
// through zentrik.h's own structs; the fuzz target runs them on random bytes.
#pragma once

#include <cstddef>

// What the player gets of a stream header: its video and audio parts (null
// when the stream has none; they point into the header that was read) and
// the sound format the audio player needs.
struct PlayerStreamParts
{
    const unsigned char *video = nullptr;
    int videoSize = 0;
    const unsigned char *audio = nullptr;
    int audioSize = 0;
    int audioRate = 0;
    int audioBits = 0;
    int audioChannels = 0;
};

// A ZK_MediaHeader (devices by address); length: the bytes at header.
PlayerStreamParts mediaHeaderParts(const unsigned char *header, int length);
// A ZK_PlatformStreamHeader (cloud devices): video when it names a device,
// sound for stream types 256/257 with a sample rate.
PlayerStreamParts platformHeaderParts(const unsigned char *header, int length);

// A frame's time (ms since the epoch, as the library delivers it) as the
// player's 32-bit timestamp: its low bits; 0 for times that are not positive
// numbers below 2^64.
unsigned int playerTimestamp(double timestampMs);

// Status 50: the recorder's channel count, clamped to 0..kMaxRecorderChannels.
int channelCountFromText(const char *text);
// Status 51: the per-channel states into states (size bytes, NUL-terminated,
// at most size - 1 characters).
void channelStatesFromText(const char *text, char *states, size_t size);
// State of channel index (0-based) in a states text of size bytes: 0 when the
// text is shorter or the character is not a digit.
int channelStateAt(const char *states, size_t size, int index);
