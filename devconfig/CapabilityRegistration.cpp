#include "devconfig/CapabilityRegistration.h"

#include "device/LiveDevice.h"

#include <cstring>

namespace {

// At most N - 1 bytes, always terminated.
template <size_t N> void copyText(char (&dst)[N], const char *src)
{
    std::memset(dst, 0, N);
    if (src)
        std::memcpy(dst, src, strnlen(src, N - 1));
}

} // namespace

DevCapability makeDevCapability(int loginHandle, const char *reply, const LiveDevice &device)
{
    DevCapability capability;
    capability.parseSystemConfigString(loginHandle, reply);
    capability.loginHandle = loginHandle; // also for a null reply
    capability.kind = device.kind;
    copyText(capability.address, device.address);
    copyText(capability.serialNumber, device.serialNumber);
    copyText(capability.userName, device.user);
    copyText(capability.password, device.password);
    copyText(capability.group, device.group[0] ? device.group : "Default");
    copyText(capability.name, device.name[0] ? device.name : device.address);
    capability.streamPort = kDeviceStreamPort;
    capability.loginPort = isRecorderKind(device.kind) ? kRecorderLoginPort : kDeviceLoginPort;
    capability.channelNumber = 0; // a device record, not a channel
    return capability;
}
