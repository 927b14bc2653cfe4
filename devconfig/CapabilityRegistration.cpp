/*
 * Builds the capability record registered for a device. The reply's tokens are applied to a fresh
 * record first, and then the identity, kind and port fields are overwritten from the device
 * record.
 */
#include "devconfig/CapabilityRegistration.h"
#include "common/FixedText.h"

#include "device/LiveDevice.h"

#include <cstring>

namespace {} // namespace

DevCapability makeDevCapability(int loginHandle, const char *reply, const DeviceConfig &device)
{
    DevCapability capability;
    // The return value is not checked: when a reply fails to parse, the record keeps its default
    // flags and is still filled in.
    capability.parseSystemConfigString(loginHandle, reply);
    capability.loginHandle = loginHandle; // also for a null reply
    capability.kind = kindCode(device.kind);
    copyToField(capability.address, device.address);
    copyToField(capability.serialNumber, device.serialNumber);
    copyToField(capability.userName, device.user);
    copyToField(capability.password, device.password);
    copyToField(capability.group, device.group[0] ? device.group : "Default");
    copyToField(capability.name, device.name[0] ? device.name : device.address);
    capability.streamPort = kDeviceStreamPort;
    // Recorder kinds get the recorder log-in port, and every other kind gets the device port. The
    // stream port is the same for all kinds.
    capability.loginPort = isRecorderKind(device.kind) ? kRecorderLoginPort : kDeviceLoginPort;
    capability.channelNumber = 0; // a device record, not a channel
    return capability;
}
