// The LAN search responder on a loopback UDP port: one SearchDevInfo record
// per device, and network changes / factory resets of found devices.
#include "Sim.h"

#include "zentrik.h"
#include "zk_wire.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace devsim {

// Zero-fills the whole field, then copies at most size - 1 bytes, so the last byte always stays
// zero; a 20-character text in a 16-byte field keeps its first 15 characters.
void putFixedText(char *dst, size_t size, const std::string &s)
{
    std::memset(dst, 0, size);
    std::memcpy(dst, s.data(), std::min(size - 1, s.size()));
}

namespace {

// Builds one search answer from the device's config and its current network state, under the
// device's mutex because setNet can change the address, netmask, gateway, DNS servers and netcom
// state.
SearchDevInfo record(Device &d)
{
    SearchDevInfo r;
    std::memset(&r, 0, sizeof r);
    std::lock_guard<std::mutex> lock(d.m);
    const DeviceConfig &c = d.cfg;
    putFixedText(r.serial, sizeof r.serial, c.serial);
    putFixedText(r.type, sizeof r.type, c.type);
    // A reported user or password is used only when it is non-empty; otherwise the real one stands
    // in the record.
    const std::string user = c.reportedUser.empty() ? c.user : c.reportedUser;
    const std::string password = c.reportedPassword.empty() ? c.password : c.reportedPassword;
    putFixedText(r.user, sizeof r.user, user);
    // No password on the wire: only whether the factory log-in is still set.
    const std::string &factory = g_sim->config.defaultDevicePassword;
    // An empty factory password never sets the flag, even for a device whose own password is
    // empty.
    if (!factory.empty() && password == factory)
        r.loginFlags = ZK_SEARCH_DEFAULT_LOGIN;
    putFixedText(r.ip, sizeof r.ip, d.address);
    putFixedText(r.netmask, sizeof r.netmask, d.netmask);
    putFixedText(r.gateway, sizeof r.gateway, d.gateway);
    putFixedText(r.dns1, sizeof r.dns1, d.dns1);
    putFixedText(r.dns2, sizeof r.dns2, d.dns2);
    // Only cameras claim netcom support; every other kind reports 0.
    r.netcomSupport = c.kind == KindIpc ? 0xFF : 0;
    r.netcomState = uint8_t(d.netcomState);
    // Without a cloud identifier, the marker and the identifier field stay zero from the memset.
    if (!c.cloudId.empty()) {
        r.cloudMarker = ZK_CLOUD_MARKER;
        putFixedText(r.cloudId, sizeof r.cloudId, c.cloudId);
    }
    // The name goes out as uppercase hex digits, two per byte, taken from at most its first 120
    // bytes (240 digits). For example "AB" becomes "4142", and putFixedText still cuts the digits
    // to the field size.
    std::string hex;
    static const char digits[] = "0123456789ABCDEF";
    for (unsigned char ch : c.name.substr(0, 120)) {
        hex += digits[ch >> 4];
        hex += digits[ch & 15];
    }
    putFixedText(r.channelName, sizeof r.channelName, hex);
    putFixedText(r.fsVersion, sizeof r.fsVersion, c.fsVersion);
    return r;
}

// Sends one datagram: the header, with its length set to the body size, followed by the body. A
// null body with size 0 sends the header alone, as the SetNet acknowledgement does.
void sendTo(int fd, const sockaddr_in &to, zkw::Header h, const void *body, size_t size)
{
    h.length = uint32_t(size);
    std::string buf(sizeof h + size, '\0');
    std::memcpy(&buf[0], &h, sizeof h);
    if (size)
        std::memcpy(&buf[sizeof h], body, size);
    ::sendto(fd, buf.data(), buf.size(), 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
}

// Applies a network change when what is 0 and a factory restore for any other value, to the device
// the record's serial names. Returns 0 on success, -1 for an unknown serial or a refusing fault
// switch, -2 for an address that is not a parsable loopback one, and -3 for an address held by
// another device.
int setNet(const SearchDevInfo &r, int what)
{
    std::string serial(r.serial, strnlen(r.serial, sizeof r.serial));
    auto d = g_sim->bySerial(serial);
    if (!d)
        return -1;
    std::string ip(r.ip, strnlen(r.ip, sizeof r.ip));
    // The address checks run only when the address changes, so resending the current address skips
    // them.
    if (what == 0 && ip != d->address) {
        sockaddr_in a;
        if (!zkw::parseAddress(ip, 1, a) || !zkw::isLoopback(a))
            return -2;
        if (auto other = g_sim->byAddress(ip))
            if (other != d)
                return -3; // address in use
    }
    std::lock_guard<std::mutex> lock(d->m);
    if (what == 0) {
        if (d->faults.refuseNet)
            return -1;
        d->netmask.assign(r.netmask, strnlen(r.netmask, sizeof r.netmask));
        d->gateway.assign(r.gateway, strnlen(r.gateway, sizeof r.gateway));
        d->dns1.assign(r.dns1, strnlen(r.dns1, sizeof r.dns1));
        d->dns2.assign(r.dns2, strnlen(r.dns2, sizeof r.dns2));
        // Any non-zero netcom state is stored as 1.
        d->netcomState = r.netcomState ? 1 : 0;
        if (ip != d->address) {
            d->address = ip;
            d->dropConnections(); // listeners rebind at the new address
        }
        return 0;
    }
    // A restore reseeds the blocks with m held, as seedStore requires, and clears presets and
    // netcom state; the address and the other network fields are kept.
    if (d->faults.refuseRestore)
        return -1;
    d->seedStore();
    d->presets.clear();
    d->netcomState = 0;
    return 0;
}

} // namespace

// Receives with a 200 ms wait so the quit flag is seen at least that often. The buffer holds a
// header, one record and 64 spare bytes.
void runSearch(int fd)
{
    std::string buf(sizeof(zkw::Header) + sizeof(SearchDevInfo) + 64, '\0');
    while (!g_sim->quit.load()) {
        if (zkw::waitReadable(fd, 200) != 1)
            continue;
        sockaddr_in from{};
        socklen_t len = sizeof from;
        ssize_t n
                = ::recvfrom(fd, &buf[0], buf.size(), 0, reinterpret_cast<sockaddr *>(&from), &len);
        // Datagrams shorter than a header, or from a non-loopback sender, are dropped without an
        // answer.
        if (n < ssize_t(sizeof(zkw::Header)) || !zkw::isLoopback(from))
            continue;
        zkw::Header h;
        std::memcpy(&h, buf.data(), sizeof h);
        if (h.magic != zkw::kMagic)
            continue;
        if (h.type == zkw::SearchRequest) {
            // Each search runs on its own detached thread, so spaced answers do not hold up the
            // receive loop or SetNet requests. The thread captures the socket and the sender by
            // value.
            std::thread([fd, from] {
                int spacing = g_sim->config.searchSpacingMs;
                // The failure index is read once; the answer at that position gets arg 1. The
                // position counts answers sent over both loops, so with three online devices,
                // index 2 marks the third device and index 3 marks the first search-only record.
                int failIndex;
                {
                    std::lock_guard<std::mutex> lock(g_sim->platformMutex);
                    failIndex = g_sim->searchFailIndex;
                }
                int i = 0;
                for (const auto &d : g_sim->devices) {
                    bool online, bad;
                    {
                        std::lock_guard<std::mutex> lock(d->m);
                        online = d->online;
                        bad = d->faults.searchBadRead;
                    }
                    // Offline devices are skipped without advancing i.
                    if (!online)
                        continue;
                    // The delay falls between answers, never before the first one.
                    if (spacing > 0 && i > 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(spacing));
                    SearchDevInfo r = record(*d);
                    sendTo(fd,
                           from,
                           zkw::makeHeader(zkw::SearchResult, (bad || i == failIndex) ? 1 : 0),
                           &r,
                           sizeof r);
                    ++i;
                }
                for (const std::string &r : searchOnlyRecords()) {
                    if (g_sim->quit.load())
                        break;
                    if (spacing > 0 && i > 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(spacing));
                    sendTo(fd,
                           from,
                           zkw::makeHeader(zkw::SearchResult, i == failIndex ? 1 : 0),
                           r.data(),
                           r.size());
                    ++i;
                }
            }).detach();
        } else if (h.type == zkw::SetNet && size_t(n) == sizeof h + sizeof(SearchDevInfo)) {
            SearchDevInfo r;
            std::memcpy(&r, buf.data() + sizeof h, sizeof r);
            int result = setNet(r, h.arg);
            sendTo(fd, from, zkw::makeHeader(zkw::SetNetAck, result), nullptr, 0);
        }
    }
}

} // namespace devsim
