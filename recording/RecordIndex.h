// The minute map of one day folder, "record.idx": exactly 1440 bytes, byte i
// for minute i of the day (00:00 is byte 0), 'A' when frames were written in
// that minute, 'C' when none. A short file reads as if padded with 'C'.
//
// The file is replaced whole (written beside and renamed), so a crash leaves
// either the old or the new map, never a cut one; it is rewritten only when
// a byte changed. One owner thread (the device's record thread).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

class RecordIndex
{
public:
    static constexpr int kMinutes = 1440;
    static constexpr char kRecorded = 'A';
    static constexpr char kEmpty = 'C';

    // The map of a day folder (ends with "/") holding the recordings of `day`.
    void open(const QString &dayFolder, const QDate &day);
    void close();
    bool isOpen() const { return !m_folder.isEmpty(); }
    QDate day() const { return m_day; }
    QString folder() const { return m_folder; }

    // Marks the minute of localNow when localNow falls on the folder's day
    // (frames written just after midnight into yesterday's folder mark
    // nothing) and writes the file when it changed. True when marked.
    bool mark(const QDateTime &localNow);
    // False when the last write failed (the next mark tries again).
    bool lastWriteOk() const { return m_writeOk; }

    // The map as stored in a day folder: read, padded with 'C'; all 'C' when
    // there is no file.
    static QByteArray read(const QString &dayFolder);

private:
    bool write();

    QString m_folder;
    QDate m_day;
    QByteArray m_minutes; // loaded on the first mark
    bool m_dirty = false; // m_minutes differs from the file
    bool m_writeOk = true;
};
