// Logging a listed device in and out of the device library. Local log-in
// only: under platform log-in the platform keeps the sessions, and both do
// nothing and return 0. GUI thread.
#pragma once

struct LiveDevice;

// 0 logged in (device->loginHandle set), -1 for a null record or a refused
// log-in (the handle stays 0).
int loginDevice(LiveDevice *device);

// Ends the device's log-in and clears its handle; -1 for a null record. A
// recorder's channels share the recorder's log-in: for a channel record only
// the handle is cleared, the recorder record ends the log-in.
int logoutDevice(LiveDevice *device);
