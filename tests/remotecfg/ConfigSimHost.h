// The part of the main window the remote configuration dialog needs, for
// tests and the bench against a private simulator: the real device library
// with the client's callbacks, log-ins, the capability registration of reply
// 1020, and reply 300 opening the dialog (cache reset for the camera,
// network block parsed, the dialog built, set up and shown without a modal
// loop), and every device message handed to the dialog with its handle.
#pragma once

#include "SimLoginHost.h"

#include "devconfig/DeviceConfigCmd.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/RemoteConfigSetting.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <functional>

class ConfigSimHost : public SimLoginHost<QObject>
{
public:
    ~ConfigSimHost() override { closeDialog(); }

    // Asks the camera for its network block as the live view's "Remote
    // Setting" does; the reply opens the dialog. Null when it did not open.
    RemoteConfigSetting *openDialog(int handle, int timeoutMs = kHostWaitMs)
    {
        closeDialog();
        if (DeviceConfigCmd::instance()->getZKLocDVRConfig(handle, CMD_NETWORK_CONFIG) < 0)
            return nullptr;
        if (!QTest::qWaitFor([&] { return !m_dialog.isNull(); }, timeoutMs))
            return nullptr;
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
    // How many messages of that number came from that log-in handle (any
    // answer, refusals included), so a test waits for a reply to arrive.
    int received(int handle, int cmd) const { return m_received.value(qMakePair(handle, cmd)); }

protected:
    void deviceMessage(DeviceMessageRecord *record, bool) override
    {
        const int cmd = commandOfReply(record->type);
        ++m_received[qMakePair(record->loginHandle, cmd)];
        if (cmd == CMD_NETWORK_CONFIG) {
            if (isFailureReply(record->type)) {
                failureShown = !m_dialog;
                return;
            }
            if (!m_dialog) {
                RemoteConfigData::instance()->resetForDevice(record->loginHandle);
                RemoteConfigData::instance()->dealConfigXml(record->text(), CMD_NETWORK_CONFIG);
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
            m_dialog->onRemoteConfigReply(record->loginHandle, record->text(), record->type);
    }

    QPointer<RemoteConfigSetting> m_dialog;
    QMap<QPair<int, int>, int> m_received; // (handle, command) -> messages
};
