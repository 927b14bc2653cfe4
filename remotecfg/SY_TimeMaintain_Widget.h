// "Regular Maintain" (page 505): whether the camera carries out its regular
// maintenance, on which day (0 Monday ... 6 Sunday, 7 every day) and at
// which time, from block 206, saved with 228. While maintenance is off the
// day and time are disabled and go back as the camera gave them. GUI thread
// only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

#include <QString>

class PushButton;
class QComboBox;
class QDateTimeEdit;

class SY_TimeMaintain_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit SY_TimeMaintain_Widget(QWidget *parent);
    ~SY_TimeMaintain_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    bool saveAnswered(int cmd, bool accepted) override;
    // Reply 206; false when it is not a usable MaintainConfig.
    bool parseMaintainConfig(const char *xml, int cmd);

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxChangeAuth(int nIndex);

private:
    void initUI();

    QComboBox *m_cbxMaintainEnable = nullptr;
    QComboBox *m_cbxMaintainDate = nullptr;
    QDateTimeEdit *m_timeEditMaintain = nullptr;
    PushButton *m_btnSave = nullptr;
    bool m_uiBuilt = false;
    // As the last reply gave them, then as the last accepted save sent them.
    QString m_receivedDay, m_receivedTime;
    QString m_sentDay, m_sentTime; // the save waiting for its answer
};
