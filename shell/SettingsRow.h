// Changes to the client's settings row of user "admin". The row has several
// writers (the settings pages, the menu's start-with-the-system toggle, the
// change of user, the log-in dialog, the play-status save); each change reads
// the stored row first and stores it with only its own fields changed, so
// that no writer puts back values another one changed in the meantime.
#pragma once

#include "store/StoreRows.h"

#include <functional>

// Loads the stored row (a zeroed row when none is stored yet), lets change
// edit it and stores it. 0 stored (saved, when given, holds the stored row);
// the store's negative result otherwise (nothing stored).
int updateSettingsRow(const std::function<void(SysConfigRecord *)> &change,
                      SysConfigRecord *saved = nullptr);
