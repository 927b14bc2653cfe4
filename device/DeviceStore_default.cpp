#include "device/DeviceStore.h"

namespace {

// Stands in until the local database is linked: every read fails.
class NoDeviceStore : public DeviceStore
{
public:
    int loadDevices(const QByteArray &, int, int, QVector<StoredDevice> *) override { return -1; }
    int loadGroups(const QByteArray &, int, QVector<DeviceGroup> *) override { return -1; }
    int saveGroup(const QByteArray &, DeviceGroup *) override { return -1; }
};

} // namespace

DeviceStore *defaultDeviceStore()
{
    static NoDeviceStore store;
    return &store;
}
