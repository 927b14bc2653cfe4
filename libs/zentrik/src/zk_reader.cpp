// Readers of what peers send (see zk_reader.h).
#include "zk_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zk {

namespace {

// Forces the last byte to NUL whatever the peer sent. A text that fills the array loses its last
// character; for example, char[8] holding "ABCDEFGH" becomes "ABCDEFG".
template<size_t N> void terminate(char (&text)[N])
{
    text[N - 1] = '\0';
}

void tidyMediaHeader(ZK_MediaHeader &h)
{
    terminate(h.video.name);
    terminate(h.audio.name);
    // Clamps the declared extra length into [0, sizeof extra]. For example, -5 becomes 0, and a
    // value larger than the field becomes the field's size.
    h.video.extraLength = std::max(0, std::min(h.video.extraLength, int(sizeof h.video.extra)));
}

} // namespace

bool wireTimeValid(double ms)
{
    // NaN and infinities fail isfinite, so both comparisons run only on finite values.
    return std::isfinite(ms) && ms >= 0.0 && ms <= kMaxWireTimeMs;
}

Framing
readMessage(const char *bytes, size_t size, zkw::Header &header, std::string &body, size_t &used)
{
    // used stays 0 unless a whole message is returned, so a caller can advance its buffer by used
    // unconditionally.
    used = 0;
    if (!bytes || size < sizeof header)
        return Framing::Incomplete;
    std::memcpy(&header, bytes, sizeof header);
    if (!zkw::headerValid(header))
        return Framing::Malformed;
    // The subtraction cannot wrap, because size was already checked to be at least a header. For
    // example, 10 body bytes present against a declared length of 12 gives Incomplete.
    if (size - sizeof header < header.length)
        return Framing::Incomplete;
    body.assign(bytes + sizeof header, header.length);
    used = sizeof header + header.length;
    return Framing::Message;
}

// The body is an 8-byte double timestamp followed by the payload. data points into body, so body
// must outlive the record.
bool readFrame(const zkw::Header &header, const std::string &body, FrameRecord &out)
{
    constexpr size_t kTime = sizeof(double);
    if (header.type != zkw::Frame || body.size() < kTime)
        return false;
    out = FrameRecord();
    // Flag bit 0 marks audio, and audio frames get frameType 0 whatever arg says.
    out.audio = (header.flags & 1) != 0;
    out.frameType = out.audio ? 0 : header.arg;
    out.sequence = uint32_t(header.arg2);
    std::memcpy(&out.timestampMs, body.data(), kTime);
    out.data = body.data() + kTime;
    out.length = int(body.size() - kTime);
    return true;
}

// The layout is a 32-byte identifier field, an 8-byte timestamp, then the payload. A 40-byte body
// is accepted with an empty payload.
bool readPlatformFrame(const zkw::Header &header, const std::string &body, FrameRecord &out)
{
    constexpr size_t kId = 32;
    constexpr size_t kTime = sizeof(double);
    if (header.type != zkw::PlatFrame || body.size() < kId + kTime)
        return false;
    out = FrameRecord();
    out.audio = (header.flags & 1) != 0;
    out.replay = (header.flags & zkw::kReplayFrame) != 0;
    out.frameType = out.audio ? 0 : header.arg;
    out.stream = header.arg2;
    out.id = zkw::idFromField(body.data(), kId);
    std::memcpy(&out.timestampMs, body.data() + kId, kTime);
    out.data = body.data() + kId + kTime;
    out.length = int(body.size() - kId - kTime);
    return true;
}

bool readMediaHeader(const std::string &body, ZK_MediaHeader &out)
{
    // Only an exact-size body is accepted; a longer or shorter one is refused.
    if (body.size() != sizeof out)
        return false;
    std::memcpy(&out, body.data(), sizeof out);
    tidyMediaHeader(out);
    return true;
}

bool readLoginReply(const zkw::Header &header, const std::string &body, LoginReply &out)
{
    if (header.type != zkw::LoginAck)
        return false;
    out = LoginReply();
    out.result = header.arg;
    // A refusal ends reading here: the body is not decoded, and recorder, channels and states stay
    // at their defaults.
    if (out.result != 0)
        return true;
    const zkw::Kv info = zkw::kvDecode(body);
    // Only a "kind" value of exactly "1" marks a recorder.
    out.recorder = zkw::kvGet(info, "kind") == "1";
    if (out.recorder) {
        out.channels = zkw::kvGet(info, "channels", "0");
        out.states = zkw::kvGet(info, "states");
    }
    return true;
}

bool readSearchReply(const char *datagram, size_t size, SearchDevInfo &info, bool &badRead)
{
    zkw::Header h;
    // The datagram must be exactly one header plus one SearchDevInfo. A longer datagram is
    // refused, not truncated.
    if (!datagram || size != sizeof h + sizeof info)
        return false;
    std::memcpy(&h, datagram, sizeof h);
    if (h.magic != zkw::kMagic || h.type != zkw::SearchResult || h.length != sizeof info)
        return false;
    std::memcpy(&info, datagram + sizeof h, sizeof info);
    terminate(info.serial);
    terminate(info.type);
    terminate(info.user);
    terminate(info.password);
    terminate(info.ip);
    terminate(info.netmask);
    terminate(info.gateway);
    terminate(info.dns1);
    terminate(info.dns2);
    terminate(info.cloudId);
    terminate(info.channelName);
    terminate(info.fsVersion);
    // Header arg bit 0 sets badRead.
    badRead = (h.arg & 1) != 0;
    return true;
}

ZK_MediaHeader mediaHeaderOf(const ZK_PlatformStreamHeader &ph)
{
    ZK_MediaHeader mh;
    // Zeroed first, so that unused name bytes and padding are not left as garbage.
    std::memset(&mh, 0, sizeof mh);
    std::memcpy(mh.magic, "ZKMH", 4);
    mh.version = 1;
    // Video counts as present when the codec name is non-empty.
    mh.hasVideo = ph.video.name[0] ? 1 : 0;
    std::memcpy(mh.video.name, ph.video.name, sizeof mh.video.name);
    mh.video.width = ph.video.width;
    mh.video.height = ph.video.height;
    mh.video.frameRate = ph.video.frameRate;
    mh.video.keyInterval = ph.video.keyInterval;
    const int n = std::max(0, std::min(ph.video.extraLength, int(sizeof mh.video.extra)));
    std::memcpy(mh.video.extra, ph.video.extra, size_t(n));
    mh.video.extraLength = n;
    // Audio is taken only when streamType is 257 and an audio codec name is present; otherwise the
    // audio part stays zero.
    mh.hasAudio = (ph.streamType == 257 && ph.audio.name[0]) ? 1 : 0;
    if (mh.hasAudio) {
        std::memcpy(mh.audio.name, ph.audio.name, sizeof mh.audio.name);
        mh.audio.sampleRate = ph.audio.sampleRate;
        mh.audio.sampleBits = ph.audio.sampleBits;
        mh.audio.channels = ph.audio.channels;
        mh.audio.frameSamples = ph.audio.frameSamples;
    }
    tidyMediaHeader(mh);
    return mh;
}

bool readPlatformMessage(const zkw::Header &header, const std::string &body, PlatformNote &out)
{
    if (header.type != zkw::PlatMessage)
        return false;
    out = PlatformNote();
    // The identifier is read from the start of every platform message, whatever its kind.
    out.id = zkw::idFromField(body.data(), body.size());
    // A body too short for its kind still returns true, with all three flags false, so the message
    // is handed on but nothing is saved from it.
    if (header.arg == ZK_PMSG_STREAM_HEADER && body.size() >= sizeof(ZK_PlatformStreamHeader)) {
        ZK_PlatformStreamHeader ph;
        std::memcpy(&ph, body.data(), sizeof ph);
        out.streamHeader = true;
        out.stream = ph.stream;
        out.media = mediaHeaderOf(ph);
    } else if (header.arg == ZK_PMSG_REPLAY_HEADER && body.size() >= sizeof(ZK_CloudReplayHeader)) {
        ZK_MediaHeader mh;
        std::memcpy(&mh, body.data() + offsetof(ZK_CloudReplayHeader, media), sizeof mh);
        tidyMediaHeader(mh);
        out.replayHeader = true;
        out.media = mh;
    } else if (header.arg == ZK_PMSG_TALK_CLOSE) {
        out.talkEnded = true;
    } else if (header.arg == ZK_PMSG_TALK_OPEN
               && body.size() >= offsetof(ZK_PlatformTalkReply, result) + sizeof(int)) {
        int result = 0;
        std::memcpy(&result, body.data() + offsetof(ZK_PlatformTalkReply, result), sizeof result);
        // A talk-open reply with a nonzero result counts as the talk ending, so the identifier is
        // freed for another start.
        out.talkEnded = result != 0;
    }
    return true;
}

} // namespace zk
