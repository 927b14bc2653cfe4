/*
 * Keeps two indexes over the same records. m_listed, ordered by SameRecord, rejects repeats, while
 * m_records, keyed by start and the complement of an add counter, fixes the list order; list()
 * copies m_records into m_list only after a change.
 */
#include "playback/DayRecordList.h"

#include <QDate>
#include <QDateTime>

DayRecordList::DayRecordList(size_t capacity)
    : m_capacity(capacity)
{}

size_t DayRecordList::capacityOfDay(const std::string &date)
{
    const QDate day = QDate::fromString(QString::fromStdString(date), QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return kSecondsPerDay;
    // Measures local midnight to the next midnight, so a clock-change day gives 82800 or 90000; a
    // span that is not positive falls back to 86400.
    const qint64 seconds = QDateTime(day, QTime(0, 0), Qt::LocalTime)
                                   .secsTo(QDateTime(day.addDays(1), QTime(0, 0), Qt::LocalTime));
    return seconds > 0 ? size_t(seconds) : kSecondsPerDay;
}

bool DayRecordList::SameRecord::operator()(const ArchiveRecordPtr &a,
                                           const ArchiveRecordPtr &b) const
{
    if (a->start != b->start)
        return a->start < b->start;
    if (a->duration != b->duration)
        return a->duration < b->duration;
    return a->filePath < b->filePath;
}

DayRecordList::Added DayRecordList::add(const ArchiveRecordPtr &record)
{
    if (!record)
        return Added::Duplicate;
    // lower_bound finds the first entry that is not less; when the new record is not less than it
    // either, the two compare equal, so the record is a duplicate. Repeats are checked before the
    // capacity, so a repeat reports Duplicate even in a full list.
    const auto listed = m_listed.lower_bound(record);
    if (listed != m_listed.end() && !SameRecord()(record, *listed))
        return Added::Duplicate;
    if (m_records.size() >= m_capacity)
        return Added::Full;
    m_listed.emplace_hint(listed, record);
    ++m_added;
    // ~m_added gives later adds smaller keys: counters 1 and 2 give ~1 > ~2, so the second record
    // with the same start sorts first.
    m_records.emplace(std::make_pair(record->start, ~m_added), record);
    m_listValid = false;
    return Added::Yes;
}

void DayRecordList::clear()
{
    m_records.clear();
    m_listed.clear();
    m_list.clear();
    m_listValid = true;
}

const std::vector<ArchiveRecordPtr> &DayRecordList::list() const
{
    if (!m_listValid) {
        m_list.clear();
        m_list.reserve(m_records.size());
        for (const auto &entry : m_records)
            m_list.push_back(entry.second);
        m_listValid = true;
    }
    return m_list;
}
