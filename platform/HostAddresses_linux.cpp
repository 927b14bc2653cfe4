/*
 * Lists the IPv4 texts of interfaces that are both up and running and are not loopback, in Qt's
 * interface order. An interface with several IPv4 entries contributes each of them.
 */
#include "platform/HostAddresses.h"

#include <QNetworkInterface>

QStringList SystemAddressSource::localIPv4() const
{
    QStringList out;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // Loopback addresses are also dropped per entry, even when the interface itself is not
            // flagged as loopback.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback())
                out << ip.toString();
        }
    }
    return out;
}
