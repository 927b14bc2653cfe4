/*
 * Reads and keeps up a day folder's minute map. open only binds the object to a folder and a day,
 * with no file access. The first mark loads the stored map, and each mark sets one minute byte.
 * The whole file is rewritten through QSaveFile only when the map differs from it. read is static,
 * so any reader of a day folder can use it.
 */
#include "recording/RecordIndex.h"

#include "recording/RecordWindow.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString indexPath(const QString &folder)
{
    // Plain concatenation, so the folder must already end with "/".
    return folder + QStringLiteral("record.idx");
}

} // namespace

QByteArray RecordIndex::read(const QString &dayFolder)
{
    QByteArray minutes(kMinutes, kEmpty);
    QFile file(indexPath(dayFolder));
    if (file.open(QIODevice::ReadOnly)) {
        // Reads at most 1440 bytes, so extra bytes are ignored. A shorter file replaces only its
        // own prefix, and the rest stays 'C'.
        const QByteArray stored = file.read(kMinutes);
        minutes.replace(0, stored.size(), stored);
    }
    return minutes;
}

void RecordIndex::open(const QString &dayFolder, const QDate &day)
{
    // Reopening the same folder and day keeps the loaded map and its dirty flag.
    if (dayFolder == m_folder && day == m_day)
        return;
    m_folder = dayFolder;
    m_day = day;
    m_minutes.clear();
    m_dirty = false;
    m_writeOk = true;
}

void RecordIndex::close()
{
    m_folder.clear();
    m_day = QDate();
    m_minutes.clear();
    m_dirty = false;
}

bool RecordIndex::mark(const QDateTime &localNow)
{
    if (m_folder.isEmpty() || localNow.date() != m_day)
        return false;
    if (m_minutes.isEmpty()) {
        m_minutes = read(m_folder);
        // A missing or short file is written once in full.
        QFile file(indexPath(m_folder));
        // Forces a write even when the minute is already marked, so a 1000-byte file is rewritten
        // as 1440 bytes.
        m_dirty = !file.exists() || file.size() != kMinutes;
    }
    const int minute = scheduleMinute(localNow.time());
    if (m_minutes.at(minute) != kRecorded) {
        m_minutes[minute] = kRecorded;
        m_dirty = true;
    }
    if (m_dirty)
        m_writeOk = write();
    return true;
}

bool RecordIndex::write()
{
    QSaveFile file(indexPath(m_folder));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(m_minutes) != m_minutes.size()) {
        // Drops the half-written copy, and the previous map stays in place.
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    m_dirty = false;
    return true;
}
