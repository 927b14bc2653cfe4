/*
 * Edits the on-screen text overlay of one recorder channel at a time, and can copy its name or its
 * whole overlay to other channels in the same save. All widgets are built in code.
 * requestChannelOsd asks for a channel's overlay. parseOsdConfig writes every block it receives
 * into that channel's record and puts only the shown channel's block on the form, which is what
 * enables Apply. Saving writes one Overlay block for the shown channel plus one for each channel
 * marked for copy. Each copy block takes values from the form or from the stored record, depending
 * on its copy flags.
 */
#include "nvrconfig/QSysCnfPreviewSetting.h"

#include "common/DeviceReply.h"
#include "common/LogWriter.h"
#include "common/TextCodec.h"
#include "devconfig/DeviceConfigCmd.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "nvrconfig/NvrChannelText.h"
#include "nvrconfig/NvrPageLook.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/QSysCnfChannelSel.h"

#include <QComboBox>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// List index -> PosX, PosY.
constexpr int kPositions[5][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 2}};
// kPositions[4], the pair {2,2}, is the None entry, and the pos() helper in the save accepts
// indexes up to it.
constexpr int kPositionNone = 4;

// The untranslated patterns are stored as item data, and these are what the recorder sends and
// receives; the array order is the order of the Time Format box.
const char *const kTimeFormats[8] = {
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "yyyy-mm-dd hh:mm:ss"),
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "yyyy/mm/dd hh:mm:ss"),
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "yy-mm-dd hh:mm:ss"),
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "yy/mm/dd hh:mm:ss"),
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "hh:mm:ss dd/mm/yyyy"),
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "hh:mm:ss dd-mm-yyyy"),
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "hh:mm:ss mm/dd/yyyy"),
        QT_TRANSLATE_NOOP("QSysCnfPreviewSetting", "hh:mm:ss mm-dd-yyyy"),
};

int attributeInt(const QDomElement &e, const char *name)
{
    // A missing or non-numeric attribute reads as 0.
    return e.attribute(QLatin1String(name)).toInt();
}

} // namespace

void OsdChannelRecord::markForCopy(int copyType)
{
    // Each call sets only one flag. A channel picked for both copies ends with both flags at 1,
    // and any other copy type changes nothing.
    if (copyType == QSysCnfChannelSel::CopyChannelName)
        copyChannelName = 1;
    else if (copyType == QSysCnfChannelSel::CopyPreview)
        copyPreview = 1;
}

int QSysCnfPreviewSetting::positionIndex(int posX, int posY)
{
    // This is a linear search: (1,0) gives 2 (Right-Top). A pair not in the table gives -1, and
    // callers then keep the box's current entry.
    for (int i = 0; i < 5; ++i) {
        if (kPositions[i][0] == posX && kPositions[i][1] == posY)
            return i;
    }
    return -1;
}

const QStringList &QSysCnfPreviewSetting::timeFormats()
{
    // Built once, on the first call; it holds the untranslated patterns, not the translated texts.
    static const QStringList formats = [] {
        QStringList l;
        for (const char *f : kTimeFormats)
            l << QLatin1String(f);
        return l;
    }();
    return formats;
}

QSysCnfPreviewSetting::QSysCnfPreviewSetting(int item, NvrPageHost *host, QWidget *parent)
    : NvrChannelRecordPage(host, parent)
    , m_item(item)
{
    buildForm();
    setChannelWidgets(ui.m_cbxIPChannel, ui.m_lblTextInfo);
    ui.m_cbxOsdDisplay->addItems({tr("Disable"), tr("Enable")});
    ui.m_cbxOverlyingInfo->addItems({tr("No overlying"),
                                     tr("Overlying Resolution"),
                                     tr("Overlying Bitrate"),
                                     tr("Overlying Resolution and Bitrate")});
    const QStringList positions
            = {tr("Left-Top"), tr("Left-Bott"), tr("Right-Top"), tr("Right-Bott"), tr("None")};
    ui.m_cbxTitlePosition->addItems(positions);
    ui.m_cbxTimePosition->addItems(positions);
    // Shown translated; the recorder is sent the pattern itself.
    for (const char *f : kTimeFormats)
        ui.m_cbxTimeFormat->addItem(tr(f), QString::fromLatin1(f));
    // The limit is 254 characters. The byte limit of the GBK title is checked again on save, where
    // one Chinese character takes two bytes.
    ui.m_lineEditChannelName->setMaxLength(254);

    connect(ui.m_btnChannelNameCopy, SIGNAL(clicked()), this, SLOT(onbtnChannelNameCopyClicked()));
    connect(ui.m_btnChannelAllCopy, SIGNAL(clicked()), this, SLOT(onbtnChannelAllCopyClicked()));
    connect(ui.m_btnDefault, SIGNAL(clicked()), this, SLOT(onbtnDefaultClicked()));
    connect(ui.m_btnSave, SIGNAL(clicked()), this, SLOT(onbtnSaveClicked()));
    connect(ui.m_cbxOsdDisplay,
            SIGNAL(currentIndexChanged(int)),
            this,
            SLOT(CmbBoxOsdDisplayChanged()));
    // This is run once by hand so the dependent controls start disabled while the display box
    // shows Disable, its first item.
    CmbBoxOsdDisplayChanged();
    updateSaving();
}

QSysCnfPreviewSetting::~QSysCnfPreviewSetting() = default;

void QSysCnfPreviewSetting::buildForm()
{
    setObjectName(QStringLiteral("QSysCnfPreviewSetting"));
    setWindowTitle(QStringLiteral("QSysCnfPreviewSetting"));
    // Labels are right-aligned so they sit against the controls that layoutWidgets places to their
    // right.
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    ui.m_labelIPChannel = label("m_labelIPChannel", tr("IP Channel"));
    ui.m_cbxIPChannel = combo("m_cbxIPChannel");
    ui.m_labelOsdDisplay = label("m_labelOsdDisplay", tr("OSD Display"));
    ui.m_cbxOsdDisplay = combo("m_cbxOsdDisplay");
    ui.m_labelOverlyingInfo = label("m_labelOverlyingInfo", tr("Overlying Info"));
    ui.m_cbxOverlyingInfo = combo("m_cbxOverlyingInfo");
    ui.m_labelTitlePosition = label("m_labelTitlePosition", tr("Title Position"));
    ui.m_cbxTitlePosition = combo("m_cbxTitlePosition");
    ui.m_labelChannelName = label("m_labelChannelName", tr("Channel Name"));
    ui.m_lineEditChannelName = new QLineEdit(this);
    ui.m_lineEditChannelName->setObjectName(QStringLiteral("m_lineEditChannelName"));
    ui.m_btnChannelNameCopy = button("m_btnChannelNameCopy", tr("Copy"));
    ui.m_labelTimePosition = label("m_labelTimePosition", tr("Time Position"));
    ui.m_cbxTimePosition = combo("m_cbxTimePosition");
    ui.m_labelTimeFormat = label("m_labelTimeFormat", tr("Time Format"));
    ui.m_cbxTimeFormat = combo("m_cbxTimeFormat");
    ui.m_btnChannelAllCopy = button("m_btnChannelAllCopy", tr("Copy"));
    ui.m_btnDefault = button("m_btnDefault", tr("Default"));
    ui.m_lblTextInfo = new QLabel(this);
    ui.m_lblTextInfo->setObjectName(QStringLiteral("m_lblTextInfo"));
    // The split line starts with placeholder text; layoutWidgets empties it and paints it grey as
    // a one-pixel rule.
    ui.m_SplitLine = new QLabel(QStringLiteral("SplitLine"), this);
    ui.m_SplitLine->setObjectName(QStringLiteral("m_SplitLine"));
    ui.m_btnSave = button("m_btnSave", tr("Apply"));
}

void QSysCnfPreviewSetting::layoutWidgets()
{
    ui.m_labelIPChannel->setGeometry(50, 50, 196, 22);
    ui.m_cbxIPChannel->setGeometry(261, 50, 220, 22);
    ui.m_labelOsdDisplay->setGeometry(50, 82, 196, 22);
    ui.m_cbxOsdDisplay->setGeometry(261, 82, 220, 22);
    ui.m_labelOverlyingInfo->setGeometry(50, 114, 196, 22);
    ui.m_cbxOverlyingInfo->setGeometry(261, 114, 220, 22);
    ui.m_labelTitlePosition->setGeometry(50, 146, 196, 22);
    ui.m_cbxTitlePosition->setGeometry(261, 146, 220, 22);
    ui.m_labelChannelName->setGeometry(50, 178, 196, 22);
    ui.m_lineEditChannelName->setGeometry(261, 178, 220, 22);
    ui.m_btnChannelNameCopy->setGeometry(496, 178, 75, 23);
    ui.m_labelTimePosition->setGeometry(50, 210, 196, 22);
    ui.m_cbxTimePosition->setGeometry(261, 210, 220, 22);
    ui.m_labelTimeFormat->setGeometry(50, 242, 196, 22);
    ui.m_cbxTimeFormat->setGeometry(261, 242, 220, 22);
    ui.m_btnChannelAllCopy->setGeometry(261, 274, 75, 23);
    ui.m_btnDefault->setGeometry(351, 274, 75, 23);
    ui.m_lblTextInfo->setGeometry(150, 306, 496, 22);
    ui.m_SplitLine->setGeometry(50, 348, 600, 1);
    ui.m_SplitLine->setText(QString());
    NvrPageLook::fillGrey(ui.m_SplitLine);
    // Apply starts at the right edge of the Time Format box.
    ui.m_btnSave->setGeometry(ui.m_cbxTimeFormat->geometry().right(), 358, 75, 23);
}

int QSysCnfPreviewSetting::requestChannelOsd(int channelIndex)
{
    // No device, or a channel that mayAskChannel rejects, gives -1 without sending a request.
    if (!m_device || !mayAskChannel(channelIndex))
        return -1;
    const QByteArray text = NvrChannelText::requestParam(channelIndex, NvrChannelText::AllAs0xHex);
    const int result = DeviceConfigCmd::instance()->setZKLocDVRConfig(
            m_device->loginHandle, CMD_NVR_OSD_CONFIG, text.constData());
    writeLog(0, "GetOneChannlOsdInfo is xmlbody=%s", text.constData());
    // During a copy the blocks are collected quietly; only a normal channel request registers the
    // wait with awaitReply.
    if (!m_copyMode)
        awaitReply(CMD_NVR_OSD_CONFIG, result);
    return result;
}

int QSysCnfPreviewSetting::parseOsdConfig(const char *xml)
{
    // A null reply counts as handled (0) and changes nothing.
    if (!xml)
        return 0;
    QDomDocument doc;
    // A cut or malformed reply is not read at all: half a block would leave
    // zeros in a record that a copy could then write.
    if (!parseDeviceReply(&doc, xml, NvrChannelText::channelBlocksText))
        return -1;
    const QDomElement body = doc.documentElement();
    int blocks = 0;
    for (QDomElement overlay = body.firstChildElement(); !overlay.isNull();
         overlay = overlay.nextSiblingElement()) {
        if (overlay.tagName() != QLatin1String("Overlay"))
            continue;
        const int id = attributeInt(overlay, "ChannelId");
        // A ChannelId with no record ends the loop. Later blocks are not read, but the earlier
        // ones still count.
        OsdChannelRecord *record = recordAt(id);
        if (!record)
            break;
        ++blocks;
        // Only the shown channel's block reaches the form, and none while
        // the page collects blocks for a copy.
        const bool toForm = !m_copyMode && id == shownChannel();
        // Enable and Transparency go straight in as combo indexes, so a value of 1 selects Enable
        // and Overlying Resolution respectively.
        record->enable = attributeInt(overlay, "Enable");
        record->transparency = attributeInt(overlay, "Transparency");
        if (toForm) {
            ui.m_cbxOsdDisplay->setCurrentIndex(record->enable);
            ui.m_cbxOverlyingInfo->setCurrentIndex(record->transparency);
            // Mode 1 touches only the dependent controls, which follow the received Enable.
            setControlsEnabled(1, record->enable != 0);
        }
        for (QDomElement child = overlay.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            if (child.tagName() == QLatin1String("TimeOverlay")) {
                record->timePosX = attributeInt(child, "PosX");
                record->timePosY = attributeInt(child, "PosY");
                const QString format = child.attribute(QStringLiteral("Format"));
                // The Format is kept as received. If it matches no item's data, the box keeps its
                // current entry while the record still holds the recorder's text.
                record->timeFormat = format.toUtf8();
                if (toForm) {
                    const int f = ui.m_cbxTimeFormat->findData(format);
                    if (f >= 0)
                        ui.m_cbxTimeFormat->setCurrentIndex(f);
                    const int p = positionIndex(record->timePosX, record->timePosY);
                    if (p >= 0)
                        ui.m_cbxTimePosition->setCurrentIndex(p);
                }
            } else if (child.tagName() == QLatin1String("TitleOverlay")) {
                record->titlePosX = attributeInt(child, "PosX");
                record->titlePosY = attributeInt(child, "PosY");
                // OsdTitle arrives as hex digits of GBK bytes. The record keeps the hex form,
                // which is what a preview-only copy sends back unchanged.
                record->osdTitle = child.attribute(QStringLiteral("OsdTitle")).toLatin1();
                // DefaultOsdTitle is taken from every block read, including blocks for other
                // channels and blocks read during a copy, so Default uses the last one received.
                m_defaultTitle = child.attribute(QStringLiteral("DefaultOsdTitle"));
                if (toForm) {
                    char buffer[512] = {};
                    // The title is decoded into a zeroed 512-byte buffer, and the byte array built
                    // from it ends at the first zero byte.
                    hexToBytes(record->osdTitle.constData(), buffer, sizeof buffer);
                    ui.m_lineEditChannelName->setText(fromGbkText(QByteArray(buffer)));
                    const int p = positionIndex(record->titlePosX, record->titlePosY);
                    if (p >= 0)
                        ui.m_cbxTitlePosition->setCurrentIndex(p);
                }
            }
        }
        // loaded marks the record as usable for copies; m_formLoaded is set only when the block
        // also reached the form.
        record->loaded = true;
        if (toForm)
            m_formLoaded = true;
    }
    // Apply is checked again even when no block reached the form.
    updateSaving();
    return blocks > 0 ? 0 : -1; // well-formed, but no block of a channel here
}

void QSysCnfPreviewSetting::CmbBoxOsdDisplayChanged()
{
    // When the display box is disabled, meaning the whole form is off, the dependent controls stay
    // off whatever its index.
    setControlsEnabled(1,
                       ui.m_cbxOsdDisplay->currentIndex() != 0 && ui.m_cbxOsdDisplay->isEnabled());
}

void QSysCnfPreviewSetting::clearControls()
{
    // Index 0 everywhere means display Disable, no overlay info, Left-Top for both positions and
    // the first time pattern.
    for (QComboBox *box : {ui.m_cbxOsdDisplay,
                           ui.m_cbxOverlyingInfo,
                           ui.m_cbxTitlePosition,
                           ui.m_cbxTimePosition,
                           ui.m_cbxTimeFormat})
        box->setCurrentIndex(0);
    ui.m_lineEditChannelName->clear();
}

void QSysCnfPreviewSetting::setControlsEnabled(int mode, bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui.m_cbxOverlyingInfo,
                                                       ui.m_cbxTitlePosition,
                                                       ui.m_lineEditChannelName,
                                                       ui.m_cbxTimePosition,
                                                       ui.m_cbxTimeFormat})
        w->setEnabled(enabled);
    // Mode 2 also switches the display box, both copy buttons, Default and Apply; any other mode
    // stops here.
    if (mode != 2)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{ui.m_cbxOsdDisplay,
                                                       ui.m_btnChannelAllCopy,
                                                       ui.m_btnChannelNameCopy,
                                                       ui.m_btnDefault,
                                                       ui.m_btnSave})
        w->setEnabled(enabled);
    // Turning the form on enables Apply without any check, so updateSaving then locks it again
    // unless the shown channel's block has been loaded.
    if (enabled)
        updateSaving();
}

void QSysCnfPreviewSetting::setFormEnabled(bool enabled)
{
    setControlsEnabled(2, enabled);
    // The dependent controls follow the display choice.
    CmbBoxOsdDisplayChanged();
}

// When the display box is disabled, the whole form is off and Apply stays as setControlsEnabled
// left it.
void QSysCnfPreviewSetting::updateSaving()
{
    // Apply writes the shown channel: only once its own block is on the form.
    if (ui.m_cbxOsdDisplay->isEnabled())
        enableSaving(ui.m_btnSave, m_formLoaded);
}

void QSysCnfPreviewSetting::onbtnDefaultClicked()
{
    // The defaults are: display on, no overlay info, time at Left-Top, title at Right-Bott, the
    // first time pattern and the recorder's default title.
    ui.m_cbxOsdDisplay->setCurrentIndex(1);
    ui.m_cbxOverlyingInfo->setCurrentIndex(0);
    ui.m_cbxTimePosition->setCurrentIndex(0);
    ui.m_cbxTitlePosition->setCurrentIndex(3);
    ui.m_cbxTimeFormat->setCurrentIndex(0);
    ui.m_lineEditChannelName->setText(m_defaultTitle);
}

void QSysCnfPreviewSetting::onbtnChannelNameCopyClicked()
{
    openSelector(QSysCnfChannelSel::CopyChannelName, tr("Channel Name-Channel options"));
}

void QSysCnfPreviewSetting::onbtnChannelAllCopyClicked()
{
    openSelector(QSysCnfChannelSel::CopyPreview, tr("Preview-Channel options"));
}

void QSysCnfPreviewSetting::onbtnSaveClicked()
{
    if (!m_device)
        return;
    if (!maySave(m_formLoaded, tr("Hint"), tr("Please Login Device First!")))
        return;
    const int t = ui.m_cbxTimePosition->currentIndex();
    const int T = ui.m_cbxTitlePosition->currentIndex();
    // Indexes 0 and 2 are the top positions and 1 and 3 the bottom ones, while None (4) is in
    // neither. Time at Left-Top with title at Right-Top (0 and 2) is refused; time at Left-Top
    // with title None is accepted.
    const auto top = [](int i) { return i == 0 || i == 2; };
    const auto bottom = [](int i) { return i == 1 || i == 3; };
    if ((top(t) && top(T)) || (bottom(t) && bottom(T))) {
        ui.m_lblTextInfo->setText(
                tr("The time and title must be in a different horizontal position!"));
        return;
    }
    const int E = ui.m_cbxOsdDisplay->currentIndex();
    const int R = ui.m_cbxOverlyingInfo->currentIndex();
    const QByteArray F = ui.m_cbxTimeFormat->currentData().toString().toUtf8();
    // The title is sent as the hex digits of its GBK bytes, so the limit counts two digits for
    // each byte.
    const QByteArray H = qstringToGbk(ui.m_lineEditChannelName->text()).toHex();
    if (H.size() > kMaxTitleHexDigits) {
        ui.m_lblTextInfo->setText(tr(
                "Maximum support input Two hundred and fifty-five bytes,\none chinese character is two bytes."));
        return;
    }
    // An index outside 0..4, such as -1 when a box shows nothing, yields an empty attribute value
    // rather than reading outside the table.
    const auto pos = [](int index, int axis) {
        return index >= 0 && index <= kPositionNone ? QByteArray::number(kPositions[index][axis])
                                                    : QByteArray();
    };

    SetTextWriter w = NvrRequestText::writer();
    int count = 0;
    const auto block = [&](int channel,
                           const QByteArray &enable,
                           const QByteArray &transparency,
                           const QByteArray &timeX,
                           const QByteArray &timeY,
                           const QByteArray &format,
                           const QByteArray &titleX,
                           const QByteArray &titleY,
                           const QByteArray &title) {
        w.open("Overlay")
                .attribute("ChannelId", channel)
                .attribute("Enable", enable)
                .attribute("Transparency", transparency)
                .line(">");
        w.open("TimeOverlay")
                .attribute("PosX", timeX)
                .attribute("PosY", timeY)
                .attribute("Format", format)
                .line("/>");
        w.open("TitleOverlay")
                .attribute("PosX", titleX)
                .attribute("PosY", titleY)
                .attribute("OsdTitle", title)
                .line("/>");
        w.close("Overlay");
        // count ends up as the number of Overlay blocks written, and it goes into the ChannelCount
        // header.
        ++count;
    };
    const QByteArray e = QByteArray::number(E), r = QByteArray::number(R);
    // The shown channel's block always comes first and uses only the form's values.
    block(shownChannel(), e, r, pos(t, 0), pos(t, 1), F, pos(T, 0), pos(T, 1), H);
    forEachCopy([&](const OsdChannelRecord &rec) {
        // A name-only copy keeps the stored record's overlay settings and takes the form's title.
        // A preview-only copy takes the form's settings but keeps its own stored title. With both
        // flags the form is copied entirely, and a record with neither flag gets no block.
        if (rec.copyChannelName == 1 && rec.copyPreview == 0)
            block(rec.channelIndex,
                  QByteArray::number(rec.enable),
                  QByteArray::number(rec.transparency),
                  QByteArray::number(rec.timePosX),
                  QByteArray::number(rec.timePosY),
                  rec.timeFormat,
                  QByteArray::number(rec.titlePosX),
                  QByteArray::number(rec.titlePosY),
                  H);
        else if (rec.copyChannelName == 0 && rec.copyPreview == 1)
            block(rec.channelIndex,
                  e,
                  r,
                  pos(t, 0),
                  pos(t, 1),
                  F,
                  pos(T, 0),
                  pos(T, 1),
                  rec.osdTitle);
        else if (rec.copyChannelName == 1 && rec.copyPreview == 1)
            block(rec.channelIndex, e, r, pos(t, 0), pos(t, 1), F, pos(T, 0), pos(T, 1), H);
    });
    w.line("");
    // For one shown channel and two copies, the text starts with "ChannelCount=3\r\n", followed by
    // the three blocks.
    const QByteArray message = "ChannelCount=" + QByteArray::number(count) + "\r\n" + w.text();
    writeLog(0, "QSysCnfPreviewSetting::onbtnSaveClicked xml=%s", message.constData());

    sendChannels(CMD_NVR_SET_OSD_CONFIG, message);
}
