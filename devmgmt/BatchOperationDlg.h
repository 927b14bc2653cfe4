// Batch operations on the client devices that are on line: one firmware
// file to every checked device, the fitting firmware of a folder to every
// checked device, a configuration file to every checked device, and every
// checked device's configuration into a folder. The last column shows each
// device's progress. Made once with the device management page; between
// runs it stays alive and keeps taking the devices' statuses and replies.
//
// Runs are kept per device (BatchRunState): one device's failure or going
// off line never changes another's; the busy flags follow from them. The
// 20 ms progress and 1 s check timers are killed on every way out.
//
// Files: BatchOperationDlg.cpp (table, statuses, replies, timers),
// BatchOperationDlg_Files.cpp (choosing files and the four actions).
// GUI thread only.
#pragma once

#include "devmgmt/BatchRunState.h"
#include "widgets/DropShadowWidget.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace Ui {
class BatchOperationDlg;
}

struct LiveDevice;
struct DeviceMessageRecord;
struct DeviceStatusRecord;
class QStandardItemModel;
class QHeaderView;

class BatchOperationDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    static constexpr int kRecordRole = 257; // column 0: the device's registry record
    static constexpr int kSortRole = 256;
    static constexpr int kMaxPathBytes = 259;

    explicit BatchOperationDlg(QWidget *parent = nullptr);
    ~BatchOperationDlg() override;

    // Prepares a new run: the on-line devices, no timers, nothing busy.
    void reset();
    // -1 for a missing device, else 0.
    int updateDeviceVersion(LiveDevice *device);
    void onDeviceStatus(const DeviceStatusRecord *status);
    // -1 when no device has the reply's log-in handle, else 0.
    int onDeviceReply(const DeviceMessageRecord *reply);

    // -1 missing device, -2 a row with its address exists, else 0.
    int addDeviceRow(LiveDevice *device);
    int removeDeviceRow(LiveDevice *device);
    void setStateText(int loginHandle, const QString &text);

    // The folder choosers' work after the dialog (tests call them).
    void setFirmwareFolder(const QString &path);
    void setDownloadFolder(const QString &path);
    const QStringList &firmwareFiles() const { return m_firmwareFiles; }

    const BatchRunState &runState() const { return m_run; }
    int progressTimerId() const { return m_progressTimerId; }
    int checkTimerId() const { return m_checkTimerId; }
    QStandardItemModel *model() const { return m_model; }
    Ui::BatchOperationDlg *form() const { return ui.get(); }
    // Milliseconds tick (the monotonic clock unless a test sets one) and the
    // two timers' intervals.
    void setClock(std::function<quint32()> clock) { m_clock = std::move(clock); }
    void setTimerIntervals(int progressMs, int checkMs);

    void done(int result) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void onbtnCloseclicked();
    void onbtnCancleClicked();
    void onOneUpgradeFileBtnClicked();
    void onOneUpgradeBtnClicked();
    void onUpgradeFileBtnClicked();
    void onUpgradeBtnClicked();
    void onUploadFileBtnClicked();
    void onUploadBtnClicked();
    void onDownloadFileBtnClicked();
    void onDownloadBtnClicked();
    void onDevTableViewSort(int index);

private:
    LiveDevice *rowDevice(int row) const;
    QList<int> checkedRows() const;
    void showMessage(const QString &text);
    // The guards of every action: false (with its message) when it may not start.
    bool mayStart(const QString &path, const QString &emptyMessage);
    void startFirmwareTimers();
    void killTimers();
    void progressTick();
    void checkTick();
    bool upgradeFromFolder(LiveDevice *device);
    // The checked rows for a firmware run, which then replaces the last
    // one's timers and entries; none: the hint.
    QList<int> firmwareRunRows();
    // Starts the upload and notes it (row text, entry); false when refused.
    bool startUpgrade(LiveDevice *device, const QByteArray &localPath);
    void collectFirmwareFiles(const QString &path);
    QString chooseFolder();
    QString textOf(BatchText text) const;

    std::unique_ptr<Ui::BatchOperationDlg> ui;
    QStandardItemModel *m_model = nullptr; // child
    QHeaderView *m_header = nullptr;       // the table's
    int m_sortOrderFlag = 1;
    int m_progressTimerId = 0;
    int m_checkTimerId = 0;
    int m_progressMs = 20;
    int m_checkMs = 1000;
    BatchRunState m_run;
    QStringList m_firmwareFiles;
    std::function<quint32()> m_clock;
};
