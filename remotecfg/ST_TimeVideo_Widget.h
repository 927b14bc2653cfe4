// The timed recording page: the ScheduleRecord element of the record
// configuration block with its weekly list of time spans (at most 24; a day
// "0" Sunday .. "6" Saturday or "7" every day, a start and an end), saved
// with the whole block (720). A new span must not overlap a listed span of
// the same day or of every day; with local storage on and the motion alarm
// armed it must not overlap the alarm's arming spans either (also checked
// again on save). The list is the page's own until the camera accepted a
// save; a 700 reply replaces it. Not offered by the remote configuration
// dialog (see RecordBlockPage).
//
// GUI thread only.
#pragma once

#include "remotecfg/RecordBlockPage.h"

#include <QModelIndex>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimeEdit;

class ST_TimeVideo_Widget : public RecordBlockPage
{
    Q_OBJECT
public:
    explicit ST_TimeVideo_Widget(QWidget *parent);

    // Whether the span (day, "hh:mm[:ss]" start and end) may join list: the
    // rule every schedule of the storage and alarm recording pages follows
    // (isTimeSpanFree).
    static bool
    checkTimeSpan(const QString &day, const QString &start, const QString &end, QStringList list);
    // Rebuilds the table from the page's list (row i shows entry i).
    void refreshTimeTable();
    // The page's list of spans, "day;hh:mm:ss;hh:mm:ss" each.
    const QStringList &timeList() const { return m_timeList; }

public slots:
    void onAddTimeBtnClicked();
    void onDeleteTimeBtnClicked();
    void onSaveBtnClicked();
    void onClickedComboBoxEnable(int index);
    void onClickedComboBoxTimeRecordEnable(int index);
    void onTableViewClicked(QModelIndex index);

protected:
    void refreshFromCache() override;
    void writeElement(RecordConfigBlock &block) const override;
    std::vector<std::string RecordConfigBlock::*> elementFields() const override;
    bool carriesTimeList() const override { return true; }
    bool needsAlarmBlock() const override { return true; }

private:
    // Whether the span is free of the motion alarm's arming spans: true
    // unless local storage is on (index 1) and the alarm is armed ("1").
    bool clearOfMotionArming(const QString &day, const QString &start, const QString &end) const;
    void showMotionConflict();

    QComboBox *m_localStoreCombo = nullptr;  // LocalStore: index 1 "1", else "0"
    QComboBox *m_streamCombo = nullptr;      // Stream: 0 "1", 1 "2", 2 "3", else kept
    QComboBox *m_fileFormatCombo = nullptr;  // FileFormat: 0 "AVI", else kept
    QComboBox *m_mediaTypeCombo = nullptr;   // MediaType: 0 "VIDEO", else "AV"
    QLineEdit *m_jpegIntervalEdit = nullptr; // JpegInterval: as typed
    QComboBox *m_ftpUploadCombo = nullptr;   // FtpUpload: the index
    QComboBox *m_emailUploadCombo = nullptr; // EmailUpload: the index
    QComboBox *m_dayCombo = nullptr;         // Sunday .. Saturday, Everyday: the day code
    QTimeEdit *m_startEdit = nullptr;        // "HH:mm"
    QTimeEdit *m_endEdit = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QLabel *m_listCaption = nullptr;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QStringList m_timeList; // the page's spans, in list order
};
