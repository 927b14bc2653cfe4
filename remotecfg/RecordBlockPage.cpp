/*
 * Implements the shared read and save cycle of the record block pages. getRemoteConfigCmd requests
 * 700, and 800 where the page needs it. onDeviceReply parses accepted replies into the cache,
 * calls the page's refreshFromCache once 700 has parsed, and routes 720 answers to saveAnswered.
 * saveRecordBlock copies the cached block, has the page write its element into the copy, sends it
 * and starts the single-shot answer timer. The answer or the timer then reaches finishSave, which
 * runs once per save because m_saveWaiting gates every step.
 */
#include "remotecfg/RecordBlockPage.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DeviceConfigCmd.h"
#include "devconfig/RecordConfigText.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/RemoteConfigOptions.h"
#include "widgets/ConfigMessageBox.h"

#include <QComboBox>

#include <string>

namespace {

// A set text with every attribute value emptied: its elements and names
// only. The writer escapes quotes inside values, so each value is the text
// between two quotes.
std::string withoutValues(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    bool inValue = false;
    for (char c : text) {
        // Each quote is kept and flips the state, and everything between two quotes is dropped, so
        // <Store Path="x" User="y"/> becomes <Store Path="" User=""/>. An unmatched quote drops
        // everything after it.
        if (c == '"')
            inValue = !inValue;
        else if (inValue)
            continue;
        out.push_back(c);
    }
    return out;
}

} // namespace

RecordBlockPage::RecordBlockPage(QWidget *parent)
    : RemoteCfg_Widget(parent)
{
    // The timer fires only for a save that was actually sent; its timeout is reported as "did not
    // answer in time".
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { finishSave(false, true); });
}

void RecordBlockPage::getRemoteConfigCmd(int loginHandle)
{
    // A new handle means the cached block may belong to another camera, so saves stay refused
    // until this camera's 700 has parsed.
    if (loginHandle != m_loginHandle)
        m_recordRead = false;
    m_loginHandle = loginHandle;
    // A new request drops any waiting save; its 720 answer then finds no wait and shows nothing.
    m_saveWaiting = false;
    m_answerTimer.stop();
    bool sent = requestBlock(CMD_RECORD_CONFIG) >= 0;
    if (needsAlarmBlock())
        sent = requestBlock(CMD_ALARM_CONFIG) >= 0 && sent;
    if (!sent)
        showConfigMessage(
                this, tr("Error"), tr("Failed to get the configuration from the device."));
}

void RecordBlockPage::onDeviceReply(int loginHandle, int type, const char *xml)
{
    // Before the first getRemoteConfigCmd the handle is -1, so every message is ignored.
    if (m_loginHandle < 0 || loginHandle != m_loginHandle)
        return;
    const int cmd = commandOfReply(type);
    const bool failed = isFailureReply(type);
    if (cmd == CMD_SET_RECORD_CONFIG) {
        // A 720 never touches the cache here; it only ends a waiting save.
        if (m_saveWaiting)
            saveAnswered(cmd, !failed);
        return;
    }
    if (cmd != CMD_RECORD_CONFIG && !(cmd == CMD_ALARM_CONFIG && needsAlarmBlock()))
        return;
    // A failed reply takes the same error path as a wrong root, without its text being parsed.
    const int parsed
            = failed ? int(RemoteConfigData::WrongRoot)
                     : RemoteConfigData::instance()->dealDeviceReply(loginHandle, xml, cmd);
    if (parsed != RemoteConfigData::Parsed) {
        qCDebug(lcRemoteCfg, "vrk reply %d not shown (%d)", cmd, parsed);
        showConfigMessage(
                this, tr("Error"), tr("Failed to get the configuration from the device."));
        return;
    }
    // An 800 reply alone refreshes nothing; the page reads the alarm block from the cache during
    // the refresh that follows a 700 reply.
    if (cmd == CMD_RECORD_CONFIG) { // the alarm block is read from the cache when needed
        m_recordRead = true;
        refreshFromCache();
    }
}

bool RecordBlockPage::hasRecordBlock() const
{
    // The cache holds a single device, so the flag counts only while the cache still belongs to
    // this handle.
    return m_recordRead && m_loginHandle >= 0
           && RemoteConfigData::instance()->deviceHandle() == m_loginHandle;
}

bool RecordBlockPage::recordBlockReady()
{
    // No message here: the waiting save still reports its own result.
    if (m_saveWaiting)
        return false; // the answer of the last save is still to come
    if (!hasRecordBlock()) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The recording configuration has not been read from the device yet; nothing was "
                   "saved."));
        return false;
    }
    return true;
}

int RecordBlockPage::saveRecordBlock()
{
    if (!recordBlockReady())
        return -1;
    RemoteConfigData *cache = RemoteConfigData::instance();
    // Copying the cached block makes the other elements go back exactly as the camera sent them;
    // m_sent is kept so that an acceptance copies only this page's fields.
    m_sent = cache->record;
    writeElement(m_sent);
    const std::string text = buildRecordConfigText(m_sent);
    // The remote storage's mount text may hold its log-in: no value is logged.
    qCDebug(lcRemoteCfg, "vrk StoreSetCode req = %s", withoutValues(text).c_str());
    // This is set before the send so that a failed send can end the save through saveAnswered and
    // finishSave.
    m_saveWaiting = true;
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            m_loginHandle, CMD_SET_RECORD_CONFIG, text.c_str());
    if (result < 0) {
        // A send that fails is reported as "Configuration failed", and the cache stays unchanged.
        saveAnswered(CMD_SET_RECORD_CONFIG, false);
        return result;
    }
    m_answerTimer.start(remoteConfigReplyTimeoutMs());
    return result;
}

bool RecordBlockPage::saveAnswered(int cmd, bool accepted)
{
    if (cmd != CMD_SET_RECORD_CONFIG || !m_saveWaiting)
        return false;
    finishSave(accepted, false);
    return true;
}

void RecordBlockPage::finishSave(bool accepted, bool timedOut)
{
    // This guard makes a late answer after the timeout, or a timeout after the answer, change
    // nothing.
    if (!m_saveWaiting)
        return;
    m_saveWaiting = false;
    m_answerTimer.stop();
    RemoteConfigData *cache = RemoteConfigData::instance();
    // If the cache has been switched to another device in the meantime, nothing is copied into it.
    if (accepted && cache->deviceHandle() == m_loginHandle) {
        // Only the page's own fields are copied, through member pointers, so the other elements
        // keep the device's values.
        for (std::string RecordConfigBlock::*field : elementFields())
            cache->record.*field = m_sent.*field;
        if (carriesTimeList())
            cache->record.m_EnableTimeList_rc_sr = m_sent.m_EnableTimeList_rc_sr;
    }
    reportRecordSave(this, accepted, timedOut);
}

void RecordBlockPage::reportRecordSave(QWidget *page, bool accepted, bool timedOut)
{
    if (accepted)
        showConfigMessage(page, QString(), tr("Configuration successful"));
    else if (timedOut)
        showConfigMessage(page, tr("Error"), tr("The device did not answer in time."));
    else
        showConfigMessage(page, tr("Error"), tr("Configuration failed"));
}

void RecordBlockPage::selectValue(QComboBox *combo,
                                  const QStringList &values,
                                  const std::string &value,
                                  bool keepsOthers)
{
    const int fixed = values.size();
    // Any extra item from an earlier call is removed first, so there is at most one extra item.
    // For example, with values {"A","B"}, the value "C" with keepsOthers adds "C" at index 2; a
    // later "A" removes it and selects index 0.
    while (combo->count() > fixed)
        combo->removeItem(combo->count() - 1);
    const QString text = QString::fromStdString(value);
    const int index = values.indexOf(text);
    if (index >= 0) {
        combo->setCurrentIndex(index);
    } else if (keepsOthers && !text.isEmpty()) {
        combo->addItem(text); // the device's own value, sent back unchanged
        combo->setCurrentIndex(fixed);
    } else {
        combo->setCurrentIndex(-1);
    }
}

void RecordBlockPage::selectIndex(QComboBox *combo, const std::string &value)
{
    bool ok = false;
    const int index = QString::fromStdString(value).toInt(&ok);
    // With three items, "3", "-1" and "abc" all give -1.
    combo->setCurrentIndex(ok && index >= 0 && index < combo->count() ? index : -1);
}
