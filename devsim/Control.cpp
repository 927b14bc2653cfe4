// Fault-injection and inspection channel: a line protocol on a loopback TCP
// port. One command per line, one answer line per command ("ok ..." or
// "error ..."). The command list is in devsim/README.md.
#include "ConfigSim.h"
#include "NvrSim.h"
#include "Sim.h"

#include "zentrik.h"
#include "zk_wire.h"

#include <sstream>
#include <thread>

namespace devsim {

// Only the exact lowercase spellings "on", "1" and "true" count as on, so "ON", "yes" or a missing
// argument all switch a fault off.
bool isOnText(const std::string &v)
{
    return v == "on" || v == "1" || v == "true";
}

namespace {

// Every answer must be a single line, so a stored XML block that spans lines is flattened with
// spaces before it goes back; otherwise the client would read its later lines as answers to later
// commands.
std::string oneLine(std::string s)
{
    for (char &c : s)
        if (c == '\n' || c == '\r')
            c = ' ';
    return s;
}

// The offline set is changed under platformMutex, but the broadcasts go out after that lock is
// released. When a platform device uses this cloud id, the notice goes to every id
// announcedCloudIds gives for it instead of only the bare id. If several devices match, the last
// one in g_sim->devices decides the list.
void setCloudState(const std::string &id, bool online)
{
    {
        std::lock_guard<std::mutex> lock(g_sim->platformMutex);
        if (online)
            g_sim->cloudOffline.erase(id);
        else
            g_sim->cloudOffline.insert(id);
    }
    std::vector<std::string> ids{id};
    for (const auto &d : g_sim->devices)
        if (d->cfg.platform && d->cfg.cloudId == id)
            ids = announcedCloudIds(d->cfg);
    for (const std::string &each : ids)
        broadcastPlatform(online ? ZK_PMSG_DEVICE_ONLINE : ZK_PMSG_DEVICE_OFFLINE, each);
}

// The line is split into at most four whitespace-separated tokens, and missing ones stay empty.
// For example, "channel cam1 3 on" gives cmd=channel, key=cam1, a1=3 and a2=on. Commands are tried
// in a fixed order: ping, then the config and recorder handlers on the raw line, then the global
// commands, and last the per-device commands that need key to name a known device.
std::string execute(const std::string &line)
{
    std::istringstream in(line);
    std::string cmd, key, a1, a2;
    in >> cmd >> key >> a1 >> a2;
    if (cmd == "ping")
        return "ok";
    std::string configAnswer;
    // Both handlers see the whole line before anything below, so a command either of them claims
    // never reaches the branches that follow.
    if (executeConfigControl(line, configAnswer) || executeRecorderControl(line, configAnswer))
        return configAnswer;
    if (cmd == "quit") {
        // The accept loop in runControl and every serve loop poll this flag at 200 ms intervals,
        // so they all wind down within that time.
        g_sim->quit = true;
        return "ok";
    }
    if (cmd == "platform-refuse") {
        std::lock_guard<std::mutex> lock(g_sim->platformMutex);
        // atoi turns a non-numeric argument into 0.
        g_sim->platformRefuse = std::atoi(key.c_str());
        return "ok";
    }
    if (cmd == "platform-notices") {
        Sim::NoticeOrder order;
        if (key == "before")
            order = Sim::NoticeOrder::BeforeList;
        else if (key == "with")
            order = Sim::NoticeOrder::WithList;
        else if (key == "after")
            order = Sim::NoticeOrder::AfterList;
        else
            return "error before, with or after";
        std::lock_guard<std::mutex> lock(g_sim->platformMutex);
        g_sim->platformNotices = order;
        return "ok";
    }
    if (cmd == "platform-drop") {
        dropPlatformConnections();
        return "ok";
    }
    if (cmd == "search-fail-index") {
        std::lock_guard<std::mutex> lock(g_sim->platformMutex);
        g_sim->searchFailIndex = std::atoi(key.c_str());
        return "ok";
    }
    if (cmd == "max-replays" || cmd == "replay") {
        auto d = g_sim->find(key);
        if (!d)
            return "error unknown device";
        std::lock_guard<std::mutex> lock(d->m);
        if (cmd == "max-replays") {
            // A negative or non-numeric count becomes 0.
            d->maxArchive = std::max(0, std::atoi(a1.c_str()));
            return "ok";
        }
        return "ok active=" + std::to_string(d->activeArchive) + " " + d->replayState;
    }
    // The id is used as given and need not belong to any configured device.
    if (cmd == "cloud-offline" || cmd == "cloud-online") {
        setCloudState(key, cmd == "cloud-online");
        return "ok";
    }
    if (cmd == "platform-talk") {
        std::lock_guard<std::mutex> lock(g_sim->platformMutex);
        // operator[] adds a zero entry for an id it has not seen, so an unknown id answers "ok
        // frames=0" and never an error.
        return "ok frames=" + std::to_string(g_sim->platformTalkFrames[key]);
    }
    // Every command below this point needs key to name a device.
    auto d = g_sim->find(key);
    if (!d)
        return "error unknown device '" + key + "'";
    if (cmd == "offline" || cmd == "online") {
        bool on = cmd == "online";
        {
            std::lock_guard<std::mutex> lock(d->m);
            // Clearing online makes runDeviceListeners close the device's ports on its next pass.
            // setCloudState runs only after d->m is released.
            d->online = on;
            if (!on)
                d->dropConnections();
        }
        if (d->cfg.platform && !d->cfg.cloudId.empty())
            setCloudState(d->cfg.cloudId, on);
        return "ok";
    }
    if (cmd == "reboot") {
        rebootDevice(d, false);
        return "ok";
    }
    if (cmd == "channel") {
        // The states are copied while the lock is held, because pushStatus takes d->m itself and
        // would deadlock if it were called inside this block.
        std::string states;
        {
            std::lock_guard<std::mutex> lock(d->m);
            // Channels are 1-based on this channel: "channel nvr1 1 off" changes index 0.
            // channelStates is empty for anything but a recorder, so every channel number is an
            // error for a camera.
            int ch = std::atoi(a1.c_str()) - 1;
            if (ch < 0 || size_t(ch) >= d->channelStates.size())
                return "error channel";
            d->channelStates[size_t(ch)] = isOnText(a2) ? '1' : '0';
            states = d->channelStates;
        }
        d->pushStatus(51, states); // logged-in clients see the change at once
        return "ok";
    }
    // Every remaining command, including the read-only ones, runs entirely under the device lock.
    std::lock_guard<std::mutex> lock(d->m);
    Faults &f = d->faults;
    if (cmd == "drop" && a1 == "replay") {
        // Only the replays of one channel break off; the log-in stays.
        const auto it = d->replaySockets.find(std::atoi(a2.c_str()));
        if (it == d->replaySockets.end() || it->second.empty())
            return "error no replay";
        // shutdown only breaks these sockets. The threads that own them still close them.
        for (int fd : it->second)
            ::shutdown(fd, SHUT_RDWR);
    } else if (cmd == "drop") {
        // This also bumps generation, so the listener loop closes and rebinds the device's ports.
        d->dropConnections();
    } else if (cmd == "refuse-login") {
        f.refuseLogin = isOnText(a1);
    } else if (cmd == "wrong-password") {
        f.wrongPassword = isOnText(a1);
    } else if (cmd == "stall") {
        f.stall = isOnText(a1);
    } else if (cmd == "corrupt") {
        f.corruptFrames = std::max(0, std::atoi(a1.c_str()));
    } else if (cmd == "slow") {
        f.slowMs = std::max(0, std::atoi(a1.c_str()));
    } else if (cmd == "reorder") {
        f.reorder = isOnText(a1);
    } else if (cmd == "search-bad") {
        f.searchBadRead = isOnText(a1);
    } else if (cmd == "refuse-net") {
        f.refuseNet = isOnText(a1);
    } else if (cmd == "refuse-restore") {
        f.refuseRestore = isOnText(a1);
    } else if (cmd == "burst") {
        f.burstFrames = std::max(0, std::atoi(a1.c_str()));
    } else if (cmd == "refuse-upload") {
        f.refuseUpload = isOnText(a1);
    } else if (cmd == "upload-rate") {
        // The word "stall" selects kUploadStalled. Any other text is read as a number, and a
        // non-number gives 0.
        d->uploadRateKiBps = a1 == "stall" ? kUploadStalled : std::max(0, std::atoi(a1.c_str()));
    } else if (cmd == "talk") {
        return "ok open=" + std::to_string(d->talkOpen ? 1 : 0) + " frames="
               + std::to_string(d->talkFrames) + " bytes=" + std::to_string(d->talkBytes);
    } else if (cmd == "presets") {
        std::string out;
        // The preset numbers are joined with commas, so presets 1 and 4 answer "ok 1,4", and a
        // channel with none answers "ok ".
        for (int p : d->presets[std::atoi(a1.c_str())])
            out += (out.empty() ? "" : ",") + std::to_string(p);
        return "ok " + out;
    } else if (cmd == "ptz") {
        return "ok " + d->lastPtz[std::atoi(a1.c_str())];
    } else if (cmd == "config") {
        const std::string block = configReplyText(*d, std::atoi(a1.c_str()));
        // A block number with no reply text is reported as an error, not as an empty ok.
        return block.empty() ? "error no block" : "ok " + oneLine(block);
    } else if (cmd == "address") {
        return "ok " + d->address;
    } else if (cmd == "streams") {
        return "ok open=" + std::to_string(d->liveStreamsOpen)
               + " started=" + std::to_string(d->liveStreamsStarted);
    } else if (cmd == "state") {
        return std::string("ok online=") + (d->online ? "1" : "0")
               + " connections=" + std::to_string(d->connections.size());
    } else {
        return "error unknown command '" + cmd + "'";
    }
    // Commands that only set a fault or drop sockets reach here and answer a plain ok.
    return "ok";
}

// Received bytes pile up in pending until a newline completes a command. A trailing CR is stripped
// so CRLF clients work, and blank lines get no answer. The loop ends on quit, on peer close or a
// recv error, on a failed send, or when more than 64 KiB of text arrives without a newline.
void serve(int fd)
{
    std::string pending;
    char buf[1024];
    while (!g_sim->quit.load()) {
        if (zkw::waitReadable(fd, 200) != 1)
            continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        pending.append(buf, size_t(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty())
                continue;
            std::string answer = execute(line) + "\n";
            if (!zkw::sendAll(fd, answer.data(), answer.size()))
                return;
        }
        if (pending.size() > 65536)
            break;
    }
}

} // namespace

// Each accepted client gets its own detached thread, which closes its socket when serve returns.
// Failed accepts are skipped and the loop keeps listening.
void runControl(int listenFd)
{
    while (!g_sim->quit.load()) {
        if (zkw::waitReadable(listenFd, 200) != 1)
            continue;
        int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::thread([fd] {
            serve(fd);
            ::close(fd);
        }).detach();
    }
}

} // namespace devsim
