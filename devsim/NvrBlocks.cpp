// A simulated recorder's configuration blocks. Sets are taken byte for byte
// as the client writes them (CR LF, a bare LF before "/>", blanks around
// "="), values un-escaped; each set is answered with an empty message of
// its number, or with the failure byte when its text, root or values are
// wrong. Replies carry no declaration.
#include "NvrSim.h"

#include <QDateTime>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace devsim {

namespace {

// Answers a simulated recorder's configuration requests. Reads of most blocks return the stored
// text. The time block is rebuilt from a clock offset, and the disk list from per-disk state.
// Channel and account numbers are offered to their own handlers first. Each set is logged in
// lastSet, parsed, checked and merged into d.store, and gets one reply: its own number with an
// empty body, or failureType(cmd). A format does not run on a timer: its progress is worked out
// from elapsed steady-clock time whenever the disks are read or another format starts, and a text
// control command decides whether later formats fail.
constexpr int kGeneral = 2500;
constexpr int kTime = 2505;
constexpr int kSetGeneral = 2520;
constexpr int kSetTime = 2525;
constexpr int kMaintain = 3020;
constexpr int kSetMaintain = 3025;
constexpr int kDiskList = 3500;
constexpr int kFormat = 3501;
constexpr int kPolicy = 3502;
constexpr int kSetPolicy = 3503;
constexpr int kRecordPlan = 3600;

// Uses the steady clock, so format progress ignores changes to the host clock and to the
// recorder's clockOffsetMs.
int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

// Removes every attribute with that name, not only the first.
void dropAttribute(XmlElement &e, const char *name)
{
    for (size_t i = 0; i < e.attributes.size(); ++i) {
        if (e.attributes[i].first == name)
            e.attributes.erase(e.attributes.begin() + long(i--));
    }
}

// True only when strtol consumes the whole text and the value lies in [lo, hi]. Leading blanks and
// a sign pass, but "12a", "" and 40 against hi 33 fail. out is left untouched on failure.
bool wholeNumber(const std::string &text, int lo, int hi, int *out = nullptr)
{
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || v < lo || v > hi)
        return false;
    if (out)
        *out = int(v);
    return true;
}

// Moves every format on to where it stands now.
void advanceFormats(Device &d)
{
    const int64_t now = steadyMs();
    const int formatMs = g_sim ? g_sim->config.formatMs : 0;
    for (RecorderDisk &r : d.recorder.disks) {
        if (!r.formatting)
            continue;
        // Worked example: formatMs 10000, 4000 ms elapsed and usedAtStart 1000 give done 0.4, so
        // Used becomes 600 and Status 1. With formatMs 0, or no g_sim, done is 1.0 and the format
        // ends at its first check.
        const double done = formatMs > 0 ? double(now - r.formatStartMs) / formatMs : 1.0;
        // A failing format stops at the halfway point with Status 2 and half the starting usage,
        // never reaching the done >= 1.0 branch.
        if (r.failing && done >= 0.5) {
            r.formatting = false;
            r.disk.status = 2;
            r.disk.used = r.usedAtStart / 2;
        } else if (done >= 1.0) {
            r.formatting = false;
            r.disk.status = 0;
            r.disk.used = 0;
        } else {
            r.disk.status = 1;
            r.disk.used = int(r.usedAtStart * (1.0 - done));
        }
    }
}

std::string composeDiskList(Device &d)
{
    // Advanced first, so Used and Status reflect the time elapsed since the format began.
    advanceFormats(d);
    XmlElement root;
    root.tag = "DiskInfo";
    for (const RecorderDisk &r : d.recorder.disks) {
        XmlElement e;
        e.tag = "Disk";
        e.setAttribute("DevIndex", std::to_string(r.disk.devIndex));
        e.setAttribute("VerifyMark", std::to_string(r.disk.verifyMark));
        e.setAttribute("DevName", r.disk.name);
        e.setAttribute("Mounted", std::to_string(r.disk.mounted));
        e.setAttribute("Total", std::to_string(r.disk.total));
        e.setAttribute("Used", std::to_string(r.disk.used));
        e.setAttribute("Status", std::to_string(r.disk.status));
        root.children.push_back(e);
    }
    return writeXml(root);
}

// The time block with the recorder's clock now, written "Y-M-D h:m:s"
// without leading zeros.
std::string composeTime(Device &d)
{
    XmlElement block;
    // The stored time block is the template: without one, the reply is empty.
    if (!stored(d, kTime, block))
        return std::string();
    // The recorder's clock is the host clock shifted by the offset that setTime last stored.
    const QDateTime now = QDateTime::currentDateTime().addMSecs(d.recorder.clockOffsetMs);
    char text[64];
    std::snprintf(text,
                  sizeof text,
                  "%d-%d-%d %d:%d:%d",
                  now.date().year(),
                  now.date().month(),
                  now.date().day(),
                  now.time().hour(),
                  now.time().minute(),
                  now.time().second());
    block.setAttribute("Time", text);
    return writeXml(block);
}

bool setGeneral(Device &d, const XmlElement &update)
{
    XmlElement block;
    if (update.tag != "GeneralConfig" || !stored(d, kGeneral, block))
        return false;
    XmlElement u = update;
    // Keeps the stored ResolutionList when the client sends one back.
    dropAttribute(u, "ResolutionList"); // the recorder's own list
    mergeXml(block, u);
    d.store[kGeneral] = writeXml(block);
    return true;
}

bool setTime(Device &d, const XmlElement &update)
{
    XmlElement block;
    if (update.tag != "TimeConfig" || !stored(d, kTime, block))
        return false;
    const std::string text = update.attribute("Time");
    QDateTime t = QDateTime::fromString(QString::fromStdString(text),
                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Tries the zero-padded form first, then the unpadded form that composeTime writes.
    if (!t.isValid())
        t = QDateTime::fromString(QString::fromStdString(text), QStringLiteral("yyyy-M-d H:m:s"));
    int zone = 0;
    // An absent Timezone counts as "0". A present one must be a whole number from 0 to 33.
    if (!t.isValid() || !wholeNumber(update.attribute("Timezone", "0"), 0, 33, &zone))
        return false;
    XmlElement u = update;
    // Time and Enable are dropped from what is stored, because reads rebuild Time from the offset.
    dropAttribute(u, "Time");
    dropAttribute(u, "Enable");
    mergeXml(block, u);
    d.store[kTime] = writeXml(block);
    // Positive when the written time is ahead of the host, so later reads run on from the written
    // time.
    d.recorder.clockOffsetMs = QDateTime::currentDateTime().msecsTo(t);
    return true;
}

bool setMaintain(Device &d, const XmlElement &update)
{
    XmlElement block;
    int hour = -1, minute = -1;
    const std::string time = update.attribute("Time");
    // sscanf needs only two leading numbers, so text after the minutes is not checked. Day is
    // 0..8, Enable is 0 or 1.
    if (update.tag != "REQUEST_PARAM" || !stored(d, kMaintain, block)
        || !wholeNumber(update.attribute("Enable"), 0, 1)
        || !wholeNumber(update.attribute("Day"), 0, 8)
        || std::sscanf(time.c_str(), "%d:%d", &hour, &minute) != 2 || hour < 0 || hour > 23
        || minute < 0 || minute > 59)
        return false;
    // Enable comes before Day, as the client reads it.
    block.attributes.clear();
    // Other stored attributes are lost, and the order becomes Enable, Day, Time.
    block.setAttribute("Enable", update.attribute("Enable"));
    block.setAttribute("Day", update.attribute("Day"));
    block.setAttribute("Time", time);
    d.store[kMaintain] = writeXml(block);
    return true;
}

bool setPolicy(Device &d, const XmlElement &update)
{
    XmlElement block;
    if (update.tag != "StrategyConfig" || !stored(d, kPolicy, block)
        || !wholeNumber(update.attribute("StoragePolicy"), 0, 1))
        return false;
    // Only StoragePolicy is copied. Any other attribute in the set is ignored.
    block.setAttribute("StoragePolicy", update.attribute("StoragePolicy"));
    d.store[kPolicy] = writeXml(block);
    return true;
}

// Starts formatting the disk the text names; false when no present disk has
// that number and check value, or it is being formatted already.
bool startFormat(Device &d, const XmlElement &request, bool *fails)
{
    int index = 0, mark = 0;
    if (request.tag != "FORMAT_PARAM"
        || !wholeNumber(request.attribute("DevIndex"), INT32_MIN, INT32_MAX, &index)
        || !wholeNumber(request.attribute("VerifyMark"), INT32_MIN, INT32_MAX, &mark))
        return false;
    // Brings formats up to date first, so a disk whose format has already ended can be formatted
    // again.
    advanceFormats(d);
    for (RecorderDisk &r : d.recorder.disks) {
        // Disks with Total 0 are skipped. The first disk matching both number and check value is
        // used.
        if (r.disk.devIndex != index || r.disk.verifyMark != mark || r.disk.total == 0
            || r.formatting)
            continue;
        r.formatting = true;
        // The fail setting is copied at the start, so toggling format-fail later does not change a
        // running format.
        r.failing = d.recorder.formatFails;
        r.usedAtStart = r.disk.used;
        r.formatStartMs = steadyMs();
        r.disk.status = 1;
        *fails = r.failing;
        return true;
    }
    return false;
}

} // namespace

void initRecorderState(Device &d)
{
    if (d.cfg.kind != KindNvr)
        return;
    // Falls back to two fixed disks only when the config lists none. Each disk starts idle.
    std::vector<DiskConfig> disks = d.cfg.disks;
    if (disks.empty()) {
        disks.push_back(DiskConfig{1, 7001, "sd-1", 1, 1907729, 524288, 0});
        disks.push_back(DiskConfig{2, 7002, "sd-2", 1, 953869, 1024, 0});
    }
    d.recorder.disks.clear();
    for (const DiskConfig &c : disks)
        d.recorder.disks.push_back(RecorderDisk{c, false, false, 0, 0});
}

std::string recorderReplyText(Device &d, int cmd)
{
    if (d.cfg.kind != KindNvr)
        return std::string();
    if (cmd == kTime)
        return composeTime(d);
    if (cmd == kDiskList)
        return composeDiskList(d);
    // Other numbers go to channelBlocksText, which returns empty for non-channel numbers.
    return channelBlocksText(d, cmd);
}

bool answerRecorderRequest(Device &d,
                           int cmd,
                           const std::string &text,
                           std::vector<ConfigMessage> &out)
{
    if (d.cfg.kind != KindNvr)
        return false;
    // Channel and account handlers get the first chance at every number.
    if (answerChannelRequest(d, cmd, text, out) || answerRecorderAccounts(d, cmd, text, out))
        return true;
    switch (cmd) {
    case kGeneral:
    case kTime:
    case kMaintain:
    case kDiskList:
    case kPolicy:
    case kRecordPlan: {
        const std::string reply = configReplyText(d, cmd);
        // Returning false leaves an unstored block to the generic answer.
        if (reply.empty())
            return false;
        out.push_back(ConfigMessage{cmd, reply, 0});
        return true;
    }
    case kSetGeneral:
    case kSetTime:
    case kSetMaintain:
    case kSetPolicy:
    case kFormat:
        break;
    default:
        return false;
    }
    // Recorded before parsing, so sets that fail are logged too.
    d.lastSet[cmd] = text;
    XmlElement update;
    bool accepted = parseXml(text, update);
    if (accepted) {
        switch (cmd) {
        case kSetGeneral:
            accepted = setGeneral(d, update);
            break;
        case kSetTime:
            accepted = setTime(d, update);
            break;
        case kSetMaintain:
            accepted = setMaintain(d, update);
            break;
        case kSetPolicy:
            accepted = setPolicy(d, update);
            break;
        case kFormat: {
            // Answered when the format ends (or breaks off halfway).
            bool fails = false;
            accepted = startFormat(d, update, &fails);
            if (accepted) {
                const int formatMs = g_sim ? g_sim->config.formatMs : 0;
                // The third field sits just past the point where advanceFormats breaks off (done
                // >= 0.5) or ends (done >= 1.0) the format. With formatMs 10000, a failure carries
                // 5001 and a success carries 10001.
                out.push_back(fails ? ConfigMessage{failureType(cmd), "", formatMs / 2 + 1}
                                    : ConfigMessage{cmd, "", formatMs + 1});
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    out.push_back(accepted ? ConfigMessage{cmd, "", 0} : ConfigMessage{failureType(cmd), "", 0});
    return true;
}

bool executeRecorderControl(const std::string &line, std::string &answer)
{
    std::istringstream in(line);
    std::string cmd, key, value;
    in >> cmd >> key >> value;
    if (cmd != "format-fail")
        return false;
    auto d = g_sim->find(key);
    if (!d || d->cfg.kind != KindNvr) {
        answer = "error unknown recorder '" + key + "'";
        return true;
    }
    // The device mutex guards formatFails, which startFormat reads.
    std::lock_guard<std::mutex> lock(d->m);
    // Only "on", "1" and "true" turn failure on. Any other value turns it off.
    d->recorder.formatFails = value == "on" || value == "1" || value == "true";
    answer = "ok";
    return true;
}

} // namespace devsim
