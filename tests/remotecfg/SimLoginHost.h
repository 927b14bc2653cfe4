// What the simulator hosts of these tests share: the device library with the
// client's callbacks, cameras logged in with the client's log-in call and
// the wait of the simulator client (tests/support/SimClient.h), and the
// capability registration of reply 1020 the main window does. A host derives
// from it over QObject or QWidget and takes every other device message in
// deviceMessage().
//
// The dialog and the pages work on a log-in handle and the capability map
// alone, so the host stands in for the main window without a client core or
// a registry: what these tests check is the dialog against the library.
#pragma once

#include "devconfig/CapabilityRegistration.h"
#include "devconfig/DevCapabilityMap.h"
#include "device/CallbackRecords.h"
#include "device/CapabilityReply.h"
#include "device/DeviceLogin.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "tests/support/SimClient.h"
#include "tests/support/StatusCollector.h"
#include "zentrik.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSet>
#include <QTest>
#include <map>
#include <memory>
#include <string>

// How long the remote configuration tests wait for a device's answer.
constexpr int kHostWaitMs = 15000;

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
        for (const auto &entry : m_records)
            logoutDevice(entry.second.get());
        setEventReceiver(nullptr);
        QCoreApplication::removePostedEvents(this);
    }

    // Logs a camera in and registers its capability record; the handle, or
    // -1 when the log-in or the capability reply did not come.
    int login(const std::string &address, const char *password, const char *user = "admin")
    {
        auto device = std::make_unique<LiveDevice>();
        qstrncpy(device->address, address.c_str(), sizeof device->address);
        qstrncpy(device->user, user, sizeof device->user);
        qstrncpy(device->password, password, sizeof device->password);
        if (loginDevice(device.get()) != 0)
            return -1;
        const int handle = device->loginHandle;
        m_records[handle] = std::move(device);
        if (!simtest::waitForStatus(m_statuses, handle, ZK_STATUS_LOGGED_IN, kHostWaitMs))
            return -1;
        capabilityreply::expect(handle);
        ZK_SendCommand(handle, CMD_SYSTEM_CONFIG_STRING, "");
        if (!QTest::qWaitFor([&] { return m_registered.contains(handle); }, kHostWaitMs))
            return -1;
        return handle;
    }
    // The last status the library reported for the handle, -1 when none.
    int status(int handle) const { return m_statuses.latest(handle); }

protected:
    // A device message; `registration` when it was the capability reply of
    // a camera logged in here (already registered).
    virtual void deviceMessage(DeviceMessageRecord *record, bool registration) = 0;

    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(event->type()) == EVENT_NVR_CHANNELS) {
            QCoreApplication::sendEvent(&m_statuses, event);
        } else if (int(event->type()) == EVENT_DEVICE_MESSAGE) {
            auto *record = e->payload<DeviceMessageRecord>();
            if (!record)
                return;
            const bool registration = commandOfReply(record->type) == CMD_SYSTEM_CONFIG_STRING
                                      && m_records.count(record->loginHandle) > 0;
            if (registration) {
                DevCapabilityMap::instance()->insert(
                        record->loginHandle,
                        makeDevCapability(record->loginHandle,
                                          record->text(),
                                          *m_records.at(record->loginHandle)));
                m_registered.insert(record->loginHandle);
            }
            deviceMessage(record, registration);
        }
    }

private:
    std::map<int, std::unique_ptr<LiveDevice>> m_records; // by log-in handle
    StatusCollector m_statuses;
    QSet<int> m_registered;
};
