// This computer's subnets, as the address-change functions use them:
// local addresses, adapters (address, mask, gateway), the same-subnet test,
// probes and the free-address sweeps. Addresses travel as dotted texts in
// 32-byte entries (at most 31 characters).
//
// Sources, first match wins:
// - local addresses: the test source; the setting "Network/LocalAddresses"
//   (a comma list; loopback runs and tests use 127.x addresses); the network
//   interfaces.
// - adapters: the test adapter source; "Network/Adapters" (comma list of
//   address/mask/gateway); each local address (test source or
//   "Network/LocalAddresses") with mask 255.255.255.0 and gateway x.y.z.1;
//   the system's adapters.
//
// Probes never leave loopback unless the settings say so: a 127/8 address is
// taken when one of the device ports (8091, 555, plus ZENTRIK_PORT_OFFSET)
// accepts a connection; an address of a subnet listed in
// "Network/PingSubnets" (comma list of a.b.c.d/bits) gets an ICMP echo; any
// other address is not probed and counts as not free. Tests replace the
// sources and the pinger.
#pragma once

#include "platform/NetworkAdapters.h"

#include <QStringList>
#include <QVector>
#include <QtGlobal>
#include <atomic>

class AddressSource;
class Pinger;

int getLocalAddresses(char out[][32], int max);
bool isLocalSubnetAddress(const char *address, const char list[][32], int count);
// At most max entries (32 for the dialogs).
QList<AdapterAddress> adapterAddresses(int max = 32);

// 0 taken (a reply or an open device port), 1 free, -1 not probed or error.
// addressNetOrder: IPv4 in network byte order.
int pingHost(quint32 addressNetOrder);
// Probes the candidates (host order) in order and lists those that are free,
// at most max. stop (may be null) is checked before every probe. Slow: run
// it on a worker thread.
QStringList collectFreeAddresses(const QVector<quint32> &candidates,
                                 int max,
                                 const std::atomic<bool> *stop = nullptr);
// The addresses a re-addressing sweep probes, host order, in probing order:
// from's /24, host numbers 254 down to 1 (Down) or from's own number up to
// 254 (Up), kept inside from's subnet (mask) and leaving out its network and
// broadcast addresses, the gateway and skip (0: none).
enum class SweepDirection { Down, Up };
QVector<quint32> sweepCandidates(
        quint32 from, quint32 mask, quint32 gateway, SweepDirection direction, quint32 skip = 0);

// Test seams; null restores the default. The caller keeps ownership.
void setAddressSourceForTest(AddressSource *source);
void setAdapterSourceForTest(AdapterSource *source);
void setPingerForTest(Pinger *pinger);
// Replaces only the ICMP prober of configured subnets (the policy stays).
void setIcmpPingerForTest(Pinger *pinger);
