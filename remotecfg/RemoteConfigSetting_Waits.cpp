// The dialog's waits: for a page's data (the wait page), for the answer to a
// save, and for the answer to the network restart. Each ends on the answer,
// on a refusal of the awaited number or after the time-out setting.
#include "remotecfg/RemoteConfigSetting.h"

#include "common/LogCategories.h"
#include "devconfig/DeviceConfigCmd.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "remotecfg/RemoteCfg_Widget.h"
#include "remotecfg/RemoteConfigOptions.h"
#include "widgets/ConfigMessageBox.h"

#include <QStackedWidget>

void RemoteConfigSetting::beginRequestWait(RemoteCfg_Widget *page)
{
    m_getPending = true;
    m_waitShown = WaitShown::Request;
    m_stack->setCurrentWidget(m_waitPage);
    m_getTimer.start(remoteConfigReplyTimeoutMs());
}

void RemoteConfigSetting::failRequestWait(const QString &text)
{
    if (!m_getPending)
        return;
    m_getPending = false;
    m_getTimer.stop();
    // The wait page stays with the reason; no page shows values it did not get.
    m_waitPage->setText(text);
    m_stack->setCurrentWidget(m_waitPage);
}

void RemoteConfigSetting::onRequestTimeout()
{
    failRequestWait(tr("The device did not answer in time."));
}

void RemoteConfigSetting::requestRefused(RemoteCfg_Widget *page)
{
    if (page == m_currentPage)
        failRequestWait(tr("Failed to get the configuration from the device."));
}

void RemoteConfigSetting::replyUnusable(RemoteCfg_Widget *page)
{
    if (page == m_currentPage)
        failRequestWait(tr("The device's answer could not be read."));
}

void RemoteConfigSetting::showPage(RemoteCfg_Widget *page)
{
    if (!page || !m_stack)
        return;
    // The network-restart wait of the current page is not cut short by a
    // refresh of the page.
    if (m_waitShown == WaitShown::Restart && page == m_currentPage)
        return;
    m_stack->setCurrentWidget(page);
    if (page == m_currentPage) {
        m_getPending = false;
        m_getTimer.stop();
        m_waitShown = WaitShown::None;
    }
}

bool RemoteConfigSetting::isPageShown(const RemoteCfg_Widget *page) const
{
    return m_stack && m_stack->currentWidget() == page;
}

int RemoteConfigSetting::sendSet(RemoteCfg_Widget *page, int cmd, const QByteArray &text)
{
    return awaitSave(
            page,
            cmd,
            DeviceConfigCmd::instance()->setZKLocDVRConfig(m_loginHandle, cmd, text.constData()));
}

int RemoteConfigSetting::sendControl(RemoteCfg_Widget *page, int cmd, const char *param)
{
    return awaitSave(page,
                     cmd,
                     DeviceConfigCmd::instance()->getNetDVRSystemControl(
                             m_loginHandle, cmd, 0, param ? param : ""));
}

int RemoteConfigSetting::awaitSave(RemoteCfg_Widget *page, int cmd, int result)
{
    if (result < 0) {
        if (!page || !page->saveAnswered(cmd, false))
            showConfigMessage(page, tr("Error"), tr("Configuration failure"));
        return result;
    }
    m_save.page = page;
    m_save.cmd = cmd;
    m_saveTimer.start(remoteConfigReplyTimeoutMs());
    return result;
}

void RemoteConfigSetting::endSave(bool reportFailure)
{
    RemoteCfg_Widget *page = m_save.page;
    const int cmd = m_save.cmd;
    m_save = PendingSave();
    m_saveTimer.stop();
    if (reportFailure && page && !page->saveAnswered(cmd, false))
        showConfigMessage(page, tr("Error"), tr("Configuration failure"));
}

void RemoteConfigSetting::onSaveTimeout()
{
    qCDebug(lcRemoteCfg, "vrk no answer to set %d", m_save.cmd);
    endSave(true);
}

void RemoteConfigSetting::startNetworkRestart(RemoteCfg_Widget *page, const QString &newAddress)
{
    if (!page)
        return;
    m_restart.page = page;
    m_restart.newAddress = newAddress;
    if (page == m_currentPage && m_waitPage) {
        m_getPending = false;
        m_getTimer.stop();
        m_waitPage->setText(tr("Restarting the network, please wait..."));
        m_stack->setCurrentWidget(m_waitPage);
        m_waitShown = WaitShown::Restart;
    }
    m_restartTimer.start(remoteConfigReplyTimeoutMs());
    if (page->restartNetwork() < 0)
        endNetworkRestart(RestartEnd::Refused);
}

void RemoteConfigSetting::endNetworkRestart(RestartEnd how)
{
    RemoteCfg_Widget *page = m_restart.page;
    if (!page)
        return;
    const QString newAddress = m_restart.newAddress;
    m_restart = PendingRestart();
    m_restartTimer.stop();
    if (m_waitShown == WaitShown::Restart) {
        m_waitShown = WaitShown::None;
        if (m_currentPage)
            m_stack->setCurrentWidget(m_currentPage);
    }
    // A camera that moved answers no more on this log-in: the operator is
    // told where to find it, also when the answer did not come.
    if (!newAddress.isEmpty() && how != RestartEnd::Refused) {
        showConfigMessage(
                page,
                tr("Hint"),
                tr("The camera now uses the address %1. Log it in at that address to go on configuring it.")
                        .arg(newAddress));
        return;
    }
    if (how == RestartEnd::Refused)
        showConfigMessage(page, tr("Error"), tr("The network restart failed."));
    else if (how == RestartEnd::TimedOut)
        showConfigMessage(page, tr("Error"), tr("The device did not answer in time."));
}

void RemoteConfigSetting::cancelWaits()
{
    m_getPending = false;
    m_getTimer.stop();
    m_save = PendingSave();
    m_saveTimer.stop();
    m_restart = PendingRestart();
    m_restartTimer.stop();
    if (m_waitShown == WaitShown::Restart)
        m_waitShown = WaitShown::None;
}
