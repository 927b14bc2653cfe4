// "Devices Language" (page 502): the camera's language (simplified Chinese,
// traditional Chinese, English) from block 205, saved with 227. GUI thread
// only.
#pragma once

#include "remotecfg/RemoteCfg_Widget.h"

class PushButton;
class QComboBox;

class SY_DevLanguage_Widget : public RemoteCfg_Widget
{
    Q_OBJECT
public:
    explicit SY_DevLanguage_Widget(QWidget *parent);
    ~SY_DevLanguage_Widget() override;

    void getRemoteConfigCmd(int loginHandle) override;
    bool saveAnswered(int cmd, bool accepted) override;
    // Reply 205; false when its root is not MiscConfig.
    bool parseMiscConfig(const char *xml);

public slots:
    void onLanguageSetBtnClicked();

private:
    void initUI();

    QComboBox *m_cbxLanguage = nullptr;
    PushButton *m_btnSave = nullptr;
    bool m_uiBuilt = false;
};
