// Device addresses and cloud identifiers that come from outside (the LAN
// search, the platform's device list) become folder names of snapshots and
// recordings. Only plain keys are taken: letters, digits, '.', '_' and '-',
// without "..".
#pragma once

#include <QByteArray>

bool isSafeDeviceKey(const char *key);

// The name as one folder level: characters other than letters, digits, '.',
// '_' and '-' become '_', and a '.' following a '.' becomes '_' (so neither
// ".." nor a separator remains); "." and an empty name become "_". Names
// that are safe already come back unchanged.
QByteArray safeFolderName(const QByteArray &name);
