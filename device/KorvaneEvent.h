// The client's custom event: a type, a pointer-sized payload (a heap record,
// or a small integer such as a page or cell index) and an int value.
// A record posted with an event is freed by its handler; a record delivered
// at once with sendEvent stays the sender's (the 1007 array excepted).
//
// Payloads by type:
//   1001 tool page index · 1003 cell count · 1004 cell index · 1005 1 enter / 0 leave full screen
//   1006 DeviceStatusRecord · 1007 LiveDevice array, value = count
//   1008 LiveDevice array or one record, value = count · 1009 one LiveDevice, value 1
//   1010 DeviceMessageRecord · 1012/1013 label index
//   1014 group name text or 0, value 1 with a name · 1015, 1017 0 · 1016 1 entered / 0 left
//   1018 PlatformMessageRecord · 1019 1
#pragma once

#include "common/KorvaneEvent.h"
