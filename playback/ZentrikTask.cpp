/*
 * Carries the device library's status reports, replies, platform messages and local search
 * requests into Qt events posted to this task object, so their handling runs in the thread the
 * task lives in and not the caller's. Each post* copies its arguments into a payload before
 * posting. customEvent picks a handler by event type, then posts the receiver window a copy of the
 * payload carrying the handler's result. The handlers update PlayerDevice state: online and
 * logged-in flags of a device and its local twin, a recorder's channel children, the system config
 * string and replay restarts. m_stopped is checked when posting, when dispatching and again inside
 * each handler, so events queued before stop() are dropped.
 */
#include "playback/ZentrikTask.h"
#include "common/DeviceKind.h"

#include "common/LogWriter.h"
#include "device/CapabilityReply.h"
#include "device/MessageCodes.h"
#include "playback/Global.h"
#include "playback/ReplayRestarts.h"
#include "playback/ZentrikImpl.h"

#include <QCoreApplication>

#include <cstring>
#include <memory>

ZentrikTask::ZentrikTask(Role role)
    : m_role(role)
{}

int ZentrikTask::postStatus(int64_t loginHandle, int code, const char *text)
{
    // A stopped task posts nothing, and the caller gets 0 whether the event was posted or not.
    if (m_stopped)
        return 0;
    TaskStatus status;
    status.loginHandle = loginHandle;
    status.status = code;
    // A null text becomes an empty string, so the handler never sees null, and the copy lets the
    // caller free its buffer once this returns.
    status.text = QString::fromUtf8(text ? text : "");
    QCoreApplication::postEvent(this, newTaskEvent(EVENT_TASK_STATUS, std::move(status)));
    return 0;
}

int ZentrikTask::postAuxResponse(int64_t loginHandle, int type, const char *text)
{
    if (m_stopped)
        return 0;
    TaskDeviceReply reply;
    reply.loginHandle = loginHandle;
    reply.type = type;
    reply.text = QString::fromUtf8(text ? text : "");
    QCoreApplication::postEvent(this, newTaskEvent(EVENT_TASK_DEVICE_REPLY, std::move(reply)));
    return 0;
}

int ZentrikTask::postPlatformMessage(int code, const char *payload, int length)
{
    if (m_stopped)
        return 0;
    PlatformPayload message;
    message.code = code;
    // Size is 0 when the payload is null or the length is not positive, so the byte array is empty
    // instead of reading from null or with a negative length.
    const int size = (payload && length > 0) ? length : 0;
    message.bytes = QByteArray(payload ? payload : "", size);
    QCoreApplication::postEvent(this,
                                newTaskEvent(EVENT_TASK_PLATFORM_PAYLOAD, std::move(message)));
    return 0;
}

int ZentrikTask::postLocalSearch(
        int kind, const char *devId, int monthFlag, const char *month, quint64 fileSerial)
{
    if (m_stopped)
        return 0;
    LocalSearchResult search;
    search.kind = static_cast<LocalSearchKind>(kind);
    search.monthFlag = monthFlag;
    // A null month or devId leaves that field an empty string.
    if (month)
        search.startDate = QString::fromUtf8(month);
    if (devId)
        search.devId = QString::fromUtf8(devId);
    search.fileSerial = fileSerial;
    QCoreApplication::postEvent(this, newTaskEvent(EVENT_TASK_LOCAL_SEARCH, std::move(search)));
    return 0;
}

namespace {

// Hands the task's payload of type T to its handler and posts the window a
// copy of it carrying the handler's result.
template<class T, class Handler>
void handleTaskEvent(const KorvaneEvent &event, QObject *receiver, Handler &&handler)
{
    const T *payload = event.payload<T>();
    // An event without a payload of type T is dropped: neither the handler nor the window sees it.
    if (!payload)
        return;
    const int result = handler(*payload);
    // With no receiver the handler still runs and only the copy to the window is skipped.
    if (receiver)
        QCoreApplication::postEvent(receiver, newTaskEvent(int(event.type()), *payload, result));
}

} // namespace

void ZentrikTask::customEvent(QEvent *event)
{
    if (m_stopped)
        return;
    // Only KorvaneEvent carries a payload, and other custom events are ignored.
    auto *task = dynamic_cast<KorvaneEvent *>(event);
    if (!task)
        return;
    // QPointer gives null once the window is destroyed, which handleTaskEvent treats as no
    // receiver.
    QObject *receiver = m_receiver.data();
    switch (int(event->type())) {
    case EVENT_TASK_STATUS:
        handleTaskEvent<TaskStatus>(*task, receiver, [this](const TaskStatus &s) {
            return onStatusEvent(s.loginHandle, s.status, s.text);
        });
        break;
    case EVENT_TASK_DEVICE_REPLY:
        handleTaskEvent<TaskDeviceReply>(*task, receiver, [this](const TaskDeviceReply &r) {
            return onAUXResponse(r.loginHandle, r.type, r.text);
        });
        break;
    case EVENT_TASK_LOCAL_SEARCH:
        handleTaskEvent<LocalSearchResult>(*task, receiver, [this](const LocalSearchResult &l) {
            return onLocalSearch(l.kind, l.devId, l.monthFlag, l.startDate);
        });
        break;
    case EVENT_TASK_PLATFORM_PAYLOAD:
        handleTaskEvent<PlatformPayload>(*task, receiver, [this](const PlatformPayload &p) {
            return onPlatformMessage(p.code, p.bytes);
        });
        break;
    default:
        break;
    }
}

void ZentrikTask::setOnline(const PlayerDevicePtr &device, bool online, bool local, bool notify)
{
    // An unchanged flag returns early, so repeated reports of the same state send no notification.
    if (device->online == online)
        return;
    device->online = online;
    if (!notify)
        return;
    // local picks the notification for the local twin, otherwise the one for the record device.
    if (local)
        Global::instance()->notifyLocalStatusChange(device);
    else
        Global::instance()->notifyRecordStatusChange(device);
}

PlayerDevicePtr ZentrikTask::ensureChannel(const PlayerDevicePtr &recorder, int index)
{
    // An existing child is reused and refreshed, so reports repeated for the same channel create
    // no duplicates.
    PlayerDevicePtr child = recorder->findChannel(index);
    const bool isNew = !child;
    if (isNew)
        child = PlayerDevice::create(recorder->platformPassword);
    // The connection, id and login handle are copied from the recorder on every call, so a child
    // follows the recorder's current login. loginBorrowed marks the handle as the recorder's.
    child->copyConnectionFrom(*recorder);
    child->devId = PlayerDevice::makeChannelId(recorder->devId, index);
    // At most size minus one bytes are copied, so the last byte of id is never written.
    std::strncpy(child->connInfo.id, child->devId.c_str(), sizeof(child->connInfo.id) - 1);
    child->channel = index;
    child->loginHandle = recorder->loginHandle;
    child->loginBorrowed = true;
    if (isNew)
        recorder->addChannel(child);
    return child;
}

int ZentrikTask::createChannelChildren(const PlayerDevicePtr &recorder, int count)
{
    // A null or non-recorder device is ignored and still reports 0.
    if (!recorder || !isRecorderKind(recorder->kind))
        return 0;
    for (int i = 0; i < count; ++i)
        ensureChannel(recorder, i)->online = false;
    Global::instance()->addChannels(recorder);
    return 0;
}

int ZentrikTask::onStatusEvent(int64_t loginHandle, int code, const QString &text)
{
    if (m_stopped)
        return 0;
    PlayerDevicePtr device = ZentrikImpl::instance()->getDevice(loginHandle);
    if (!device)
        return -1;
    // The twin is the local-device entry with the same devId. A device without one is rejected
    // with -1 before anything is logged.
    PlayerDevicePtr twin = Global::instance()->findLocalDevice(device->devId);
    if (!twin)
        return -1;
    // The status text may carry account data of a reply: only its length is logged.
    writeLog(5,
             "onStatusEvent devId=%s, ip=%s, code=%d, len=%d",
             device->devId.c_str(),
             device->connInfo.address,
             code,
             static_cast<int>(text.size()));
    // A channel changes its own flag without any notification and never changes the twin.
    const bool channel = device->isChannel();
    switch (code) {
    case ZK_STATUS_ONLINE:
        // For a recorder the record device is notified and its twin gets a local notification. For
        // a channel only its flag changes.
        setOnline(device, true, false, !channel);
        if (!channel)
            setOnline(twin, true, true, true);
        break;
    case ZK_STATUS_OFFLINE:
    case ZK_STATUS_CONNECTION_LOST:
        setOnline(device, false, false, !channel);
        if (!channel)
            setOnline(twin, false, true, true);
        break;
    case ZK_STATUS_LOGGED_IN:
        device->loggedIn = true;
        setOnline(device, true, false, !channel);
        twin->loggedIn = true;
        if (!channel)
            setOnline(twin, true, true, true);
        // Expected before the send: the answer may come before the send returns.
        capabilityreply::expect(int(loginHandle));
        // The expectation is withdrawn when the send fails, so no reading stays expected for this
        // handle.
        if (ZentrikImpl::instance()->sendCommand(device, CMD_SYSTEM_CONFIG_STRING, "") < 0)
            capabilityreply::withdraw(int(loginHandle));
        // Queries made while the log-in was on its way were refused: send them now.
        device->retryQueriesWaitingForLogin();
        for (const auto &entry : device->getChannels())
            if (entry.second)
                entry.second->retryQueriesWaitingForLogin();
        break;
    case ZK_STATUS_LOGIN_FAILED:
        // Online is cleared only if the device was logged in and online. The notification is sent
        // directly, not through setOnline.
        if (device->loggedIn && device->online) {
            device->online = false;
            Global::instance()->notifyRecordStatusChange(device);
        }
        if (twin->loggedIn && twin->online) {
            twin->online = false;
            Global::instance()->notifyLocalStatusChange(twin);
        }
        break;
    case ZK_STATUS_BAD_CREDENTIALS:
        // Bad credentials clear only the logged-in flags. Online is left as it was.
        device->loggedIn = false;
        twin->loggedIn = false;
        break;
    case ZK_STATUS_CHANNEL_COUNT: {
        // Only address-based recorders take a channel count, never a channel itself.
        if (device->kind != DeviceKind::RecorderByAddress || channel)
            break;
        // Text such as " 8 " gives channels 0 to 7, capped at 256. Text that is not a number gives
        // 0, which creates no channels, but addChannels still runs.
        const int count = text.trimmed().toInt();
        for (int i = 0; i < count && i < 256; ++i)
            ensureChannel(device, i);
        Global::instance()->addChannels(device);
        break;
    }
    case ZK_STATUS_CHANNEL_STATES: {
        // A channel's report applies to its recorder. A channel without one is skipped.
        PlayerDevicePtr recorder = channel ? device->recorder() : device;
        if (!recorder)
            break;
        const QByteArray states = text.toLatin1();
        // There is one character per channel, capped at 256. For "10x", channel 0 goes online,
        // channel 1 offline, and channel 2 keeps its state but is still created and takes the
        // recorder's loggedIn.
        for (int i = 0; i < states.size() && i < 256; ++i) {
            PlayerDevicePtr child = ensureChannel(recorder, i);
            child->loggedIn = recorder->loggedIn;
            if (states[i] == '1')
                child->online = true;
            else if (states[i] == '0')
                child->online = false;
        }
        Global::instance()->addChannels(recorder);
        break;
    }
    default:
        break;
    }
    return 0;
}

int ZentrikTask::onAUXResponse(int64_t loginHandle, int type, const QString &text)
{
    if (m_stopped)
        return 0;
    PlayerDevicePtr device = ZentrikImpl::instance()->getDevice(loginHandle);
    if (!device)
        return -1;
    // Replies of the account pages carry passwords: no reply text in the log.
    writeLog(5,
             "onAUXResponse devId=%s, ip=%s, type=%d, len=%d",
             device->devId.c_str(),
             device->connInfo.address,
             type,
             static_cast<int>(text.size()));
    // The UTF-8 copy outlives each handler call below, so the constData pointers stay valid while
    // they run.
    const QByteArray utf8 = text.toUtf8();
    switch (commandOfReply(type)) {
    case CMD_SYSTEM_CONFIG_STRING:
        return onSystemConfigString(loginHandle, utf8.constData());
    case CMD_RECORD_SEARCH:
        return onRecordSearchReply(loginHandle, utf8.constData());
    case CMD_CTRL_MEDIA_CAPABILITY:
    case CMD_UNREAD_NOTICE:
        // These replies are acknowledged with 0 and not handled further.
        return 0;
    case CMD_RECORD_DAY_MAP:
        return onRecordDayMap(loginHandle, utf8.constData());
    case CMD_REPLAY_ENDED:
        // A replay that broke off plays on from its last time: the one the
        // message names, not the log-in's other channels. While its restart
        // is under way, more of them are dropped (a flapping link or a faulty
        // device may send thousands).
        if (failureCodeOfReply(type) != 0) {
            // Only the replay named in the message is restarted, and only when the reply carries a
            // failure code.
            if (PlayerDevicePtr replay
                = ZentrikImpl::instance()->replayOfMessage(loginHandle, text))
                replay->restartReplay();
        }
        // The result is -1 whether or not a restart was made.
        return -1;
    case CMD_REPLAY_STATUS:
        return onReplayAnswer(loginHandle, type, text);
    default:
        return -1;
    }
}

int ZentrikTask::onReplayAnswer(int64_t loginHandle, int type, const QString &text)
{
    const PlayerDevicePtr replay = ZentrikImpl::instance()->replayOfMessage(loginHandle, text);
    // A message that names no replay gives 0.
    if (!replay)
        return 0;
    const ReplayRestarts::Answer answer
            = Global::instance()->replayRestarts()->answered(replay, failureCodeOfReply(type));
    // Only a Retried answer gives kReplayStartRetried. Every other answer gives 0.
    return answer == ReplayRestarts::Answer::Retried ? kReplayStartRetried : 0;
}

int ZentrikTask::onSystemConfigString(int64_t loginHandle, const char *text)
{
    if (m_stopped)
        return 0;
    if (!text)
        return -1;
    PlayerDevicePtr device = ZentrikImpl::instance()->getDevice(loginHandle);
    if (!device)
        return -1;
    // Read once for both readers (the main window registers it too).
    const capabilityreply::Reading reading = capabilityreply::read(int(loginHandle), text);
    // An unreadable reply gives -1 and leaves the previous systemConfig in place.
    if (!reading.readable)
        return -1;
    device->systemConfig = reading.tokens.toStdString();
    return 0;
}

int ZentrikTask::onPlatformMessage(int code, const QByteArray &payload)
{
    if (m_stopped)
        return 0;
    switch (commandOfReply(code)) {
    case CMD_CTRL_MEDIA_CAPABILITY:
    case CMD_UNREAD_NOTICE:
        return 0;
    case ZK_PMSG_DAY_MAP:
        // The byte array's own size is passed as the length, so it always matches the bytes.
        return onCloudRecordDayMap(payload.constData(), payload.size());
    case ZK_PMSG_REPLAY_HEADER:
        return 0;
    default:
        return -1;
    }
}

int ZentrikTask::onLocalSearch(int kind, const QString &devId, int monthFlag, const QString &month)
{
    if (m_stopped)
        return 0;
    // Only LOCAL_SEARCH_RUN starts a search. monthFlag 0 searches the device's current day, and
    // any other value searches the month starting at month. A search's result is not passed on, so
    // this always gives 0.
    if (kind == LOCAL_SEARCH_RUN) {
        if (monthFlag == 0)
            searchLocalDay(devId.toStdString());
        else
            searchLocalMonth(devId.toStdString(), month.toStdString());
    }
    return 0;
}
