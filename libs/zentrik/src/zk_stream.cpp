// Live streams: one media connection and one thread per stream handle. The
// thread delivers the stream header (type 2) and then the frames; after a
// loss it reconnects and starts again with a header.
#include "zk_internal.h"
#include "zk_reader.h"

#include <map>

namespace zk {
namespace {

// Per-handle stream worker; startStream fills every field before Worker::start, and run() then
// reads them on the worker's thread.
class Stream : public Worker
{
public:
    int handle = 0;
    std::string host; // immutable after start
    int mediaPort = 0;
    std::string user;
    std::string password;
    int word = 0;
    int streamIndex = 0;
    ZK_StreamDataCallback cb = nullptr;
    void *userPtr = nullptr;

    // Key for saveHeader, saveFrame and forgetSaved, built from the handle: handle 7 gives "s7".
    std::string saveKey() const { return "s" + std::to_string(handle); }

protected:
    void run() override;

private:
    // Returns false without calling cb once stopping() is true; the frame loop treats false as its
    // end.
    bool deliver(int type, const char *data, int length, ZK_FrameInfo *fi)
    {
        if (stopping())
            return false;
        cb(handle, type, data, length, fi);
        return true;
    }
};

std::mutex g_streamsMutex; // guards g_streams
// Shared ownership lets stopStream erase the entry and still stop the Stream outside the lock.
std::map<int, std::shared_ptr<Stream>> g_streams;

void Stream::run()
{
    // Each pass connects, handshakes and reads frames until the connection is lost, then waits
    // reconnectMs; a false result from pause ends the thread.
    while (!stopping()) {
        // 3000 ms connect time-out; on failure the pass goes straight to the pause and retries.
        int f = zkw::connectTo(host, devicePort(mediaPort), 3000);
        if (f >= 0) {
            setFd(f);
            zkw::Kv kv{{"user", user}, {"password", password}, {"word", std::to_string(word)}};
            zkw::Header h;
            std::string body;
            // Handshake: StreamOpen carrying the credentials and word, up to 5000 ms for a reply,
            // which must be a StreamHeader.
            bool ok = zkw::sendMsg(f, zkw::makeHeader(zkw::StreamOpen), zkw::kvEncode(kv))
                      && zkw::waitReadable(f, 5000) == 1 && zkw::recvMsg(f, h, body)
                      && h.type == zkw::StreamHeader;
            // A nonzero arg is a refusal; it is logged and the thread retries after the pause.
            if (ok && h.arg != 0) {
                logf(1, "stream %d: refused by %s (%d)", handle, host.c_str(), h.arg);
                ok = false;
            }
            ZK_MediaHeader header;
            if (ok && readMediaHeader(body, header)) {
                WireClock clock("stream " + std::to_string(handle));
                // One FrameInfo serves the header and every frame; stream and user are set once,
                // and the header's timestamp is the local clock.
                ZK_FrameInfo fi{};
                fi.stream = streamIndex;
                fi.timestamp = nowMs();
                fi.user = userPtr;
                saveHeader(saveKey(), streamIndex, header);
                deliver(ZK_DATA_HEADER,
                        reinterpret_cast<const char *>(&header),
                        int(sizeof header),
                        &fi);
                // The 500 ms wait lets the stop flag be checked twice a second; r < 0 (closed or
                // malformed) leaves to reconnect.
                while (!stopping()) {
                    int r = zkw::recvMsgWithin(f, 500, h, body);
                    if (r < 0)
                        break;
                    if (r == 0)
                        continue; // a stalled stream stays open; the caller decides
                    FrameRecord frame;
                    // Messages readFrame rejects are skipped, not treated as a loss.
                    if (!readFrame(h, body, frame))
                        continue;
                    fi.frameType = frame.frameType;
                    fi.timestamp = clock.check(frame.timestampMs);
                    fi.sequence = frame.sequence;
                    // Saved as video when not audio, and as a key frame when frameType is nonzero.
                    saveFrame(saveKey(),
                              streamIndex,
                              !frame.audio,
                              frame.data,
                              frame.length,
                              fi.frameType != 0,
                              fi.timestamp);
                    if (!deliver(frame.audio ? ZK_DATA_AUDIO : ZK_DATA_VIDEO,
                                 frame.data,
                                 frame.length,
                                 &fi))
                        break;
                }
            }
            // Reached after every successful connect, whether the handshake passed or not.
            closeFd();
        }
        if (!pause(reconnectMs()))
            break;
    }
}

// "ndx://host" or a plain host.
std::string hostOfUrl(const char *url)
{
    std::string u = url ? url : "";
    auto p = u.find("://");
    if (p != std::string::npos)
        u = u.substr(p + 3);
    auto slash = u.find('/');
    if (slash != std::string::npos)
        u = u.substr(0, slash);
    return u;
}

int startStream(int login,
                const char *url,
                const char *user,
                const char *password,
                ZK_StreamDataCallback cb,
                const ZK_StreamParam *param)
{
    // Zero is the failure result; real handles come from newHandle.
    if (!initialised() || !cb || !param)
        return 0;
    SessionInfo info;
    bool haveSession = sessionInfo(login, info);
    auto s = std::make_shared<Stream>();
    // A non-empty url overrides the session's address; without a session, info keeps its defaults.
    s->host = (url && *url) ? hostOfUrl(url) : info.address;
    if (s->host.empty())
        return 0;
    sockaddr_in a;
    // Port 1 only lets parseAddress succeed; the host must be a 127.x.x.x address.
    if (!zkw::parseAddress(s->host, 1, a) || !zkw::isLoopback(a)) {
        logf(0, "stream: %s is not a loopback address", s->host.c_str());
        return 0;
    }
    // Null user or password falls back to the session's, or to empty without a session.
    s->user = user ? user : (haveSession ? info.user : "");
    s->password = password ? password : (haveSession ? info.password : "");
    s->mediaPort = param->mediaPort > 0 ? param->mediaPort : 554;
    s->word = param->streamWord;
    // Bit 0x20000 selects the second byte: word 0x20305 gives index 3, word 0x0105 gives 5.
    s->streamIndex = (s->word & 0x20000) ? ((s->word >> 8) & 0xFF) : (s->word & 0xFF);
    s->cb = cb;
    s->userPtr = param->user;
    s->handle = newHandle();
    {
        std::lock_guard<std::mutex> lock(g_streamsMutex);
        // Registered before the thread starts, so stopStream can already find it.
        g_streams[s->handle] = s;
    }
    Worker::start(s);
    return s->handle;
}

int stopStream(int handle)
{
    std::shared_ptr<Stream> s;
    {
        std::lock_guard<std::mutex> lock(g_streamsMutex);
        auto it = g_streams.find(handle);
        // Unknown or already stopped handles give ZK_ERR_FAIL.
        if (it == g_streams.end())
            return ZK_ERR_FAIL;
        s = it->second;
        g_streams.erase(it);
    }
    s->stop();
    // Saved data is dropped only after the worker has been stopped.
    forgetSaved(s->saveKey());
    return ZK_OK;
}

} // namespace

void stopAllStreams()
{
    std::map<int, std::shared_ptr<Stream>> all;
    {
        std::lock_guard<std::mutex> lock(g_streamsMutex);
        // Swapping empties the map under the lock; the workers are stopped outside it, and their
        // saved data is not forgotten here.
        all.swap(g_streams);
    }
    for (auto &e : all)
        e.second->stop();
}

} // namespace zk

using namespace zk;

extern "C" {

ZK_API int ZK_RealPlay(int loginHandle, ZK_StreamDataCallback cb, const ZK_StreamParam *param)
{
    // Host and credentials all come from the log-in session.
    return startStream(loginHandle, nullptr, nullptr, nullptr, cb, param);
}

ZK_API int ZK_RealPlayEx(int loginHandle,
                         const char *url,
                         const char *user,
                         const char *password,
                         ZK_StreamDataCallback cb,
                         const ZK_StreamParam *param)
{
    return startStream(loginHandle, url, user, password, cb, param);
}

ZK_API int ZK_RealPlayNvr(int loginHandle,
                          const char *url,
                          const char *user,
                          const char *password,
                          ZK_StreamDataCallback cb,
                          const ZK_StreamParam *param)
{
    return startStream(loginHandle, url, user, password, cb, param);
}

ZK_API int ZK_StopRealPlay(int streamHandle)
{
    return stopStream(streamHandle);
}
ZK_API int ZK_StopRealPlayNvr(int streamHandle)
{
    return stopStream(streamHandle);
}

} // extern "C"
