/*
 * Runs the time-and-title overlay page. onRefreshUI builds the form once, fills it from the cached
 * media block and keeps the camera's raw overlay values in m_camera. Save can then send back
 * unchanged any field the operator cannot change or any combo showing a value none of its items
 * match. Corner items 0..3 stand for y * 2 + x and item 4 is Disable, and the title travels as hex
 * text of GBK bytes. Save builds an OverlayValues from the form and m_camera and keeps it in
 * m_sent, and saveAnswered makes it the new m_camera only when the camera accepts.
 */
#include "remotecfg/MD_TimeTitle_Widget.h"

#include "common/LogCategories.h"
#include "common/TextCodec.h"
#include "devconfig/MediaSetTexts.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cstring>

namespace {

// Item order matters: cornerIndex and cornerPosX/Y map item i to x = i % 2 and y = i / 2. Items
// 0..3 must therefore stay left top, right top, left bottom, right bottom, and the last item has
// no position.
const char *const kCorners[] = {
        QT_TRANSLATE_NOOP("QWidget", "Left Top corner"),
        QT_TRANSLATE_NOOP("QWidget", "Right Top corner"),
        QT_TRANSLATE_NOOP("QWidget", "Left Bottom corner"),
        QT_TRANSLATE_NOOP("QWidget", "Right Buttom corner"),
        QT_TRANSLATE_NOOP("QWidget", "Disable"),
};

// The formats are the camera's own words: sent as they stand.
const char *const kFormats[] = {
        "yyyy-mm-dd hh:mm:ss",
        "yyyy/mm/dd hh:mm:ss",
        "yy-mm-dd hh:mm:ss",
        "yy/mm/dd hh:mm:ss",
        "hh:mm:ss dd/mm/yyyy",
        "hh:mm:ss dd-mm-yyyy",
        "hh:mm:ss mm/dd/yyyy",
        "hh:mm:ss mm-dd-yyyy",
};

// Index of Disable in kCorners. Any index from this one up gives empty position text.
constexpr int kCornerOff = 4;

QComboBox *combo(QWidget *parent, int width)
{
    auto *box = new QComboBox(parent);
    box->setFixedWidth(width);
    return box;
}

} // namespace

MD_TimeTitle_Widget::MD_TimeTitle_Widget(QWidget *parent)
    : RemoteCfg_Widget(parent)
{}

MD_TimeTitle_Widget::~MD_TimeTitle_Widget() = default;

QString MD_TimeTitle_Widget::titleFromHex(const char *hex, bool *valid)
{
    // valid starts true, so a null or empty hex counts as a readable empty title.
    if (valid)
        *valid = true;
    if (!hex || !*hex)
        return QString();
    QByteArray bytes;
    const size_t length = std::strlen(hex);
    // Every character is checked before any byte is decoded, so one non-hex character anywhere
    // gives an empty title and valid false.
    for (size_t i = 0; i < length; ++i)
        if (hexDigitValue(hex[i]) < 0) {
            if (valid)
                *valid = false;
            return QString();
        }
    // Two digits make one byte, high digit first, and decoding stops at the first zero byte so
    // trailing zero padding is dropped. Example: "41420000" gives the bytes 0x41 and 0x42.
    for (size_t i = 0; i + 1 < length; i += 2) { // a trailing odd digit is ignored
        const char byte = char(hexDigitValue(hex[i]) * 16 + hexDigitValue(hex[i + 1]));
        if (byte == 0)
            break;
        bytes += byte;
    }
    return fromGbkText(bytes);
}

QByteArray MD_TimeTitle_Widget::titleToHex(const QString &title)
{
    // Each GBK byte becomes two lowercase hex digits. No zero byte is appended, and an empty title
    // gives empty text.
    return toGbkText(title).toHex();
}

int MD_TimeTitle_Widget::cornerIndex(int posX, int posY)
{
    // Only 0 and 1 are corner coordinates. Anything else gives -1, which onRefreshUI shows as an
    // unlisted "x, y" value. Example: x 1, y 0 gives 1, the right top item.
    if ((posX != 0 && posX != 1) || (posY != 0 && posY != 1))
        return -1;
    return posY * 2 + posX;
}

QByteArray MD_TimeTitle_Widget::cornerPosX(int index)
{
    // Indices outside 0..3, including Disable's 4, give empty text.
    return index >= 0 && index < kCornerOff ? QByteArray::number(index % 2) : QByteArray();
}

QByteArray MD_TimeTitle_Widget::cornerPosY(int index)
{
    return index >= 0 && index < kCornerOff ? QByteArray::number(index / 2) : QByteArray();
}

bool MD_TimeTitle_Widget::cornersApart(int timeIndex, int titleIndex)
{
    // The two overlays may share the left or the right side but not the top row or the bottom row.
    // Example: time 0 and title 1 are both at the top, so they are not apart; time 0 and title 3
    // are apart. Disable (4) is apart from any corner.
    const bool bothTop = timeIndex >= 0 && timeIndex <= 1 && titleIndex >= 0 && titleIndex <= 1;
    const bool bothBottom
            = (timeIndex == 2 || timeIndex == 3) && (titleIndex == 2 || titleIndex == 3);
    return !bothTop && !bothBottom;
}

void MD_TimeTitle_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "MD_TimeTitle_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    requestBlock(CMD_MEDIA_CONFIG_BASE);
}

void MD_TimeTitle_Widget::initUI()
{
    // Wide enough for the longest caption beside the title's edit in every
    // language.
    ConfigGroup group = makeConfigGroup(this, tr("Time and Title"), 740, 220);
    m_grpTimeTitle = group.box;
    group.grid->setContentsMargins(10, 0, 60, 0);
    QWidget *box = m_grpTimeTitle;

    m_cbxOsd = makeSwitchCombo(box, 200);
    group.addRow(tr("OSD"), m_cbxOsd);
    m_cbxOverlapInfo = combo(box, 200);
    for (const char *item : {QT_TRANSLATE_NOOP("QWidget", "Disable"),
                             QT_TRANSLATE_NOOP("QWidget", "Resolution"),
                             QT_TRANSLATE_NOOP("QWidget", "Bitrate"),
                             QT_TRANSLATE_NOOP("QWidget", "Resolution and Bitrate")})
        m_cbxOverlapInfo->addItem(QCoreApplication::translate("QWidget", item));
    group.addRow(tr("Overlap Information"), m_cbxOverlapInfo);
    m_cbxTimePos = combo(box, 200);
    m_cbxTitlePos = combo(box, 200);
    for (const char *item : kCorners) {
        m_cbxTimePos->addItem(QCoreApplication::translate("QWidget", item));
        m_cbxTitlePos->addItem(QCoreApplication::translate("QWidget", item));
    }
    group.addRow(tr("Time Pos"), m_cbxTimePos);
    m_cbxTimeFormat = combo(box, 200);
    // onRefreshUI looks up the stored format by exact text, so editing a string in kFormats makes
    // a camera holding the old text show it as unlisted.
    for (const char *format : kFormats)
        m_cbxTimeFormat->addItem(QString::fromLatin1(format));
    group.addRow(tr("Time Format"), m_cbxTimeFormat);
    m_chkShowWeek = new QCheckBox(tr("Show Week"), box);
    m_chkShowWeek->setChecked(true);
    // Show Week goes in column 2 of the row just added, which is Time Format. That only holds
    // while it is placed before the Title Pos row.
    group.grid->addWidget(m_chkShowWeek, group.rows - 1, 2);
    group.addRow(tr("Title Pos"), m_cbxTitlePos);
    m_editTitle = makeLineEdit(box, 200, 380);
    group.addRow(tr("Title Message(^split multi-line)"), m_editTitle);

    m_cbxOsd->setObjectName(QStringLiteral("osd"));
    m_cbxOverlapInfo->setObjectName(QStringLiteral("overlapInfo"));
    m_cbxTimePos->setObjectName(QStringLiteral("timePos"));
    m_cbxTimeFormat->setObjectName(QStringLiteral("timeFormat"));
    m_chkShowWeek->setObjectName(QStringLiteral("showWeek"));
    m_cbxTitlePos->setObjectName(QStringLiteral("titlePos"));
    m_editTitle->setObjectName(QStringLiteral("title"));

    ButtonHolder buttons = makeButtonHolder(this);
    m_btnDefault = buttons.addButton(tr("Default"), "default");
    m_btnSave = buttons.addButton(tr("Save"), "save");
    buttons.addStretch(16);
    layOutConfigPage(this, {m_grpTimeTitle, buttons.widget});

    const auto changed = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_cbxOsd, changed, this, &MD_TimeTitle_Widget::onClickedComboBoxChangeOSD);
    connect(m_cbxOverlapInfo,
            changed,
            this,
            &MD_TimeTitle_Widget::onClickedComboBoxChangeAddOtherInfo);
    connect(m_cbxTimePos, changed, this, &MD_TimeTitle_Widget::onClickedComboBoxChangeTimePosition);
    connect(m_cbxTimeFormat,
            changed,
            this,
            &MD_TimeTitle_Widget::onClickedComboBoxChangeTimeFormat);
    connect(m_cbxTitlePos,
            changed,
            this,
            &MD_TimeTitle_Widget::onClickedComboBoxChangeTitlePosition);
    connect(m_btnDefault,
            &QPushButton::clicked,
            this,
            &MD_TimeTitle_Widget::onDefaultParameterBtnClicked);
    connect(m_btnSave, &QPushButton::clicked, this, &MD_TimeTitle_Widget::onSaveBtnClicked);
    m_uiBuilt = true;
}

void MD_TimeTitle_Widget::setOverlayControlsEnabled(bool enabled)
{
    // The OSD switch and Show Week stay enabled. Only these five follow the switch, and a save
    // takes the ones it has disabled from m_camera.
    for (QWidget *w : {static_cast<QWidget *>(m_cbxOverlapInfo),
                       static_cast<QWidget *>(m_cbxTimePos),
                       static_cast<QWidget *>(m_cbxTimeFormat),
                       static_cast<QWidget *>(m_cbxTitlePos),
                       static_cast<QWidget *>(m_editTitle)})
        w->setEnabled(enabled);
}

void MD_TimeTitle_Widget::onRefreshUI()
{
    if (!m_uiBuilt)
        initUI();
    const MediaConfigBlock &m = RemoteConfigData::instance()->media;
    // Any nonzero enable value shows as item 1.
    m_cbxOsd->setCurrentIndex(m.m_Enable_ovl != 0 ? 1 : 0);
    setOverlayControlsEnabled(m.m_Enable_ovl != 0);
    // A value that matches no item is shown as it is and goes back unchanged
    // until the operator picks an item.
    auto corner = [](int x, int y) { return QStringLiteral("%1, %2").arg(x).arg(y); };
    // m_Transparency_ovl is used directly as the overlap item index. Only values from 0 up to the
    // listed count select an item.
    if (m.m_Transparency_ovl >= 0 && m.m_Transparency_ovl < listedCount(m_cbxOverlapInfo))
        m_cbxOverlapInfo->setCurrentIndex(m.m_Transparency_ovl);
    else
        showUnlistedValue(m_cbxOverlapInfo, QString::number(m.m_Transparency_ovl));
    const int timeCorner = cornerIndex(m.m_PosX_timeovl, m.m_PosY_timeovl);
    if (timeCorner >= 0)
        m_cbxTimePos->setCurrentIndex(timeCorner);
    else
        showUnlistedValue(m_cbxTimePos, corner(m.m_PosX_timeovl, m.m_PosY_timeovl));
    const QString storedFormat = QString::fromStdString(m.m_Format_timeovl);
    const int format = m_cbxTimeFormat->findText(storedFormat, Qt::MatchExactly);
    if (format >= 0)
        m_cbxTimeFormat->setCurrentIndex(format);
    else
        showUnlistedValue(m_cbxTimeFormat, storedFormat);
    m_chkShowWeek->setChecked(m.m_WeekDisplayEn_timeovl != 0);
    // m_camera keeps the raw fields, with positions as decimal text and format and title as
    // deviceBytes returns them, so a value the form can't hold goes back exactly as read.
    m_camera.enable = m.m_Enable_ovl;
    m_camera.transparency = m.m_Transparency_ovl;
    m_camera.time = {QByteArray::number(m.m_PosX_timeovl), QByteArray::number(m.m_PosY_timeovl)};
    m_camera.format = QByteArray::fromStdString(RemoteConfigData::deviceBytes(m.m_Format_timeovl));
    m_camera.weekDisplayEn = m.m_WeekDisplayEn_timeovl;
    m_camera.title = {QByteArray::number(m.m_PosX_titleovl), QByteArray::number(m.m_PosY_titleovl)};
    m_camera.titleHex
            = QByteArray::fromStdString(RemoteConfigData::deviceBytes(m.m_Title_titleovl));
    const int titleCorner = cornerIndex(m.m_PosX_titleovl, m.m_PosY_titleovl);
    if (titleCorner >= 0)
        m_cbxTitlePos->setCurrentIndex(titleCorner);
    else
        showUnlistedValue(m_cbxTitlePos, corner(m.m_PosX_titleovl, m.m_PosY_titleovl));
    bool valid = true;
    const std::string hex = RemoteConfigData::deviceBytes(m.m_Title_titleovl);
    m_editTitle->setText(titleFromHex(hex.c_str(), &valid));
    // The title counts as the camera's until typed over. Save uses isModified to tell new text
    // from the shown one.
    m_editTitle->setModified(false);
    // When the stored hex could not be read, the edit shows empty and the raw hex is kept, so a
    // save without typing sends it back instead of an empty title.
    m_unreadTitleHex = valid ? QByteArray() : QByteArray::fromStdString(hex);
    qCDebug(lcRemoteCfg,
            "MD_TimeTitle_Widget title read (%d hex digits, %s)",
            int(hex.size()),
            valid ? "valid" : "not hexadecimal");
}

void MD_TimeTitle_Widget::onClickedComboBoxChangeOSD(int index)
{
    setOverlayControlsEnabled(index != 0);
}

void MD_TimeTitle_Widget::onClickedComboBoxChangeAddOtherInfo(int) {}
void MD_TimeTitle_Widget::onClickedComboBoxChangeTimePosition(int) {}
void MD_TimeTitle_Widget::onClickedComboBoxChangeTimeFormat(int) {}
void MD_TimeTitle_Widget::onClickedComboBoxChangeTitlePosition(int) {}

void MD_TimeTitle_Widget::onDefaultParameterBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // Default only fills the form, and nothing is sent until Save. Title item 3 is the right
    // bottom corner.
    m_cbxOsd->setCurrentIndex(1);
    m_cbxOverlapInfo->setCurrentIndex(0);
    m_cbxTimePos->setCurrentIndex(0);
    m_cbxTimeFormat->setCurrentIndex(0);
    m_chkShowWeek->setChecked(true);
    m_cbxTitlePos->setCurrentIndex(3);
    m_editTitle->setText(QStringLiteral("ZIROVED"));
    // setText clears the modified flag, so it is set again. Without it, a stored title that could
    // not be read would be sent in place of the default.
    m_editTitle->setModified(true);
}

void MD_TimeTitle_Widget::onSaveBtnClicked()
{
    if (!m_uiBuilt)
        return;
    // What the operator can change comes from the form; a disabled control
    // (the overlay switched off) or a combo showing a camera value none of
    // its items matches sends back what the camera gave.
    auto fromForm = [this](const QWidget *control) {
        const auto *combo = qobject_cast<const QComboBox *>(control);
        return operatorCanChange(control, this) && (!combo || listedIndex(combo) >= 0);
    };
    // Both indices are read up front, but each is used only where fromForm holds for its combo.
    const int timeCorner = listedIndex(m_cbxTimePos);
    const int titleCorner = listedIndex(m_cbxTitlePos);
    // The clash check runs only when both positions come from the form. An unlisted position held
    // by the camera goes back without it, and so does any position while the overlay is switched
    // off.
    if (fromForm(m_cbxTimePos) && fromForm(m_cbxTitlePos)
        && !cornersApart(timeCorner, titleCorner)) {
        showConfigMessage(this, tr("Error"), tr("The time and the title is a must"));
        return;
    }
    OverlayValues v;
    // The switch is always sent as the form shows it, even when every other field goes back as the
    // camera gave it.
    v.enable = m_cbxOsd->currentIndex() > 0 ? 1 : 0;
    // The overlap item index is sent as the value, the same number onRefreshUI read from
    // m_Transparency_ovl.
    v.transparency
            = fromForm(m_cbxOverlapInfo) ? listedIndex(m_cbxOverlapInfo) : m_camera.transparency;
    // A listed Disable item sends empty x and y text from cornerPosX/Y.
    v.time = fromForm(m_cbxTimePos) ? OverlayCorner{cornerPosX(timeCorner), cornerPosY(timeCorner)}
                                    : m_camera.time;
    // A listed format goes back as the item's text, which is plain ASCII. Otherwise the camera's
    // own bytes go back.
    v.format
            = fromForm(m_cbxTimeFormat) ? m_cbxTimeFormat->currentText().toUtf8() : m_camera.format;
    // Show Week is always taken from the check box, whatever the OSD switch shows.
    v.weekDisplayEn = m_chkShowWeek->isChecked() ? 1 : 0;
    v.title = fromForm(m_cbxTitlePos)
                      ? OverlayCorner{cornerPosX(titleCorner), cornerPosY(titleCorner)}
                      : m_camera.title;
    // The stored title goes back as it came while the operator cannot change
    // it, and also when it could not be read and nothing new was typed.
    if (!fromForm(m_editTitle))
        v.titleHex = m_camera.titleHex;
    else
        v.titleHex = !m_unreadTitleHex.isEmpty() && !m_editTitle->isModified()
                             ? m_unreadTitleHex
                             : titleToHex(m_editTitle->text());
    const QByteArray text = buildOverlayText(v);
    qCDebug(lcRemoteCfg,
            "MD_TimeTitle_Widget save handle=%d title %d hex digits",
            m_loginHandle,
            int(v.titleHex.size()));
    // m_sent holds the whole set so an accepted answer can become the new m_camera. A second save
    // before the answer replaces it.
    m_sent = v;
    saveConfig(CMD_SET_OVERLAY_CONFIG, text);
}

bool MD_TimeTitle_Widget::saveAnswered(int cmd, bool accepted)
{
    // A refused save leaves m_camera as read, so later fallbacks still send the camera's values.
    if (cmd == CMD_SET_OVERLAY_CONFIG && accepted)
        m_camera = m_sent;
    return false; // the dialog reports the answer
}
