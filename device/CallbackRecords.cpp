/*
 * Copies what the library callbacks hand over into owned records, so the bytes outlive the
 * callback. Status 23 gets a fixed-size, zero-padded block. Other statuses and messages get their
 * text up to the first NUL. Platform messages get exactly the delivered length.
 * platformMessageMinLength gives, per code, how many bytes a handler of that code may expect.
 */
#include "device/CallbackRecords.h"

#include "zentrik.h"

#include <cstring>

std::unique_ptr<DeviceStatusRecord>
makeDeviceStatusRecord(int loginHandle, int status, const char *text, int length, void *user)
{
    auto record = std::make_unique<DeviceStatusRecord>();
    record->loginHandle = loginHandle;
    record->status = status;
    record->user = user;
    // With no text, bytes stays a null QByteArray, so text() returns null.
    if (!text)
        return record;
    // Example: length 40 copies 40 bytes and leaves the other 128 zero. length 500 copies only
    // kStatus23Size bytes. A negative length searches for a NUL within the first kStatus23Size
    // bytes.
    if (status == ZK_STATUS_BINARY_RECORD) {
        // A fixed-size block: never read past what the library handed over.
        size_t available = length >= 0 ? size_t(length) : strnlen(text, kStatus23Size);
        if (available > size_t(kStatus23Size))
            available = kStatus23Size;
        record->bytes = QByteArray(kStatus23Size, '\0');
        std::memcpy(record->bytes.data(), text, available);
        return record;
    }
    // A non-negative length only bounds the search for a NUL. With length 10 and a NUL at offset
    // 4, only 4 bytes are kept.
    const size_t textLength = length >= 0 ? strnlen(text, size_t(length)) : std::strlen(text);
    record->bytes = QByteArray(text, int(textLength));
    return record;
}

std::unique_ptr<DeviceMessageRecord>
makeDeviceMessageRecord(int loginHandle, int type, const char *text, void *user)
{
    auto record = std::make_unique<DeviceMessageRecord>();
    record->loginHandle = loginHandle;
    record->type = type;
    record->user = user;
    record->bytes = text ? QByteArray(text) : QByteArray("");
    return record;
}

std::unique_ptr<PlatformMessageRecord>
makePlatformMessageRecord(int code, const void *data, int length)
{
    auto record = std::make_unique<PlatformMessageRecord>();
    record->code = code;
    // Null data or a length of 0 or less gives length 0 and a non-null empty copy, so data() never
    // returns null.
    const size_t bytes = (data && length > 0) ? size_t(length) : 0;
    record->length = int(bytes);
    record->bytes
            = bytes ? QByteArray(static_cast<const char *>(data), int(bytes)) : QByteArray("");
    return record;
}

int platformMessageMinLength(int code)
{
    switch (code) {
    case ZK_PMSG_STREAM_HEADER: // identifier, result, type, video and audio headers
        return int(sizeof(ZK_PlatformStreamHeader));
    case ZK_PMSG_TALK_OPEN:
    case ZK_PMSG_TALK_CLOSE:
        return int(sizeof(ZK_PlatformTalkReply));
    case ZK_PMSG_DAY_MAP: // replay and record search replies
        return 1476;
    case ZK_PMSG_CONNECTION_CLOSED:
        return int(sizeof(ZK_PlatformClosed));
    default:
        // Codes not listed have no minimum, and callers get 0.
        return 0;
    }
}
