// Fuzz target: the bytes of the platform connection as the library reads
// them: framing, platform messages (stream and replay headers, talk replies,
// identifiers) and platform frames with their timestamps.
#include "FuzzMessages.h"
#include "zk_reader.h"

#include <cstdint>
#include <cstring>

namespace {
volatile size_t g_sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    forEachMessage(data, size, [](const zkw::Header &h, const std::string &body) {
        zk::PlatformNote note;
        zk::FrameRecord frame;
        if (zk::readPlatformMessage(h, body, note)) {
            g_sink = g_sink + note.id.size() + size_t(note.stream) + note.talkEnded;
            if (note.streamHeader || note.replayHeader)
                g_sink = g_sink + std::strlen(note.media.video.name)
                         + std::strlen(note.media.audio.name)
                         + size_t(note.media.video.extraLength);
        } else if (zk::readPlatformFrame(h, body, frame)) {
            if (zk::wireTimeValid(frame.timestampMs))
                g_sink = g_sink + size_t(int64_t(frame.timestampMs) & 0xFF);
            g_sink = g_sink + frame.id.size() + size_t(frame.length);
            if (frame.length > 0)
                g_sink = g_sink + uint8_t(frame.data[0]);
        }
    });
    return 0;
}
