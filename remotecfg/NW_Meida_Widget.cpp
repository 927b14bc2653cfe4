/*
 * Builds the media stream form on the first onRefreshUI and fills it from the shared media stream
 * block. Unlike the Ethernet page, it works without a capability copy, in which case the packet
 * size row is simply left out. The authentication switch enables or disables the access fields.
 * onSaveBtnClicked checks the three ports in order and then the packet size, and asks before the
 * network restart. Only after that does it write the members, keep the block in m_sent and send
 * the text. saveAnswered copies m_sent into the cache once the camera accepts.
 */
#include "remotecfg/NW_Meida_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapability.h"
#include "devconfig/NetworkSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <utility>

NW_Meida_Widget::NW_Meida_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

NW_Meida_Widget::~NW_Meida_Widget() = default;

void NW_Meida_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "NW_Meida_Widget getRemoteConfigCmd=");
    m_loginHandle = loginHandle;
    requestBlock(CMD_MEDIA_STREAM_CONFIG);
}

int NW_Meida_Widget::setDevCapability(const DevCapability *capability)
{
    return copyCapability(capability, m_devCap);
}

void NW_Meida_Widget::initUI()
{
    ConfigGroup group = makeConfigGroup(this, tr("MediaStream Setup"), 640, 300);
    m_groupBox = group.box;
    group.grid->setContentsMargins(10, 0, 60, 0);
    // Every numeric edit gets the number validator and the same width. Its initial text shows
    // until a refresh replaces it.
    auto portEdit = [this](const QString &initial) {
        QLineEdit *edit = makeLineEdit(m_groupBox, 31, 200, makeNumberValidator(nullptr));
        edit->setText(initial);
        return edit;
    };
    m_authCombo = makeSwitchCombo(m_groupBox);
    group.addRow(tr("Authentication"), m_authCombo);
    m_videoPortEdit = portEdit(tr("554"));
    group.addRow(tr("Media Access Port(554,1000-65535)"), m_videoPortEdit);
    // A single item, so index 0 is TCP and the only valid selection.
    m_protocolCombo = new QComboBox(m_groupBox);
    m_protocolCombo->addItem(QCoreApplication::translate("QWidget", "TCP"));
    m_protocolCombo->setFixedWidth(200);
    group.addRow(tr("Media Access Protocol"), m_protocolCombo);
    m_ptzPortEdit = portEdit(tr("8091"));
    group.addRow(tr("PTZ Control Port(8091,1000-65535)"), m_ptzPortEdit);
    m_webPortEdit = portEdit(tr("80"));
    group.addRow(tr("Web Access Port(80,1000-65535)"), m_webPortEdit);
    // Without the capability copy or the flag, m_packetSizeEdit stays null, and the refresh, save,
    // answer and Default paths all check it.
    if (m_devCap && m_devCap->RTP_PACKET_SIZE_ADD) {
        m_packetSizeEdit = portEdit(tr("8192"));
        group.addRow(tr("RTP pack size"), m_packetSizeEdit);
    }
    group.addSpacerColumn();
    for (auto named : {std::make_pair<QWidget *, const char *>(m_authCombo, "auth"),
                       {m_videoPortEdit, "mediaPort"},
                       {m_protocolCombo, "protocol"},
                       {m_ptzPortEdit, "ptzPort"},
                       {m_webPortEdit, "webPort"},
                       {m_packetSizeEdit, "packetSize"}})
        if (named.first)
            named.first->setObjectName(QLatin1String(named.second));

    ButtonHolder buttons = makeButtonHolder(this);
    buttons.addStretch(1);
    m_defaultButton = buttons.addButton(tr("Default"), "default");
    buttons.addStretch(1);
    m_saveButton = buttons.addButton(tr("Save"), "save");
    buttons.addStretch(16);
    layOutConfigPage(this, {m_groupBox, buttons.widget});

    // Not blocked during a refresh: a changed auth index also runs onClickedComboBoxChangeAuth,
    // which repeats the enabling and sets m_auth.
    connect(m_authCombo,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &NW_Meida_Widget::onClickedComboBoxChangeAuth);
    connect(m_defaultButton,
            &QPushButton::clicked,
            this,
            &NW_Meida_Widget::onDefaultParameterBtnClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &NW_Meida_Widget::onSaveBtnClicked);
}

void NW_Meida_Widget::setAccessEnabled(bool enabled)
{
    // The auth switch and the packet size edit stay enabled; only the four access fields follow
    // authentication.
    m_videoPortEdit->setEnabled(enabled);
    m_protocolCombo->setEnabled(enabled);
    m_ptzPortEdit->setEnabled(enabled);
    m_webPortEdit->setEnabled(enabled);
}

void NW_Meida_Widget::onRefreshUI()
{
    const MediaStreamBlock &block = RemoteConfigData::instance()->mediaStream;
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    // Only "0" means off. Any other value, empty included, counts as on and enables the access
    // fields.
    const bool authOff = block.m_Auth_StreamAccess == "0";
    m_authCombo->setCurrentIndex(authOff ? 0 : 1);
    setAccessEnabled(!authOff);
    m_auth = authOff ? "0" : "1";
    m_videoPortEdit->setText(QString::fromStdString(block.m_VideoPort_StreamAccess));
    // Only TCP is offered: any other protocol shows no item.
    m_protocolCombo->setCurrentIndex(block.m_RTPOverRTSP_StreamAccess == "1" ? 0 : -1);
    m_ptzPortEdit->setText(QString::fromStdString(block.m_PTZPort_StreamAccess));
    m_webPortEdit->setText(QString::fromStdString(block.m_WEBPort_StreamAccess));
    if (m_packetSizeEdit)
        m_packetSizeEdit->setText(QString::fromStdString(block.m_RTPPacketSize_StreamAccess));
}

void NW_Meida_Widget::onClickedComboBoxChangeAuth(int index)
{
    setAccessEnabled(index != 0);
    m_auth = index != 0 ? "1" : "0";
}

void NW_Meida_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    const MediaStreamBlock &stored = RemoteConfigData::instance()->mediaStream;
    // The ports as their labels give them; a port outside would leave the
    // camera unreachable, so nothing is sent. While authentication is off the
    // access fields are disabled: they go back as the camera gave them.
    const bool access = operatorCanChange(m_videoPortEdit, this);
    const struct
    {
        QLineEdit *edit;
        QString label;
        int fixed;
        const std::string *stored;
        std::string *out;
    } ports[] = {
            {m_videoPortEdit,
             tr("Media Access Port(554,1000-65535)"),
             554,
             &stored.m_VideoPort_StreamAccess,
             &m_videoPort},
            {m_ptzPortEdit,
             tr("PTZ Control Port(8091,1000-65535)"),
             8091,
             &stored.m_PTZPort_StreamAccess,
             &m_ptzPort},
            {m_webPortEdit,
             tr("Web Access Port(80,1000-65535)"),
             80,
             &stored.m_WEBPort_StreamAccess,
             &m_webPort},
    };
    // Results are collected locally. A failed check or a declined question therefore leaves
    // m_videoPort and the other members as they were.
    std::string values[3];
    for (int i = 0; i < 3; ++i) {
        if (!operatorCanChange(ports[i].edit, this)) {
            values[i] = RemoteConfigData::deviceBytes(*ports[i].stored);
            continue;
        }
        int port = 0;
        // A failed port check ends the save before anything is written or sent.
        if (!requirePortField(this, ports[i].edit, ports[i].label, ports[i].fixed, port))
            return;
        // The number that passed is sent, reformatted, rather than the typed text.
        values[i] = std::to_string(port);
    }
    const bool withPacketSize = m_packetSizeEdit != nullptr;
    std::string packetSize;
    if (withPacketSize) {
        // Any whole number; the camera's limits 576..65536 are applied.
        int size = 0;
        if (!requireNumberField(
                    this, m_packetSizeEdit, tr("RTP pack size"), 0, kLargestNumberField, size))
            return;
        // Example: 100 is raised to 576 and 70000 is lowered to 65536, while 8192 goes through
        // unchanged.
        packetSize = std::to_string(qBound(576, size, 65536));
    }
    if (!askBeforeNetworkRestart())
        return;
    // Only after the operator has agreed do the checked ports reach the members.
    for (int i = 0; i < 3; ++i)
        *ports[i].out = values[i];
    m_auth = m_authCombo->currentIndex() != 0 ? "1" : "0";
    // Only TCP is offered: another protocol of the camera goes back as it is.
    m_rtpOverRtsp = access && m_protocolCombo->currentIndex() == 0
                            ? "1"
                            : RemoteConfigData::deviceBytes(stored.m_RTPOverRTSP_StreamAccess);
    if (withPacketSize) {
        m_packetSize = packetSize;
        // The edit is rewritten with the bounded value, so the form shows what is sent.
        m_packetSizeEdit->setText(QString::fromStdString(m_packetSize));
    }
    MediaStreamBlock block;
    block.m_Auth_StreamAccess = m_auth;
    block.m_VideoPort_StreamAccess = m_videoPort;
    block.m_RTPOverRTSP_StreamAccess = m_rtpOverRtsp;
    block.m_PTZPort_StreamAccess = m_ptzPort;
    block.m_WEBPort_StreamAccess = m_webPort;
    block.m_RTPPacketSize_StreamAccess = m_packetSize;
    // Kept so saveAnswered can copy exactly this save into the cache.
    m_sent = block;
    saveConfig(CMD_SET_MEDIA_STREAM_CONFIG, buildMediaStreamConfigText(block, withPacketSize));
}

bool NW_Meida_Widget::saveAnswered(int cmd, bool accepted)
{
    // Five fields go back through fieldOfDeviceBytes. The packet size is copied as it is, and only
    // when its row exists.
    if (cmd == CMD_SET_MEDIA_STREAM_CONFIG && accepted) {
        MediaStreamBlock &stored = RemoteConfigData::instance()->mediaStream;
        for (auto field : {&MediaStreamBlock::m_Auth_StreamAccess,
                           &MediaStreamBlock::m_VideoPort_StreamAccess,
                           &MediaStreamBlock::m_RTPOverRTSP_StreamAccess,
                           &MediaStreamBlock::m_PTZPort_StreamAccess,
                           &MediaStreamBlock::m_WEBPort_StreamAccess})
            stored.*field = RemoteConfigData::fieldOfDeviceBytes(m_sent.*field);
        if (m_packetSizeEdit)
            stored.m_RTPPacketSize_StreamAccess = m_sent.m_RTPPacketSize_StreamAccess;
    }
    return false; // the dialog goes on with the network restart
}

void NW_Meida_Widget::onDefaultParameterBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // The form only: nothing goes to the camera until Save.
    m_authCombo->setCurrentIndex(1);
    m_videoPortEdit->setText(QStringLiteral("554"));
    m_protocolCombo->setCurrentIndex(0);
    m_ptzPortEdit->setText(QStringLiteral("8091"));
    m_webPortEdit->setText(QStringLiteral("80"));
    // The 8192 default applies only where the packet size row was built.
    if (m_devCap && m_devCap->RTP_PACKET_SIZE_ADD && m_packetSizeEdit)
        m_packetSizeEdit->setText(QStringLiteral("8192"));
}
