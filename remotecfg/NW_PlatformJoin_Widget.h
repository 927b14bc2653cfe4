// "Platform Setup": the camera's access to a management platform (switch,
// server, port, user name, password), filled from the platform block (650)
// and saved as a PlatformConfig text (670). Not hosted by the dialog (see
// NW_AccessPage). GUI thread only.
#pragma once

#include "remotecfg/NW_AccessPage.h"

#include <string>

class QComboBox;
class QLineEdit;

class NW_PlatformJoin_Widget : public NW_AccessPage
{
    Q_OBJECT
public:
    explicit NW_PlatformJoin_Widget(QWidget *parent);

    void onRefreshUI(int cmd) override;

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxChangeAuth(int index);

protected:
    int blockCommand() const override;
    QString successTitle() const override;
    QString successText() const override;

private:
    QComboBox *m_enableCombo = nullptr;
    QLineEdit *m_serverEdit = nullptr;
    QLineEdit *m_portEdit = nullptr;
    QLineEdit *m_usernameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    std::string m_enable, m_server, m_port, m_username, m_password;
};
