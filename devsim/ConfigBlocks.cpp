// The configuration blocks of a simulated camera: gets answered from the
// stored blocks, with 300 and 1026 composed at reply time from the blocks
// they carry (so a set shows in every reply that holds its values); sets
// mapped to the block and element they change.
#include "ConfigSim.h"
#include "NvrSim.h"

#include "zk_wire.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace devsim {

namespace {

constexpr int kNetworkConfig = 300;
constexpr int kLanConfig = 305;
constexpr int kWifiConfig = 306;
constexpr int kDdnsConfig = 311;
constexpr int kPptpConfig = 314;
constexpr int kP2PConfig = 315;
constexpr int kNetworkStatus = 1026;
constexpr int kNetworkRestart = 1027;
constexpr int kIpcType = 1030;
constexpr int kWifiSearch = 1050;
constexpr int kMediaCapability = 1031;
constexpr int kLogConfig = 204;
constexpr int kSetLogConfig = 224;

const char kAccepted[] = "<RESPONSE_PARAM Result=\"0\"/>";

// Where a set goes: the block it changes and the element in that block
// (null: the block's root; "Video/Overlay": a path below the root). The set
// text's root must be `root`.
struct SetRow
{
    int setCmd;
    int blockCmd;
    const char *root;
    const char *element;
    bool replaceWhole;   // the element is replaced, not merged
    const char *dropped; // an attribute of the set text that is not stored (or null)
    // A check of the set against the device (null: none); false refuses it.
    bool (*accepts)(const Device &d, const XmlElement &update) = nullptr;
};

bool audioEncodeListed(const Device &d, const XmlElement &update);
bool recordBlockWhole(const Device &d, const XmlElement &update);

const SetRow kSetRows[] = {
        {222, 202, "TimeConfig", nullptr, true, nullptr},
        {223, 203, "UserConfig", nullptr, true, nullptr},
        {224, 204, "SystemLogConfig", nullptr, false, nullptr},
        {227, 205, "MiscConfig", nullptr, false, nullptr},
        {228, 206, "MaintainConfig", nullptr, false, nullptr},
        {314, kPptpConfig, "PPTPConfig", nullptr, false, nullptr},
        {325, kLanConfig, "LANConfig", nullptr, false, nullptr},
        {326, kWifiConfig, "WIFIConfig", nullptr, false, nullptr},
        {330, kNetworkConfig, "ADSLConfig", "ADSLConfig", false, nullptr},
        {331, kDdnsConfig, "DDNSConfig", nullptr, false, nullptr},
        {335, kP2PConfig, "P2PConfig", nullptr, false, "User"},
        {524, 501, "Video", nullptr, false, nullptr},
        {620, 600, "MediaStreamConfig", nullptr, false, nullptr},
        {670, 650, "PlatformConfig", nullptr, false, nullptr},
        {822, 800, "MotionDetectAlarm", "MotionDetectAlarm", false, nullptr},
        {826, 800, "InputAlarm", "InputAlarm", false, nullptr},
        {1403, 1402, "SmartConfig", nullptr, false, nullptr},
        // The media pages: each into its element of the media block (500), the
        // audio encoding only with an encoder, rate and bit rate of the camera's
        // audio list (1031 AudioCap); the light block; the record block whole.
        {522, 500, "Audio", "Audio", false, nullptr, &audioEncodeListed},
        {525, 500, "Overlay", "Video/Overlay", false, nullptr},
        {526, 500, "JpegConfig", "Video/JpegConfig", false, nullptr},
        {527, 500, "Capture", "Audio/Capture", false, nullptr},
        {1301, 1300, "LightConfig", nullptr, false, nullptr},
        {720, 700, "RecordConfig", nullptr, true, nullptr, &recordBlockWhole},
};

// The record block is only ever set whole: a text without one of its eight
// elements (a cut or damaged set) is refused and changes nothing.
bool recordBlockWhole(const Device &, const XmlElement &update)
{
    for (const char *tag : {"Common",
                            "ScheduleRecord",
                            "MotionDetectRecord",
                            "MotionDetectCapture",
                            "InputAlarmRecord",
                            "InputAlarmCapture",
                            "LinkdownRecord",
                            "LinkdownCapture"}) {
        bool found = false;
        for (const auto &c : update.children)
            found = found || c.tag == tag;
        if (!found)
            return false;
    }
    return true;
}

const SetRow *setRow(int cmd)
{
    for (const SetRow &row : kSetRows)
        if (row.setCmd == cmd)
            return &row;
    return nullptr;
}

XmlElement *child(XmlElement &e, const std::string &tag)
{
    for (auto &c : e.children)
        if (c.tag == tag)
            return &c;
    return nullptr;
}

// Merges a set's element into the stored one; a weekly schedule is
// replaced whole, so removed spans go.
void mergeSet(XmlElement &base, const XmlElement &update)
{
    mergeXml(base, update, {"EnableTimeList"});
}

// A set of 522 names one entry of the camera's audio list: "name,x,x,rate
// kHz,bit rate kbit/s,..;" per encoder (rates sent in Hz and bit/s).
bool audioEncodeListed(const Device &d, const XmlElement &update)
{
    XmlElement caps;
    const XmlElement *encode = nullptr;
    for (auto &c : update.children)
        if (c.tag == "Encode")
            encode = &c;
    if (!encode || !stored(d, kMediaCapability, caps))
        return false;
    std::string list;
    for (auto &c : caps.children)
        if (c.tag == "AudioCap")
            list = c.attribute("CapList");
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::vector<std::string> f;
        size_t p = start;
        while (p <= end) {
            size_t comma = list.find(',', p);
            if (comma == std::string::npos || comma > end)
                comma = end;
            f.push_back(list.substr(p, comma - p));
            p = comma + 1;
        }
        start = end + 1;
        if (f.size() < 5 || f[0].empty())
            continue;
        if (encode->attribute("EncodeType") == f[0]
            && encode->attribute("SampleRate") == std::to_string(std::atol(f[3].c_str()) * 1000)
            && encode->attribute("BitRate") == std::to_string(std::atol(f[4].c_str()) * 1000))
            return true;
    }
    return false;
}

// The LAN block as the camera reports it: the stored settings with the
// addresses it runs with now.
bool lanNow(const Device &d, XmlElement &lan)
{
    if (!stored(d, kLanConfig, lan))
        return false;
    lan.setAttribute("IPAddress", d.address);
    lan.setAttribute("Netmask", d.netmask);
    lan.setAttribute("Gateway", d.gateway);
    lan.setAttribute("DNS1", d.dns1);
    lan.setAttribute("DNS2", d.dns2);
    return true;
}

std::string composeNetworkConfig(const Device &d)
{
    XmlElement base, root;
    if (!stored(d, kNetworkConfig, base))
        return std::string();
    root.tag = "NetworkConfig";
    XmlElement e;
    if (lanNow(d, e))
        root.children.push_back(e);
    if (stored(d, kWifiConfig, e)) {
        std::vector<XmlElement> kept;
        for (auto &c : e.children)
            if (c.tag != "PingWatchConfig")
                kept.push_back(c);
        e.children = kept;
        root.children.push_back(e);
    }
    if (const XmlElement *adsl = child(base, "ADSLConfig"))
        root.children.push_back(*adsl);
    if (stored(d, kDdnsConfig, e))
        root.children.push_back(e);
    for (const char *tag : {"UPNPConfig", "G3Config"})
        if (const XmlElement *c = child(base, tag))
            root.children.push_back(*c);
    if (stored(d, kPptpConfig, e))
        root.children.push_back(e);
    if (stored(d, kP2PConfig, e)) {
        XmlElement p2p;
        p2p.tag = "P2PConfig";
        p2p.setAttribute("Enable", e.attribute("Enable"));
        p2p.setAttribute("SyncTime", e.attribute("SyncTime"));
        root.children.push_back(p2p);
    }
    return writeXml(root);
}

std::string composeNetworkStatus(const Device &d)
{
    XmlElement status, lan, wifi, p2p;
    if (!stored(d, kNetworkStatus, status) || !lanNow(d, lan))
        return std::string();
    XmlElement root;
    root.tag = "RESPONSE_PARAM";
    XmlElement wire;
    wire.tag = "WIRE_NETWORK";
    wire.setAttribute("MacAddress", lan.attribute("MacAddress"));
    wire.setAttribute("IPType", lan.attribute("DHCP") == "1" ? "DHCP" : "STATIC");
    wire.setAttribute("IPAddress", lan.attribute("IPAddress"));
    wire.setAttribute("Netmask", lan.attribute("Netmask"));
    wire.setAttribute("Gateway", lan.attribute("Gateway"));
    wire.setAttribute("Dns1", lan.attribute("DNS1"));
    wire.setAttribute("Dns2", lan.attribute("DNS2"));
    wire.setAttribute("MTU", lan.attribute("MTU"));
    wire.setAttribute("AllNetConnectEnable", lan.attribute("AllNetConnectEnable"));
    root.children.push_back(wire);
    if (stored(d, kWifiConfig, wifi) && wifi.attribute("Enable") == "1") {
        XmlElement w;
        w.tag = "WIRELESS_NETWORK";
        for (const char *name :
             {"MacAddress", "IPAddress", "Netmask", "Gateway", "ESSID", "OperationMode"})
            w.setAttribute(name, wifi.attribute(name));
        if (const XmlElement *link = child(status, "WIRELESS_NETWORK"))
            for (const char *name : {"AccessPoint",
                                     "Bitrate",
                                     "Frequency",
                                     "EncrptType",
                                     "LinkQuality",
                                     "SignalLevel",
                                     "Noise"})
                w.setAttribute(name, link->attribute(name));
        root.children.push_back(w);
    }
    if (stored(d, kP2PConfig, p2p) && p2p.attribute("Enable") == "1") {
        XmlElement cloud;
        cloud.tag = "CLOUD";
        const XmlElement *state = child(status, "CLOUD");
        cloud.setAttribute("LoginStatus", state ? state->attribute("LoginStatus", "1") : "1");
        cloud.setAttribute("ID", state ? state->attribute("ID") : std::string());
        root.children.push_back(cloud);
    }
    return writeXml(root);
}

// The camera runs with a LAN set's mask, gateway and DNS at once; a new
// address is kept in the block and shown once the camera has moved.
void runWithLan(Device &d, const XmlElement &lan)
{
    d.netmask = lan.attribute("Netmask", d.netmask);
    d.gateway = lan.attribute("Gateway", d.gateway);
    d.dns1 = lan.attribute("DNS1", d.dns1);
    d.dns2 = lan.attribute("DNS2", d.dns2);
}

// A LAN set's address: the camera moves there after its next network
// restart; an address outside loopback is refused.
bool takeNewAddress(Device &d, const XmlElement &lan)
{
    const std::string ip = lan.attribute("IPAddress", d.address);
    if (ip == d.address) {
        d.pendingAddress.clear();
        return true;
    }
    sockaddr_in a;
    if (!zkw::parseAddress(ip, 1, a) || !zkw::isLoopback(a))
        return false;
    d.pendingAddress = ip;
    return true;
}

// After the answer to 1027 has gone out, a camera with a pending address
// moves there: its connections drop and its listeners rebind, as after a
// re-addressing. An address another device took meanwhile is not taken.
void moveAfterRestart(const std::string &serial, int afterMs)
{
    std::thread([serial, afterMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        auto d = g_sim ? g_sim->bySerial(serial) : nullptr;
        if (!d)
            return;
        std::string target;
        {
            std::lock_guard<std::mutex> lock(d->m);
            target = d->pendingAddress;
        }
        auto holder = target.empty() ? nullptr : g_sim->byAddress(target);
        std::lock_guard<std::mutex> lock(d->m);
        if (target.empty() || d->pendingAddress != target || (holder && holder != d))
            return;
        d->pendingAddress.clear();
        d->address = target;
        d->dropConnections();
    }).detach();
}

// Applies a mapped set; false when refused (text, root or block wrong).
bool applySet(Device &d, const SetRow &row, const std::string &text)
{
    XmlElement update, block;
    auto it = d.store.find(row.blockCmd);
    if (it == d.store.end() || !parseXml(text, update) || update.tag != row.root
        || !parseXml(it->second, block))
        return false;
    if (row.blockCmd == kLanConfig && !takeNewAddress(d, update))
        return false;
    if (row.dropped)
        for (size_t i = 0; i < update.attributes.size(); ++i)
            if (update.attributes[i].first == row.dropped)
                update.attributes.erase(update.attributes.begin() + long(i--));
    if (row.accepts && !row.accepts(d, update))
        return false;
    XmlElement *target = &block;
    if (row.element) {
        const std::string path = row.element;
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            if (slash == std::string::npos)
                slash = path.size();
            const std::string tag = path.substr(start, slash - start);
            XmlElement *next = child(*target, tag);
            if (!next) {
                target->children.push_back(XmlElement{tag, {}, {}});
                next = &target->children.back();
            }
            target = next;
            start = slash + 1;
        }
    } else if (block.tag != update.tag) {
        return false;
    }
    if (row.replaceWhole)
        *target = update;
    else
        mergeSet(*target, update);
    it->second = writeXml(block);
    if (row.blockCmd == kLanConfig)
        runWithLan(d, update);
    return true;
}

// The blocks that hold the elements of the network block (300).
const std::pair<const char *, int> kNetworkParts[] = {
        {"LANConfig", kLanConfig},
        {"WIFIConfig", kWifiConfig},
        {"DDNSConfig", kDdnsConfig},
        {"PPTPConfig", kPptpConfig},
        {"P2PConfig", kP2PConfig},
};

// A set of the whole network block goes to the blocks its elements live in,
// so it shows in every reply that carries them; false when refused.
bool applyNetworkSet(Device &d, const std::string &text)
{
    XmlElement update, base;
    if (!parseXml(text, update) || update.tag != "NetworkConfig"
        || !stored(d, kNetworkConfig, base))
        return false;
    for (const XmlElement &part : update.children) {
        int blockCmd = 0;
        for (const auto &p : kNetworkParts)
            if (part.tag == p.first)
                blockCmd = p.second;
        XmlElement block;
        if (blockCmd && stored(d, blockCmd, block) && block.tag == part.tag) {
            mergeSet(block, part);
            d.store[blockCmd] = writeXml(block);
            if (blockCmd == kLanConfig)
                runWithLan(d, part);
        } else if (XmlElement *own = child(base, part.tag)) {
            mergeSet(*own, part);
        } else {
            base.children.push_back(part);
        }
    }
    d.store[kNetworkConfig] = writeXml(base);
    return true;
}

// The controls of the system pages: set the clock (1005), simple recovery
// (1096: every block but the network and the accounts back to its default),
// factory restore (1002), hardware default (1100, only counted) and reboot
// (1007: answered, then off line for rebootMs).
bool answerSystemControl(Device &d,
                         int cmd,
                         const std::string &text,
                         std::vector<ConfigMessage> &out)
{
    switch (cmd) {
    case 1046: {
        // The forced day or night mode, kept as block 1046 so that
        // "config <dev> 1046" shows it.
        XmlElement request;
        if (!parseXml(text, request))
            return false;
        const std::string mode = request.attribute("Mode");
        if (mode != "DayMode" && mode != "NightMode") {
            out.push_back(ConfigMessage{failureType(cmd), "", 0});
            return true;
        }
        d.store[1046] = "<DayNightMode Mode=\"" + mode + "\"/>";
        out.push_back(ConfigMessage{cmd, kAccepted, 0});
        return true;
    }
    case 1005: {
        XmlElement param;
        if (!parseXml(text, param) || param.tag != "REQUEST_PARAM")
            return false;
        std::string time, zone;
        for (const auto &a : param.attributes) {
            if (a.first == "Time")
                time = a.second;
            else if (a.first == "TimeZone")
                zone = a.second;
        }
        XmlElement block;
        if (time.size() != 17 || zone.empty() || !d.store.count(202)
            || !parseXml(d.store[202], block))
            return false;
        d.clock = time;
        bool found = false;
        for (auto &a : block.attributes)
            if (a.first == "TimeZone") {
                a.second = zone;
                found = true;
            }
        if (!found)
            block.attributes.emplace_back("TimeZone", zone);
        d.store[202] = writeXml(block);
        out.push_back(ConfigMessage{cmd, kAccepted, 0});
        return true;
    }
    case 1096: {
        const int kept[] = {300, 305, 306, 311, 314, 315, 600, 203};
        std::map<int, std::string> keep;
        for (int k : kept)
            if (d.store.count(k))
                keep[k] = d.store[k];
        d.seedStore();
        for (auto &k : keep)
            d.store[k.first] = k.second;
        out.push_back(ConfigMessage{cmd, kAccepted, 0});
        return true;
    }
    case 1002:
        d.seedStore();
        d.presets.clear();
        out.push_back(ConfigMessage{cmd, kAccepted, 0});
        return true;
    case 1100:
        out.push_back(ConfigMessage{cmd, kAccepted, 0});
        return true;
    case 1007:
        out.push_back(ConfigMessage{cmd, kAccepted, 0});
        d.rebootPending = true;
        return true;
    default:
        return false;
    }
}

// The access points of the device's own list, when it has one.
std::string composeWifiSearch(const Device &d)
{
    XmlElement root;
    root.tag = "RESPONSE_PARAM";
    for (const WifiApConfig &a : d.cfg.wifiAps) {
        XmlElement ap;
        ap.tag = "WifiAp";
        ap.setAttribute("Ssid", a.ssid);
        ap.setAttribute("WirelessMode", a.wirelessMode);
        ap.setAttribute("AuthMode", a.authMode);
        ap.setAttribute("EncryptType", a.encryptType);
        ap.setAttribute("Quality", std::to_string(a.quality));
        ap.setAttribute("SignalLevel", std::to_string(a.signalLevel));
        ap.setAttribute("NoiseLevel", std::to_string(a.noiseLevel));
        root.children.push_back(ap);
    }
    return writeXml(root);
}

} // namespace

bool stored(const Device &d, int cmd, XmlElement &out)
{
    auto it = d.store.find(cmd);
    return it != d.store.end() && parseXml(it->second, out);
}

int failureType(int cmd)
{
    return int(0xFF000000u | (uint32_t(cmd) & 0xFFFFFFu));
}

std::string configReplyText(Device &d, int cmd)
{
    if (d.cfg.kind == KindNvr) {
        std::string composed = recorderReplyText(d, cmd);
        if (!composed.empty())
            return composed;
    }
    if (d.cfg.kind == KindIpc && d.store.count(kLanConfig)) {
        if (cmd == kNetworkConfig)
            return composeNetworkConfig(d);
        if (cmd == kNetworkStatus)
            return composeNetworkStatus(d);
        if (cmd == kLanConfig) {
            XmlElement lan;
            return lanNow(d, lan) ? writeXml(lan) : std::string();
        }
    }
    if (d.cfg.kind == KindIpc && cmd == 501)
        return composeVideoBlock(d);
    if (d.cfg.kind == KindIpc && cmd == kWifiSearch && d.cfg.wifiApsGiven)
        return composeWifiSearch(d);
    auto it = d.store.find(cmd);
    return it == d.store.end() ? std::string() : it->second;
}

bool answerConfigRequest(
        Device &d, int op, int cmd, const std::string &text, std::vector<ConfigMessage> &out)
{
    if (d.cfg.kind == KindNvr)
        return answerRecorderRequest(d, cmd, text, out);
    if (d.cfg.kind != KindIpc)
        return false;
    // A camera without a log (token no_log) refuses its log block (204) and
    // the set of it (224).
    if ((cmd == kLogConfig || cmd == kSetLogConfig)
        && capabilityTokens(d.cfg).find("no_log") != std::string::npos) {
        out.push_back(ConfigMessage{failureType(cmd), "", 0});
        return true;
    }
    if (op == zkw::OpSetConfig && cmd == kNetworkConfig && d.store.count(kLanConfig)) {
        out.push_back(applyNetworkSet(d, text) ? ConfigMessage{cmd, kAccepted, 0}
                                               : ConfigMessage{failureType(cmd), "", 0});
        return true;
    }
    if (op == zkw::OpSetConfig && cmd == 529) {
        out.push_back(applyMaskSet(d, text) ? ConfigMessage{cmd, kAccepted, 0}
                                            : ConfigMessage{failureType(cmd), "", 0});
        return true;
    }
    if (op == zkw::OpSetConfig && cmd == 523) {
        out.push_back(applyVideoEncodeSet(d, text) ? ConfigMessage{cmd, kAccepted, 0}
                                                   : ConfigMessage{failureType(cmd), "", 0});
        return true;
    }
    if (op == zkw::OpSetConfig) {
        const SetRow *row = setRow(cmd);
        if (!row)
            return false;
        out.push_back(applySet(d, *row, text) ? ConfigMessage{cmd, kAccepted, 0}
                                              : ConfigMessage{failureType(cmd), "", 0});
        return true;
    }
    if (op != zkw::OpGetConfig && op != zkw::OpSystemControl)
        return false;
    if (op == zkw::OpSystemControl && answerSystemControl(d, cmd, text, out))
        return true;
    if (cmd == 501 && op == zkw::OpGetConfig && d.cfg.ipcType == 100) {
        out.push_back(ConfigMessage{cmd, composeVideoBlock(d), 0});
        return true;
    }
    if (cmd == kWifiSearch) {
        // The search takes a while; then the access points found.
        std::string reply = configReplyText(d, cmd);
        if (reply.empty())
            return false;
        out.push_back(ConfigMessage{cmd, reply, g_sim ? g_sim->config.wifiSearchMs : 0});
        return true;
    }
    if (cmd == kNetworkRestart && op == zkw::OpSystemControl) {
        const int delayMs = g_sim ? g_sim->config.networkRestartMs : 0;
        out.push_back(ConfigMessage{cmd, kAccepted, delayMs});
        if (!d.pendingAddress.empty())
            moveAfterRestart(d.cfg.serial, delayMs + 200);
        return true;
    }
    if (cmd != kNetworkConfig && cmd != kNetworkStatus && cmd != kLanConfig)
        return false;
    std::string reply = configReplyText(d, cmd);
    if (reply.empty())
        return false;
    out.push_back(ConfigMessage{cmd, reply, 0});
    if (cmd == kNetworkConfig) {
        // The camera tells its type after the network block.
        std::string type = configReplyText(d, kIpcType);
        if (!type.empty())
            out.push_back(ConfigMessage{kIpcType, type, 0});
    }
    return true;
}

} // namespace devsim
