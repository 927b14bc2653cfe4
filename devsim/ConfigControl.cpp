// Capability profiles of simulated cameras and the control commands of the
// configuration side: per device and command fail, mute, delay, garble,
// push; last-set and config-set.
#include "ConfigSim.h"

#include "zk_wire.h"

#include <cstdio>
#include <sstream>

namespace devsim {

namespace {

// Every positive capability token: what a camera with everything has.
const char kFullProfile[]
        = "schedule_record,ftpemail_storage,LightBoard_DoublePWM_IPC,LightBoard_SinglePWM_IPC,LightBoard_LightCtrl_IPC,"
          "picture_capture,ptz_control,RegionDetection,CrossBoundaryDetection,gpio_input,gpio_output,zh_cn,en_us,zh_tw,"
          "front_replay,p2p_replay,media_capabiltiy,wireless_accesspoint,wireless_station,network_storage,ptz_action,"
          "ircut_setting,evdo_support,wcdma_support,tdscdma_support,dst_support,P2P_ONE_LINK,pptp_support,"
          "p2p_function_config,wifi_ap,wdr_setting,wdr_notime_setting,profile_setting,MEDIA_ADVANCE_CONFIG_SUPPORT,"
          "video_mask,have_ptzadvfunc,timezone_halfhour,MOTION_DETECT_22X18_BLOCK_ADD,MOTION_DETECT_MORE_BLOCK_SET,"
          "SUPPORT_GB28181,RESTORE_WITHOUT_IP,week_display,CLOUD_PASSWORD,WITHOUT_ACTIVE_IRCUT,ircut_yaotouji,"
          "Soft_Photoresistance_Sensitivity,soft_pr_luma_day_to_night,ENABLE_BSD_IRCUT,IRCUT_LUMA_CTL,"
          "EXPSOURE_SEMIAUTO_MODE,video_defog,IRCut_Delag_Time,SUPER_STARLIGHT_ADD,Prevent_Overexposure,"
          "Double_Light_Sensitivity,video_rotation,RTP_PACKET_SIZE_ADD,NETWORK_MTU_ADD,ALL_NET_CONNECT";
// Some of everything: a square motion grid (no 22x18), no log page, no QR
// code, no cloud password.
const char kMixedProfile[]
        = "picture_capture,RegionDetection,gpio_input,gpio_output,p2p_function_config,video_mask,ircut_setting,"
          "LightBoard_SinglePWM_IPC,MOTION_DETECT_MORE_BLOCK_SET,dst_support,BASE_STARLIGHT_ADD,NETWORK_MTU_ADD,"
          "no_log,no_qr_code";

// Cameras of one kind of video page each (basic picture, an IR-cut variant,
// the advanced image settings, wide dynamic range with and without its
// time window).
const std::pair<const char *, const char *> kVideoProfiles[] = {
        {"video-basic", "picture_capture,media_capabiltiy"},
        {"video-ircut-luma",
         "ircut_setting,IRCUT_LUMA_CTL,IRCut_Delag_Time,video_rotation,Prevent_Overexposure"},
        {"video-ircut-soft",
         "ircut_setting,WITHOUT_ACTIVE_IRCUT,Soft_Photoresistance_Sensitivity,soft_pr_luma_day_to_night"},
        {"video-ircut-yaotouji", "ircut_setting,ircut_yaotouji,video_mask"},
        {"video-advanced",
         "MEDIA_ADVANCE_CONFIG_SUPPORT,ircut_setting,SUPER_STARLIGHT_ADD,video_defog,"
         "EXPSOURE_SEMIAUTO_MODE,video_mask"},
        {"video-wdr", "wdr_setting,video_rotation,video_mask"},
        {"video-wdr-notime", "wdr_setting,wdr_notime_setting,Prevent_Overexposure"},
};

// Erases every occurrence of token as a plain substring, so it also cuts it out of longer tokens
// that contain it. Each search restarts from the front, so text that joins up after an erase is
// found again.
std::string removeAll(std::string s, const std::string &token)
{
    size_t pos;
    while ((pos = s.find(token)) != std::string::npos)
        s.erase(pos, token.size());
    return s;
}

// Returns what is left of the current line with leading spaces stripped. Tabs are kept. A line
// that is empty or only spaces gives an empty string, which callers treat as no argument.
std::string rest(std::istringstream &in)
{
    std::string line;
    std::getline(in, line);
    size_t b = line.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : line.substr(b);
}

// Two lowercase digits per byte, high nibble first: byte 165 becomes "a5", and an empty input
// gives an empty string.
std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Turns a reply text into a broken one by mode name. Any other mode, "wrong-root" among them,
// parses the text and prefixes the root tag with "Wrong". Text that does not parse becomes a bare
// "<WrongRoot/>".
std::string garbled(const std::string &text, const std::string &mode)
{
    if (mode == "empty")
        return std::string();
    if (mode == "non-xml")
        return "this is not <xml at all & never closes";
    if (mode == "truncated")
        return text.substr(0, text.size() / 2);
    if (mode == "bom")
        return "\xEF\xBB\xBF" + text;
    if (mode == "nested" || mode == "oversized") {
        // Inside the root: 30,000 levels of elements, or a comment that takes
        // the answer to 600 KiB.
        size_t start = text.find('<');
        // Skips "<?" declarations and "<!" comments or doctypes so that start lands on the root's
        // opening tag.
        while (start != std::string::npos && start + 1 < text.size()
               && (text[start + 1] == '?' || text[start + 1] == '!'))
            start = text.find('<', start + 1);
        // open is the '>' that ends the root's start tag. Text with no tag, or an unclosed one, is
        // returned unchanged.
        const size_t open = start == std::string::npos ? start : text.find('>', start);
        if (open == std::string::npos)
            return text;
        std::string inner;
        if (mode == "nested") {
            for (int i = 0; i < 30000; ++i)
                inner += "<n>";
            for (int i = 0; i < 30000; ++i)
                inner += "</n>";
        } else {
            inner = "<!--" + std::string(600 * 1024, ' ') + "-->";
        }
        // A root that closes itself at once is opened for the levels.
        if (open > 0 && text[open - 1] == '/') {
            const size_t name = text.find_first_of(" \t\r\n/", start + 1);
            return text.substr(0, open - 1) + ">" + inner + "</"
                   + text.substr(start + 1, name - start - 1) + ">" + text.substr(open + 1);
        }
        return text.substr(0, open + 1) + inner + text.substr(open + 1);
    }
    XmlElement e;
    if (!parseXml(text, e))
        return "<WrongRoot/>";
    e.tag = "Wrong" + e.tag;
    return writeXml(e);
}

} // namespace

// The names full, mixed and bare choose a built-in list. Any other value is used as the token list
// itself, unless it names one of the video profiles, which replaces it. Audio is then removed and,
// only when c.audio is set, put back as the first token. For example, "bare" with audio gives
// "audio_support".
std::string capabilityTokens(const DeviceConfig &c)
{
    std::string tokens = c.capability == "full"    ? kFullProfile
                         : c.capability == "mixed" ? kMixedProfile
                         : c.capability == "bare"  ? ""
                                                   : c.capability;
    for (const auto &profile : kVideoProfiles)
        if (c.capability == profile.first)
            tokens = profile.second;
    tokens = removeAll(tokens, "audio_support");
    if (c.audio)
        tokens = tokens.empty() ? "audio_support" : "audio_support," + tokens;
    return tokens;
}

// Keeps the fixed 00:1A:2B prefix and takes the last three octets from the low 24 bits of the
// hash, so one serial always maps to one address. The buffer of 18 holds 17 characters plus the
// terminator.
std::string macAddress(const DeviceConfig &c)
{
    uint32_t h = 2166136261u; // FNV-1a of the serial number
    for (unsigned char ch : c.serial)
        h = (h ^ ch) * 16777619u;
    char text[18];
    std::snprintf(text,
                  sizeof text,
                  "00:1A:2B:%02X:%02X:%02X",
                  (h >> 16) & 0xFF,
                  (h >> 8) & 0xFF,
                  h & 0xFF);
    return text;
}

// Uses find rather than operator[], so a command that has no switches is never reported as failing
// and no entry is created.
bool commandFails(const Device &d, int cmd)
{
    auto it = d.commandFaults.find(cmd);
    return it != d.commandFaults.end() && it->second.fail;
}

// Messages are matched on the low 24 bits of their type, so a type that already carries a failure
// code still counts as this command. Mute drops a matching message before any other switch is
// looked at. Fail, garble and delay can all apply to the same message, and other commands'
// messages keep their order.
void applyCommandFaults(const Device &d, int cmd, std::vector<ConfigMessage> &out)
{
    auto it = d.commandFaults.find(cmd);
    if (it == d.commandFaults.end())
        return;
    const CommandFaults &f = it->second;
    std::vector<ConfigMessage> kept;
    for (ConfigMessage &m : out) {
        if ((m.type & 0xFFFFFF) != cmd) {
            kept.push_back(m);
            continue;
        }
        if (f.mute)
            continue;
        if (f.fail)
            m.type = failureType(cmd);
        if (!f.garble.empty())
            m.text = garbled(m.text, f.garble);
        if (f.delayMs > 0)
            m.delayMs = f.delayMs;
        kept.push_back(m);
    }
    out = kept;
}

// Copies the writer map under d.m and then releases it, so slow sends never hold the device lock.
// Each writer's own mutex orders this send against that connection's other senders and against its
// closing. The map key is the connection handed to sendMsg.
void pushMessage(Device &d, int type, const std::string &text)
{
    std::map<int, std::shared_ptr<Device::Writer>> writers;
    {
        std::lock_guard<std::mutex> lock(d.m);
        writers = d.controlWriters;
    }
    for (auto &w : writers) {
        std::lock_guard<std::mutex> lock(w.second->mutex);
        if (!w.second->closed)
            zkw::sendMsg(w.first, zkw::makeHeader(zkw::Message, type), text);
    }
}

// Returns false only when the first word is not one of these commands, so the caller can try other
// handlers. Every recognized command sets answer to "ok ..." or "error ...".
bool executeConfigControl(const std::string &line, std::string &answer)
{
    std::istringstream in(line);
    std::string cmd, key, number;
    in >> cmd;
    // These two take only a device name and read state under d.m.
    if (cmd == "controls" || cmd == "clock") {
        in >> key;
        auto d = g_sim->find(key);
        if (!d) {
            answer = "error unknown device '" + key + "'";
            return true;
        }
        std::lock_guard<std::mutex> lock(d->m);
        if (cmd == "clock") {
            answer = d->clock.empty() ? "error clock not set" : "ok " + d->clock;
            return true;
        }
        answer = "ok";
        for (int c : d->controls)
            answer += " " + std::to_string(c);
        return true;
    }
    // The remaining commands all take a device, a command number and an optional rest of the line.
    static const char *const commands[]
            = {"fail", "mute", "delay", "garble", "push", "last-set", "config-set", "reply-once"};
    bool ours = false;
    for (const char *c : commands)
        ours = ours || cmd == c;
    if (!ours)
        return false;
    in >> key >> number;
    auto d = g_sim->find(key);
    if (!d) {
        answer = "error unknown device '" + key + "'";
        return true;
    }
    // A pushed message may carry a failure code: "<cmd>:<code>" (-128..127).
    long failure = 0;
    // Only push accepts "<cmd>:<code>". For any other command the colon makes the number check
    // below fail.
    const size_t colon = cmd == "push" ? number.find(':') : std::string::npos;
    if (colon != std::string::npos) {
        const std::string code = number.substr(colon + 1);
        char *codeEnd = nullptr;
        failure = std::strtol(code.c_str(), &codeEnd, 10);
        // For example, "1026:-1" gives failure -1 and leaves number as "1026". An empty code,
        // trailing characters or a value outside a signed byte are refused.
        if (code.empty() || *codeEnd || failure < -128 || failure > 127) {
            answer = "error failure code";
            return true;
        }
        number.erase(colon);
    }
    char *end = nullptr;
    const long command = std::strtol(number.c_str(), &end, 10);
    // Numbers must fit in 24 bits, the same width applyCommandFaults compares message types on.
    if (number.empty() || *end || command <= 0 || command > 0xFFFFFF) {
        answer = "error command number";
        return true;
    }
    const int c = int(command);
    const std::string arg = rest(in);
    // Push composes its default text under d.m in an inner scope and leaves that scope before
    // pushMessage, which must run without the lock.
    if (cmd == "push") {
        std::string text = arg;
        if (text.empty()) {
            std::lock_guard<std::mutex> lock(d->m);
            text = configReplyText(*d, c);
        }
        if (text.empty()) {
            answer = "error no block";
            return true;
        }
        pushMessage(*d, zkw::messageType(c, int32_t(failure)), text);
        answer = "ok";
        return true;
    }
    // Everything from here on reads or changes device state and runs under d.m.
    std::lock_guard<std::mutex> lock(d->m);
    if (cmd == "last-set") {
        auto it = d->lastSet.find(c);
        answer = it == d->lastSet.end() ? "error no set" : "ok " + hex(it->second);
        return true;
    }
    if (cmd == "reply-once") {
        // Stores the text for one later reply to c. A repeated call replaces it, and an empty
        // argument is stored as well.
        d->replyOnce[c] = arg;
        answer = "ok";
        return true;
    }
    if (cmd == "config-set") {
        XmlElement update, block;
        auto it = d->store.find(c);
        // The update must parse and have the same root tag as the stored block. A command with no
        // stored block is refused rather than created.
        if (it == d->store.end() || !parseXml(arg, update) || !parseXml(it->second, block)
            || update.tag != block.tag) {
            answer = "error block";
            return true;
        }
        mergeXml(block, update);
        it->second = writeXml(block);
        answer = "ok";
        return true;
    }
    // operator[] creates default switches for c when it has none, even if a bad garble mode is
    // refused later.
    CommandFaults &f = d->commandFaults[c];
    if (cmd == "fail") {
        f.fail = isOnText(arg);
    } else if (cmd == "mute") {
        f.mute = isOnText(arg);
    } else if (cmd == "delay") {
        // Non-numeric or negative text becomes 0, which means no delay because applyCommandFaults
        // only acts on values above 0.
        f.delayMs = std::max(0, std::atoi(arg.c_str()));
    } else if (cmd == "garble") {
        // "wrong-root" is accepted here although garbled has no branch of that name. It reaches
        // garbled's default branch, which renames the root.
        if (arg == "off" || arg.empty()) {
            f.garble.clear();
        } else if (arg == "truncated" || arg == "wrong-root" || arg == "empty" || arg == "non-xml"
                   || arg == "nested" || arg == "oversized" || arg == "bom") {
            f.garble = arg;
        } else {
            answer = "error garble mode";
            return true;
        }
    }
    answer = "ok";
    return true;
}

} // namespace devsim
