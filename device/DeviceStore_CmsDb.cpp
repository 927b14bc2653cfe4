// The device registry's store: the local database.
#include "device/DeviceStore.h"

#include "store/CmsDb.h"

#include <vector>

namespace {

QByteArray fieldText(const char *field, size_t size)
{
    return QByteArray(field, int(strnlen(field, size)));
}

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
        const int ret = cms_db_getDevices(user.constData(), rows.data(), &count, loginType);
        *rowCount = ret == 0 || ret == -2 ? count : 0;
        if (ret != 0)
            return ret;
        out->clear();
        for (int i = 0; i < count; ++i) {
            const DeviceRow &row = rows[size_t(i)];
            StoredDevice device;
            device.id = row.id;
            device.ip = fieldText(row.ip, sizeof row.ip);
            device.name = fieldText(row.name, sizeof row.name);
            device.sn = fieldText(row.sn, sizeof row.sn);
            device.group = fieldText(row.dev_group, sizeof row.dev_group);
            device.type = row.type;
            device.user = fieldText(row.user, sizeof row.user);
            device.password = fieldText(row.pwd, sizeof row.pwd);
            device.status = row.status;
            device.playStatus = fieldText(row.play_status, sizeof row.play_status);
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
        group->storeResult = 0;
        const int ret = cms_db_saveGroups(user.constData(), group, 1);
        return ret != 0 ? ret : group->storeResult;
    }
};

} // namespace

DeviceStore *defaultDeviceStore()
{
    static CmsDbDeviceStore store;
    return &store;
}
