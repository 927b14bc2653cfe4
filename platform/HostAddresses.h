// This computer's IPv4 addresses, as dotted texts.
// The system source reads the network interfaces; tests and loopback runs
// replace it (the client's setting "Network/LocalAddresses" does the same).
#pragma once

#include <QStringList>

class AddressSource
{
public:
    virtual ~AddressSource() = default;
    virtual QStringList localIPv4() const = 0;
};

// IPv4 addresses of the interfaces that are up and running, loopback left out.
class SystemAddressSource : public AddressSource
{
public:
    QStringList localIPv4() const override;
};

// A fixed list (setting or test).
class FixedAddressSource : public AddressSource
{
public:
    explicit FixedAddressSource(QStringList addresses)
        : m_addresses(std::move(addresses))
    {}
    QStringList localIPv4() const override { return m_addresses; }

private:
    QStringList m_addresses; // immutable
};
