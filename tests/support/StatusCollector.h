// Takes the status events the library callbacks post (what the main window
// does with them, reduced to keeping the codes and texts); device messages are
// released unread. Shared by the tests against a private simulator.
#pragma once

#include "device/CallbackRecords.h"
#include "device/EventPayloads.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QObject>

class StatusCollector : public QObject
{
public:
    struct Status
    {
        int handle;
        int code;
        QByteArray text;
    };
    QList<Status> statuses;

    // The first status of a handle with a code; null when none came yet.
    const Status *find(int handle, int code) const
    {
        for (const Status &s : statuses) {
            if (s.handle == handle && s.code == code)
                return &s;
        }
        return nullptr;
    }

    // The code of the last status of a handle; -1 when none came yet.
    int latest(int handle) const
    {
        for (int i = statuses.size() - 1; i >= 0; --i) {
            if (statuses[i].handle == handle)
                return statuses[i].code;
        }
        return -1;
    }

protected:
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(e->type()) == EVENT_NVR_CHANNELS) {
            if (const auto *record = e->payload<DeviceStatusRecord>())
                statuses.append({record->loginHandle, record->status, QByteArray(record->text())});
        }
    }
};
