// One device group: the tb_dev_group row record of the local store, also the
// registry's group record. Plain data, copied by value; value-initialise it
// (DeviceGroup group{}).
//   id          database row id; 0 for a group not stored yet
//   storeResult 0, or the negative result of a failed store of this row
//   name        "Default" when the user has no other group
//   record      "Open all video record" switch
//   video       "Open all video preview" switch
#pragma once

#include "store/StoreRows.h"
