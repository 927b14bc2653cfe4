// This computer's network adapters as the re-addressing dialogs see them:
// every IPv4 address with its subnet mask and the default gateway that lies
// in that subnet (empty when there is none).
// The system source reads getifaddrs and /proc/net/route; the client's
// settings and tests replace it with a fixed list.
#pragma once

#include <QList>
#include <QString>

struct AdapterAddress
{
    QString address; // dotted IPv4
    QString mask;    // dotted IPv4
    QString gateway; // dotted IPv4, or empty
};

class AdapterSource
{
public:
    virtual ~AdapterSource() = default;
    virtual QList<AdapterAddress> adapters() const = 0;
};

// Interfaces that are up, loopback left out, in the system's order.
class SystemAdapterSource : public AdapterSource
{
public:
    QList<AdapterAddress> adapters() const override;
};

class FixedAdapterSource : public AdapterSource
{
public:
    explicit FixedAdapterSource(QList<AdapterAddress> list)
        : m_list(std::move(list))
    {}
    QList<AdapterAddress> adapters() const override { return m_list; }

private:
    QList<AdapterAddress> m_list; // immutable
};

// Default gateways (host order) read from the text of /proc/net/route:
// destination 0, flags with RTF_GATEWAY. Exposed for tests.
QList<quint32> defaultGatewaysFromRouteTable(const QByteArray &routeText);
