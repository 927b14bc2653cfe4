// The cloud platform: account log-in, the device list, on/off-line messages,
// watched streams by (identifier, stream), talk and commands by identifier.
#include "Clip.h"
#include "NvrSim.h"
#include "Sim.h"

#include "zentrik.h"
#include "zk_wire.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <thread>

namespace devsim {

namespace {

// Runs the simulator's cloud platform. runPlatform accepts connections, and each is served on its
// own detached thread. serve requires a login, then sends online notices and the device list in
// the order the simulator set, then loops over requests. Live watches, keyed by identifier and
// stream, and cloud replays, keyed by identifier, each run on their own thread and share the
// connection's socket; writeMutex serialises every write. They end through stop flags and joins
// when the client asks or the connection closes. Logged-in connections sit in g_conns under
// platformMutex for broadcasts and shutdown. Watch pairs one streaming thread with the stop flag
// it polls.
struct Watch
{
    // Set by stopWatches before the join. streamTo receives a pointer to it.
    std::atomic<bool> stop{false};
    std::thread thread;
};

// A replay by cloud identifier: control codes queued by the reader thread.
struct CloudReplay
{
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::pair<int, std::string>> codes;
    bool stop = false;
    std::thread thread;

    // Waits up to timeoutMs. It returns -1 once stopped, even with codes queued, 0 on a timeout
    // with nothing queued, and 1 with the oldest code. param is the text's leading integer, 0 when
    // it has none.
    int next(int timeoutMs, int &code, int &param, std::string &text)
    {
        std::unique_lock<std::mutex> lock(mutex);
        cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
            return stop || !codes.empty();
        });
        if (stop)
            return -1;
        if (codes.empty())
            return 0;
        code = codes.front().first;
        text = codes.front().second;
        param = std::atoi(text.c_str());
        codes.pop_front();
        return 1;
    }
    void end()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
            cv.notify_all();
        }
        if (thread.joinable())
            thread.join();
    }
};

struct PlatConn
{
    int fd = -1;
    std::mutex replayMutex; // guards replays
    std::map<std::string, std::shared_ptr<CloudReplay>> replays;

    // An empty id stops every replay. Replays are taken out under replayMutex but ended after it
    // is released, so the reader thread can still queue codes meanwhile.
    void stopReplay(const std::string &id)
    {
        std::vector<std::shared_ptr<CloudReplay>> stopped;
        {
            std::lock_guard<std::mutex> lock(replayMutex);
            for (auto it = replays.begin(); it != replays.end();) {
                if (id.empty() || it->first == id) {
                    stopped.push_back(it->second);
                    it = replays.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto &r : stopped)
            r->end();
    }
    std::mutex writeMutex; // serialises writes on fd
    std::mutex watchMutex; // guards watches
    std::map<std::pair<std::string, int>, std::shared_ptr<Watch>> watches;

    // Watch and replay threads and the reader all write on fd, and this lock keeps their messages
    // from interleaving.
    bool send(int code, const std::string &data)
    {
        std::lock_guard<std::mutex> lock(writeMutex);
        return zkw::sendMsg(fd, zkw::makeHeader(zkw::PlatMessage, code), data);
    }
    void stopWatches(const std::string &id)
    {
        std::vector<std::shared_ptr<Watch>> stopped;
        {
            std::lock_guard<std::mutex> lock(watchMutex);
            for (auto it = watches.begin(); it != watches.end();) {
                // Matches on the id only, so one id stops both of its streams.
                if (id.empty() || it->first.first == id) {
                    stopped.push_back(it->second);
                    it = watches.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto &w : stopped) {
            w->stop = true;
            if (w->thread.joinable())
                w->thread.join();
        }
    }
};

// Holds only connections that passed login.
std::vector<std::shared_ptr<PlatConn>> g_conns; // guarded by g_sim->platformMutex

std::string textData(const std::string &s)
{
    // The data carries a terminating NUL byte.
    return s + std::string(1, '\0');
}

// The identifier of the i-th listed recorder (from 1).
std::string listedRecorderId(int i)
{
    char id[16];
    // Five digits, zero-padded: 7 gives "LR00007".
    std::snprintf(id, sizeof id, "LR%05d", i);
    return id;
}

// A recorder channel's identifier on the platform (channels from 1).
std::string channelCloudId(const std::string &recorderId, int channel)
{
    // ("LR00007", 2) gives "LR00007-CH-2". Watch requests cut at "-CH-" to find the recorder.
    return recorderId + "-CH-" + std::to_string(channel);
}

std::string deviceList()
{
    std::string xml = "<DeviceList>\n";
    auto item = [&](const std::string &id,
                    const std::string &name,
                    const std::string &group,
                    const DeviceConfig &c,
                    const char *type) {
        xml += "  <Device><DevId>" + escapeXml(id) + "</DevId><DevName>" + escapeXml(name)
               + "</DevName><DevGroupName>" + escapeXml(group) + "</DevGroupName><LoginName>"
               + escapeXml(c.user) + "</LoginName><LoginPassword>" + escapeXml(c.password)
               + "</LoginPassword><DevType>" + type + "</DevType></Device>\n";
    };
    // Only platform devices with a cloud id are listed. A recorder appears only through its
    // channels, with type 200 and its name as group; other devices use type 100 in group
    // "Default".
    for (const auto &d : g_sim->devices) {
        const DeviceConfig &c = d->cfg;
        if (!c.platform || c.cloudId.empty())
            continue;
        if (c.kind == KindNvr) {
            for (int ch = 1; ch <= c.channels; ++ch)
                item(channelCloudId(c.cloudId, ch),
                     c.name + " CH" + std::to_string(ch),
                     c.name,
                     c,
                     "200");
        } else {
            item(c.cloudId, c.name, "Default", c, "100");
        }
    }
    const SimConfig &config = g_sim->config;
    // Listed recorders share a default-constructed config's credentials.
    const DeviceConfig listed; // the default user and password
    for (int i = 1; i <= config.listedRecorders; ++i) {
        const std::string id = listedRecorderId(i);
        const std::string name = "Listed recorder " + std::to_string(i);
        for (int ch = 1; ch <= config.listedRecorderChannels; ++ch)
            item(channelCloudId(id, ch), name + " CH" + std::to_string(ch), name, listed, "200");
    }
    return xml + "</DeviceList>\n";
}

void talkReply(PlatConn &conn, int code, const std::string &id, int result, const DeviceConfig *cfg)
{
    ZK_PlatformTalkReply r;
    std::memset(&r, 0, sizeof r);
    // Zeroing first and copying at most size-1 bytes keeps the id terminated.
    std::strncpy(r.id, id.c_str(), sizeof r.id - 1);
    r.result = result;
    // AAC only when the device's codec says so, otherwise G711A. Rate, bits and channels are
    // fixed.
    std::string type = cfg && cfg->audioCodec == "AAC" ? "AAC" : "G711A";
    std::strncpy(r.audioType, type.c_str(), sizeof r.audioType - 1);
    r.sampleRate = 8000;
    r.sampleBits = 16;
    r.channels = 1;
    conn.send(code, std::string(reinterpret_cast<const char *>(&r), sizeof r));
}

void serve(std::shared_ptr<PlatConn> conn)
{
    int fd = conn->fd;
    zkw::Header h;
    std::string body;
    // The first message must arrive within 10000 ms and be a login. Otherwise the connection ends
    // with no reply.
    if (zkw::waitReadable(fd, 10000) != 1 || !zkw::recvMsg(fd, h, body) || h.type != zkw::PlatLogin)
        return;
    zkw::Kv kv = zkw::kvDecode(body);
    int code = 0;
    {
        std::lock_guard<std::mutex> lock(g_sim->platformMutex);
        // platformRefuse overrides the credentials. The user is checked before the password.
        if (g_sim->platformRefuse)
            code = g_sim->platformRefuse;
        else if (zkw::kvGet(kv, "user") != g_sim->config.account.user)
            code = -122;
        else if (zkw::kvGet(kv, "password") != g_sim->config.account.password)
            code = -105;
        // Registered under the same lock that decided the code, so broadcasts reach only accepted
        // connections.
        if (code == 0)
            g_conns.push_back(conn);
    }
    {
        std::lock_guard<std::mutex> lock(conn->writeMutex);
        // Taken under writeMutex because a broadcast may already write to the registered
        // connection. A refused client gets its code, then the connection ends.
        if (!zkw::sendMsg(fd, zkw::makeHeader(zkw::PlatLoginAck, code)) || code != 0)
            return;
    }
    {
        std::set<std::string> offline;
        Sim::NoticeOrder order;
        {
            // Copies offline ids and notice order under the lock, then builds the notices without
            // holding it.
            std::lock_guard<std::mutex> lock(g_sim->platformMutex);
            offline = g_sim->cloudOffline;
            order = g_sim->platformNotices;
        }
        std::vector<std::string> online;
        for (const auto &d : g_sim->devices)
            if (d->cfg.platform && !d->cfg.cloudId.empty() && !offline.count(d->cfg.cloudId))
                for (const std::string &id : announcedCloudIds(d->cfg))
                    online.push_back(id);
        const SimConfig &config = g_sim->config;
        if (config.listedRecordersOnline)
            for (int i = 1; i <= config.listedRecorders; ++i) {
                const std::string id = listedRecorderId(i);
                online.push_back(id);
                for (int ch = 1; ch <= config.listedRecorderChannels; ++ch)
                    online.push_back(channelCloudId(id, ch));
            }
        // BeforeList sends every notice before the list, WithList half, any other order none. With
        // five ids and WithList, two come before the list and three after.
        const size_t before = order == Sim::NoticeOrder::BeforeList ? online.size()
                              : order == Sim::NoticeOrder::WithList ? online.size() / 2
                                                                    : 0;
        for (size_t i = 0; i < before; ++i)
            conn->send(ZK_PMSG_DEVICE_ONLINE, textData(online[i]));
        conn->send(ZK_PMSG_DEVICE_LIST, textData(deviceList()));
        for (size_t i = before; i < online.size(); ++i)
            conn->send(ZK_PMSG_DEVICE_ONLINE, textData(online[i]));
    }
    // Ends on quit or on a failed read, such as after dropPlatformConnections shuts the socket.
    while (!g_sim->quit.load() && zkw::recvMsg(fd, h, body)) {
        if (h.type == zkw::PlatWatch) {
            zkw::Kv w = zkw::kvDecode(body);
            std::string id = zkw::kvGet(w, "id");
            int stream = std::atoi(zkw::kvGet(w, "stream", "0").c_str());
            ChannelRef ref;
            bool offline;
            {
                std::lock_guard<std::mutex> lock(g_sim->platformMutex);
                // With no "-CH-" the whole id is looked up, so a plain device's own id is checked.
                offline = g_sim->cloudOffline.count(id.substr(0, id.find("-CH-"))) > 0;
            }
            // Unknown, offline, or a stream other than 0 or 1 gets a header with result -1 and no
            // thread.
            if (!g_sim->byCloudId(id, ref) || offline || stream < 0 || stream > 1) {
                ZK_PlatformStreamHeader ph;
                std::memset(&ph, 0, sizeof ph);
                std::strncpy(ph.id, id.c_str(), sizeof ph.id - 1);
                ph.result = -1;
                ph.stream = stream;
                conn->send(ZK_PMSG_STREAM_HEADER,
                           std::string(reinterpret_cast<const char *>(&ph), sizeof ph));
                continue;
            }
            auto watch = std::make_shared<Watch>();
            {
                std::lock_guard<std::mutex> lock(conn->watchMutex);
                auto key = std::make_pair(id, stream);
                auto old = conn->watches.find(key);
                // A repeat watch of the same id and stream is ignored, and the new Watch is
                // dropped unused.
                if (old != conn->watches.end())
                    continue; // already running
                conn->watches[key] = watch;
            }
            const LiveFormat format = liveFormat(*ref.device, stream);
            conn->send(ZK_PMSG_STREAM_HEADER,
                       platformStreamHeader(ref.device->cfg, format, id, stream));
            auto dev = ref.device;
            int channel = ref.channel;
            std::shared_ptr<PlatConn> c = conn;
            // Copies of the connection, device and watch pointers keep them alive while the thread
            // streams.
            watch->thread = std::thread([c, dev, id, stream, channel, watch, format] {
                streamTo(c->fd,
                         dev->cfg,
                         format,
                         stream,
                         channel,
                         dev,
                         id,
                         &c->writeMutex,
                         &watch->stop);
            });
        } else if (h.type == zkw::PlatUnwatch) {
            conn->stopWatches(zkw::kvGet(zkw::kvDecode(body), "id"));
        } else if (h.type == zkw::PlatRequest && body.size() >= 32) {
            // Requests carry a 32-byte id field, then the text.
            std::string id = zkw::idFromField(body.data(), 32);
            std::string text = body.substr(32);
            ChannelRef ref;
            bool found = g_sim->byCloudId(id, ref);
            if (h.arg2 == zkw::OpTalkOpen) {
                talkReply(*conn,
                          ZK_PMSG_TALK_OPEN,
                          id,
                          found && ref.device->cfg.audio ? 0 : -1,
                          found ? &ref.device->cfg : nullptr);
            } else if (h.arg2 == zkw::OpTalkClose) {
                talkReply(*conn,
                          ZK_PMSG_TALK_CLOSE,
                          id,
                          found ? 0 : -1,
                          found ? &ref.device->cfg : nullptr);
            } else if (h.arg2 == zkw::OpReplayStart) {
                // A new replay of the same id ends the old one first.
                conn->stopReplay(id);
                ZK_CloudReplayHeader rh;
                std::memset(&rh, 0, sizeof rh);
                std::strncpy(rh.id, id.c_str(), sizeof rh.id - 1);
                if (!found) {
                    std::snprintf(rh.text, sizeof rh.text, "result=-1 time=%s", text.c_str());
                    conn->send(ZK_PMSG_REPLAY_HEADER,
                               std::string(reinterpret_cast<const char *>(&rh), sizeof rh));
                    continue;
                }
                auto replay = std::make_shared<CloudReplay>();
                {
                    std::lock_guard<std::mutex> lock(conn->replayMutex);
                    conn->replays[id] = replay;
                }
                std::shared_ptr<PlatConn> c = conn;
                auto dev = ref.device;
                // The replay and map calls take ref.channel + 1.
                int channel = ref.channel + 1;
                // mutable lets the thread fill its own copy of rh before sending the header.
                replay->thread = std::thread([c, dev, channel, id, text, replay, rh]() mutable {
                    const std::string idField = zkw::idField(id);
                    ArchiveOutput out
                            = [c, idField](bool audio, const Packet &pkt, double ts, uint32_t) {
                                  // Each frame carries the id field, the 8 bytes of the timestamp
                                  // double, then the packet data.
                                  std::string body = idField;
                                  body.append(reinterpret_cast<const char *>(&ts), 8);
                                  body += pkt.data;
                                  std::lock_guard<std::mutex> lock(c->writeMutex);
                                  return zkw::sendMsg(c->fd,
                                                      zkw::makeHeader(zkw::PlatFrame,
                                                                      audio ? 0 : (pkt.key ? 1 : 0),
                                                                      0,
                                                                      0,
                                                                      0,
                                                                      uint16_t(zkw::kReplayFrame
                                                                               | (audio ? 1 : 0))),
                                                      body);
                              };
                    ArchiveControl control
                            = [replay](int timeoutMs, int &code, int &param, std::string &t) {
                                  return replay->next(timeoutMs, code, param, t);
                              };
                    // The callback sends the result header, with the media header copied in only
                    // when the result is 0.
                    runCloudReplay(dev, channel, text, out, control, [&](int result) {
                        std::snprintf(
                                rh.text, sizeof rh.text, "result=%d time=%s", result, text.c_str());
                        if (result == 0) {
                            std::string mh = mediaHeader(dev->cfg, 0);
                            std::memcpy(&rh.media, mh.data(), sizeof rh.media);
                        }
                        c->send(ZK_PMSG_REPLAY_HEADER,
                                std::string(reinterpret_cast<const char *>(&rh), sizeof rh));
                    });
                });
            } else if (h.arg2 == zkw::OpReplayControl) {
                if (h.arg == zkw::ReplayStop) {
                    conn->stopReplay(id);
                    continue;
                }
                // Locks replayMutex before the replay's own mutex. Codes for an id with no replay
                // are dropped.
                std::lock_guard<std::mutex> lock(conn->replayMutex);
                auto it = conn->replays.find(id);
                if (it != conn->replays.end()) {
                    std::lock_guard<std::mutex> rl(it->second->mutex);
                    it->second->codes.emplace_back(h.arg, text);
                    it->second->cv.notify_all();
                }
            } else if (found && (h.arg2 == zkw::OpRecordDay || h.arg2 == zkw::OpRecordMonth)) {
                // 8251: id at 0, minute map from 36; 8268: id at 0, "yyyyMM:" and the day string
                // from 36.
                std::string data = zkw::idField(id) + std::string(4, '\0');
                // Four zero bytes follow the id field before the map text.
                if (h.arg2 == zkw::OpRecordDay)
                    data += dayMapText(ref.channel + 1, text);
                else
                    data += text.substr(0, std::min<size_t>(text.size(), 6)) + ":"
                            + monthMapText(ref.channel + 1, text);
                conn->send(h.arg2 == zkw::OpRecordDay ? ZK_PMSG_DAY_MAP : ZK_PMSG_MONTH_MAP,
                           textData(data));
            } else if (found) {
                std::string reply;
                {
                    // The device mutex is held while the store or recorder block is read.
                    std::lock_guard<std::mutex> lock(ref.device->m);
                    if (h.arg == 1012 && ref.device->cfg.kind == KindNvr) {
                        reply = recorderPlatformInfo(*ref.device);
                    } else {
                        auto it = ref.device->store.find(h.arg);
                        if (it != ref.device->store.end())
                            reply = it->second;
                    }
                }
                // The reply uses the request's own number as its code, with an empty body when
                // nothing is stored.
                conn->send(h.arg, textData(reply));
            }
        } else if (h.type == zkw::PlatTalkData && body.size() >= 32 + sizeof(zkw::TalkWire)) {
            std::lock_guard<std::mutex> lock(g_sim->platformMutex);
            // Talk frames are only counted per id.
            ++g_sim->platformTalkFrames[zkw::idFromField(body.data(), 32)];
        }
    }
}

} // namespace

std::vector<std::string> announcedCloudIds(const DeviceConfig &c)
{
    // A recorder is listed by its channels: their states are announced with
    // the recorder's own.
    std::vector<std::string> ids{c.cloudId};
    // The recorder's own id comes first, then one per channel from 1.
    if (c.kind == KindNvr)
        for (int ch = 1; ch <= c.channels; ++ch)
            ids.push_back(channelCloudId(c.cloudId, ch));
    return ids;
}

void broadcastPlatform(int code, const std::string &data)
{
    std::vector<std::shared_ptr<PlatConn>> conns;
    {
        std::lock_guard<std::mutex> lock(g_sim->platformMutex);
        // Copies the list, so sends happen without holding platformMutex.
        conns = g_conns;
    }
    for (auto &c : conns)
        c->send(code, textData(data));
}

void dropPlatformConnections()
{
    std::lock_guard<std::mutex> lock(g_sim->platformMutex);
    // Each connection's thread sees its reads fail and ends it.
    for (auto &c : g_conns)
        ::shutdown(c->fd, SHUT_RDWR);
}

void runPlatform(int listenFd)
{
    while (!g_sim->quit.load()) {
        // The 200 ms poll lets the loop notice quit.
        if (zkw::waitReadable(listenFd, 200) != 1)
            continue;
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        auto conn = std::make_shared<PlatConn>();
        conn->fd = fd;
        std::thread([conn] {
            serve(conn);
            ::shutdown(conn->fd, SHUT_RDWR);
            conn->stopWatches(std::string());
            conn->stopReplay(std::string());
            {
                std::lock_guard<std::mutex> lock(g_sim->platformMutex);
                g_conns.erase(std::remove(g_conns.begin(), g_conns.end(), conn), g_conns.end());
            }
            ::close(conn->fd);
        }).detach();
    }
}

} // namespace devsim
