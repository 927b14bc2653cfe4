// A small host window for the pages the remote configuration dialog does not
// offer (ADSL, DDNS, PPTP, platform, Wi-Fi, the storage pages), for tests against a
// private simulator: the real device library with the client's callbacks,
// log-ins with the capability registration, one page shown in the window
// with the camera's log-in handle (its block requested, the cache reset for
// the camera first), and every message of that camera handed to the page.
#pragma once

#include "devconfig/CapabilityRegistration.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapabilityMap.h"
#include "devconfig/RemoteConfigData.h"
#include "device/CallbackRecords.h"
#include "device/KorvaneEvent.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "remotecfg/NW_AccessPage.h"
#include "zentrik.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>
#include <functional>

class AccessPageHost : public QWidget
{
public:
    AccessPageHost()
    {
        setWindowTitle(QStringLiteral("Network page"));
        new QVBoxLayout(this);
        setEventReceiver(this);
        ZK_Init(6);
        ZK_SetStatusCallback(&Status_CB, nullptr);
        ZK_SetMessageCallback(&Message_CB, nullptr);
    }
    ~AccessPageHost() override
    {
        closePage();
        ZK_SetStatusCallback(nullptr, nullptr);
        ZK_SetMessageCallback(nullptr, nullptr);
        for (int handle : m_records.keys())
            ZK_Logout(handle);
        setEventReceiver(nullptr);
        QCoreApplication::removePostedEvents(this);
    }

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

    // Shows the page (the host owns it; a network or storage page) for the camera of that handle and
    // asks for its block; replies then reach it. `messages` counts the
    // messages handed to it.
    template <class Page> void showPage(Page *page, int handle)
    {
        showAnyPage(page, handle, [page](int h, int type, const char *text) { page->onDeviceReply(h, type, text); });
    }
    void showAnyPage(RemoteCfg_Widget *page, int handle, std::function<void(int, int, const char *)> deliver)
    {
        closePage();
        messages = 0;
        m_page = page;
        m_deliver = std::move(deliver);
        layout()->addWidget(page);
        RemoteConfigData::instance()->resetForDevice(handle);
        resize(780, 620);
        show();
        page->getRemoteConfigCmd(handle);
    }
    // Closes the page as a dialog would: secrets wiped, the page gone.
    void closePage()
    {
        if (!m_page)
            return;
        m_page->dialogClosed();
        RemoteConfigData::instance()->clearSecrets();
        delete m_page.data();
    }
    int messages = 0;
    // When set, every message of a camera goes here instead of to a network
    // page (pages of other kinds that take the camera's messages).
    std::function<void(int loginHandle, int type, const char *text)> onMessage;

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
            const int cmd = commandOfReply(record->type);
            if (cmd == CMD_SYSTEM_CONFIG_STRING && m_records.contains(record->loginHandle)) {
                DevCapabilityMap::instance()->insert(
                    record->loginHandle,
                    makeDevCapability(record->loginHandle, record->text, m_records.value(record->loginHandle)));
                m_registered.insert(record->loginHandle, true);
            } else if (onMessage) {
                ++messages;
                onMessage(record->loginHandle, record->type, record->text);
            } else if (m_page) {
                ++messages;
                m_deliver(record->loginHandle, record->type, record->text);
            }
            freeDeviceMessageRecord(record);
        }
    }

private:
    QMap<int, LiveDevice> m_records;
    QMap<int, int> m_status;
    QMap<int, bool> m_registered;
    QPointer<RemoteCfg_Widget> m_page;
    std::function<void(int, int, const char *)> m_deliver;
};
