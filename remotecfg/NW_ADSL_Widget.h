// "ADSL Setup": the camera's ADSL dial-up account (switch, user name,
// password with its confirmation), filled from the network block (300) and
// saved as an ADSLConfig text (330). Not hosted by the dialog (see
// NW_AccessPage). GUI thread only.
#pragma once

#include "remotecfg/NW_AccessPage.h"

#include <string>

class QComboBox;
class QLineEdit;

class NW_ADSL_Widget : public NW_AccessPage
{
    Q_OBJECT
public:
    explicit NW_ADSL_Widget(QWidget *parent);

    void onRefreshUI(int cmd) override;

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxStartADSL(int index);

protected:
    int blockCommand() const override;

private:
    QComboBox *m_enableCombo = nullptr;
    QLineEdit *m_usernameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr;
    std::string m_enable, m_username, m_password;
};
