/*
 * Keeps the registry of listed devices, keyed by address (a channel child by channelKey), along
 * with the device groups, a cache from log-in handle to record, and platform states reported for
 * keys not yet listed. Records come from the store (loadDevices, then loadGroups) or from
 * addDevice and addChannels, and all of them enter through insertDevice. insertDevice applies any
 * state reported earlier. m_mapMutex guards the map, both handle maps and the reported states;
 * m_groupMutex guards the groups. Listeners are told outside both locks. Every record and group
 * made here is deleted only by the destructor, including removed ones.
 */
#include "device/DeviceManager.h"

#include "common/ChannelName.h"
#include "common/DeviceKey.h"
#include "common/FixedText.h"
#include "common/LogCategories.h"
#include "common/LogWriter.h"
#include "device/ClientCore.h"
#include "device/DeviceStore.h"
#include "device/LibraryPayloads.h"
#include "device/LoginScope.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace {

// Caps the rows one device read asks the store for.
constexpr int kMaxStoredDevices = 1024;
constexpr int kDeviceRowLoginType = 0; // the main window stores every device row so
constexpr int kMaxStoredGroups = 1024;
const char kDefaultGroup[] = "Default";

int loginPortForKind(DeviceKind kind)
{
    // Recorder kinds log in on kRecorderLoginPort, every other kind on kDeviceLoginPort.
    return isRecorderKind(kind) ? kRecorderLoginPort : kDeviceLoginPort;
}

// A device record, not a recorder's channel child.
bool isDeviceRecord(const LiveDevice *device)
{
    // Any non-recorder record counts, and so does a recorder record with channel 0 or less;
    // channel children do not.
    return !isRecorderKind(device->kind) || device->channel <= 0;
}

// Matchers take the key untyped and the channel number as the third argument. The handle and
// serial matchers ignore that argument.
bool matchLoginHandle(const LiveDevice *device, const void *key, int)
{
    return isDeviceRecord(device) && device->loginHandle == *static_cast<const int *>(key);
}

bool matchSerial(const LiveDevice *device, const void *key, int)
{
    return isDeviceRecord(device)
           && std::strcmp(device->serialNumber, static_cast<const char *>(key)) == 0;
}

bool matchSerialChannel(const LiveDevice *device, const void *key, int channel)
{
    // No isDeviceRecord test here: with channel 0 this also matches the recorder record itself.
    return device->channel == channel
           && std::strcmp(device->serialNumber, static_cast<const char *>(key)) == 0;
}

bool matchAddressChannel(const LiveDevice *device, const void *key, int channel)
{
    return device->channel == channel
           && std::strcmp(device->address, static_cast<const char *>(key)) == 0;
}

} // namespace

DeviceManager::DeviceManager(DeviceStore *store)
    : m_store(store ? store : defaultDeviceStore())
{}

DeviceManager::~DeviceManager()
{
    // Records taken out by removeDevice are still in m_ownedDevices and are deleted only here, so
    // pointers handed out stay valid until then.
    qDeleteAll(m_ownedDevices);
    qDeleteAll(m_groups);
    qDeleteAll(m_removedGroups);
}

LiveDevice *DeviceManager::newRecord()
{
    auto *device = new LiveDevice;
    initDevice(device);
    return device;
}

int DeviceManager::initDevice(DeviceConfig *device)
{
    KV_ASSERT(device, return -1);
    *device = DeviceConfig();
    // Defaults are set after the reset, so every new record starts on the device ports.
    device->loginPort = kDeviceLoginPort;
    device->streamPort = kDeviceStreamPort;
    return 0;
}

int DeviceManager::initDevice(LiveDevice *device)
{
    KV_ASSERT(device, return -1);
    initDevice(&device->config());
    device->loginHandle = 0;
    device->state = DeviceState::Offline;
    std::memset(device->channelStates, 0, sizeof device->channelStates);
    // After the zero-fill, the first 37 bytes become the character '0' and the bytes after them
    // stay NUL.
    std::memset(device->channelStates, '0', 37);
    return 0;
}

int DeviceManager::loadAll()
{
    // A store that cannot be read is no empty site: nothing more is read.
    const int devices = loadDevices();
    // A failed device read returns its code, and the groups are not read at all.
    if (devices != 0)
        return devices;
    return loadGroups();
}

int DeviceManager::loadDevices()
{
    QVector<StoredDevice> rows;
    int rowCount = 0;
    const int ret
            = readStoredDevices(m_store, QByteArray(g_loginUser), g_loginType, &rows, &rowCount);
    if (ret != 0)
        return ret;
    addStoredDevices(rows.constData(), rows.size());
    return 0;
}

int DeviceManager::readStoredDevices(DeviceStore *store,
                                     const QByteArray &user,
                                     LoginType loginType,
                                     QVector<StoredDevice> *rows,
                                     int *rowCount)
{
    const int ret = store->loadDevices(user, int(loginType), kMaxStoredDevices, rows, rowCount);
    // On -2 the count is the number of rows the user has, more than are read.
    writeLog(0, "cms_db_getDevices return error code=%d,iCount=%d", ret, *rowCount);
    // A failed read lists nothing, also not the rows that were read.
    if (ret != 0)
        rows->clear();
    return ret;
}

void DeviceManager::addStoredDevices(const StoredDevice *rows, int count)
{
    for (int i = 0; i < count; ++i) {
        const StoredDevice &row = rows[i];
        LiveDevice *device = newRecord();
        device->kind = kindFromCode(row.type);
        device->dbId = row.id;
        copyToField(device->address, row.ip);
        copyToField(device->serialNumber, row.sn);
        copyToField(device->user, row.user);
        copyToField(device->password, row.password);
        // A row with no group goes under "Default".
        copyToField(device->group, row.group.isEmpty() ? QByteArray(kDefaultGroup) : row.group);
        copyToField(device->playStatus, row.playStatus);
        device->status = row.status;
        copyToField(device->name, row.name);
        device->loginPort = loginPortForKind(device->kind);
        // Only a port in 1–65535 replaces kDeviceStreamPort from initDevice; 0 or out-of-range
        // values keep the default.
        if (row.videoPort > 0 && row.videoPort <= 65535)
            device->streamPort = row.videoPort; // an edited stream port survives the next log-in
        // When two rows share an address, the first one stays listed and the later record is
        // deleted.
        if (insertDevice(QString::fromUtf8(device->address), device) != 0)
            delete device;
    }
}

int DeviceManager::loadGroups()
{
    QVector<DeviceGroup> groups;
    const int ret = readStoredGroups(m_store, QByteArray(g_loginUser), &groups);
    return setStoredGroups(ret, groups);
}

int DeviceManager::readStoredGroups(DeviceStore *store,
                                    const QByteArray &user,
                                    QVector<DeviceGroup> *groups)
{
    return store->loadGroups(user, kMaxStoredGroups, groups);
}

int DeviceManager::setStoredGroups(int readResult, const QVector<DeviceGroup> &groups)
{
    {
        QMutexLocker locker(&m_groupMutex);
        // The current groups move to m_removedGroups before anything is read. A failed read
        // therefore leaves no groups listed, while earlier pointers stay valid.
        m_removedGroups.append(m_groups);
        m_groups.clear();
    }
    if (readResult != 0) {
        writeLog(0, "cms_db_getGroups return error code=%d", readResult);
        return readResult;
    }
    if (!groups.isEmpty()) {
        // addGroup skips names already listed, so duplicate stored rows list once.
        for (const DeviceGroup &group : groups)
            addGroup(group);
        return 0;
    }
    DeviceGroup defaultGroup{};
    copyToField(defaultGroup.name, kDefaultGroup);
    const int saved = m_store->saveGroup(QByteArray(g_loginUser), &defaultGroup);
    // The default group is listed only when both the save call and the row's storeResult report 0.
    // In either case the method returns 0.
    if (saved == 0 && defaultGroup.storeResult == 0)
        addGroup(defaultGroup);
    else
        writeLog(0,
                 "cms_db_saveGroups return error code=%d",
                 saved ? saved : defaultGroup.storeResult);
    return 0;
}

// Returns -1 for no source and -2 for an empty address. It returns -3 when the address is already
// listed; then only that record's user, password and name are updated, even to empty.
int DeviceManager::addDevice(const DeviceConfig *source, LiveDevice **out)
{
    if (!source)
        return -1;
    if (source->address[0] == '\0')
        return -2;
    const QString key = QString::fromUtf8(source->address);
    {
        QMutexLocker locker(&m_mapMutex);
        LiveDevice *present = m_devices.value(key);
        if (present) {
            copyToField(present->user, source->user);
            copyToField(present->password, source->password);
            copyToField(present->name, source->name);
            return -3;
        }
    }
    LiveDevice *device = newRecord();
    device->kind = source->kind;
    copyToField(device->address, source->address);
    copyToField(device->serialNumber, source->serialNumber);
    copyToField(device->user, source->user);
    copyToField(device->password, source->password);
    copyToField(device->group, source->group[0] ? source->group : kDefaultGroup);
    // An empty name falls back to the address.
    copyToField(device->name, source->name[0] ? source->name : source->address);
    // Example: a source channelCount of -3 becomes 0, and one above kMaxRecorderChannels becomes
    // that maximum.
    device->channelCount = qBound(0, source->channelCount, kMaxRecorderChannels);
    device->status = source->status;
    copyToField(device->playStatus, source->playStatus);
    device->loginPort = loginPortForKind(device->kind);
    if (insertDevice(key, device) != 0) {
        // Another thread listed the address in between: update that one instead.
        delete device;
        // The second call finds the record now listed and takes the -3 path.
        return addDevice(source, out);
    }
    if (out)
        *out = device;
    return 0;
}

int DeviceManager::addChannels(LiveDevice *recorder)
{
    if (!recorder || !isRecorderKind(recorder->kind))
        return -1;
    recorder->channelCount = qBound(0, recorder->channelCount, kMaxRecorderChannels);
    // Children are numbered 1 to channelCount. Each takes the recorder's log-in handle and is
    // listed under channelKey(address, n). Under platform log-in a child carries that key as its
    // address; otherwise it carries the recorder's address.
    for (int n = 1; n <= recorder->channelCount; ++n) {
        const QString key = channelKey(recorder->address, n);
        LiveDevice *child = newRecord();
        child->kind = recorder->kind;
        const QByteArray keyBytes = key.toUtf8();
        copyToField(child->address,
                    g_loginType == LoginType::Platform ? keyBytes.constData() : recorder->address);
        copyToField(child->serialNumber, recorder->serialNumber);
        copyToField(child->user, recorder->user);
        copyToField(child->password, recorder->password);
        copyToField(child->group, recorder->group);
        // n = 1 gives "CH_01" and n = 12 gives "CH_12".
        std::snprintf(child->name, sizeof child->name, "%s%02d", "CH_", n);
        child->channel = n;
        child->loginHandle = recorder->loginHandle;
        // An existing child under the same key stays listed and the new one is deleted; the method
        // still returns 0.
        if (insertDevice(key, child) != 0)
            delete child;
    }
    return 0;
}

int DeviceManager::insertDevice(const QString &key, LiveDevice *device)
{
    if (!device)
        return -1;
    QMutexLocker locker(&m_mapMutex);
    // Returns -2 when the key is already taken, and the caller keeps ownership of the record.
    if (m_devices.value(key))
        return -2;
    // A state reported while the key was unlisted is applied, and its cost is returned to the
    // budget.
    const auto reported = m_reportedStates.constFind(key);
    if (reported != m_reportedStates.cend()) {
        device->state = reported.value();
        m_reportedStateBytes -= key.size() + kReportedStateFrameBytes;
        m_reportedStates.erase(reported);
    }
    m_devices.insert(key, device);
    m_ownedDevices.insert(device);
    return 0;
}

int DeviceManager::removeDevice(const QString &key)
{
    QMutexLocker locker(&m_mapMutex);
    // The record leaves the map but stays owned. Its cached handle is dropped so a handle lookup
    // cannot return it.
    if (LiveDevice *device = m_devices.take(key))
        forgetHandleOf(device);
    return 0;
}

int DeviceManager::findDevice(const QString &key, LiveDevice **out)
{
    KV_ASSERT(out, return -1);
    QMutexLocker locker(&m_mapMutex);
    *out = m_devices.value(key);
    return 0;
}

LiveDevice *DeviceManager::findDevice(const QString &key)
{
    LiveDevice *device = nullptr;
    findDevice(key, &device);
    return device;
}

void DeviceManager::addListener(DeviceRegistryListener *listener)
{
    if (listener
        && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void DeviceManager::removeListener(DeviceRegistryListener *listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                      m_listeners.end());
}

template<typename Notice> void DeviceManager::tellListeners(Notice notice)
{
    // A listener may add or remove listeners while it is told.
    const std::vector<DeviceRegistryListener *> listeners = m_listeners;
    for (DeviceRegistryListener *listener : listeners)
        notice(listener);
}

void DeviceManager::announceDevice(const LiveDevice *device)
{
    if (!device)
        return;
    tellListeners([device](DeviceRegistryListener *l) { l->deviceAdded(*device); });
    // A platform recorder's channels are listed under keys of their own and
    // carry the states the platform reported for them (also before they were
    // listed); listeners start each channel off line and hear the ones on line.
    if (g_loginType != LoginType::Platform || device->kind != DeviceKind::RecorderById
        || device->channel != 0)
        return;
    for (int n = 1; n <= device->channelCount; ++n) {
        const QString key = channelKey(device->address, n);
        LiveDevice *channel = findDevice(key);
        if (channel && channel->state == DeviceState::Online)
            tellListeners(
                    [&](DeviceRegistryListener *l) { l->deviceOnlineChanged(key, true, channel); });
    }
}

void DeviceManager::withdrawDevice(const LiveDevice *device)
{
    if (device)
        tellListeners([device](DeviceRegistryListener *l) { l->deviceRemoved(*device); });
}

void DeviceManager::renameDevice(LiveDevice *device, const char *name)
{
    if (!device)
        return;
    copyToField(device->name, name);
    tellListeners([device](DeviceRegistryListener *l) { l->deviceUpdated(*device); });
}

void DeviceManager::moveDeviceToGroup(LiveDevice *device, const char *group)
{
    if (!device)
        return;
    copyToField(device->group, group);
    tellListeners([device](DeviceRegistryListener *l) { l->deviceGroupChanged(*device); });
}

LiveDevice *DeviceManager::setDeviceOnline(const QString &id, bool online)
{
    const DeviceState state = online ? DeviceState::Online : DeviceState::Offline;
    LiveDevice *device = nullptr;
    {
        // Looked up and, when not listed, kept in one go: a record inserted
        // meanwhile by another thread cannot miss the state.
        QMutexLocker locker(&m_mapMutex);
        // For an unlisted id the state is kept, and listeners are still told with a null device.
        device = m_devices.value(id);
        if (device)
            device->state = state;
        else
            keepReportedState(id, state);
    }
    // Listeners are told after the lock is released, so they may call back into the registry.
    tellListeners([&](DeviceRegistryListener *l) { l->deviceOnlineChanged(id, online, device); });
    return device;
}

void DeviceManager::keepReportedState(const QString &id, DeviceState state)
{
    auto kept = m_reportedStates.find(id);
    if (kept != m_reportedStates.end()) {
        kept.value() = state; // the last report wins
        return;
    }
    // Only a key a record can have is ever asked for.
    const QByteArray key = id.toLatin1();
    // Rejects empty keys, keys that would not fit the address field with its NUL, and keys that
    // fail isSafeDeviceKey.
    if (key.isEmpty() || key.size() >= int(sizeof(LiveDevice::address))
        || !isSafeDeviceKey(key.constData()))
        return;
    // Example: the id "ABC" costs 3 + kReportedStateFrameBytes. Once kReportedStateBytes would be
    // exceeded, new ids are dropped and the limit is logged only once.
    const qsizetype cost = id.size() + kReportedStateFrameBytes;
    if (m_reportedStateBytes + cost > kReportedStateBytes) {
        if (!m_reportedStatesFullLogged)
            writeLog(0, "platform states of unlisted devices: limit reached, later ones dropped");
        m_reportedStatesFullLogged = true;
        return;
    }
    m_reportedStates.insert(id, state);
    m_reportedStateBytes += cost;
}

void DeviceManager::announceBusyState(LiveDevice *device)
{
    if (device)
        tellListeners([device](DeviceRegistryListener *l) { l->deviceBusyChanged(*device); });
}

int DeviceManager::getDevice(QString key, LiveDevice **out)
{
    // Same as findDevice: out gets null for an unlisted key, and the result is still 0.
    return findDevice(key, out);
}

int DeviceManager::getDevices(QMap<QString, LiveDevice *> *out)
{
    KV_ASSERT(out, return -1);
    QMutexLocker locker(&m_mapMutex);
    *out = m_devices;
    return 0;
}

int DeviceManager::findFirst(bool (*match)(const LiveDevice *, const void *, int),
                             const void *key,
                             int number,
                             LiveDevice **out)
{
    KV_ASSERT(out, return -1);
    QMutexLocker locker(&m_mapMutex);
    *out = findFirstListed(match, key, number);
    // Returns -1 when nothing matches, and out is null then.
    return *out ? 0 : -1;
}

LiveDevice *DeviceManager::findFirstListed(bool (*match)(const LiveDevice *, const void *, int),
                                           const void *key,
                                           int number) const
{
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (it.value() && match(it.value(), key, number))
            return it.value();
    }
    return nullptr;
}

int DeviceManager::findDeviceByLoginHandle(int loginHandle, LiveDevice **out)
{
    KV_ASSERT(out, return -1);
    // Handle 0 is never cached: the scan finds the first device record with no log-in.
    if (loginHandle == 0)
        return findFirst(matchLoginHandle, &loginHandle, 0, out);
    // Every status and reply of a device looks its record up: the record
    // found last for the handle is tried first, while it still carries the
    // handle (handles are the library's own, one per log-in; after a log-out
    // the library may give the same number to another device's log-in).
    QMutexLocker locker(&m_mapMutex);
    const auto known = m_recordOfHandle.constFind(loginHandle);
    if (known != m_recordOfHandle.cend()) {
        LiveDevice *device = known.value();
        // A cached entry counts only while the record still carries that handle. Otherwise it is
        // forgotten and the map is scanned again.
        if (device->loginHandle == loginHandle) {
            *out = device;
            return 0;
        }
        forgetHandleOf(device);
    }
    *out = findFirstListed(matchLoginHandle, &loginHandle, 0);
    if (!*out)
        return -1;
    rememberHandle(loginHandle, *out);
    return 0;
}

int DeviceManager::handleCacheSize()
{
    QMutexLocker locker(&m_mapMutex);
    return m_recordOfHandle.size();
}

void DeviceManager::rememberHandle(int loginHandle, LiveDevice *device)
{
    // The record's earlier handle, and the record the handle named before,
    // are forgotten: one entry per record and per handle.
    forgetHandleOf(device);
    const auto holder = m_recordOfHandle.constFind(loginHandle);
    if (holder != m_recordOfHandle.cend())
        m_handleOfRecord.remove(holder.value());
    m_recordOfHandle.insert(loginHandle, device);
    m_handleOfRecord.insert(device, loginHandle);
    qCDebug(lcDevice,
            "log-in handle %d is %s's; handles remembered: %d",
            loginHandle,
            device->address,
            int(m_recordOfHandle.size()));
}

void DeviceManager::forgetHandleOf(const LiveDevice *device)
{
    const auto it = m_handleOfRecord.find(device);
    if (it == m_handleOfRecord.end())
        return;
    m_recordOfHandle.remove(it.value());
    m_handleOfRecord.erase(it);
}

int DeviceManager::findDeviceBySn(const char *serialNumber, LiveDevice **out)
{
    if (!serialNumber) {
        // A null serial number returns -1 and sets out to null when out is given.
        if (out)
            *out = nullptr;
        return -1;
    }
    return findFirst(matchSerial, serialNumber, 0, out);
}

int DeviceManager::findChannel(const char *serialNumber, int channel, LiveDevice **out)
{
    // Returns -2 for a null serial number or a negative channel, before out is looked at.
    if (!serialNumber || channel < 0)
        return -2;
    return findFirst(matchSerialChannel, serialNumber, channel, out);
}

int DeviceManager::findChannelByAddress(const char *address, int channel, LiveDevice **out)
{
    if (!address || channel < 0)
        return -2;
    KV_ASSERT(out, return -1);
    // Records are keyed by their address, a channel child by its recorder's
    // address and its channel ("-CH-n"), whichever address it carries (its
    // recorder's, or under platform log-in its own key): a match can only be
    // under one of these two keys, the shorter first as in the map's order.
    const QString own = QString::fromUtf8(address);
    QMutexLocker locker(&m_mapMutex);
    for (const QString &key : {own, channelKey(own, channel)}) {
        LiveDevice *device = m_devices.value(key);
        if (device && matchAddressChannel(device, address, channel)) {
            *out = device;
            return 0;
        }
    }
    *out = nullptr;
    return -1;
}

int DeviceManager::addGroup(DeviceGroup group)
{
    QMutexLocker locker(&m_groupMutex);
    const QString name = QString::fromUtf8(group.name);
    for (const DeviceGroup *listed : qAsConst(m_groups)) {
        // Names are compared as decoded text. A name already listed returns 0 without adding a
        // group.
        if (QString::fromUtf8(listed->name) == name)
            return 0;
    }
    m_groups.append(new DeviceGroup(group));
    return 0;
}

int DeviceManager::removeGroup(const QString &name)
{
    QMutexLocker locker(&m_groupMutex);
    for (int i = 0; i < m_groups.size(); ++i) {
        if (QString::fromUtf8(m_groups.at(i)->name) == name) {
            // The group is kept, not deleted, so pointers handed out by getGroups stay valid.
            m_removedGroups.append(m_groups.takeAt(i));
            break;
        }
    }
    return 0;
}

bool DeviceManager::findGroup(const QString &name, DeviceGroup *out)
{
    QMutexLocker locker(&m_groupMutex);
    for (const DeviceGroup *listed : qAsConst(m_groups)) {
        if (QString::fromUtf8(listed->name) == name) {
            if (out)
                *out = *listed;
            return true;
        }
    }
    return false;
}

int DeviceManager::getGroups(QList<DeviceGroup *> *out)
{
    KV_ASSERT(out, return -1);
    QMutexLocker locker(&m_groupMutex);
    *out = m_groups;
    return 0;
}

int DeviceManager::setChannelCountFromText(LiveDevice *recorder, const char *text)
{
    KV_ASSERT(recorder, return 0);
    // Returns the count parsed from the text.
    recorder->channelCount = channelCountFromText(text);
    return recorder->channelCount;
}

bool DeviceManager::setChannelStatesFromText(LiveDevice *recorder, const char *text)
{
    KV_ASSERT(recorder, return false);
    // The states are parsed into a zeroed buffer and compared as strings. The record is updated,
    // and true returned, only when they differ.
    char states[sizeof recorder->channelStates] = {};
    channelStatesFromText(text, states, sizeof states);
    if (std::strcmp(states, recorder->channelStates) == 0)
        return false;
    std::memcpy(recorder->channelStates, states, sizeof states);
    return true;
}

DeviceState DeviceManager::channelState(const LiveDevice *recorder, int index)
{
    // A null recorder reads as Offline.
    return recorder ? DeviceState(
                   channelStateAt(recorder->channelStates, sizeof recorder->channelStates, index))
                    : DeviceState::Offline;
}

int DeviceManager::loadDevicePlayStatus(LiveDevice *device)
{
    KV_ASSERT(device, return -1);
    // The rows are read once and reused until freeDeviceRowCache(). A failed read leaves the cache
    // unloaded, so the next call tries again.
    if (!m_rowCacheLoaded) {
        // Device rows are stored under log-in type 0 for both log-in types.
        QVector<StoredDevice> rows;
        int rowCount = 0;
        const int ret = m_store->loadDevices(
                QByteArray(g_loginUser), kDeviceRowLoginType, kMaxStoredDevices, &rows, &rowCount);
        writeLog(0, "cms_db_getDevices return error code=%d,iCount=%d", ret, rowCount);
        if (ret != 0)
            return -1;
        m_rowCache = rows;
        m_rowCacheLoaded = true;
    }
    for (const StoredDevice &row : qAsConst(m_rowCache)) {
        // The first row whose stored ip equals the record's address gives the play status. The
        // result is that row's status, or -1 when no row matches.
        if (row.ip == QByteArray(device->address)) {
            copyToField(device->playStatus, row.playStatus);
            device->status = row.status;
            return row.status;
        }
    }
    return -1;
}

void DeviceManager::freeDeviceRowCache()
{
    m_rowCache.clear();
    m_rowCacheLoaded = false;
}

int loadDevicePlayStatus(LiveDevice *device)
{
    // Goes through g_clientCore and returns -1 when no core or registry exists.
    if (!g_clientCore || !g_clientCore->deviceManager())
        return -1;
    return g_clientCore->deviceManager()->loadDevicePlayStatus(device);
}

void freeDeviceRowCache()
{
    if (g_clientCore && g_clientCore->deviceManager())
        g_clientCore->deviceManager()->freeDeviceRowCache();
}
