/*
 * Implements the test fakes. FakePinger and FakeDiskSpace guard their recorded state with a mutex
 * so worker threads can call them. FakeDiskSpace normalises every folder with folderKey and
 * resolves a path to the longest containing folder with holder, so a folder's setting covers
 * everything beneath it.
 */
#include "platform/PlatformFakes.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QThread>
#include <QtEndian>

int FakePinger::ping(quint32 addressNetOrder)
{
    const QString text = QHostAddress(qFromBigEndian(addressNetOrder)).toString();
    // The sleep happens before the lock is taken, so delayed probes from several threads overlap
    // instead of queuing.
    if (delayMs > 0)
        QThread::msleep(static_cast<unsigned long>(delayMs));
    QMutexLocker lock(&m_mutex);
    m_asked << text;
    if (failing.contains(text))
        return -1;
    return answering.contains(text) ? 0 : 1;
}

QStringList FakePinger::asked() const
{
    QMutexLocker lock(&m_mutex);
    return m_asked;
}

bool FakeQuestionAsker::askYesNo(QWidget *, const QString &title, const QString &text)
{
    // Unlike the other fakes, these counters are not guarded by a lock.
    ++calls;
    lastTitle = title;
    lastText = text;
    return m_answer;
}

namespace {

// The folder with "/" separators and without a trailing one.
QString folderKey(const QString &path)
{
    QString key = QDir::cleanPath(QDir::fromNativeSeparators(path));
    // The size check keeps the root "/" as its own key.
    while (key.size() > 1 && key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

bool inside(const QString &path, const QString &folder)
{
    // The separator check puts /data/a inside /data but not /data2, and "/" holds every path.
    return path == folder || folder == QLatin1String("/")
           || (path.startsWith(folder) && path.at(folder.size()) == QLatin1Char('/'));
}

} // namespace

// The entry of the longest folder of the map that holds key; end() when none.
static QMap<QString, qint64>::const_iterator holder(const QMap<QString, qint64> &map,
                                                    const QString &key)
{
    auto best = map.constEnd();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // The longest folder wins: with /mnt and /mnt/usb both set, /mnt/usb/x gets the answer for
        // /mnt/usb.
        if (inside(key, it.key())
            && (best == map.constEnd() || it.key().size() > best.key().size()))
            best = it;
    }
    return best;
}

bool FakeDiskSpace::freeBytes(const QString &path, qint64 *bytes)
{
    const QString key = folderKey(path);
    QMutexLocker lock(&m_mutex);
    // Every call is counted, including those that fail.
    ++m_questions;
    if (!bytes || path.isEmpty())
        return false;
    for (const QString &folder : qAsConst(m_unreadable)) {
        if (inside(key, folder))
            return false;
    }
    const auto volume = holder(m_free, key);
    // Paths under no set folder get the shared default, 100 GiB unless setOtherBytes changed it.
    if (volume == m_free.constEnd()) {
        *bytes = m_otherBytes;
        return true;
    }
    qint64 answer = volume.value();
    for (auto it = m_occupied.constBegin(); it != m_occupied.constEnd(); ++it) {
        // Occupied folders under this volume that no longer exist give their bytes back. Example:
        // 5 GiB free plus a deleted folder occupying 2 GiB answers 7 GiB.
        if (inside(it.key(), volume.key()) && !QFileInfo::exists(it.key()))
            answer += it.value();
    }
    *bytes = answer;
    return true;
}

bool FakeDiskSpace::totalBytes(const QString &path, qint64 *bytes)
{
    const QString key = folderKey(path);
    QMutexLocker lock(&m_mutex);
    const auto volume = holder(m_total, key);
    // Unreadable folders and the question count play no part in volume sizes.
    if (!bytes || volume == m_total.constEnd())
        return false;
    *bytes = volume.value();
    return true;
}

void FakeDiskSpace::setTotal(const QString &folder, qint64 totalBytes)
{
    QMutexLocker lock(&m_mutex);
    m_total.insert(folderKey(folder), totalBytes);
}

void FakeDiskSpace::occupy(const QString &folder, qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_occupied.insert(folderKey(folder), bytes);
}

void FakeDiskSpace::setFree(const QString &folder, qint64 freeBytes)
{
    QMutexLocker lock(&m_mutex);
    m_free.insert(folderKey(folder), freeBytes);
}

void FakeDiskSpace::setUnreadable(const QString &folder, bool unreadable)
{
    QMutexLocker lock(&m_mutex);
    if (unreadable)
        m_unreadable.insert(folderKey(folder));
    else
        m_unreadable.remove(folderKey(folder));
}

void FakeDiskSpace::setOtherBytes(qint64 freeBytes)
{
    QMutexLocker lock(&m_mutex);
    m_otherBytes = freeBytes;
}

int FakeDiskSpace::questions() const
{
    QMutexLocker lock(&m_mutex);
    return m_questions;
}
