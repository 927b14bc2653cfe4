// The live side's registry of devices and device groups, loaded at log-in.
// Every live-side operation finds its device here: by address or cloud
// identifier, log-in handle, serial number or channel.
//
// Ownership: the registry owns every LiveDevice it ever held and every group;
// removing a record or a group only unlists it, the memory stays valid until
// the registry is destroyed (at shutdown, after every stream and log-in has
// ended), so library threads, record threads and copies of the map never see
// a freed record. Nobody else deletes a record the registry handed out.
//
// Change notices: the parts that keep records of their own per device (the
// playback side) listen (addListener) and are told when a device comes into
// use, goes out of use, is renamed, moves to another group or goes on or off
// line (device/DeviceRegistryListener.h). The notices and the operations
// that send them are GUI-thread only.
#pragma once

#include "common/Globals.h"
#include "device/DeviceGroup.h"
#include "device/DeviceRegistryListener.h"
#include "device/DeviceStore.h"
#include "device/LiveDevice.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QVector>

#include <vector>

class DeviceManager
{
public:
    // The largest device list the platform sends for an account: as large as
    // one of its messages may be (the device library takes none larger).
    static constexpr int kPlatformDeviceListBytes = 8 * 1024 * 1024;
    // The platform's on-line notices for identifiers not listed yet are kept
    // for as many identifiers as its largest device list can name: each
    // counts its bytes and those of the list element around it; a notice
    // past that is dropped (and logged once).
    static constexpr qsizetype kReportedStateBytes = kPlatformDeviceListBytes;
    static constexpr qsizetype kReportedStateFrameBytes = 32; // <Device><DevId></DevId></Device>

    // store null: the client's database (defaultDeviceStore()).
    explicit DeviceManager(DeviceStore *store = nullptr);
    ~DeviceManager();

    DeviceManager(const DeviceManager &) = delete;
    DeviceManager &operator=(const DeviceManager &) = delete;

    // The store the registry reads and new devices are saved to.
    DeviceStore *store() const { return m_store; }

    // At log-in: devices then groups of g_loginUser for g_loginType. 0, or
    // the store's failure of the first read that failed (the groups are not
    // read when the devices were not; a failed read lists nothing).
    int loadAll();
    int loadDevices();
    int loadGroups();
    // The halves of loadDevices and loadGroups, for a log-in that reads the
    // store on a worker thread: the reads run on any thread and touch only
    // the store they are given (store(); the registry does not own it), the
    // rest on the GUI thread, devices before groups.
    // readStoredDevices: the store's result, logged; rowCount as the store
    // gives it; no rows unless the read succeeded.
    static int readStoredDevices(DeviceStore *store,
                                 const QByteArray &user,
                                 LoginType loginType,
                                 QVector<StoredDevice> *rows,
                                 int *rowCount);
    // Lists the records of rows (in their order); a key already listed keeps
    // its record.
    void addStoredDevices(const StoredDevice *rows, int count);
    static int
    readStoredGroups(DeviceStore *store, const QByteArray &user, QVector<DeviceGroup> *groups);
    // Replaces the groups with the ones read (readResult: the store's result
    // of the read); a user without any gets "Default", stored. Returns
    // readResult.
    int setStoredGroups(int readResult, const QVector<DeviceGroup> &groups);

    // Resets a configuration; a record also loses its session (handle 0,
    // off line, every channel state '0').
    static int initDevice(DeviceConfig *device);
    static int initDevice(LiveDevice *device);

    // 0 added (out set), -1 null source, -2 empty address, -3 address present
    // (only user, password and name of the present record were replaced).
    int addDevice(const DeviceConfig *source, LiveDevice **out);
    // One child per channel of a recorder (count clamped to kMaxRecorderChannels);
    // -1 for a null record or a kind without channels.
    int addChannels(LiveDevice *recorder);
    // 0 inserted (the registry takes the record over), -1 null record, -2 key present.
    // A record inserted under a key the platform reported before takes that
    // state.
    int insertDevice(const QString &key, LiveDevice *device);
    int removeDevice(const QString &key);
    int findDevice(const QString &key, LiveDevice **out);
    LiveDevice *findDevice(const QString &key);
    int getDevice(QString key, LiveDevice **out);
    int getDevices(QMap<QString, LiveDevice *> *out);
    // The device record (never a recorder's channel child) that carries the
    // handle now. The record found is remembered for the next look-up of the
    // handle: one remembered handle per record at most, dropped when the
    // record is unlisted, when a look-up finds the record no longer carries
    // it, and replaced when the record is found under a new handle.
    int findDeviceByLoginHandle(int loginHandle, LiveDevice **out);
    // How many handles findDeviceByLoginHandle remembers (for tests and
    // diagnostics).
    int handleCacheSize();
    int findDeviceBySn(const char *serialNumber, LiveDevice **out);
    // -2 for a null text or a negative channel, -1 when none matches.
    int findChannel(const char *serialNumber, int channel, LiveDevice **out);
    int findChannelByAddress(const char *address, int channel, LiveDevice **out);

    // Listeners are told in the order they were added; the caller keeps
    // ownership and removes a listener before deleting it. GUI thread.
    void addListener(DeviceRegistryListener *listener);
    void removeListener(DeviceRegistryListener *listener);

    // A listed device came into use: called once its log-in is made (also
    // after the log-in that follows an account change, and for each entry of
    // a platform list, also one sent again). Listeners get deviceAdded, and
    // for a platform recorder deviceOnlineChanged for each of its listed
    // channels on line.
    void announceDevice(const LiveDevice *device);
    // A device goes out of use: called before its log-in ends and before it
    // is unlisted. Listeners get deviceRemoved.
    void withdrawDevice(const LiveDevice *device);
    // Copy the name (cut to fit) or the group into the record, then tell the
    // listeners (deviceUpdated, deviceGroupChanged).
    void renameDevice(LiveDevice *device, const char *name);
    void moveDeviceToGroup(LiveDevice *device, const char *group);
    // The platform reported an identifier on or off line: the listed record
    // of it gets state 1 or 0, then the listeners are told, also when none is
    // listed. Returns the record, or null. The platform may report an
    // identifier before its device list names it: the last state reported
    // is then kept and given to the record listed under that key later
    // (insertDevice), as far as kReportedStateBytes allows.
    LiveDevice *setDeviceOnline(const QString &id, bool online);
    // The live view's use of a device changed (shown, recorded or saved):
    // listeners get deviceBusyChanged. GUI thread.
    void announceBusyState(LiveDevice *device);

    // Groups keep the id they carry (the database row id).
    int addGroup(DeviceGroup group);
    int removeGroup(const QString &name);
    bool findGroup(const QString &name, DeviceGroup *out);
    int getGroups(QList<DeviceGroup *> *out);

    // Status 50: the recorder's channel count from the status text, clamped
    // to 0..kMaxRecorderChannels. Returns the count.
    static int setChannelCountFromText(LiveDevice *recorder, const char *text);
    // Status 51: copies the per-channel states (at most kMaxRecorderChannels
    // characters). Returns true when the text changed.
    static bool setChannelStatesFromText(LiveDevice *recorder, const char *text);
    // State of channel index i (0-based) from channelStates: 0 when the text
    // is shorter or the character is not a digit.
    static DeviceState channelState(const LiveDevice *recorder, int index);

    // The play status stored for the device (cached database rows, GUI thread).
    // Returns the row's status, or -1 when no row matches or the read failed.
    int loadDevicePlayStatus(LiveDevice *device);
    void freeDeviceRowCache();

private:
    LiveDevice *newRecord();
    // With m_mapMutex held.
    void keepReportedState(const QString &id, DeviceState state);
    void rememberHandle(int loginHandle, LiveDevice *device);
    void forgetHandleOf(const LiveDevice *device);
    template<typename Notice> void tellListeners(Notice notice);
    int findFirst(bool (*match)(const LiveDevice *, const void *, int),
                  const void *key,
                  int number,
                  LiveDevice **out);
    // With m_mapMutex held: the first listed record that matches, or null.
    LiveDevice *findFirstListed(bool (*match)(const LiveDevice *, const void *, int),
                                const void *key,
                                int number) const;

    DeviceStore *m_store = nullptr; // immutable

    QMutex m_mapMutex;
    QMap<QString, LiveDevice *> m_devices; // guarded by m_mapMutex
    QSet<LiveDevice *> m_ownedDevices;     // guarded by m_mapMutex
    // States the platform reported for keys not listed yet, and what they
    // count against kReportedStateBytes; guarded by m_mapMutex.
    QHash<QString, DeviceState> m_reportedStates;
    qsizetype m_reportedStateBytes = 0;
    bool m_reportedStatesFullLogged = false;
    // The record findDeviceByLoginHandle found last for a handle, and the
    // other way round: each record and each handle in at most one entry.
    // An entry names a listed record (removeDevice drops it) and is used only
    // while the record still carries the handle. Guarded by m_mapMutex.
    QHash<int, LiveDevice *> m_recordOfHandle;
    QHash<const LiveDevice *, int> m_handleOfRecord;

    QMutex m_groupMutex;
    QList<DeviceGroup *> m_groups;        // guarded by m_groupMutex
    QList<DeviceGroup *> m_removedGroups; // guarded by m_groupMutex

    std::vector<DeviceRegistryListener *> m_listeners; // GUI thread only

    bool m_rowCacheLoaded = false;    // GUI thread only
    QVector<StoredDevice> m_rowCache; // GUI thread only
};

int loadDevicePlayStatus(LiveDevice *device);
void freeDeviceRowCache();
