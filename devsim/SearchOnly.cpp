// Devices that exist only for the LAN search: benchmarks list a thousand
// devices cheaply.
#include "Sim.h"

#include "zentrik.h"
#include "zk_wire.h"

#include <arpa/inet.h>
#include <cstring>

namespace devsim {

namespace {

// Returns no records when the count is not positive or the first address does not parse. Each
// record is the raw bytes of a SearchDevInfo.
std::vector<std::string> buildSearchOnly()
{
    std::vector<std::string> out;
    const SimConfig &c = g_sim->config;
    sockaddr_in first;
    if (c.searchOnlyCount <= 0 || !zkw::parseAddress(c.searchOnlyFirst, 1, first))
        return out;
    uint32_t address = ntohl(first.sin_addr.s_addr);
    for (int n = 0; n < c.searchOnlyCount; ++n, ++address) {
        if ((address & 0xFF) == 255)
            address += 1; // no broadcast address
        if ((address & 0xFF) == 0)
            address += 1; // no network address
        if ((address >> 24) != 127)
            break;
        SearchDevInfo r;
        std::memset(&r, 0, sizeof r);
        char serial[32];
        // Serials follow the record index (SO00001, SO00002, ...), not the address.
        std::snprintf(serial, sizeof serial, "SO%05d", n + 1);
        putFixedText(r.serial, sizeof r.serial, serial);
        putFixedText(r.type, sizeof r.type, "IPC-S1");
        putFixedText(r.user, sizeof r.user, "admin");
        // These records have no password of their own, so the flag is set whenever a factory
        // password is configured.
        if (!c.defaultDevicePassword.empty())
            r.loginFlags = ZK_SEARCH_DEFAULT_LOGIN;
        in_addr a;
        a.s_addr = htonl(address);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &a, text, sizeof text);
        putFixedText(r.ip, sizeof r.ip, text);
        putFixedText(r.netmask, sizeof r.netmask, "255.0.0.0");
        putFixedText(r.gateway, sizeof r.gateway, "127.0.0.1");
        putFixedText(r.dns1, sizeof r.dns1, "127.0.0.1");
        putFixedText(r.dns2, sizeof r.dns2, "127.0.0.1");
        putFixedText(r.fsVersion, sizeof r.fsVersion, "IPC_S1-1.0.0");
        out.emplace_back(reinterpret_cast<const char *>(&r), sizeof r);
    }
    return out;
}

} // namespace

const std::vector<std::string> &searchOnlyRecords()
{
    // Built on the first call; every later call returns the same vector.
    static const std::vector<std::string> records = buildSearchOnly();
    return records;
}

} // namespace devsim
