// Tests of a device record's kind code, for any record with an int `kind`
// (the live registry's and the playback side's records alike):
// 0 a single device by address, 1 a recorder with channels by address,
// 2 a single device by cloud identifier, 3 a recorder by cloud identifier.
// Every test is false for a null record.
#pragma once

#include <memory>

template <class Device> bool isSingleKind(const Device *device)
{
    return device && (device->kind == 0 || device->kind == 2);
}

template <class Device> bool isChannelKind(const Device *device)
{
    return device && (device->kind == 1 || device->kind == 3);
}

template <class Device> bool isIdKind(const Device *device)
{
    return device && (device->kind == 2 || device->kind == 3);
}

// isChannelKind for a shared record; the pointer passed by value keeps the
// record alive for the call.
template <class Device> bool isChannelKindShared(const Device *device, std::shared_ptr<Device> keepAlive)
{
    (void)keepAlive;
    return isChannelKind(device);
}

template <class Device> bool isChannelKindShared(const std::shared_ptr<Device> &device)
{
    return isChannelKind(device.get());
}
