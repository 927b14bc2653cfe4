// The payloads the core's events carry; the event itself is the client's
// custom event, common/KorvaneEvent.h. Every payload is owned by its event.
//
// Payloads by type (number() / value() / payload<T>()):
//   1001 number = tool page index · 1003 number = cell count · 1004 number = cell index
//   1005 number 1 enter / 0 leave full screen
//   1006 std::unique_ptr<DeviceStatusRecord> · 1010 std::unique_ptr<DeviceMessageRecord>
//   1018 std::unique_ptr<PlatformMessageRecord>
//   1007 EventAddedDevices, value = count · 1008 EventDevices, value = count
//   1009 one DeviceConfig, value 1
//   1012/1013 number = label index
//   1014 group name as QByteArray (local 8-bit), value 1; no payload, value 0: toggle the schedule
//   1015, 1017 number 0 · 1016 number 1 entered / 0 left · 1019 number 1
#pragma once

#include "common/KorvaneEvent.h"
#include "device/LiveDevice.h"

#include <vector>

// The devices event 1008 carries: configuration copies, never the
// registry's records.
using EventDevices = std::vector<DeviceConfig>;

// One device of event 1007: its configuration and the result of storing it
// (0 stored; negative: the database refused it, and the main window leaves a
// device by address out).
struct AddedDevice
{
    DeviceConfig config;
    int storeResult = 0;
};
using EventAddedDevices = std::vector<AddedDevice>;
