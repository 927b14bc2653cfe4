// Records that the library callbacks post with a KorvaneEvent (1006, 1010,
// 1018). Each owns its copied bytes and frees them when it is deleted; the
// event holding it deletes it. Not copyable.
#pragma once

#include <memory>

// Bytes of the binary status block of status code 23.
constexpr int kStatus23Size = 168;

// Event 1006: a device status.
struct DeviceStatusRecord
{
    DeviceStatusRecord() = default;
    ~DeviceStatusRecord();
    DeviceStatusRecord(const DeviceStatusRecord &) = delete;
    DeviceStatusRecord &operator=(const DeviceStatusRecord &) = delete;

    int loginHandle = 0;
    int status = 0;
    // Status 23: a zero-filled block of kStatus23Size + 1 bytes holding at most
    // kStatus23Size bytes of the library's data. Other codes: a NUL-terminated
    // copy of the text, or null when the library passed none.
    char *text = nullptr;
    void *user = nullptr;
};

// Event 1010: a device reply or message.
struct DeviceMessageRecord
{
    DeviceMessageRecord() = default;
    ~DeviceMessageRecord();
    DeviceMessageRecord(const DeviceMessageRecord &) = delete;
    DeviceMessageRecord &operator=(const DeviceMessageRecord &) = delete;

    int loginHandle = 0;
    int type = 0;         // command number in the low 24 bits, top bit set on failure
    char *text = nullptr; // NUL-terminated copy; empty when the library passed none
    void *user = nullptr;
};

// Event 1018: a platform message.
struct PlatformMessageRecord
{
    PlatformMessageRecord() = default;
    ~PlatformMessageRecord();
    PlatformMessageRecord(const PlatformMessageRecord &) = delete;
    PlatformMessageRecord &operator=(const PlatformMessageRecord &) = delete;

    int code = 0;
    void *data = nullptr; // copy of the delivered bytes followed by one NUL byte
    int length = 0;       // delivered bytes (without the added NUL)
};

// length < 0: the text is NUL-terminated (its length is found with strlen).
std::unique_ptr<DeviceStatusRecord>
makeDeviceStatusRecord(int loginHandle, int status, const char *text, int length, void *user);
std::unique_ptr<DeviceMessageRecord>
makeDeviceMessageRecord(int loginHandle, int type, const char *text, void *user);
std::unique_ptr<PlatformMessageRecord>
makePlatformMessageRecord(int code, const void *data, int length);

// The smallest payload that the handlers of a platform message code read at
// fixed offsets; 0 for codes without such a minimum.
int platformMessageMinLength(int code);
