/*
 * Builds the adapter list from getifaddrs and pairs each IPv4 address with the first default
 * gateway from /proc/net/route that falls in its subnet. The route table is read once per call. If
 * it cannot be opened, every entry has an empty gateway.
 */
#include "platform/NetworkAdapters.h"

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {
constexpr unsigned kRouteGatewayFlag = 0x2; // RTF_GATEWAY

QString dotted(quint32 hostOrder)
{
    return QHostAddress(hostOrder).toString();
}
} // namespace

QList<quint32> defaultGatewaysFromRouteTable(const QByteArray &routeText)
{
    // Columns: Iface Destination Gateway Flags ...; addresses are hex in
    // network byte order as the kernel stores them (little-endian text).
    QList<quint32> out;
    const QList<QByteArray> lines = routeText.split('\n');
    // Starting at 1 skips the header line; the empty text after the final newline fails the column
    // count.
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cols = lines[i].simplified().split(' ');
        if (cols.size() < 4)
            continue;
        bool okDest = false, okGw = false, okFlags = false;
        const quint32 dest = cols[1].toUInt(&okDest, 16);
        const quint32 gw = cols[2].toUInt(&okGw, 16);
        // Flags are hex text too: 0003 is RTF_UP plus RTF_GATEWAY and passes the test below.
        const unsigned flags = cols[3].toUInt(&okFlags, 16);
        if (!okDest || !okGw || !okFlags || dest != 0 || !(flags & kRouteGatewayFlag) || gw == 0)
            continue;
        out << ntohl(gw);
    }
    return out;
}

QList<AdapterAddress> SystemAdapterSource::adapters() const
{
    QList<quint32> gateways;
    QFile route(QStringLiteral("/proc/net/route"));
    if (route.open(QIODevice::ReadOnly))
        gateways = defaultGatewaysFromRouteTable(route.readAll());

    QList<AdapterAddress> out;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return out;
    for (ifaddrs *a = list; a; a = a->ifa_next) {
        // Entries without an address or a netmask, and non-IPv4 families, are skipped before any
        // cast to sockaddr_in.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !a->ifa_netmask)
            continue;
        if (!(a->ifa_flags & IFF_UP) || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        const quint32 ip
                = ntohl(reinterpret_cast<const sockaddr_in *>(a->ifa_addr)->sin_addr.s_addr);
        const quint32 mask
                = ntohl(reinterpret_cast<const sockaddr_in *>(a->ifa_netmask)->sin_addr.s_addr);
        AdapterAddress entry;
        entry.address = dotted(ip);
        entry.mask = dotted(mask);
        for (quint32 gw : qAsConst(gateways)) {
            if ((gw & mask) == (ip & mask)) {
                entry.gateway = dotted(gw);
                break;
            }
        }
        out << entry;
    }
    ::freeifaddrs(list);
    return out;
}
