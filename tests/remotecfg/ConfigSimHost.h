// The part of the main window the remote configuration dialog needs, for
// tests and the bench against a private simulator: the real device library
// with the client's callbacks, log-ins, the capability registration of reply
// 1020, and reply 300 opening the dialog (cache reset for the camera,
// network block parsed, the dialog built, set up and shown without a modal
// loop), and every device message handed to the dialog with its handle.
#pragma once

#include "devconfig/CapabilityRegistration.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/DeviceConfigCmd.h"
#include "devconfig/RemoteConfigData.h"
#include "device/CallbackRecords.h"
#include "device/KorvaneEvent.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "zentrik.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <cstring>
#include <functional>
#include <memory>

class ConfigSimHost : public QObject
{
public:
    ConfigSimHost()
    {
        setEventReceiver(this);
        ZK_Init(6);
        ZK_SetStatusCallback(&Status_CB, nullptr);
        ZK_SetMessageCallback(&Message_CB, nullptr);
    }
    ~ConfigSimHost() override
    {
        closeDialog();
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
        LiveDevice record;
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

    // Asks the camera for its network block as the live view's "Remote
    // Setting" does; the reply opens the dialog. Null when it did not open.
    RemoteConfigSetting *openDialog(int handle, int timeoutMs = 15000)
    {
        closeDialog();
        if (DeviceConfigCmd::instance()->getZKLocDVRConfig(handle, CMD_NETWORK_CONFIG) < 0)
            return nullptr;
        waitUntil([&] { return !m_dialog.isNull(); }, timeoutMs);
        return m_dialog;
    }
    RemoteConfigSetting *dialog() const { return m_dialog; }
    // Closes through the close button and drops the dialog, as the next
    // opening would.
    void closeDialog()
    {
        if (!m_dialog)
            return;
        if (m_dialog->isVisible())
            m_dialog->onCloseBtnClick();
        RemoteConfigData::instance()->clearSecrets();
        delete m_dialog.data();
    }
    // When set, called with the time of the 300 reply and the dialog just
    // made (the bench measures from there).
    std::function<void(RemoteConfigSetting *)> onOpened;
    bool failureShown = false; // a refused 300 arrived

protected:
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(event->type()) == EVENT_NVR_CHANNELS) {
            auto *record = e->record<DeviceStatusRecord>();
            m_status[record->loginHandle] = record->status;
            freeDeviceStatusRecord(record);
        } else if (int(event->type()) == EVENT_DEVICE_MESSAGE) {
            auto *record = e->record<DeviceMessageRecord>();
            handleMessage(record);
            freeDeviceMessageRecord(record);
        }
    }

private:
    void handleMessage(DeviceMessageRecord *record)
    {
        const int cmd = commandOfReply(record->type);
        if (cmd == CMD_SYSTEM_CONFIG_STRING && m_records.contains(record->loginHandle)) {
            DevCapabilityMap::instance()->insert(
                record->loginHandle,
                makeDevCapability(record->loginHandle, record->text, m_records.value(record->loginHandle)));
            m_registered.insert(record->loginHandle, true);
        }
        if (cmd == CMD_NETWORK_CONFIG) {
            if (isFailureReply(record->type)) {
                failureShown = !m_dialog;
                return;
            }
            if (!m_dialog) {
                RemoteConfigData::instance()->resetForDevice(record->loginHandle);
                RemoteConfigData::instance()->dealConfigXml(record->text, CMD_NETWORK_CONFIG);
                m_dialog = new RemoteConfigSetting(nullptr, record->loginHandle);
                m_dialog->setGeometry(100, 100, 1024, 720);
                if (onOpened)
                    onOpened(m_dialog);
                m_dialog->initDevice(record->loginHandle);
                m_dialog->show();
                return;
            }
        }
        if (m_dialog)
            m_dialog->onRemoteConfigReply(record->loginHandle, record->text, record->type);
    }

    QMap<int, LiveDevice> m_records;
    QMap<int, int> m_status;
    QMap<int, bool> m_registered;
    QPointer<RemoteConfigSetting> m_dialog;
};
