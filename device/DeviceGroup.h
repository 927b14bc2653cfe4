// One device group: a tb_dev_group row of the local store and the registry's
// group record. Plain data, copied by value.
#pragma once

struct DeviceGroup
{
    int id = 0;          // database row id; 0 for a group not stored yet
    int storeResult = 0; // 0, or the negative result of a failed store of this row
    char name[32] = {};  // "Default" when the user has no other group
    int record = 0;      // "Open all video record" switch
    int video = 0;       // "Open all video preview" switch
};
