// The dialog as the dispatcher of the device's replies: the rows of the
// reply table (RemoteConfigSetting_Pages.cpp) say what each number does for
// which page; the rules common to all of them live here.
#include "remotecfg/RemoteConfigSetting.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/RemoteCfg_Widget.h"
#include "widgets/ConfigMessageBox.h"

// Each reply for this dialog's log-in goes one way: a refusal to onFailureReply, the restart
// answer to endNetworkRestart, a set answer to onSetAnswer, and anything else to the reply-table
// rows of its number, in table order.
void RemoteConfigSetting::onRemoteConfigReply(int loginHandle, const char *xml, int type)
{
    // A negative handle means no log-in, so every reply is dropped until the dialog has one.
    if (m_loginHandle < 0 || loginHandle != m_loginHandle) {
        qCDebug(lcRemoteCfg, "vrk reply %d of another device dropped", commandOfReply(type));
        return;
    }
    const int cmd = commandOfReply(type);
    if (isFailureReply(type)) {
        onFailureReply(cmd);
        return;
    }
    // The restart answer ends its wait directly and needs no table row.
    if (cmd == CMD_CTRL_NETWORK_RESTART) {
        endNetworkRestart(RestartEnd::Answered);
        return;
    }
    QVector<const RemoteConfigReplyRow *> rows;
    bool store = false;
    bool setAnswer = false;
    // Store and SetAnswer are OR-ed over all rows of the number, so the reply is parsed at most
    // once for all of them.
    for (const RemoteConfigReplyRow &row : m_tables->replies) {
        if (row.cmd != cmd)
            continue;
        rows << &row;
        store = store || (row.flags & RemoteConfigReplyRow::Store);
        setAnswer = setAnswer || (row.flags & RemoteConfigReplyRow::SetAnswer);
    }
    if (rows.isEmpty())
        return;
    // If any row of the number is a set answer, the whole reply belongs to onSetAnswer and no
    // plain row runs for it.
    if (setAnswer) {
        onSetAnswer(cmd, xml);
        return;
    }
    // With no storing row, parsed counts as Parsed, so rows without Store always run.
    const int parsed = store ? RemoteConfigData::instance()->dealDeviceReply(loginHandle, xml, cmd)
                             : int(RemoteConfigData::Parsed);
    for (const RemoteConfigReplyRow *row : qAsConst(rows)) {
        RemoteCfg_Widget *page = nullptr;
        // A page row runs only while its page was made and is current; a row with id 0 runs with a
        // null page.
        if (row->pageId != 0) {
            page = m_pageMap.value(row->pageId);
            if (!page || page != m_currentPage || !m_stack)
                continue;
        }
        // Only storing rows are skipped on a bad parse: for one number with a Store row and a
        // plain row, the plain row still runs.
        if ((row->flags & RemoteConfigReplyRow::Store) && parsed != RemoteConfigData::Parsed) {
            // Nothing of a damaged reply reaches a page: it would show the
            // cache's older (or default) values as the device's.
            qCDebug(lcRemoteCfg, "vrk reply %d did not parse (%d)", cmd, parsed);
            if (page && m_getPending)
                failRequestWait(tr("Failed to get the configuration from the device."));
            continue;
        }
        if (row->action)
            row->action(this, page, xml, cmd);
        // The preview starts only if showPage really put the page on screen; a restart wait can
        // keep it hidden.
        if (page && (row->flags & RemoteConfigReplyRow::ShowPage))
            showPage(page);
        if (page && (row->flags & RemoteConfigReplyRow::StartPreview) && isVisible()
            && isPageShown(page))
            page->startPreview();
    }
}

// The checks run in order: a waiting save of this number first, then the network restart, then the
// current page's data wait.
void RemoteConfigSetting::onFailureReply(int cmd)
{
    if (m_save.page && m_save.cmd == cmd) {
        endSave(true);
        return;
    }
    if (cmd == CMD_CTRL_NETWORK_RESTART && m_restart.page) {
        endNetworkRestart(RestartEnd::Refused);
        return;
    }
    if (m_getPending && awaits(pageIdOf(m_currentPage), cmd))
        failRequestWait(tr("Failed to get the configuration from the device."));
}

// Set-answer rows are left out, because a refused save is no missing data.
bool RemoteConfigSetting::awaits(int pageId, int cmd) const
{
    if (pageId == 0)
        return false;
    for (const RemoteConfigReplyRow &row : m_tables->replies)
        if (row.cmd == cmd && row.pageId == pageId
            && !(row.flags & RemoteConfigReplyRow::SetAnswer))
            return true;
    return false;
}

void RemoteConfigSetting::onSetAnswer(int cmd, const char *xml)
{
    // Only the answer to a save still waiting counts: a late answer after a
    // time-out (already reported as a failure) starts nothing.
    RemoteCfg_Widget *page = m_save.page;
    if (!page || m_save.cmd != cmd)
        return;
    // The save state is cleared first. A page whose saveAnswered returns true has reported the
    // answer itself, so no row runs and no message is shown.
    endSave(false);
    if (page->saveAnswered(cmd, true))
        return;
    const int pageId = pageIdOf(page);
    // Rows with page id 0 apply to any page, others only to the page that saved.
    for (const RemoteConfigReplyRow &row : m_tables->replies) {
        if (row.cmd != cmd || !(row.flags & RemoteConfigReplyRow::SetAnswer)
            || (row.pageId && row.pageId != pageId))
            continue;
        if (row.action)
            row.action(this, page, xml, cmd);
        if (row.flags & RemoteConfigReplyRow::SuccessWords)
            showConfigMessage(page, tr("Success"), tr("Configuration success"));
        else if (row.flags & RemoteConfigReplyRow::ReportSuccess)
            showConfigMessage(page, tr("Successe"), tr("Configuration successe"));
    }
}
