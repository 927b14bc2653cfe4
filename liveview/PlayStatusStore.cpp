/*
 * Implements the play status store on the client's database. Device rows are updated by serial
 * number, log-in type 0 and user, and the settings row of "admin" holds screen_num. Each call
 * takes a connection from CmsDb and returns -1 when there is none. A non-negative change count
 * becomes 0, so an update that matched no row still reports success.
 */
#include "liveview/PlayStatusStore.h"

#include "device/LiveDevice.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"

namespace {

constexpr char kSettingsUser[] = "admin";
// The log-in type of every device row: the main window stores the devices of
// both log-in types under 0.
constexpr int kDeviceRowLoginType = 0;

class CmsDbPlayStatusStore : public PlayStatusStore
{
public:
    int writeDevice(const char *user,
                    const LiveDevice &device,
                    int status,
                    const QByteArray &playStatus) override
    {
        auto db = CmsDb::instance()->connection();
        if (!db)
            return -1;
        const int changed = db->execChanges(
                "UPDATE tb_dev_info SET status=?, play_status=? WHERE sn=? AND login_type=? AND uname=?",
                {status,
                 playStatus.constData(),
                 device.serialNumber,
                 kDeviceRowLoginType,
                 user ? user : ""});
        return changed < 0 ? changed : 0;
    }

    QByteArray readPlayStatus(const char *user, const LiveDevice &device) override
    {
        auto db = CmsDb::instance()->connection();
        if (!db)
            return QByteArray();
        auto rs = db->query(
                "SELECT play_status FROM tb_dev_info WHERE sn=? AND login_type=? AND uname=?",
                {device.serialNumber, kDeviceRowLoginType, user ? user : ""});
        // No row gives an empty text, which recorderText then treats as shorter than the memory
        // copy.
        if (!rs || rs->eof())
            return QByteArray();
        return QByteArray(rs->getString(0));
    }

    int loadScreenNum(int *value) override
    {
        SysConfigRecord record{};
        // Loads the whole settings row but hands back only screen_num; value is left untouched
        // when the load fails.
        const int result = cms_db_loadSysConfig(kSettingsUser, &record);
        if (result == 0 && value)
            *value = record.screen_num;
        return result;
    }

    int storeScreenNum(int value) override
    {
        auto db = CmsDb::instance()->connection();
        if (!db)
            return -1;
        const int changed = db->execChanges("UPDATE tb_sys_cfg SET screen_num=? WHERE uname=?",
                                            {value, kSettingsUser});
        return changed < 0 ? changed : 0;
    }
};

} // namespace

PlayStatusStore *defaultPlayStatusStore()
{
    // One instance for the process, created on the first call.
    static CmsDbPlayStatusStore store;
    return &store;
}
