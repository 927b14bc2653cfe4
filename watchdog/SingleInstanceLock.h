// Keeps the watchdog to one instance: an exclusive lock on a file, which the
// system drops when the holding process ends, however it ends.
#pragma once

#include <QString>

class SingleInstanceLock
{
public:
    enum Result { Acquired, HeldElsewhere, Unavailable };

    explicit SingleInstanceLock(const QString &path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // Unavailable: the file cannot be opened or locked (the caller goes on
    // without the guard). The lock is held until this object or the process ends.
    Result tryLock();

private:
    QString m_path; // immutable
    int m_fd = -1;
};
