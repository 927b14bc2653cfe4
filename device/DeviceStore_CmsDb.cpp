// The device registry's store: the local database.
#include "device/DeviceStore.h"

#include "common/FixedText.h"
#include "store/CmsDb.h"

#include <cstring>
#include <vector>

namespace {

// Reads a fixed column up to its first NUL, or all size bytes when there is none, so a column
// filled to the end still reads whole.
QByteArray columnBytes(const char *field, size_t size)
{
    return QByteArray(field, int(strnlen(field, size)));
}

// Fails, leaving the column untouched, unless the text (measured within its own M bytes) is
// shorter than N, which keeps a byte for the terminator: with N = 16, 15 characters fit and 16 do
// not.
template<size_t N, size_t M> bool putColumn(char (&column)[N], const char (&text)[M])
{
    const QByteArray bytes = columnBytes(text, M);
    if (size_t(bytes.size()) >= N)
        return false;
    copyToField(column, bytes);
    return true;
}

// The row storing the device: id, ip, name, sn, dev_group, type, user, pwd,
// status, play_status, ptz_port (log-in port), video_port (stream port);
// result and broadcast 0. False (row zeroed) when a text does not fit.
bool deviceRowFrom(const DeviceConfig &device, DeviceRow *row)
{
    // Zeroing first leaves every column not set below, such as result and broadcast, at 0.
    std::memset(row, 0, sizeof *row);
    row->id = device.dbId;
    row->type = kindCode(device.kind);
    row->status = device.status;
    row->ptz_port = device.loginPort;
    row->video_port = device.streamPort;
    // The && chain stops at the first text that does not fit, so no later column is copied.
    const bool fits = putColumn(row->ip, device.address) && putColumn(row->name, device.name)
                      && putColumn(row->sn, device.serialNumber)
                      && putColumn(row->dev_group, device.group)
                      && putColumn(row->user, device.user) && putColumn(row->pwd, device.password)
                      && putColumn(row->play_status, device.playStatus);
    // Clears the columns already copied, so a refused row is all zero.
    if (!fits)
        std::memset(row, 0, sizeof *row);
    return fits;
}

// The store backed by the cms_db_* calls, turning their fixed rows into the client's types and
// back.
class CmsDbDeviceStore : public DeviceStore
{
public:
    int loadDevices(const QByteArray &user,
                    int loginType,
                    int maxCount,
                    QVector<StoredDevice> *out,
                    int *rowCount) override
    {
        std::vector<DeviceRow> rows(size_t(maxCount), DeviceRow{});
        int count = maxCount;
        // count goes in as the buffer's capacity and comes back as the number of rows filled.
        const int ret = cms_db_getDevices(user.constData(), rows.data(), &count, loginType);
        *rowCount = ret == 0 || ret == -2 ? count : 0;
        // On -2 the count still reaches rowCount, but as on any other failure out is left as it
        // was.
        if (ret != 0)
            return ret;
        out->clear();
        for (int i = 0; i < count; ++i) {
            const DeviceRow &row = rows[size_t(i)];
            StoredDevice device;
            device.id = row.id;
            device.ip = columnBytes(row.ip, sizeof row.ip);
            device.name = columnBytes(row.name, sizeof row.name);
            device.sn = columnBytes(row.sn, sizeof row.sn);
            device.group = columnBytes(row.dev_group, sizeof row.dev_group);
            device.type = row.type;
            device.user = columnBytes(row.user, sizeof row.user);
            device.password = columnBytes(row.pwd, sizeof row.pwd);
            device.status = row.status;
            device.playStatus = columnBytes(row.play_status, sizeof row.play_status);
            device.videoPort = row.video_port;
            out->append(device);
        }
        return 0;
    }

    int loadGroups(const QByteArray &user, int maxCount, QVector<DeviceGroup> *out) override
    {
        std::vector<DeviceGroup> groups(size_t(maxCount), DeviceGroup{});
        int count = maxCount;
        const int ret = cms_db_getGroups(user.constData(), groups.data(), &count);
        if (ret != 0)
            return ret;
        out->clear();
        for (int i = 0; i < count; ++i)
            out->append(groups[size_t(i)]);
        return 0;
    }

    int saveGroup(const QByteArray &user, DeviceGroup *group) override
    {
        // Cleared first so the result reads 0 unless the database sets it; a failing call's own
        // code is returned instead.
        group->storeResult = 0;
        const int ret = cms_db_saveGroups(user.constData(), group, 1);
        return ret != 0 ? ret : group->storeResult;
    }

    int addDevices(const QByteArray &user, DeviceConfig *devices, int count, int *results) override
    {
        std::vector<DeviceRow> rows;
        std::vector<int> stored; // index into devices of each row
        for (int i = 0; i < count; ++i) {
            DeviceRow row;
            // A device whose text does not fit gets its own result and no row; the rest are still
            // saved.
            if (!deviceRowFrom(devices[i], &row)) {
                results[i] = kDeviceTextTooLong;
                continue;
            }
            results[i] = 0;
            rows.push_back(row);
            stored.push_back(i);
        }
        // With no row left nothing is saved and 0 is returned, the results already set.
        if (rows.empty())
            return 0;
        const int ret = cms_db_saveDevices(user.constData(), rows.data(), int(rows.size()), 0);
        if (ret != 0)
            return ret;
        // If device 1 of 0..2 is refused, stored is {0, 2} and row 1 updates device 2, which takes
        // the row's id as dbId when stored.
        for (size_t r = 0; r < rows.size(); ++r) {
            const int i = stored[r];
            results[i] = rows[r].storeResult;
            if (results[i] == 0)
                devices[i].dbId = rows[r].id;
        }
        return 0;
    }
};

} // namespace

// Runs the same conversion and drops the row, so this check and addDevices refuse the same
// devices.
bool fitsDeviceColumns(const DeviceConfig &device)
{
    DeviceRow row;
    return deviceRowFrom(device, &row);
}

DeviceStore *defaultDeviceStore()
{
    // A function-local static, built on the first call and returned on each call after.
    static CmsDbDeviceStore store;
    return &store;
}
