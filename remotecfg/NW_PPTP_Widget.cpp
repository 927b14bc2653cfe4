/*
 * Edits the camera's PPTP client settings. onRefreshUI fills the form from the cache's pptp block,
 * onClickedComboBoxStartServer keeps the four inputs enabled only while the switch is on, and
 * onSaveBtnClicked sends the form as PPTPConfig text.
 */
#include "remotecfg/NW_PPTP_Widget.h"

#include "devconfig/NetworkAccessSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/AccessPageForm.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

NW_PPTP_Widget::NW_PPTP_Widget(QWidget *parent)
    : NW_AccessPage(parent)
{
    AccessPageForm form(this, tr("PPTP Setup"));
    m_enableCombo = form.switchRow(tr("PPTP Function"), "enable");
    m_serverEdit = form.editRow(tr("Server Address"), "server", makeLineEdit(form.box(), 127, 200));
    m_usernameEdit = form.editRow(tr("User Name"), "username", makeLineEdit(form.box(), 63, 200));
    m_passwordEdit = form.editRow(tr("Password"), "password", secretEdit(form.box(), 63, 200));
    m_mtuEdit = form.editRow(
            tr("MTU"), "mtu", makeLineEdit(form.box(), 5, 200, makeNumberValidator(nullptr)));
    form.finish(tr("Save"));
    connect(m_enableCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_PPTP_Widget::onClickedComboBoxStartServer);
    connect(form.saveButton(), &QPushButton::clicked, this, &NW_PPTP_Widget::onSaveBtnClicked);
    // Called once so the inputs start disabled and m_enable starts at "0" before any refresh.
    onClickedComboBoxStartServer(0);
}

int NW_PPTP_Widget::blockCommand() const
{
    return CMD_PPTP_CONFIG;
}

QString NW_PPTP_Widget::successTitle() const
{
    return tr("Successe");
}

QString NW_PPTP_Widget::successText() const
{
    return tr("Configuration successe");
}

void NW_PPTP_Widget::onRefreshUI(int)
{
    const PptpConfigBlock &pptp = RemoteConfigData::instance()->pptp;
    // Only "0" or an empty value counts as off; any other value, such as "1", selects index 1.
    const int index = pptp.m_Enable_PPTPConfig == "0" || pptp.m_Enable_PPTPConfig.empty() ? 0 : 1;
    m_enableCombo->setCurrentIndex(index);
    // It is called explicitly because setCurrentIndex emits no signal when the index is unchanged,
    // and the inputs' enabled state must still follow the new value.
    onClickedComboBoxStartServer(index);
    m_serverEdit->setText(QString::fromStdString(pptp.m_Server_PPTPConfig));
    m_usernameEdit->setText(QString::fromStdString(pptp.m_Username_PPTPConfig));
    m_passwordEdit->setText(QString::fromStdString(pptp.m_Password_PPTPConfig));
    m_mtuEdit->setText(QString::fromStdString(pptp.m_MTU_PPTPConfig));
}

void NW_PPTP_Widget::onClickedComboBoxStartServer(int index)
{
    const bool on = index != 0;
    // Any non-zero index is mapped to 1. The combo is moved only when it differs, so a call made
    // from the combo's own signal does not loop.
    if (m_enableCombo->currentIndex() != (on ? 1 : 0))
        m_enableCombo->setCurrentIndex(on ? 1 : 0);
    for (QLineEdit *edit : {m_serverEdit, m_usernameEdit, m_passwordEdit, m_mtuEdit})
        edit->setEnabled(on);
    m_enable = on ? "1" : "0";
}

void NW_PPTP_Widget::onSaveBtnClicked()
{
    // The switch is read again from the combo rather than trusting m_enable, and the values are
    // sent under the same command that reads the block.
    m_enable = m_enableCombo->currentIndex() != 0 ? "1" : "0";
    m_server = m_serverEdit->text().toStdString();
    m_username = m_usernameEdit->text().toStdString();
    m_password = m_passwordEdit->text().toStdString();
    m_mtu = m_mtuEdit->text().toStdString();
    PptpConfigBlock values;
    values.m_Enable_PPTPConfig = m_enable;
    values.m_Server_PPTPConfig = m_server;
    values.m_Username_PPTPConfig = m_username;
    values.m_Password_PPTPConfig = m_password;
    values.m_MTU_PPTPConfig = m_mtu;
    sendSave(CMD_PPTP_CONFIG, buildPPTPConfigText(values));
}
