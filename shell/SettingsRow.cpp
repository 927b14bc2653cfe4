#include "shell/SettingsRow.h"

#include "store/CmsDb.h"

#include <cstring>

int updateSettingsRow(const std::function<void(SysConfigRecord *)> &change, SysConfigRecord *saved)
{
    SysConfigRecord row;
    std::memset(&row, 0, sizeof row);
    const int loaded = cms_db_loadSysConfig("admin", &row);
    // -1: no row yet; -2: only the second half is missing. Anything else (no
    // connection) would overwrite what we cannot see.
    if (loaded != 0 && loaded != -1 && loaded != -2)
        return loaded;
    if (loaded == -1)
        std::memset(&row, 0, sizeof row);
    if (change)
        change(&row);
    const int ret = cms_db_saveSysConfig("admin", &row);
    if (ret == 0 && saved)
        *saved = row;
    return ret;
}
