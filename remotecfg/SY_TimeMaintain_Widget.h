// "Regular Maintain" (page 505): whether the camera carries out its regular
// maintenance, on which day (0 Monday ... 6 Sunday, 7 every day) and at
// which time, from block 206, saved with 228. GUI thread only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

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
};
