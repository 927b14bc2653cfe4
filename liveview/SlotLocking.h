// Holds a stream slot's lock for a scope, whichever mutex type the slot
// carries: const auto lock = lockSlot(slot.lock.mutex());
#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <mutex>

inline QMutexLocker lockSlot(QMutex *mutex)
{
    return QMutexLocker(mutex);
}

inline std::unique_lock<std::mutex> lockSlot(std::mutex &mutex)
{
    return std::unique_lock<std::mutex>(mutex);
}
