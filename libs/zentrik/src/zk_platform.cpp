// Cloud platform: one connection, one reader thread. Watches and talk are
// keyed by cloud identifier; deliveries for an identifier happen under
// m_deliverMutex so that ZK_RemoveWatch can promise silence on return.
#include "zk_internal.h"
#include "zk_reader.h"

#include <map>
#include <set>

namespace zk {
namespace {

class Platform : public Worker
{
public:
    // Writes are serialised on m_writeMutex so API threads cannot interleave bytes on the socket.
    // fd() is negative once closeSocket has run, so every later send returns false, which callers
    // turn into ZK_ERR_NOT_CONNECTED.
    bool send(uint16_t type, int arg, int arg2, const std::string &body)
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        int f = fd();
        return f >= 0 && zkw::sendMsg(f, zkw::makeHeader(type, arg, arg2), body);
    }
    // Takes a socket that has already passed the log-in exchange. It must come before
    // Worker::start, because run() reads fd() only once, at its start.
    void adopt(int f) { setFd(f); }
    // Takes the write lock so that a send already under way finishes before the descriptor is
    // closed. Any send after it then sees a negative fd.
    void closeSocket()
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        closeFd();
    }

    // Recursive because callbacks run with this lock held on the reader thread. A host that calls
    // ZK_RemoveWatch or ZK_ControlReplayById from inside a callback locks it again on the same
    // thread.
    std::recursive_mutex m_deliverMutex; // held while a callback runs; guards m_watches
    // Maps a cloud identifier to the stream indices watched for it. Stream headers and frames for
    // any (identifier, stream) pair not in this map are dropped.
    std::map<std::string, std::set<int>> m_watches;
    std::set<std::string> m_replays; // cloud replays under way (guarded by m_deliverMutex)
    std::mutex m_talkMutex;          // guards m_talk
    std::set<std::string> m_talk;

protected:
    void run() override;

private:
    // The time checker of one watched stream (reader thread only).
    WireClock &clockOf(const std::string &id, int stream)
    {
        auto key = std::make_pair(id, stream);
        auto it = m_clocks.find(key);
        if (it == m_clocks.end()) {
            // Clearing drops the state of every stream's clock, not only stale ones. A stream
            // still being watched gets a fresh WireClock on its next frame.
            if (m_clocks.size() > 1024)
                m_clocks.clear(); // identifiers come and go; keep the map small
            it = m_clocks.emplace(key, WireClock("platform " + id + "/" + std::to_string(stream)))
                         .first;
        }
        return it->second;
    }

    std::mutex m_writeMutex;
    std::map<std::pair<std::string, int>, WireClock> m_clocks; // reader thread only
};

std::mutex g_platformMutex; // guards g_platform (the pointer, not the object)
// Replaced only under g_platformMutex. Callers hold their own shared_ptr copy, so the object
// outlives a concurrent stopPlatform.
std::shared_ptr<Platform> g_platform;

// Returns a copy taken under the lock. A null result means no log-in has succeeded, or the
// platform has been stopped since.
std::shared_ptr<Platform> platform()
{
    std::lock_guard<std::mutex> lock(g_platformMutex);
    return g_platform;
}

void Platform::run()
{
    // The descriptor is read once. Later frees of it go through closeSocket, which runs only after
    // this loop or from stopPlatform.
    int f = fd();
    zkw::Header h;
    std::string body;
    // The close report defaults to a link loss. Only an oversized or foreign message refines the
    // reason before the loop breaks.
    ZK_PlatformClosed closed{};
    closed.reason = ZK_PLATFORM_CLOSED_LINK;
    closed.limit = zkw::kMaxBody;
    while (!stopping()) {
        zkw::RecvFailure failure = zkw::RecvFailure::None;
        // A negative result ends the connection. Zero goes back to the loop head so that
        // stopping() is checked again.
        int r = zkw::recvMsgWithin(f, 500, h, body, &failure);
        if (r < 0) {
            if (failure == zkw::RecvFailure::TooLarge) {
                closed.reason = ZK_PLATFORM_CLOSED_TOO_LARGE;
                // The refused message's code is known only when its header says PlatMessage;
                // otherwise it is 0. bytes is the length the header declared.
                closed.code = h.type == zkw::PlatMessage ? h.arg : 0;
                closed.bytes = h.length;
                logf(0,
                     "platform message %d of %u bytes refused (at most %u)",
                     int(closed.code),
                     unsigned(h.length),
                     unsigned(zkw::kMaxBody));
            } else if (failure == zkw::RecvFailure::NotOurs) {
                closed.reason = ZK_PLATFORM_CLOSED_BAD_MESSAGE;
            }
            break;
        }
        if (r == 0)
            continue;
        // Held through the whole delivery, callback included. ZK_RemoveWatch and
        // ZK_ControlReplayById lock the same mutex, so they return only after a running callback
        // ends. The watch and replay checks below then see their removals.
        std::lock_guard<std::recursive_mutex> lock(m_deliverMutex);
        // A stop may have begun while this thread waited for the lock. Nothing is delivered after
        // it.
        if (stopping())
            break;
        PlatformNote note;
        FrameRecord frame;
        // readPlatformMessage accepts every PlatMessage header, so frames are tried only for other
        // message types.
        if (readPlatformMessage(h, body, note)) {
            if (note.streamHeader) {
                auto it = m_watches.find(note.id);
                if (it == m_watches.end() || !it->second.count(note.stream))
                    continue; // removed meanwhile
                // Keyed "c" + identifier, the same key saveFrame and ZK_StartSaveStreamById use,
                // so a platform saver opens its file under this header.
                saveHeader("c" + note.id, note.stream, note.media);
            }
            if (note.replayHeader) {
                // A replay can be saved as a live stream is (manual recording in playback).
                if (!m_replays.count(note.id))
                    continue; // stopped meanwhile
                // A replay header is saved as stream 0, and only when it carries video. A saver
                // bound to another stream index ignores it.
                if (note.media.hasVideo)
                    saveHeader("c" + note.id, 0, note.media);
            }
            // Clearing the talk entry lets a later ZK_StartSpeakById for this identifier succeed
            // instead of returning ZK_ERR_BUSY.
            if (note.talkEnded) {
                std::lock_guard<std::mutex> tl(m_talkMutex);
                m_talk.erase(note.id);
            }
            // The appended NUL lets callbacks treat the body as a C string. Passing size - 1 keeps
            // the length the peer sent; for example, a 40-byte body becomes 41 bytes and 40 is
            // passed.
            body.push_back('\0'); // texts arrive NUL-terminated; length excludes it
            callPlatformMessage(h.arg, body.data(), int(body.size() - 1));
        } else if (readPlatformFrame(h, body, frame)) {
            // Replay frames are checked against the replay set only. Live frames need their exact
            // (identifier, stream) pair to still be watched.
            if (frame.replay) {
                if (!m_replays.count(frame.id))
                    continue;
            } else {
                auto it = m_watches.find(frame.id);
                if (it == m_watches.end() || !it->second.count(frame.stream))
                    continue;
            }
            ZK_FrameInfo fi{};
            fi.frameType = frame.frameType;
            fi.stream = frame.stream;
            // The wire time goes through the stream's clock, and the checked value is what both
            // the saver and the host receive.
            fi.timestamp = clockOf(frame.id, frame.stream).check(frame.timestampMs);
            // Audio frames have frameType 0 from the reader, so they are never passed as key
            // frames.
            saveFrame("c" + frame.id,
                      frame.stream,
                      !frame.audio,
                      frame.data,
                      frame.length,
                      fi.frameType != 0,
                      fi.timestamp);
            callPlatformData(frame.id.c_str(),
                             frame.audio ? ZK_DATA_AUDIO : ZK_DATA_VIDEO,
                             frame.data,
                             frame.length,
                             &fi);
        }
    }
    closeSocket(); // later requests fail at once
    logf(2, "platform connection closed");
    // Ended by itself (not by a stop): the host hears why, once, as the
    // connection's last callback; a stop waits for it to return.
    std::lock_guard<std::recursive_mutex> lock(m_deliverMutex);
    if (stopping())
        return;
    // Zero-initialised and one byte longer than the struct, so the report ends in a NUL like the
    // other texts, while the length passed excludes it.
    char data[sizeof closed + 1] = {}; // data carries one NUL after its bytes
    std::memcpy(data, &closed, sizeof closed);
    callPlatformMessage(ZK_PMSG_CONNECTION_CLOSED, data, int(sizeof closed));
}

} // namespace

// The identifier field comes first in the body, then the text. command and op travel in the
// header's arg and arg2. A missing platform, a null id or a failed send all give
// ZK_ERR_NOT_CONNECTED.
int platformRequest(const char *id, int command, int op, const std::string &text)
{
    auto p = platform();
    if (!p || !id)
        return ZK_ERR_NOT_CONNECTED;
    return p->send(zkw::PlatRequest, command, op, zkw::idField(id) + text) ? ZK_OK
                                                                           : ZK_ERR_NOT_CONNECTED;
}

// Swapping under the lock makes every later platform() return null at once. stop and close then
// run outside the lock, so API calls waiting for it are not held up by the reader thread's
// shutdown.
void stopPlatform()
{
    std::shared_ptr<Platform> p;
    {
        std::lock_guard<std::mutex> lock(g_platformMutex);
        p.swap(g_platform);
    }
    if (p) {
        p->stop();
        p->closeSocket();
    }
}

} // namespace zk

using namespace zk;

extern "C" {

// Returns 0 on success. Otherwise it returns a ZK_LOGIN_* code, or the nonzero result the platform
// put in its acknowledgement.
ZK_API int ZK_LoginPlatform(const char *user,
                            const char *password,
                            const char *host,
                            int port,
                            const char *clientVersion,
                            const char *extra)
{
    if (!initialised())
        return ZK_LOGIN_NOT_INIT;
    if (!user || !password || !host)
        return ZK_LOGIN_BAD_ADDRESS;
    const int mapped = settings().platformPort;
    // A configured platformPort overrides the caller's port. For example, platformPort 0 with port
    // 9000 connects to 9000, while platformPort 7000 connects to 7000 whatever port says.
    const int p = mapped > 0 ? mapped : port;
    sockaddr_in a;
    if (!zkw::parseAddress(host, p, a)) {
        // Not an address: a device identifier, reached through the platform
        // session that is already open (the playback side logs in this way).
        if (platform())
            return 0;
        return ZK_LOGIN_NO_DEVICE;
    }
    // Only loopback addresses are accepted as platform hosts.
    if (!zkw::isLoopback(a)) {
        logf(0, "ZK_LoginPlatform: %s is not a loopback address", host);
        return ZK_LOGIN_BAD_ADDRESS;
    }
    // Any current connection is stopped before connecting. A log-in that fails past this point
    // leaves no platform at all.
    stopPlatform();
    int f = zkw::connectTo(host, p, 3000);
    if (f < 0)
        return ZK_LOGIN_NO_CONNECTION;
    zkw::Kv kv{{"user", user},
               {"password", password},
               {"version", clientVersion ? clientVersion : ""}};
    zkw::Header h;
    std::string body;
    // The log-in exchange runs on the calling thread on the raw descriptor, before any reader
    // thread exists. Each failure closes the socket itself, since no Platform owns it yet.
    if (!zkw::sendMsg(f, zkw::makeHeader(zkw::PlatLogin), zkw::kvEncode(kv))) {
        ::close(f);
        return ZK_LOGIN_NO_CONNECTION;
    }
    // Exactly one reply is read, and it must be a PlatLoginAck. Any other message type counts as
    // no answer.
    if (zkw::waitReadable(f, 5000) != 1 || !zkw::recvMsg(f, h, body)
        || h.type != zkw::PlatLoginAck) {
        ::close(f);
        return ZK_LOGIN_NO_ANSWER;
    }
    if (h.arg != 0) {
        ::close(f);
        return h.arg;
    }
    // The socket is adopted, then published, then the thread is started. Once platform() can
    // return the object, its descriptor is set.
    auto plat = std::make_shared<Platform>();
    plat->adopt(f);
    {
        std::lock_guard<std::mutex> lock(g_platformMutex);
        g_platform = plat;
    }
    Worker::start(plat);
    logf(2, "platform log-in ok");
    return 0;
}

ZK_API int ZK_LogoutPlatform(void)
{
    stopPlatform();
    return ZK_OK;
}

ZK_API int ZK_AddWatch(const char *cloudId, int stream, int extra)
{
    // A null or empty identifier is reported as ZK_ERR_NOT_CONNECTED, like a missing platform.
    auto p = platform();
    if (!p || !cloudId || !*cloudId)
        return ZK_ERR_NOT_CONNECTED;
    {
        // The watch is registered before the request is sent, so a stream header or frame that
        // arrives right after is not dropped as removed. Several streams of one identifier can be
        // watched at once.
        std::lock_guard<std::recursive_mutex> lock(p->m_deliverMutex);
        p->m_watches[cloudId].insert(stream);
    }
    zkw::Kv kv{{"id", cloudId}, {"stream", std::to_string(stream)}};
    return p->send(zkw::PlatWatch, stream, extra, zkw::kvEncode(kv)) ? ZK_OK : ZK_ERR_NOT_CONNECTED;
}

ZK_API int ZK_RemoveWatch(const char *cloudId)
{
    auto p = platform();
    if (!p || !cloudId)
        return ZK_ERR_NOT_CONNECTED;
    {
        std::lock_guard<std::recursive_mutex> lock(
                p->m_deliverMutex); // waits for a running callback
        // Erasing the identifier drops every stream watched for it. Once the lock is released, no
        // watched-stream delivery for it can start. Replay frames are governed by the replay set
        // instead.
        if (!p->m_watches.erase(cloudId))
            return ZK_ERR_FAIL;
    }
    zkw::Kv kv{{"id", cloudId}};
    // The unwatch request's result is ignored; the local removal alone decides the return value.
    p->send(zkw::PlatUnwatch, 0, 0, zkw::kvEncode(kv));
    return ZK_OK;
}

ZK_API int ZK_StartSpeakById(const char *cloudId)
{
    auto p = platform();
    if (!p || !cloudId || !*cloudId)
        return ZK_ERR_NOT_CONNECTED;
    {
        std::lock_guard<std::mutex> lock(p->m_talkMutex);
        // At most one talk per identifier. A second start returns ZK_ERR_BUSY until
        // ZK_StopSpeakById runs or the platform reports the talk ended.
        if (!p->m_talk.insert(cloudId).second)
            return ZK_ERR_BUSY;
    }
    return platformRequest(cloudId, 0, zkw::OpTalkOpen, "");
}

ZK_API int ZK_StopSpeakById(const char *cloudId)
{
    auto p = platform();
    if (!p || !cloudId)
        return ZK_ERR_NOT_CONNECTED;
    {
        std::lock_guard<std::mutex> lock(p->m_talkMutex);
        p->m_talk.erase(cloudId);
    }
    return platformRequest(cloudId, 0, zkw::OpTalkClose, "");
}

ZK_API int ZK_SendTalkDataById(const char *cloudId, ZK_TalkFrame frame)
{
    auto p = platform();
    if (!p || !cloudId)
        return ZK_ERR_NOT_CONNECTED;
    // Frames of 0 bytes or over 1 MiB (1048576 bytes) are refused.
    if (!frame.data || frame.length == 0 || frame.length > (1u << 20))
        return ZK_ERR_FAIL;
    // The body is the identifier field, then the raw TalkWire struct bytes, then the payload.
    zkw::TalkWire w{frame.length, frame.timeMs, frame.sequence};
    std::string body = zkw::idField(cloudId);
    body.append(reinterpret_cast<const char *>(&w), sizeof w);
    body.append(frame.data, frame.length);
    return p->send(zkw::PlatTalkData, 0, 0, body) ? ZK_OK : ZK_ERR_NOT_CONNECTED;
}

ZK_API int ZK_StartReplayById(const char *cloudId, const char *time)
{
    auto p = platform();
    if (!p || !cloudId || !*cloudId)
        return ZK_ERR_NOT_CONNECTED;
    // The time text must be at least 14 characters long.
    if (!time || std::strlen(time) < 14)
        return ZK_ERR_FAIL;
    {
        // The replay is registered before the request so that its header and first frames are not
        // dropped as stopped.
        std::lock_guard<std::recursive_mutex> lock(p->m_deliverMutex);
        p->m_replays.insert(cloudId);
    }
    return platformRequest(cloudId, ZK_PMSG_REPLAY_HEADER, zkw::OpReplayStart, time);
}

ZK_API int ZK_ControlReplayById(const char *cloudId, int code, int, int param)
{
    auto p = platform();
    if (!p || !cloudId)
        return ZK_ERR_NOT_CONNECTED;
    // Codes outside ReplayResume..ReplayStep are refused. The unnamed third argument is ignored.
    if (code < zkw::ReplayResume || code > zkw::ReplayStep)
        return ZK_ERR_FAIL;
    {
        std::lock_guard<std::recursive_mutex> lock(
                p->m_deliverMutex); // waits for a running callback
        if (!p->m_replays.count(cloudId))
            return ZK_ERR_FAIL;
        // Erasing under the delivery lock means no replay frame for this identifier is delivered
        // after a stop returns.
        if (code == zkw::ReplayStop)
            p->m_replays.erase(cloudId);
    }
    return platformRequest(cloudId, code, zkw::OpReplayControl, std::to_string(param));
}

ZK_API int ZK_SendCommandById(const char *cloudId, int command, const char *text)
{
    // A null cloudId reaches platformRequest, which reports it as ZK_ERR_NOT_CONNECTED.
    return platformRequest(cloudId, command, zkw::OpCommand, text ? text : "");
}

} // extern "C"
