// The client's record of one device, or of one channel of a recorder.
// DeviceConfig is what the client knows of the device: plain values and
// fixed-size texts (NUL-terminated), copied by value into events, menus and
// dialogs. LiveDevice is the registry's record: the configuration plus the
// session (log-in handle, connection state, channel states) and the live
// state of its two streams, which exists once and is never copied.
#pragma once

#include "common/DeviceKind.h"
#include "device/StreamSlot.h"

#include <atomic>

// Most channels a recorder record may have; larger counts are clamped.
constexpr int kMaxRecorderChannels = 64;

// Connection state of a record. The numbers are the codes the record engine
// and the device list have always used.
enum class DeviceState : int {
    Offline = 0,
    Online = 1,
    LoginRefused = 2, // the device refused the user or the password (status 31)
};

// The state's number, for logs and stored texts.
constexpr int stateCode(DeviceState state)
{
    return static_cast<int>(state);
}

// Log-in ports and the media port.
constexpr int kDeviceLoginPort = 8091;
constexpr int kRecorderLoginPort = 555;
constexpr int kDeviceStreamPort = 554;

struct DeviceConfig
{
    DeviceKind kind = DeviceKind::SingleByAddress;
    char address[64] = {}; // network address or cloud identifier; the registry key
    char serialNumber[32] = {};
    char user[64] = {};
    char password[64] = {}; // never logged or shown
    char group[256] = {};
    char name[264] = {};
    char version[128] = {};
    char firmwareId[32] = {};
    int dbId = 0;
    int streamPort = kDeviceStreamPort;
    int loginPort = kDeviceLoginPort;
    int channelCount = 0; // recorders: number of channels (0..kMaxRecorderChannels)
    int channel = 0;      // 0 device record, 1..n channel child
    int status = 0;
    char playStatus[320] = {};
};

struct LiveDevice : DeviceConfig
{
    LiveDevice() = default;
    explicit LiveDevice(const DeviceConfig &config)
        : DeviceConfig(config)
    {}
    LiveDevice(const LiveDevice &) = delete;
    LiveDevice &operator=(const LiveDevice &) = delete;

    // The configuration part, for a plain copy or to take new settings.
    const DeviceConfig &config() const { return *this; }
    DeviceConfig &config() { return *this; }

    // The session: valid while the record is listed; a copy of the
    // configuration never carries it, so a closed or reused handle cannot
    // travel in an event or a dialog.
    int loginHandle = 0;
    // Written by the GUI thread, read by the record engine's threads.
    std::atomic<DeviceState> state{DeviceState::Offline};
    // One character per channel, '0' plus the state; room for every channel.
    char channelStates[kMaxRecorderChannels + 1] = {};

    StreamSlot streams[2]; // 0 main, 1 sub
    // Set from the stream header or the device's answer; read by the cells.
    bool audioAvailable = false;
    int audioRate = 0;
    int audioSampleSize = 0;
    int audioChannels = 0;
};
