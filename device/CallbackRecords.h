// Records that the library callbacks post with a KorvaneEvent (1006, 1010,
// 1018). Each holds its own copy of the library's bytes; the event holding it
// owns it.
#pragma once

#include <QByteArray>

#include <memory>

// Bytes of the binary status block of status code 23.
constexpr int kStatus23Size = 168;

// Event 1006: a device status.
struct DeviceStatusRecord
{
    int loginHandle = 0;
    int status = 0;
    // Status 23: a zero-filled block of kStatus23Size bytes holding at most
    // kStatus23Size bytes of the library's data. Other codes: a copy of the
    // text. Null when the library passed none.
    QByteArray bytes;
    void *user = nullptr;

    // The bytes, NUL-terminated; null when the library passed none.
    const char *text() const { return bytes.isNull() ? nullptr : bytes.constData(); }
};

// Event 1010: a device reply or message.
struct DeviceMessageRecord
{
    int loginHandle = 0;
    int type = 0;     // command number in the low 24 bits, top bit set on failure
    QByteArray bytes; // copy of the text; empty when the library passed none
    void *user = nullptr;

    // The text, NUL-terminated; never null.
    const char *text() const { return bytes.constData(); }
};

// Event 1018: a platform message.
struct PlatformMessageRecord
{
    int code = 0;
    QByteArray bytes; // copy of the delivered bytes (QByteArray keeps a NUL after them)
    int length = 0;   // delivered bytes (without the NUL)

    // The delivered bytes followed by one NUL byte; never null.
    const void *data() const { return bytes.constData(); }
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
