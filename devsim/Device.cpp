// Simulated devices: configuration store, listeners and the control
// connection (log-in, requests, PTZ, talk, reboot).
#include "ConfigSim.h"
#include "NvrSim.h"
#include "Sim.h"

#include "zk_wire.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <cstring>
#include <thread>

namespace devsim {

// templateRoot checks this pointer for null, but most other functions here dereference it
// directly, so it must be set before devices are built or served.
Sim *g_sim = nullptr;

namespace {
std::string kindDir(int kind)
{
    // Every kind other than KindNvr reads the camera templates.
    return kind == KindNvr ? "nvr" : "ipc";
}

QString templateRoot()
{
    if (g_sim && !g_sim->config.templatesDir.empty())
        return QString::fromStdString(g_sim->config.templatesDir);
    // Without a templates directory in the config, the templates come from the embedded Qt
    // resource tree.
    return QStringLiteral(":/templates");
}
} // namespace

std::string templateText(const std::string &dir, int command)
{
    // The path is root/dir/<command>.xml, so command 203 of a camera is ipc/203.xml. A missing or
    // unreadable file gives an empty string.
    QFile f(templateRoot() + "/" + QString::fromStdString(dir) + "/" + QString::number(command)
            + ".xml");
    if (!f.open(QIODevice::ReadOnly))
        return std::string();
    return f.readAll().toStdString();
}

std::vector<int> templateCommands(const std::string &dir)
{
    std::vector<int> out;
    QDir d(templateRoot() + "/" + QString::fromStdString(dir));
    for (const QString &name : d.entryList({"*.xml"}, QDir::Files)) {
        bool ok = false;
        // Only names whose stem parses as an integer count: "203.xml" gives 203, and "notes.xml"
        // is skipped.
        int n = name.chopped(4).toInt(&ok);
        if (ok)
            out.push_back(n);
    }
    return out;
}

Device::Device(DeviceConfig c)
    : cfg(std::move(c))
{
    // These config values are copied into fields that control commands and set requests can change
    // later. cfg itself stays as loaded.
    address = cfg.address;
    maxArchive = cfg.maxReplays;
    softwareVersion = cfg.softwareVersion;
    fsVersion = cfg.fsVersion;
    // A recorder starts with one '1' per channel, all on. Any other kind gets an empty string.
    channelStates = std::string(size_t(cfg.kind == KindNvr ? cfg.channels : 0), '1');
    // seedStore and initRecorderState expect d.m to be held, so the constructor takes it too.
    std::lock_guard<std::mutex> lock(m);
    seedStore();
    initRecorderState(*this);
}

// Each ${...} name is replaced throughout the template in array order. After each replacement the
// search resumes past the inserted text, so a value is never rescanned for the same name, but
// later names in the array are still applied to it. Address, netmask, gateway and DNS values go in
// without escapeXml.
std::string Device::fill(const std::string &tmpl) const
{
    // Cameras with the 22x18 token have that motion grid, the others 4x4.
    const bool wideGrid
            = capabilityTokens(cfg).find("MOTION_DETECT_22X18_BLOCK_ADD") != std::string::npos;
    // The configured accounts after the device's own user in the account list.
    std::string accounts;
    for (const AccountConfig &a : cfg.accounts)
        accounts += "<Account Username=\"" + escapeXml(a.user) + "\" Password=\""
                    + escapeXml(a.password) + "\" Group=\"" + escapeXml(a.group) + "\" Status=\""
                    + escapeXml(a.status) + "\"/>";
    const std::pair<const char *, std::string> vars[] = {
            {"${name}", escapeXml(cfg.name)},
            {"${serial}", escapeXml(cfg.serial)},
            {"${model}", escapeXml(cfg.model.empty() ? cfg.type : cfg.model)},
            {"${type}", escapeXml(cfg.type)},
            {"${address}", address},
            {"${netmask}", netmask},
            {"${gateway}", gateway},
            {"${dns1}", dns1},
            {"${dns2}", dns2},
            {"${channels}", std::to_string(cfg.channels)},
            {"${version}", escapeXml(softwareVersion)},
            {"${kernelVersion}", escapeXml(cfg.kernelVersion)},
            {"${fsVersion}", escapeXml(fsVersion)},
            {"${fsIdentify}", escapeXml(cfg.fsIdentify)},
            {"${cloudId}", escapeXml(cfg.cloudId)},
            {"${capability}", escapeXml(capabilityTokens(cfg))},
            {"${mac}", macAddress(cfg)},
            {"${ipcType}", std::to_string(cfg.ipcType)},
            {"${user}", escapeXml(cfg.user)},
            {"${password}", escapeXml(cfg.password)},
            {"${accounts}", accounts},
            {"${cloudIdOrSerial}", escapeXml(cfg.cloudId.empty() ? cfg.serial : cfg.cloudId)},
            {"${motionBlockCount}", std::to_string(wideGrid ? 22 * 65536 + 18 : 4 * 65536 + 4)},
            {"${motionGrid}", std::string(wideGrid ? 22 * 18 : 4 * 4, '0')},
            {"${videoCapList}", videoCapList(cfg, false)},
            {"${videoCapListV2}",
             cfg.capListV2 ? " CapListV2=\"" + videoCapList(cfg, true) + "\"" : std::string()},
    };
    std::string out = tmpl;
    for (const auto &v : vars) {
        size_t pos = 0;
        while ((pos = out.find(v.first, pos)) != std::string::npos) {
            out.replace(pos, std::strlen(v.first), v.second);
            pos += v.second.size();
        }
    }
    return out;
}

void Device::seedStore()
{
    // The store is rebuilt from the templates, and any block number in cfg.blocks then overrides
    // the template of the same number. Callers hold d.m. These are the constructor, a reboot with
    // restore, and OpRestore.
    store.clear();
    // The streams go back to the config's format with the blocks.
    for (MediaOverride &o : mediaOverride)
        o = MediaOverride();
    // Bumping mediaGeneration marks the media override reset for readers that compare generations.
    ++mediaGeneration;
    std::string dir = kindDir(cfg.kind);
    for (int cmd : templateCommands(dir))
        store[cmd] = fill(templateText(dir, cmd));
    for (const auto &block : cfg.blocks)
        store[block.first] = block.second;
}

void Device::dropConnections()
{
    // shutdown ends the serving threads' reads, but the descriptors stay open until those threads
    // erase and close them. The caller holds m.
    for (int fd : connections)
        ::shutdown(fd, SHUT_RDWR);
    // The listener loop sees the new generation and rebinds, so this also resets the listening
    // ports.
    ++generation;
}

void Device::pushStatus(int code, const std::string &text)
{
    // The writer map is copied under d->m and the sends happen outside it, so callers must not
    // hold d->m. Each send holds its writer's mutex and skips writers whose connection has
    // finished.
    std::map<int, std::shared_ptr<Writer>> writers;
    {
        std::lock_guard<std::mutex> lock(m);
        writers = controlWriters;
    }
    for (auto &w : writers) {
        std::lock_guard<std::mutex> lock(w.second->mutex);
        if (!w.second->closed)
            zkw::sendMsg(w.first, zkw::makeHeader(zkw::Status, code), text);
    }
}

int listenTcp(const std::string &address, int port, int *actualPort)
{
    sockaddr_in a;
    // Only loopback addresses are accepted. Port 0 is passed to parseAddress as 1 and then set
    // back to 0, so the kernel picks a port and actualPort reports it.
    if (!zkw::parseAddress(address, port == 0 ? 1 : port, a) || !zkw::isLoopback(a))
        return -1;
    a.sin_port = htons(uint16_t(port));
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        // On bind or listen failure the socket is closed and -1 is returned, so callers own only
        // descriptors that are non-negative.
        return -1;
    }
    if (actualPort) {
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
        *actualPort = ntohs(a.sin_port);
    }
    return fd;
}

void rebootDevice(std::shared_ptr<Device> d, bool restore)
{
    // The detached thread holds its own shared_ptr, so the device outlives the reboot even if it
    // is removed meanwhile. The lock is released during the sleep so other commands and the
    // listener loop keep running.
    std::thread([d, restore] {
        {
            std::lock_guard<std::mutex> lock(d->m);
            if (restore) {
                d->seedStore();
                d->presets.clear();
            }
            d->online = false;
            d->dropConnections();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(g_sim->config.rebootMs));
        std::lock_guard<std::mutex> lock(d->m);
        d->online = true;
        // The generation bump after coming back makes the listener loop bind fresh ports, even if
        // it never saw the offline state.
        ++d->generation;
    }).detach();
}

bool bindDeviceListeners(Device &d)
{
    std::string addr;
    {
        std::lock_guard<std::mutex> lock(d.m);
        addr = d.address;
        // Recording the generation here lets runDeviceListeners tell whether the device moved or
        // rebooted before it took these sockets over.
        d.initialGen = d.generation;
    }
    const int off = g_sim->config.portOffset;
    // The config ports are shifted by portOffset, so port 34567 with offset 1000 listens on 35567.
    d.initialCtl = listenTcp(addr, d.cfg.port + off, nullptr);
    d.initialMedia = listenTcp(addr, d.cfg.mediaPort + off, nullptr);
    // Both ports are bound or neither: a half-bound device is undone and reported as a failure.
    if (d.initialCtl >= 0 && d.initialMedia >= 0)
        return true;
    if (d.initialCtl >= 0)
        ::close(d.initialCtl);
    if (d.initialMedia >= 0)
        ::close(d.initialMedia);
    d.initialCtl = d.initialMedia = -1;
    return false;
}

// Accepts on the device's log-in and media ports; rebinds when the device
// moves or goes off line and on line again. Starts with the listeners
// bindDeviceListeners left, so the ports accept before the ready file exists.
void runDeviceListeners(std::shared_ptr<Device> d)
{
    int ctl = d->initialCtl, media = d->initialMedia, boundGen = d->initialGen;
    bool bound = ctl >= 0 && media >= 0;
    // The initial sockets are cleared so nothing else closes or reuses descriptors this loop now
    // owns.
    d->initialCtl = d->initialMedia = -1;
    const int off = g_sim->config.portOffset;
    while (!g_sim->quit.load()) {
        bool want;
        int gen;
        std::string addr;
        {
            std::lock_guard<std::mutex> lock(d->m);
            want = d->online;
            gen = d->generation;
            addr = d->address;
        }
        // A change of generation means a drop, reboot or move happened, so the old sockets are
        // closed even while the device stays online.
        if (bound && (!want || gen != boundGen)) {
            ::close(ctl);
            ::close(media);
            ctl = media = -1;
            bound = false;
        }
        if (want && !bound) {
            ctl = listenTcp(addr, d->cfg.port + off, nullptr);
            media = listenTcp(addr, d->cfg.mediaPort + off, nullptr);
            // If either port is busy, both are released and binding is retried every 300 ms.
            if (ctl < 0 || media < 0) {
                if (ctl >= 0)
                    ::close(ctl);
                if (media >= 0)
                    ::close(media);
                ctl = media = -1;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                continue;
            }
            bound = true;
            boundGen = gen;
        }
        if (!bound) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        pollfd p[2] = {{ctl, POLLIN, 0}, {media, POLLIN, 0}};
        // The 100 ms timeout bounds how long quit, offline or a generation change waits to be
        // noticed.
        if (::poll(p, 2, 100) <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (!(p[i].revents & POLLIN))
                continue;
            int fd = ::accept4(p[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            {
                std::lock_guard<std::mutex> lock(d->m);
                // The socket is registered before its thread starts, so dropConnections can shut
                // it down. The thread erases it before closing, so a later shutdown never hits a
                // reused descriptor number.
                d->connections.insert(fd);
            }
            bool control = i == 0;
            std::thread([d, fd, control] {
                if (control)
                    serveControlConnection(d, fd);
                else
                    serveMediaConnection(d, fd);
                {
                    std::lock_guard<std::mutex> lock(d->m);
                    d->connections.erase(fd);
                }
                ::close(fd);
            }).detach();
        }
    }
    if (ctl >= 0)
        ::close(ctl);
    if (media >= 0)
        ::close(media);
}

namespace {

struct Reply
{
    zkw::Header h;
    std::string body;
    int delayMs = 0; // sent this much later, after the other replies
};

Reply message(int type, const std::string &text)
{
    return Reply{zkw::makeHeader(zkw::Message, type), text};
}
Reply status(int code, const std::string &text)
{
    return Reply{zkw::makeHeader(zkw::Status, code), text};
}
int failure(int cmd, int code = -1)
{
    // The low 24 bits carry the command and the high byte carries the code as 8-bit two's
    // complement. failure(203) gives 0xFF0000CB, which is -16777013 as an int.
    return int((uint32_t(uint8_t(int8_t(code))) << 24) | (uint32_t(cmd) & 0xFFFFFF));
}

std::string lower(std::string s)
{
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string &s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    // An all-whitespace string trims to empty.
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Text of <tag>...</tag>, case-insensitive; empty when absent.
bool tagText(const std::string &lowered,
             const std::string &original,
             const std::string &tag,
             std::string &out)
{
    // The tag is searched for in the lowered text, which requires a lowercase tag argument. The
    // offsets are then cut from the original, which works because lower keeps the length, so the
    // text keeps its case. When a tag is missing, the function returns false and leaves out
    // unchanged.
    size_t b = lowered.find("<" + tag + ">");
    if (b == std::string::npos)
        return false;
    b += tag.size() + 2;
    size_t e = lowered.find("</" + tag + ">", b);
    if (e == std::string::npos)
        return false;
    out = trim(original.substr(b, e - b));
    return true;
}

void handlePtz(Device &d, const std::string &text, std::vector<Reply> &out)
{
    std::string low = lower(text), v, cmd;
    // A text without a channelid tag goes to channel 0.
    int channel = 0;
    if (tagText(low, text, "channelid", v))
        channel = std::atoi(v.c_str());
    if (!tagText(low, text, "cmd", cmd) || cmd.empty())
        return; // not a PTZ text: ignored as a device would
    std::string lc = lower(cmd);
    int preset = -1;
    if (tagText(low, text, "preset", v) && !v.empty())
        preset = std::atoi(v.c_str());
    std::lock_guard<std::mutex> lock(d.m);
    // The command is recorded in its original case, with the preset appended when one is given,
    // for the "ptz" control command.
    d.lastPtz[channel] = cmd + (preset >= 0 ? " " + std::to_string(preset) : "");
    if (lc == "getpresetlist") {
        const auto &set = d.presets[channel];
        // The reply is the count followed by each preset, each ending in '^': presets {2,5} give
        // "2^2^5^".
        std::string reply = std::to_string(set.size()) + "^";
        for (int p : set)
            reply += std::to_string(p) + "^";
        out.push_back(status(21, reply));
    } else if (lc == "setpreset" && preset >= 0) {
        d.presets[channel].insert(preset);
    } else if (lc == "clearpreset" && preset >= 0) {
        d.presets[channel].erase(preset);
    }
}

// Gets and sets of the blocks kept by number: a get answers the stored
// block; a set must have the stored block's root and is merged into it.
// d.m held.
void storeAnswer(
        Device &d, int op, int cmd, const std::string &text, std::vector<ConfigMessage> &out)
{
    auto it = d.store.find(cmd);
    if (op != zkw::OpSetConfig) {
        if (it != d.store.end())
            out.push_back(ConfigMessage{cmd, it->second, 0});
        else if (cmd == 1005)
            out.push_back(ConfigMessage{cmd, "<RESPONSE_PARAM Result=\"0\"/>", 0});
        else
            out.push_back(ConfigMessage{failure(cmd), std::string(), 0});
        return;
    }
    XmlElement base, update;
    // A set fails unless the block exists, both texts parse, and both have the same root tag. For
    // example, an update rooted at a different element than the stored block is refused and leaves
    // the store unchanged.
    if (it == d.store.end() || !parseXml(it->second, base) || !parseXml(text, update)
        || base.tag != update.tag) {
        out.push_back(ConfigMessage{failure(cmd), std::string(), 0});
        return;
    }
    mergeXml(base, update);
    it->second = writeXml(base);
    out.push_back(ConfigMessage{cmd, "<RESPONSE_PARAM Result=\"0\"/>", 0});
}

void handleRequest(std::shared_ptr<Device> d,
                   int cmd,
                   int op,
                   const std::string &text,
                   std::vector<Reply> &out)
{
    switch (op) {
    case zkw::OpRecordDay:
    case zkw::OpRecordMonth: {
        zkw::Kv kv = zkw::kvDecode(text);
        // The channel defaults to 1 and is raised to at least 1. Requests above the device's
        // channel count, or with a date shorter than 8 characters for a day or 6 for a month, get
        // a failure.
        int channel = std::max(1, std::atoi(zkw::kvGet(kv, "channel", "1").c_str()));
        std::string date = zkw::kvGet(kv, "date");
        bool day = op == zkw::OpRecordDay;
        int number = day ? zkw::MsgRecordDay : zkw::MsgRecordMonth;
        int channels = d->cfg.kind == KindNvr ? d->cfg.channels : 1;
        if (channel > channels || date.size() < (day ? 8u : 6u))
            out.push_back(message(failure(number), ""));
        else
            out.push_back(
                    message(number, day ? dayMapXml(channel, date) : monthMapXml(channel, date)));
        break;
    }
    case zkw::OpGetConfig:
    case zkw::OpSystemControl:
    case zkw::OpCommand:
    case zkw::OpSetConfig: {
        // Record searches are answered from the request text alone, without the device lock.
        if (cmd == zkw::MsgRecordSearch && op != zkw::OpSetConfig) {
            std::string reply = recordSearchXml(1, text, 2048);
            out.push_back(reply.empty() ? message(failure(cmd), "") : message(cmd, reply));
            break;
        }
        std::vector<ConfigMessage> answers;
        bool reboot = false;
        {
            std::lock_guard<std::mutex> lock(d->m);
            if (op == zkw::OpSetConfig)
                d->lastSet[cmd] = text;
            if (op == zkw::OpSystemControl)
                d->controls.push_back(cmd);
            // The answer source is chosen in this order: a one-shot reply, then an injected
            // failure, then answerConfigRequest, then the block store. applyCommandFaults then
            // adjusts whichever answers came out.
            auto once = d->replyOnce.find(cmd);
            if (once != d->replyOnce.end()) {
                answers.push_back(ConfigMessage{cmd, once->second, 0});
                d->replyOnce.erase(once);
            } else if (commandFails(*d, cmd))
                answers.push_back(ConfigMessage{failure(cmd), std::string(), 0});
            else if (!answerConfigRequest(*d, op, cmd, text, answers))
                storeAnswer(*d, op, cmd, text, answers);
            applyCommandFaults(*d, cmd, answers);
            // The pending reboot flag is consumed here, so one request triggers at most one
            // reboot.
            reboot = d->rebootPending;
            d->rebootPending = false;
        }
        for (const ConfigMessage &a : answers) {
            Reply r = message(a.type, a.text);
            r.delayMs = a.delayMs;
            out.push_back(r);
        }
        if (reboot) {
            // The answer goes out first; then the device drops off line.
            std::thread([d] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                rebootDevice(d, false);
            }).detach();
        }
        break;
    }
    case zkw::OpControlXml:
        handlePtz(*d, text, out);
        break;
    case zkw::OpReboot:
        rebootDevice(d, false);
        break;
    case zkw::OpRestore: {
        std::lock_guard<std::mutex> lock(d->m);
        d->seedStore();
        d->presets.clear();
        break;
    }
    case zkw::OpTalkOpen: {
        std::lock_guard<std::mutex> lock(d->m);
        if (!d->cfg.audio || d->talkOpen) {
            // Status 7 refuses talk when the device has no audio or a talk session is already
            // open. Status 6 grants it, with audiotype 1 for AAC and 0 otherwise.
            out.push_back(status(7, "talk not available"));
        } else {
            d->talkOpen = true;
            int type = d->cfg.audioCodec == "AAC" ? 1 : 0;
            out.push_back(status(6,
                                 "audiotype=" + std::to_string(type)
                                         + ",samplerate=8000,bits=16,channels=1,"));
        }
        break;
    }
    case zkw::OpTalkClose: {
        std::lock_guard<std::mutex> lock(d->m);
        // Close answers 8 if a session was open and 9 if not, and always leaves talk closed.
        out.push_back(status(d->talkOpen ? 8 : 9, ""));
        d->talkOpen = false;
        break;
    }
    default:
        // An unknown operation gets a failure message for its command number.
        out.push_back(message(failure(cmd), ""));
    }
}

// A reply that goes out later on its own thread; dropped when the
// connection has closed by then.
void sendLater(std::shared_ptr<Device::Writer> writer, int fd, Reply r)
{
    // The writer shared_ptr keeps the mutex and closed flag alive after the connection thread has
    // ended, so the late send safely finds it closed.
    std::thread([writer, fd, r] {
        std::this_thread::sleep_for(std::chrono::milliseconds(r.delayMs));
        std::lock_guard<std::mutex> lock(writer->mutex);
        if (!writer->closed)
            zkw::sendMsg(fd, r.h, r.body);
    }).detach();
}

} // namespace

// The group of the camera's enabled account with this user name and password
// (its account list, block 203), "" when none matches; "Administrator" for a
// device without an account list that matches its configured user.
std::string accountGroup(const Device &d, const std::string &user, const std::string &password)
{
    if (d.cfg.kind == KindNvr)
        return recorderAccountGroup(d, user, password);
    auto it = d.store.find(203);
    if (d.cfg.kind != KindIpc || it == d.store.end())
        return user == d.cfg.user && password == d.cfg.password ? "Administrator" : "";
    XmlElement list;
    if (!parseXml(it->second, list))
        return "";
    // The first enabled Account entry matching both name and password wins. If block 203 does not
    // parse, no one matches.
    for (const XmlElement &a : list.children) {
        std::map<std::string, std::string> v(a.attributes.begin(), a.attributes.end());
        if (a.tag == "Account" && v["Username"] == user && v["Password"] == password
            && v["Status"] == "Enable")
            return v["Group"];
    }
    return "";
}

int credentialsResult(const Device &d, const std::map<std::string, std::string> &kv)
{
    // The refusal fault is checked before the credentials, so it answers 5 even for correct ones.
    // A forced wrong password, or no matching account, answers 31. The caller holds d.m because
    // accountGroup reads the store.
    if (d.faults.refuseLogin)
        return 5;
    if (d.faults.wrongPassword
        || accountGroup(d, zkw::kvGet(kv, "user"), zkw::kvGet(kv, "password")).empty())
        return 31;
    return 0;
}

// What a log-in of this group may not do: a Viewer only reads; an Operator
// may not change accounts, clock, log or maintenance, nor reboot or recover.
bool refusedByRights(const std::string &group, int op, int cmd)
{
    // Any other group name gets the Operator limits from the last return.
    if (group == "Administrator" || group.empty())
        return false;
    if (group.rfind("Recorder:", 0) == 0)
        return refusedByRecorderRights(group, op, cmd);
    // These five system-control commands are refused to every non-administrator. Operators are
    // further refused sets of blocks 222, 223, 224 and 228, and Viewers every set.
    const bool control
            = op == zkw::OpSystemControl
              && (cmd == 1002 || cmd == 1005 || cmd == 1007 || cmd == 1096 || cmd == 1100);
    if (group == "Viewer")
        return op == zkw::OpSetConfig || control;
    return control
           || (op == zkw::OpSetConfig && (cmd == 222 || cmd == 223 || cmd == 224 || cmd == 228));
}

void serveControlConnection(std::shared_ptr<Device> d, int fd)
{
    zkw::Header h;
    std::string body;
    // The first message must be a Login arriving within 10 s. Anything else closes the connection
    // without an answer.
    if (zkw::waitReadable(fd, 10000) != 1 || !zkw::recvMsg(fd, h, body) || h.type != zkw::Login)
        return;
    zkw::Kv kv = zkw::kvDecode(body);
    zkw::Kv info;
    int result = 0;
    std::string group; // the log-in's rights
    // A logged-in connection is registered for pushed status before its
    // log-in answer goes out, under the same lock as the channel states it
    // carries: a change made after the client has the answer is pushed to it.
    // The writer's lock is held until the answer is sent, so no push goes
    // ahead of it.
    auto writer = std::make_shared<Device::Writer>();
    std::unique_lock<std::mutex> answerLock(writer->mutex);
    {
        std::lock_guard<std::mutex> lock(d->m);
        result = credentialsResult(*d, kv);
        if (result == 0)
            group = accountGroup(*d, zkw::kvGet(kv, "user"), zkw::kvGet(kv, "password"));
        info["kind"] = std::to_string(d->cfg.kind);
        info["channels"] = std::to_string(d->cfg.kind == KindNvr ? d->cfg.channels : 1);
        info["states"] = d->channelStates;
        info["serial"] = d->cfg.serial;
        if (result == 0)
            d->controlWriters[fd] = writer;
    }
    // The acknowledgement echoes the log-in's seq. A refused log-in gets an empty body and the
    // loop below never runs.
    const bool serving = zkw::sendMsg(fd,
                                      zkw::makeHeader(zkw::LoginAck, result, 0, 0, h.seq),
                                      result ? std::string() : zkw::kvEncode(info))
                         && result == 0;
    answerLock.unlock();
    bool talking = false;
    TransferState transfer;
    std::vector<Reply> held;
    while (serving && !g_sim->quit.load()) {
        if (!zkw::recvMsg(fd, h, body))
            break;
        if (h.type == zkw::Ping) {
            // The pong is sent under the writer mutex so it cannot interleave with pushed status
            // or delayed replies on the same socket.
            std::lock_guard<std::mutex> lock(writer->mutex);
            if (!zkw::sendMsg(fd, zkw::makeHeader(zkw::Pong, 0, 0, 0, h.seq)))
                break;
            continue;
        }
        if (h.type == zkw::TalkData) {
            std::lock_guard<std::mutex> lock(d->m);
            // Frames count only while talk is open and the body holds at least a TalkWire header.
            // The bytes exclude that header.
            if (d->talkOpen && body.size() >= sizeof(zkw::TalkWire)) {
                ++d->talkFrames;
                d->talkBytes += long(body.size() - sizeof(zkw::TalkWire));
            }
            continue;
        }
        if (h.type == zkw::FileBegin || h.type == zkw::FileData || h.type == zkw::FileEnd) {
            // The transfer gets the writer mutex so its sends are serialized with the other
            // writers.
            if (!handleTransfer(d, fd, h.type, h.arg, body, transfer, writer->mutex))
                break;
            continue;
        }
        if (h.type != zkw::Request)
            continue;
        // Once talk is opened on this connection, talkOpen is reset when the connection ends.
        if (h.arg2 == zkw::OpTalkOpen)
            talking = true;
        std::vector<Reply> replies;
        // A request refused by rights gets a failure and never reaches handleRequest, so it
        // changes no state.
        if (refusedByRights(group, h.arg2, h.arg))
            replies.push_back(message(failure(h.arg), ""));
        else
            handleRequest(d, h.arg, h.arg2, body, replies);
        int slowMs;
        bool reorder;
        {
            std::lock_guard<std::mutex> lock(d->m);
            slowMs = d->faults.slowMs;
            reorder = d->faults.reorder;
        }
        if (slowMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
        // With reorder on, one request's replies are held and sent after the next request's. Both
        // sets then carry the later request's seq.
        if (reorder && held.empty() && !replies.empty()) {
            held = std::move(replies); // sent after the next request's answer
            continue;
        }
        replies.insert(replies.end(), held.begin(), held.end());
        held.clear();
        bool ok = true;
        {
            std::lock_guard<std::mutex> lock(writer->mutex);
            for (auto &r : replies) {
                r.h.seq = h.seq;
                // Replies with a delay leave through sendLater and may arrive after later answers.
                if (r.delayMs > 0)
                    sendLater(writer, fd, r);
                else
                    ok = ok && zkw::sendMsg(fd, r.h, r.body);
            }
        }
        if (!ok)
            break;
    }
    {
        // Setting closed under the writer mutex stops any pushStatus or sendLater that has not yet
        // written to this descriptor.
        std::lock_guard<std::mutex> lock(writer->mutex);
        writer->closed = true;
    }
    std::lock_guard<std::mutex> lock(d->m);
    // Only a successful log-in registered a writer, so only then is one removed.
    if (result == 0)
        d->controlWriters.erase(fd);
    if (talking)
        d->talkOpen = false;
}

} // namespace devsim
