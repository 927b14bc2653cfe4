// Loading the JSON configuration and looking devices up.
#include "Sim.h"

#include "zk_wire.h"

#include <algorithm>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace devsim {

namespace {

// A missing key gives def. A present key whose value is not a string gives an empty string, since
// QJsonValue::toString returns an empty string for other types.
std::string str(const QJsonObject &o, const char *key, const std::string &def)
{
    return o.contains(key) ? o.value(key).toString().toStdString() : def;
}

// A missing key gives def, and so does a present value that toInt cannot read as an integer.
int num(const QJsonObject &o, const char *key, int def)
{
    return o.contains(key) ? o.value(key).toInt(def) : def;
}

// Reads "WxH" and stores the values rounded down to even only when they lie within 16..3840 by
// 16..2160. "1281x721" gives 1280x720, while "4000x3000" or a missing key leaves w and h as they
// were.
void resolution(const QJsonObject &o, const char *key, int &w, int &h)
{
    std::string v = str(o, key, "");
    int a = 0, b = 0;
    if (std::sscanf(v.c_str(), "%dx%d", &a, &b) == 2 && a >= 16 && b >= 16 && a <= 3840
        && b <= 2160) {
        w = a & ~1;
        h = b & ~1;
    }
}

} // namespace

// Settings are layered over the values already in out: most keys fall back to the current field,
// so the caller's defaults survive when a key is absent. Devices are appended to out.devices. The
// first problem sets error and returns false, leaving out partly filled.
bool loadConfig(const std::string &path, SimConfig &out, std::string &error)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) {
        error = "cannot open " + path;
        return false;
    }
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject()) {
        error = "bad JSON: " + pe.errorString().toStdString();
        return false;
    }
    QJsonObject root = doc.object();
    QJsonObject plat = root.value("platform").toObject();
    out.platformAddress = str(plat, "address", out.platformAddress);
    out.platformPort = num(plat, "port", out.platformPort);
    out.account.user = str(plat, "user", out.account.user);
    out.account.password = str(plat, "password", out.account.password);
    const QJsonObject listed = root.value("listedRecorders").toObject();
    // Listed recorders are clamped to 0..9999, each with 1..64 channels. When the values are
    // absent, there are no recorders and the channel count is 64.
    out.listedRecorders = std::max(0, std::min(9999, num(listed, "count", 0)));
    out.listedRecorderChannels = std::max(1, std::min(64, num(listed, "channels", 64)));
    out.listedRecordersOnline = listed.value("online").toBool(false);
    QJsonObject search = root.value("search").toObject();
    out.searchAddress = str(search, "address", out.searchAddress);
    out.searchPort = num(search, "port", out.searchPort);
    out.searchSpacingMs = num(search, "spacingMs", out.searchSpacingMs);
    QJsonObject searchOnly = root.value("searchOnly").toObject();
    out.searchOnlyCount = std::max(0, std::min(60000, num(searchOnly, "count", 0)));
    out.searchOnlyFirst = str(searchOnly, "first", "127.0.100.1");
    out.defaultDevicePassword = str(root, "defaultDevicePassword", "");
    sockaddr_in first;
    // The first search-only address is checked only when search-only devices are asked for. It
    // must parse and be a loopback address.
    if (out.searchOnlyCount > 0
        && (!zkw::parseAddress(out.searchOnlyFirst, 1, first) || !zkw::isLoopback(first))) {
        error = "searchOnly: first must be a 127.x.y.z address";
        return false;
    }
    QJsonObject control = root.value("control").toObject();
    out.controlAddress = str(control, "address", out.controlAddress);
    out.controlPort = num(control, "port", out.controlPort);
    out.portOffset = num(root, "portOffset", out.portOffset);
    out.rebootMs = num(root, "rebootMs", out.rebootMs);
    // Clip length is clamped to 1..20 seconds and archive days to 1..60. For the durations that
    // follow, only negative values are raised to 0.
    out.clipSeconds = std::max(1, std::min(20, num(root, "clipSeconds", out.clipSeconds)));
    out.archiveDays = std::max(1, std::min(60, num(root, "archiveDays", out.archiveDays)));
    out.upgradeCheckMs = std::max(0, num(root, "upgradeCheckMs", out.upgradeCheckMs));
    out.transferMs = std::max(0, num(root, "transferMs", out.transferMs));
    out.networkRestartMs = std::max(0, num(root, "networkRestartMs", out.networkRestartMs));
    out.wifiSearchMs = std::max(0, num(root, "wifiSearchMs", out.wifiSearchMs));
    out.formatMs = std::max(0, num(root, "formatMs", out.formatMs));
    out.templatesDir = str(root, "templates", "");
    out.drawName = root.value("drawName").toBool(out.drawName);
    // Devices are numbered from 1 for defaults and errors, so the third device gets the name
    // "Device 3" and serial SIM100003.
    int index = 0;
    for (const QJsonValue &v : root.value("devices").toArray()) {
        QJsonObject o = v.toObject();
        DeviceConfig c;
        ++index;
        c.kindText = str(o, "kind", "ipc");
        // Each kind: its search type text and the identify text its firmware
        // files must name, so a file for one kind is refused by another.
        struct Kind
        {
            int kind;
            const char *type;
            const char *identify;
        };
        // Kind text is matched exactly, so "IPC" is refused; an absent kind means ipc.
        static const std::map<std::string, Kind> kinds{
                {"ipc", {KindIpc, "IPC-A1", "IPC_A1"}},
                {"nvr", {KindNvr, "NVR-16", "NVR_16"}},
                {"dvs", {KindDvs, "DVS-4", "DVS_4"}},
                {"decoder", {KindDecoder, "DEC-DM365", "DEC_DM365"}},
                {"mdecoder", {KindMDecoder, "MDEC-DM365", "MDEC_DM365"}}};
        auto k = kinds.find(c.kindText);
        if (k == kinds.end()) {
            error = "device " + std::to_string(index) + ": unknown kind " + c.kindText;
            return false;
        }
        c.kind = k->second.kind;
        c.type = str(o, "type", k->second.type);
        c.name = str(o, "name", "Device " + std::to_string(index));
        c.serial = str(o, "serial", "SIM" + std::to_string(100000 + index));
        c.address = str(o, "address", "");
        // Some defaults depend on the kind: an NVR gets port 555 and 16 channels, other kinds get
        // 8091 and 1, and audio is on by default only for an IPC.
        c.port = num(o, "port", c.kind == KindNvr ? 555 : 8091);
        c.mediaPort = num(o, "mediaPort", 554);
        c.user = str(o, "user", c.user);
        c.password = str(o, "password", "");
        c.channels = std::max(1, std::min(64, num(o, "channels", c.kind == KindNvr ? 16 : 1)));
        c.cloudId = str(o, "cloudId", "");
        c.platform = o.value("platform").toBool(false);
        c.audio = o.value("audio").toBool(c.kind == KindIpc);
        c.audioCodec = str(o, "audioCodec", "AAC");
        c.codec = str(o, "codec", "H264");
        resolution(o, "main", c.mainWidth, c.mainHeight);
        resolution(o, "sub", c.subWidth, c.subHeight);
        // fps is clamped to 1..60 before keyInterval defaults to two seconds of frames, so an fps
        // of 100 becomes 60 and the default interval becomes 120.
        c.fps = std::max(1, std::min(60, num(o, "fps", c.fps)));
        c.keyInterval = std::max(1, num(o, "keyInterval", 2 * c.fps));
        // model defaults to the type resolved above, so this line must come after the type line.
        c.model = str(o, "model", c.type);
        c.maxReplays = std::max(0, num(o, "maxReplays", c.maxReplays));
        c.softwareVersion = str(o, "softwareVersion", c.softwareVersion);
        c.kernelVersion = str(o, "kernelVersion", c.kernelVersion);
        c.fsIdentify = str(o, "fsIdentify", k->second.identify);
        // The firmware version defaults to the kind's identify text plus -2.1.0, e.g. NVR_16-2.1.0
        // for an nvr.
        c.fsVersion = str(o, "fsVersion", std::string(k->second.identify) + "-2.1.0");
        c.reportedUser = str(o, "reportedUser", "");
        c.reportedPassword = str(o, "reportedPassword", "");
        c.capability = str(o, "capability", c.capability);
        c.ipcType = num(o, "ipcType", c.ipcType);
        c.capListV2 = o.value("capListV2").toBool(c.capListV2);
        c.h265Plus = o.value("h265Plus").toBool(c.h265Plus);
        const QJsonObject blocks = o.value("blocks").toObject();
        // Block keys are command numbers written as JSON keys. QString::toInt gives 0 for a
        // non-numeric key, and a later duplicate number overwrites an earlier one.
        for (auto it = blocks.begin(); it != blocks.end(); ++it)
            c.blocks[it.key().toInt()] = it.value().toString().toStdString();
        if (o.contains("wifiAps")) {
            // This is set whenever the key is present, even for an empty array. configReplyText
            // composes the 1050 answer from the list only when it is set.
            c.wifiApsGiven = true;
            for (const QJsonValue &av : o.value("wifiAps").toArray()) {
                const QJsonObject ap = av.toObject();
                WifiApConfig w;
                w.ssid = str(ap, "ssid", w.ssid);
                w.wirelessMode = str(ap, "wirelessMode", w.wirelessMode);
                w.authMode = str(ap, "authMode", w.authMode);
                w.encryptType = str(ap, "encryptType", w.encryptType);
                w.quality = num(ap, "quality", w.quality);
                w.signalLevel = num(ap, "signalLevel", w.signalLevel);
                w.noiseLevel = num(ap, "noiseLevel", w.noiseLevel);
                c.wifiAps.push_back(w);
            }
        }
        int diskNumber = 0;
        for (const QJsonValue &dv : o.value("disks").toArray()) {
            const QJsonObject disk = dv.toObject();
            DiskConfig dc;
            // Disks are numbered from 1 for their defaults, so the second disk gets devIndex 2,
            // verifyMark 7002 and name sd-2.
            ++diskNumber;
            dc.devIndex = num(disk, "devIndex", diskNumber);
            dc.verifyMark = num(disk, "verifyMark", 7000 + diskNumber);
            dc.name = str(disk, "name", "sd-" + std::to_string(diskNumber));
            dc.mounted = num(disk, "mounted", 1);
            dc.total = std::max(0, num(disk, "total", 0));
            // used is clamped into 0..total, so with a total of 500, a used value of 800 is stored
            // as 500.
            dc.used = std::max(0, std::min(dc.total, num(disk, "used", 0)));
            dc.status = num(disk, "status", 0);
            c.disks.push_back(dc);
        }
        for (const QJsonValue &av : o.value("accounts").toArray()) {
            const QJsonObject account = av.toObject();
            AccountConfig ac;
            ac.user = str(account, "user", "");
            ac.password = str(account, "password", "");
            ac.group = str(account, "group", ac.group);
            ac.status = str(account, "status", ac.status);
            // Each account needs a non-empty user that differs from the device's own login user.
            if (ac.user.empty() || ac.user == c.user) {
                error = "device " + c.name + ": accounts: each needs a user of its own";
                return false;
            }
            if (ac.group != "Administrator" && ac.group != "Operator" && ac.group != "Viewer") {
                error = "device " + c.name
                        + ": accounts: group must be Administrator, Operator or Viewer";
                return false;
            }
            if (ac.status != "Enable" && ac.status != "Disable") {
                error = "device " + c.name + ": accounts: status must be Enable or Disable";
                return false;
            }
            c.accounts.push_back(ac);
        }
        sockaddr_in a;
        // The address has no usable default, so a device without one fails here; it must parse and
        // be a loopback address.
        if (!zkw::parseAddress(c.address, 1, a) || !zkw::isLoopback(a)) {
            error = "device " + c.name + ": address must be a 127.x.y.z address";
            return false;
        }
        out.devices.push_back(c);
    }
    return true;
}

// Takes each device's lock while reading its address, because the address can change at run time:
// moveAfterRestart assigns it under the same lock. The first match wins.
std::shared_ptr<Device> Sim::byAddress(const std::string &address) const
{
    for (const auto &d : devices) {
        std::lock_guard<std::mutex> lock(d->m);
        if (d->address == address)
            return d;
    }
    return nullptr;
}

std::shared_ptr<Device> Sim::bySerial(const std::string &serial) const
{
    for (const auto &d : devices)
        if (d->cfg.serial == serial)
            return d;
    return nullptr;
}

// An id is a device's cloud id, optionally followed by -CH-n for a recorder channel. "ABC-CH-3"
// gives the device with cloud id ABC and channel index 2, and a bare "ABC" gives channel 0.
bool Sim::byCloudId(const std::string &id, ChannelRef &out) const
{
    size_t p = id.find("-CH-");
    std::string base = p == std::string::npos ? id : id.substr(0, p);
    for (const auto &d : devices) {
        // Devices without a cloud id never match, even against an empty id.
        if (d->cfg.cloudId.empty() || d->cfg.cloudId != base)
            continue;
        if (p == std::string::npos) {
            out = ChannelRef{d, 0};
            return true;
        }
        int ch = std::atoi(id.c_str() + p + 4);
        // A channel suffix on a non-NVR, or an n outside 1..channels, ends the search with false
        // at the first device whose base matches. A non-numeric n reads as 0.
        if (d->cfg.kind != KindNvr || ch < 1 || ch > d->cfg.channels)
            return false;
        out = ChannelRef{d, ch - 1};
        return true;
    }
    return false;
}

// Tries address, then serial, then cloud id, then name. A key that is one device's serial and
// another device's name therefore finds the device with that serial.
std::shared_ptr<Device> Sim::find(const std::string &key) const
{
    if (auto d = byAddress(key))
        return d;
    if (auto d = bySerial(key))
        return d;
    ChannelRef ref;
    if (byCloudId(key, ref))
        return ref.device;
    for (const auto &d : devices)
        if (d->cfg.name == key)
            return d;
    return nullptr;
}

} // namespace devsim
