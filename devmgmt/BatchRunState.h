// The bookkeeping of the batch dialog's runs, per device (by log-in handle):
// firmware uploads with their check and reboot, configuration uploads and
// downloads. One device's reply, failure or going off line changes only its
// own state; the dialog's busy flags are derived from all of them. Plain
// data, no widgets: the dialog shows the texts it returns. GUI thread only.
#pragma once

#include <QList>
#include <QSet>
#include <QVector>
#include <QtGlobal>

// One device to which a firmware upload started.
struct UpgradeEntry
{
    enum State { Uploading = 0, Checking = 1, Rebooting = 2, Failed = 3 };
    int state = Uploading;
    quint32 startTick = 0; // ms tick when Checking began; 0 otherwise
    int loginHandle = 0;
};

// What a row shows after a status or reply (the dialog translates it).
enum class BatchText {
    None,
    UploadFinish,
    UploadFailed,
    DownloadFinish,
    DownloadFailed,
    ConfigUploadSuccess,
    ConfigUploadFailed,
    Rebooting,
    CannotUpgrade,
};

class BatchRunState
{
public:
    static constexpr quint32 kCheckTimeoutMs = 260000;

    // A firmware run begins (its entries replace the last run's).
    void beginFirmwareRun() { m_entries.clear(); }
    void addUpgrade(int loginHandle);
    void addConfigUpload(int loginHandle) { m_uploads.insert(loginHandle); }
    void addDownload(int loginHandle) { m_downloads.insert(loginHandle); }
    // Forgets every run (the dialog is prepared for a new one).
    void clear();

    // Status codes 14-17 and the off-line codes 2, 3, 5 of one device.
    BatchText onStatus(int loginHandle, int code, quint32 nowMs);
    // Replies 1001, 1009, 1022 (type: number in the low 24 bits, top bit for
    // a failure). recorderKind: kinds 1 and 3.
    BatchText onReply(int loginHandle, int type, bool recorderKind);
    // A recorder answered its version: its upgrade is over.
    void onRecorderVersion(int loginHandle);
    // A firmware upload of the device failed (progress -1).
    void onUploadFailed(int loginHandle);

    struct CheckTick
    {
        int loginHandle = 0;
        int elapsedSeconds = -1; // -1: timed out (the entry failed)
    };
    // For every entry that is checking: its seconds, or its time-out.
    QVector<CheckTick> checkTick(quint32 nowMs);

    bool upgrading() const; // an upload or a check is under way
    bool uploading() const { return !m_uploads.isEmpty(); }
    bool downloading() const { return !m_downloads.isEmpty(); }
    const QList<UpgradeEntry> &entries() const { return m_entries; }
    // The device's entry, or null.
    const UpgradeEntry *entry(int loginHandle) const;

private:
    UpgradeEntry *findEntry(int loginHandle, int state);

    QList<UpgradeEntry> m_entries;
    QSet<int> m_uploads;   // configuration uploads awaiting their outcome
    QSet<int> m_downloads; // configuration downloads awaiting their outcome
};
