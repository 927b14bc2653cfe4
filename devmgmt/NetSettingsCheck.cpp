/*
 * Validates a proposed IPv4 configuration and turns the outcome into a translatable text.
 * checkNetSettings returns the first failure in a fixed order: empty texts, address equal to
 * gateway, the two optional uniqueness callbacks, parsing, mask shape, subnet match and host part.
 * The text tests therefore run before the callbacks and the parsing. netSettingsMessage indexes a
 * table that runs parallel to the enum, and a compile-time check ties its length to the enum.
 */
#include "devmgmt/NetSettingsCheck.h"

#include "common/Ipv4Text.h"

#include <QCoreApplication>

NetSettingsError checkNetSettings(const NetSettingsInput &input,
                                  bool withDns,
                                  const std::function<bool(const QString &)> &inUse,
                                  const std::function<bool(const QString &)> &clientUses)
{
    if (input.address.isEmpty())
        return NetSettingsError::AddressEmpty;
    if (input.mask.isEmpty())
        return NetSettingsError::MaskEmpty;
    if (input.gateway.isEmpty())
        return NetSettingsError::GatewayEmpty;
    if (withDns && input.dns1.isEmpty())
        return NetSettingsError::Dns1Empty;
    if (withDns && input.dns2.isEmpty())
        return NetSettingsError::Dns2Empty;
    // The texts are compared as typed, before any parsing.
    if (input.address == input.gateway)
        return NetSettingsError::SameAsGateway;
    // Empty callbacks are skipped, so a caller with neither a page nor a registry gets only the
    // format and subnet checks.
    if (inUse && inUse(input.address))
        return NetSettingsError::AddressInUse;
    if (clientUses && clientUses(input.address))
        return NetSettingsError::AddressOfClientDevice;
    quint32 ip = 0, mask = 0, gateway = 0;
    // The DNS texts are only parsed; their values are never compared with the subnet.
    if (!parseIpv4(input.address, &ip) || !parseIpv4(input.mask, &mask)
        || !parseIpv4(input.gateway, &gateway)
        || (withDns && (!parseIpv4(input.dns1) || !parseIpv4(input.dns2))))
        return NetSettingsError::NotAnAddress;
    // A mask of 0 is refused here whatever isContiguousMask says about it.
    if (!isContiguousMask(mask) || mask == 0)
        return NetSettingsError::MaskInvalid;
    if ((ip & mask) != (gateway & mask))
        return NetSettingsError::Inconsistent;
    const quint32 host = ip & ~mask;
    if (host == 0 || host == ~mask)
        return NetSettingsError::HostInvalid;
    return NetSettingsError::None;
}

QString netSettingsMessage(NetSettingsError error)
{
    // An enum value indexes this table directly, so the texts must follow the enum's order; the
    // empty first entry stands for None.
    static const char *const texts[] = {
            "",
            QT_TRANSLATE_NOOP("NetSettingsCheck", "The IP address can not be empty"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "The Subnet mask can not be empty"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "The Gateway can not be empty"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "The DNS1 can not be empty"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "The DNS2 can not be empty"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "The IP address is the same as the gateway"),
            QT_TRANSLATE_NOOP("NetSettingsCheck",
                              "The input IP address has been assigned to the device"),
            QT_TRANSLATE_NOOP("NetSettingsCheck",
                              "An added device of the client has this IP address"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "Input is not legal"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "The Subnet mask is invalid"),
            QT_TRANSLATE_NOOP("NetSettingsCheck",
                              "IP and Subnet mask is inconsistent,now use old settings!"),
            QT_TRANSLATE_NOOP("NetSettingsCheck", "IP address is invalid"),
    };
    // Adding an error without a text, or a text without an error, stops the build here.
    static_assert(sizeof texts / sizeof texts[0] == int(NetSettingsError::HostInvalid) + 1,
                  "one text per error");
    // QT_TRANSLATE_NOOP only marks the literals for extraction; the lookup happens here, in the
    // same context.
    return error == NetSettingsError::None
                   ? QString()
                   : QCoreApplication::translate("NetSettingsCheck", texts[int(error)]);
}
