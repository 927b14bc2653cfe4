#include "platform/PlatformFakes.h"

#include <QDir>
#include <QHostAddress>
#include <QThread>
#include <QtEndian>

int FakePinger::ping(quint32 addressNetOrder)
{
    const QString text = QHostAddress(qFromBigEndian(addressNetOrder)).toString();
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
    while (key.size() > 1 && key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

bool inside(const QString &path, const QString &folder)
{
    return path == folder || folder == QLatin1String("/")
           || (path.startsWith(folder) && path.at(folder.size()) == QLatin1Char('/'));
}

} // namespace

bool FakeDiskSpace::freeBytes(const QString &path, qint64 *bytes)
{
    const QString key = folderKey(path);
    QMutexLocker lock(&m_mutex);
    ++m_questions;
    if (!bytes || path.isEmpty())
        return false;
    for (const QString &folder : qAsConst(m_unreadable)) {
        if (inside(key, folder))
            return false;
    }
    int best = -1;
    qint64 answer = m_otherBytes;
    for (auto it = m_free.constBegin(); it != m_free.constEnd(); ++it) {
        if (inside(key, it.key()) && it.key().size() > best) {
            best = it.key().size();
            answer = it.value();
        }
    }
    *bytes = answer;
    return true;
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
