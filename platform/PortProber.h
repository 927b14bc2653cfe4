// "Is this loopback address taken?" for the free-address sweeps on 127/8:
// every 127/8 address answers ICMP on Linux, so an address counts as taken
// when one of the device ports accepts a TCP connection there. Addresses
// outside 127/8 are never contacted (-1).
#pragma once

#include "platform/IcmpPinger.h"

#include <QVector>

class PortProber : public Pinger
{
public:
    PortProber(QVector<quint16> ports, int timeoutMs)
        : m_ports(std::move(ports))
        , m_timeoutMs(timeoutMs)
    {}
    // 0 a port accepted (taken), 1 none did (free), -1 not a loopback address
    // or no socket.
    int ping(quint32 addressNetOrder) override;

private:
    QVector<quint16> m_ports; // immutable
    int m_timeoutMs = 200;    // immutable
};
