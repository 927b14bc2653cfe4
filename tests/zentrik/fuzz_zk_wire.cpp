// Fuzz target: the bytes of a device's control or media connection as the
// library reads them: framing, log-in replies, stream headers, frame records
// (with their timestamps), texts and kv bodies.
#include "FuzzMessages.h"
#include "zk_reader.h"

#include <cstdint>
#include <cstring>

namespace {

volatile size_t g_sink; // keeps the readers' results alive

void readOne(const zkw::Header &h, const std::string &body)
{
    zk::LoginReply login;
    zk::FrameRecord frame;
    ZK_MediaHeader media;
    if (zk::readLoginReply(h, body, login)) {
        g_sink = g_sink + login.channels.size() + login.states.size();
    } else if (zk::readFrame(h, body, frame)) {
        if (zk::wireTimeValid(frame.timestampMs))
            g_sink = g_sink + size_t(int64_t(frame.timestampMs) & 0xFF);
        if (frame.length > 0)
            g_sink = g_sink + uint8_t(frame.data[frame.length - 1]);
    } else if (h.type == zkw::StreamHeader && zk::readMediaHeader(body, media)) {
        g_sink = g_sink + std::strlen(media.video.name) + std::strlen(media.audio.name)
                 + size_t(media.video.extraLength);
    } else {
        // Messages, statuses, replies: texts up to their first NUL, kv bodies.
        const zkw::Kv kv = zkw::kvDecode(body);
        g_sink = g_sink + kv.size() + std::strlen(body.c_str()) + zkw::kvGet(kv, "channels").size();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    forEachMessage(data, size, readOne);
    return 0;
}
