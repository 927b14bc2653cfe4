// "IO Input Alarm" (page 201, cameras with gpio_input): whether the alarm
// input raises alarms, how its contact is wired, the weekly schedule during
// which it is armed (up to 24 spans) and the relay output an alarm switches.
// Filled from the alarm block (800); Save sends an InputAlarm text (826) and
// the dialog reports the camera's answer. Spans added or deleted live in the
// cache's list until Save; the PTZ action and the port numbers go back as
// the camera gave them. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QModelIndex>

class PushButton;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class AL_IOInput_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit AL_IOInput_Widget(QWidget *parent);
    ~AL_IOInput_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    // Fills the form from the cache's input alarm fields (after a parsed 800).
    void onRefreshUI();

public slots:
    void onAddTimeBtnClicked();
    void onDeleteTimeBtnClicked();
    void onSaveBtnClicked();
    void onClickedComboBoxInputEnable(int index);
    void onClickedComboBoxOutputEnable(int index);
    void onTableViewClicked(const QModelIndex &index);

private:
    void initUI();
    void refreshTimeTable();
    void setInputControlsEnabled(bool enabled);
    void setOutputControlsEnabled(bool enabled);

    QComboBox *m_inputEnable = nullptr;
    QComboBox *m_inputPort = nullptr;
    QComboBox *m_triggerType = nullptr;
    QComboBox *m_period = nullptr;
    QDateTimeEdit *m_from = nullptr;
    QDateTimeEdit *m_to = nullptr;
    PushButton *m_addButton = nullptr;
    PushButton *m_delButton = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QComboBox *m_outputEnable = nullptr;
    QComboBox *m_outputPort = nullptr;
    QComboBox *m_outputType = nullptr;
    QLineEdit *m_duration = nullptr;
    PushButton *m_saveButton = nullptr;
    bool m_uiBuilt = false;
};
