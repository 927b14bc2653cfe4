/*
 * Wraps the device library (zentrikApi) and the player library (ombrelApi) for the playback side:
 * log-ins, live streams, replays, record queries and device commands. Maps from log-in handles,
 * stream handles, player ports and replay keys to PlayerDevices are kept under m_mapMutex, so that
 * the libraries' callbacks on their own threads can find the device they concern. Status, device
 * messages and platform messages are handed to Global, which posts them to the GUI thread. init
 * installs the replay data callback and may reopen after shutdown. shutdown sets m_exiting, after
 * which the message callbacks post nothing.
 */
#include "playback/ZentrikImpl.h"
#include "common/DeviceKind.h"

#include "common/LogWriter.h"
#include "device/LibraryApi.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"
#include "playback/Global.h"
#include "playback/ReplayRender.h"
#include "playback/ResponseParam.h"
#include "store/CmsDb.h"

#include <QString>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Windows' replay control codes to the device library's.
int libraryControlCode(int command)
{
    // Commands without a mapping are passed to the library unchanged.
    switch (command) {
    case REPLAY_PAUSE:
        return 2;
    case REPLAY_RESUME:
        return 1;
    case REPLAY_FASTER:
        return 4;
    case REPLAY_SLOWER:
        return 5;
    case REPLAY_SEEK:
        return 6;
    case REPLAY_STEP:
        return 7;
    case REPLAY_STOP:
        return 3;
    default:
        return command;
    }
}

int handle32(int64_t handle)
{
    // The library's calls take int handles, so the 64-bit handle is narrowed by static_cast.
    return static_cast<int>(handle);
}

// The channel the device library is given for the device's replay: a
// recorder channel's number from 1, 0 for a camera.
int libraryChannel(const PlayerDevice &device)
{
    // The stored channel counts from 0 and the library's from 1. For example, channel 2 is given
    // as 3.
    return device.channel + 1;
}

// Undoes a slot taken for a refused start: the earlier device is put back, or the key is removed
// if the slot was empty before.
template<typename Map>
void putBack(Map &map, const typename Map::key_type &key, const PlayerDevicePtr &before)
{
    if (before)
        map[key] = before;
    else
        map.erase(key);
}

// Removes the entry only while it still names this device, so a stop does not remove a replay
// another device has since started under the same key.
template<typename Map>
void eraseIfOwn(Map &map, const typename Map::key_type &key, const PlayerDevicePtr &device)
{
    auto it = map.find(key);
    if (it != map.end() && it->second == device)
        map.erase(it);
}

} // namespace

std::shared_ptr<ZentrikImpl> ZentrikImpl::instance()
{
    // call_once makes the first creation safe from any thread; every caller then shares the same
    // object.
    static std::once_flag once;
    static std::shared_ptr<ZentrikImpl> impl;
    std::call_once(once, [] { impl.reset(new ZentrikImpl()); });
    return impl;
}

int ZentrikImpl::init()
{
    // Cleared first so that a second init after shutdown makes the callbacks post again.
    m_exiting = false;
    // One database connection for the whole process: the store's. It is
    // opened here only when nobody opened it yet, at the store's own path; a
    // failed open leaves any connection the store holds untouched.
    if (!CmsDb::instance()->connection()) {
        // When the open fails, init returns before the replay data callback is installed and
        // before the task start is posted.
        if (cms_db_open(Global::instance()->dbPath.c_str(), 0) != 0)
            return -1;
    }
    zentrikApi().setReplayDataCallback(&ZentrikImpl::ReplayData_CB, this);
    Global::instance()->postTaskStart();
    return 0;
}

int ZentrikImpl::shutdown()
{
    m_exiting = true;
    // m_exiting is set before the callback is removed, so status and message callbacks that still
    // arrive are dropped.
    zentrikApi().setReplayDataCallback(nullptr, this);
    return 0;
}

// Adopts a log-in made elsewhere, marked as borrowed, and replaces any device registered under the
// same handle.
int ZentrikImpl::registerDevice(int64_t loginHandle, const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    device->loginHandle = loginHandle;
    device->loginBorrowed = true;
    std::lock_guard<std::mutex> lock(m_mapMutex);
    m_logins[loginHandle] = device;
    return 0;
}

// The handle and borrowed flag are cleared even when the map entry belongs to another device.
int ZentrikImpl::unregisterDevice(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        auto it = m_logins.find(device->loginHandle);
        if (it != m_logins.end() && it->second == device)
            m_logins.erase(it);
    }
    device->loginHandle = 0;
    device->loginBorrowed = false;
    return 0;
}

PlayerDevicePtr ZentrikImpl::getDevice(int64_t loginHandle)
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    auto it = m_logins.find(loginHandle);
    return it == m_logins.end() ? PlayerDevicePtr() : it->second;
}

int ZentrikImpl::login(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    const PlaybackConnInfo &c = device->connInfo;
    switch (device->kind) {
    case DeviceKind::SingleByAddress:
    case DeviceKind::RecorderByAddress: {
        // A recorder with an empty address is refused before the library is called.
        if (device->kind == DeviceKind::RecorderByAddress && c.address[0] == 0)
            return -1;
        const int ret = zentrikApi().login(c.address, c.loginPort, c.user, c.password);
        // Only a positive return is a handle, and only then is the device registered for
        // getDevice.
        if (ret > 0) {
            device->loginHandle = ret;
            std::lock_guard<std::mutex> lock(m_mapMutex);
            m_logins[ret] = device;
        }
        return ret;
    }
    case DeviceKind::SingleById: {
        const int ret = zentrikApi().loginPlatform(device->platformUser.c_str(),
                                                   device->platformPassword.c_str(),
                                                   device->devId.c_str(),
                                                   80,
                                                   "",
                                                   "");
        // A platform log-in's handle is stored as returned and is not put in m_logins, so
        // getDevice never finds it.
        device->loginHandle = ret;
        return ret;
    }
    default:
        return -1;
    }
}

int ZentrikImpl::logout(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    int ret = -1;
    switch (device->kind) {
    case DeviceKind::SingleByAddress:
        ret = zentrikApi().logout(handle32(device->loginHandle));
        break;
    case DeviceKind::RecorderByAddress:
        ret = zentrikApi().logoutNvr(handle32(device->loginHandle));
        break;
    case DeviceKind::SingleById:
        ret = zentrikApi().logoutPlatform();
        break;
    default:
        ret = -1;
        break;
    }
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        auto it = m_logins.find(device->loginHandle);
        if (it != m_logins.end() && it->second == device)
            m_logins.erase(it);
    }
    device->loginHandle = 0;
    return ret;
}

int ZentrikImpl::startRealStream(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    const PlaybackConnInfo &c = device->connInfo;
    int ret = -1;
    switch (device->kind) {
    case DeviceKind::SingleByAddress: {
        device->pictureShown = false;
        const ZK_StreamParam param{c.mediaPort, 1, device->streamType, this};
        ret = zentrikApi().realPlay(
                handle32(device->loginHandle), &ZentrikImpl::RealData_CB, &param);
        break;
    }
    case DeviceKind::RecorderByAddress: {
        device->pictureShown = false;
        const ZK_StreamParam param{c.mediaPort, 1, device->channel | 0x20000, this};
        const std::string url = std::string("ndx://") + c.address;
        ret = zentrikApi().realPlayNvr(handle32(device->loginHandle),
                                       url.c_str(),
                                       c.user,
                                       c.password,
                                       &ZentrikImpl::RealData_CB,
                                       &param);
        break;
    }
    case DeviceKind::SingleById:
        // The platform watch returns at once: no stream handle is stored and no m_data entry is
        // made.
        return zentrikApi().addWatch(device->devId.c_str(), device->streamType, device->watchExtra);
    default:
        return -1;
    }
    // The stream handle is registered so that the live data callback can find its device.
    if (ret > 0) {
        device->liveRunning = true;
        device->streamHandle = ret;
        std::lock_guard<std::mutex> lock(m_mapMutex);
        m_data[ret] = device;
    }
    return ret;
}

void ZentrikImpl::releasePort(const PlayerDevicePtr &device, bool replay)
{
    std::atomic<int64_t> &slot = replay ? device->replayPort : device->livePort;
    // exchange(-1) lets only one caller release a port: a second caller, or a device without a
    // port, sees -1 and returns.
    const int64_t port = slot.exchange(-1);
    if (port < 0)
        return;
    ombrelApi().stop(static_cast<int>(port));
    ombrelApi().freePort(static_cast<int>(port));
    std::lock_guard<std::mutex> lock(m_mapMutex);
    m_ports.erase(port);
}

int ZentrikImpl::stopRealStream(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    const int64_t handle = device->streamHandle;
    // A negative handle means no live stream, which counts as stopped (0).
    if (handle < 0)
        return 0;
    int ret = -1;
    switch (device->kind) {
    case DeviceKind::SingleByAddress:
        ret = zentrikApi().stopRealPlay(handle32(handle));
        break;
    case DeviceKind::RecorderByAddress:
        ret = zentrikApi().stopRealPlayNvr(handle32(handle));
        break;
    case DeviceKind::SingleById:
        ret = zentrikApi().removeWatch(device->devId.c_str());
        break;
    default:
        return -1;
    }
    // When the library refuses, its code is returned and every map and flag is left as it was.
    if (ret != 0)
        return ret;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        m_data.erase(handle);
    }
    releasePort(device, false);
    device->closeSound();
    device->liveRunning = false;
    device->firstFrameSeen = false;
    device->pictureShown = false;
    device->streamHandle = -1;
    return 0;
}

int ZentrikImpl::startReplay(const PlayerDevicePtr &device, const char *time)
{
    if (!device)
        return -1;
    device->pictureShown = false;
    const char *when = time ? time : "";
    const bool cloud = isCloudKind(device->kind);
    // The library's replay thread hands over the stream header as soon as the
    // device answers, which may be before the start call returns here. The
    // header comes once: dropped, no frame of the replay could ever be shown.
    // So the device is found, running, under the key the data comes with
    // from before the call: a cloud camera's identifier, or the log-in and
    // channel (one log-in plays several channels of a recorder at once, each
    // its own replay). Whatever that key named is put back if the start is
    // refused.
    const ReplayKey key{device->loginHandle, libraryChannel(*device)};
    PlayerDevicePtr before;
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        PlayerDevicePtr &slot = cloud ? m_cloudReplays[device->devId] : m_deviceReplays[key];
        before = slot;
        slot = device;
    }
    // The earlier value is kept so that a refused start restores it.
    const bool wasRunning = device->replayRunning.exchange(true);
    int ret = -1;
    if (cloud)
        ret = zentrikApi().startReplayById(device->devId.c_str(), when);
    else
        ret = zentrikApi().startReplay(handle32(key.first), libraryChannel(*device), when);
    // Only a negative result counts as a refusal; 0 and positive results are taken as started.
    if (ret < 0) {
        {
            std::lock_guard<std::mutex> lock(m_mapMutex);
            if (cloud)
                putBack(m_cloudReplays, device->devId, before);
            else
                putBack(m_deviceReplays, key, before);
        }
        device->replayRunning = wasRunning;
        return ret;
    }
    // The log-in part of the key is kept, so that stopReplay rebuilds the same key even after
    // loginHandle changes. A cloud replay keeps 0.
    device->replayDataKey = cloud ? 0 : key.first;
    device->streamOpen = true;
    // 0 marks the replay as started; stopReplay does nothing while streamHandle is negative.
    device->streamHandle = 0;
    return 0;
}

int ZentrikImpl::controlReplay(const PlayerDevicePtr &device,
                               int command,
                               int value,
                               const char *text)
{
    if (!device)
        return -1;
    if (command == REPLAY_PAUSE || command == REPLAY_STOP)
        device->pictureShown = false;
    const int code = libraryControlCode(command);
    int ret = -1;
    // A cloud replay always gets value and never text. A device replay's seek sends its text with
    // value 0; other commands send value without text. For example, faster with speed 2 sends the
    // library's code with value 2.
    if (isCloudKind(device->kind))
        ret = zentrikApi().controlReplayById(device->devId.c_str(), code, 0, value);
    else if (command == REPLAY_SEEK)
        ret = zentrikApi().controlReplay(
                handle32(device->loginHandle), libraryChannel(*device), code, 0, text);
    else
        ret = zentrikApi().controlReplay(
                handle32(device->loginHandle), libraryChannel(*device), code, value, nullptr);
    writeLog(5, "ControlReplay ret=%d", ret);
    return ret;
}

int ZentrikImpl::stopReplay(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    if (device->streamHandle < 0)
        return 0;
    // Frames still arriving are dropped from now on, so that a data callback
    // waiting for room in the player's buffer ends and the library's stop,
    // which waits for its replay thread, returns at once.
    const bool wasRunning = device->replayRunning.exchange(false);
    const int ret = controlReplay(device, REPLAY_STOP, 0, nullptr);
    // A refused stop restores the running flag and leaves the maps as they were, so the replay's
    // data is still delivered.
    if (ret != 0) {
        device->replayRunning = wasRunning;
        return ret;
    }
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        // Both maps are tried because the device's kind is not checked here; eraseIfOwn leaves
        // entries of other devices alone.
        eraseIfOwn(
                m_deviceReplays, ReplayKey{device->replayDataKey, libraryChannel(*device)}, device);
        eraseIfOwn(m_cloudReplays, device->devId, device);
    }
    device->replayDataKey = 0;
    releasePort(device, true);
    device->replayRunning = false;
    device->streamOpen = false;
    device->pictureShown = false;
    device->streamHandle = -1;
    return 0;
}

int ZentrikImpl::queryRecordDay(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    // The day searched is the device's currentDate, the same one RecordQuery::send notes.
    const char *date = device->currentDate.c_str();
    switch (device->kind) {
    case DeviceKind::SingleByAddress:
        return zentrikApi().queryRecordDay(
                handle32(device->loginHandle), device->channel + 1, date);
    case DeviceKind::RecorderByAddress: {
        // A recorder channel is queried through its recorder's log-in; with no recorder the query
        // fails with -1.
        const PlayerDevicePtr recorder = device->recorder();
        if (!recorder)
            return -1;
        return zentrikApi().queryRecordDay(
                handle32(recorder->loginHandle), device->channel + 1, date);
    }
    default:
        // Every other kind, the platform camera included, is queried by its identifier.
        return zentrikApi().queryRecordDayById(device->devId.c_str(), date);
    }
}

int ZentrikImpl::queryRecordMonth(const PlayerDevicePtr &device, const char *month)
{
    if (!device)
        return -1;
    // A null month is sent as an empty text.
    const char *text = month ? month : "";
    switch (device->kind) {
    case DeviceKind::SingleByAddress:
        return zentrikApi().queryRecordMonth(
                handle32(device->loginHandle), device->channel + 1, text);
    case DeviceKind::RecorderByAddress: {
        const PlayerDevicePtr recorder = device->recorder();
        if (!recorder)
            return -1;
        return zentrikApi().queryRecordMonth(
                handle32(recorder->loginHandle), device->channel + 1, text);
    }
    default:
        return zentrikApi().queryRecordMonthById(device->devId.c_str(), text);
    }
}

int ZentrikImpl::searchLocalDay(const PlayerDevicePtr &device)
{
    if (!device)
        return -1;
    // Nothing is searched here: a run request (month flag 0, no date) is posted for the GUI
    // thread, so the result is 0 for any non-null device.
    Global::instance()->postLocalSearch(LOCAL_SEARCH_RUN, device->devId.c_str(), 0, nullptr);
    return 0;
}

int ZentrikImpl::searchLocalMonth(const PlayerDevicePtr &device, const char *month)
{
    if (!device)
        return -1;
    // Month flag 1 with the month text marks the month search.
    Global::instance()->postLocalSearch(LOCAL_SEARCH_RUN, device->devId.c_str(), 1, month);
    return 0;
}

int ZentrikImpl::sendCommand(const PlayerDevicePtr &device, int command, const char *text)
{
    if (!device)
        return -1;
    // The device's own log-in handle is used, not a recorder's, and a null text is sent as empty.
    return zentrikApi().sendCommand(handle32(device->loginHandle), command, text ? text : "");
}

int ZentrikImpl::getRecordTimeFromFile(const char *path)
{
    if (!path)
        return -1;
    return zentrikApi().getRecordTimeFromFile(path);
}

int ZentrikImpl::yuvToRgb24(int width, int height, const char *yuv, char *out, int bits)
{
    return ombrelApi().convertYuvToRgb(width, height, yuv, out, bits);
}

replyroute::LibraryTap ZentrikImpl::libraryTap()
{
    // The callbacks capture nothing and reach the object through instance(); platformCodes lists
    // the platform messages routed to onPlatformMessage.
    replyroute::LibraryTap tap;
    tap.onStatus = [](int loginHandle, int status, const char *text, void *user) {
        instance()->onStatus(loginHandle, status, text, user);
    };
    tap.onMessage = [](int loginHandle, int type, const char *text, void *user) {
        instance()->onMessage(loginHandle, type, text, user);
    };
    tap.onPlatformMessage = [](int code, const void *data, int length) {
        instance()->onPlatformMessage(code, static_cast<const char *>(data), length);
    };
    tap.platformCodes = {ZK_PMSG_DAY_MAP, ZK_PMSG_REPLAY_HEADER, ZK_PMSG_MONTH_MAP};
    return tap;
}

int ZentrikImpl::onStatus(int64_t loginHandle, int code, const char *text, void *)
{
    // Once shut down, statuses are dropped; otherwise they are posted to the GUI thread. The
    // result is always 0.
    if (m_exiting)
        return 0;
    Global::instance()->postStatus(loginHandle, code, text);
    return 0;
}

int ZentrikImpl::onMessage(int64_t loginHandle, int type, const char *text, void *)
{
    if (m_exiting)
        return 0;
    Global::instance()->postAuxResponse(loginHandle, type, text);
    return 0;
}

int ZentrikImpl::onPlatformMessage(int code, const char *payload, int length)
{
    if (m_exiting)
        return 0;
    // A replay header is handed to the cloud replay's data path on the calling thread rather than
    // posted, because it arrives only once.
    if (commandOfReply(code) == ZK_PMSG_REPLAY_HEADER)
        return ReplayData_CB_Cloud(payload, length);
    Global::instance()->postPlatformMessage(code, payload, length);
    return 0;
}

size_t ZentrikImpl::portCount()
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    return m_ports.size();
}

size_t ZentrikImpl::loginCount()
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    return m_logins.size();
}

size_t ZentrikImpl::dataCount()
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    // The count covers live streams and both kinds of replays together.
    return m_data.size() + m_deviceReplays.size() + m_cloudReplays.size();
}

PlayerDevicePtr ZentrikImpl::findByPort(int64_t port)
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    auto it = m_ports.find(port);
    return it == m_ports.end() ? PlayerDevicePtr() : it->second;
}

PlayerDevicePtr ZentrikImpl::findByData(int64_t handle)
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    auto it = m_data.find(handle);
    return it == m_data.end() ? PlayerDevicePtr() : it->second;
}

PlayerDevicePtr ZentrikImpl::findDeviceReplay(int64_t loginHandle, int channel)
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    auto it = m_deviceReplays.find(ReplayKey{loginHandle, channel});
    return it == m_deviceReplays.end() ? PlayerDevicePtr() : it->second;
}

PlayerDevicePtr ZentrikImpl::replayOfMessage(int64_t loginHandle, const QString &text)
{
    // The replay's messages name its channel; a text without one is a
    // camera's (channel 0).
    int channel = 0;
    if (!text.isEmpty()) {
        const QByteArray utf8 = text.toUtf8();
        QDomDocument doc;
        const QDomElement root = responseParamRoot(utf8.constData(), &doc);
        // A text that cannot be parsed, or a ChannelId that is not a number of 0 or more, finds no
        // replay rather than channel 0.
        if (root.isNull())
            return {};
        const QString named = root.attribute(QStringLiteral("ChannelId"));
        if (!named.isEmpty()) {
            bool ok = false;
            channel = named.toInt(&ok);
            if (!ok || channel < 0)
                return {};
        }
    }
    // The number is looked up as given against keys built with libraryChannel. For example,
    // ChannelId="3" finds the replay started for stored channel 2.
    return findDeviceReplay(loginHandle, channel);
}

// Only the name pointer is kept, so the name must outlive the scope. A formatted text longer than
// 511 characters is cut short by vsnprintf.
TraceScope::TraceScope(const char *name, const char *format, ...)
    : m_name(name)
{
    char text[512] = {};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    writeLog(9, "start-%s:%s", name, text);
}

TraceScope::~TraceScope()
{
    // Pairs with the constructor's start line, so the log brackets everything done while the scope
    // lives.
    writeLog(9, "end-%s", m_name);
}
