// "Log Setup" (page 503, cameras without "no_log"): which kinds of entries
// the camera logs, for how many days (7-30), on which medium, what happens
// when it is full, and whether and how the log is backed up; block 204,
// saved with 224. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

class PushButton;
class QCheckBox;
class QComboBox;
class QLineEdit;

class SY_Log_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit SY_Log_Widget(QWidget *parent);
    ~SY_Log_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    bool saveAnswered(int cmd, bool accepted) override;
    // Reply 204; false when it is not a SystemLogConfig.
    bool parseSystemLogConfig(const char *xml, int cmd);
    // The LogLevel text of the checked kinds, in fixed order.
    QString logLevelText() const;

private slots:
    void onDefaultParameterBtnClicked();
    void onSaveBtnClicked();
    void onClickedComboBoxAutoBackup(int index);
    void onCheckBoxAllInfoClicked(bool bclicked);

private:
    void initUI();

    QCheckBox *m_chkKinds[7] = {}; // Debug, Run, Error, Operation, Alarm, Statistic, Common
    QCheckBox *m_chkAllType = nullptr;
    QLineEdit *m_editSaveDays = nullptr;
    QComboBox *m_cbxStorageMedia = nullptr;
    QComboBox *m_cbxStoragePolicy = nullptr;
    QComboBox *m_cbxAutoBackup = nullptr;
    QComboBox *m_cbxBackupType = nullptr;
    PushButton *m_btnSave = nullptr;
    PushButton *m_btnDefault = nullptr;
    bool m_uiBuilt = false;
};
