// The record engine's clock: the local date and time behind its window,
// day-folder, file-name and minute-map decisions. Replaceable, so tests can
// cross a window edge or midnight without waiting for it. Any thread.
#pragma once

#include <QDateTime>

class RecordClock
{
public:
    virtual ~RecordClock() = default;
    // Local date and time.
    virtual QDateTime now() const = 0;
};

// The machine's clock. The offset from UTC is looked up at most once a
// second per thread (each lookup reads the time zone file again); the time
// comes back with that fixed offset, so reading its date and time costs no
// further lookup.
class SystemRecordClock : public RecordClock
{
public:
    QDateTime now() const override
    {
        thread_local qint64 second = -1;
        thread_local int offset = 0;
        const qint64 ms = QDateTime::currentMSecsSinceEpoch();
        if (ms / 1000 != second) {
            second = ms / 1000;
            offset = QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc();
        }
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset);
    }
};
