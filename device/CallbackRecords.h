// Heap records that the library callbacks post with a KorvaneEvent
// (1006, 1010, 1018). Allocated by the callback, freed by the handler with
// the matching free function.
#pragma once

// Bytes of the binary status block of status code 23.
constexpr int kStatus23Size = 168;

// Event 1006: a device status.
struct DeviceStatusRecord
{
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
    int loginHandle = 0;
    int type = 0;          // command number in the low 24 bits, top bit set on failure
    char *text = nullptr;  // NUL-terminated copy; empty when the library passed none
    void *user = nullptr;
};

// Event 1018: a platform message.
struct PlatformMessageRecord
{
    int code = 0;
    void *data = nullptr;  // copy of the delivered bytes followed by one NUL byte
    int length = 0;        // delivered bytes (without the added NUL)
};

// length < 0: the text is NUL-terminated (its length is found with strlen).
DeviceStatusRecord *makeDeviceStatusRecord(int loginHandle, int status, const char *text, int length,
                                           void *user);
DeviceMessageRecord *makeDeviceMessageRecord(int loginHandle, int type, const char *text, void *user);
PlatformMessageRecord *makePlatformMessageRecord(int code, const void *data, int length);

void freeDeviceStatusRecord(DeviceStatusRecord *record);
void freeDeviceMessageRecord(DeviceMessageRecord *record);
void freePlatformMessageRecord(PlatformMessageRecord *record);

// The smallest payload that the handlers of a platform message code read at
// fixed offsets; 0 for codes without such a minimum.
int platformMessageMinLength(int code);
