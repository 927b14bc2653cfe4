// Zentrik wire protocol, shared by libzentrik and korvane-devsim.
//
// TCP, little-endian. Every message is a 24-byte header followed by `length`
// body bytes:
//   u32 magic  'ZKW1' (0x31574B5A)
//   u16 type   MsgType below
//   u16 flags  per type (FRAME: bit 0 = audio)
//   u32 seq    sender's sequence number (replies copy the request's)
//   i32 arg    per type (command number, result, status code, frame type)
//   i32 arg2   per type (operation, stream index)
//   u32 length body bytes, at most kMaxBody
// Text bodies are UTF-8 without a terminating NUL. "kv" bodies are lines
// "key=value\n". UDP search datagrams use the same header, one message each.
#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace zkw {

constexpr uint32_t kMagic = 0x31574B5A;
constexpr uint32_t kMaxBody = 8u << 20;
constexpr int kHeaderSize = 24;

enum MsgType : uint16_t {
    // device control connection (log-in port)
    Login = 1,    // kv user, password          -> LoginAck
    LoginAck = 2, // arg result (0, 31, 5); kv kind, channels, states, audio, talk
    Request = 3,  // arg command, arg2 Op, body text -> Message / Status replies
    Message = 4,  // arg message type word (command | failure byte << 24), body text
    Status = 5,   // arg status code, body text
    TalkData = 6, // body TalkWire + encoded bytes
    Ping = 7,
    Pong = 8,
    // device media connection (media port)
    StreamOpen = 10,   // kv user, password, word
    StreamHeader = 11, // arg result (0 ok); body ZK_MediaHeader (1360)
    Frame = 12,        // flags bit0 audio; arg frame type; arg2 sequence; body f64 ts ms + payload
    ReplayOpen
    = 13, // kv user, password, channel (1-based), time "yyyyMMddHHmmss" -> StreamHeader, Frames
    ReplayControl = 14, // arg code, arg2 parameter, body text
    DownloadOpen = 15,  // kv user, password, channel, start, end -> StreamHeader, Frames, StreamEnd
    StreamEnd = 16,     // arg 0 the span is complete, -16 the recording ended before its end
    // platform connection
    PlatLogin = 20, // kv user, password, version -> PlatLoginAck arg code
    PlatLoginAck = 21,
    PlatMessage = 22, // arg platform message code; body data
    PlatWatch = 23,   // kv id, stream
    PlatUnwatch = 24, // kv id
    PlatFrame = 25, // flags bit0 audio; arg frame type; arg2 stream; body id[32] + f64 ts + payload
    PlatRequest = 26,  // arg command, arg2 Op; body id[32] + text
    PlatTalkData = 27, // body id[32] + TalkWire + encoded bytes
    // UDP search
    SearchRequest = 30,
    SearchResult = 31, // arg flags (1 = simulated bad read); body SearchDevInfo (4488)
    SetNet = 32,       // arg 0 change network, 1 restore defaults; body SearchDevInfo
    SetNetAck = 33,    // arg result
    // file transfers on a logged-in control connection
    FileBegin = 40,    // arg FileKind; kv size -> (download) FileData..., FileEnd
    FileData = 41,     // body bytes
    FileEnd = 42,      // arg result (0 complete)
    FileAck = 43,      // arg result of the transfer (0 received)
    FileProgress = 44, // device -> client while an upload comes in: arg bytes received so far,
                       // after each FileData
};

enum Op : int32_t {
    OpGetConfig = 1,
    OpSetConfig = 2,
    OpSystemControl = 3,
    OpCommand = 4,
    OpControlXml = 5,
    OpReboot = 6,
    OpRestore = 7,
    OpTalkOpen = 8,
    OpTalkClose = 9,
    OpRecordDay = 10,   // kv channel (1-based), date "yyyyMMdd" -> Message 3001
    OpRecordMonth = 11, // kv channel, month "yyyyMM[dd]" -> Message 3016
    OpReplayStart
    = 12, // platform: body id[32] + time -> PlatMessage 8252, PlatFrames flagged kReplayFrame
    OpReplayControl = 13, // platform: arg code; body id[32] + parameter text
};

// PlatFrame flag of cloud replay frames (bit 0 = audio).
constexpr uint16_t kReplayFrame = 2;

enum FileKind : int32_t {
    FileFirmware = 1,
    FileConfigUpload = 2,
    FileConfigDownload = 3,
};

// Replay control codes (ReplayControl arg, ZK_ControlReplay code).
enum ReplayCode : int32_t {
    ReplayResume = 1,
    ReplayPause = 2,
    ReplayStop = 3,
    ReplayFast = 4, // parameter: speed 2..32, 0 normal
    ReplaySlow = 5, // parameter: -2..-32, 0 normal
    ReplaySeek = 6, // text "yyyyMMddHHmmss", or seconds from the replay's start (text or parameter)
    ReplayStep = 7, // one frame, then paused
};

// Message numbers of recordings and transfers.
enum RecordMessage : int32_t {
    MsgRecordDay = 3001,
    MsgRecordMonth = 3016,
    MsgRecordSearch = 1021,
    MsgReplayStatus = 3002,
    MsgReplayEnded = 3010,
    MsgDownloadReply = 3013,
    MsgDownloadEnd = 3014,
    MsgUpgradeCheck = 1009,
    MsgUpgradeCheckRecorder = 1022,
    MsgConfigUpload = 1001,
};

// Failure bytes of those messages.
enum RecordFailure : int32_t {
    FailGeneric = -1,
    FailTooMany = -14,    // too many connections
    FailNoVideo = -15,    // nothing recorded in the span
    FailEndReached = -16, // the recording ended before the span's end
};

// type word of a message: command | failure byte << 24
inline int32_t messageType(int32_t command, int32_t failure = 0)
{
    return int32_t((uint32_t(uint8_t(int8_t(failure))) << 24) | (uint32_t(command) & 0xFFFFFF));
}

#pragma pack(push, 1)
struct Header
{
    uint32_t magic;
    uint16_t type;
    uint16_t flags;
    uint32_t seq;
    int32_t arg;
    int32_t arg2;
    uint32_t length;
};
struct TalkWire
{
    uint32_t length;
    uint32_t timeMs;
    uint32_t sequence;
};
#pragma pack(pop)
static_assert(sizeof(Header) == kHeaderSize, "wire header");

inline Header makeHeader(uint16_t type,
                         int32_t arg = 0,
                         int32_t arg2 = 0,
                         uint32_t length = 0,
                         uint32_t seq = 0,
                         uint16_t flags = 0)
{
    return Header{kMagic, type, flags, seq, arg, arg2, length};
}

// ---- sockets ------------------------------------------------------------
inline bool sendAll(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

inline bool sendMsg(int fd, Header h, const void *body = nullptr, size_t size = 0)
{
    h.length = uint32_t(size);
    if (size == 0)
        return sendAll(fd, &h, sizeof h);
    std::string buf(sizeof h + size, '\0');
    std::memcpy(&buf[0], &h, sizeof h);
    std::memcpy(&buf[sizeof h], body, size);
    return sendAll(fd, buf.data(), buf.size());
}

inline bool sendMsg(int fd, Header h, const std::string &body)
{
    return sendMsg(fd, h, body.data(), body.size());
}

// Waits up to timeoutMs for readable data: 1 readable, 0 timeout, -1 error.
inline int waitReadable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        return r > 0 ? 1 : 0;
    }
}

inline bool recvAll(int fd, void *data, size_t size)
{
    char *p = static_cast<char *>(data);
    while (size > 0) {
        ssize_t n = ::recv(fd, p, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// A header a reader may go on with: our magic and a body within kMaxBody.
inline bool headerValid(const Header &h)
{
    return h.magic == kMagic && h.length <= kMaxBody;
}

// Why a read failed.
enum class RecvFailure {
    None,
    Closed,   // the connection closed or broke
    TooLarge, // a header of ours announced more than kMaxBody bytes (left unread)
    NotOurs,  // a header without our magic
};

// Reads one message; false on a closed connection or a malformed header
// (why, when given, tells which).
inline bool recvMsg(int fd, Header &h, std::string &body, RecvFailure *why = nullptr)
{
    RecvFailure unused = RecvFailure::None;
    RecvFailure &failure = why ? *why : unused;
    failure = RecvFailure::None;
    if (!recvAll(fd, &h, sizeof h)) {
        failure = RecvFailure::Closed;
        return false;
    }
    if (!headerValid(h)) {
        failure = h.magic == kMagic ? RecvFailure::TooLarge : RecvFailure::NotOurs;
        return false;
    }
    body.resize(h.length);
    if (h.length != 0 && !recvAll(fd, &body[0], h.length)) {
        failure = RecvFailure::Closed;
        return false;
    }
    return true;
}

// Waits up to timeoutMs for one message: 1 read into h and body, 0 nothing
// arrived, -1 an error, a closed connection or a malformed header.
inline int
recvMsgWithin(int fd, int timeoutMs, Header &h, std::string &body, RecvFailure *why = nullptr)
{
    if (why)
        *why = RecvFailure::None;
    int r = waitReadable(fd, timeoutMs);
    if (r < 0 && why)
        *why = RecvFailure::Closed;
    if (r <= 0)
        return r;
    return recvMsg(fd, h, body, why) ? 1 : -1;
}

inline bool parseAddress(const std::string &host, int port, sockaddr_in &out)
{
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(uint16_t(port));
    return port > 0 && port < 65536 && ::inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1;
}

inline bool isLoopback(const sockaddr_in &a)
{
    return (ntohl(a.sin_addr.s_addr) >> 24) == 127;
}

// Connects with a timeout; only loopback addresses are accepted. -1 on failure.
inline int connectTo(const std::string &host, int port, int timeoutMs)
{
    sockaddr_in a;
    if (!parseAddress(host, port, a) || !isLoopback(a))
        return -1;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int r = ::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    if (r < 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        r = ::poll(&p, 1, timeoutMs);
        int err = 0;
        socklen_t len = sizeof err;
        if (r == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0)
            r = 0;
        else
            r = -1;
    }
    if (r != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

// ---- kv bodies --------------------------------------------------------------
using Kv = std::map<std::string, std::string>;

inline std::string kvEncode(const Kv &kv)
{
    std::string out;
    for (const auto &e : kv) {
        out += e.first;
        out += '=';
        for (char c : e.second)
            out += (c == '\n' ? ' ' : c);
        out += '\n';
    }
    return out;
}

inline Kv kvDecode(const std::string &text)
{
    Kv kv;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        size_t eq = text.find('=', pos);
        if (eq != std::string::npos && eq < end)
            kv[text.substr(pos, eq - pos)] = text.substr(eq + 1, end - eq - 1);
        pos = end + 1;
    }
    return kv;
}

inline std::string
kvGet(const Kv &kv, const std::string &key, const std::string &def = std::string())
{
    auto it = kv.find(key);
    return it == kv.end() ? def : it->second;
}

// Fixed 32-byte identifier field used by platform bodies.
inline std::string idField(const std::string &id)
{
    std::string f(32, '\0');
    std::memcpy(&f[0], id.data(), id.size() < 31 ? id.size() : 31);
    return f;
}

inline std::string idFromField(const char *p, size_t size)
{
    size_t n = 0;
    while (n < size && n < 32 && p[n])
        ++n;
    return std::string(p, n);
}

} // namespace zkw
