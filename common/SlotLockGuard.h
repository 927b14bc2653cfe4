// Holds a stream slot's lock for a scope, whichever mutex type the slot
// carries (QMutex pointer or std::mutex).
#pragma once

#include <QMutexLocker>
#include <mutex>

inline std::unique_lock<std::mutex> lockSlot(std::mutex &mutex)
{
    return std::unique_lock<std::mutex>(mutex);
}

inline QMutexLocker lockSlot(QMutex *mutex)
{
    return QMutexLocker(mutex);
}
