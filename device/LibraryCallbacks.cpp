#include "device/LibraryCallbacks.h"

#include "common/LogCategories.h"
#include "common/LogWriter.h"
#include "device/CallbackRecords.h"
#include "device/CapabilityReply.h"
#include "device/EventPayloads.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QtDebug>

#include <cstring>
#include <string>

namespace {

// Set in the GUI thread before the callbacks are registered; read by the
// callbacks' threads afterwards.
QObject *s_receiver = nullptr;

// The live side's hooks: set at its construction, guarded by s_hookMutex.
QMutex s_hookMutex;
LiveStreamHooks s_liveHooks;

template<class Record> void post(int type, std::unique_ptr<Record> record)
{
    QCoreApplication::postEvent(s_receiver, new KorvaneEvent(type, std::move(record)));
}

} // namespace

void setEventReceiver(QObject *receiver)
{
    s_receiver = receiver;
}

QObject *eventReceiver()
{
    return s_receiver;
}

void setLiveStreamHooks(const LiveStreamHooks &hooks)
{
    QMutexLocker locker(&s_hookMutex);
    s_liveHooks = hooks;
}

LiveStreamHooks liveStreamHooks()
{
    QMutexLocker locker(&s_hookMutex);
    return s_liveHooks;
}

int Status_CB(int loginHandle, int status, const char *text, void *user)
{
    if (status == ZK_STATUS_WRITE_FAILED) {
        // Not a log-in's status: the handle is the saved stream's.
        const LiveStreamHooks hooks = liveStreamHooks();
        if (hooks.saveFailed)
            hooks.saveFailed(loginHandle, nullptr, text);
        return 0;
    }
    replyroute::tapStatus(loginHandle, status, text, user);
    if (!s_receiver)
        return 0;
    post(EVENT_NVR_CHANNELS, makeDeviceStatusRecord(loginHandle, status, text, -1, user));
    return 0;
}

int Message_CB(int loginHandle, int type, const char *text, void *user)
{
    // A capability reply is taken as the answer to the log-in's request only:
    // one a device pushes on its own reaches no reader (each would read it on
    // the GUI thread).
    if (commandOfReply(type) == CMD_SYSTEM_CONFIG_STRING
        && !capabilityreply::admit(loginHandle, text))
        return 0;
    replyroute::tapMessage(loginHandle, type, text, user);
    qCDebug(lcDevice, "nType = %d", type);
    if (!s_receiver)
        return 0;
    post(EVENT_DEVICE_MESSAGE, makeDeviceMessageRecord(loginHandle, type, text, user));
    return 0;
}

int PlatformMessage_CB(int code, const char *data, int length)
{
    replyroute::tapPlatformMessage(code, data, length);
    if (!s_receiver)
        return 0;
    const int minLength = platformMessageMinLength(code);
    if (minLength > 0 && (!data || length < minLength)) {
        writeLog(0,
                 "platform message %d dropped: %d bytes, at least %d expected",
                 code,
                 length,
                 minLength);
        return 0;
    }
    if (code == ZK_PMSG_STREAM_HEADER) {
        const LiveStreamHooks hooks = liveStreamHooks();
        if (hooks.openPlatformStreamPort)
            hooks.openPlatformStreamPort(data, length);
        return 0;
    }
    if (code == ZK_PMSG_WRITE_FAILED) {
        // The identifier in bytes 0..31, the text after it.
        constexpr int kIdBytes = 32;
        const LiveStreamHooks hooks = liveStreamHooks();
        if (hooks.saveFailed && data && length > kIdBytes) {
            const std::string id(data, strnlen(data, kIdBytes));
            hooks.saveFailed(0, id.c_str(), data + kIdBytes);
        }
        return 0;
    }
    post(EVENT_PLATFORM_MESSAGE, makePlatformMessageRecord(code, data, length));
    return 0;
}

int PlayerLog_CB(int level, const char *text)
{
    const char *line = text ? text : "";
    writeLog(level, "%s", line);
    switch (level) {
    case 0:
        qCritical("%s", line);
        break;
    case 1:
        qWarning("%s", line);
        break;
    case 2:
        qInfo("%s", line);
        break;
    default:
        qCDebug(lcDevice, "%s", line);
        break;
    }
    return 0;
}

void ZentrikLog_CB(int level, const char *text)
{
    writeLog(qBound(0, level, 3), "%s", text ? text : "");
}
