#include "device/LibraryPayloads.h"

#include "device/LiveDevice.h"

#include "zentrik.h"

#include <QByteArray>

#include <cstring>

namespace {

// The sound part of a header and the format it names.
template<class AudioPart>
void setAudio(PlayerStreamParts *parts, const unsigned char *at, const AudioPart &audio)
{
    parts->audio = at;
    parts->audioSize = int(sizeof audio);
    parts->audioRate = audio.sampleRate;
    parts->audioBits = audio.sampleBits;
    parts->audioChannels = audio.channels;
}

// The header at the start of `bytes`, when they hold a whole one.
template<class Header> bool readHeader(const unsigned char *bytes, int length, Header *h)
{
    if (!bytes || length < int(sizeof *h))
        return false;
    std::memcpy(h, bytes, sizeof *h);
    return true;
}

} // namespace

PlayerStreamParts mediaHeaderParts(const unsigned char *header, int length)
{
    PlayerStreamParts parts;
    ZK_MediaHeader h;
    if (!readHeader(header, length, &h))
        return parts;
    if (h.hasVideo) {
        parts.video = header + offsetof(ZK_MediaHeader, video);
        parts.videoSize = int(sizeof h.video);
    }
    if (h.hasAudio)
        setAudio(&parts, header + offsetof(ZK_MediaHeader, audio), h.audio);
    return parts;
}

PlayerStreamParts platformHeaderParts(const unsigned char *header, int length)
{
    PlayerStreamParts parts;
    ZK_PlatformStreamHeader h;
    if (!readHeader(header, length, &h))
        return parts;
    if (h.id[0] != 0) {
        parts.video = header + offsetof(ZK_PlatformStreamHeader, video);
        parts.videoSize = int(sizeof h.video);
    }
    // Types 256 and 257 may carry an audio header; the library leaves it
    // empty (no codec name) on a stream without sound. A sample rate of 0
    // still opens the sound: the player takes the rate from the stream, and
    // the audio output keeps its format (setAudioFormat skips 0).
    if ((h.streamType == 256 || h.streamType == 257) && h.audio.name[0] != 0)
        setAudio(&parts, header + offsetof(ZK_PlatformStreamHeader, audio), h.audio);
    return parts;
}

unsigned int playerTimestamp(double timestampMs)
{
    if (!(timestampMs > 0) || timestampMs >= 1.8e19)
        return 0;
    return static_cast<unsigned int>(static_cast<unsigned long long>(timestampMs));
}

int channelCountFromText(const char *text)
{
    const int count = text ? QByteArray(text).trimmed().toInt() : 0;
    return qBound(0, count, kMaxRecorderChannels);
}

void channelStatesFromText(const char *text, char *states, size_t size)
{
    if (!states || size == 0)
        return;
    std::memset(states, 0, size);
    if (text)
        std::memcpy(states, text, strnlen(text, size - 1));
}

int channelStateAt(const char *states, size_t size, int index)
{
    if (!states || index < 0 || size_t(index) + 1 >= size)
        return 0;
    const size_t length = strnlen(states, size);
    if (size_t(index) >= length)
        return 0;
    const char c = states[index];
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}
