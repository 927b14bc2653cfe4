/*
 * Answers address questions, taking each source in turn: the test hooks, then settings, then the
 * system. getLocalAddresses and adapterAddresses read the sources. ProbePolicy, built fresh for
 * each pingHost or collectFreeAddresses call, picks a prober per address: the test pinger, a port
 * probe for 127/8, ICMP for configured subnets, or none. sweepCandidates builds the host-order
 * list that collectFreeAddresses then probes. The test hooks are atomics so that a sweep running
 * on a worker thread reads them without a data race.
 */
#include "common/Subnet.h"

#include "common/AppSettings.h"
#include "common/Ipv4Text.h"
#include "platform/HostAddresses.h"
#include "platform/IcmpPinger.h"
#include "platform/PortProber.h"

#include <QHostAddress>
#include <QStringList>
#include <QtEndian>
#include <cstring>
#include <memory>

namespace {
std::atomic<AddressSource *> g_testSource{nullptr};   // set by tests before use
std::atomic<AdapterSource *> g_testAdapters{nullptr}; // set by tests before use
std::atomic<Pinger *> g_testPinger{nullptr};          // set by tests before use
std::atomic<Pinger *> g_testIcmp{nullptr};            // set by tests before use

constexpr int kPortProbeTimeoutMs = 200;

QStringList settingList(const char *key)
{
    const QString joined
            = AppSettings::value(QString::fromLatin1(key)).toStringList().join(QLatin1Char(','));
    QStringList out;
    for (const QString &part : joined.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    }
    return out;
}

QStringList localAddressList()
{
    if (AddressSource *source = g_testSource.load())
        return source->localIPv4();
    const QStringList configured = settingList("Network/LocalAddresses");
    if (!configured.isEmpty())
        return configured;
    return SystemAddressSource().localIPv4();
}

void writeEntry(char entry[32], const QByteArray &text)
{
    // At most 31 characters are copied, so the terminator always fits in the 32-byte entry.
    const int n = qMin(text.size(), 31);
    std::memcpy(entry, text.constData(), static_cast<size_t>(n));
    entry[n] = '\0';
}

// Copy of text cut at its last '.', or false when it has none.
bool subnetPrefix(const char *text, size_t maxChars, QByteArray *prefix)
{
    const QByteArray copy(text, static_cast<int>(strnlen(text, maxChars)));
    const int dot = copy.lastIndexOf('.');
    if (dot < 0)
        return false;
    *prefix = copy.left(dot);
    return true;
}

// Which prober answers for an address; resolved once per sweep.
class ProbePolicy
{
public:
    ProbePolicy()
    {
        m_test = g_testPinger.load();
        if (m_test)
            return;
        // When the variable is unset the offset is 0, which gives ports 8091 and 555.
        const int offset = qEnvironmentVariableIntValue("ZENTRIK_PORT_OFFSET");
        m_ports = std::make_unique<PortProber>(
                QVector<quint16>{quint16(8091 + offset), quint16(555 + offset)},
                kPortProbeTimeoutMs);
        for (const QString &entry : settingList("Network/PingSubnets")) {
            const QStringList parts = entry.split(QLatin1Char('/'));
            quint32 network = 0;
            bool ok = parts.size() == 2 && parseIpv4(parts[0], &network);
            const int bits = ok ? parts[1].toInt(&ok) : -1;
            if (!ok || bits < 8 || bits > 32)
                continue;
            // /24 gives 0xFFFFFF00. /32 is handled apart because shifting a 32-bit value by 32 is
            // undefined.
            const quint32 mask = bits == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> bits);
            if ((network >> 24) == 127)
                continue; // loopback is always probed by port
            m_pingSubnets.append({network & mask, mask});
        }
    }

    int probe(quint32 hostOrder)
    {
        // The probers take network order, while the policy tests ranges in host order.
        const quint32 netOrder = qToBigEndian(hostOrder);
        if (m_test)
            return m_test->ping(netOrder);
        if ((hostOrder >> 24) == 127)
            return m_ports->ping(netOrder);
        for (const auto &subnet : qAsConst(m_pingSubnets)) {
            // The first listed subnet that contains the address decides.
            if ((hostOrder & subnet.second) == subnet.first) {
                Pinger *icmp = g_testIcmp.load();
                return icmp ? icmp->ping(netOrder) : m_icmp.ping(netOrder);
            }
        }
        return -1; // not a configured network: never probed
    }

private:
    Pinger *m_test = nullptr;
    std::unique_ptr<PortProber> m_ports;
    IcmpPinger m_icmp;
    QVector<QPair<quint32, quint32>> m_pingSubnets; // network, mask (host order)
};

} // namespace

void setAddressSourceForTest(AddressSource *source)
{
    g_testSource = source;
}

void setAdapterSourceForTest(AdapterSource *source)
{
    g_testAdapters = source;
}

void setPingerForTest(Pinger *pinger)
{
    g_testPinger = pinger;
}

void setIcmpPingerForTest(Pinger *pinger)
{
    g_testIcmp = pinger;
}

int getLocalAddresses(char out[][32], int max)
{
    if (!out || max <= 0)
        return 0;
    int count = 0;
    for (const QString &address : localAddressList()) {
        if (count >= max)
            break;
        writeEntry(out[count++], address.toLatin1());
    }
    return count;
}

QList<AdapterAddress> adapterAddresses(int max)
{
    QList<AdapterAddress> out;
    const QStringList configured = settingList("Network/Adapters");
    if (AdapterSource *source = g_testAdapters.load()) {
        out = source->adapters();
    } else if (!configured.isEmpty() && !g_testSource.load()) {
        for (const QString &entry : configured) {
            const QStringList parts = entry.split(QLatin1Char('/'));
            AdapterAddress adapter;
            adapter.address = parts.value(0).trimmed();
            adapter.mask = parts.value(1).trimmed();
            adapter.gateway = parts.value(2).trimmed();
            out << adapter;
        }
    } else if (g_testSource.load() || !settingList("Network/LocalAddresses").isEmpty()) {
        // The local addresses stand for their /24 networks with the gateway
        // at host 1: a run pinned to loopback never reads the real adapters.
        for (const QString &address : localAddressList()) {
            AdapterAddress adapter;
            adapter.address = address;
            adapter.mask = QStringLiteral("255.255.255.0");
            const int dot = address.lastIndexOf(QLatin1Char('.'));
            adapter.gateway = dot < 0 ? QString() : address.left(dot + 1) + QLatin1Char('1');
            out << adapter;
        }
    } else {
        out = SystemAdapterSource().adapters();
    }
    if (out.size() > max)
        out = out.mid(0, qMax(0, max));
    return out;
}

bool isLocalSubnetAddress(const char *address, const char list[][32], int count)
{
    QByteArray own;
    if (!address || !subnetPrefix(address, 4096, &own))
        return false;
    for (int i = 0; list && i < count; ++i) {
        QByteArray other;
        if (!subnetPrefix(list[i], 32, &other))
            continue;
        if (other == own)
            return true;
    }
    return false;
}

int pingHost(quint32 addressNetOrder)
{
    // Because a fresh policy is built for each call, every probe reads the settings and the offset
    // again.
    ProbePolicy policy;
    return policy.probe(qFromBigEndian(addressNetOrder));
}

QStringList
collectFreeAddresses(const QVector<quint32> &candidates, int max, const std::atomic<bool> *stop)
{
    QStringList out;
    if (max <= 0)
        return out;
    ProbePolicy policy;
    for (quint32 candidate : candidates) {
        if (stop && stop->load())
            break;
        // Only 1 counts as free. Taken addresses (0) and unprobed ones (-1) are both left out.
        if (policy.probe(candidate) == 1) {
            out << ipv4Text(candidate);
            if (out.size() >= max)
                break;
        }
    }
    return out;
}

QVector<quint32>
sweepCandidates(quint32 from, quint32 mask, quint32 gateway, SweepDirection direction, quint32 skip)
{
    QVector<quint32> out;
    const auto take = [&](quint32 host) {
        // The host number replaces from's last octet, so with a mask wider than /24 the sweep
        // still stays inside from's /24.
        const quint32 candidate = (from & 0xFFFFFF00u) | host;
        const quint32 hostPart = candidate & ~mask;
        if (candidate == gateway || (skip && candidate == skip)
            || (candidate & mask) != (from & mask) || hostPart == 0 || hostPart == ~mask)
            return;
        out << candidate;
    };
    if (direction == SweepDirection::Down) {
        for (quint32 host = 254; host >= 1; --host)
            take(host);
    } else {
        // Up starts at from's own number, so from itself is a candidate unless it is passed as
        // skip.
        for (quint32 host = from & 0xFF; host <= 254; ++host)
            take(host);
    }
    return out;
}
