#include "remotecfg/MD_VideoCode_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/RemoteConfigData.h"
#include "devconfig/SetTextWriter.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QTimeEdit>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One width for every list, line edit and time edit on the page.
constexpr int kControlWidth = 120;
// The WDR times are shown, read from the cache and written back in this one format, so a stored
// time sent back keeps its form.
const char kTimeFormat[] = "hh:mm:ss";

// Device vocabulary (formats, resolutions, bitrate controls) is sent as
// shown, so it is not translated.
QString word(const char *text)
{
    return QString::fromLatin1(text);
}

// The object name is built by the caller from the stream prefix, for example "mainFormat" or
// "subFrameRate".
QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setFixedWidth(kControlWidth);
    c->setObjectName(QLatin1String(name));
    return c;
}

// maxLength caps the typed digits; for the bitrate, setBitRateRange later replaces it.
QLineEdit *edit(QWidget *parent, const char *name, int maxLength, const QString &text)
{
    auto *e = new QLineEdit(parent);
    e->setFixedWidth(kControlWidth);
    e->setMaxLength(maxLength);
    e->setText(text);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Selects the item with exactly this text; none: the selection stays.
void selectText(QComboBox *c, const QString &text)
{
    const int at = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        c->setCurrentIndex(at);
}

// For example range(500, 8000) gives "(500-8000)kbps"; the same text goes into the range label and
// into the caption of a refused bitrate, so both show the same bounds.
QString range(int minimum, int maximum)
{
    return QStringLiteral("(%1-%2)kbps").arg(minimum).arg(maximum);
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

// The capability argument is not used; the capability arrives through setDevCapability. The 20 ms
// timer drives the repaint in timerEvent. WA_DontCreateNativeAncestors keeps native children from
// making their ancestors native.
MD_VideoCode_Widget::MD_VideoCode_Widget(QWidget *parent, const DevCapability *)
    : RemoteCfg_Widget(parent)
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    m_timerId = startTimer(20);
}

// Deleting a Qt child removes it from its parent group, so the group's own cleanup does not delete
// the views a second time.
MD_VideoCode_Widget::~MD_VideoCode_Widget()
{
    // The views leave their streams while the record they play from exists.
    stopPreview();
    delete m_videoViewMain;
    delete m_videoViewSub;
    m_videoViewMain = m_videoViewSub = nullptr;
}

// The login handle is kept for the requests made later from the refresh steps and the save.
void MD_VideoCode_Widget::getRemoteConfigCmd(int loginHandle)
{
    m_loginHandle = loginHandle;
    requestControl(CMD_CTRL_MEDIA_CAPABILITY, "");
}

// A null capability returns -1 and keeps the old one. Any running preview stops first, because the
// views were started with the capability that copyCapability replaces.
int MD_VideoCode_Widget::setDevCapability(const DevCapability *device)
{
    if (!device)
        return -1;
    stopPreview();
    return copyCapability(device, m_devCapability);
}

// True only when the device has WDR and does not mark it as untimed; only then do the start and
// end edits show and the "Enabled by time" item (index 2) exist.
bool MD_VideoCode_Widget::wdrTimes() const
{
    return m_devCapability && m_devCapability->wdr_setting && !m_devCapability->wdr_notime_setting;
}

// Runs once, guarded by m_uiBuilt. The defaults here (main D1, sub CIF and QCIF, bitrates 2500 and
// 400, ranges 500-8000 and 50-2000) stand until the capability list replaces them. Row visibility
// and the timed WDR item follow the capability present at this moment; a later capability does not
// change them.
void MD_VideoCode_Widget::initUI()
{
    const bool wdr = m_devCapability && m_devCapability->wdr_setting;
    const bool noTime = m_devCapability && m_devCapability->wdr_notime_setting;

    m_grpEncode = new QGroupBox(tr("Video Encode"), this);
    m_grpEncode->setStyleSheet(QStringLiteral("QGroupBox::title{color:green;}"));
    auto *grid = new QGridLayout(m_grpEncode);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignTop);
    grid->addWidget(new QLabel(tr("Main Stream"), m_grpEncode), 0, 1);
    grid->addWidget(new QLabel(tr("Sub Stream"), m_grpEncode), 0, 3);
    // Stream s takes grid column 1 + 2s (1 or 3); its range labels sit one column to the right,
    // and column 5 takes the spare width.
    for (int s = 0; s < 2; ++s) {
        StreamControls &c = controls(s);
        const char *p = s == 0 ? "main" : "sub";
        c.format = combo(m_grpEncode, (QByteArray(p) + "Format").constData());
        c.format->addItem(word("H264"));
        c.resolution = combo(m_grpEncode, (QByteArray(p) + "Resolution").constData());
        if (s == 0) {
            c.resolution->addItem(word("D1"));
        } else {
            c.resolution->addItem(word("CIF"));
            c.resolution->addItem(word("QCIF"));
        }
        c.bitRateControl = combo(m_grpEncode, (QByteArray(p) + "BitRateControl").constData());
        for (const char *t : {"CBR", "VBR", "CVBR"})
            c.bitRateControl->addItem(word(t));
        c.iFrame = edit(
                m_grpEncode, (QByteArray(p) + "IFrame").constData(), 3, QStringLiteral("100"));
        c.bitRate = edit(m_grpEncode,
                         (QByteArray(p) + "BitRate").constData(),
                         4,
                         s == 0 ? QStringLiteral("2500") : QStringLiteral("400"));
        c.bitRateRange = new QLabel(m_grpEncode);
        c.bitRateRange->setObjectName(QLatin1String((QByteArray(p) + "BitRateRange").constData()));
        // Has to come after bitRate and bitRateRange exist, since it writes to both.
        setBitRateRange(s, s == 0 ? 500 : 50, s == 0 ? 8000 : 2000);
        c.frameRate = combo(m_grpEncode, (QByteArray(p) + "FrameRate").constData());
        c.frameRate->addItem(QStringLiteral("25"));
        const int col = 1 + 2 * s;
        grid->addWidget(c.format, 1, col);
        grid->addWidget(c.resolution, 2, col);
        grid->addWidget(c.bitRateControl, 3, col);
        grid->addWidget(c.iFrame, 4, col);
        grid->addWidget(new QLabel(tr("(1-200)"), m_grpEncode), 4, col + 1);
        grid->addWidget(c.bitRate, 5, col);
        grid->addWidget(c.bitRateRange, 5, col + 1);
        grid->addWidget(c.frameRate, 6, col);
    }
    grid->setColumnStretch(5, 1);
    const QString rowLabels[] = {tr("Encode Format"),
                                 tr("Resolution"),
                                 tr("Bitrate Control"),
                                 tr("I Frame Interval"),
                                 tr("Bitrate"),
                                 tr("Frame Rate")};
    for (int r = 0; r < 6; ++r)
        grid->addWidget(new QLabel(rowLabels[r], m_grpEncode), r + 1, 0);

    m_grpAdvanced = new QGroupBox(tr("Video Encode Advanced Parameter Setup"), this);
    m_grpAdvanced->setStyleSheet(QStringLiteral("QGroupBox::title{color:green;}"));
    auto *form = new QGridLayout(m_grpAdvanced);
    form->setContentsMargins(0, 0, 0, 0);
    form->setAlignment(Qt::AlignTop);
    int row = 0;
    // Each row gets a label in column 0 and the control in column 1; a hidden row still uses up
    // its row number.
    auto addRow = [&](const QString &caption, QWidget *control, bool shown) {
        auto *label = new QLabel(caption, m_grpAdvanced);
        form->addWidget(label, row, 0);
        form->addWidget(control, row, 1);
        label->setVisible(shown);
        control->setVisible(shown);
        ++row;
    };
    m_cbBoxBaseProfile = combo(m_grpAdvanced, "baseProfile");
    m_cbBoxBaseProfile->addItem(QCoreApplication::translate("QWidget", "Disable"));
    m_cbBoxBaseProfile->addItem(QCoreApplication::translate("QWidget", "Enable"));
    addRow(tr("BaseProfile"), m_cbBoxBaseProfile, true);
    m_cbBoxWdrMode = combo(m_grpAdvanced, "wdrMode");
    m_cbBoxWdrMode->addItem(QCoreApplication::translate("QWidget", "Disable"));
    m_cbBoxWdrMode->addItem(QCoreApplication::translate("QWidget", "Enable"));
    // Without this item a stored timed mode has no index to select; index 2 means "by time"
    // everywhere on the page.
    if (!noTime)
        m_cbBoxWdrMode->addItem(QCoreApplication::translate("QWidget", "Enabled by time"));
    addRow(tr("WDR Setting"), m_cbBoxWdrMode, wdr);
    // The edits start at the current time; onRefreshUI_2 replaces that only with stored times that
    // parse.
    m_timeEditWdrStart = new QTimeEdit(QTime::currentTime(), m_grpAdvanced);
    m_timeEditWdrEnd = new QTimeEdit(QTime::currentTime(), m_grpAdvanced);
    for (QTimeEdit *t : {m_timeEditWdrStart, m_timeEditWdrEnd}) {
        t->setDisplayFormat(QLatin1String(kTimeFormat));
        t->setFixedWidth(kControlWidth);
    }
    m_timeEditWdrStart->setObjectName(QStringLiteral("wdrStart"));
    m_timeEditWdrEnd->setObjectName(QStringLiteral("wdrEnd"));
    addRow(tr("Start Time"), m_timeEditWdrStart, wdr && !noTime);
    addRow(tr("End Time"), m_timeEditWdrEnd, wdr && !noTime);
    form->setColumnStretch(2, 1);
    // Here index 0 is "Enable" and 1 is "Disable", the reverse of the lists above; the save sends
    // DisablePrivateData "0" for index 0.
    m_cbBoxPrivateData = combo(m_grpAdvanced, "privateData");
    m_cbBoxPrivateData->addItem(QCoreApplication::translate("QWidget", "Enable"));
    m_cbBoxPrivateData->addItem(QCoreApplication::translate("QWidget", "Disable"));
    addRow(tr("Private data"), m_cbBoxPrivateData, true);

    m_grpButtons = new QGroupBox(this);
    m_grpButtons->setStyleSheet(QStringLiteral("QGroupBox {border:none;}"));
    auto *buttons = new QHBoxLayout(m_grpButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_chkBoxMainStream = new QCheckBox(tr("Main Stream"), m_grpButtons);
    m_chkBoxMainStream->setObjectName(QStringLiteral("mainStreamPreview"));
    m_btnDefault = makeSkinButton(m_grpButtons, tr("Default"));
    m_btnSave = makeSkinButton(m_grpButtons, tr("Save"));
    m_btnDefault->setObjectName(QStringLiteral("default"));
    m_btnSave->setObjectName(QStringLiteral("save"));
    buttons->addWidget(m_chkBoxMainStream);
    buttons->addStretch(1);
    buttons->addWidget(m_btnDefault);
    buttons->addWidget(m_btnSave);

    m_grpPreview = new QGroupBox(this);
    m_grpPreview->setObjectName(QStringLiteral("preview"));
    auto *views = new QHBoxLayout(m_grpPreview);
    // Two views of half the width less 8 pixels each fit side by side.
    views->setContentsMargins(0, 0, 0, 0);
    views->setSpacing(8);
    m_videoViewMain = new NDX_VideoView_RmCfg(m_grpPreview);
    m_videoViewSub = new NDX_VideoView_RmCfg(m_grpPreview);
    m_videoViewMain->setObjectName(QStringLiteral("mainView"));
    m_videoViewSub->setObjectName(QStringLiteral("subView"));
    views->addWidget(m_videoViewMain);
    views->addWidget(m_videoViewSub);

    // The stretch factors 50, 50, 10 and 200 give the preview most of the height.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grpEncode, 50);
    layout->addWidget(m_grpAdvanced, 50);
    layout->addWidget(m_grpButtons, 10);
    layout->addWidget(m_grpPreview, 200);

    // A resolution change goes through applyResolution, refilling that stream's frame rates,
    // bitrate and range.
    connect(m_main.resolution,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &MD_VideoCode_Widget::onClickedComboBoxMainPixel);
    connect(m_sub.resolution,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &MD_VideoCode_Widget::onClickedComboBoxSubPixel);
    connect(m_main.frameRate,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &MD_VideoCode_Widget::onClickedComboBoxMainFrameRate);
    connect(m_sub.frameRate,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &MD_VideoCode_Widget::onClickedComboBoxSubFrameRate);
    connect(m_cbBoxWdrMode,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &MD_VideoCode_Widget::onClickedComboBoxWdrMode);
    connect(m_chkBoxMainStream, &QCheckBox::toggled, this, &MD_VideoCode_Widget::onCheckBoxClicked);
    connect(m_btnDefault,
            &QPushButton::clicked,
            this,
            &MD_VideoCode_Widget::onDefualtParBtnClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &MD_VideoCode_Widget::onSaveBtnClicked);
}

// fillFrameRates adds rates in rising order, so the last item is the main stream's highest rate;
// an empty list gives 0, which leaves the sub stream list empty whenever its minimum rate is above
// zero.
int MD_VideoCode_Widget::mainFrameRateTop() const
{
    const int n = m_main.frameRate->count();
    return n > 0 ? m_main.frameRate->itemText(n - 1).toInt() : 0;
}

// Signals are blocked so clearing and refilling do not fire the frame rate slots. For example
// minimum 1 and upper 25 give the items "1" to "25".
void MD_VideoCode_Widget::fillFrameRates(int stream, const VideoCapEntry &entry, int upper)
{
    QComboBox *c = controls(stream).frameRate;
    const QSignalBlocker block(c);
    c->clear();
    // A broken entry (minimum above the bound) gives an empty list; the
    // count is capped so a damaged number cannot make a huge list.
    const int top = std::min(upper, entry.minFrameRate + 1000);
    for (int n = entry.minFrameRate; n <= top; ++n)
        c->addItem(QString::number(n));
}

// Builds the UI on first use, reloads the capability table, then refills the format and resolution
// lists of both streams. m_capListV2Text is only replaced when a second list exists, and otherwise
// keeps its earlier text.
void MD_VideoCode_Widget::onRefreshUI_1()
{
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const CapabilityListBlock &caps = RemoteConfigData::instance()->capList;
    m_capListText = caps.m_CapList_VideoCap;
    if (caps.m_hasCapListV2)
        m_capListV2Text = caps.m_CapListV2_VideoCap;
    m_capEntries.load(m_capListText, caps.m_hasCapListV2, m_capListV2Text);

    for (int s = 0; s < 2; ++s) {
        StreamControls &c = controls(s);
        const QSignalBlocker b1(c.format), b2(c.resolution);
        c.format->clear();
        c.resolution->clear();
    }
    // Each format and resolution is added once per stream. Frame rates and bitrate range are
    // redone for every matching slot, so the last slot of a stream decides them; the sub stream's
    // cap is the main list as it stands at that slot.
    for (int i = 0; i < VideoCapTable::SlotCount; ++i) {
        const auto &e = m_capEntries.slot(i);
        if (!e || (e->stream != 0 && e->stream != 1))
            continue;
        StreamControls &c = controls(e->stream);
        const QSignalBlocker b1(c.format), b2(c.resolution);
        if (c.format->findText(q(e->encodeFormat), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            c.format->addItem(q(e->encodeFormat));
        if (c.resolution->findText(q(e->resolution), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            c.resolution->addItem(q(e->resolution));
        fillFrameRates(e->stream,
                       *e,
                       e->stream == 0 ? e->maxFrameRate
                                      : std::min(e->maxFrameRate, mainFrameRateTop()));
        setBitRateRange(e->stream, e->minBitRate, e->maxBitRate);
    }
    // The stored code config is requested only after the lists exist, so onRefreshUI_2 can select
    // in them. Unchecking the box stops a playing main view through onCheckBoxClicked.
    requestBlock(CMD_MEDIA_CODE_CONFIG);
    m_chkBoxMainStream->setChecked(false);
}

// Returns without a capability, since the WDR part reads it. Each stored value is selected only if
// its list holds it; otherwise the selection stays.
void MD_VideoCode_Widget::onRefreshUI_2()
{
    if (!m_devCapability)
        return;
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    const RemoteConfigData *data = RemoteConfigData::instance();
    const VideoCodeBlock &v = data->videoCode;
    const AdvanceEncodeBlock &a = data->aec;
    struct Cached
    {
        const std::string &format, &plus, &resolution, &control, &iFrame, &bitRate, &frameRate;
    };
    const Cached cached[2] = {
            {v.m_EncodeFormat_v_ec1,
             a.m_H265plus_aec,
             v.m_Resolution_v_ec1,
             v.m_BitRateControl_v_ec1,
             v.m_Initquant_v_ec1,
             v.m_BitRate_v_ec1,
             v.m_FrameRate_v_ec1},
            {v.m_EncodeFormat_v_ec2,
             a.m_H265subplus_aec,
             v.m_Resolution_v_ec2,
             v.m_BitRateControl_v_ec2,
             v.m_Initquant_v_ec2,
             v.m_BitRate_v_ec2,
             v.m_FrameRate_v_ec2},
    };
    for (int s = 0; s < 2; ++s) {
        StreamControls &c = controls(s);
        const Cached &k = cached[s];
        // The format shows as "H265+" when the stored format is "H265" and the stream's plus field
        // reads nonzero.
        const bool plus = k.format == "H265" && VideoCapTable::numberField(k.plus) != 0;
        // A list without "H265+" shows the stored H265 rather than keeping
        // another format that a save would then send.
        if (!plus
            || c.format->findText(QStringLiteral("H265+"),
                                  Qt::MatchExactly | Qt::MatchCaseSensitive)
                       < 0)
            selectText(c.format, q(k.format));
        else
            selectText(c.format, QStringLiteral("H265+"));
        {
            const QSignalBlocker block(c.resolution);
            selectText(c.resolution, q(k.resolution));
        }
        // The resolution is set with signals blocked and applyResolution runs once by hand. It
        // writes the entry's default bitrate and frame rate, and the stored bitrate and frame rate
        // written after it then replace those.
        applyResolution(s);
        selectText(c.bitRateControl, q(k.control));
        c.iFrame->setText(q(k.iFrame));
        c.bitRate->setText(q(k.bitRate));
        selectText(c.frameRate, q(k.frameRate));
    }
    // A stored "0" selects "Disable"; any other text selects "Enable".
    m_cbBoxBaseProfile->setCurrentIndex(a.m_EncodeProfile_aec == "0" ? 0 : 1);
    if (m_devCapability->wdr_setting) {
        // Modes 0 and 1 select their item directly; any other number counts as timed. For example
        // a stored 2 selects index 2 when the timed item exists, and -1 (no selection) when it
        // does not.
        const int mode = VideoCapTable::numberField(a.m_WDRMode_aec);
        const bool byTime = mode != 0 && mode != 1;
        // Without the timed item a stored "by time" leaves the list without
        // a selection; a save then sends the stored mode back.
        m_cbBoxWdrMode->setCurrentIndex(byTime ? (m_cbBoxWdrMode->count() > 2 ? 2 : -1) : mode);
        if (wdrTimes()) {
            m_timeEditWdrStart->setEnabled(byTime);
            m_timeEditWdrEnd->setEnabled(byTime);
            const QTime start
                    = QTime::fromString(q(a.m_WDRStartTime_aec), QLatin1String(kTimeFormat));
            const QTime end = QTime::fromString(q(a.m_WDREndTime_aec), QLatin1String(kTimeFormat));
            if (start.isValid())
                m_timeEditWdrStart->setTime(start);
            if (end.isValid())
                m_timeEditWdrEnd->setTime(end);
        }
    }
    // A stored "0" (private data not disabled) selects index 0, "Enable".
    m_cbBoxPrivateData->setCurrentIndex(a.m_DisablePrivateData_aec == "0" ? 0 : 1);
    // Kept for the Default button, which selects this index as it stands.
    m_defaultPrivateDataIndex = VideoCapTable::numberField(a.m_DefaultDPrivateData_aec);
}

// Finds the capability entry for the shown format and resolution of this stream; with none,
// nothing changes. Otherwise it refills the frame rates (sub capped by the main stream's highest),
// selects the default rate or else the first item, and writes the default bitrate and range.
void MD_VideoCode_Widget::applyResolution(int stream)
{
    StreamControls &c = controls(stream);
    const VideoCapEntry *e = m_capEntries.match(c.format->currentText().toStdString(),
                                                c.resolution->currentText().toStdString(),
                                                stream);
    if (!e)
        return;
    fillFrameRates(stream,
                   *e,
                   stream == 0 ? e->maxFrameRate : std::min(e->maxFrameRate, mainFrameRateTop()));
    const int at = c.frameRate->findText(QString::number(e->defaultFrameRate));
    c.frameRate->setCurrentIndex(at >= 0 ? at : 0);
    c.bitRate->setText(QString::number(e->defaultBitRate));
    setBitRateRange(stream, e->minBitRate, e->maxBitRate);
}

// The bounds stored here are the ones the save checks against. The edit's length follows the
// digits of the maximum, bounded to 4..9: 8000 gives 4, 20000 gives 5, 50 still gives 4.
void MD_VideoCode_Widget::setBitRateRange(int stream, int minimum, int maximum)
{
    StreamControls &c = controls(stream);
    c.minBitRate = minimum;
    c.maxBitRate = maximum;
    c.bitRateRange->setText(range(minimum, maximum));
    c.bitRate->setMaxLength(qBound(4, int(QString::number(maximum).size()), 9));
}

void MD_VideoCode_Widget::onClickedComboBoxMainPixel(int)
{
    applyResolution(0);
}

void MD_VideoCode_Widget::onClickedComboBoxSubPixel(int)
{
    applyResolution(1);
}

void MD_VideoCode_Widget::onClickedComboBoxMainCodeFormat(int) {}
void MD_VideoCode_Widget::onClickedComboBoxSubCodeFormat(int) {}
void MD_VideoCode_Widget::onClickedComboBoxMainFrameRate(int) {}
void MD_VideoCode_Widget::onClickedComboBoxSubFrameRate(int) {}

// The time edits are enabled only for the timed item (index 2) and only when the device has WDR
// times.
void MD_VideoCode_Widget::onClickedComboBoxWdrMode(int index)
{
    if (!wdrTimes())
        return;
    m_timeEditWdrStart->setEnabled(index == 2);
    m_timeEditWdrEnd->setEnabled(index == 2);
}

// Does nothing before the UI exists. The WDR settings are left as they are.
void MD_VideoCode_Widget::onDefualtParBtnClicked()
{
    if (!m_uiBuilt)
        return;
    m_cbBoxBaseProfile->setCurrentIndex(0);
    m_cbBoxPrivateData->setCurrentIndex(m_defaultPrivateDataIndex);
    for (int s = 0; s < 2; ++s) {
        // The main stream runs first, so the sub stream's cap below is the main frame rate just
        // selected, not the main list's highest.
        const VideoCapEntry *e = m_capEntries.defaultEntry(s);
        if (!e)
            continue;
        StreamControls &c = controls(s);
        selectText(c.format, q(e->encodeFormat));
        // With signals on, this selection fires applyResolution; the steps after it replace that
        // call's frame rates, bitrate and range.
        selectText(c.resolution, q(e->resolution));
        int upper = e->maxFrameRate;
        if (s == 1)
            upper = std::min(upper, m_main.frameRate->currentText().toInt());
        fillFrameRates(s, *e, upper);
        // The main stream takes the entry's default rate (or the first item); the sub stream takes
        // the highest rate its list allows.
        if (s == 0) {
            const int at = c.frameRate->findText(QString::number(e->defaultFrameRate));
            c.frameRate->setCurrentIndex(at >= 0 ? at : 0);
        } else {
            c.frameRate->setCurrentIndex(c.frameRate->count() - 1);
        }
        c.bitRate->setText(QString::number(e->defaultBitRate));
        setBitRateRange(s, e->minBitRate, e->maxBitRate);
        if (e->isV2) {
            c.iFrame->setText(QString::number(e->iFrameInterval));
            selectText(c.bitRateControl, q(e->bitRateControl));
        }
    }
}

// An empty result means the save is refused; onSaveBtnClicked then sends nothing.
QByteArray MD_VideoCode_Widget::buildEncodeText()
{
    if (!m_uiBuilt)
        return QByteArray();
    // Each number against its own label: the I frame interval 1-200, the
    // bitrate the range of the camera's entry for the shown format and
    // resolution (the label's range when the list has no such entry).
    int values[4] = {};
    for (int s = 0; s < 2; ++s) {
        StreamControls &c = controls(s);
        const QString stream = s == 0 ? tr("Main Stream") : tr("Sub Stream");
        const VideoCapEntry *e = m_capEntries.match(c.format->currentText().toStdString(),
                                                    c.resolution->currentText().toStdString(),
                                                    s);
        if (e)
            setBitRateRange(s, e->minBitRate, e->maxBitRate);
        // A range with its maximum below its minimum, or a maximum of zero or less, falls back to
        // the same defaults initUI shows.
        if (c.maxBitRate < c.minBitRate || c.maxBitRate <= 0) // a broken entry
            setBitRateRange(s, s == 0 ? 500 : 50, s == 0 ? 8000 : 2000);
        // The caption names the stream, the field and the range, for example "Main Stream
        // Bitrate(500-8000)kbps". The first failing check drops the whole text.
        if (!requireNumberField(this,
                                c.iFrame,
                                stream + QLatin1Char(' ') + tr("I Frame Interval") + tr("(1-200)"),
                                1,
                                200,
                                values[2 * s])
            || !requireNumberField(this,
                                   c.bitRate,
                                   stream + QLatin1Char(' ') + tr("Bitrate")
                                           + range(c.minBitRate, c.maxBitRate),
                                   c.minBitRate,
                                   c.maxBitRate,
                                   values[2 * s + 1]))
            return QByteArray();
    }
    // Lists the camera gave no item for (an empty capability list) would
    // send empty names: refused, naming the field.
    const std::pair<QComboBox *, QString> lists[] = {
            {m_main.format, tr("Encode Format")},
            {m_main.resolution, tr("Resolution")},
            {m_main.bitRateControl, tr("Bitrate Control")},
            {m_main.frameRate, tr("Frame Rate")},
            {m_sub.format, tr("Encode Format")},
            {m_sub.resolution, tr("Resolution")},
            {m_sub.bitRateControl, tr("Bitrate Control")},
            {m_sub.frameRate, tr("Frame Rate")},
    };
    // The numbers are checked before the lists, so a bad number is refused before an empty list.
    for (const auto &l : lists)
        if (!requireComboItem(this, l.first, l.second))
            return QByteArray();

    // The WDR fields start from the stored values. The mode is replaced only when the device has
    // WDR and an item is selected, and the times only for the timed item, so every other case
    // sends the stored values back.
    const AdvanceEncodeBlock &a = RemoteConfigData::instance()->aec;
    QByteArray wdrMode = QByteArray::fromStdString(a.m_WDRMode_aec);
    QByteArray wdrStart = QByteArray::fromStdString(a.m_WDRStartTime_aec);
    QByteArray wdrEnd = QByteArray::fromStdString(a.m_WDREndTime_aec);
    if (m_devCapability && m_devCapability->wdr_setting && m_cbBoxWdrMode->currentIndex() >= 0) {
        wdrMode = QByteArray::number(m_cbBoxWdrMode->currentIndex());
        if (wdrTimes() && m_cbBoxWdrMode->currentIndex() == 2) {
            wdrStart = m_timeEditWdrStart->time().toString(QLatin1String(kTimeFormat)).toLatin1();
            wdrEnd = m_timeEditWdrEnd->time().toString(QLatin1String(kTimeFormat)).toLatin1();
        }
    }

    SetTextWriter w(SetTextWriter::LineEnd::LF, false);
    w.openClosed("Encode");
    // "H265+" goes out as EncodeFormat "H265" with that stream's plus flag set to "1"; for example
    // a sub stream at "H265+" sends H265subplus "1".
    const char *plusFlag[2] = {"0", "0"};
    for (int s = 0; s < 2; ++s) {
        StreamControls &c = controls(s);
        QString format = c.format->currentText();
        if (format == QLatin1String("H265+")) {
            format = QStringLiteral("H265");
            plusFlag[s] = "1";
        }
        // Stream is "1" for the main stream and "2" for the sub stream, one above the loop index.
        // ImageQuality, MotionLevel, NoiseLevel and Mode always go out as "0".
        w.open("EncodeConfig")
                .attribute("Stream", s == 0 ? "1" : "2")
                .attribute("Resolution", c.resolution->currentText())
                .attribute("EncodeFormat", format)
                .attribute("BitRateControl", c.bitRateControl->currentText())
                .attribute("Initquant", values[2 * s])
                .attribute("BitRate", values[2 * s + 1])
                .attribute("FrameRate", c.frameRate->currentText())
                .attribute("ImageQuality", "0")
                .attribute("MotionLevel", "0")
                .attribute("NoiseLevel", "0")
                .attribute("Mode", "0")
                .endEmpty();
    }
    w.open("AdvanceEncodeConfig")
            .attribute("EncodeProfile", m_cbBoxBaseProfile->currentIndex() == 0 ? "0" : "1")
            .attribute("WDRMode", wdrMode)
            .attribute("WDRStartTime", wdrStart)
            .attribute("WDREndTime", wdrEnd)
            .attribute("DisablePrivateData", m_cbBoxPrivateData->currentIndex() == 0 ? "0" : "1")
            .attribute("H265plus", plusFlag[0])
            .attribute("H265subplus", plusFlag[1])
            .endEmpty();
    w.close("Encode");
    return w.text();
}

// A refused or unbuilt form gives an empty text, and nothing is sent.
void MD_VideoCode_Widget::onSaveBtnClicked()
{
    const QByteArray text = buildEncodeText();
    if (text.isEmpty())
        return;
    qCDebug(lcRemoteCfg, "MD_VideoCode_Widget save %d bytes", int(text.size()));
    saveConfig(CMD_SET_VIDEO_ENCODE_CONFIG, text);
}

// The checkbox drives only the main view (stream 0); the sub view is started in startPreview.
void MD_VideoCode_Widget::onCheckBoxClicked(bool bClicked)
{
    if (!m_devCapability || !m_videoViewMain)
        return;
    if (bClicked && !m_videoViewMain->isPlaying())
        m_videoViewMain->startVideo(m_devCapability.get(), 0);
    else if (!bClicked && m_videoViewMain->isPlaying())
        m_videoViewMain->stopVideo(m_devCapability.get(), 0);
}

// Fits a 16:9 view to the preview height unless two such views would not fit side by side. For
// example width 1000 and height 300 give a = 533 and b = 492, so the size is 492 x 276; width 1400
// gives b = 692, so 533 x 300. A size with a zero side is not applied.
void MD_VideoCode_Widget::startPreview()
{
    if (!m_grpPreview)
        return;
    const int w = m_grpPreview->width();
    const int h = m_grpPreview->height();
    const int a = 16 * h / 9;
    const int b = w / 2 - 8;
    const QSize size = a <= b ? QSize(a, h) : QSize(b, b * 9 / 16);
    if (size.width() > 0 && size.height() > 0)
        m_videoViewMain->setFixedSize(size);
    // Only the sub view starts here, and only when a capability exists and the view is not yet
    // playing.
    if (m_devCapability && !m_videoViewSub->isPlaying()) {
        if (size.width() > 0 && size.height() > 0)
            m_videoViewSub->setFixedSize(size);
        m_videoViewSub->startVideo(m_devCapability.get(), 1);
    }
}

// Needs the capability, because stopVideo is given it; without one nothing is stopped.
void MD_VideoCode_Widget::stopPreview()
{
    if (!m_devCapability)
        return;
    if (m_videoViewMain && m_videoViewMain->isPlaying())
        m_videoViewMain->stopVideo(m_devCapability.get(), 0);
    if (m_videoViewSub && m_videoViewSub->isPlaying())
        m_videoViewSub->stopVideo(m_devCapability.get(), 1);
}

// Other timers go to the base class. This one repaints each playing view every 20 ms.
void MD_VideoCode_Widget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId) {
        RemoteCfg_Widget::timerEvent(event);
        return;
    }
    for (NDX_VideoView_RmCfg *view : {m_videoViewMain, m_videoViewSub})
        if (view && view->isPlaying())
            view->update();
}
