// Device kind codes and the tests of them, for the code itself and for any
// record with an int `kind` (the live registry's and the playback side's
// records alike). Every record test is false for a null record.
#pragma once

#include <memory>

// Device kind codes.
enum DeviceKind {
    KindSingleByAddress = 0,   // camera, video server by network address
    KindRecorderByAddress = 1, // recorder with channels by network address
    KindSingleById = 2,        // camera by cloud identifier
    KindRecorderById = 3,      // recorder with channels by cloud identifier
};

inline bool isSingleKind(int kind)
{
    return kind == KindSingleByAddress || kind == KindSingleById;
}

inline bool isRecorderKind(int kind)
{
    return kind == KindRecorderByAddress || kind == KindRecorderById;
}

inline bool isCloudKind(int kind)
{
    return kind == KindSingleById || kind == KindRecorderById;
}

template <class Device> bool isSingleKind(const Device *device)
{
    return device && isSingleKind(device->kind);
}

// A recorder with channels.
template <class Device> bool isChannelKind(const Device *device)
{
    return device && isRecorderKind(device->kind);
}

// Known by its cloud identifier.
template <class Device> bool isIdKind(const Device *device)
{
    return device && isCloudKind(device->kind);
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
