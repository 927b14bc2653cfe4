// The capability record the main window registers for a device when its
// reply 1020 arrives: a fresh record with the reply's flags (defaults when
// the reply does not parse), the device record's identity (group "Default"
// and name = address when empty) and the ports of its kind.
#pragma once

#include "devconfig/DevCapability.h"

struct DeviceConfig;

DevCapability makeDevCapability(int loginHandle, const char *reply, const DeviceConfig &device);
