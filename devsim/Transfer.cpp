// File transfers on a control connection: firmware upgrade (header check,
// verdict, reboot into the new version) and configuration files (the
// device's configuration blocks as one XML file). Uploaded files are only
// inspected, never run.
#include "Sim.h"

#include "zentrik.h"
#include "zk_wire.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace devsim {

namespace {

// Length of the firmware header; every field checkFirmware reads lies inside it, and a shorter
// upload is reason 1.
constexpr size_t kHeaderSize = 1556;
constexpr size_t kMaxUpload = 256u << 20;

uint32_t le32(const std::string &d, size_t at)
{
    uint32_t v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
}

// Takes a fixed-size text field up to its first NUL, or all size bytes when there is none; V2
// followed by NULs gives V2.
std::string cText(const std::string &d, size_t at, size_t size)
{
    size_t n = 0;
    while (n < size && d[at + n])
        ++n;
    return d.substr(at, n);
}

int msg(int cmd, int failure = 0)
{
    return zkw::messageType(cmd, failure);
}

bool send(int fd,
          std::mutex &writeMutex,
          const zkw::Header &h,
          const std::string &body = std::string())
{
    std::lock_guard<std::mutex> lock(writeMutex);
    return zkw::sendMsg(fd, h, body);
}

// The configuration file: <DeviceConfig Serial=".." Model=".."> with one
// <Block Command="n"> per stored block, holding that block's root element.
std::string configFile(const Device &d)
{
    XmlElement root;
    root.tag = "DeviceConfig";
    root.setAttribute("Serial", d.cfg.serial);
    root.setAttribute("Model", d.cfg.model.empty() ? d.cfg.type : d.cfg.model);
    for (const auto &b : d.store) {
        XmlElement block, content;
        block.tag = "Block";
        block.setAttribute("Command", std::to_string(b.first));
        // A stored block whose text does not parse is written as an empty Block, which
        // applyConfigFile would later refuse because it needs exactly one child.
        if (parseXml(b.second, content))
            block.children.push_back(content);
        root.children.push_back(block);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + writeXml(root);
}

// Applies a configuration file when every block names a stored command and
// has that block's root element; otherwise nothing changes.
bool applyConfigFile(Device &d, const std::string &text)
{
    XmlElement root;
    if (!parseXml(text, root) || root.tag != "DeviceConfig" || root.children.empty())
        return false;
    // Changes are gathered here and written only after every block has passed, so one bad block
    // leaves the store untouched; duplicate Command values keep the last block.
    std::map<int, std::string> updates;
    for (const XmlElement &block : root.children) {
        int cmd = std::atoi(block.attribute("Command").c_str());
        auto it = d.store.find(cmd);
        XmlElement stored;
        if (block.tag != "Block" || it == d.store.end() || block.children.size() != 1
            || !parseXml(it->second, stored) || stored.tag != block.children[0].tag)
            return false;
        updates[cmd] = writeXml(block.children[0]);
    }
    for (auto &u : updates)
        d.store[u.first] = u.second;
    return true;
}

} // namespace

uint32_t crc32(const unsigned char *data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // One reflected CRC-32 step per bit: 0u - (crc & 1u) is all ones when the low bit is set
        // and zero otherwise, so the polynomial is XORed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Returns 0 and sets newVersion when the file fits this device; otherwise returns 1 short, 2
// header CRC, 3 magic, 4 sizes or 5 target, and leaves newVersion alone.
int checkFirmware(const Device &d, const std::string &data, std::string &newVersion)
{
    if (data.size() < kHeaderSize)
        return 1; // too short for a header
    std::string header = data.substr(0, kHeaderSize);
    uint32_t crc = le32(header, 8);
    // The stored CRC covers the header with its own field zeroed, so the copy is zeroed there
    // before hashing; because this runs before the magic test, a damaged header reports 2.
    std::memset(&header[8], 0, 4);
    if (crc32(reinterpret_cast<const unsigned char *>(header.data()), kHeaderSize) != crc)
        return 2;
    if (header.compare(0, 8, "FIRMWARE") != 0)
        return 3;
    uint32_t fileSize = le32(header, 12);
    uint8_t flags = uint8_t(header[16]);
    uint32_t sum = uint32_t(kHeaderSize);
    if (flags & 1)
        sum += le32(header, 24);
    if (flags & 2)
        sum += le32(header, 292);
    if (flags & 4)
        sum += le32(header, 564);
    // Example: a 1556-byte header with flags 1 and 1000 at offset 24 sums to 2556, which both the
    // size field at 12 and the received length must equal.
    if (sum != fileSize || fileSize != data.size())
        return 4;
    std::string target = cText(header, 296, 268);
    std::string id = d.cfg.fsIdentify, alt = id;
    size_t us = id.find('_');
    // An underscore after the first character also allows a variant with _LITEOS before it, e.g.
    // AB_CD gives AB_LITEOS_CD; otherwise alt equals id.
    if (us != std::string::npos && us > 0)
        alt.insert(us, "_LITEOS");
    std::string prefix = d.fsVersion.substr(0, d.fsVersion.find('-'));
    // With an fsIdentify, the target must contain it or its variant; without one, the target must
    // be non-empty and contain the part of fsVersion before the first '-'.
    bool fits = !id.empty() ? (target.find(id) != std::string::npos
                               || target.find(alt) != std::string::npos)
                            : (!target.empty() && target.find(prefix) != std::string::npos);
    if (!fits)
        return 5;
    // The new version text, in the header's free area at 568 (optional).
    newVersion = cText(header, 568, 64);
    return 0;
}

bool handleTransfer(std::shared_ptr<Device> d,
                    int fd,
                    int type,
                    int arg,
                    const std::string &body,
                    TransferState &st,
                    std::mutex &writeMutex)
{
    // FileBegin starts a transfer, FileData adds a chunk, and any other type is taken as the end;
    // false marks a refused size, a failed send, pacing that gave up, a failed upload, or the
    // reboot after an upgrade.
    if (type == zkw::FileBegin) {
        st = TransferState();
        st.kind = arg;
        st.size = size_t(std::atoll(zkw::kvGet(zkw::kvDecode(body), "size", "0").c_str()));
        if (arg != zkw::FileConfigDownload)
            return st.size <= kMaxUpload;
        std::string file;
        {
            std::lock_guard<std::mutex> lock(d->m);
            file = configFile(*d);
        }
        for (size_t pos = 0; pos < file.size(); pos += 16384)
            if (!send(fd, writeMutex, zkw::makeHeader(zkw::FileData), file.substr(pos, 16384)))
                return false;
        st = TransferState();
        return send(fd, writeMutex, zkw::makeHeader(zkw::FileEnd, 0));
    }
    if (type == zkw::FileData) {
        if (st.kind == 0 || st.data.size() + body.size() > kMaxUpload)
            return false;
        if (st.data.empty())
            st.startedMs = steadyMs();
        st.data += body;
        if (!paceUpload(*d, fd, st.data.size(), st.startedMs))
            return false;
        // What the device has, so the client's progress means something.
        return send(fd, writeMutex, zkw::makeHeader(zkw::FileProgress, int32_t(st.data.size())));
    }
    // FileEnd of an upload.
    TransferState done = std::move(st);
    // The state is cleared before any answer, so a second end finds no upload kind and returns
    // true without answering.
    st = TransferState();
    if (done.kind != zkw::FileFirmware && done.kind != zkw::FileConfigUpload)
        return true;
    if (g_sim->config.transferMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(g_sim->config.transferMs));
    // The upload is complete only if exactly the announced number of bytes arrived and no
    // refuseUpload fault is set; the ack carries 0 or -1, and an incomplete upload stops after it.
    bool complete = done.data.size() == done.size;
    {
        std::lock_guard<std::mutex> lock(d->m);
        complete = complete && !d->faults.refuseUpload;
    }
    if (!send(fd, writeMutex, zkw::makeHeader(zkw::FileAck, complete ? 0 : -1)) || !complete)
        return complete;
    if (done.kind == zkw::FileConfigUpload) {
        bool ok;
        {
            std::lock_guard<std::mutex> lock(d->m);
            ok = applyConfigFile(*d, done.data);
        }
        return send(fd,
                    writeMutex,
                    zkw::makeHeader(zkw::Message, msg(zkw::MsgConfigUpload, ok ? 0 : -1)));
    }
    // Firmware: the device checks the file, answers, and on success reboots
    // into the new version.
    std::string version;
    int reason;
    {
        std::lock_guard<std::mutex> lock(d->m);
        reason = checkFirmware(*d, done.data, version);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(g_sim->config.upgradeCheckMs));
    bool recorder = d->cfg.kind == KindNvr;
    // Success uses MsgUpgradeCheck for every kind; only a failed check on a recorder answers with
    // the recorder message type.
    int verdict = reason == 0
                          ? msg(zkw::MsgUpgradeCheck)
                          : msg(recorder ? zkw::MsgUpgradeCheckRecorder : zkw::MsgUpgradeCheck, -1);
    std::fprintf(stderr, "devsim: %s firmware check %d\n", d->cfg.name.c_str(), reason);
    if (!send(fd, writeMutex, zkw::makeHeader(zkw::Message, verdict)))
        return false;
    if (reason != 0)
        return true;
    {
        std::lock_guard<std::mutex> lock(d->m);
        // Without a version text, .1 is appended, e.g. V5.0 becomes V5.0.1; fsVersion keeps its
        // part before the first '-', so FS2-V5.0 becomes FS2-V5.0.1.
        if (version.empty())
            version = d->softwareVersion + ".1";
        d->softwareVersion = version;
        d->fsVersion = d->fsVersion.substr(0, d->fsVersion.find('-')) + "-" + version;
        std::string dir = d->cfg.kind == KindNvr ? "nvr" : "ipc";
        for (int cmd : {1012, 3000})
            if (d->store.count(cmd))
                d->store[cmd] = d->fill(templateText(dir, cmd));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the verdict reach the client
    rebootDevice(d, false);
    return false;
}

} // namespace devsim
