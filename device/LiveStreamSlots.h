// Small helpers of the live stream manager over one stream slot. The caller
// holds the slot's lock.
#pragma once

#include "device/LiveDevice.h"

#include "zentrik.h"

#include <cstring>
#include <mutex>
#include <type_traits>
#include <utility>

namespace liveslots {

using SlotLocker = std::unique_lock<QMutex>;

inline SlotLocker lock(StreamSlot &slot)
{
    return SlotLocker(slot.lock);
}

// Size of the cloud stream header kept in the slot's header buffer.
constexpr int kPlatformHeaderSize = int(sizeof(ZK_PlatformStreamHeader));
static_assert(kPlatformHeaderSize <= kMediaHeaderSize,
              "the platform header fits the slot's header buffer");

// Somebody watches the slot: a render window or the record engine.
inline bool hasViewers(const StreamSlot &slot)
{
    return !slot.windows.isEmpty() || slot.recording;
}

// The record engine is the slot's only viewer.
inline bool isRecorderOnly(const StreamSlot &slot)
{
    return slot.recording && slot.windows.isEmpty();
}

// The slot keeps the header of its running stream: the device library's
// media header for devices by address, the platform's stream header for
// cloud devices (identifier at its start).
inline bool hasKeptHeader(const LiveDevice &device, const StreamSlot &slot)
{
    if (isCloudKind(device.kind))
        return slot.header[0] != 0;
    ZK_MediaHeader header;
    std::memcpy(&header, slot.header, sizeof header);
    return header.hasVideo != 0 || header.hasAudio != 0;
}

} // namespace liveslots
