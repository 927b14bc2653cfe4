// Device kinds and the tests of them, for the code itself and for any record
// with a `kind` field (the live registry's and the playback side's records
// alike). Every record test is false for a null record.
#pragma once

#include <memory>

// Kind of a device record. The numbers are the codes stored in the database,
// sent by the device library and written in record entries: convert with
// kindCode / kindFromCode only where a code crosses such a border.
enum class DeviceKind : int {
    SingleByAddress = 0,   // camera, video server by network address
    RecorderByAddress = 1, // recorder with channels by network address
    SingleById = 2,        // camera by cloud identifier
    RecorderById = 3,      // recorder with channels by cloud identifier
    VideoServer = 5,       // video server ("DVS")
    Decoder = 6,           // decoder ("DEC-DM365")
    MobileDecoder = 7,     // decoder ("MDEC-DM365")
};

constexpr int kindCode(DeviceKind kind)
{
    return static_cast<int>(kind);
}

constexpr DeviceKind kindFromCode(int code)
{
    return static_cast<DeviceKind>(code);
}

inline bool isSingleKind(DeviceKind kind)
{
    return kind == DeviceKind::SingleByAddress || kind == DeviceKind::SingleById;
}

inline bool isRecorderKind(DeviceKind kind)
{
    return kind == DeviceKind::RecorderByAddress || kind == DeviceKind::RecorderById;
}

inline bool isCloudKind(DeviceKind kind)
{
    return kind == DeviceKind::SingleById || kind == DeviceKind::RecorderById;
}

// Kinds the device lists show as cameras ("IPC") and upgrade after a file
// check: the single kinds and code 4, which has no name of its own.
inline bool isCameraKind(DeviceKind kind)
{
    return isSingleKind(kind) || kind == kindFromCode(4);
}

template<class Device> bool isSingleKind(const Device *device)
{
    return device && isSingleKind(device->kind);
}

// A recorder with channels.
template<class Device> bool isChannelKind(const Device *device)
{
    return device && isRecorderKind(device->kind);
}

// Known by its cloud identifier.
template<class Device> bool isIdKind(const Device *device)
{
    return device && isCloudKind(device->kind);
}
