// Device addresses and cloud identifiers that come from outside (the LAN
// search, the platform's device list) become folder names of snapshots and
// recordings. Only plain keys are taken: letters, digits, '.', '_' and '-',
// without "..".
#pragma once

bool isSafeDeviceKey(const char *key);
