// A simulated recorder's channel blocks. Each channel has its own
// capability list (2561; lists differ by channel: H.264 and H.265, main and
// sub, ranges, default entries, best parameters on some), encoding (2560,
// one Encode per channel, "0xff" for all) and on-screen display (2550, one
// Overlay per channel, "0xff" for all). The reads come through the set call
// as REQUEST_PARAM texts. The writes (2565, 2555) carry a "ChannelCount=N"
// line and then one block per channel; every block is checked against its
// channel (capability, ranges, positions, formats) before any is stored, so
// a write is taken whole or not at all (failure byte).
#include "NvrSim.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace devsim {

namespace {

// Builds and checks a simulated recorder's per-channel capability, encoding and overlay blocks.
// Channel state lives in d.recorder.channels, which channelsOf grows to d.cfg.channels with
// defaults derived from each channel index. Capabilities are never stored: capsOf recomputes them
// from the index each time they are needed. Reads build XML by concatenating escaped attributes.
// Writes are split by writeBlocks, and each block is checked into a copy of its channel; the
// copies replace the stored channels only after every block passes. answerChannelRequest is the
// entry point for reads and writes, and logs each write's text in lastSet.
constexpr int kOsd = 2550;
constexpr int kSetOsd = 2555;
constexpr int kEncode = 2560;
constexpr int kCapability = 2561;
constexpr int kSetEncode = 2565;
constexpr int kAll = 255;

// The default for channel c is entry c % 8. setOsd accepts only these exact texts.
const char *const kTimeFormats[8] = {"yyyy-mm-dd hh:mm:ss",
                                     "yyyy/mm/dd hh:mm:ss",
                                     "yy-mm-dd hh:mm:ss",
                                     "yy/mm/dd hh:mm:ss",
                                     "hh:mm:ss dd/mm/yyyy",
                                     "hh:mm:ss dd-mm-yyyy",
                                     "hh:mm:ss mm/dd/yyyy",
                                     "hh:mm:ss mm-dd-yyyy"};

// One capability entry. isDefault marks the entry defaultEncoding picks for its stream.
struct Cap
{
    std::string resolution, format;
    int stream = 0; // 0 main, 1 sub
    int defaultBitRate, bitRateMin, bitRateMax;
    int defaultFrameRate, frameRateMin, frameRateMax;
    int isDefault;
};

// The channel's capability list: every channel has H.264 main and sub
// entries; odd channels add an H.265 main entry (their default), every
// third an H.265 sub entry (its default).
std::vector<Cap> capsOf(int c)
{
    std::vector<Cap> caps;
    // Each stream gets exactly one default. Main uses 1920x1080 on even channels and H.265
    // 2560x1440 on odd ones; sub uses 704x576 unless c % 3 == 0, where H.265 640x360 is the
    // default.
    caps.push_back({"1920x1080", "H.264", 0, 4096, 1024, 8192, 25, 1, 25, c % 2 == 0 ? 1 : 0});
    caps.push_back({"1280x720", "H.264", 0, 2048, 512, 4096, 25, 1, 25, 0});
    if (c % 2 == 1)
        caps.push_back({"2560x1440", "H.265", 0, 3072, 1024, 6144, 20, 1, 20, 1});
    caps.push_back({"704x576", "H.264", 1, 512, 128, 1024, 15, 1, 25, c % 3 != 0 ? 1 : 0});
    caps.push_back({"352x288", "H.264", 1, 256, 64, 512, 15, 1, 15, 0});
    if (c % 3 == 0)
        caps.push_back({"640x360", "H.265", 1, 384, 128, 768, 12, 1, 15, 1});
    return caps;
}

// Best parameters (stream, format, resolution, control, interval, bit
// rate, frame rate) on every fourth channel from the third.
std::string bestParametersOf(int c)
{
    // Matches channel indices 2, 6, 10 and so on.
    return c % 4 == 2 ? "0,H.264,1280x720,VBR,60,2048,20;1,H.264,352x288,CBR,60,256,10"
                      : std::string();
}

// Entries are joined by ';' and fields by ','. A constant 0 sits before isDefault. Channel 0's
// first entry reads "1920x1080,H.264,0,4096,1024,8192,25,1,25,0,1".
std::string capList(int c)
{
    std::string list;
    for (const Cap &e : capsOf(c)) {
        if (!list.empty())
            list += ';';
        list += e.resolution + "," + e.format + "," + std::to_string(e.stream) + ","
                + std::to_string(e.defaultBitRate) + "," + std::to_string(e.bitRateMin) + ","
                + std::to_string(e.bitRateMax) + "," + std::to_string(e.defaultFrameRate) + ","
                + std::to_string(e.frameRateMin) + "," + std::to_string(e.frameRateMax) + ",0,"
                + std::to_string(e.isDefault);
    }
    return list;
}

// caps is filled here so the returned pointer points into the caller's vector and stays valid
// while that vector is unchanged. All three of stream, format and resolution must match.
const Cap *findCap(int c,
                   int stream,
                   const std::string &format,
                   const std::string &resolution,
                   std::vector<Cap> &caps)
{
    caps = capsOf(c);
    for (const Cap &e : caps) {
        if (e.stream == stream && e.format == format && e.resolution == resolution)
            return &e;
    }
    return nullptr;
}

// Two lowercase digits per byte, high nibble first: "CH1" becomes "434831".
std::string hexOf(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Main defaults to CBR and sub to VBR, both with Initquant 50.
ChannelEncoding defaultEncoding(int c, int stream)
{
    for (const Cap &e : capsOf(c)) {
        if (e.stream == stream && e.isDefault)
            return ChannelEncoding{e.resolution,
                                   e.format,
                                   stream == 0 ? "CBR" : "VBR",
                                   50,
                                   e.defaultBitRate,
                                   e.defaultFrameRate};
    }
    return ChannelEncoding{};
}

// Only appends: if d.cfg.channels shrinks, existing channels are kept.
std::vector<RecorderChannel> &channelsOf(Device &d)
{
    std::vector<RecorderChannel> &channels = d.recorder.channels;
    const int count = d.cfg.channels;
    while (int(channels.size()) < count) {
        const int c = int(channels.size());
        RecorderChannel ch;
        ch.main = defaultEncoding(c, 0);
        ch.sub = defaultEncoding(c, 1);
        // Channels 4, 9, 14 and so on start locked.
        ch.lockPara = c % 5 == 4 ? 1 : 0;
        ch.timeFormat = kTimeFormats[c % 8];
        // Every fourth channel from the second has a Chinese title ("通道n" in GBK).
        const std::string number = std::to_string(c + 1);
        // Channels 1, 5, 9 and so on get the fixed prefix followed by their number's hex. The
        // others get "CH" and the number, counted from 1.
        ch.titleHex = c % 4 == 1 ? "cda8b5c0" + hexOf(number) : hexOf("CH" + number);
        ch.defaultTitle = "IPC" + number;
        channels.push_back(ch);
    }
    return channels;
}

std::string attr(const char *name, const std::string &value)
{
    // Each attribute starts with a blank, and its value is escaped and quoted.
    return std::string(" ") + name + "=\"" + escapeXml(value) + "\"";
}

std::string attr(const char *name, int value)
{
    return attr(name, std::to_string(value));
}

std::string capabilityText(int c)
{
    // ChannelId is written as text content between tags, not as an attribute.
    std::string text = "<ChannelInfo>ChannelId=\"" + std::to_string(c) + "\";<VideoCap"
                       + attr("CapList", capList(c)) + "/><AudioCap" + attr("CapList", "G711A")
                       + "/>";
    const std::string best = bestParametersOf(c);
    if (!best.empty())
        text += "<VideoBestParameter" + attr("CapList", best) + "/>";
    return text + "</ChannelInfo>";
}

std::string encodingText(const ChannelEncoding &e, int stream)
{
    return "<EncodeConfig" + attr("Stream", stream) + attr("Resolution", e.resolution)
           + attr("EncodeFormat", e.format) + attr("BitRateControl", e.control)
           + attr("Initquant", e.initquant) + attr("BitRate", e.bitRate)
           + attr("FrameRate", e.frameRate) + "/>";
}

std::string encodeText(const RecorderChannel &ch, int c)
{
    return "<Encode" + attr("ChannelId", c) + attr("LockPara", ch.lockPara) + ">"
           + encodingText(ch.main, 1) + encodingText(ch.sub, 2) + "</Encode>";
}

std::string overlayText(const RecorderChannel &ch, int c)
{
    return "<Overlay" + attr("ChannelId", c) + attr("Enable", ch.enable)
           + attr("Transparency", ch.transparency) + "><TimeOverlay" + attr("PosX", ch.timeX)
           + attr("PosY", ch.timeY) + attr("Format", ch.timeFormat) + "/><TitleOverlay"
           + attr("PosX", ch.titleX) + attr("PosY", ch.titleY) + attr("OsdTitle", ch.titleHex)
           + attr("DefaultOsdTitle", ch.defaultTitle) + "/></Overlay>";
}

// Unlike its twin in NvrBlocks.cpp, this version has no null default and always writes out on
// success.
bool wholeNumber(const std::string &text, int lo, int hi, int *out)
{
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < lo || v > hi)
        return false;
    *out = int(v);
    return true;
}

// The channel a REQUEST_PARAM names: 0..count-1, or kAll written as `all`.
bool requestedChannel(const std::string &text, const char *all, int count, int *channel)
{
    XmlElement request;
    if (!parseXml(text, request) || request.tag != "REQUEST_PARAM")
        return false;
    const std::string id = request.attribute("ChannelId");
    // The match is exact: the capability read uses "ff" and the others "0xff". "0xFF" falls
    // through to wholeNumber and is refused. With no channels the range is empty, so only the all
    // token passes.
    if (id == all) {
        *channel = kAll;
        return true;
    }
    return wholeNumber(id, 0, count - 1, channel);
}

// The blocks of a write: the "ChannelCount=N" line taken off, the rest
// read as a list of elements, N matching their number.
bool writeBlocks(const std::string &text, const char *tag, std::vector<XmlElement> &blocks)
{
    const std::string head = "ChannelCount=";
    const size_t eol = text.find('\n');
    // The text must start with "ChannelCount=" and contain a newline.
    if (text.compare(0, head.size(), head) != 0 || eol == std::string::npos)
        return false;
    std::string countText = text.substr(head.size(), eol - head.size());
    // Allows a CR LF line end after the count.
    if (!countText.empty() && countText.back() == '\r')
        countText.pop_back();
    int count = 0;
    XmlElement body;
    // The count must be 1..1024. The rest is wrapped in one root so sibling blocks parse as its
    // children.
    if (!wholeNumber(countText, 1, 1024, &count)
        || !parseXml("<MESSAGE_BODY>" + text.substr(eol + 1) + "</MESSAGE_BODY>", body))
        return false;
    for (const XmlElement &e : body.children) {
        if (e.tag != tag)
            return false;
    }
    blocks = body.children;
    // "ChannelCount=2" followed by three Encode blocks fails here.
    return int(blocks.size()) == count;
}

bool takeEncoding(const XmlElement &e, int c, int stream, ChannelEncoding &out)
{
    std::vector<Cap> caps;
    // The capability is looked up by stream, format and resolution. Its ranges then bound BitRate
    // and FrameRate: channel 0's main 1920x1080 H.264 allows 1024..8192 and 1..25.
    const Cap *cap
            = findCap(c, stream, e.attribute("EncodeFormat"), e.attribute("Resolution"), caps);
    const std::string control = e.attribute("BitRateControl");
    ChannelEncoding v;
    // Short-circuiting means cap is dereferenced only when it was found.
    if (!cap || (control != "CBR" && control != "VBR" && control != "CVBR")
        || !wholeNumber(e.attribute("Initquant"), 1, 200, &v.initquant)
        || !wholeNumber(e.attribute("BitRate"), cap->bitRateMin, cap->bitRateMax, &v.bitRate)
        || !wholeNumber(
                e.attribute("FrameRate"), cap->frameRateMin, cap->frameRateMax, &v.frameRate))
        return false;
    v.resolution = cap->resolution;
    v.format = cap->format;
    v.control = control;
    // out changes only on success.
    out = v;
    return true;
}

bool setEncoding(Device &d, const std::string &text)
{
    std::vector<RecorderChannel> &channels = channelsOf(d);
    std::vector<XmlElement> blocks;
    if (!writeBlocks(text, "Encode", blocks))
        return false;
    std::vector<std::pair<int, RecorderChannel>> taken;
    std::set<int> seen;
    for (const XmlElement &b : blocks) {
        int c = 0;
        // Rejects out-of-range ids and duplicate ids within one write.
        if (!wholeNumber(b.attribute("ChannelId"), 0, int(channels.size()) - 1, &c)
            || !seen.insert(c).second)
            return false;
        // Works on a copy, so a failing block never reaches the stored channels.
        RecorderChannel ch = channels[size_t(c)];
        if (!wholeNumber(b.attribute("LockPara"), 0, 1, &ch.lockPara) || b.children.size() != 2)
            return false;
        bool haveMain = false, haveSub = false;
        for (const XmlElement &e : b.children) {
            const std::string stream = e.attribute("Stream");
            if (e.tag != "EncodeConfig")
                return false;
            // A second Stream 1 or 2, or any other value, rejects the write. A failed takeEncoding
            // leaves the flag false, and the check after the loop catches it.
            if (stream == "1" && !haveMain)
                haveMain = takeEncoding(e, c, 0, ch.main);
            else if (stream == "2" && !haveSub)
                haveSub = takeEncoding(e, c, 1, ch.sub);
            else
                return false;
        }
        if (!haveMain || !haveSub)
            return false;
        taken.emplace_back(c, ch);
    }
    // Commits every block only after all have passed. Channels the write did not name keep their
    // values.
    for (const auto &t : taken)
        channels[size_t(t.first)] = t.second;
    return true;
}

bool position(const XmlElement &e, int *x, int *y)
{
    if (!wholeNumber(e.attribute("PosX"), 0, 2, x) || !wholeNumber(e.attribute("PosY"), 0, 2, y))
        return false;
    // Each position is 0..2, and 2 is accepted only on both axes: (2,2) and (0,1) pass, (1,2)
    // fails.
    return (*x == 2) == (*y == 2);
}

bool hexTitle(const std::string &hex)
{
    // An even length of at most 508 hex digits, so at most 254 bytes. Either case passes, and an
    // empty title passes too.
    if (hex.size() % 2 != 0 || hex.size() > 508)
        return false;
    for (char ch : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    }
    return true;
}

bool setOsd(Device &d, const std::string &text)
{
    std::vector<RecorderChannel> &channels = channelsOf(d);
    std::vector<XmlElement> blocks;
    if (!writeBlocks(text, "Overlay", blocks))
        return false;
    std::vector<std::pair<int, RecorderChannel>> taken;
    std::set<int> seen;
    for (const XmlElement &b : blocks) {
        int c = 0;
        if (!wholeNumber(b.attribute("ChannelId"), 0, int(channels.size()) - 1, &c)
            || !seen.insert(c).second)
            return false;
        RecorderChannel ch = channels[size_t(c)];
        if (!wholeNumber(b.attribute("Enable"), 0, 1, &ch.enable)
            || !wholeNumber(b.attribute("Transparency"), 0, 3, &ch.transparency)
            || b.children.size() != 2)
            return false;
        bool haveTime = false, haveTitle = false;
        for (const XmlElement &e : b.children) {
            if (e.tag == "TimeOverlay" && !haveTime) {
                const std::string format = e.attribute("Format");
                bool known = false;
                for (const char *f : kTimeFormats)
                    known = known || format == f;
                if (!known || !position(e, &ch.timeX, &ch.timeY))
                    return false;
                ch.timeFormat = format;
                haveTime = true;
            } else if (e.tag == "TitleOverlay" && !haveTitle) {
                const std::string hex = e.attribute("OsdTitle");
                if (!hexTitle(hex) || !position(e, &ch.titleX, &ch.titleY))
                    return false;
                // Stored exactly as sent, letter case included.
                ch.titleHex = hex;
                haveTitle = true;
            } else {
                return false;
            }
        }
        taken.emplace_back(c, ch);
    }
    // Commits only after every block passed, as in setEncoding.
    for (const auto &t : taken)
        channels[size_t(t.first)] = t.second;
    return true;
}

} // namespace

std::string channelBlocksText(Device &d, int cmd)
{
    if (cmd != kCapability && cmd != kEncode && cmd != kOsd)
        return std::string();
    const std::vector<RecorderChannel> &channels = channelsOf(d);
    std::string text;
    // Gives every channel's block in one text, for the control channel.
    for (int c = 0; c < int(channels.size()); ++c) {
        if (cmd == kCapability)
            text += capabilityText(c);
        else if (cmd == kEncode)
            text += encodeText(channels[size_t(c)], c);
        else
            text += overlayText(channels[size_t(c)], c);
    }
    return text;
}

bool answerChannelRequest(Device &d,
                          int cmd,
                          const std::string &text,
                          std::vector<ConfigMessage> &out)
{
    if (cmd != kCapability && cmd != kEncode && cmd != kOsd && cmd != kSetEncode && cmd != kSetOsd)
        return false;
    std::vector<RecorderChannel> &channels = channelsOf(d);
    const int count = int(channels.size());
    if (cmd == kSetEncode || cmd == kSetOsd) {
        // Logged before validation, so rejected writes are recorded too.
        d.lastSet[cmd] = text;
        const bool accepted = cmd == kSetEncode ? setEncoding(d, text) : setOsd(d, text);
        out.push_back(accepted ? ConfigMessage{cmd, "", 0}
                               : ConfigMessage{failureType(cmd), "", 0});
        return true;
    }
    int c = 0;
    // A malformed request or unknown channel gets the failure byte, not false.
    if (!requestedChannel(text, cmd == kCapability ? "ff" : "0xff", count, &c)) {
        out.push_back(ConfigMessage{failureType(cmd), "", 0});
        return true;
    }
    if (cmd == kCapability) {
        // One list per message: for all channels, one message each.
        for (int k = (c == kAll ? 0 : c); k < (c == kAll ? count : c + 1); ++k)
            out.push_back(ConfigMessage{cmd, capabilityText(k), 0});
        return true;
    }
    std::string reply;
    // Encode and Overlay reads send one message; for "0xff" it holds every channel's block in
    // order.
    for (int k = (c == kAll ? 0 : c); k < (c == kAll ? count : c + 1); ++k)
        reply += cmd == kEncode ? encodeText(channels[size_t(k)], k)
                                : overlayText(channels[size_t(k)], k);
    out.push_back(ConfigMessage{cmd, reply, 0});
    return true;
}

} // namespace devsim
