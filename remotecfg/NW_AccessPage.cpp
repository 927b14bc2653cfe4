/*
 * Drives the requests of the access pages. getRemoteConfigCmd asks for the subclass's block.
 * onDeviceReply routes each camera message to a waiting save, to the subclass's takeReply, or into
 * the cache and onRefreshUI. sendSave marks the save that saveAnswered later reports, and
 * m_pendingSave is the shared state, with 0 meaning no save waits.
 */
#include "remotecfg/NW_AccessPage.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"
#include "widgets/ConfigMessageBox.h"

#include <QLineEdit>

NW_AccessPage::NW_AccessPage(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

void NW_AccessPage::getRemoteConfigCmd(int loginHandle)
{
    m_loginHandle = loginHandle;
    // A new request forgets any save still waiting, so that save's late answer brings no success
    // or failure message.
    m_pendingSave = 0;
    if (requestBlock(blockCommand()) < 0)
        showConfigMessage(
                this, tr("Error"), tr("Failed to get the configuration from the device."));
}

void NW_AccessPage::onDeviceReply(int loginHandle, int type, const char *xml)
{
    // A negative stored handle drops every message.
    if (m_loginHandle < 0 || loginHandle != m_loginHandle)
        return;
    const int cmd = commandOfReply(type);
    const bool failed = isFailureReply(type);
    // A set answered under its get number (PPTP) is the save's answer while
    // the save waits.
    if (m_pendingSave != 0 && cmd == m_pendingSave) {
        saveAnswered(cmd, !failed);
        return;
    }
    if (takeReply(cmd, failed, xml))
        return;
    if (cmd != blockCommand())
        return;
    const int parsed
            = failed ? int(RemoteConfigData::WrongRoot)
                     : RemoteConfigData::instance()->dealDeviceReply(loginHandle, xml, cmd);
    if (parsed != RemoteConfigData::Parsed) {
        qCDebug(lcRemoteCfg, "vrk reply %d not shown (%d)", cmd, parsed);
        showConfigMessage(
                this, tr("Error"), tr("Failed to get the configuration from the device."));
        return;
    }
    onRefreshUI(cmd);
}

void NW_AccessPage::dialogClosed()
{
    for (QLineEdit *edit : qAsConst(m_secretEdits))
        edit->clear();
}

bool NW_AccessPage::saveAnswered(int cmd, bool accepted)
{
    if (cmd != m_pendingSave)
        return false;
    // Cleared first, so a second answer of the same number takes the ordinary route.
    m_pendingSave = 0;
    if (accepted)
        showConfigMessage(this, successTitle(), successText());
    else
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
    return true;
}

QString NW_AccessPage::successTitle() const
{
    return tr("Success");
}

QString NW_AccessPage::successText() const
{
    return tr("Configuration success");
}

int NW_AccessPage::sendSave(int cmd, const QByteArray &text)
{
    // The save is marked before the send, so an answer reported synchronously by saveConfig
    // already finds it waiting.
    m_pendingSave = cmd;
    return saveConfig(cmd, text); // a send that fails is reported through saveAnswered at once
}

QLineEdit *NW_AccessPage::secretEdit(QWidget *parent, int maxLength, int width)
{
    QLineEdit *edit = makeLineEdit(parent, maxLength, width);
    edit->setEchoMode(QLineEdit::Password);
    m_secretEdits << edit;
    return edit;
}
