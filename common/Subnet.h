// This computer's subnets, as the address-change functions use them:
// local addresses, the same-subnet test, ping and the free-address sweep.
// Addresses travel as dotted texts in 32-byte entries (at most 31 characters).
//
// The address source is the setting "Network/LocalAddresses" when set (a comma
// list; loopback runs and tests use 127.x addresses), else the network
// interfaces. Tests replace the source and the pinger.
#pragma once

#include <QtGlobal>

class AddressSource;
class Pinger;

int getLocalAddresses(char out[][32], int max);
bool isLocalSubnetAddress(const char *address, const char list[][32], int count);
// 0 reply, 1 no reply, -1 error. addressNetOrder: IPv4 in network byte order.
int pingHost(quint32 addressNetOrder);
// Pings host numbers 254..1 of the own /24 (the own one skipped) and lists
// those that do not answer, at most max. Slow: run it on a worker thread.
int findFreeAddresses(char out[][32], int max);

// Test seams; null restores the default. The caller keeps ownership.
void setAddressSourceForTest(AddressSource *source);
void setPingerForTest(Pinger *pinger);
