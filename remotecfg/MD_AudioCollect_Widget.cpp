/*
 * Shows and saves the camera's audio capture volume. getRemoteConfigCmd asks for the media block,
 * and onRefreshUI builds the page on first use and puts the cached volume text into the edit. Save
 * checks the text before sending it.
 */
#include "remotecfg/MD_AudioCollect_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/MediaSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

MD_AudioCollect_Widget::MD_AudioCollect_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_AudioCollect_Widget::~MD_AudioCollect_Widget() = default;

void MD_AudioCollect_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "MD_AudioCollect_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    requestBlock(CMD_MEDIA_CONFIG_BASE);
}

void MD_AudioCollect_Widget::initUI()
{
    ConfigGroup group = makeConfigGroup(this, tr("Audio Capture"), 550, 75);
    m_grpAudioCapture = group.box;
    group.grid->setContentsMargins(10, 0, 60, 0);
    m_editVolume = makeLineEdit(m_grpAudioCapture, 3, 200, makeNumberValidator(nullptr));
    // The "0" is a placeholder; onRefreshUI replaces it with the camera's text.
    m_editVolume->setText(QStringLiteral("0"));
    m_editVolume->setObjectName(QStringLiteral("volume"));
    group.addRow(tr("Capture Volume(1-100)"), m_editVolume);
    group.addSpacerColumn();

    ButtonHolder buttons = makeButtonHolder(this);
    m_btnSave = buttons.addButton(tr("Save"), "save");
    buttons.addStretch(16);
    layOutConfigPage(this, {m_grpAudioCapture, buttons.widget});
    connect(m_btnSave,
            &QPushButton::clicked,
            this,
            &MD_AudioCollect_Widget::onSaveAudioCollectBtnClicked);
    m_uiBuilt = true;
}

void MD_AudioCollect_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    // The cached text is shown unchecked, so an out-of-range camera value is only refused on save.
    m_editVolume->setText(
            QString::fromStdString(RemoteConfigData::instance()->media.m_Volume_audc));
}

void MD_AudioCollect_Widget::onSaveAudioCollectBtnClicked()
{
    if (!m_uiBuilt)
        return;
    int volume = 0;
    // When readBoundedNumber does not accept the text within 1..100, the error is shown and
    // nothing is sent.
    if (!readBoundedNumber(m_editVolume->text(), 1, 100, volume)) {
        showConfigMessage(this, tr("Error"), tr("The volume value must be between 1-100 integers"));
        return;
    }
    qCDebug(lcRemoteCfg, "MD_AudioCollect_Widget save handle=%d", m_loginHandle);
    saveConfig(CMD_SET_AUDIO_CAPTURE_CONFIG, buildAudioCaptureText(volume));
}
