/*
 * Builds the Ethernet form lazily on the first onRefreshUI that has a capability copy. The all-net
 * switch and the MTU edit are added only where their capability flags allow. The form is then
 * filled from the shared LAN block. onSaveBtnClicked checks the MAC, then the five addresses in
 * order, then the MTU, and stops at the first bad value with an error box. Only after that does it
 * ask before the network restart, keep the block in m_sent and send the built LANConfig text, so
 * that saveAnswered can copy the sent values into the cache once the camera accepts.
 * setDevCapability must come before a refresh or a save, since both return early without m_devCap.
 */
#include "remotecfg/NW_Ethernet_Widget.h"

#include "common/Ipv4Text.h"
#include "common/LogCategories.h"
#include "devconfig/DevCapability.h"
#include "devconfig/NetworkSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <cctype>
#include <utility>

namespace {

// The edit text as UTF-8 bytes, the form every address member is kept in.
std::string utf8(const QLineEdit *edit)
{
    return edit->text().toUtf8().toStdString();
}

} // namespace

NW_Ethernet_Widget::NW_Ethernet_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

NW_Ethernet_Widget::~NW_Ethernet_Widget() = default;

void NW_Ethernet_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "NW_Ethernet_Widget getRemoteConfigCmd=");
    m_loginHandle = loginHandle;
    // Only requests the LAN block; building and filling the form is left to onRefreshUI.
    requestBlock(CMD_LAN_CONFIG);
}

int NW_Ethernet_Widget::setDevCapability(const DevCapability *capability)
{
    // The page keeps its own copy in m_devCap, which initUI and the save read for the optional
    // rows.
    return copyCapability(capability, m_devCap);
}

void NW_Ethernet_Widget::initUI()
{
    ConfigGroup group = makeConfigGroup(this, tr("Ethernet Setup"), 550, 260);
    m_groupBox = group.box;
    group.grid->setContentsMargins(20, 0, 100, 0);
    m_macEdit = makeLineEdit(m_groupBox, 31, 200);
    group.addRow(tr("MAC Address"), m_macEdit);
    // Without this flag m_allNetCombo stays null, and every later use checks it before touching
    // it.
    if (m_devCap->ALL_NET_CONNECT) {
        m_allNetCombo = makeSwitchCombo(m_groupBox);
        group.addRow(tr("ALL NET Connect"), m_allNetCombo);
    }
    m_dhcpCombo = makeSwitchCombo(m_groupBox);
    group.addRow(tr("DHCP Function"), m_dhcpCombo);
    m_ipEdit = makeLineEdit(m_groupBox, 31, 200, makeIpv4Validator(nullptr));
    group.addRow(tr("IP Address"), m_ipEdit);
    m_gatewayEdit = makeLineEdit(m_groupBox, 0, 200, makeIpv4Validator(nullptr));
    group.addRow(tr("Gateway"), m_gatewayEdit);
    m_netmaskEdit = makeLineEdit(m_groupBox, 0, 200, makeIpv4Validator(nullptr));
    group.addRow(tr("Net Mask"), m_netmaskEdit);
    m_dns1Edit = makeLineEdit(m_groupBox, 0, 200, makeIpv4Validator(nullptr));
    group.addRow(tr("DNS1"), m_dns1Edit);
    m_dns2Edit = makeLineEdit(m_groupBox, 0, 200, makeIpv4Validator(nullptr));
    group.addRow(tr("DNS2"), m_dns2Edit);
    if (m_devCap->NETWORK_MTU_ADD) {
        m_mtuEdit = makeLineEdit(m_groupBox, 0, 200, makeNumberValidator(nullptr));
        group.addRow(tr("MTU"), m_mtuEdit);
    }
    group.addSpacerColumn();
    // Pairs whose widget is null (optional rows not built) are skipped, so object names exist only
    // for rows on the form.
    for (auto named : {std::make_pair<QWidget *, const char *>(m_macEdit, "macAddress"),
                       {m_allNetCombo, "allNet"},
                       {m_dhcpCombo, "dhcp"},
                       {m_ipEdit, "ipAddress"},
                       {m_gatewayEdit, "gateway"},
                       {m_netmaskEdit, "netMask"},
                       {m_dns1Edit, "dns1"},
                       {m_dns2Edit, "dns2"},
                       {m_mtuEdit, "mtu"}})
        if (named.first)
            named.first->setObjectName(QLatin1String(named.second));

    m_saveButton = makeSkinButton(this, tr("Save"));
    m_saveButton->setObjectName(QStringLiteral("save"));
    layOutConfigPage(this, {m_groupBox, m_saveButton});

    connect(m_saveButton, &QPushButton::clicked, this, &NW_Ethernet_Widget::onSaveBtnClicked);
    connect(m_dhcpCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_Ethernet_Widget::onClickedComboBoxStartDHCP);
    if (m_allNetCombo)
        connect(m_allNetCombo,
                QOverload<int>::of(&QComboBox::currentIndexChanged),
                this,
                &NW_Ethernet_Widget::onClickedComboBoxAllNet);
}

void NW_Ethernet_Widget::setAddressEditsEnabled(bool enabled)
{
    // The MAC edit, the switches and the MTU stay enabled; only the addresses DHCP would assign
    // are toggled.
    for (QLineEdit *edit : {m_ipEdit, m_netmaskEdit, m_gatewayEdit, m_dns1Edit, m_dns2Edit})
        edit->setEnabled(enabled);
}

void NW_Ethernet_Widget::onRefreshUI()
{
    if (!m_devCap)
        return;
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const LanConfigBlock &lan = RemoteConfigData::instance()->lan;
    // Only the exact text "0" means a fixed address. Any other value, empty included, selects DHCP
    // and disables the address edits.
    const bool fixedAddress = lan.m_DHCP_LANConfig == "0";
    // Not signal-blocked: a changed index also runs onClickedComboBoxStartDHCP and sets m_dhcp.
    // The explicit call below covers the case where the index stays the same and no signal fires.
    m_dhcpCombo->setCurrentIndex(fixedAddress ? 0 : 1);
    setAddressEditsEnabled(fixedAddress);
    if (m_allNetCombo)
        m_allNetCombo->setCurrentIndex(lan.m_AllNetConnectEnable_LANConfig == "0" ? 0 : 1);
    auto show = [](QLineEdit *edit, const std::string &value) {
        edit->setText(QString::fromStdString(value));
    };
    show(m_macEdit, lan.m_MacAddress_LANConfig);
    show(m_ipEdit, lan.m_IPAddress_LANConfig);
    show(m_netmaskEdit, lan.m_Netmask_LANConfig);
    show(m_gatewayEdit, lan.m_Gateway_LANConfig);
    show(m_dns1Edit, lan.m_DNS1_LANConfig);
    show(m_dns2Edit, lan.m_DNS2_LANConfig);
    if (m_mtuEdit)
        show(m_mtuEdit, lan.m_MTU_LANConfig);
}

void NW_Ethernet_Widget::onClickedComboBoxStartDHCP(int index)
{
    // Index 0 is a fixed address. Any other index means DHCP, which disables the address edits.
    const bool dhcp = index != 0;
    setAddressEditsEnabled(!dhcp);
    m_dhcp = dhcp ? "1" : "0";
}

void NW_Ethernet_Widget::onClickedComboBoxAllNet(int index)
{
    // Ignored without the capability or before a capability copy exists; otherwise the choice is
    // recorded as "1" or "0".
    if (!m_devCap || !m_devCap->ALL_NET_CONNECT)
        return;
    m_allNetConnect = index != 0 ? "1" : "0";
}

bool NW_Ethernet_Widget::saveAnswered(int cmd, bool accepted)
{
    // Only an accepted set answer touches the cache; a rejection or any other command leaves the
    // received values there.
    if (cmd == CMD_SET_LAN_CONFIG && accepted) {
        LanConfigBlock &lan = RemoteConfigData::instance()->lan;
        // Seven fields go back from device bytes. The all-net switch and the MTU are not written
        // into the cache.
        for (auto field : {&LanConfigBlock::m_MacAddress_LANConfig,
                           &LanConfigBlock::m_DHCP_LANConfig,
                           &LanConfigBlock::m_IPAddress_LANConfig,
                           &LanConfigBlock::m_Netmask_LANConfig,
                           &LanConfigBlock::m_Gateway_LANConfig,
                           &LanConfigBlock::m_DNS1_LANConfig,
                           &LanConfigBlock::m_DNS2_LANConfig})
            lan.*field = RemoteConfigData::fieldOfDeviceBytes(m_sent.*field);
    }
    return false; // the dialog goes on with the network restart
}

bool NW_Ethernet_Widget::checkIpAddress(const QString &text, bool allowZero)
{
    quint32 value = 0;
    if (!parseIpv4(text, &value))
        return false;
    return (value >> 24) != 0 && ((value & 0xFFu) != 0 || allowZero);
}

bool NW_Ethernet_Widget::checkMacAddress(const QString &text)
{
    // Each colon must follow exactly two digits, counted since the previous colon.
    // "00:1A:2B:3C:4D:5E" passes, while "0:01A:2B:3C:4D:5E" has the right length but fails at its
    // first colon.
    if (text.size() != 17)
        return false;
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(':')) {
            if (digits != 2)
                return false;
            digits = 0;
        } else if (std::isxdigit(static_cast<unsigned char>(c.toLatin1())) && c.unicode() < 128) {
            ++digits;
        } else {
            return false;
        }
    }
    return true;
}

bool NW_Ethernet_Widget::fail(const char *message)
{
    // The message is translated here, so callers pass texts marked with QT_TR_NOOP. The false
    // result lets a check return through it directly.
    showConfigMessage(this, tr("Error"), tr(message));
    return false;
}

void NW_Ethernet_Widget::onSaveBtnClicked()
{
    // Nothing to save before the form and the capability copy exist.
    if (!m_devCap || !m_uiBuilt)
        return;
    // Taken before the check: a rejected MAC stays in m_mac, but nothing is sent.
    m_mac = utf8(m_macEdit);
    if (!checkMacAddress(m_macEdit->text()))
        return void(fail(QT_TR_NOOP("Illegal mac address")));
    // The addresses in the order they are checked; the first failing one
    // names itself. Under DHCP the edits are disabled: the camera's own
    // addresses go back unchecked (they are not the operator's to fix).
    const LanConfigBlock &stored = RemoteConfigData::instance()->lan;
    const struct
    {
        QLineEdit *edit;
        std::string *value;
        const std::string *received;
        bool allowZero;
        const char *message;
    } addresses[] = {
            {m_ipEdit,
             &m_ip,
             &stored.m_IPAddress_LANConfig,
             false,
             QT_TR_NOOP("Illegal IP address")},
            {m_netmaskEdit,
             &m_netmask,
             &stored.m_Netmask_LANConfig,
             true,
             QT_TR_NOOP("Illegal subnet mask")},
            {m_gatewayEdit,
             &m_gateway,
             &stored.m_Gateway_LANConfig,
             false,
             QT_TR_NOOP("Illegal gateway address")},
            {m_dns1Edit, &m_dns1, &stored.m_DNS1_LANConfig, false, QT_TR_NOOP("Illegal dns1")},
            {m_dns2Edit, &m_dns2, &stored.m_DNS2_LANConfig, false, QT_TR_NOOP("Illegal dns2")},
    };
    for (const auto &address : addresses) {
        // When the edit cannot be changed, the cached value in device bytes is used and no check
        // runs for that entry.
        if (!operatorCanChange(address.edit, this)) {
            *address.value = RemoteConfigData::deviceBytes(*address.received);
            continue;
        }
        *address.value = utf8(address.edit);
        // Only the subnet mask may end in 0; the IP, gateway and DNS entries must not.
        if (!checkIpAddress(address.edit->text(), address.allowZero))
            return void(fail(address.message));
    }
    // Read from the combo at save time rather than relying on the slot's last value.
    m_dhcp = m_dhcpCombo->currentIndex() != 0 ? "1" : "0";
    if (m_devCap->ALL_NET_CONNECT && m_allNetCombo)
        m_allNetConnect = m_allNetCombo->currentIndex() != 0 ? "1" : "0";
    if (m_devCap->NETWORK_MTU_ADD && m_mtuEdit) {
        const int mtu = leadingNumber(m_mtuEdit->text());
        // Example: 1400 passes and is stored as "1400", while 575 or 1501 stops the save with the
        // range message.
        if (mtu < 576 || mtu > 1500)
            return void(fail(QT_TR_NOOP("MTU can only be between 576 and 1500")));
        m_mtu = std::to_string(mtu); // the number that passed, not the typed text
    }

    // If the operator declines, nothing is sent, and the cache and m_sent stay untouched even
    // though the members already hold the checked values.
    if (!askBeforeNetworkRestart())
        return;

    // m_allNetConnect and m_mtu are set above only under their flags; otherwise they keep whatever
    // they held before.
    LanConfigBlock values;
    values.m_MacAddress_LANConfig = m_mac;
    values.m_DHCP_LANConfig = m_dhcp;
    values.m_AllNetConnectEnable_LANConfig = m_allNetConnect;
    values.m_MTU_LANConfig = m_mtu;
    values.m_IPAddress_LANConfig = m_ip;
    values.m_Netmask_LANConfig = m_netmask;
    values.m_Gateway_LANConfig = m_gateway;
    values.m_DNS1_LANConfig = m_dns1;
    values.m_DNS2_LANConfig = m_dns2;
    const QString sentAddress = QString::fromStdString(m_ip);
    // Compared as text with the address in the capability copy. A different address is recorded
    // for the dialog, while the same address clears it.
    m_changedAddress
            = sentAddress != QString::fromLatin1(m_devCap->address) ? sentAddress : QString();
    // Set just before sending, so the next saveAnswered copies exactly this save.
    m_sent = values;
    saveConfig(CMD_SET_LAN_CONFIG,
               buildLANConfigText(
                       values, m_devCap->ALL_NET_CONNECT != 0, m_devCap->NETWORK_MTU_ADD != 0));
}
