/*
 * Holds the process-wide playback registry: four maps by devId (record devices, local devices and
 * the channels of each), the folder paths, the two ZentrikTask posters and the restart list. A
 * device enters through addDevice with a record and a local twin, both filled by fillFromLive, and
 * leaves through removeDevice. Changes reach the two PlaybackWindow receivers through their
 * signals or methods, and are skipped while a window is unset. resetSettings starts the tasks and
 * reads the folders; cleanup cancels the restarts, releases every record and stops the tasks.
 */
#include "playback/Global.h"
#include "common/FixedText.h"

#include "common/Globals.h"
#include "device/LiveDevice.h"
#include "playback/PlaybackWindow.h"
#include "playback/ReplayRestarts.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "store/StoreSettings.h"

#include <QCoreApplication>
#include <QDir>

#include <cstring>
#include <mutex>

namespace {

// Appends a slash unless the path already ends in / or \; an empty path stays empty.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path;
}

// The three folder texts end within their fields.
void terminateTexts(PlaybackPathSettings &block)
{
    // A zero in the last byte of each fixed array bounds every later C-string read, even when the
    // block arrived completely filled.
    block.videoPath[sizeof(block.videoPath) - 1] = 0;
    block.picturePath[sizeof(block.picturePath) - 1] = 0;
    block.recordPath[sizeof(block.recordPath) - 1] = 0;
}

} // namespace

// call_once makes the first creation safe from any thread; the static keeps the single object
// alive, and every caller gets a shared reference to it.
std::shared_ptr<Global> Global::instance()
{
    static std::once_flag once;
    static std::shared_ptr<Global> global;
    std::call_once(once, [] { global.reset(new Global()); });
    return global;
}

Global::Global()
{
    // The program folder the rest of the client uses (KORVANE_APP_DIR wins).
    appDir = programDir().toStdString();
    // One database file for the whole process: the store's.
    dbPath = StoreSettings::databasePath().toStdString();
    // Defaults below appDir; derivePaths replaces each one with the settings' folder when that
    // folder is not empty.
    picturePath = appDir + "/picture/";
    recordPath = appDir + "/record/";
    videoPath = appDir + "/video/";
    recordTask = new ZentrikTask(ZentrikTask::RecordTask);
    localTask = new ZentrikTask(ZentrikTask::LocalTask);
    restarts = new ReplayRestarts();
    // The registry may be made by a library callback's first post: the tasks
    // and the restarts still belong to the GUI thread, where their events are
    // handled.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        recordTask->moveToThread(app->thread());
        localTask->moveToThread(app->thread());
        restarts->moveToThread(app->thread());
    }
}

Global::~Global()
{
    delete restarts;
    delete recordTask;
    delete localTask;
}

void Global::setSettings(const PlaybackPathSettings &block)
{
    // The block is allocated once and then overwritten in place.
    if (!settings)
        settings.reset(new PlaybackPathSettings());
    *settings = block;
    // The texts are terminated before derivePaths reads them as C strings.
    terminateTexts(*settings);
    derivePaths();
}

void Global::setPathSource(std::function<void(PlaybackPathSettings *)> source)
{
    pathSource = std::move(source);
}

void Global::resetSettings()
{
    recordTask->start();
    localTask->start();
    if (!settings)
        settings.reset(new PlaybackPathSettings());
    // Every field is zeroed first, so a folder that pathSource leaves unset stays empty and
    // derivePaths keeps the current path for it.
    std::memset(settings.get(), 0, sizeof(PlaybackPathSettings));
    // The client settings' folders as the rest of the client reads them.
    if (pathSource)
        pathSource(settings.get());
    terminateTexts(*settings);
    derivePaths();
}

bool Global::derivePaths()
{
    if (settings) {
        if (settings->picturePath[0])
            picturePath = withSlash(settings->picturePath);
        if (settings->recordPath[0])
            recordPath = withSlash(settings->recordPath);
        if (settings->videoPath[0])
            videoPath = withSlash(settings->videoPath);
    }
    // Returns false at the first folder that cannot be created, and later folders are not
    // attempted; paths already assigned stay assigned either way.
    for (const std::string *path : {&picturePath, &recordPath, &videoPath}) {
        if (!QDir().mkpath(QString::fromStdString(*path)))
            return false;
    }
    return true;
}

int Global::captureFormat() const
{
    // Reads the block's reserved field; 0 while no settings exist.
    return settings ? settings->reserved : 0;
}

void Global::setRecordWnd(PlaybackWindow *window)
{
    recordWnd = window;
    // The window is kept here and also handed to the task as its receiver; null is passed on as it
    // is.
    recordTask->setReceiver(window);
}

void Global::setLocalVideoReplayWnd(PlaybackWindow *window)
{
    localWnd = window;
    localTask->setReceiver(window);
}

void Global::cleanup()
{
    // No restart outlives the log-in (each waits for a stop under way).
    restarts->cancelAll();
    // Every record lets go of its replay, stream and log-in; a recorder lets
    // go of its channels.
    for (const auto *devices : {&recordChannels, &recordDevices, &localChannels, &localDevices}) {
        // Each map is copied before the walk, so the loop stays valid if a release alters the
        // original map.
        for (const auto &entry : std::map<std::string, PlayerDevicePtr>(*devices)) {
            if (entry.second)
                entry.second->release();
        }
    }
    // The tasks stop only after every record is released; the settings go last, so captureFormat
    // returns 0 afterwards.
    recordTask->stop();
    localTask->stop();
    settings.reset();
}

int Global::postStatus(int64_t loginHandle, int code, const char *text)
{
    // Status, auxiliary responses, platform messages and the start marker all go through
    // recordTask; only local searches use localTask.
    return recordTask->postStatus(loginHandle, code, text);
}

int Global::postAuxResponse(int64_t loginHandle, int type, const char *text)
{
    return recordTask->postAuxResponse(loginHandle, type, text);
}

int Global::postPlatformMessage(int code, const char *payload, int length)
{
    return recordTask->postPlatformMessage(code, payload, length);
}

int Global::postTaskStart()
{
    // The start marker travels as a local search with no device, month or serial.
    return recordTask->postLocalSearch(LOCAL_SEARCH_START, nullptr, 0, nullptr);
}

int Global::postLocalSearch(
        int kind, const char *devId, int monthFlag, const char *month, quint64 fileSerial)
{
    return localTask->postLocalSearch(kind, devId, monthFlag, month, fileSerial);
}

void Global::fillFromLive(PlayerDevice &record, const LiveDevice &device)
{
    record.devId = device.address;
    record.name = device.name;
    record.platformUser = device.user;
    record.platformPassword = device.password;
    record.kind = device.kind;
    record.group = device.group;
    // Only the Online state counts as on-line.
    record.online = device.state == DeviceState::Online;
    // Each text is copied with its field's size so that it fits the fixed array; the address fills
    // both id and address.
    copyToField(record.connInfo.id, sizeof(record.connInfo.id), device.address);
    copyToField(record.connInfo.user, sizeof(record.connInfo.user), device.user);
    copyToField(record.connInfo.password, sizeof(record.connInfo.password), device.password);
    copyToField(record.connInfo.address, sizeof(record.connInfo.address), device.address);
    record.connInfo.mediaPort = device.streamPort;
    record.connInfo.loginPort = device.loginPort;
    record.loginHandle = device.loginHandle;
}

void Global::addDevice(const LiveDevice *device)
{
    if (!device)
        return;
    auto impl = ZentrikImpl::instance();
    // An earlier record of the same address is stopped, unregistered and removed first, so that
    // the new login handle gets a fresh record.
    if (PlayerDevicePtr old = findRecordDevice(device->address)) {
        old->stopReplay();
        impl->unregisterDevice(old);
        removeRecordDevice(old);
    }
    // The account comes from the live record: no default to read.
    PlayerDevicePtr record = PlayerDevice::create(device->password);
    fillFromLive(*record, *device);
    addRecordDevice(record, true);
    impl->registerDevice(device->loginHandle, record);

    // An existing local twin is reused: its local replay stops and it is unregistered, then
    // refilled, and it is not registered again.
    PlayerDevicePtr local = findLocalDevice(device->address);
    if (!local)
        local = PlayerDevice::create(device->password);
    local->stopLocalReplay();
    impl->unregisterDevice(local);
    fillFromLive(*local, *device);
    local->loginBorrowed = true;
    local->localMode = true;
    // If the devId is already listed, the listed object stays and takes over this one's connection
    // data.
    addLocalDevice(local, true);

    // A platform recorder's channels, once both records are listed: they
    // reach the local twin too.
    if (g_loginType == LoginType::Platform)
        recordTask->createChannelChildren(record, device->channelCount);
}

void Global::updateDevice(const LiveDevice *device)
{
    if (!device)
        return;
    // Nothing is updated without a device-playback record; the local twin is optional.
    PlayerDevicePtr record = findRecordDevice(device->address);
    if (!record)
        return;
    auto copyAccount = [device](PlayerDevice &target) {
        copyToField(target.connInfo.user, sizeof(target.connInfo.user), device->user);
        copyToField(target.connInfo.password, sizeof(target.connInfo.password), device->password);
        target.platformUser = device->user;
        target.platformPassword = device->password;
        target.name = device->name;
        target.group = device->group;
        target.online = device->state == DeviceState::Online;
    };
    copyAccount(*record);
    PlayerDevicePtr local = findLocalDevice(device->address);
    if (!local)
        return;
    copyAccount(*local);
    // Both windows receive devDataChange for the local record only, with a null second record.
    if (recordWnd)
        emit recordWnd->devDataChange(local, PlayerDevicePtr());
    if (localWnd)
        emit localWnd->devDataChange(local, PlayerDevicePtr());
}

void Global::changeDeviceGroup(const LiveDevice *device)
{
    if (!device)
        return;
    PlayerDevicePtr record = findRecordDevice(device->address);
    if (!record)
        return;
    // The window items of the recorder and of its channels are removed before the group changes;
    // the status notice then reports the record with its new group.
    if (recordWnd) {
        for (const auto &child : record->getChannels())
            recordWnd->removeDevice(child.second);
        recordWnd->removeDevice(record);
    }
    record->group = device->group;
    notifyRecordStatusChange(record);

    PlayerDevicePtr local = findLocalDevice(device->address);
    if (!local)
        return;
    if (localWnd) {
        for (const auto &child : local->getChannels())
            localWnd->removeDevice(child.second);
        localWnd->removeDevice(local);
    }
    local->group = device->group;
    if (localWnd)
        emit localWnd->devStatusChange(local);
}

void Global::removeDevice(const LiveDevice *device)
{
    if (!device)
        return;
    // Both finds also match channel identifiers; a missing record comes back null and the remove
    // functions ignore it.
    removeRecordDevice(findRecordDevice(device->address));
    removeLocalDevice(findLocalDevice(device->address));
}

void Global::removeRecordDevice(const PlayerDevicePtr &device)
{
    if (!device)
        return;
    PlayerDevicePtr keep = device; // the maps may hold the last reference
    keep->release();
    notifyRecordStatusChange(keep);
    if (recordWnd)
        recordWnd->removeDevice(keep);
    // The devId is erased from both maps, since the record may be listed as a channel or as a
    // device.
    recordChannels.erase(keep->devId);
    recordDevices.erase(keep->devId);
}

void Global::removeLocalDevice(const PlayerDevicePtr &device)
{
    if (!device)
        return;
    PlayerDevicePtr keep = device;
    keep->release();
    notifyLocalStatusChange(keep);
    if (localWnd)
        localWnd->removeDevice(keep);
    localChannels.erase(keep->devId);
    localDevices.erase(keep->devId);
}

PlayerDevicePtr Global::findRecordDevice(const std::string &id) const
{
    // Devices are searched before channels, so a devId present in both maps returns the device.
    auto it = recordDevices.find(id);
    if (it != recordDevices.end())
        return it->second;
    it = recordChannels.find(id);
    return it != recordChannels.end() ? it->second : PlayerDevicePtr();
}

PlayerDevicePtr Global::findLocalDevice(const std::string &id) const
{
    auto it = localDevices.find(id);
    if (it != localDevices.end())
        return it->second;
    it = localChannels.find(id);
    return it != localChannels.end() ? it->second : PlayerDevicePtr();
}

namespace {

// Copies the connection data and devId; the on-line state only when asked, which the local-device
// path declines.
void takeOver(PlayerDevice &kept, const PlayerDevice &incoming, bool withOnline)
{
    kept.copyConnectionFrom(incoming);
    kept.devId = incoming.devId;
    if (withOnline)
        kept.online = incoming.online;
}

} // namespace

void Global::addRecordDevice(const PlayerDevicePtr &device, bool announce)
{
    if (!device)
        return;
    auto it = recordDevices.find(device->devId);
    if (it != recordDevices.end()) {
        // A devId already listed keeps the listed object: the window sees old and new, then the
        // old one takes over the new one's data; announce plays no part here.
        if (recordWnd)
            emit recordWnd->devDataChange(it->second, device);
        // When the same object is passed again, nothing is copied.
        if (it->second != device)
            takeOver(*it->second, *device, true);
        return;
    }
    recordDevices[device->devId] = device;
    if (announce && recordWnd)
        emit recordWnd->devDataChange(device, PlayerDevicePtr());
}

void Global::addLocalDevice(const PlayerDevicePtr &device, bool announce)
{
    if (!device)
        return;
    auto it = localDevices.find(device->devId);
    if (it != localDevices.end()) {
        if (localWnd)
            emit localWnd->devDataChange(it->second, device);
        if (it->second != device)
            takeOver(*it->second, *device, false);
        return;
    }
    localDevices[device->devId] = device;
    // A new local record is announced to both windows.
    if (announce) {
        if (recordWnd)
            emit recordWnd->devDataChange(device, PlayerDevicePtr());
        if (localWnd)
            emit localWnd->devDataChange(device, PlayerDevicePtr());
    }
}

void Global::addChannels(const PlayerDevicePtr &recorder)
{
    if (!recorder)
        return;
    // emplace leaves an existing channel entry of the same id unchanged.
    for (const auto &child : recorder->getChannels())
        recordChannels.emplace(child.first, child.second);
    // One notice for this recorder (its item and its channels' items), not a
    // walk over every device: a site's recorders report one after another.
    notifyRecordStatusChange(recorder);

    PlayerDevicePtr twin = findLocalDevice(recorder->devId);
    // Without a local twin, or when the twin is the recorder itself, no local channels are made.
    if (!twin || twin == recorder)
        return;
    for (const auto &entry : recorder->getChannels()) {
        const PlayerDevicePtr &child = entry.second;
        if (!child)
            continue;
        // An existing local channel of that number is reused; otherwise a new one is created with
        // the channel's password, and takeOver fills it either way.
        PlayerDevicePtr localChild = twin->findChannel(child->channel);
        if (!localChild)
            localChild = PlayerDevice::create(child->platformPassword);
        takeOver(*localChild, *child, true);
        localChild->channel = child->channel;
        localChild->localMode = true;
        localChild->loginBorrowed = true;
        twin->addChannel(localChild);
    }
    addLocalChannels(twin);
}

void Global::addLocalChannels(const PlayerDevicePtr &recorder)
{
    if (!recorder)
        return;
    for (const auto &child : recorder->getChannels())
        localChannels.emplace(child.first, child.second);
    notifyLocalStatusChange(recorder);
}

void Global::addGroup(const char *name)
{
    if (recordWnd)
        recordWnd->addGroup(name);
    // The record window is called directly; the local one gets a signal with the name decoded as
    // UTF-8.
    if (localWnd)
        emit localWnd->addTreeGroup(QString::fromUtf8(name));
}

void Global::deleteGroup(const char *name)
{
    if (recordWnd)
        recordWnd->deleteGroup(name);
    if (localWnd)
        emit localWnd->delTreeGroup(QString::fromUtf8(name));
}

int Global::notifyRecordStatusChange(const PlayerDevicePtr &device)
{
    // A null device or an unset window is skipped; the result is 0 in every case.
    if (device && recordWnd)
        emit recordWnd->devStatusChange(device);
    return 0;
}

int Global::notifyLocalStatusChange(const PlayerDevicePtr &device)
{
    if (device && localWnd)
        emit localWnd->devStatusChange(device);
    return 0;
}
