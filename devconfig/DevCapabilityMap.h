// The process-wide map from log-in handle to the capability record of each
// logged-in device, in ascending handle order. Entries are never removed: a
// device that logs in again gets a new handle and a new entry; a second
// registration under one handle replaces the record. Records are stored and
// handed out by copy. Thread-safe (one mutex round the map), although the
// client registers and reads on the GUI thread only.
#pragma once

#include "devconfig/DevCapability.h"

#include <QList>
#include <QMap>
#include <QMutex>

class DevCapabilityMap
{
public:
    static DevCapabilityMap *instance();

    // Stores the record under its handle, replacing an older one.
    void insert(int loginHandle, const DevCapability &capability);
    // false when none is stored for the handle (out is left alone).
    bool find(int loginHandle, DevCapability *out) const;
    // The stored record, or a default record (handle -1, no flags) when the
    // handle has none.
    DevCapability value(int loginHandle) const;
    // The handles with a record, ascending.
    QList<int> handles() const;

private:
    DevCapabilityMap() = default;

    mutable QMutex m_mutex;
    QMap<int, DevCapability> m_map; // guarded by m_mutex
};
