/*
 * Edits the camera's management-platform access settings. onRefreshUI copies the cache's platform
 * block into the form, onClickedComboBoxChangeAuth ties the inputs' enabled state to the switch,
 * and onSaveBtnClicked sends the form as PlatformConfig text.
 */
#include "remotecfg/NW_PlatformJoin_Widget.h"

#include "devconfig/NetworkAccessSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/AccessPageForm.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

NW_PlatformJoin_Widget::NW_PlatformJoin_Widget(QWidget *parent)
    : NW_AccessPage(parent)
{
    AccessPageForm form(this, tr("Platform Setup"));
    m_enableCombo = form.switchRow(tr("Platform Access"), "enable");
    m_serverEdit = form.editRow(tr("Server Address"), "server", makeLineEdit(form.box(), 127, 200));
    m_portEdit = form.editRow(
            tr("Port"), "port", makeLineEdit(form.box(), 5, 200, makeNumberValidator(nullptr)));
    m_usernameEdit = form.editRow(tr("User Name"), "username", makeLineEdit(form.box(), 63, 200));
    m_passwordEdit = form.editRow(tr("Password"), "password", secretEdit(form.box(), 63, 200));
    form.finish(tr("Save"));
    connect(m_enableCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_PlatformJoin_Widget::onClickedComboBoxChangeAuth);
    connect(form.saveButton(),
            &QPushButton::clicked,
            this,
            &NW_PlatformJoin_Widget::onSaveBtnClicked);
    // Called once so the inputs start disabled and m_enable starts at "0" before any refresh.
    onClickedComboBoxChangeAuth(0);
}

int NW_PlatformJoin_Widget::blockCommand() const
{
    return CMD_PLATFORM_CONFIG;
}

QString NW_PlatformJoin_Widget::successTitle() const
{
    return tr("Successe");
}

QString NW_PlatformJoin_Widget::successText() const
{
    return tr("Configuration successe");
}

void NW_PlatformJoin_Widget::onRefreshUI(int)
{
    const PlatformConfigBlock &p = RemoteConfigData::instance()->platform;
    // Only "0" or an empty value counts as off; any other value selects index 1.
    const int index = p.m_Enable_NadrixConfig == "0" || p.m_Enable_NadrixConfig.empty() ? 0 : 1;
    m_enableCombo->setCurrentIndex(index);
    // It is called explicitly because setCurrentIndex does not emit when the index is already 1 or
    // 0, and the inputs' enabled state must still match.
    onClickedComboBoxChangeAuth(index);
    m_serverEdit->setText(QString::fromStdString(p.m_Server_NadrixConfig));
    m_portEdit->setText(QString::fromStdString(p.m_Port_NadrixConfig));
    m_usernameEdit->setText(QString::fromStdString(p.m_Username_NadrixConfig));
    m_passwordEdit->setText(QString::fromStdString(p.m_Password_NadrixConfig));
}

void NW_PlatformJoin_Widget::onClickedComboBoxChangeAuth(int index)
{
    const bool on = index != 0;
    // Any non-zero index is mapped to 1, and the combo is moved only when it differs, so a call
    // from its own signal does not recurse.
    if (m_enableCombo->currentIndex() != (on ? 1 : 0))
        m_enableCombo->setCurrentIndex(on ? 1 : 0);
    for (QLineEdit *edit : {m_serverEdit, m_portEdit, m_usernameEdit, m_passwordEdit})
        edit->setEnabled(on);
    m_enable = on ? "1" : "0";
}

void NW_PlatformJoin_Widget::onSaveBtnClicked()
{
    // The switch is taken from the combo at save time.
    m_enable = m_enableCombo->currentIndex() != 0 ? "1" : "0";
    m_server = m_serverEdit->text().toStdString();
    m_port = m_portEdit->text().toStdString();
    m_username = m_usernameEdit->text().toStdString();
    m_password = m_passwordEdit->text().toStdString();
    PlatformConfigBlock values;
    values.m_Enable_NadrixConfig = m_enable;
    values.m_Server_NadrixConfig = m_server;
    values.m_Port_NadrixConfig = m_port;
    values.m_Username_NadrixConfig = m_username;
    values.m_Password_NadrixConfig = m_password;
    // The save uses CMD_SET_PLATFORM_CONFIG, which differs from the CMD_PLATFORM_CONFIG block that
    // blockCommand names for reading.
    sendSave(CMD_SET_PLATFORM_CONFIG, buildPlatformConfigText(values));
}
