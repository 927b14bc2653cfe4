/*
 * Builds the DDNS form through AccessPageForm, fills it in onRefreshUI from the DDNS block that
 * RemoteConfigData holds, and on Save copies the form into member strings and a new
 * DdnsConfigBlock for sendSave. The enable switch and the service type combo are kept in step.
 * When a refresh or a type choice moves the switch, it does so under a QSignalBlocker and then
 * calls setControlsEnabled itself. That call greys every field except the switch. The refresh
 * interval travels as text: kIntervals maps a combo index to the seconds string that is sent, and
 * findText maps a received string back to an index.
 */
#include "remotecfg/NW_DDNS_Widget.h"

#include "devconfig/NetworkAccessSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/AccessPageForm.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// The refresh intervals offered, in seconds, by combo index.
const char *const kIntervals[] = {"60", "600", "1200", "1800", "2400", "3000", "3600", "7200"};

} // namespace

NW_DDNS_Widget::NW_DDNS_Widget(QWidget *parent)
    : NW_AccessPage(parent)
    , m_typeName1(QStringLiteral("DynDNS"))
    , m_typeName2(QStringLiteral("No-IP"))
    , m_typeServer1(QStringLiteral("members.dyndns.org"))
    , m_typeServer2(QStringLiteral("dynupdate.no-ip.com"))
{
    AccessPageForm form(this, tr("DDNS Setup"), 550, 340);
    m_enableCombo = form.switchRow(tr("DDNS Function"), "enable");
    // Item order matters: index 0 is the off entry, 1 and 2 are the two known services matched by
    // name when one is chosen, and 3 is picked on refresh for any other server.
    m_typeCombo = form.comboRow(tr("Service Type"),
                                "serviceType",
                                {QCoreApplication::translate("QWidget", "Disable"),
                                 m_typeName1,
                                 m_typeName2,
                                 QCoreApplication::translate("QWidget", "Custom")});
    m_serverEdit = form.editRow(tr("Server Address"), "server", makeLineEdit(form.box(), 127, 200));
    m_domainEdit = form.editRow(tr("Domain"), "domain", makeLineEdit(form.box(), 127, 200));
    QStringList intervals;
    for (const char *seconds : kIntervals)
        intervals << QString::fromLatin1(seconds); // seconds, matched against the camera's value
    m_intervalCombo = form.comboRow(tr("Refresh Interval(s)"), "interval", intervals);
    m_usernameEdit = form.editRow(tr("User Name"), "username", makeLineEdit(form.box(), 63, 200));
    m_passwordEdit = form.editRow(tr("Password"), "password", secretEdit(form.box(), 63, 200));
    m_confirmEdit
            = form.editRow(tr("Confirm Password"), "confirm", secretEdit(form.box(), 63, 200));
    form.finish(tr("Save"));
    // The slot listens to currentIndexChanged, so it also runs when code moves the switch. That is
    // why onRefreshUI and onClickedComboBoxChangeDDNS block its signals while they set it.
    connect(m_enableCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_DDNS_Widget::onClickedComboBoxStartDDNS);
    // activated fires only on an operator's choice, so setting the type index during a refresh
    // does not overwrite the received server with a known one.
    connect(m_typeCombo,
            QOverload<int>::of(&QComboBox::activated),
            this,
            &NW_DDNS_Widget::onClickedComboBoxChangeDDNS);
    connect(form.saveButton(), &QPushButton::clicked, this, &NW_DDNS_Widget::onSaveBtnClicked);
    // Index 1 shows 600 seconds until a refresh finds the camera's value in the list.
    m_intervalCombo->setCurrentIndex(1);
    // Starts with every field disabled, as for a switched-off registration, until the first
    // refresh.
    onClickedComboBoxStartDDNS(0);
}

int NW_DDNS_Widget::blockCommand() const
{
    return CMD_DDNS_CONFIG;
}

QString NW_DDNS_Widget::successTitle() const
{
    return tr("success");
}

std::string NW_DDNS_Widget::freshIntervalOf(int index)
{
    // Example: index 1 gives "600". Index -1 (no selection) or 8 gives an empty string, which the
    // save treats as keeping the previous interval.
    return index >= 0 && index < int(std::size(kIntervals)) ? kIntervals[index] : std::string();
}

void NW_DDNS_Widget::setControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_typeCombo,
                                                       m_serverEdit,
                                                       m_domainEdit,
                                                       m_intervalCombo,
                                                       m_usernameEdit,
                                                       m_passwordEdit,
                                                       m_confirmEdit})
        w->setEnabled(enabled);
}

void NW_DDNS_Widget::onRefreshUI(int)
{
    const DdnsConfigBlock &d = RemoteConfigData::instance()->ddns;
    // Any value other than "0" or empty counts as on, so "1" and "2" both switch it on.
    const bool on = !(d.m_Enable_DDNSConfig == "0" || d.m_Enable_DDNSConfig.empty());
    const QString server = QString::fromStdString(d.m_Server_DDNSConfig);
    {
        // Blocked so onClickedComboBoxStartDDNS does not run; setControlsEnabled below does that
        // work once.
        const QSignalBlocker blockEnable(m_enableCombo);
        m_enableCombo->setCurrentIndex(on ? 1 : 0);
    }
    // The service the server belongs to; a server of neither is "Custom".
    m_typeCombo->setCurrentIndex(!on                       ? 0
                                 : server == m_typeServer1 ? 1
                                 : server == m_typeServer2 ? 2
                                                           : 3);
    setControlsEnabled(on);
    m_enable = on ? "1" : "0";
    m_serverEdit->setText(server);
    m_domainEdit->setText(QString::fromStdString(d.m_Domain_DDNSConfig));
    m_freshInterval = d.m_FreshInterval_DDNSConfig;
    const int interval = m_intervalCombo->findText(QString::fromStdString(m_freshInterval));
    // A received interval that is not among the offered ones leaves the combo at its previous
    // index.
    if (interval >= 0)
        m_intervalCombo->setCurrentIndex(interval);
    m_usernameEdit->setText(QString::fromStdString(d.m_Username_DDNSConfig));
    m_passwordEdit->setText(QString::fromStdString(d.m_Password_DDNSConfig));
    // The confirmation gets the same password, so an untouched form passes the equality check on
    // Save.
    m_confirmEdit->setText(m_passwordEdit->text());
}

void NW_DDNS_Widget::onClickedComboBoxStartDDNS(int index)
{
    // Index 0 is off and any other index enables the fields. The type combo is not moved, so
    // switching on keeps whichever type was shown.
    setControlsEnabled(index != 0);
}

void NW_DDNS_Widget::onClickedComboBoxChangeDDNS(int index)
{
    // Matched by item text, so choosing Custom or Disable leaves the server edit as typed.
    const QString name = m_typeCombo->itemText(index);
    if (name == m_typeName1)
        m_serverEdit->setText(m_typeServer1);
    else if (name == m_typeName2)
        m_serverEdit->setText(m_typeServer2);
    // Any service entry turns the switch on; the blocker keeps the switch's own slot from running
    // a second time.
    const bool on = index != 0;
    {
        const QSignalBlocker blockEnable(m_enableCombo);
        m_enableCombo->setCurrentIndex(on ? 1 : 0);
    }
    setControlsEnabled(on);
    m_enable = on ? "1" : "0";
}

void NW_DDNS_Widget::onSaveBtnClicked()
{
    // Checked first: on a mismatch nothing is copied or sent, and the members keep their last
    // values.
    if (m_passwordEdit->text() != m_confirmEdit->text()) {
        showConfigMessage(this, tr("Error"), tr("Two cipher inconsistencies"));
        return;
    }
    m_enable = m_enableCombo->currentIndex() != 0 ? "1" : "0";
    m_server = m_serverEdit->text().toStdString();
    m_domain = m_domainEdit->text().toStdString();
    m_username = m_usernameEdit->text().toStdString();
    m_password = m_passwordEdit->text().toStdString();
    m_ddnsTypeList = RemoteConfigData::instance()->ddns.m_DdnsTypeList_DDNSConfig;
    // An empty result (no selection) keeps the previous m_freshInterval.
    const std::string interval = freshIntervalOf(m_intervalCombo->currentIndex());
    if (!interval.empty())
        m_freshInterval = interval;
    // A new block carries only what this form sends. The RemoteConfigData cache is not written
    // here.
    DdnsConfigBlock values;
    values.m_Enable_DDNSConfig = m_enable;
    values.m_Server_DDNSConfig = m_server;
    values.m_Domain_DDNSConfig = m_domain;
    values.m_Username_DDNSConfig = m_username;
    values.m_Password_DDNSConfig = m_password;
    values.m_FreshInterval_DDNSConfig = m_freshInterval;
    values.m_DdnsTypeList_DDNSConfig = m_ddnsTypeList;
    sendSave(CMD_SET_DDNS_CONFIG, buildDDNSConfigText(values));
}
