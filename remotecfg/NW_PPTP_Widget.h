// "PPTP Setup": the camera's PPTP VPN client (switch, server, user name,
// password, MTU), filled from the PPTP block (314) and saved as a PPTPConfig
// text under the same number 314: the wire tells the set from the get. Not
// hosted by the dialog (see NW_AccessPage). GUI thread only.
#pragma once

#include "remotecfg/NW_AccessPage.h"

#include <string>

class QComboBox;
class QLineEdit;

class NW_PPTP_Widget : public NW_AccessPage
{
    Q_OBJECT
public:
    explicit NW_PPTP_Widget(QWidget *parent);

    void onRefreshUI(int cmd) override;

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxStartServer(int index);

protected:
    int blockCommand() const override;
    QString successTitle() const override;
    QString successText() const override;

private:
    QComboBox *m_enableCombo = nullptr;
    QLineEdit *m_serverEdit = nullptr;
    QLineEdit *m_usernameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_mtuEdit = nullptr;
    std::string m_enable, m_server, m_username, m_password, m_mtu;
};
