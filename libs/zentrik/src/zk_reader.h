// Readers of what peers send: message framing, frame records, stream
// headers, log-in replies, search replies and platform messages. Plain
// functions over bytes, no sockets and no state, so the connection threads
// and the fuzz targets run the same code.
#pragma once

#include "zentrik.h"
#include "zk_wire.h"

#include <cstddef>
#include <string>

namespace zk {

// Framing of a byte stream (a TCP connection's bytes, or one datagram).
enum class Framing { Message, Incomplete, Malformed };
// Reads the message at the start of bytes: its header and body. `used` is
// the number of bytes it takes. Malformed: bad magic or a body longer than
// zkw::kMaxBody (the connection is given up).
Framing
readMessage(const char *bytes, size_t size, zkw::Header &header, std::string &body, size_t &used);

// Timestamps from the wire (f64 ms since the epoch) are used only when they
// are finite and within [0, kMaxWireTimeMs] (the end of year 9999).
constexpr double kMaxWireTimeMs = 253402300799999.0;
bool wireTimeValid(double ms);

// One media frame: a Frame (device media connection) or a PlatFrame
// (platform connection). data points into the body it was read from.
struct FrameRecord
{
    bool audio = false;
    bool replay = false;    // PlatFrame of a cloud replay
    int frameType = 0;      // video: non-zero key frame; audio: 0
    int stream = 0;         // PlatFrame: the watch's stream index
    uint32_t sequence = 0;  // Frame: the sender's frame sequence
    double timestampMs = 0; // as sent: check it with wireTimeValid / WireClock
    std::string id;         // PlatFrame: cloud identifier
    const char *data = nullptr;
    int length = 0;
};
// False when the message is not a frame of that connection or too short.
bool readFrame(const zkw::Header &header, const std::string &body, FrameRecord &out);
bool readPlatformFrame(const zkw::Header &header, const std::string &body, FrameRecord &out);

// A StreamHeader body: exactly one ZK_MediaHeader. Texts come out
// NUL-terminated and the extra data length within its field.
bool readMediaHeader(const std::string &body, ZK_MediaHeader &out);

// A LoginAck.
struct LoginReply
{
    int result = ZK_STATUS_LOGIN_FAILED; // 0, ZK_STATUS_BAD_CREDENTIALS or another refusal
    bool recorder = false;
    std::string channels; // recorders: the channel count text
    std::string states;   // recorders: one '1'/'0' per channel
};
bool readLoginReply(const zkw::Header &header, const std::string &body, LoginReply &out);

// One search datagram: a SearchResult carrying exactly one SearchDevInfo.
// Every text field comes out NUL-terminated.
bool readSearchReply(const char *datagram, size_t size, SearchDevInfo &info, bool &badRead);

// What the library itself reads of a platform message before handing it on.
struct PlatformNote
{
    std::string id;            // the cloud identifier at byte 0 (empty when the body is shorter)
    bool streamHeader = false; // 8196 of full size: `stream` and `media` are set
    bool replayHeader = false; // 8252 of full size: `media` is set
    bool talkEnded = false;    // 8200, or an 8199 that refuses the talk
    int stream = -1;
    ZK_MediaHeader media{};
};
bool readPlatformMessage(const zkw::Header &header, const std::string &body, PlatformNote &out);

// The platform stream header (8196) in the form the record writer takes.
ZK_MediaHeader mediaHeaderOf(const ZK_PlatformStreamHeader &header);

} // namespace zk
