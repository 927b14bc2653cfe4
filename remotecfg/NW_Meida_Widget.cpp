#include "remotecfg/NW_Meida_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/NetworkSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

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
    auto portEdit = [this](const QString &initial) {
        QLineEdit *edit = makeLineEdit(m_groupBox, 31, 200, makeNumberValidator(nullptr));
        edit->setText(initial);
        return edit;
    };
    m_authCombo = makeSwitchCombo(m_groupBox);
    group.addRow(tr("Authentication"), m_authCombo);
    m_videoPortEdit = portEdit(tr("554"));
    group.addRow(tr("Media Access Port(554,1000-65535)"), m_videoPortEdit);
    m_protocolCombo = new QComboBox(m_groupBox);
    m_protocolCombo->addItem(QCoreApplication::translate("QWidget", "TCP"));
    m_protocolCombo->setFixedWidth(200);
    group.addRow(tr("Media Access Protocol"), m_protocolCombo);
    m_ptzPortEdit = portEdit(tr("8091"));
    group.addRow(tr("PTZ Control Port(8091,1000-65535)"), m_ptzPortEdit);
    m_webPortEdit = portEdit(tr("80"));
    group.addRow(tr("Web Access Port(80,1000-65535)"), m_webPortEdit);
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

    auto *buttons = new QWidget(this);
    buttons->setFixedSize(200, 50);
    m_defaultButton = makeSkinButton(buttons, tr("Default"));
    m_saveButton = makeSkinButton(buttons, tr("Save"));
    m_defaultButton->setObjectName(QStringLiteral("default"));
    m_saveButton->setObjectName(QStringLiteral("save"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_defaultButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_saveButton);
    buttonRow->addStretch(16);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_groupBox);
    layout->addWidget(buttons);
    layout->addWidget(new QWidget(this));
    layout->addSpacing(20);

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

bool NW_Meida_Widget::readPort(QLineEdit *edit, std::string &out)
{
    const QString text = edit->text();
    const int port = leadingNumber(text);
    if (port < 1 || port > 65535 || QString::number(port) != text) {
        edit->setFocus();
        showConfigMessage(this, tr("Error"), tr("Port can only be between 1 and 65535"));
        return false;
    }
    out = std::to_string(port);
    return true;
}

void NW_Meida_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // A port outside 1..65535 would leave the camera unreachable: nothing
    // is sent.
    std::string videoPort, ptzPort, webPort;
    if (!readPort(m_videoPortEdit, videoPort) || !readPort(m_ptzPortEdit, ptzPort)
        || !readPort(m_webPortEdit, webPort))
        return;
    m_videoPort = videoPort;
    m_ptzPort = ptzPort;
    m_webPort = webPort;
    m_auth = m_authCombo->currentIndex() != 0 ? "1" : "0";
    m_rtpOverRtsp = m_protocolCombo->currentIndex() == 0 ? "1" : "0";
    const bool withPacketSize = m_packetSizeEdit != nullptr;
    if (withPacketSize) {
        int size = leadingNumber(m_packetSizeEdit->text());
        if (size > 65536)
            size = 65536;
        if (size < 576)
            size = 576;
        m_packetSize = std::to_string(size);
        m_packetSizeEdit->setText(QString::fromStdString(m_packetSize));
    }
    MediaStreamBlock values;
    values.m_Auth_StreamAccess = m_auth;
    values.m_VideoPort_StreamAccess = m_videoPort;
    values.m_RTPOverRTSP_StreamAccess = m_rtpOverRtsp;
    values.m_PTZPort_StreamAccess = m_ptzPort;
    values.m_WEBPort_StreamAccess = m_webPort;
    values.m_RTPPacketSize_StreamAccess = m_packetSize;
    saveConfig(CMD_SET_MEDIA_STREAM_CONFIG, buildMediaStreamConfigText(values, withPacketSize));
}

void NW_Meida_Widget::onDefaultParameterBtnClicked()
{
    if (!m_uiBuilt)
        return;
    m_authCombo->setCurrentIndex(1);
    m_videoPortEdit->setText(QStringLiteral("554"));
    m_protocolCombo->setCurrentIndex(0);
    m_ptzPortEdit->setText(QStringLiteral("8091"));
    m_webPortEdit->setText(QStringLiteral("80"));
    if (m_devCap && m_devCap->RTP_PACKET_SIZE_ADD && m_packetSizeEdit)
        m_packetSizeEdit->setText(QStringLiteral("8192"));
    onSaveBtnClicked();
}
