/*
 * Edits one recorder channel's main and sub stream encoding and its lock setting, and writes them
 * to that channel and to channels marked for copy. requestChannelCapability asks for the channel's
 * capability lists. parseChannelCapability takes the shown channel's lists, and parseVideoCapList
 * stores them in m_videoCaps, fills the format and resolution lists and then asks for the encode
 * config. parseEncodeConfig keeps each channel's values in its EncodeChannelRecord and puts the
 * shown channel's values on the form; setting m_formLoaded lets updateSaving turn Apply on. Format
 * or resolution changes look up m_videoCaps to reset the bit-rate bounds and frame rates that
 * Apply checks before it sends CMD_NVR_SET_ENCODE_CONFIG.
 */
#include "nvrconfig/QSysCnfStreamSetting.h"

#include "common/DeviceReply.h"
#include "common/LogCategories.h"
#include "common/LogWriter.h"
#include "devconfig/DeviceConfigCmd.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrChannelText.h"
#include "nvrconfig/NvrPageLook.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/QSysCnfChannelSel.h"

#include <QComboBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

namespace {

// Every numeric field of the capability and best-parameter lists goes through here, handed to
// NvrReplyReader::leadingInt as a std::string.
int fieldInt(const QString &field)
{
    return NvrReplyReader::leadingInt(field.toStdString());
}

} // namespace

// Each call sets at most one flag, and any other copy type changes nothing. The flags add up, so a
// record marked by both selectors has both set to 1, which onbtnSaveClicked treats as a case of
// its own.
void EncodeChannelRecord::markForCopy(int copyType)
{
    if (copyType == QSysCnfChannelSel::CopyStream)
        copyStream = 1;
    else if (copyType == QSysCnfChannelSel::CopyLock)
        copyLock = 1;
}

// The controls of one stream, so that one code path serves both main and sub; streamWidgets hands
// them out.
struct QSysCnfStreamSetting::StreamWidgets
{
    QComboBox *encodeFormat;
    QComboBox *resolution;
    QComboBox *bitrateControl;
    QComboBox *frameRate;
    QLineEdit *initquant;
    QLineEdit *bitRate;
    QLabel *rangeLabel;
};

// buildForm must come first, because every later step uses the ui pointers. The validators only
// limit what can be typed (1 to 3 digits for the interval, 3 to 4 for the bit rate); the ranges
// themselves are checked by onbtnSaveClicked. The closing updateSaving sets Apply from
// m_formLoaded.
QSysCnfStreamSetting::QSysCnfStreamSetting(int item, NvrPageHost *host, QWidget *parent)
    : NvrChannelRecordPage(host, parent)
    , m_item(item)
{
    buildForm();
    setChannelWidgets(ui.m_cbxIPChannel, ui.m_lblTextInfo);
    connect(ui.m_cbxMainEncodeFormat,
            SIGNAL(currentIndexChanged(int)),
            this,
            SLOT(CmbBoxMainEncodeFormatChanged()));
    connect(ui.m_cbxSubEncodeFormat,
            SIGNAL(currentIndexChanged(int)),
            this,
            SLOT(CmbBoxSubEncodeFormatChanged()));
    connect(ui.m_cbxMainResolution,
            SIGNAL(currentIndexChanged(int)),
            this,
            SLOT(CmbBoxMainResolutionChanged()));
    connect(ui.m_cbxSubResolution,
            SIGNAL(currentIndexChanged(int)),
            this,
            SLOT(CmbBoxSubResolutionChanged()));
    // A fixed set of three names; parseEncodeConfig selects by exact text, so a reply naming any
    // other control leaves the current item.
    for (QComboBox *box : {ui.m_cbxMainBitrateControl, ui.m_cbxSubBitrateControl})
        box->addItems({QStringLiteral("CBR"), QStringLiteral("VBR"), QStringLiteral("CVBR")});
    // The index is the LockPara value: parseEncodeConfig sets the index from LockPara and Apply
    // sends the index back, so LockPara 0 shows as "Enable".
    ui.m_cbxLockedConfig->addItems({tr("Enable"), tr("Disable")});
    ui.m_cbxLockedConfig->setCurrentIndex(0);

    connect(ui.m_btnChannelAllCopy, SIGNAL(clicked()), this, SLOT(onbtnChannelAllCopyClicked()));
    connect(ui.m_btnLockChannelAllCopy,
            SIGNAL(clicked()),
            this,
            SLOT(onbtnLockChannelCopyClicked()));
    connect(ui.m_btnDefault, SIGNAL(clicked()), this, SLOT(onbtnDefaultClicked()));
    connect(ui.m_btnLockDefault, SIGNAL(clicked()), this, SLOT(onbtnLockDefaultClicked()));
    connect(ui.m_btnSave, SIGNAL(clicked()), this, SLOT(onbtnSaveClicked()));

    const QRegExp interval(QStringLiteral("[0-9]{1,3}"));
    const QRegExp rate(QStringLiteral("[0-9]{3,4}"));
    ui.m_lineEditMainInitquant->setValidator(
            new QRegExpValidator(interval, ui.m_lineEditMainInitquant));
    ui.m_lineEditSubInitquant->setValidator(
            new QRegExpValidator(interval, ui.m_lineEditSubInitquant));
    ui.m_lineEditMainBitRate->setValidator(new QRegExpValidator(rate, ui.m_lineEditMainBitRate));
    ui.m_lineEditSubBitRate->setValidator(new QRegExpValidator(rate, ui.m_lineEditSubBitRate));
    updateSaving();
}

QSysCnfStreamSetting::~QSysCnfStreamSetting() = default;

// Each control is a child of the page, and its object name is its member's name. The bracketed
// range texts are start hints that the capability lists replace.
void QSysCnfStreamSetting::buildForm()
{
    setObjectName(QStringLiteral("QSysCnfStreamSetting"));
    setWindowTitle(QStringLiteral("QSysCnfStreamSetting"));
    resize(498, 426);
    auto label = [this](const char *name, const QString &text, bool right) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        if (right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    ui.m_labelIPChannel = label("m_labelIPChannel", tr("IP Channel"), true);
    ui.m_cbxIPChannel = combo("m_cbxIPChannel");
    ui.m_labelMainStream = label("m_labelMainStream", tr("Main Stream"), false);
    ui.m_labelSubStream = label("m_labelSubStream", tr("Sub Stream"), false);
    ui.m_labelCompression = label("m_labelCompression", tr("Compression"), true);
    ui.m_cbxMainEncodeFormat = combo("m_cbxMainEncodeFormat");
    ui.m_cbxSubEncodeFormat = combo("m_cbxSubEncodeFormat");
    ui.m_labelResolution = label("m_labelResolution", tr("Resolution"), true);
    ui.m_cbxMainResolution = combo("m_cbxMainResolution");
    ui.m_cbxSubResolution = combo("m_cbxSubResolution");
    ui.m_labelBitrateControl = label("m_labelBitrateControl", tr("Bitrate Control"), true);
    ui.m_cbxMainBitrateControl = combo("m_cbxMainBitrateControl");
    ui.m_cbxSubBitrateControl = combo("m_cbxSubBitrateControl");
    ui.m_labelInitquant = label("m_labelInitquant", tr("I frame Interval"), true);
    ui.m_lineEditMainInitquant = edit("m_lineEditMainInitquant");
    // Matches the 1 to 200 that Apply checks for the I-frame interval.
    ui.m_labelMainIFrameInfo = label("m_labelMainIFrameInfo", QStringLiteral("[1~200]"), false);
    ui.m_lineEditSubInitquant = edit("m_lineEditSubInitquant");
    ui.m_labelSubIFrameInfo = label("m_labelSubIFrameInfo", QStringLiteral("[1~200]"), false);
    ui.m_labelBitRate = label("m_labelBitRate", tr("Bit Rate(kbps)"), true);
    ui.m_lineEditMainBitRate = edit("m_lineEditMainBitRate");
    // Stays until a capability list sets the stream's range; forgetDevice puts it back.
    ui.m_labelMainBitRateInfo
            = label("m_labelMainBitRateInfo", QStringLiteral("[200~8000]"), false);
    ui.m_lineEditSubBitRate = edit("m_lineEditSubBitRate");
    ui.m_labelSubBitRateInfo = label("m_labelSubBitRateInfo", QStringLiteral("[200~8000]"), false);
    ui.m_labelFrameRate = label("m_labelFrameRate", tr("Frame Rate"), true);
    ui.m_cbxMainFrameRate = combo("m_cbxMainFrameRate");
    ui.m_cbxSubFrameRate = combo("m_cbxSubFrameRate");
    ui.m_btnChannelAllCopy = button("m_btnChannelAllCopy", tr("Copy"));
    ui.m_btnDefault = button("m_btnDefault", tr("Default"));
    ui.m_labelLockedConfig = label("m_labelLockedConfig", tr("Locked Config"), true);
    ui.m_cbxLockedConfig = combo("m_cbxLockedConfig");
    ui.m_btnLockChannelAllCopy = button("m_btnLockChannelAllCopy", tr("Copy"));
    ui.m_btnLockDefault = button("m_btnLockDefault", tr("Default"));
    ui.m_lblTextInfo = label("m_lblTextInfo", QString(), false);
    ui.m_SplitLine = label("m_SplitLine", QStringLiteral("SplitLine"), false);
    ui.m_btnSave = button("m_btnSave", tr("Apply"));
}

// Fixed coordinates: labels at x 20, the main stream column at 191, the sub column at 401, rows 30
// apart.
void QSysCnfStreamSetting::layoutWidgets()
{
    ui.m_labelIPChannel->setGeometry(20, 50, 156, 22);
    ui.m_cbxIPChannel->setGeometry(191, 50, 220, 22);
    ui.m_labelMainStream->setGeometry(191, 80, 96, 22);
    ui.m_labelSubStream->setGeometry(401, 80, 96, 22);
    ui.m_labelCompression->setGeometry(20, 110, 156, 22);
    ui.m_cbxMainEncodeFormat->setGeometry(191, 110, 110, 22);
    ui.m_cbxSubEncodeFormat->setGeometry(401, 110, 110, 22);
    ui.m_labelResolution->setGeometry(20, 140, 156, 22);
    ui.m_cbxMainResolution->setGeometry(191, 140, 110, 22);
    ui.m_cbxSubResolution->setGeometry(401, 140, 110, 22);
    ui.m_labelBitrateControl->setGeometry(20, 170, 156, 22);
    ui.m_cbxMainBitrateControl->setGeometry(191, 170, 110, 22);
    ui.m_cbxSubBitrateControl->setGeometry(401, 170, 110, 22);
    ui.m_labelInitquant->setGeometry(20, 200, 156, 22);
    ui.m_lineEditMainInitquant->setGeometry(191, 200, 110, 22);
    ui.m_labelMainIFrameInfo->setGeometry(303, 200, 96, 22);
    ui.m_lineEditSubInitquant->setGeometry(401, 200, 110, 22);
    ui.m_labelSubIFrameInfo->setGeometry(511, 200, 110, 22);
    ui.m_labelBitRate->setGeometry(20, 230, 156, 22);
    ui.m_lineEditMainBitRate->setGeometry(191, 230, 110, 22);
    ui.m_labelMainBitRateInfo->setGeometry(303, 230, 96, 22);
    ui.m_lineEditSubBitRate->setGeometry(401, 230, 110, 22);
    ui.m_labelSubBitRateInfo->setGeometry(511, 230, 110, 22);
    ui.m_labelFrameRate->setGeometry(20, 260, 156, 22);
    ui.m_cbxMainFrameRate->setGeometry(191, 260, 110, 22);
    ui.m_cbxSubFrameRate->setGeometry(401, 260, 110, 22);
    ui.m_btnChannelAllCopy->setGeometry(401, 290, 75, 23);
    ui.m_btnDefault->setGeometry(491, 290, 75, 23);
    ui.m_labelLockedConfig->setGeometry(20, 320, 156, 22);
    ui.m_cbxLockedConfig->setGeometry(191, 320, 110, 22);
    ui.m_btnLockChannelAllCopy->setGeometry(401, 350, 75, 23);
    ui.m_btnLockDefault->setGeometry(491, 350, 75, 23);
    ui.m_lblTextInfo->setGeometry(80, 380, 496, 22);
    ui.m_SplitLine->setGeometry(50, 418, 600, 1);
    ui.m_SplitLine->setText(QString());
    NvrPageLook::fillGrey(ui.m_SplitLine);
    // The lock copy button's right() is 475 (401 + 75 − 1), and Apply starts there at y 428, below
    // the split line at 418.
    ui.m_btnSave->setGeometry(ui.m_btnLockChannelAllCopy->geometry().right(), 428, 75, 23);
}

// Stream 0 gives the main controls and any other value the sub ones; callers filter to 0 or 1
// first.
QSysCnfStreamSetting::StreamWidgets QSysCnfStreamSetting::streamWidgets(int stream) const
{
    if (stream == 0)
        return {ui.m_cbxMainEncodeFormat,
                ui.m_cbxMainResolution,
                ui.m_cbxMainBitrateControl,
                ui.m_cbxMainFrameRate,
                ui.m_lineEditMainInitquant,
                ui.m_lineEditMainBitRate,
                ui.m_labelMainBitRateInfo};
    return {ui.m_cbxSubEncodeFormat,
            ui.m_cbxSubResolution,
            ui.m_cbxSubBitrateControl,
            ui.m_cbxSubFrameRate,
            ui.m_lineEditSubInitquant,
            ui.m_lineEditSubBitRate,
            ui.m_labelSubBitRateInfo};
}

// With both bounds of a stream at 0, Apply accepts only a bit rate of 0 for that stream until a
// new capability list sets the bounds again.
void QSysCnfStreamSetting::forgetCapabilities()
{
    for (auto &slot : m_videoCaps)
        slot.reset();
    m_bestParameters.clear();
    m_mainBitRateMin = m_mainBitRateMax = m_subBitRateMin = m_subBitRateMax = 0;
}

// Runs when the page drops its device: capabilities go, and both range hints return to the start
// text.
void QSysCnfStreamSetting::forgetDevice()
{
    forgetCapabilities();
    ui.m_labelMainBitRateInfo->setText(QStringLiteral("[200~8000]"));
    ui.m_labelSubBitRateInfo->setText(QStringLiteral("[200~8000]"));
}

// Needs a device and the base's mayAskChannel consent, else it returns -1 and sends nothing. In
// copy mode the request goes out without a reply being awaited. The send result is returned as it
// is.
int QSysCnfStreamSetting::requestChannelCapability(int index)
{
    if (!m_device || !mayAskChannel(index))
        return -1;
    const QByteArray text = NvrChannelText::requestParam(index, NvrChannelText::AllAsHex);
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            m_device->loginHandle, CMD_NVR_CHANNEL_CAPABILITY, text.constData());
    writeLog(0, "GetMediaCodeCapability is xmlbody=%s\n", text.constData());
    if (!m_copyMode)
        awaitReply(CMD_NVR_CHANNEL_CAPABILITY, result);
    return result;
}

// Unlike the capability request, there is no mayAskChannel check here. A reply is awaited only for
// the shown channel outside copy mode; requests for other channels are sent without it.
int QSysCnfStreamSetting::requestEncodeConfig(int index)
{
    if (!m_device)
        return -1;
    const QByteArray text = NvrChannelText::requestParam(index, NvrChannelText::AllAs0xHex);
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            m_device->loginHandle, CMD_NVR_ENCODE_CONFIG, text.constData());
    writeLog(0, "GetMediaCodeEncode is xmlbody=%s", text.constData());
    if (!m_copyMode && index == shownChannel())
        awaitReply(CMD_NVR_ENCODE_CONFIG, result);
    return result;
}

// Returns -1 for null text, a root other than ChannelInfo, or a reply for the shown channel
// without a list; -2 for an empty ChannelInfo; else 0.
int QSysCnfStreamSetting::parseChannelCapability(const char *text)
{
    if (!text)
        return -1;
    QDomDocument doc;
    // What Qt read before an error counts; a refused reply reads as empty.
    parseDeviceReply(&doc, text, replyAsLatin1);
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("ChannelInfo"))
        return -1;
    if (!root.hasChildNodes())
        return -2;
    // A list names its channel in a text before it; without one it is the
    // shown channel's. Lists of other channels (an earlier choice answered
    // late) leave the form alone.
    int channel = -1;
    bool shownList = false;    // the shown channel's list was on the form
    bool otherChannel = false; // the reply named another channel
    // A channel named in a text node stays in force for all later siblings until another text
    // names one. For a text such as Channel="3"; the part after the last '=' loses its quotes and
    // semicolon and gives 3. An '=' at position 0 names nothing, and a text that is not a number
    // gives channel 0.
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QString value = node.nodeValue();
        if (!value.isEmpty()) {
            const int p = value.lastIndexOf(QLatin1Char('='));
            if (p > 0) {
                QString rest = value.mid(p + 1);
                rest.remove(QLatin1Char('"'));
                rest.remove(QLatin1Char(';'));
                channel = rest.trimmed().toInt();
            }
        }
        // Before any text names a channel, nodes count as the shown channel's. With no channel
        // shown (shownChannel() below 0), every node counts as another channel's.
        const int c = channel < 0 ? shownChannel() : channel;
        const bool shown = c >= 0 && c == shownChannel();
        otherChannel = otherChannel || !shown;
        // Text nodes have a null element and stop here, after their channel has been noted.
        const QDomElement e = node.toElement();
        if (e.isNull())
            continue;
        if (e.tagName() == QLatin1String("VideoCap")) {
            qCDebug(lcNvrConfig, "VideoCap");
            const QString list = e.attribute(QStringLiteral("CapList"));
            // Only a non-empty list of the shown channel is read; parseVideoCapList then asks for
            // the encode config.
            if (shown && !list.isEmpty()) {
                parseVideoCapList(list, c);
                shownList = true;
            }
        } else if (e.tagName() == QLatin1String("AudioCap")) {
            qCDebug(lcNvrConfig, "AudioCap");
        } else if (e.tagName() == QLatin1String("VideoBestParameter")) {
            if (shown)
                m_bestParameters = e.attribute(QStringLiteral("CapList"));
        }
    }
    // A reply for the shown channel that gave it no list (cut before it, or
    // an empty one) fills nothing and asks for nothing more: not read.
    if (!shownList && !otherChannel)
        return -1;
    return 0;
}

namespace {

// Frame rates min..max, at most kMaxFrameRateItems of them; none for a
// range that runs backwards.
void fillFrameRates(QComboBox *box, int min, int max)
{
    box->clear();
    if (max < min)
        return;
    // Computed in 64 bits so that min + kMaxFrameRateItems − 1 cannot overflow for a min near the
    // int limit. Example: min 5, max 5 gives the one item "5".
    const qint64 last
            = qMin<qint64>(max, qint64(min) + QSysCnfStreamSetting::kMaxFrameRateItems - 1);
    for (qint64 v = min; v <= last; ++v)
        box->addItem(QString::number(v));
}

// The match must be exact and case-sensitive; no match leaves the current item.
void selectText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

// Entries are split on ';' and fields on ','. At most kCapSlots entries are read, and an entry
// with fewer than 11 fields leaves its slot empty because all slots are reset first. Field order:
// resolution, format, stream, default bit rate, bit-rate min and max, default frame rate,
// frame-rate min and max, reserved, default flag. Example:
// "1920x1080,H264,0,4096,512,8192,25,1,25,0,1" is a main-stream default entry with bit rates 512
// to 8192.
void QSysCnfStreamSetting::parseVideoCapList(const QString &list, int channelIndex)
{
    if (list.isEmpty())
        return;
    for (auto &slot : m_videoCaps)
        slot.reset();
    const QStringList entries = list.split(QLatin1Char(';'));
    for (int k = 0; k < entries.size() && k < kCapSlots; ++k) {
        qCDebug(lcNvrConfig) << "list_video =" << entries[k];
        const QStringList f = entries[k].split(QLatin1Char(','));
        if (f.size() < 11)
            continue;
        StreamCapEntry e;
        e.resolution = f[0];
        e.encodeFormat = f[1];
        e.stream = fieldInt(f[2]);
        e.defaultBitRate = fieldInt(f[3]);
        e.bitRateMin = fieldInt(f[4]);
        e.bitRateMax = fieldInt(f[5]);
        e.defaultFrameRate = fieldInt(f[6]);
        e.frameRateMin = fieldInt(f[7]);
        e.frameRateMax = fieldInt(f[8]);
        e.reserved = fieldInt(f[9]);
        e.isDefault = fieldInt(f[10]);
        m_videoCaps[size_t(k)] = e;
    }
    // The lists are rebuilt without duplicates. Changing them emits currentIndexChanged, which
    // runs encodingChanged against m_videoCaps while this loop is still going.
    for (QComboBox *box : {ui.m_cbxMainEncodeFormat,
                           ui.m_cbxSubEncodeFormat,
                           ui.m_cbxMainResolution,
                           ui.m_cbxSubResolution})
        box->clear();
    for (const auto &slot : m_videoCaps) {
        if (!slot || (slot->stream != 0 && slot->stream != 1))
            continue;
        const StreamCapEntry e = *slot; // the handlers below may replace the slots
        const StreamWidgets w = streamWidgets(e.stream);
        if (w.encodeFormat->findText(e.encodeFormat, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            w.encodeFormat->addItem(e.encodeFormat);
        if (w.resolution->findText(e.resolution, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            w.resolution->addItem(e.resolution);
        // For each stream, the frame list, range label and bounds come from the last slot of that
        // stream in the list order.
        fillFrameRates(w.frameRate, e.frameRateMin, e.frameRateMax);
        if (e.stream == 0)
            w.rangeLabel->setText(QStringLiteral("(%1-%2)").arg(e.bitRateMin).arg(e.bitRateMax));
        else
            w.rangeLabel->setText(QStringLiteral("[%1~%2]").arg(e.bitRateMin).arg(e.bitRateMax));
        setBitRateBounds(e.stream, e);
    }
    // Asked only after the lists exist, so that parseEncodeConfig can select the reply's values by
    // text.
    requestEncodeConfig(channelIndex);
}

// These bounds are the bit-rate range that Apply checks: stream 0 sets the main pair, any other
// value the sub pair.
void QSysCnfStreamSetting::setBitRateBounds(int stream, const StreamCapEntry &e)
{
    if (stream == 0) {
        m_mainBitRateMin = e.bitRateMin;
        m_mainBitRateMax = e.bitRateMax;
    } else {
        m_subBitRateMin = e.bitRateMin;
        m_subBitRateMax = e.bitRateMax;
    }
}

// Returns the first slot that matches stream, format and resolution exactly. The pointer points
// into m_videoCaps and holds only until the slots are reset.
const StreamCapEntry *
QSysCnfStreamSetting::findCap(int stream, const QString &format, const QString &resolution) const
{
    for (const auto &slot : m_videoCaps) {
        if (slot && slot->stream == stream && slot->encodeFormat == format
            && slot->resolution == resolution)
            return &*slot;
    }
    return nullptr;
}

int QSysCnfStreamSetting::parseEncodeConfig(const char *text)
{
    if (!text)
        return -1;
    QDomDocument doc;
    // A cut or malformed reply is not read at all: half a block would put
    // zeros into a record that a copy could then write.
    if (!parseDeviceReply(&doc, text, NvrChannelText::channelBlocksText))
        return -1;
    const QDomElement body = doc.documentElement();
    int blocks = 0;
    // Children other than Encode are skipped, but the first ChannelId without a record (recordAt
    // null) ends the loop, and later blocks are not read. A missing ChannelId reads as 0.
    for (QDomElement encode = body.firstChildElement(); !encode.isNull();
         encode = encode.nextSiblingElement()) {
        if (encode.tagName() != QLatin1String("Encode"))
            continue;
        const int id = encode.attribute(QStringLiteral("ChannelId")).toInt();
        EncodeChannelRecord *record = recordAt(id);
        if (!record)
            break;
        ++blocks;
        // Records of every channel are updated; only the shown channel's block reaches the form,
        // and never in copy mode.
        const bool toForm = !m_copyMode && id == shownChannel();
        record->lockPara = encode.attribute(QStringLiteral("LockPara")).toInt();
        if (toForm) {
            ui.m_cbxLockedConfig->setCurrentIndex(record->lockPara);
            // The form counts as loaded once the shown channel's LockPara is set, even when its
            // block has no EncodeConfig.
            m_formLoaded = true;
        }
        for (QDomElement config = encode.firstChildElement(QStringLiteral("EncodeConfig"));
             !config.isNull();
             config = config.nextSiblingElement(QStringLiteral("EncodeConfig"))) {
            const QString streamText = config.attribute(QStringLiteral("Stream"));
            int stream = -1;
            // Stream "1" is main (0) and "2" is sub (1); any other value is skipped. Missing
            // attributes give empty texts and zeros.
            if (streamText == QLatin1String("1"))
                stream = 0;
            else if (streamText == QLatin1String("2"))
                stream = 1;
            else
                continue;
            const QString resolution = config.attribute(QStringLiteral("Resolution"));
            const QString format = config.attribute(QStringLiteral("EncodeFormat"));
            const QString control = config.attribute(QStringLiteral("BitRateControl"));
            const int initquant = config.attribute(QStringLiteral("Initquant")).toInt();
            const int bitRate = config.attribute(QStringLiteral("BitRate")).toInt();
            const int frameRate = config.attribute(QStringLiteral("FrameRate")).toInt();
            if (stream == 0) {
                record->mainResolution = resolution;
                record->mainEncodeFormat = format;
                record->mainBitRateControl = control;
                record->mainInitquant = initquant;
                record->mainBitRate = bitRate;
                record->mainFrameRate = frameRate;
            } else {
                record->subResolution = resolution;
                record->subEncodeFormat = format;
                record->subBitRateControl = control;
                record->subInitquant = initquant;
                record->subBitRate = bitRate;
                record->subFrameRate = frameRate;
            }
            if (!toForm)
                continue;
            m_formLoaded = true;
            const StreamWidgets w = streamWidgets(stream);
            selectText(w.encodeFormat, format);
            selectText(w.resolution, resolution);
            selectText(w.bitrateControl, control);
            w.initquant->setText(QString::number(initquant));
            w.bitRate->setText(QString::number(bitRate));
            selectText(w.frameRate, QString::number(frameRate));
            // Only a pair known to the capability list updates the range and Apply's bounds;
            // otherwise the earlier ones stay.
            if (const StreamCapEntry *e = findCap(stream, format, resolution)) {
                w.rangeLabel->setText(
                        QStringLiteral("[%1~%2]").arg(e->bitRateMin).arg(e->bitRateMax));
                setBitRateBounds(stream, *e);
            }
        }
        // Set even when the block had no usable EncodeConfig, so the record keeps earlier or
        // default values for streams it lacked.
        record->loaded = true;
    }
    updateSaving();
    return blocks > 0 ? 0 : -1; // well-formed, but no block of a channel here
}

// A format and resolution pair missing from m_videoCaps leaves range, bounds and frame list
// unchanged. This also happens while lists are being rebuilt and the pair is still incomplete. A
// known pair refills the frame list and selects its default frame rate.
void QSysCnfStreamSetting::encodingChanged(int stream)
{
    const StreamWidgets w = streamWidgets(stream);
    const StreamCapEntry *found
            = findCap(stream, w.encodeFormat->currentText(), w.resolution->currentText());
    if (!found)
        return;
    const StreamCapEntry e = *found;
    w.rangeLabel->setText(QStringLiteral("[%1~%2]").arg(e.bitRateMin).arg(e.bitRateMax));
    setBitRateBounds(stream, e);
    fillFrameRates(w.frameRate, e.frameRateMin, e.frameRateMax);
    selectText(w.frameRate, QString::number(e.defaultFrameRate));
}

void QSysCnfStreamSetting::CmbBoxMainEncodeFormatChanged()
{
    encodingChanged(0);
}

void QSysCnfStreamSetting::CmbBoxMainResolutionChanged()
{
    encodingChanged(0);
}

void QSysCnfStreamSetting::CmbBoxSubEncodeFormatChanged()
{
    encodingChanged(1);
}

void QSysCnfStreamSetting::CmbBoxSubResolutionChanged()
{
    encodingChanged(1);
}

// When turning on, updateSaving is applied again so Apply stays off until the form is loaded.
// While off, updateSaving sees the lock list disabled and does not change Apply.
void QSysCnfStreamSetting::setControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui.m_cbxMainEncodeFormat,
                                                       ui.m_cbxSubEncodeFormat,
                                                       ui.m_cbxMainResolution,
                                                       ui.m_cbxSubResolution,
                                                       ui.m_cbxMainBitrateControl,
                                                       ui.m_cbxSubBitrateControl,
                                                       ui.m_cbxMainFrameRate,
                                                       ui.m_cbxSubFrameRate,
                                                       ui.m_lineEditMainInitquant,
                                                       ui.m_lineEditSubInitquant,
                                                       ui.m_lineEditMainBitRate,
                                                       ui.m_lineEditSubBitRate,
                                                       ui.m_cbxLockedConfig,
                                                       ui.m_btnChannelAllCopy,
                                                       ui.m_btnLockChannelAllCopy,
                                                       ui.m_btnDefault,
                                                       ui.m_btnLockDefault,
                                                       ui.m_btnSave})
        w->setEnabled(enabled);
    if (enabled)
        updateSaving();
}

// The bit-rate ranges and m_videoCaps are kept here; only the controls are emptied, and the lock
// returns to index 0.
void QSysCnfStreamSetting::clearPage()
{
    for (QComboBox *box : {ui.m_cbxMainEncodeFormat,
                           ui.m_cbxSubEncodeFormat,
                           ui.m_cbxMainResolution,
                           ui.m_cbxSubResolution,
                           ui.m_cbxMainFrameRate,
                           ui.m_cbxSubFrameRate})
        box->clear();
    for (QLineEdit *e : {ui.m_lineEditMainInitquant,
                         ui.m_lineEditSubInitquant,
                         ui.m_lineEditMainBitRate,
                         ui.m_lineEditSubBitRate})
        e->clear();
    ui.m_labelMainBitRateInfo->clear();
    ui.m_labelSubBitRateInfo->clear();
    ui.m_cbxLockedConfig->setCurrentIndex(0);
}

// enableSaving gets m_formLoaded only while the lock list is enabled, so Apply is not turned back
// on for a form that setControlsEnabled turned off.
void QSysCnfStreamSetting::updateSaving()
{
    // Apply writes the shown channel: only once its own block is on the form.
    if (ui.m_cbxLockedConfig->isEnabled())
        enableSaving(ui.m_btnSave, m_formLoaded);
}

// Best parameters come first: each entry must have exactly 7 fields (stream, format, resolution,
// control, interval, bit rate, frame rate). Selecting format or resolution can run
// encodingChanged, which refills the frame list before field 6 is selected. Without best
// parameters, the first default slot of each stream sets format, resolution, frame list, frame
// rate and bit rate, and leaves control and interval as they are. The lock setting has its own
// Default.
void QSysCnfStreamSetting::onbtnDefaultClicked()
{
    if (!m_bestParameters.isEmpty()) {
        for (const QString &entry : m_bestParameters.split(QLatin1Char(';'))) {
            const QStringList f = entry.split(QLatin1Char(','));
            if (f.size() != 7)
                continue;
            const int stream = fieldInt(f[0]);
            if (stream != 0 && stream != 1)
                continue;
            const StreamWidgets w = streamWidgets(stream);
            selectText(w.encodeFormat, f[1]);
            selectText(w.resolution, f[2]);
            selectText(w.bitrateControl, f[3]);
            w.initquant->setText(f[4]);
            w.bitRate->setText(f[5]);
            selectText(w.frameRate, f[6]);
        }
        return;
    }
    bool mainDone = false, subDone = false;
    for (int k = 0; k < kCapSlots && !(mainDone && subDone); ++k) {
        if (!m_videoCaps[size_t(k)] || m_videoCaps[size_t(k)]->isDefault != 1)
            continue;
        const StreamCapEntry e = *m_videoCaps[size_t(k)];
        if (e.stream != 0 && e.stream != 1)
            continue;
        const StreamWidgets w = streamWidgets(e.stream);
        selectText(w.encodeFormat, e.encodeFormat);
        selectText(w.resolution, e.resolution);
        fillFrameRates(w.frameRate, e.frameRateMin, e.frameRateMax);
        selectText(w.frameRate, QString::number(e.defaultFrameRate));
        w.bitRate->setText(QString::number(e.defaultBitRate));
        w.rangeLabel->setText(QStringLiteral("(%1-%2)kbps").arg(e.bitRateMin).arg(e.bitRateMax));
        (e.stream == 0 ? mainDone : subDone) = true;
    }
}

void QSysCnfStreamSetting::onbtnLockDefaultClicked()
{
    ui.m_cbxLockedConfig->setCurrentIndex(0);
}

// CopyStream marks the chosen channels to take this page's stream settings.
void QSysCnfStreamSetting::onbtnChannelAllCopyClicked()
{
    openSelector(QSysCnfChannelSel::CopyStream, tr("Stream Setting-Channel options"));
}

// CopyLock marks the chosen channels to take this page's lock setting.
void QSysCnfStreamSetting::onbtnLockChannelCopyClicked()
{
    openSelector(QSysCnfChannelSel::CopyLock, tr("Stream Setting-Channel options"));
}

// Fields are checked in the order main interval, main bit rate, sub interval, sub bit rate. The
// first one out of range takes the focus and is named in the info label, and nothing is sent.
// Empty or non-numeric text reads as 0 and so fails the 1 to 200 check. Example: main bounds 512
// to 8192 and text "300" give a message naming the main bit rate with 512 and 8192.
void QSysCnfStreamSetting::onbtnSaveClicked()
{
    if (!m_device)
        return;
    if (!maySave(m_formLoaded, tr("Hint"), tr("Please Login Device First!")))
        return;
    const StreamWidgets mainW = streamWidgets(0), subW = streamWidgets(1);
    const int lock = ui.m_cbxLockedConfig->currentIndex();
    // The first field outside its range is named, and takes the focus.
    struct Field
    {
        QLineEdit *edit;
        QString name;
        int minimum, maximum;
    };
    const Field fields[] = {
            {mainW.initquant, tr("Main Stream I frame Interval"), 1, 200},
            {mainW.bitRate, tr("Main Stream Bit Rate(kbps)"), m_mainBitRateMin, m_mainBitRateMax},
            {subW.initquant, tr("Sub Stream I frame Interval"), 1, 200},
            {subW.bitRate, tr("Sub Stream Bit Rate(kbps)"), m_subBitRateMin, m_subBitRateMax},
    };
    for (const Field &f : fields) {
        const int v = f.edit->text().toInt();
        if (v >= f.minimum && v <= f.maximum)
            continue;
        f.edit->setFocus();
        ui.m_lblTextInfo->setText(tr("%1: enter a whole number from %2 to %3.")
                                          .arg(f.name)
                                          .arg(f.minimum)
                                          .arg(f.maximum));
        return;
    }

    SetTextWriter w = NvrRequestText::writer();
    int count = 0;
    const auto pageConfig = [&](int stream) {
        const StreamWidgets s = streamWidgets(stream);
        w.open("EncodeConfig")
                .attribute("Stream", stream + 1)
                .attribute("Resolution", s.resolution->currentText())
                .attribute("EncodeFormat", s.encodeFormat->currentText())
                .attribute("BitRateControl", s.bitrateControl->currentText())
                .attribute("Initquant", s.initquant->text())
                .attribute("BitRate", s.bitRate->text())
                .attribute("FrameRate", s.frameRate->currentText())
                .line("/>");
    };
    const auto recordConfig = [&](const EncodeChannelRecord &r, int stream) {
        w.open("EncodeConfig").attribute("Stream", stream + 1);
        if (stream == 0)
            w.attribute("Resolution", r.mainResolution)
                    .attribute("EncodeFormat", r.mainEncodeFormat)
                    .attribute("BitRateControl", r.mainBitRateControl)
                    .attribute("Initquant", r.mainInitquant)
                    .attribute("BitRate", r.mainBitRate)
                    .attribute("FrameRate", r.mainFrameRate);
        else
            w.attribute("Resolution", r.subResolution)
                    .attribute("EncodeFormat", r.subEncodeFormat)
                    .attribute("BitRateControl", r.subBitRateControl)
                    .attribute("Initquant", r.subInitquant)
                    .attribute("BitRate", r.subBitRate)
                    .attribute("FrameRate", r.subFrameRate);
        w.line("/>");
    };
    // One Encode block per channel with its lock value and two EncodeConfig lines (Stream 1 and
    // 2), taken from a record when own is given and from the page otherwise.
    const auto block = [&](int channel, int lockPara, const EncodeChannelRecord *own) {
        w.open("Encode").attribute("ChannelId", channel).attribute("LockPara", lockPara).line(">");
        if (own) {
            recordConfig(*own, 0);
            recordConfig(*own, 1);
        } else {
            pageConfig(0);
            pageConfig(1);
        }
        w.close("Encode");
        ++count;
    };
    block(shownChannel(), lock, nullptr);
    // Stream only: page streams with the record's own lock. Lock only: the record's streams with
    // the page's lock. Both: page streams and lock. Neither: no block. Example: shown channel 0,
    // record 2 marked for stream and record 5 for both give three blocks.
    forEachCopy([&](const EncodeChannelRecord &r) {
        if (r.copyStream == 1 && r.copyLock == 0)
            block(r.channelIndex, r.lockPara, nullptr);
        else if (r.copyStream == 0 && r.copyLock == 1)
            block(r.channelIndex, lock, &r);
        else if (r.copyStream == 1 && r.copyLock == 1)
            block(r.channelIndex, lock, nullptr);
    });
    w.line("");
    // The block count is written first, on its own line ended by CR LF, e.g. "ChannelCount=3" for
    // the example above.
    const QByteArray message = "ChannelCount=" + QByteArray::number(count) + "\r\n" + w.text();

    sendChannels(CMD_NVR_SET_ENCODE_CONFIG, message);
}
