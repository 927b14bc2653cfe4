// "DDNS Setup": the camera's dynamic DNS registration (switch, service type,
// server, domain, refresh interval, user name, password and its
// confirmation), filled from the DDNS block (311) and saved as a DDNSConfig
// text (331) that sends the device's own service type list back. Choosing a
// known service fills in its server; the first entry of the service list
// switches the registration off. Not hosted by the dialog (see
// NW_AccessPage). GUI thread only.
#pragma once

#include "remotecfg/NW_AccessPage.h"

#include <string>

class QComboBox;
class QLineEdit;

class NW_DDNS_Widget : public NW_AccessPage
{
    Q_OBJECT
public:
    explicit NW_DDNS_Widget(QWidget *parent);

    void onRefreshUI(int cmd) override;

    // The refresh interval (seconds, as sent) of an interval combo index;
    // empty for an index without one.
    static std::string freshIntervalOf(int index);

public slots:
    void onSaveBtnClicked();
    void onClickedComboBoxStartDDNS(int index);
    void onClickedComboBoxChangeDDNS(int index);

protected:
    int blockCommand() const override;
    QString successTitle() const override;

private:
    void setControlsEnabled(bool enabled);

    QComboBox *m_enableCombo = nullptr;
    QComboBox *m_typeCombo = nullptr;
    QLineEdit *m_serverEdit = nullptr;
    QLineEdit *m_domainEdit = nullptr;
    QComboBox *m_intervalCombo = nullptr;
    QLineEdit *m_usernameEdit = nullptr;
    QLineEdit *m_passwordEdit = nullptr;
    QLineEdit *m_confirmEdit = nullptr; // enabled and disabled with the others
    // The two known services: their names in the type combo and their servers.
    QString m_typeName1, m_typeName2;
    QString m_typeServer1, m_typeServer2;
    std::string m_enable, m_server, m_domain, m_username, m_password, m_freshInterval,
            m_ddnsTypeList;
};
