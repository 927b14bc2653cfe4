/*
 * Fills the audio encode page from two replies and saves it. getRemoteConfigCmd clears both reply
 * flags and the cached list, then asks for the capability list and the media block.
 * capabilityArrived and mediaArrived each set one flag, and the page fills once both are set, in
 * either order. Filling parses the list into m_capEntries and then fills the combos in a chain:
 * the encoder first, then the sample rates for it, then the bit rates for both, with signals
 * blocked so the chain runs once. Changing the encoder or the rate re-runs the later steps. Saving
 * reads each combo through sentText and records the values in m_sent, and saveAnswered copies them
 * into the cache once the camera accepts.
 */
#include "remotecfg/MD_AudioCode_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/MediaSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Adds the text only once, because several list entries share one encoder name or rate and each
// should appear as a single item. The match is exact, so "8000" and "08000" stay two items.
void addUnique(QComboBox *combo, const QString &text)
{
    if (combo->findText(text, Qt::MatchExactly) < 0)
        combo->addItem(text);
}

// Selects the item of this text; none: no item, the text shown as the
// camera's value.
void selectText(QComboBox *combo, const QString &text)
{
    // The match is exact, so a camera value that differs only in case or spacing becomes the
    // "Other (value)" item.
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        showUnlistedValue(combo, text);
}

// A cached text as the camera wrote it, read as UTF-8 (the encoding the
// page sends back).
QString deviceText(const std::string &field)
{
    return QString::fromUtf8(QByteArray::fromStdString(RemoteConfigData::deviceBytes(field)));
}

// Turns a list figure in units of 1000 into the text the combos hold and compare, e.g. 8 gives
// "8000". Widening to qint64 keeps a figure above 2147483 from overflowing int.
QString thousands(int units)
{
    return QString::number(qint64(units) * 1000);
}

} // namespace

MD_AudioCode_Widget::MD_AudioCode_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_AudioCode_Widget::~MD_AudioCode_Widget() = default;

QVector<AudioCapEntry> MD_AudioCode_Widget::parseAudioCapList(const QString &text)
{
    QVector<AudioCapEntry> entries;
    // A text of 10 characters or fewer yields no entries, even if it holds one short well-formed
    // entry, so the page treats the camera as having no list.
    if (text.size() <= 10)
        return entries;
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        // Skips the empty piece after the final ';' and any one-character piece.
        if (piece.size() <= 1)
            continue;
        // Fields 1 and 2 are not read; field 3 is the rate and field 4 the bit rate, so
        // "G711A,1,16,8,64" gives name G711A, rate 8 and bit rate 64.
        const QStringList f = piece.split(QLatin1Char(','));
        // A name longer than the camera's field cannot be one of its encoders.
        if (f.size() <= 4 || f[0].isEmpty() || f[0].size() > 31)
            continue;
        // This is checked only after the piece has passed, so refused pieces do not count; the
        // 33rd good entry and any after it are dropped.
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
    // Both flags are cleared so that replies to an earlier request cannot complete this one.
    m_loginHandle = loginHandle;
    m_capReplied = false;
    m_mediaReplied = false;
    // The list comes from this request's answer only, never from an older one.
    RemoteConfigData::instance()->capList.m_CapList_AudioCap.clear();
    // When requestControl returns a negative value, the media block is not asked for either. The
    // flags then stay false and the page is not filled for this request.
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
    // Only getRemoteConfigCmd clears the flags, so once both are set, each further reply fills the
    // page again.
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
    // Each combo starts with one placeholder item, translated in the "QWidget" context;
    // onRefreshUI clears them before filling.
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

    ButtonHolder buttons = makeButtonHolder(this, 120);
    m_btnSave = buttons.addButton(tr("Save"), "save");
    buttons.addStretch(16);
    layOutConfigPage(this, {m_grpAudioEncode, buttons.widget});

    // currentIndexChanged is overloaded in Qt 5, so QOverload picks the int signal.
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
    // Any text other than "0", including an empty one, counts as on, which selects index 1 and
    // enables the three other combos.
    const bool on = enable != QLatin1String("0");
    m_cbxEnable->setCurrentIndex(on ? 1 : 0);
    // Called directly because setCurrentIndex emits nothing when the index stays the same, and the
    // enabled state must still follow the camera's value.
    onClickedComboBoxChangeStartCode(on ? 1 : 0);
}

void MD_AudioCode_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    const RemoteConfigData *cache = RemoteConfigData::instance();
    const QString enable = deviceText(cache->media.m_Enable_aude);
    const QString encodeType = deviceText(cache->media.m_EncodeType_aude);
    const QString sampleRate = deviceText(cache->media.m_SampleRate_aude);
    const QString bitRate = deviceText(cache->media.m_BitRate_aude);
    m_capListText = deviceText(cache->capList.m_CapList_AudioCap);
    m_capEntries = parseAudioCapList(m_capListText);
    qCDebug(lcRemoteCfg,
            "MD_AudioCode_Widget list of %d characters, %d entries",
            int(m_capListText.size()),
            int(m_capEntries.size()));
    // The encoder and sample-rate signals are blocked so that clearing and refilling does not run
    // their handlers mid-fill. Those handlers would refill the rates and jump to the first item.
    // The bit-rate slot does nothing, so it is left unblocked.
    const QSignalBlocker b1(m_cbxEncodeType), b2(m_cbxSampleRate);
    m_cbxEncodeType->clear();
    m_cbxSampleRate->clear();
    m_cbxBitrate->clear();
    if (!m_capEntries.isEmpty()) {
        for (const AudioCapEntry &e : qAsConst(m_capEntries))
            addUnique(m_cbxEncodeType, e.name);
        applyEnable(enable);
        // The encoder is selected before fillSampleRates because that filters by the shown
        // encoder. For the same reason the rate is set before fillBitRates.
        selectText(m_cbxEncodeType, encodeType);
        fillSampleRates(sampleRate);
        fillBitRates(bitRate);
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
    // Off (index 0) disables the three combos, so sentText sends the camera's cached values for
    // them.
    m_cbxEncodeType->setEnabled(index != 0);
    m_cbxSampleRate->setEnabled(index != 0);
    m_cbxBitrate->setEnabled(index != 0);
}

void MD_AudioCode_Widget::fillSampleRates(const QString &wanted)
{
    // Blocked so that clearing and selecting does not run onClickedComboBoxChangeCollectRate,
    // which would refill the bit rates from a half-built rate list.
    const QSignalBlocker blocker(m_cbxSampleRate);
    m_cbxSampleRate->clear();
    const int encoder = listedIndex(m_cbxEncodeType);
    const QString name = m_cbxEncodeType->currentText();
    for (const AudioCapEntry &e : qAsConst(m_capEntries))
        if (encoder < 0 || e.name == name)
            addUnique(m_cbxSampleRate, thousands(e.sampleRate));
    selectText(m_cbxSampleRate, wanted);
}

void MD_AudioCode_Widget::fillBitRates(const QString &wanted)
{
    m_cbxBitrate->clear();
    const bool encoder = listedIndex(m_cbxEncodeType) >= 0;
    const bool rate = listedIndex(m_cbxSampleRate) >= 0;
    const QString name = m_cbxEncodeType->currentText();
    const QString sampleRate = m_cbxSampleRate->currentText();
    for (const AudioCapEntry &e : qAsConst(m_capEntries))
        if ((!encoder || e.name == name) && (!rate || thousands(e.sampleRate) == sampleRate))
            addUnique(m_cbxBitrate, thousands(e.bitRate));
    selectText(m_cbxBitrate, wanted);
}

void MD_AudioCode_Widget::onClickedComboBoxChangeCodeMethod(int)
{
    // Without a list the combos hold the camera's values as plain items, and refilling would empty
    // them.
    if (m_capEntries.isEmpty())
        return;
    // Another encoder: its own rates, the shown ones kept where it has them.
    const QString rate = shownValue(m_cbxSampleRate);
    const QString bitRate = shownValue(m_cbxBitrate);
    fillSampleRates(rate);
    // A kept value that the new encoder lacks came back as "Other (value)", so the first listed
    // rate replaces it, which also drops that item. This setCurrentIndex is not blocked, so it
    // refills the bit rates once through onClickedComboBoxChangeCollectRate before fillBitRates
    // below.
    if (listedIndex(m_cbxSampleRate) < 0 && listedCount(m_cbxSampleRate) > 0)
        m_cbxSampleRate->setCurrentIndex(0);
    fillBitRates(bitRate);
    if (listedIndex(m_cbxBitrate) < 0 && listedCount(m_cbxBitrate) > 0)
        m_cbxBitrate->setCurrentIndex(0);
}

void MD_AudioCode_Widget::onClickedComboBoxChangeCollectRate(int)
{
    if (m_capEntries.isEmpty())
        return;
    const QString bitRate = shownValue(m_cbxBitrate);
    fillBitRates(bitRate);
    // After a rate change the same rule applies to the bit rate: an unlisted kept value gives way
    // to the first listed bit rate.
    if (listedIndex(m_cbxBitrate) < 0 && listedCount(m_cbxBitrate) > 0)
        m_cbxBitrate->setCurrentIndex(0);
}

// Nothing depends on the bit rate, so a change there needs no refill.
void MD_AudioCode_Widget::onClickedComboBoxChangeRate(int) {}

bool MD_AudioCode_Widget::saveAnswered(int cmd, bool accepted)
{
    // Only an accepted audio-encode save updates the cache, so a later refresh shows what the
    // camera took; a refused save leaves the earlier values.
    if (cmd == CMD_SET_AUDIO_ENCODE_CONFIG && accepted) {
        auto stored = [](const QByteArray &bytes) {
            return RemoteConfigData::fieldOfDeviceBytes(bytes.toStdString());
        };
        MediaConfigBlock &m = RemoteConfigData::instance()->media;
        // m_sent follows the order that onSaveBtnClicked writes: enable, sample rate, encoder, bit
        // rate.
        m.m_Enable_aude = stored(m_sent[0]);
        m.m_SampleRate_aude = stored(m_sent[1]);
        m.m_EncodeType_aude = stored(m_sent[2]);
        m.m_BitRate_aude = stored(m_sent[3]);
    }
    return false; // the dialog reports the answer
}

QString MD_AudioCode_Widget::sentText(QComboBox *combo, const std::string &received) const
{
    // Sends the combo's item only when the combo is shown, enabled and on a listed item. With
    // encoding off, or with an "Other (value)" item selected, the cached camera text goes back.
    if (operatorCanChange(combo, this) && listedIndex(combo) >= 0)
        return combo->currentText();
    return deviceText(received);
}

void MD_AudioCode_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // Without the camera's list there is nothing the page may offer.
    if (m_capEntries.isEmpty()) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The camera reported no audio encoders; the audio encoding cannot be saved."));
        return;
    }
    const RemoteConfigData *cache = RemoteConfigData::instance();
    // Any index other than 0 sends 1.
    const int enable = m_cbxEnable->currentIndex() != 0 ? 1 : 0;
    // Rates are sent as numbers, so "8000" gives 8000, and a text that toInt cannot read gives 0.
    const int sampleRate = sentText(m_cbxSampleRate, cache->media.m_SampleRate_aude).toInt();
    const QByteArray encoder = sentText(m_cbxEncodeType, cache->media.m_EncodeType_aude).toUtf8();
    const int bitRate = sentText(m_cbxBitrate, cache->media.m_BitRate_aude).toInt();
    const QByteArray text = buildAudioEncodeText(enable, sampleRate, encoder, bitRate);
    // Kept as sent, for saveAnswered to copy into the cache if the camera accepts. The numbers are
    // written back from the ints, so a cached "08000" leaves "8000" here.
    m_sent[0] = QByteArray::number(enable);
    m_sent[1] = QByteArray::number(sampleRate);
    m_sent[2] = encoder;
    m_sent[3] = QByteArray::number(bitRate);
    qCDebug(lcRemoteCfg, "MD_AudioCode_Widget save handle=%d", m_loginHandle);
    saveConfig(CMD_SET_AUDIO_ENCODE_CONFIG, text);
}
