/*
 * Implements the page base: hooks that do nothing by default, and the send helpers every page
 * uses. Sets and controls go through the owning dialog when there is one, so the dialog waits for
 * and reports the answer. Without a dialog the page sends through the library directly and reports
 * a failed send itself, unless its saveAnswered takes it. Block and control requests always go
 * directly to the library; when one cannot be sent, the dialog is told so it stops waiting for the
 * page.
 */
#include "remotecfg/RemoteCfg_Widget.h"

#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/DeviceConfigCmd.h"
#include "remotecfg/RemoteConfigSetting.h"
#include "widgets/ConfigMessageBox.h"

RemoteCfg_Widget::RemoteCfg_Widget(QWidget *parent)
    : QWidget(parent)
    , m_dialog(qobject_cast<RemoteConfigSetting *>(parent))
{}

RemoteCfg_Widget::~RemoteCfg_Widget() = default;

void RemoteCfg_Widget::getRemoteConfigCmd(int loginHandle) {}

int RemoteCfg_Widget::setDevCapability(const DevCapability *capability)
{
    return 0;
}

bool RemoteCfg_Widget::askBeforeNetworkRestart()
{
    return askConfigQuestion(
            this,
            tr("Hint"),
            tr("Saving restarts the camera's network: its video stops for a "
               "moment and the camera may be out of reach until it is back. Save?"));
}

int RemoteCfg_Widget::restartNetwork()
{
    return DeviceConfigCmd::instance()->getNetDVRSystemControl(
            m_loginHandle, CMD_CTRL_NETWORK_RESTART, 0, "");
}

RemoteConfigSetting *RemoteCfg_Widget::dialog() const
{
    return m_dialog;
}

int RemoteCfg_Widget::saveConfig(int cmd, const QByteArray &text)
{
    if (RemoteConfigSetting *owner = dialog())
        return owner->sendSet(this, cmd, text);
    const int result
            = DeviceConfigCmd::instance()->setZKLocDVRConfig(m_loginHandle, cmd, text.constData());
    // A page whose saveAnswered returns true has already reported the failure, so no second box is
    // shown.
    if (result < 0 && !saveAnswered(cmd, false))
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
    return result;
}

int RemoteCfg_Widget::sendControl(int cmd, const char *param)
{
    if (RemoteConfigSetting *owner = dialog())
        return owner->sendControl(this, cmd, param);
    const int result
            = DeviceConfigCmd::instance()->getNetDVRSystemControl(m_loginHandle, cmd, 0, param);
    if (result < 0 && !saveAnswered(cmd, false))
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
    return result;
}

int RemoteCfg_Widget::requestBlock(int cmd)
{
    const int result = DeviceConfigCmd::instance()->getZKLocDVRConfig(m_loginHandle, cmd);
    if (result < 0 && m_dialog)
        m_dialog->requestRefused(this);
    return result;
}

int RemoteCfg_Widget::requestControl(int cmd, const char *param)
{
    const int result
            = DeviceConfigCmd::instance()->getNetDVRSystemControl(m_loginHandle, cmd, 0, param);
    if (result < 0 && m_dialog)
        m_dialog->requestRefused(this);
    return result;
}

int RemoteCfg_Widget::copyCapability(const DevCapability *capability,
                                     std::unique_ptr<DevCapability> &copy)
{
    if (!capability)
        return -1;
    // An existing copy is reused and overwritten.
    if (!copy)
        copy = std::make_unique<DevCapability>();
    *copy = *capability;
    // The preview streams are reset so the copy carries no stream state from the record it was
    // copied from.
    for (PreviewStream &stream : copy->previewStreams)
        stream = PreviewStream();
    return 0;
}
