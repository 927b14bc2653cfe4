#include "device/CallbackRecords.h"

#include "zentrik.h"

#include <cstdlib>
#include <cstring>

namespace {

char *copyText(const char *text, size_t length)
{
    char *copy = static_cast<char *>(std::calloc(length + 1, 1));
    if (copy && length > 0)
        std::memcpy(copy, text, length);
    return copy;
}

} // namespace

DeviceStatusRecord::~DeviceStatusRecord()
{
    std::free(text);
}

DeviceMessageRecord::~DeviceMessageRecord()
{
    std::free(text);
}

PlatformMessageRecord::~PlatformMessageRecord()
{
    std::free(data);
}

std::unique_ptr<DeviceStatusRecord>
makeDeviceStatusRecord(int loginHandle, int status, const char *text, int length, void *user)
{
    auto record = std::make_unique<DeviceStatusRecord>();
    record->loginHandle = loginHandle;
    record->status = status;
    record->user = user;
    if (!text)
        return record;
    if (status == ZK_STATUS_BINARY_RECORD) {
        // A fixed-size block: never read past what the library handed over.
        size_t available = length >= 0 ? size_t(length) : strnlen(text, kStatus23Size);
        if (available > size_t(kStatus23Size))
            available = kStatus23Size;
        record->text = static_cast<char *>(std::calloc(kStatus23Size + 1, 1));
        if (record->text)
            std::memcpy(record->text, text, available);
        return record;
    }
    const size_t textLength = length >= 0 ? strnlen(text, size_t(length)) : std::strlen(text);
    record->text = copyText(text, textLength);
    return record;
}

std::unique_ptr<DeviceMessageRecord>
makeDeviceMessageRecord(int loginHandle, int type, const char *text, void *user)
{
    auto record = std::make_unique<DeviceMessageRecord>();
    record->loginHandle = loginHandle;
    record->type = type;
    record->user = user;
    record->text = text ? copyText(text, std::strlen(text)) : copyText("", 0);
    return record;
}

std::unique_ptr<PlatformMessageRecord>
makePlatformMessageRecord(int code, const void *data, int length)
{
    auto record = std::make_unique<PlatformMessageRecord>();
    record->code = code;
    const size_t bytes = (data && length > 0) ? size_t(length) : 0;
    record->length = int(bytes);
    record->data = copyText(static_cast<const char *>(data), bytes);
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
    default:
        return 0;
    }
}
