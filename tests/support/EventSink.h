// Receives the events the library callbacks post (the platform's messages
// are only handled while a receiver is set) and frees their records.
#pragma once

#include "device/CallbackRecords.h"
#include "device/KorvaneEvent.h"

#include <QEvent>
#include <QObject>

class EventSink : public QObject
{
protected:
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        switch (int(e->type())) {
        case EVENT_NVR_CHANNELS:
            freeDeviceStatusRecord(e->record<DeviceStatusRecord>());
            break;
        case EVENT_DEVICE_MESSAGE:
            freeDeviceMessageRecord(e->record<DeviceMessageRecord>());
            break;
        case EVENT_PLATFORM_MESSAGE:
            freePlatformMessageRecord(e->record<PlatformMessageRecord>());
            break;
        default:
            break;
        }
    }
};
