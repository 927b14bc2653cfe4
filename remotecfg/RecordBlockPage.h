// What the storage pages share (storage setting, link-down capture and
// recording, timed recording). Each edits one element of the camera's record
// configuration block (700, RecordConfig) and saves by sending the whole
// block back (720). The remote configuration dialog does not host these
// pages: whoever shows one gives it the camera's log-in handle
// (getRemoteConfigCmd, which asks for 700, and for 800 where the page needs
// the motion alarm) and hands it every message of that camera
// (onDeviceReply).
//
// The cache holds the device's last state; a page's edits stay in the page
// until the camera accepted its save:
//   - a reply to 700 (or 800) goes into the cache; the page fills its
//     controls from the cache only when it parsed, and says so otherwise;
//   - a save copies the cache's block, puts the page's element into the copy
//     and sends the copy (the other elements as the camera sent them). It is
//     refused while this camera's 700 has not been read: an empty block would
//     overwrite the camera's whole record configuration;
//   - the save is reported when the camera answers 720: accepted, the page's
//     element goes into the cache; refused, not answered in time
//     (RemoteConfig/ReplyTimeoutMs) or not sent, "Configuration failed" and
//     the cache stays as it was.
//
// GUI thread only.
#pragma once

#include "devconfig/RecordBlocks.h"
#include "remotecfg/RemoteCfg_Widget.h"

#include <QTimer>

#include <string>
#include <vector>

class QComboBox;

class RecordBlockPage : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit RecordBlockPage(QWidget *parent);

    // Remembers the handle and asks for the record block (and the alarm block
    // where the page needs it).
    void getRemoteConfigCmd(int loginHandle) override;
    // One message of a camera (type word with the failure bit, text).
    // Messages of another handle and numbers the page did not ask for change
    // nothing.
    void onDeviceReply(int loginHandle, int type, const char *xml);
    bool saveAnswered(int cmd, bool accepted) override;

    // Whether this camera's record block has been read into the cache.
    bool hasRecordBlock() const;
    // Whether a save waits for the camera's answer.
    bool saveWaiting() const { return m_saveWaiting; }

    // The result box of a record block save, shared with every page that
    // sends the block (also the alarm recording pages): "Configuration
    // successful", or "Error" with "Configuration failed" (refused or not
    // sent) or "The device did not answer in time.".
    static void reportRecordSave(QWidget *page, bool accepted, bool timedOut = false);

protected:
    // Fills the controls from the cache (after a 700 reply parsed).
    virtual void refreshFromCache() = 0;
    // The page's element: its values from the controls written into block.
    virtual void writeElement(RecordConfigBlock &block) const = 0;
    // The fields of the page's element (copied into the cache once the
    // camera accepted a save).
    virtual std::vector<std::string RecordConfigBlock::*> elementFields() const = 0;
    // Whether the element carries the schedule's time list.
    virtual bool carriesTimeList() const { return false; }
    // Whether the page needs the motion alarm block (800) too.
    virtual bool needsAlarmBlock() const { return false; }

    // Whether a save may go ahead: false while a save waits, and false with a
    // message while this camera's record block has not been read. Pages call
    // it before their own checks.
    bool recordBlockReady();
    // The block save: refused (as recordBlockReady says); otherwise sends the cache's block with
    // the page's element. Returns the library's result, or -1 when refused.
    int saveRecordBlock();

    // Selector helpers for the element values. The item of value in values
    // (one per fixed item). Any other value: with keepsOthers (a selector
    // whose other indexes keep the cached value) it is shown as an extra item
    // after the fixed ones, so saving sends it back unchanged; otherwise, and
    // for an empty value, nothing is selected.
    static void selectValue(QComboBox *combo,
                            const QStringList &values,
                            const std::string &value,
                            bool keepsOthers);
    // The index given by a decimal value ("2" -> 2); -1 when it names no item.
    static void selectIndex(QComboBox *combo, const std::string &value);

private:
    void finishSave(bool accepted, bool timedOut);

    bool m_recordRead = false;
    bool m_saveWaiting = false;
    RecordConfigBlock m_sent; // the block of the waiting save
    QTimer m_answerTimer;
};
