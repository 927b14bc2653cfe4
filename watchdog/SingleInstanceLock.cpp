/*
 * Guards single-instance use with a non-blocking exclusive flock on a file. The descriptor is kept
 * in m_fd until destruction, and the lock lives as long as it does.
 */
#include "watchdog/SingleInstanceLock.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::SingleInstanceLock(const QString &path)
    : m_path(path)
{}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

SingleInstanceLock::Result SingleInstanceLock::tryLock()
{
    // A second call on an object that already holds the lock returns Acquired without reopening.
    if (m_fd >= 0)
        return Acquired;
    // Close-on-exec, so a client started later does not keep the lock alive.
    const int fd = ::open(
            QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK means another process holds the lock; any other flock error is
        // Unavailable.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? HeldElsewhere : Unavailable;
    }
    m_fd = fd;
    return Acquired;
}
