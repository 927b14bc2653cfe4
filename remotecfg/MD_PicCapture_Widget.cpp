/*
 * Builds and runs the picture-capture page. onRefreshUI builds the form on first use and fills it
 * from the cached media block, and the enable combo greys the other three fields. Save checks
 * quality and speed, then calls send, which keeps the values in m_sent until saveAnswered gets the
 * camera's answer. Only an accepted answer copies m_sent into the shared media cache, so a refused
 * save leaves the cache holding the camera's state. getRemoteConfigCmd requests the media block
 * that onRefreshUI reads.
 */
#include "remotecfg/MD_PicCapture_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/MediaSetTexts.h"
#include "devconfig/RemoteConfigData.h"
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

MD_PicCapture_Widget::MD_PicCapture_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_PicCapture_Widget::~MD_PicCapture_Widget() = default;

void MD_PicCapture_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "MD_PicCapture_Widget getRemoteConfigCmd handle=%d", loginHandle);
    // The handle stays on the widget because send writes it into its log line.
    m_loginHandle = loginHandle;
    requestBlock(CMD_MEDIA_CONFIG_BASE);
}

void MD_PicCapture_Widget::initUI()
{
    ConfigGroup group = makeConfigGroup(this, tr("Picture Capture"), 550, 160);
    m_grpPicCapture = group.box;
    group.grid->setContentsMargins(10, 0, 60, 0);
    m_cbxEnable = makeSwitchCombo(m_grpPicCapture, 200);
    group.addRow(tr("Snap Capture"), m_cbxEnable);
    m_cbxSource = new QComboBox(m_grpPicCapture);
    m_cbxSource->setFixedWidth(200);
    m_cbxSource->addItem(QCoreApplication::translate("QWidget", "Main Stream"));
    m_cbxSource->addItem(QCoreApplication::translate("QWidget", "Sub Stream"));
    group.addRow(tr("Picture Source"), m_cbxSource);
    // Typing is not held to the 20..100 range here; readBoundedNumber checks it only when Save is
    // pressed.
    m_editQuality = makeLineEdit(m_grpPicCapture, 3, 200, makeNumberValidator(nullptr));
    m_editQuality->setText(QStringLiteral("0"));
    group.addRow(tr("Picture Quality(20-100)"), m_editQuality);
    m_editSpeed = makeLineEdit(m_grpPicCapture, 2, 200, makeNumberValidator(nullptr));
    m_editSpeed->setText(QStringLiteral("0"));
    group.addRow(tr("Capture Speed(1-2)"), m_editSpeed);
    // The P/S label goes in column 2 of the row just added (rows - 1), so it sits beside the speed
    // edit.
    group.grid->addWidget(new QLabel(tr("P/S"), m_grpPicCapture), group.rows - 1, 2);
    m_cbxEnable->setObjectName(QStringLiteral("enable"));
    m_cbxSource->setObjectName(QStringLiteral("source"));
    m_editQuality->setObjectName(QStringLiteral("quality"));
    m_editSpeed->setObjectName(QStringLiteral("speed"));

    ButtonHolder buttons = makeButtonHolder(this);
    m_btnSave = buttons.addButton(tr("Save"), "save");
    buttons.addStretch(16);
    layOutConfigPage(this, {m_grpPicCapture, buttons.widget});

    // QOverload picks the int overload of currentIndexChanged, so that it can be taken as a
    // member-function pointer.
    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_cbxEnable, changed, this, &MD_PicCapture_Widget::onClickedComboBoxEnableImgCapture);
    connect(m_cbxSource, changed, this, &MD_PicCapture_Widget::onClickedComboBoxChangeImgSource);
    connect(m_btnSave, &QPushButton::clicked, this, &MD_PicCapture_Widget::onSaveBtnClicked);
    m_uiBuilt = true;
}

void MD_PicCapture_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    const MediaConfigBlock &m = RemoteConfigData::instance()->media;
    const bool on = m.m_Enable_jpegc != 0;
    m_cbxEnable->setCurrentIndex(on ? 1 : 0);
    // setCurrentIndex emits currentIndexChanged only when the index actually changes. The slot is
    // therefore called directly, so the fields are greyed or enabled even when the combo already
    // showed that state.
    onClickedComboBoxEnableImgCapture(on ? 1 : 0);
    // Stream 1 shows as Main Stream (item 0). Any other stored value, 0 or 2 for example, shows as
    // Sub Stream (item 1).
    m_cbxSource->setCurrentIndex(m.m_Stream_jpegc == 1 ? 0 : 1);
    m_editQuality->setText(QString::number(m.m_Quality_jpegc));
    // The speed edit shows the frame-rate field of the JPEG record.
    m_editSpeed->setText(QString::number(m.m_Framerate_jpegc));
}

void MD_PicCapture_Widget::onClickedComboBoxEnableImgCapture(int index)
{
    // Index 0 is Off and greys every capture field. On Save, the greyed quality edit then makes
    // the cached stream, quality and rate go back unchanged.
    m_cbxSource->setEnabled(index != 0);
    m_editQuality->setEnabled(index != 0);
    m_editSpeed->setEnabled(index != 0);
}

void MD_PicCapture_Widget::onClickedComboBoxChangeImgSource(int) {}

void MD_PicCapture_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    const MediaConfigBlock &m = RemoteConfigData::instance()->media;
    // Item 1 is On. The enable value is taken from the form even when the other fields go back as
    // the camera gave them.
    const int enable = m_cbxEnable->currentIndex() == 1 ? 1 : 0;
    // Capture switched off: its settings are not the operator's to change
    // now, so they go back as the camera gave them, unchecked.
    if (!operatorCanChange(m_editQuality, this)) {
        send(enable, m.m_Stream_jpegc, m.m_Quality_jpegc, m.m_Framerate_jpegc);
        return;
    }
    int quality = 0;
    int speed = 0;
    // Nothing is sent unless both checks pass. For example, "150" fails the 20..100 check and Save
    // stops with the error, and so does an empty field.
    if (!readBoundedNumber(m_editQuality->text(), 20, 100, quality)) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The value of the image quality must be between the integers of the [20-100]"));
        return;
    }
    if (!readBoundedNumber(m_editSpeed->text(), 1, 2, speed)) {
        showConfigMessage(this,
                          tr("Error"),
                          tr("The value of the snap speed must be between the integers of [1-2]"));
        return;
    }
    // Item 0 maps to stream 1 and item 1 to stream 2, which reverses onRefreshUI's mapping. A
    // stored 0 that was shown as Sub Stream therefore goes back as 2.
    const int stream = m_cbxSource->currentIndex() != 0 ? 2 : 1;
    send(enable, stream, quality, speed);
}

void MD_PicCapture_Widget::send(int enable, int stream, int quality, int speed)
{
    qCDebug(lcRemoteCfg, "MD_PicCapture_Widget save handle=%d", m_loginHandle);
    // The values wait in m_sent because the cache may change only after the camera accepts them. A
    // second save before the answer overwrites them.
    m_sent[0] = enable;
    m_sent[1] = stream;
    m_sent[2] = quality;
    m_sent[3] = speed;
    saveConfig(CMD_SET_JPEG_CONFIG, buildJpegConfigText(enable, stream, quality, speed));
}

bool MD_PicCapture_Widget::saveAnswered(int cmd, bool accepted)
{
    // A refused save, or an answer to another command, leaves the cache as it was, so the next
    // refresh still shows the camera's values.
    if (cmd == CMD_SET_JPEG_CONFIG && accepted) {
        MediaConfigBlock &m = RemoteConfigData::instance()->media;
        m.m_Enable_jpegc = m_sent[0];
        m.m_Stream_jpegc = m_sent[1];
        m.m_Quality_jpegc = m_sent[2];
        m.m_Framerate_jpegc = m_sent[3];
    }
    return false; // the dialog reports the answer
}
