#include "common/Subnet.h"

#include "common/AppSettings.h"
#include "platform/HostAddresses.h"
#include "platform/IcmpPinger.h"

#include <QHostAddress>
#include <QStringList>
#include <QtEndian>
#include <atomic>
#include <cstring>

namespace {
std::atomic<AddressSource *> g_testSource{nullptr}; // set by tests before use
std::atomic<Pinger *> g_testPinger{nullptr};         // set by tests before use

QStringList localAddressList()
{
    if (AddressSource *source = g_testSource.load())
        return source->localIPv4();
    const QString configured = AppSettings::value(QStringLiteral("Network/LocalAddresses")).toStringList().join(QLatin1Char(','));
    if (!configured.trimmed().isEmpty()) {
        QStringList out;
        for (const QString &part : configured.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!part.trimmed().isEmpty())
                out << part.trimmed();
        }
        return out;
    }
    return SystemAddressSource().localIPv4();
}

void writeEntry(char entry[32], const QByteArray &text)
{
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
} // namespace

void setAddressSourceForTest(AddressSource *source)
{
    g_testSource = source;
}

void setPingerForTest(Pinger *pinger)
{
    g_testPinger = pinger;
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
    if (Pinger *pinger = g_testPinger.load())
        return pinger->ping(addressNetOrder);
    IcmpPinger pinger;
    return pinger.ping(addressNetOrder);
}

int findFreeAddresses(char out[][32], int max)
{
    if (!out || max <= 0)
        return 0;
    char local[32][32] = {};
    if (getLocalAddresses(local, 32) <= 0)
        return 0;
    const QStringList parts = QString::fromLatin1(local[0]).split(QLatin1Char('.'));
    bool ok = parts.size() == 4;
    int own = ok ? parts[3].toInt(&ok) : -1;
    QHostAddress check;
    if (!ok || !check.setAddress(QString::fromLatin1(local[0]))
        || check.protocol() != QAbstractSocket::IPv4Protocol)
        return 0;
    const QString prefix = parts.mid(0, 3).join(QLatin1Char('.')) + QLatin1Char('.');

    int written = 0;
    for (int host = 254; host >= 1 && written < max; --host) {
        if (host == own)
            continue;
        const QString candidate = prefix + QString::number(host);
        const quint32 netOrder = qToBigEndian(QHostAddress(candidate).toIPv4Address());
        if (pingHost(netOrder) == 1)
            writeEntry(out[written++], candidate.toLatin1());
    }
    return written;
}
