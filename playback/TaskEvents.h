// The payloads of the playback tasks' events. The library's status, device
// replies, platform messages and local searches travel as KorvaneEvents
// (common/KorvaneEvent.h, types EVENT_TASK_*) to a ZentrikTask in the GUI
// thread, which posts its window a copy whose value() is its handler's result.
//
// Payloads by type (payload<T>(); value() on the window's copy = the result):
//   2100 TaskStatus · 2102 TaskDeviceReply · 2104 LocalSearchResult
//   2105 PlatformPayload
#pragma once

#include "common/KorvaneEvent.h"

#include <QByteArray>
#include <QString>

// Kinds of EVENT_TASK_LOCAL_SEARCH.
enum LocalSearchKind {
    LOCAL_SEARCH_START = 1,
    LOCAL_SEARCH_RUN = 2,
    LOCAL_REPLAY_FINISHED = 3,
    LOCAL_REPLAY_OPEN_FAILED = 4, // the next file of a local replay cannot be played
};

// 2100: a status of a log-in (ZK_STATUS_*) and its text (a channel count,
// channel states).
struct TaskStatus
{
    qint64 loginHandle = 0;
    int status = 0;
    QString text;
};

// 2102: a device's reply; type is the reply's type word (commandOfReply,
// failureCodeOfReply).
struct TaskDeviceReply
{
    qint64 loginHandle = 0;
    int type = 0;
    QString text;
};

// 2104: a local search to run or one that ran, the end of a local replay's
// file or a next file that cannot be played. monthFlag 0: the day search;
// otherwise the month from startDate ("yyyyMMdd").
struct LocalSearchResult
{
    LocalSearchKind kind = LOCAL_SEARCH_START;
    int monthFlag = 0;
    QString startDate;
    QString devId;
    // Kinds 3 and 4: the number of the file it concerns (PlayerDevice::fileSerial;
    // kind 4: the number the file that could not be opened was given); 0 unknown.
    quint64 fileSerial = 0;
};

// 2105: a platform message (code ZK_PMSG_* or a reply type word) and its bytes.
struct PlatformPayload
{
    int code = 0;
    QByteArray bytes;
};

// The event a task posts: its type and a copy of its payload; value() is the
// handler's result on the window's copy (0 on the task's own).
template<class T> KorvaneEvent *newTaskEvent(int type, T payload, int result = 0)
{
    return new KorvaneEvent(type, std::move(payload), result);
}

inline bool isTaskEvent(int type)
{
    return type == EVENT_TASK_STATUS || type == EVENT_TASK_DEVICE_REPLY
           || type == EVENT_TASK_LOCAL_SEARCH || type == EVENT_TASK_PLATFORM_PAYLOAD;
}
