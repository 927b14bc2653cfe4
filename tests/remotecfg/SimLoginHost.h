// What the simulator hosts of these tests share: the real device library
// with the client's callbacks, log-ins with the capability registration of
// reply 1020, and the wait that keeps events flowing. A host derives from it
// over QObject or QWidget and takes every other device message in
// deviceMessage().
#pragma once

#include "devconfig/CapabilityRegistration.h"
#include "devconfig/DevCapabilityMap.h"
#include "device/CallbackRecords.h"
#include "device/KorvaneEvent.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "zentrik.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMap>
#include <cstring>
#include <functional>
#include <string>

template<class Base> class SimLoginHost : public Base
{
public:
    SimLoginHost()
    {
        setEventReceiver(this);
        ZK_Init(6);
        ZK_SetStatusCallback(&Status_CB, nullptr);
        ZK_SetMessageCallback(&Message_CB, nullptr);
    }
    ~SimLoginHost() override
    {
        ZK_SetStatusCallback(nullptr, nullptr);
        ZK_SetMessageCallback(nullptr, nullptr);
        for (int handle : m_records.keys())
            ZK_Logout(handle);
        setEventReceiver(nullptr);
        QCoreApplication::removePostedEvents(this);
    }

    // Processes events until the condition holds or the time is up.
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // Logs a camera in and registers its capability record; the handle, or
    // -1 when the log-in or the capability reply did not come.
    int login(const std::string &address, const char *password, const char *user = "admin")
    {
        const int handle = ZK_Login(address.c_str(), 8091, user, password);
        if (handle <= 0)
            return -1;
        DeviceConfig record;
        std::strncpy(record.address, address.c_str(), sizeof record.address - 1);
        std::strncpy(record.user, user, sizeof record.user - 1);
        std::strncpy(record.password, password, sizeof record.password - 1);
        m_records.insert(handle, record);
        if (!waitUntil([&] { return m_status.value(handle) == ZK_STATUS_LOGGED_IN; }))
            return -1;
        ZK_SendCommand(handle, CMD_SYSTEM_CONFIG_STRING, "");
        if (!waitUntil([&] { return m_registered.contains(handle); }))
            return -1;
        return handle;
    }
    int status(int handle) const { return m_status.value(handle); }

protected:
    // A device message; `registration` when it was the capability reply of
    // a camera logged in here (already registered).
    virtual void deviceMessage(DeviceMessageRecord *record, bool registration) = 0;

    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(event->type()) == EVENT_NVR_CHANNELS) {
            if (const auto *record = e->payload<DeviceStatusRecord>())
                m_status[record->loginHandle] = record->status;
        } else if (int(event->type()) == EVENT_DEVICE_MESSAGE) {
            auto *record = e->payload<DeviceMessageRecord>();
            if (!record)
                return;
            const bool registration = commandOfReply(record->type) == CMD_SYSTEM_CONFIG_STRING
                                      && m_records.contains(record->loginHandle);
            if (registration) {
                DevCapabilityMap::instance()->insert(
                        record->loginHandle,
                        makeDevCapability(record->loginHandle,
                                          record->text,
                                          m_records.value(record->loginHandle)));
                m_registered.insert(record->loginHandle, true);
            }
            deviceMessage(record, registration);
        }
    }

private:
    QMap<int, DeviceConfig> m_records;
    QMap<int, int> m_status;
    QMap<int, bool> m_registered;
};
