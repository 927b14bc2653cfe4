// The playback side's event: library status, replies, platform messages and
// local searches travel as QZentrikEvents to a ZentrikTask in the GUI thread,
// which re-posts a copy carrying its handler's result to its window.
#pragma once

#include <QEvent>
#include <QVariant>
#include <QVariantMap>

enum ZentrikTaskEventType {
    TASK_EVENT_STATUS = 2100,
    TASK_EVENT_AUX_RESPONSE = 2102,
    TASK_EVENT_LOCAL_SEARCH = 2104,
    TASK_EVENT_PLATFORM_MESSAGE = 2105,
};

// Kinds of TASK_EVENT_LOCAL_SEARCH.
enum LocalSearchKind {
    LOCAL_SEARCH_START = 1,
    LOCAL_SEARCH_RUN = 2,
    LOCAL_REPLAY_FINISHED = 3,
};

class QZentrikEvent : public QEvent
{
public:
    explicit QZentrikEvent(int type);
    QZentrikEvent(const QZentrikEvent &other);
    QZentrikEvent &operator=(const QZentrikEvent &other) = delete;

    int kind = 0;       // TASK_EVENT_LOCAL_SEARCH: LocalSearchKind
    int result = 0;     // the task handler's result (set on the window's copy)
    qint64 handle = 0;  // 2100/2102 log-in handle; 2105 payload length
    int code = 0;       // 2100 status; 2102 message type; 2104 month flag; 2105 platform code
    int flag = 0;       // spare
    QVariant text;      // 2100/2102 QString; 2104 start date "yyyyMMdd"; 2105 QByteArray payload
    QVariantMap params; // 2104: "devId"

    QString devId() const { return params.value(QStringLiteral("devId")).toString(); }
};
