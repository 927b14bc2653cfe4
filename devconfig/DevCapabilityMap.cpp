/*
 * Keeps one mutex-guarded map of capability records for the whole process. Every method holds the
 * lock for its whole body and copies records in or out, so callers never hold a reference into the
 * map.
 */
#include "devconfig/DevCapabilityMap.h"

#include <QMutexLocker>

DevCapabilityMap *DevCapabilityMap::instance()
{
    static DevCapabilityMap map; // created once, thread-safe; lives to the end
    return &map;
}

void DevCapabilityMap::insert(int loginHandle, const DevCapability &capability)
{
    QMutexLocker lock(&m_mutex);
    m_map.insert(loginHandle, capability);
}

bool DevCapabilityMap::find(int loginHandle, DevCapability *out) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_map.constFind(loginHandle);
    if (it == m_map.constEnd())
        return false;
    // A null out turns the call into a plain presence test.
    if (out)
        *out = *it;
    return true;
}

DevCapability DevCapabilityMap::value(int loginHandle) const
{
    QMutexLocker lock(&m_mutex);
    // A missing handle yields a default-constructed record rather than an error.
    return m_map.value(loginHandle, DevCapability());
}

QList<int> DevCapabilityMap::handles() const
{
    QMutexLocker lock(&m_mutex);
    return m_map.keys();
}
