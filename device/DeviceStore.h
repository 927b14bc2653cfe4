// What the device registry needs of the local store: the logged-in user's
// device rows and groups, storing a group and storing new devices. The
// client's adapter over the database is made by defaultDeviceStore(); tests
// pass their own.
//
// Threads: loadDevices and loadGroups are also called on the log-in's loader
// thread while the GUI thread goes on (DeviceManager::readStoredDevices);
// every other call comes from the GUI thread.
#pragma once

#include "device/DeviceGroup.h"
#include "device/LiveDevice.h"

#include <QByteArray>
#include <QVector>

struct StoredDevice
{
    int id = 0;
    QByteArray ip; // address or cloud identifier
    QByteArray name;
    QByteArray sn;
    QByteArray group;
    int type = 0;
    QByteArray user;
    QByteArray password;
    int status = 0;
    QByteArray playStatus;
    int videoPort = 0; // the stream port the operator set; 0 when none was stored
};

class DeviceStore
{
public:
    virtual ~DeviceStore() = default;
    // Up to maxCount rows of the user stored for that log-in type; 0 or a
    // negative store result. *rowCount is the number of rows read, or on -2
    // the number the user has (more than maxCount; then no row is read).
    virtual int loadDevices(const QByteArray &user,
                            int loginType,
                            int maxCount,
                            QVector<StoredDevice> *rows,
                            int *rowCount)
            = 0;
    virtual int loadGroups(const QByteArray &user, int maxCount, QVector<DeviceGroup> *groups) = 0;
    // Stores one group (id 0 inserts and writes the new id back); 0 on success.
    virtual int saveGroup(const QByteArray &user, DeviceGroup *group) = 0;
    // Stores new devices of the user (local log-in) in one call. A device
    // whose texts do not fit their columns (fitsDeviceColumns) is refused
    // without a statement. Per device, results[i] is 0 (stored; dbId holds
    // the new row id), kDeviceTextTooLong, or the negative result of its
    // statement. Returns 0, or the store's result when the call failed as a
    // whole (then results say nothing).
    virtual int addDevices(const QByteArray &user, DeviceConfig *devices, int count, int *results)
            = 0;
};

// A device's result from addDevices when one of its texts is too long.
constexpr int kDeviceTextTooLong = -3;

// True when every text the store keeps of the device (address, name, serial,
// group, user, password, play status) fits its column with a terminator and
// holds no NUL: a text that does not fit is refused, never cut.
bool fitsDeviceColumns(const DeviceConfig &device);

// The store of the running client (the local database); never null.
DeviceStore *defaultDeviceStore();
