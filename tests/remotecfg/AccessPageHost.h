// A small host window for the pages the remote configuration dialog does not
// offer (ADSL, DDNS, PPTP, platform, Wi-Fi, the storage pages), for tests against a
// private simulator: the real device library with the client's callbacks,
// log-ins with the capability registration, one page shown in the window
// with the camera's log-in handle (its block requested, the cache reset for
// the camera first), and every message of that camera handed to the page.
#pragma once

#include "SimLoginHost.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/NW_AccessPage.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

class AccessPageHost : public SimLoginHost<QWidget>
{
public:
    AccessPageHost()
    {
        setWindowTitle(QStringLiteral("Network page"));
        new QVBoxLayout(this);
    }
    ~AccessPageHost() override { closePage(); }

    // Shows the page (the host owns it; a network or storage page) for the camera of that handle
    // and asks for its block; replies then reach it. `messages` counts the messages handed to it.
    template<class Page> void showPage(Page *page, int handle)
    {
        showAnyPage(page, handle, [page](int h, int type, const char *text) {
            page->onDeviceReply(h, type, text);
        });
    }
    void showAnyPage(RemoteCfg_Widget *page,
                     int handle,
                     std::function<void(int, int, const char *)> deliver)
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
    void deviceMessage(DeviceMessageRecord *record, bool registration) override
    {
        if (registration)
            return;
        if (onMessage) {
            ++messages;
            onMessage(record->loginHandle, record->type, record->text());
        } else if (m_page) {
            ++messages;
            m_deliver(record->loginHandle, record->type, record->text());
        }
    }

private:
    QPointer<RemoteCfg_Widget> m_page;
    std::function<void(int, int, const char *)> m_deliver;
};
