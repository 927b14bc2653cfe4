/*
 * Keeps each device's batch progress in three pieces: a list of firmware entries, and two sets of
 * log-in handles for configuration uploads and downloads. A firmware entry moves from Uploading to
 * Checking when its upload-done status arrives. From Checking it moves to Rebooting on a check
 * reply or a recorder's version, or to Failed on a refusal reply or checkTick's time-out; a
 * failure status or going off line fails it while it is still uploading. A set member leaves on
 * its outcome or when its device goes off line. Each handler touches only the named device and
 * returns the text the dialog shows, and the busy queries read the result.
 */
#include "devmgmt/BatchRunState.h"

#include "device/MessageCodes.h"
#include "zentrik.h"

void BatchRunState::addUpgrade(int loginHandle)
{
    UpgradeEntry entry;
    entry.loginHandle = loginHandle;
    m_entries.append(entry);
}

void BatchRunState::clear()
{
    m_entries.clear();
    m_uploads.clear();
    m_downloads.clear();
}

// A negative state matches any state. With duplicate handles, the first entry in append order
// wins.
UpgradeEntry *BatchRunState::findEntry(int loginHandle, int state)
{
    for (UpgradeEntry &entry : m_entries) {
        if (entry.loginHandle == loginHandle && (state < 0 || entry.state == state))
            return &entry;
    }
    return nullptr;
}

const UpgradeEntry *BatchRunState::entry(int loginHandle) const
{
    for (const UpgradeEntry &entry : m_entries) {
        if (entry.loginHandle == loginHandle)
            return &entry;
    }
    return nullptr;
}

BatchText BatchRunState::onStatus(int loginHandle, int code, quint32 nowMs)
{
    BatchText result = BatchText::None;
    switch (code) {
    // The same done and failed codes serve firmware and configuration uploads. An entry that is
    // still uploading claims the status; otherwise the status ends the device's configuration
    // upload.
    case ZK_STATUS_UPLOAD_DONE:
        result = BatchText::UploadFinish;
        if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Uploading)) {
            entry->state = UpgradeEntry::Checking;
            entry->startTick = nowMs;
        } else {
            m_uploads.remove(loginHandle);
        }
        break;
    case ZK_STATUS_UPLOAD_FAILED:
        result = BatchText::UploadFailed;
        if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Uploading))
            entry->state = UpgradeEntry::Failed;
        else
            m_uploads.remove(loginHandle);
        break;
    case ZK_STATUS_DOWNLOAD_DONE:
        result = BatchText::DownloadFinish;
        m_downloads.remove(loginHandle);
        break;
    case ZK_STATUS_DOWNLOAD_FAILED:
        result = BatchText::DownloadFailed;
        m_downloads.remove(loginHandle);
        break;
    case ZK_STATUS_OFFLINE:
    case ZK_STATUS_CONNECTION_LOST:
    case ZK_STATUS_LOGIN_FAILED:
        // Off line: what was still on its way to or from this device will
        // not arrive. A device that checks or reboots goes off line anyway.
        if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Uploading))
            entry->state = UpgradeEntry::Failed;
        m_uploads.remove(loginHandle);
        m_downloads.remove(loginHandle);
        break;
    default:
        break;
    }
    return result;
}

BatchText BatchRunState::onReply(int loginHandle, int type, bool recorderKind)
{
    // Refusals as the negative number.
    const int number = isFailureReply(type) ? -commandOfReply(type) : type;
    // For example, a refused upgrade check arrives as its failure type and lands on
    // -CMD_UPGRADE_CHECK, which fails only an entry that is checking.
    switch (number) {
    case CMD_CONFIG_FILE_UPLOAD:
        m_uploads.remove(loginHandle);
        return BatchText::ConfigUploadSuccess;
    case -CMD_CONFIG_FILE_UPLOAD:
        m_uploads.remove(loginHandle);
        return BatchText::ConfigUploadFailed;
    case CMD_UPGRADE_CHECK:
        if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Checking)) {
            entry->state = UpgradeEntry::Rebooting;
            entry->startTick = 0;
        }
        // Rebooting is returned even when no checking entry matched.
        return BatchText::Rebooting;
    case -CMD_UPGRADE_CHECK:
        if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Checking))
            entry->state = UpgradeEntry::Failed;
        return BatchText::CannotUpgrade;
    case -CMD_NVR_UPGRADE_CHECK:
        // For any other kind this refusal is ignored and None is returned.
        if (!recorderKind)
            return BatchText::None;
        if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Checking))
            entry->state = UpgradeEntry::Failed;
        else if (UpgradeEntry *uploading = findEntry(loginHandle, UpgradeEntry::Uploading))
            uploading->state = UpgradeEntry::Failed;
        return BatchText::CannotUpgrade;
    default:
        return BatchText::None;
    }
}

void BatchRunState::onRecorderVersion(int loginHandle)
{
    if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Checking))
        entry->state = UpgradeEntry::Rebooting;
}

void BatchRunState::onUploadFailed(int loginHandle)
{
    if (UpgradeEntry *entry = findEntry(loginHandle, UpgradeEntry::Uploading))
        entry->state = UpgradeEntry::Failed;
}

QVector<BatchRunState::CheckTick> BatchRunState::checkTick(quint32 nowMs)
{
    QVector<CheckTick> out;
    for (UpgradeEntry &entry : m_entries) {
        if (entry.state != UpgradeEntry::Checking)
            continue;
        CheckTick tick;
        tick.loginHandle = entry.loginHandle;
        // Unsigned subtraction keeps elapsed right across the wrap: a start of 4294967040 and a
        // now of 256 give 512 ms, which is 0 seconds.
        const quint32 elapsed = nowMs - entry.startTick; // wraps like the tick count
        // At 259999 ms the row shows 259 s. From 260000 ms the entry fails and reports -1 once,
        // because a failed entry is no longer checking.
        if (elapsed < kCheckTimeoutMs) {
            tick.elapsedSeconds = int(elapsed / 1000);
        } else {
            entry.state = UpgradeEntry::Failed;
            tick.elapsedSeconds = -1;
        }
        out << tick;
    }
    return out;
}

bool BatchRunState::upgrading() const
{
    // Rebooting and Failed entries do not count, so a run whose devices all reboot or fail
    // unblocks the actions.
    for (const UpgradeEntry &entry : m_entries) {
        if (entry.state == UpgradeEntry::Uploading || entry.state == UpgradeEntry::Checking)
            return true;
    }
    return false;
}
