// The client's record of one device, or of one channel of a recorder.
// Plain fixed-size texts (NUL-terminated), copied by value between layers.
#pragma once

#include "common/DeviceKind.h"
#include "device/StreamSlot.h"

// Most channels a recorder record may have; larger counts are clamped.
constexpr int kMaxRecorderChannels = 64;

// Log-in ports and the media port.
constexpr int kDeviceLoginPort = 8091;
constexpr int kRecorderLoginPort = 555;
constexpr int kDeviceStreamPort = 554;

struct LiveDevice
{
    int kind = 0;
    char address[64] = {};      // network address or cloud identifier; the registry key
    char serialNumber[32] = {};
    char user[64] = {};
    char password[64] = {};     // never logged or shown
    char group[256] = {};
    char name[264] = {};
    char version[128] = {};
    char firmwareId[32] = {};
    int dbId = 0;
    int storeResult = 0;
    int streamPort = kDeviceStreamPort;
    int loginPort = kDeviceLoginPort;
    int channelCount = 0;       // recorders: number of channels (0..kMaxRecorderChannels)
    int channel = 0;            // 0 device record, 1..n channel child
    int status = 0;
    char playStatus[320] = {};
    // One character per channel, '0' plus the state; room for every channel.
    char channelStates[kMaxRecorderChannels + 1] = {};
    int loginHandle = 0;
    int state = 0;              // 0 off line, 1 on line, 2 set by status 31
    // Channel records: non-zero when the recorder reaches this channel
    // through ONVIF (its settings pages then cannot change it). Cleared by
    // DeviceManager::initDevice; nothing in the client sets it yet.
    char onvif = 0;
    StreamSlot streams[2];      // 0 main, 1 sub
    bool audioAvailable = false;
    int audioRate = 0;
    int audioSampleSize = 0;
    int audioChannels = 0;
};

// The on-line state is written by the GUI thread and read by the record
// engine's threads: writers and off-thread readers go through these.
inline int deviceState(const LiveDevice *device)
{
    return __atomic_load_n(&device->state, __ATOMIC_RELAXED);
}

inline void setDeviceState(LiveDevice *device, int state)
{
    __atomic_store_n(&device->state, state, __ATOMIC_RELAXED);
}

