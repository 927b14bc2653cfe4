// The device library's stream header of a test clip.
#pragma once

#include "RecordFile.h"
#include "zentrik.h"

#include <algorithm>
#include <cstring>

namespace simtest {

// Starts from an all-zero header, so every field not set here, padding included, is 0.
inline ZK_MediaHeader headerOf(const zentrik::record::MediaDescription &m, bool withAudio)
{
    ZK_MediaHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.magic, "ZKMH", 4);
    h.version = 1;
    h.hasVideo = 1;
    // Copying at most size − 1 characters keeps the zeroed last byte, so the name stays
    // terminated.
    std::strncpy(h.video.name, m.videoCodec.c_str(), sizeof h.video.name - 1);
    h.video.width = m.width;
    h.video.height = m.height;
    h.video.frameRate = m.frameRate;
    h.video.keyInterval = m.keyInterval;
    // Extra data longer than the buffer is cut to fit, and extraLength records the number of bytes
    // actually copied.
    size_t n = std::min(m.videoExtra.size(), sizeof h.video.extra);
    std::memcpy(h.video.extra, m.videoExtra.data(), n);
    h.video.extraLength = int(n);
    if (withAudio) {
        h.hasAudio = 1;
        std::strncpy(h.audio.name, m.audioCodec.c_str(), sizeof h.audio.name - 1);
        h.audio.sampleRate = m.sampleRate;
        h.audio.sampleBits = 16;
        h.audio.channels = m.channels;
    }
    return h;
}

} // namespace simtest
