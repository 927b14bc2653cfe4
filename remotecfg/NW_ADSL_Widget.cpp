/*
 * Builds the ADSL form, fills it from the cache's ADSL block after the network block's reply, and
 * sends switch, user name and password as an ADSLConfig save. The switch decides whether the three
 * edits are enabled. A save stops when password and confirmation differ.
 */
#include "remotecfg/NW_ADSL_Widget.h"

#include "devconfig/ConfigCommands.h"
#include "devconfig/NetworkAccessSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/AccessPageForm.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

NW_ADSL_Widget::NW_ADSL_Widget(QWidget *parent)
    : NW_AccessPage(parent)
{
    AccessPageForm form(this, tr("ADSL Setup"));
    m_enableCombo = form.switchRow(tr("ADSL Function"), "enable");
    m_usernameEdit = form.editRow(tr("User Name"), "username", makeLineEdit(form.box(), 63, 200));
    m_passwordEdit = form.editRow(tr("Password"), "password", secretEdit(form.box(), 63, 200));
    m_confirmEdit
            = form.editRow(tr("Confirm Password"), "confirm", secretEdit(form.box(), 63, 200));
    form.finish(tr("Save"));
    connect(m_enableCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_ADSL_Widget::onClickedComboBoxStartADSL);
    connect(form.saveButton(), &QPushButton::clicked, this, &NW_ADSL_Widget::onSaveBtnClicked);
    // Called with 0 so the form starts switched off, with its edits disabled, before any reply.
    onClickedComboBoxStartADSL(0);
}

int NW_ADSL_Widget::blockCommand() const
{
    return CMD_NETWORK_CONFIG;
}

void NW_ADSL_Widget::onRefreshUI(int)
{
    const AdslConfigBlock &adsl = RemoteConfigData::instance()->adsl;
    // An empty or "0" field shows off, and any other text, such as "1", shows on.
    const int index = adsl.m_Enable_ADSLConfig == "0" || adsl.m_Enable_ADSLConfig.empty() ? 0 : 1;
    m_enableCombo->setCurrentIndex(index);
    // Called directly because setCurrentIndex emits no signal when the index is unchanged, and the
    // edits must still follow it.
    onClickedComboBoxStartADSL(index);
    m_usernameEdit->setText(QString::fromStdString(adsl.m_Username_ADSLConfig));
    m_passwordEdit->setText(QString::fromStdString(adsl.m_Password_ADSLConfig));
    // The confirmation gets the same password, so an unchanged form passes the match check on
    // save.
    m_confirmEdit->setText(m_passwordEdit->text());
}

void NW_ADSL_Widget::onClickedComboBoxStartADSL(int index)
{
    const bool on = index != 0;
    // Any index other than 0 counts as on. Forcing the combo to 0 or 1 keeps a direct call in step
    // with the combo. The signal this emits re-enters with the same state and sets nothing
    // further.
    if (m_enableCombo->currentIndex() != (on ? 1 : 0))
        m_enableCombo->setCurrentIndex(on ? 1 : 0);
    for (QLineEdit *edit : {m_usernameEdit, m_passwordEdit, m_confirmEdit})
        edit->setEnabled(on);
    m_enable = on ? "1" : "0";
}

void NW_ADSL_Widget::onSaveBtnClicked()
{
    // The check also runs while ADSL is off, so differing disabled edits stop the save.
    if (m_passwordEdit->text() != m_confirmEdit->text()) {
        showConfigMessage(this, tr("Error"), tr("Two cipher inconsistencies"));
        return;
    }
    m_enable = m_enableCombo->currentIndex() != 0 ? "1" : "0";
    m_username = m_usernameEdit->text().toStdString();
    m_password = m_passwordEdit->text().toStdString();
    AdslConfigBlock values;
    values.m_Enable_ADSLConfig = m_enable;
    values.m_Username_ADSLConfig = m_username;
    values.m_Password_ADSLConfig = m_password;
    sendSave(CMD_SET_ADSL_CONFIG, buildADSLConfigText(values));
}
