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

class SystemRecordClock : public RecordClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
