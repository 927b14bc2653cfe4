// The camera's video encode set (523): checked against the stream list the
// camera gives in its capability block (1031), then written into the encode
// records of 501 and 500. "H265+" arrives as H265 with its flag.
#include "ConfigSim.h"
#include "Xml.h"

#include <cstdlib>

namespace devsim {

namespace {

// One entry of the camera's capability list, holding only the fields the set checks against.
struct CapEntry
{
    std::string resolution, format;
    int stream = 0, minBitRate = 0, maxBitRate = 0, minFrameRate = 0, maxFrameRate = 0;
};

// Always yields at least one piece: empty text gives one empty string, and "a;b;" gives "a", "b"
// and "".
std::vector<std::string> split(const std::string &text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(
                text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// The entries of the list the client reads: the second form when present.
std::vector<CapEntry> capEntries(const Device &d)
{
    std::vector<CapEntry> out;
    auto it = d.store.find(1031);
    XmlElement caps;
    if (it == d.store.end() || !parseXml(it->second, caps))
        return out;
    for (const XmlElement &c : caps.children) {
        if (c.tag != "VideoCap")
            continue;
        const std::string v2 = c.attribute("CapListV2");
        // CapListV2 is used once it is 14 or more characters long. Its entries have one extra
        // leading field, hence the offset o. Pieces with fewer fields are skipped, which also
        // drops the empty piece after a trailing ';'. Example with o = 1:
        // "0,1920x1080,H264,0,4096,512,8192,25,1,25,0,1,CBR,50" gives stream 0, bit rate 512-8192
        // and frame rate 1-25.
        const bool second = v2.size() >= 14;
        for (const std::string &piece : split(second ? v2 : c.attribute("CapList"), ';')) {
            const std::vector<std::string> f = split(piece, ',');
            const size_t o = second ? 1 : 0;
            if (f.size() < (second ? 14u : 11u))
                continue;
            CapEntry e;
            e.resolution = f[o];
            e.format = f[o + 1];
            e.stream = std::atoi(f[o + 2].c_str());
            e.minBitRate = std::atoi(f[o + 4].c_str());
            e.maxBitRate = std::atoi(f[o + 5].c_str());
            e.minFrameRate = std::atoi(f[o + 7].c_str());
            e.maxFrameRate = std::atoi(f[o + 8].c_str());
            out.push_back(e);
        }
    }
    return out;
}

// Only 1 to 9 plain digits pass, with no sign, so atoi cannot overflow.
bool wholeNumber(const std::string &text, int &out)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char ch : text)
        if (ch < '0' || ch > '9')
            return false;
    out = std::atoi(text.c_str());
    return true;
}

// One stream's record within the camera's list and bounds.
bool streamAccepted(const std::vector<CapEntry> &caps, const XmlElement &e, int stream)
{
    int bitRate = 0, frameRate = 0, iFrame = 0;
    if (!wholeNumber(e.attribute("BitRate"), bitRate)
        || !wholeNumber(e.attribute("FrameRate"), frameRate)
        || !wholeNumber(e.attribute("Initquant"), iFrame) || iFrame < 1 || iFrame > 200)
        return false;
    const std::string control = e.attribute("BitRateControl");
    if (control != "CBR" && control != "VBR" && control != "CVBR")
        return false;
    // The first entry matching stream, resolution and format decides the result. With no match, or
    // with an empty list, the record is refused.
    for (const CapEntry &c : caps)
        if (c.stream == stream && c.resolution == e.attribute("Resolution")
            && c.format == e.attribute("EncodeFormat"))
            return bitRate >= c.minBitRate && bitRate <= c.maxBitRate && frameRate >= c.minFrameRate
                   && frameRate <= c.maxFrameRate;
    return false;
}

// The pointer is into e.children; it stays valid only while that vector is not resized.
XmlElement *childOf(XmlElement &e, const std::string &tag)
{
    for (auto &c : e.children)
        if (c.tag == tag)
            return &c;
    return nullptr;
}

// The Encode element of a stored block (501: Video/Encode, 500:
// MediaConfig/Video/Encode).
XmlElement *encodeOf(XmlElement &block)
{
    if (XmlElement *e = childOf(block, "Encode"))
        return e;
    if (XmlElement *video = childOf(block, "Video"))
        return childOf(*video, "Encode");
    return nullptr;
}

// Stored EncodeConfig records are matched to the update by their Stream attribute, and the six
// listed attributes are overwritten. For AdvanceEncodeConfig, allAdvanced copies every attribute;
// otherwise only the two H265 flags are copied. An advance element missing from the store is
// skipped.
void writeEncode(XmlElement &encode, const XmlElement &update, bool allAdvanced)
{
    for (const XmlElement &part : update.children) {
        if (part.tag == "EncodeConfig") {
            for (XmlElement &stored : encode.children)
                if (stored.tag == "EncodeConfig"
                    && stored.attribute("Stream") == part.attribute("Stream"))
                    for (const char *name : {"Resolution",
                                             "EncodeFormat",
                                             "BitRateControl",
                                             "Initquant",
                                             "BitRate",
                                             "FrameRate"})
                        stored.setAttribute(name, part.attribute(name));
        } else if (part.tag == "AdvanceEncodeConfig") {
            XmlElement *stored = childOf(encode, "AdvanceEncodeConfig");
            if (!stored)
                continue;
            for (const auto &a : part.attributes)
                if (allAdvanced || a.first == "H265plus" || a.first == "H265subplus")
                    stored->setAttribute(a.first, a.second);
        }
    }
}

// "1920x1080" -> 1920, 1080; false for another form or an odd size.
bool pictureSize(const std::string &text, int &width, int &height)
{
    // For example, "4097x100" fails the range and "1920*1080" has no 'x', so both return false.
    const size_t x = text.find('x');
    if (x == std::string::npos || !wholeNumber(text.substr(0, x), width)
        || !wholeNumber(text.substr(x + 1), height))
        return false;
    return width >= 16 && width <= 4096 && height >= 16 && height <= 4096;
}

// What the camera streams from now on: the stored resolution, format and
// frame rate of each stream (a form the streams cannot show keeps theirs).
void storeStreamFormats(Device &d, const XmlElement &update)
{
    for (const XmlElement &part : update.children) {
        if (part.tag != "EncodeConfig")
            continue;
        Device::MediaOverride o;
        // Stream "1" maps to index 0 and anything else to 1; applyVideoEncodeSet has already
        // allowed only "1" and "2".
        const int stream = part.attribute("Stream") == "1" ? 0 : 1;
        o.codec = part.attribute("EncodeFormat");
        // Only H264 or H265, sizes 16-4096 and 1-60 fps are taken; any other record keeps the
        // earlier override.
        if ((o.codec != "H264" && o.codec != "H265")
            || !pictureSize(part.attribute("Resolution"), o.width, o.height)
            || !wholeNumber(part.attribute("FrameRate"), o.fps) || o.fps < 1 || o.fps > 60)
            continue;
        o.set = true;
        Device::MediaOverride &stored = d.mediaOverride[stream];
        // An identical override leaves the generation alone, so running streams do not reload
        // their clip.
        if (stored.set && stored.codec == o.codec && stored.width == o.width
            && stored.height == o.height && stored.fps == o.fps)
            continue;
        stored = o;
        ++d.mediaGeneration;
    }
}

} // namespace

// Fixed lists. Version 2 entries carry a leading field and two trailing ones, and their H265
// entries appear only with h265Plus. The older list always has H265, adds H265+ with h265Plus, and
// also offers 352x288 on stream 1.
std::string videoCapList(const DeviceConfig &c, bool v2)
{
    std::string list;
    if (v2) {
        list = "0,1920x1080,H264,0,4096,512,8192,25,1,25,0,1,CBR,50;0,1280x720,H264,0,2048,256,4096,25,1,25,0,0,VBR,50;";
        if (c.h265Plus)
            list += "0,1920x1080,H265,0,2048,256,6144,25,1,25,0,0,CBR,50;"
                    "0,1920x1080,H265+,0,1024,256,6144,25,1,25,0,0,VBR,50;";
        return list + "0,640x360,H264,1,512,64,1024,25,1,25,0,1,CBR,50;";
    }
    list = "1920x1080,H264,0,4096,512,8192,25,1,25,0,1;1280x720,H264,0,2048,256,4096,25,1,25,0,0;"
           "1920x1080,H265,0,2048,256,6144,25,1,25,0,0;";
    if (c.h265Plus)
        list += "1920x1080,H265+,0,1024,256,6144,25,1,25,0,0;";
    return list + "640x360,H264,1,512,64,1024,25,1,25,0,1;352x288,H264,1,256,64,512,25,1,25,0,0;";
}

// Every EncodeConfig is checked before anything is written: the stream must be "1" or "2" and
// accepted against the capability list. At least one record is needed. Then 501 (all advanced
// attributes) and 500 (only the H265 flags) are rewritten when stored and parseable, and finally
// the stream overrides are updated.
bool applyVideoEncodeSet(Device &d, const std::string &text)
{
    XmlElement update;
    if (!parseXml(text, update) || update.tag != "Encode")
        return false;
    // With no readable 1031 block this is empty, so every stream is refused.
    const std::vector<CapEntry> caps = capEntries(d);
    int streams = 0;
    for (const XmlElement &part : update.children) {
        if (part.tag != "EncodeConfig")
            continue;
        const std::string s = part.attribute("Stream");
        if ((s != "1" && s != "2") || !streamAccepted(caps, part, s == "1" ? 0 : 1))
            return false;
        ++streams;
    }
    if (streams == 0)
        return false;
    for (int cmd : {501, 500}) {
        auto it = d.store.find(cmd);
        XmlElement block;
        if (it == d.store.end() || !parseXml(it->second, block))
            continue;
        if (XmlElement *encode = encodeOf(block)) {
            writeEncode(*encode, update, cmd == 501);
            it->second = writeXml(block);
        }
    }
    storeStreamFormats(d, update);
    return true;
}

// Empty when 501 is missing. The stored text is returned unchanged unless ipcType is 100 and the
// block parses.
std::string composeVideoBlock(const Device &d)
{
    auto it = d.store.find(501);
    if (it == d.store.end())
        return std::string();
    XmlElement block;
    if (d.cfg.ipcType != 100 || !parseXml(it->second, block))
        return it->second;
    // The standard-definition form: the values a 524 stored, else defaults.
    if (XmlElement *capture = childOf(block, "Capture")) {
        // sd replaces the whole Capture element, so any attribute or child outside the seven
        // fields is dropped.
        XmlElement sd{"Capture", {}, {}};
        const std::pair<const char *, const char *> fields[] = {
                {"VideoFormat", "PAL"},
                {"Brightness", "128"},
                {"SaturationCb", "128"},
                {"SaturationCr", "128"},
                {"Contrast", "128"},
                {"XOffset", "0"},
                {"YOffset", "0"},
        };
        for (const auto &f : fields) {
            const std::string v = capture->attribute(f.first);
            sd.setAttribute(f.first, v.empty() ? f.second : v);
        }
        *capture = sd;
    }
    return writeXml(block);
}

// All parts are checked first: only MainStream or SubStream tags, and whole-number values only.
// Only then is anything written, so a bad part changes nothing. A part with no stored counterpart
// is skipped.
bool applyMaskSet(Device &d, const std::string &text)
{
    XmlElement update, block;
    auto it = d.store.find(500);
    if (it == d.store.end() || !parseXml(text, update) || update.tag != "Mask"
        || !parseXml(it->second, block))
        return false;
    XmlElement *video = childOf(block, "Video");
    XmlElement *mask = video ? childOf(*video, "Mask") : nullptr;
    if (!mask)
        return false;
    for (const XmlElement &part : update.children) {
        if (part.tag != "MainStream" && part.tag != "SubStream")
            return false;
        for (const auto &a : part.attributes) {
            int value = 0;
            if (!wholeNumber(a.second, value))
                return false;
        }
    }
    for (const XmlElement &part : update.children)
        if (XmlElement *stored = childOf(*mask, part.tag))
            for (const auto &a : part.attributes)
                stored->setAttribute(a.first, a.second);
    it->second = writeXml(block);
    return true;
}

} // namespace devsim
