// Cloud platform: one connection, one reader thread. Watches and talk are
// keyed by cloud identifier; deliveries for an identifier happen under
// m_deliverMutex so that ZK_RemoveWatch can promise silence on return.
#include "zk_internal.h"

#include <map>
#include <set>

namespace zk {
namespace {

class Platform : public Worker
{
public:
    bool send(uint16_t type, int arg, int arg2, const std::string &body)
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        int f = fd();
        return f >= 0 && zkw::sendMsg(f, zkw::makeHeader(type, arg, arg2), body);
    }
    void adopt(int f) { setFd(f); }
    void closeSocket()
    {
        std::lock_guard<std::mutex> lock(m_writeMutex);
        closeFd();
    }

    std::recursive_mutex m_deliverMutex; // held while a callback runs; guards m_watches
    std::map<std::string, std::set<int>> m_watches;
    std::set<std::string> m_replays; // cloud replays under way (guarded by m_deliverMutex)
    std::mutex m_talkMutex;              // guards m_talk
    std::set<std::string> m_talk;

protected:
    void run() override;

private:
    std::mutex m_writeMutex;
};

// The platform stream header in the form the record writer takes.
ZK_MediaHeader mediaHeaderOf(const ZK_PlatformStreamHeader &ph)
{
    ZK_MediaHeader mh;
    std::memset(&mh, 0, sizeof mh);
    std::memcpy(mh.magic, "ZKMH", 4);
    mh.version = 1;
    mh.hasVideo = ph.video.name[0] ? 1 : 0;
    std::memcpy(mh.video.name, ph.video.name, sizeof mh.video.name);
    mh.video.name[sizeof mh.video.name - 1] = 0;
    mh.video.width = ph.video.width;
    mh.video.height = ph.video.height;
    mh.video.frameRate = ph.video.frameRate;
    mh.video.keyInterval = ph.video.keyInterval;
    int n = std::max(0, std::min(ph.video.extraLength, int(sizeof mh.video.extra)));
    std::memcpy(mh.video.extra, ph.video.extra, size_t(n));
    mh.video.extraLength = n;
    mh.hasAudio = (ph.streamType == 257 && ph.audio.name[0]) ? 1 : 0;
    if (mh.hasAudio) {
        std::memcpy(mh.audio.name, ph.audio.name, sizeof mh.audio.name);
        mh.audio.name[sizeof mh.audio.name - 1] = 0;
        mh.audio.sampleRate = ph.audio.sampleRate;
        mh.audio.sampleBits = ph.audio.sampleBits;
        mh.audio.channels = ph.audio.channels;
        mh.audio.frameSamples = ph.audio.frameSamples;
    }
    return mh;
}

std::mutex g_platformMutex; // guards g_platform (the pointer, not the object)
std::shared_ptr<Platform> g_platform;

std::shared_ptr<Platform> platform()
{
    std::lock_guard<std::mutex> lock(g_platformMutex);
    return g_platform;
}

void Platform::run()
{
    int f = fd();
    zkw::Header h;
    std::string body;
    while (!stopping()) {
        int r = zkw::recvMsgWithin(f, 500, h, body);
        if (r < 0)
            break;
        if (r == 0)
            continue;
        std::lock_guard<std::recursive_mutex> lock(m_deliverMutex);
        if (stopping())
            break;
        if (h.type == zkw::PlatMessage) {
            if (h.arg == ZK_PMSG_STREAM_HEADER && body.size() >= sizeof(ZK_PlatformStreamHeader)) {
                std::string id = zkw::idFromField(body.data(), body.size());
                int stream = reinterpret_cast<const ZK_PlatformStreamHeader *>(body.data())->stream;
                auto it = m_watches.find(id);
                if (it == m_watches.end() || !it->second.count(stream))
                    continue; // removed meanwhile
                saveHeader("c" + id, stream,
                           mediaHeaderOf(*reinterpret_cast<const ZK_PlatformStreamHeader *>(body.data())));
            }
            if (h.arg == ZK_PMSG_REPLAY_HEADER && body.size() >= sizeof(ZK_CloudReplayHeader)) {
                // A replay can be saved as a live stream is (manual recording in playback).
                const auto *rh = reinterpret_cast<const ZK_CloudReplayHeader *>(body.data());
                std::string id = zkw::idFromField(body.data(), body.size());
                if (!m_replays.count(id))
                    continue; // stopped meanwhile
                if (rh->media.hasVideo)
                    saveHeader("c" + id, 0, rh->media);
            }
            if (h.arg == ZK_PMSG_TALK_CLOSE || (h.arg == ZK_PMSG_TALK_OPEN && body.size() >= 36 &&
                                                reinterpret_cast<const ZK_PlatformTalkReply *>(body.data())->result)) {
                std::lock_guard<std::mutex> tl(m_talkMutex);
                m_talk.erase(zkw::idFromField(body.data(), body.size()));
            }
            body.push_back('\0'); // texts arrive NUL-terminated; length excludes it
            callPlatformMessage(h.arg, body.data(), int(body.size() - 1));
        } else if (h.type == zkw::PlatFrame && body.size() >= 40) {
            std::string id = zkw::idFromField(body.data(), 32);
            if (h.flags & zkw::kReplayFrame) {
                if (!m_replays.count(id))
                    continue;
            } else {
                auto it = m_watches.find(id);
                if (it == m_watches.end() || !it->second.count(h.arg2))
                    continue;
            }
            ZK_FrameInfo fi{};
            fi.frameType = (h.flags & 1) ? 0 : h.arg;
            fi.stream = h.arg2;
            std::memcpy(&fi.timestamp, body.data() + 32, 8);
            saveFrame("c" + id, h.arg2, !(h.flags & 1), body.data() + 40, int(body.size() - 40), fi.frameType != 0,
                      fi.timestamp);
            callPlatformData(id.c_str(), (h.flags & 1) ? ZK_DATA_AUDIO : ZK_DATA_VIDEO, body.data() + 40,
                             int(body.size() - 40), &fi);
        }
    }
    closeSocket(); // later requests fail at once
    logf(2, "platform connection closed");
}

} // namespace

int platformRequest(const char *id, int command, int op, const std::string &text)
{
    auto p = platform();
    if (!p || !id)
        return ZK_ERR_NOT_CONNECTED;
    return p->send(zkw::PlatRequest, command, op, zkw::idField(id) + text) ? ZK_OK : ZK_ERR_NOT_CONNECTED;
}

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

ZK_API int ZK_LoginPlatform(const char *user, const char *password, const char *host, int port,
                            const char *clientVersion, const char *extra)
{
    if (!initialised())
        return -201;
    if (!user || !password || !host)
        return -101;
    int p = envInt("ZENTRIK_PLATFORM_PORT", port);
    sockaddr_in a;
    if (!zkw::parseAddress(host, p, a)) {
        // Not an address: a device identifier, reached through the platform
        // session that is already open (the playback side logs in this way).
        if (platform())
            return 0;
        return -103;
    }
    if (!zkw::isLoopback(a)) {
        logf(0, "ZK_LoginPlatform: %s is not a loopback address", host);
        return -101;
    }
    stopPlatform();
    int f = zkw::connectTo(host, p, 3000);
    if (f < 0)
        return -102;
    zkw::Kv kv{{"user", user}, {"password", password}, {"version", clientVersion ? clientVersion : ""}};
    zkw::Header h;
    std::string body;
    if (!zkw::sendMsg(f, zkw::makeHeader(zkw::PlatLogin), zkw::kvEncode(kv))) {
        ::close(f);
        return -102;
    }
    if (zkw::waitReadable(f, 5000) != 1 || !zkw::recvMsg(f, h, body) || h.type != zkw::PlatLoginAck) {
        ::close(f);
        return -119;
    }
    if (h.arg != 0) {
        ::close(f);
        return h.arg;
    }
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
    auto p = platform();
    if (!p || !cloudId || !*cloudId)
        return ZK_ERR_NOT_CONNECTED;
    {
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
        std::lock_guard<std::recursive_mutex> lock(p->m_deliverMutex); // waits for a running callback
        if (!p->m_watches.erase(cloudId))
            return ZK_ERR_FAIL;
    }
    zkw::Kv kv{{"id", cloudId}};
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
    if (!frame.data || frame.length == 0 || frame.length > (1u << 20))
        return ZK_ERR_FAIL;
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
    if (!time || std::strlen(time) < 14)
        return ZK_ERR_FAIL;
    {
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
    if (code < zkw::ReplayResume || code > zkw::ReplayStep)
        return ZK_ERR_FAIL;
    {
        std::lock_guard<std::recursive_mutex> lock(p->m_deliverMutex); // waits for a running callback
        if (!p->m_replays.count(cloudId))
            return ZK_ERR_FAIL;
        if (code == zkw::ReplayStop)
            p->m_replays.erase(cloudId);
    }
    return platformRequest(cloudId, code, zkw::OpReplayControl, std::to_string(param));
}

ZK_API int ZK_SendCommandById(const char *cloudId, int command, const char *text)
{
    return platformRequest(cloudId, command, zkw::OpCommand, text ? text : "");
}

} // extern "C"
