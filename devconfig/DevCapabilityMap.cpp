#include "devconfig/DevCapabilityMap.h"

#include <QMutexLocker>

DevCapabilityMap *DevCapabilityMap::instance()
{
    static DevCapabilityMap map;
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
    if (out)
        *out = *it;
    return true;
}

void DevCapabilityMap::remove(int loginHandle)
{
    QMutexLocker lock(&m_mutex);
    m_map.remove(loginHandle);
}
