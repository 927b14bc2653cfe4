// The recordings of one day in start order, as a PlayerDevice keeps them per
// date. Adding a record finds its place in O(log n); a record already listed
// (same start, length and file) is not listed twice, and the list holds no
// more records than its day has seconds, whatever a device sends. Of records
// with the same start, the one added later comes first.
//
// Not thread-safe: the owning PlayerDevice's listMutex guards it.
#pragma once

#include "playback/ArchiveRecord.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DayRecordList
{
public:
    enum class Added { Yes, Duplicate, Full };

    static constexpr size_t kSecondsPerDay = 86400;

    explicit DayRecordList(size_t capacity = kSecondsPerDay);

    // The seconds of the local day "yyyyMMdd" (a day of a clock change has
    // an hour more or less); 86400 for a text that is no date.
    static size_t capacityOfDay(const std::string &date);

    Added add(const ArchiveRecordPtr &record);
    void clear();
    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    size_t capacity() const { return m_capacity; }
    // The records in start order, made again only after a change.
    const std::vector<ArchiveRecordPtr> &list() const;

private:
    struct SameRecord
    {
        bool operator()(const ArchiveRecordPtr &a, const ArchiveRecordPtr &b) const;
    };
    // By start, then the later added first.
    std::map<std::pair<int64_t, uint64_t>, ArchiveRecordPtr> m_records;
    std::set<ArchiveRecordPtr, SameRecord> m_listed;
    uint64_t m_added = 0;
    size_t m_capacity = kSecondsPerDay;
    mutable std::vector<ArchiveRecordPtr> m_list;
    mutable bool m_listValid = true;
};
