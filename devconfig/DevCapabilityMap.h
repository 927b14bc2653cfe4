// The process-wide map from log-in handle to the device's capabilities.
// Thread-safe (one mutex round the map).
#pragma once

#include "devconfig/DevCapability.h"

#include <QMap>
#include <QMutex>

class DevCapabilityMap
{
public:
    static DevCapabilityMap *instance();

    // Stores the capability under its handle, replacing an older one.
    void insert(int loginHandle, const DevCapability &capability);
    // false when none is stored for the handle.
    bool find(int loginHandle, DevCapability *out) const;
    void remove(int loginHandle);

private:
    DevCapabilityMap() = default;

    mutable QMutex m_mutex;
    QMap<int, DevCapability> m_map; // guarded by m_mutex
};
