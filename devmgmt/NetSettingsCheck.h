// The checks of new network settings for found devices, shared by the
// dialog of one device and the re-addressing of many: every text a strict
// dotted IPv4 address, a contiguous mask, the address in the gateway's
// subnet and neither its network nor its broadcast address.
#pragma once

#include <QString>
#include <functional>

struct NetSettingsInput
{
    QString address;
    QString mask;
    QString gateway;
    QString dns1; // checked only when withDns
    QString dns2;
};

enum class NetSettingsError {
    None,
    AddressEmpty,
    MaskEmpty,
    GatewayEmpty,
    Dns1Empty,
    Dns2Empty,
    SameAsGateway,
    AddressInUse,
    AddressOfClientDevice, // an added device of the client has the address
    NotAnAddress,          // a text is no strict dotted IPv4 address
    MaskInvalid,           // the mask's one bits are not contiguous
    Inconsistent,          // address and gateway lie in different subnets
    HostInvalid,           // the subnet's network or broadcast address
};

// The operator's text of a failed check (translation context
// "NetSettingsCheck"); empty for None.
QString netSettingsMessage(NetSettingsError error);

// The first failing check, in the order of the enum. inUse (may be empty)
// tells whether another found device already has the address, clientUses
// (may be empty) whether an added device of the client has it.
NetSettingsError checkNetSettings(const NetSettingsInput &input,
                                  bool withDns,
                                  const std::function<bool(const QString &)> &inUse = {},
                                  const std::function<bool(const QString &)> &clientUses = {});
