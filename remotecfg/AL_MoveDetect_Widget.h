// "Motion Alarm" (page 202): the camera's motion detection alarm: switch,
// day and night sensitivity and threshold, night hours, the detection grid
// (marked by mouse drags on a live preview of the sub stream), a weekly
// schedule of up to 24 spans and the relay output. Filled from the alarm
// block (800); Save sends a MotionDetectAlarm text (822) and the dialog
// reports the camera's answer. The output group shows only on cameras with
// gpio_output; the camera's own output port, channel, night and output
// settings go back unchanged unless the operator changed them.
// GUI thread only.
#pragma once

#include "devconfig/AlarmSetTexts.h"
#include "remotecfg/AlarmPageKit.h"
#include "remotecfg/RemoteCfg_Widget.h"

#include <QModelIndex>

#include <memory>

class NDX_VideoView_RmCfg;
class PushButton;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QIntValidator;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class AL_MoveDetect_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit AL_MoveDetect_Widget(QWidget *parent);
    ~AL_MoveDetect_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    int setDevCapability(const DevCapability *dev) override;
    void startPreview() override;
    void stopPreview() override;
    // An accepted save: the cache holds what it sent (the camera's state), so
    // a field disabled later goes back as saved.
    bool saveAnswered(int cmd, bool accepted) override;
    // Fills the form from the cache's motion fields (after a parsed 800).
    void onRefreshUI();

    NDX_VideoView_RmCfg *preview() const { return m_preview; }
    // The grid of the selected block entry (1 x 1 for none); columns x rows.
    int getBlockGrid(int *columns, int *rows) const;

public slots:
    void onCbxStartUp_currentIndexChanged(int index);
    void onCbxDaynightSwitch_currentIndexChanged(int index);
    void onCbxOutputStartUp_currentIndexChanged(int index);
    void onCbxBlockCount_currentIndexChanged(int index);
    void onSaveBtnClicked();
    // One schedule row from texts, without messages: false for a missing
    // text, a day outside 0..7, a time that does not read, a start not
    // before the end, or a conflict.
    bool AddSpanTime(const char *pWeekDay, const char *pTimeStart, const char *pTimeStop);
    void onAddTimeBtnClicked();
    void onDeleteTimeBtnClicked();
    void onTableViewClicked(const QModelIndex &index);

protected:
    void timerEvent(QTimerEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void initUI();
    void refreshTimeTable();
    // Fills the block list for the camera and selects the stored size's
    // entry (may change the columns); columns x rows afterwards.
    int setBlockCount(int *columns, int *rows);
    AlarmPageKit::BlockList blockList() const;
    bool spanConflicts(int day, int start, int end) const;
    void appendRow(int day, const QString &start, const QString &end);
    void setNightControlsEnabled(bool enabled);
    void setOutputControlsEnabled(bool enabled);

    std::unique_ptr<DevCapability> m_devCap;
    bool m_uiBuilt = false;
    MotionAlarmValues m_sent;                     // the save waiting for its answer
    QIntValidator *m_percentValidator = nullptr;  // 1..100
    QIntValidator *m_durationValidator = nullptr; // 0..60

    QComboBox *m_enable = nullptr;
    QLineEdit *m_sensitivity = nullptr;
    QLineEdit *m_threshold = nullptr;
    QComboBox *m_blockCount = nullptr;
    QComboBox *m_dayNight = nullptr;
    QDateTimeEdit *m_nightStart = nullptr;
    QDateTimeEdit *m_nightEnd = nullptr;
    QLineEdit *m_nightSensitivity = nullptr;
    QLineEdit *m_nightThreshold = nullptr;
    NDX_VideoView_RmCfg *m_preview = nullptr;
    QComboBox *m_weekday = nullptr;
    QDateTimeEdit *m_from = nullptr;
    QDateTimeEdit *m_to = nullptr;
    PushButton *m_addButton = nullptr;
    PushButton *m_deleteButton = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QGroupBox *m_outputGroup = nullptr; // null without gpio_output
    QComboBox *m_outputEnable = nullptr;
    QComboBox *m_outputPort = nullptr;
    QComboBox *m_outputType = nullptr;
    QLineEdit *m_duration = nullptr;
    PushButton *m_saveButton = nullptr;
};
