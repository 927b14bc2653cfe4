#include "remotecfg/MD_AudioCode_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/MediaSetTexts.h"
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
#include <QVBoxLayout>

namespace {

void addUnique(QComboBox *combo, const QString &text)
{
    if (combo->findText(text, Qt::MatchExactly) < 0)
        combo->addItem(text);
}

void selectText(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

MD_AudioCode_Widget::MD_AudioCode_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_AudioCode_Widget::~MD_AudioCode_Widget() = default;

QVector<AudioCapEntry> MD_AudioCode_Widget::parseAudioCapList(const QString &text)
{
    QVector<AudioCapEntry> entries;
    if (text.size() <= 10)
        return entries;
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        if (piece.size() <= 1)
            continue;
        const QStringList f = piece.split(QLatin1Char(','));
        // A name longer than the camera's field cannot be one of its encoders.
        if (f.size() <= 4 || f[0].isEmpty() || f[0].size() > 31)
            continue;
        if (entries.size() == kMaxEntries)
            break;
        AudioCapEntry e;
        e.name = f[0];
        e.sampleRate = leadingNumber(f[3]);
        e.bitRate = leadingNumber(f[4]);
        entries << e;
    }
    return entries;
}

void MD_AudioCode_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "MD_AudioCode_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    m_capReplied = false;
    m_mediaReplied = false;
    // The list comes from this request's answer only, never from an older one.
    RemoteConfigData::instance()->capList.m_CapList_AudioCap.clear();
    if (requestControl(CMD_CTRL_MEDIA_CAPABILITY) < 0)
        return;
    requestBlock(CMD_MEDIA_CONFIG_BASE);
}

bool MD_AudioCode_Widget::capabilityArrived()
{
    m_capReplied = true;
    return refreshWhenComplete();
}

bool MD_AudioCode_Widget::mediaArrived()
{
    m_mediaReplied = true;
    return refreshWhenComplete();
}

bool MD_AudioCode_Widget::refreshWhenComplete()
{
    if (!m_capReplied || !m_mediaReplied)
        return false;
    onRefreshUI();
    return true;
}

void MD_AudioCode_Widget::initUI()
{
    ConfigGroup group = makeConfigGroup(this, tr("Audio Encode"), 550, 160);
    m_grpAudioEncode = group.box;
    m_gridLayout = group.grid;
    m_gridLayout->setContentsMargins(10, 0, 60, 0);
    m_cbxEnable = makeSwitchCombo(m_grpAudioEncode, 120);
    group.addRow(tr("Enable Encode"), m_cbxEnable);
    auto combo = [this](const char *first) {
        auto *box = new QComboBox(m_grpAudioEncode);
        box->setFixedWidth(120);
        box->addItem(QCoreApplication::translate("QWidget", first));
        return box;
    };
    m_cbxEncodeType = combo(QT_TRANSLATE_NOOP("QWidget", "G.711"));
    group.addRow(tr("Encode Type"), m_cbxEncodeType);
    m_cbxSampleRate = combo(QT_TRANSLATE_NOOP("QWidget", "0"));
    group.addRow(tr("Sample Rate"), m_cbxSampleRate);
    m_cbxBitrate = combo(QT_TRANSLATE_NOOP("QWidget", "0"));
    group.addRow(tr("Bitrate"), m_cbxBitrate);
    group.addSpacerColumn();
    m_cbxEnable->setObjectName(QStringLiteral("enable"));
    m_cbxEncodeType->setObjectName(QStringLiteral("encodeType"));
    m_cbxSampleRate->setObjectName(QStringLiteral("sampleRate"));
    m_cbxBitrate->setObjectName(QStringLiteral("bitRate"));

    auto *buttons = new QWidget(this);
    buttons->setFixedSize(120, 50);
    m_btnSave = makeSkinButton(buttons, tr("Save"));
    m_btnSave->setObjectName(QStringLiteral("save"));
    auto *row = new QHBoxLayout(buttons);
    row->addWidget(m_btnSave);
    row->addStretch(16);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_grpAudioEncode);
    layout->addWidget(buttons);
    layout->addWidget(new QWidget(this));
    layout->addSpacing(20);

    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_cbxEnable, changed, this, &MD_AudioCode_Widget::onClickedComboBoxChangeStartCode);
    connect(m_cbxEncodeType,
            changed,
            this,
            &MD_AudioCode_Widget::onClickedComboBoxChangeCodeMethod);
    connect(m_cbxSampleRate,
            changed,
            this,
            &MD_AudioCode_Widget::onClickedComboBoxChangeCollectRate);
    connect(m_cbxBitrate, changed, this, &MD_AudioCode_Widget::onClickedComboBoxChangeRate);
    connect(m_btnSave, &QPushButton::clicked, this, &MD_AudioCode_Widget::onSaveBtnClicked);
    m_uiBuilt = true;
}

void MD_AudioCode_Widget::applyEnable(const QString &enable)
{
    const bool on = enable != QLatin1String("0");
    m_cbxEnable->setCurrentIndex(on ? 1 : 0);
    onClickedComboBoxChangeStartCode(on ? 1 : 0);
}

void MD_AudioCode_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    const RemoteConfigData *cache = RemoteConfigData::instance();
    const QString enable = QString::fromStdString(cache->media.m_Enable_aude);
    const QString encodeType = QString::fromStdString(cache->media.m_EncodeType_aude);
    const QString sampleRate = QString::fromStdString(cache->media.m_SampleRate_aude);
    const QString bitRate = QString::fromStdString(cache->media.m_BitRate_aude);
    m_capListText = QString::fromStdString(cache->capList.m_CapList_AudioCap);
    m_capEntries = parseAudioCapList(m_capListText);
    qCDebug(lcRemoteCfg,
            "MD_AudioCode_Widget list of %d characters, %d entries",
            int(m_capListText.size()),
            int(m_capEntries.size()));
    m_cbxEncodeType->clear();
    m_cbxSampleRate->clear();
    m_cbxBitrate->clear();
    if (!m_capEntries.isEmpty()) {
        for (const AudioCapEntry &e : qAsConst(m_capEntries)) {
            addUnique(m_cbxEncodeType, e.name);
            addUnique(m_cbxSampleRate, QString::number(qint64(e.sampleRate) * 1000));
            addUnique(m_cbxBitrate, QString::number(qint64(e.bitRate) * 1000));
        }
        applyEnable(enable);
        selectText(m_cbxEncodeType, encodeType);
        selectText(m_cbxSampleRate, sampleRate);
        selectText(m_cbxBitrate, bitRate);
    } else {
        // No list: the camera's values are shown, not offered for saving.
        applyEnable(enable);
        m_cbxEncodeType->addItem(encodeType);
        m_cbxSampleRate->addItem(sampleRate);
        m_cbxBitrate->addItem(bitRate);
    }
}

void MD_AudioCode_Widget::onClickedComboBoxChangeStartCode(int index)
{
    m_cbxEncodeType->setEnabled(index != 0);
    m_cbxSampleRate->setEnabled(index != 0);
    m_cbxBitrate->setEnabled(index != 0);
}

void MD_AudioCode_Widget::onClickedComboBoxChangeCodeMethod(int) {}
void MD_AudioCode_Widget::onClickedComboBoxChangeCollectRate(int) {}
void MD_AudioCode_Widget::onClickedComboBoxChangeRate(int) {}

void MD_AudioCode_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // Values the camera did not offer (or none at all) are not sent.
    if (m_capEntries.isEmpty() || m_cbxEncodeType->currentIndex() < 0
        || m_cbxSampleRate->currentIndex() < 0 || m_cbxBitrate->currentIndex() < 0) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The camera reported no audio encoders; the audio encoding cannot be saved."));
        return;
    }
    const int enable = m_cbxEnable->currentIndex() != 0 ? 1 : 0;
    const QByteArray text = buildAudioEncodeText(enable,
                                                 m_cbxSampleRate->currentText().toInt(),
                                                 m_cbxEncodeType->currentText().toLatin1(),
                                                 m_cbxBitrate->currentText().toInt());
    qCDebug(lcRemoteCfg, "MD_AudioCode_Widget save handle=%d", m_loginHandle);
    saveConfig(CMD_SET_AUDIO_ENCODE_CONFIG, text);
}
