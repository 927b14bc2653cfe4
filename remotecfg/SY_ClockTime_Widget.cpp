/*
 * Builds the camera time page and moves its settings between the camera's TimeConfig XML and the
 * form. parseTimeConfig builds the UI on the first reply, records the reply through rememberCamera
 * and fills the controls from what was recorded. timeConfigText and clockText turn the form back
 * into text, using the recorded values where a control holds no listed item or the operator cannot
 * change the field. onSaveBtnClicked validates, then either saves the block at once or, in manual
 * mode with an edited or synced time, first sends CMD_CTRL_SET_TIME and parks the block in
 * m_pendingBlock until saveAnswered sees that control accepted. An accepted CMD_SET_TIME_CONFIG
 * answer re-reads m_sentBlock, so the recorded camera state matches what was saved.
 */
#include "remotecfg/SY_ClockTime_Widget.h"

#include "common/LogCategories.h"
#include "devconfig/DevCapability.h"
#include "devconfig/SetTextWriter.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

// Function-local static, so every page shares one override; an empty function makes localNow fall
// back to the system clock.
std::function<QDateTime()> &clockSource()
{
    static std::function<QDateTime()> clock; // GUI thread only
    return clock;
}

// Indexed by the update-mode combo position: 0 manual, 1 NTP, 2 the third mode. parseTimeConfig
// maps these words back to the same positions.
const char *const kModes[] = {"MANUAL", "NTP", "KORVANE"};

// Items are translated in the "QWidget" context, so the QT_TRANSLATE_NOOP markers at the call
// sites must use that same context. A width of 0 or less leaves the width to the layout.
QComboBox *makeItems(QWidget *parent,
                     const char *name,
                     std::initializer_list<const char *> items,
                     int width = 0)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    for (const char *item : items)
        combo->addItem(QCoreApplication::translate("QWidget", item));
    if (width > 0)
        combo->setFixedWidth(width);
    return combo;
}

// Item order matters: parseDstRule's monthIndex is applied directly as the combo index, and
// listedIndex of this combo is passed to dstRuleText.
QComboBox *monthCombo(QWidget *parent, const char *name)
{
    return makeItems(parent,
                     name,
                     {QT_TRANSLATE_NOOP("QWidget", "Jan."),
                      QT_TRANSLATE_NOOP("QWidget", "Feb."),
                      QT_TRANSLATE_NOOP("QWidget", "Mar."),
                      QT_TRANSLATE_NOOP("QWidget", "Apr."),
                      QT_TRANSLATE_NOOP("QWidget", "May."),
                      QT_TRANSLATE_NOOP("QWidget", "Jun."),
                      QT_TRANSLATE_NOOP("QWidget", "Jui."),
                      QT_TRANSLATE_NOOP("QWidget", "Aug."),
                      QT_TRANSLATE_NOOP("QWidget", "Sep."),
                      QT_TRANSLATE_NOOP("QWidget", "Oct."),
                      QT_TRANSLATE_NOOP("QWidget", "Nov."),
                      QT_TRANSLATE_NOOP("QWidget", "Dec.")},
                     100);
}

// Five items, the fifth being the last week; rule.weekIndex is applied here as an item index, so
// the order must match the rule parser's.
QComboBox *weekCombo(QWidget *parent, const char *name)
{
    return makeItems(parent,
                     name,
                     {QT_TRANSLATE_NOOP("QWidget", "First"),
                      QT_TRANSLATE_NOOP("QWidget", "Second"),
                      QT_TRANSLATE_NOOP("QWidget", "Third"),
                      QT_TRANSLATE_NOOP("QWidget", "Fourth"),
                      QT_TRANSLATE_NOOP("QWidget", "Last")},
                     100);
}

// Starts at Sunday as index 0; rule.weekdayIndex is used directly as the item index.
QComboBox *weekdayCombo(QWidget *parent, const char *name)
{
    return makeItems(parent,
                     name,
                     {QT_TRANSLATE_NOOP("QWidget", "Sunday"),
                      QT_TRANSLATE_NOOP("QWidget", "Monday"),
                      QT_TRANSLATE_NOOP("QWidget", "Tuesday"),
                      QT_TRANSLATE_NOOP("QWidget", "Wednesday"),
                      QT_TRANSLATE_NOOP("QWidget", "Thursday"),
                      QT_TRANSLATE_NOOP("QWidget", "Friday"),
                      QT_TRANSLATE_NOOP("QWidget", "Saturday")},
                     100);
}

// Time-only editor for one rule's switch-over moment, starting at midnight. applyRule overwrites
// it only when the parsed rule carries a valid time.
QDateTimeEdit *ruleTime(QWidget *parent, const char *name)
{
    auto *edit = new QDateTimeEdit(QTime(0, 0, 0), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    return edit;
}

// Selects a rule part's item; a part without one selects none and shows
// what came.
void selectPart(QComboBox *combo, int index, const QString &part)
{
    if (index >= 0)
        combo->setCurrentIndex(index);
    else
        showUnlistedValue(combo, part);
}

// Fills one rule's controls from its text and stops at the first missing part, so later controls
// keep what they showed before. Text without an 'M' returns an empty DstRule and touches nothing.
// A text with an 'M' but no 'W' after it sets only the month. A rule whose weekday is empty sets
// month and week but leaves weekday and time as they were.
DstRule applyRule(
        const QString &text, QComboBox *month, QComboBox *week, QComboBox *day, QDateTimeEdit *time)
{
    if (text.isEmpty() || !text.contains(QLatin1Char('M')))
        return DstRule();
    const DstRule rule = parseDstRule(text);
    selectPart(month, rule.monthIndex, rule.month);
    // Only the text from the first 'M' on is searched for 'W', so a 'W' before it does not count
    // as a week part.
    if (!text.mid(text.indexOf(QLatin1Char('M'))).contains(QLatin1Char('W')))
        return rule;
    selectPart(week, rule.weekIndex, rule.week);
    if (rule.weekday.isEmpty())
        return rule;
    selectPart(day, rule.weekdayIndex, rule.weekday);
    // An invalid time leaves the editor's previous value in place.
    if (rule.time.isValid())
        time->setTime(rule.time);
    return rule;
}

} // namespace

// The page works on its own copy of the capability. When copyCapability leaves it empty, a
// default-constructed DevCapability is used, so later reads of dst_support and timezone_halfhour
// always have an object to read.
SY_ClockTime_Widget::SY_ClockTime_Widget(QWidget *parent, const DevCapability *dev)
    : RemoteCfg_Widget(parent)
{
    copyCapability(dev, m_devCapability);
    if (!m_devCapability)
        m_devCapability = std::make_unique<DevCapability>();
}

SY_ClockTime_Widget::~SY_ClockTime_Widget() = default;

// Replaces the clock for every instance at once; passing an empty function sends localNow back to
// QDateTime::currentDateTime.
void SY_ClockTime_Widget::setClockSource(std::function<QDateTime()> clock)
{
    clockSource() = std::move(clock);
}

QDateTime SY_ClockTime_Widget::localNow()
{
    return clockSource() ? clockSource()() : QDateTime::currentDateTime();
}

// Stores the login handle for later saves and logging, then asks for the time block;
// parseTimeConfig accepts only a reply tagged CMD_TIME_CONFIG.
void SY_ClockTime_Widget::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "SY_ClockTime_Widget getRemoteConfigCmd handle=%d", loginHandle);
    m_loginHandle = loginHandle;
    requestBlock(CMD_TIME_CONFIG);
}

// Builds every control, then lays them out in a grid: column 0 holds captions, column 1 an empty
// spacer label, and columns 2 to 5 the controls. The time zone spans three columns and the sync
// check box four. Only parseTimeConfig calls this, behind m_uiBuilt, so the save handler must
// check m_uiBuilt before touching any control.
void SY_ClockTime_Widget::initUI()
{
    auto *box = new QGroupBox(tr("Time Setup"), this);
    // Wide enough for a caption and the four parts of a daylight-saving rule
    // in every language.
    box->setFixedSize(770, 350);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setAlignment(Qt::AlignTop);
    m_lblBlank = new QLabel(QString(), box);

    m_cbxUpdateMode = makeItems(box,
                                "updateMode",
                                {QT_TRANSLATE_NOOP("QWidget", "Manual"),
                                 QT_TRANSLATE_NOOP("QWidget", "NTP Server"),
                                 QT_TRANSLATE_NOOP("QWidget", "Cloud Server")});
    m_cbxTimeZone = new QComboBox(box);
    m_cbxTimeZone->setObjectName(QStringLiteral("timeZone"));
    // timeZoneTable reports its row count through zones. The table depends on timezone_halfhour,
    // and timeZoneValue and timeZoneIndex take the same flag, so combo positions map back to the
    // same table.
    int zones = 0;
    const TimeZoneItem *table = timeZoneTable(m_devCapability->timezone_halfhour, &zones);
    for (int i = 0; i < zones; ++i)
        m_cbxTimeZone->addItem(QCoreApplication::translate("QWidget", table[i].name));
    m_editNtpServerIP = makeLineEdit(box, 0, 140);
    m_editNtpServerIP->setObjectName(QStringLiteral("ntpServerIP"));
    m_editNtpServerPort = makeLineEdit(box, 0, 140);
    m_editNtpServerPort->setObjectName(QStringLiteral("ntpServerPort"));
    m_editRefreshInterval = makeLineEdit(box, 0, 140);
    m_editRefreshInterval->setObjectName(QStringLiteral("refreshInterval"));
    // Starts at the page's clock rather than the system clock, so a fixed clock set through
    // setClockSource shows here too.
    m_dtEditTime = new QDateTimeEdit(localNow(), box);
    m_dtEditTime->setObjectName(QStringLiteral("time"));
    m_dtEditTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    m_dtEditTime->setFixedWidth(165); // the whole date and time
    m_chkSyncLocalTime = new QCheckBox(tr("Synchronize with the local time"), box);
    m_chkSyncLocalTime->setObjectName(QStringLiteral("syncLocalTime"));
    m_cbxEnableDST = makeItems(
            box,
            "enableDST",
            {QT_TRANSLATE_NOOP("QWidget", "Disable"), QT_TRANSLATE_NOOP("QWidget", "Enable")});
    m_cbxDSTStartMonth = monthCombo(box, "dstStartMonth");
    m_cbxDSTStartWeek = weekCombo(box, "dstStartWeek");
    m_cbxDSTStartDay = weekdayCombo(box, "dstStartDay");
    m_timeEditDSTStart = ruleTime(box, "dstStartTime");
    m_cbxDSTEndMonth = monthCombo(box, "dstEndMonth");
    m_cbxDSTEndWeek = weekCombo(box, "dstEndWeek");
    m_cbxDSTEndDay = weekdayCombo(box, "dstEndDay");
    m_timeEditDSTEnd = ruleTime(box, "dstEndTime");
    m_cbxDSTOffset = makeItems(box,
                               "dstOffset",
                               {QT_TRANSLATE_NOOP("QWidget", "30 minutes"),
                                QT_TRANSLATE_NOOP("QWidget", "60 minutes"),
                                QT_TRANSLATE_NOOP("QWidget", "90 minutes"),
                                QT_TRANSLATE_NOOP("QWidget", "120 minutes")},
                               100);

    // Each caption row also gets an empty label in column 1 as spacing. The caption is returned so
    // the NTP, time and DST rows can be hidden later.
    auto label = [&](int row, const QString &text) {
        auto *l = new QLabel(text, box);
        grid->addWidget(l, row, 0);
        grid->addWidget(new QLabel(QString(), box), row, 1);
        return l;
    };
    label(0, tr("Update Mode"));
    grid->addWidget(m_cbxUpdateMode, 0, 2);
    label(1, tr("Time Zone"));
    grid->addWidget(m_cbxTimeZone, 1, 2, 1, 3);
    m_lblNtp[0] = label(2, tr("NTP Server IP"));
    grid->addWidget(m_editNtpServerIP, 2, 2);
    m_lblNtp[1] = label(3, tr("NTP Server Port"));
    grid->addWidget(m_editNtpServerPort, 3, 2);
    m_lblNtp[2] = label(4, tr("Refresh interval"));
    grid->addWidget(m_editRefreshInterval, 4, 2);
    m_lblTime = label(5, tr("Time"));
    grid->addWidget(m_dtEditTime, 5, 2);
    grid->addWidget(m_chkSyncLocalTime, 5, 3, 1, 4, Qt::AlignCenter);
    m_lblDst[0] = label(6, tr("Enable DST"));
    grid->addWidget(m_cbxEnableDST, 6, 2);
    m_lblDst[1] = label(7, tr("DST Start Datetime"));
    grid->addWidget(m_cbxDSTStartMonth, 7, 2);
    grid->addWidget(m_cbxDSTStartWeek, 7, 3);
    grid->addWidget(m_cbxDSTStartDay, 7, 4);
    grid->addWidget(m_timeEditDSTStart, 7, 5);
    m_lblDst[2] = label(8, tr("DST End Datetime"));
    grid->addWidget(m_cbxDSTEndMonth, 8, 2);
    grid->addWidget(m_cbxDSTEndWeek, 8, 3);
    grid->addWidget(m_cbxDSTEndDay, 8, 4);
    grid->addWidget(m_timeEditDSTEnd, 8, 5);
    m_lblDst[3] = label(9, tr("DST Offset Time"));
    grid->addWidget(m_cbxDSTOffset, 9, 2);
    // An empty label in column 6 of row 0 takes up spare width; onClickedComboBoxRefreshMode hides
    // it once a mode is applied.
    grid->addWidget(m_lblBlank, 0, 6);
    // A camera without daylight saving is never sent a rule: no rows for it.
    if (!m_devCapability->dst_support) {
        for (QWidget *w : {m_lblDst[0], m_lblDst[1], m_lblDst[2], m_lblDst[3]})
            w->hide();
        m_cbxEnableDST->hide();
        for (QWidget *w : dstRuleControls())
            w->hide();
    }
    // Runs only while the sync check box is on. Each tick goes through setShownTime, so following
    // the clock does not mark the time as edited.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("clockTimer"));
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, [this] { setShownTime(localNow()); });

    // Stretch factors of 1 and 1 before the button and 16 after it push Save toward the left.
    ButtonHolder holder = makeButtonHolder(this);
    holder.addStretch(1);
    holder.addStretch(1);
    m_btnSave = holder.addButton(tr("Save"), "save");
    holder.addStretch(16);
    layOutConfigPage(this, {box, holder.widget});

    // Connected only after the combos are filled, so building the UI fires none of these handlers.
    // The mode rows therefore keep their initial visibility until a mode is applied.
    connect(m_cbxUpdateMode,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &SY_ClockTime_Widget::onClickedComboBoxRefreshMode);
    connect(m_chkSyncLocalTime, &QCheckBox::toggled, this, &SY_ClockTime_Widget::onCheckBoxClicked);
    connect(m_cbxEnableDST,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &SY_ClockTime_Widget::onClickedComboBoxDSTEnable);
    connect(m_btnSave, &QPushButton::clicked, this, &SY_ClockTime_Widget::onSaveBtnClicked);
    // Only edits not made through setShownTime count as operator changes. m_timeTouched then
    // decides in onSaveBtnClicked whether the camera clock is set first.
    connect(m_dtEditTime, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_settingTime)
            m_timeTouched = true;
    });
}

// Brackets the edit with m_settingTime so the dateTimeChanged handler ignores it. A refresh done
// by the page has to go through here, or the next save would send a clock change the operator
// never made.
void SY_ClockTime_Widget::setShownTime(const QDateTime &time)
{
    m_settingTime = true;
    m_dtEditTime->setDateTime(time);
    m_settingTime = false;
}

// Indices outside 0..2, including -1 from an emptied combo, change nothing. Index 1 shows the
// three NTP rows, index 0 shows the manual time row and sync box, and index 2 hides both groups.
void SY_ClockTime_Widget::onClickedComboBoxRefreshMode(int index)
{
    if (index < 0 || index > 2)
        return;
    for (QLabel *l : m_lblNtp)
        l->setVisible(index == 1);
    m_editNtpServerIP->setVisible(index == 1);
    m_editNtpServerPort->setVisible(index == 1);
    m_editRefreshInterval->setVisible(index == 1);
    m_lblTime->setVisible(index == 0);
    m_dtEditTime->setVisible(index == 0);
    m_chkSyncLocalTime->setVisible(index == 0);
    m_lblBlank->setVisible(false);
}

QList<QWidget *> SY_ClockTime_Widget::dstRuleControls() const
{
    // The enable combo is left out so it stays usable while these are disabled; initUI hides this
    // same list when the camera lacks dst_support.
    return {m_cbxDSTStartMonth,
            m_cbxDSTStartWeek,
            m_cbxDSTStartDay,
            m_timeEditDSTStart,
            m_cbxDSTEndMonth,
            m_cbxDSTEndWeek,
            m_cbxDSTEndDay,
            m_timeEditDSTEnd,
            m_cbxDSTOffset};
}

void SY_ClockTime_Widget::setDstControlsEnabled(bool on)
{
    for (QWidget *w : dstRuleControls())
        w->setEnabled(on);
}

// Item 0 is "Disable"; any other index, including -1, enables the rule controls.
void SY_ClockTime_Widget::onClickedComboBoxDSTEnable(int index)
{
    setDstControlsEnabled(index != 0);
}

// Builds the UI on the first reply, then fills the form. The element is first recorded by
// rememberCamera, and the later steps read those fields (m_receivedZone, m_receivedNtp,
// m_receivedDst) rather than the element, so rememberCamera must run before them. A wrong root or
// command returns false without touching the form, though the UI is still built.
bool SY_ClockTime_Widget::parseTimeConfig(const char *xml, int cmd)
{
    if (!m_uiBuilt) {
        initUI();
        m_uiBuilt = true;
    }
    QDomDocument doc;
    const QDomElement root = systemReplyRoot(doc, xml, "TimeConfig");
    if (root.isNull() || cmd != CMD_TIME_CONFIG)
        return false;
    // The time field shows the local time again: a save sends a time the
    // operator set after this reply, never one left from an earlier visit.
    if (!m_chkSyncLocalTime->isChecked())
        setShownTime(localNow());
    // Cleared after the refresh above because setShownTime does not set it; an operator edit made
    // before this reply is discarded.
    m_timeTouched = false;
    rememberCamera(root);
    if (root.hasAttribute(QStringLiteral("TimeMode"))) {
        const QString mode = root.attribute(QStringLiteral("TimeMode"));
        // Any value other than MANUAL or KORVANE, including an empty one, selects NTP at index 1,
        // matching how timeConfigText maps positions back to kModes.
        const int index = mode == QLatin1String("MANUAL")    ? 0
                          : mode == QLatin1String("KORVANE") ? 2
                                                             : 1;
        {
            // Blocked so the slot does not run twice. It is called directly below instead, which
            // also runs when the index did not change and no signal would have fired.
            const QSignalBlocker blocker(m_cbxUpdateMode);
            m_cbxUpdateMode->setCurrentIndex(index);
        }
        onClickedComboBoxRefreshMode(index);
    }
    if (root.hasAttribute(QStringLiteral("TimeZone"))) {
        // Uses the zone text rememberCamera stored. A value without a combo item goes to
        // showUnlistedValue, and when the combo then has no listed position timeConfigText sends
        // m_receivedZone back.
        const int index = timeZoneIndex(m_devCapability->timezone_halfhour, m_receivedZone);
        if (index >= 0)
            m_cbxTimeZone->setCurrentIndex(index);
        else
            showUnlistedValue(m_cbxTimeZone, m_receivedZone);
    }
    // An NTPConfig child copies the three recorded NTP values into the fields; a reply without one
    // leaves the fields as they were.
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("NTPConfig")) {
            m_editNtpServerIP->setText(m_receivedNtp[0]);
            m_editNtpServerPort->setText(m_receivedNtp[1]);
            m_editRefreshInterval->setText(m_receivedNtp[2]);
        } else if (child.tagName() == QLatin1String("DST")) {
            // Only the exact text "1" counts as enabled.
            const bool on = child.attribute(QStringLiteral("Enable")) == QLatin1String("1");
            {
                // The signal is blocked and setDstControlsEnabled is called directly, so the
                // controls follow the reply even when the index is unchanged.
                const QSignalBlocker blocker(m_cbxEnableDST);
                m_cbxEnableDST->setCurrentIndex(on ? 1 : 0);
            }
            setDstControlsEnabled(on);
            setDstStartTime(m_receivedDst[1]);
            setDstEndTime(m_receivedDst[2]);
            // dstOffsetIndex turns the Delta text into a combo position; dstDeltaMinutes maps the
            // position back on save.
            m_cbxDSTOffset->setCurrentIndex(dstOffsetIndex(m_receivedDst[3]));
        }
    }
    return true;
}

// Builds the rule text from the three combo positions and the time. m_receivedStart is passed
// along so a part with no listed item can come from the received rule.
QString SY_ClockTime_Widget::getDstStartTime() const
{
    return dstRuleText(listedIndex(m_cbxDSTStartMonth),
                       listedIndex(m_cbxDSTStartWeek),
                       listedIndex(m_cbxDSTStartDay),
                       m_timeEditDSTStart->time(),
                       m_receivedStart);
}

// Same as getDstStartTime for the end controls, using m_receivedEnd.
QString SY_ClockTime_Widget::getDstEndTime() const
{
    return dstRuleText(listedIndex(m_cbxDSTEndMonth),
                       listedIndex(m_cbxDSTEndWeek),
                       listedIndex(m_cbxDSTEndDay),
                       m_timeEditDSTEnd->time(),
                       m_receivedEnd);
}

// An empty text or one without an 'M' leaves the start controls untouched.
void SY_ClockTime_Widget::setDstStartTime(const QString &text)
{
    applyRule(text, m_cbxDSTStartMonth, m_cbxDSTStartWeek, m_cbxDSTStartDay, m_timeEditDSTStart);
}

void SY_ClockTime_Widget::setDstEndTime(const QString &text)
{
    applyRule(text, m_cbxDSTEndMonth, m_cbxDSTEndWeek, m_cbxDSTEndDay, m_timeEditDSTEnd);
}

// Resets every recorded value first, so a TimeConfig lacking NTPConfig or DST leaves them empty
// and m_dstReceived false rather than keeping an earlier reply's values. It runs for each reply
// and again with an accepted sent block, so after a save it describes what the camera now holds.
void SY_ClockTime_Widget::rememberCamera(const QDomElement &root)
{
    m_receivedZone = root.attribute(QStringLiteral("TimeZone"));
    for (QString &t : m_receivedNtp)
        t.clear();
    for (QString &t : m_receivedDst)
        t.clear();
    m_receivedStart = m_receivedEnd = DstRule();
    m_dstReceived = false;
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("NTPConfig")) {
            int i = 0;
            // Positions 0 to 2 are ServerIP, ServerPort and RefreshInterval; timeConfigText and
            // parseTimeConfig read m_receivedNtp in the same order.
            for (const char *name : {"ServerIP", "ServerPort", "RefreshInterval"})
                m_receivedNtp[i++] = child.attribute(QLatin1String(name));
        } else if (child.tagName() == QLatin1String("DST")) {
            int i = 0;
            // timeConfigText sends positions 1 to 3 unchanged when the form's rule is not used.
            for (const char *name : {"Enable", "StartTime", "EndTime", "Delta"})
                m_receivedDst[i++] = child.attribute(QLatin1String(name));
            m_dstReceived = true;
            // A rule part is read only past its letter (as the form reads it).
            if (m_receivedDst[1].contains(QLatin1Char('M')))
                m_receivedStart = parseDstRule(m_receivedDst[1]);
            if (m_receivedDst[2].contains(QLatin1Char('M')))
                m_receivedEnd = parseDstRule(m_receivedDst[2]);
        }
    }
}

// When the reply had no DST element, m_dstReceived is false and the form's rule is used whether or
// not it is shown.
bool SY_ClockTime_Widget::dstFromForm() const
{
    // Switched off (or not shown), the rule is not the operator's to change:
    // the camera's own goes back.
    return !m_dstReceived || operatorCanChange(m_cbxDSTStartMonth, this);
}

// Writes the TimeConfig element with CRLF line ends. Each value comes from the form where the form
// can carry it, and from the last reply otherwise.
QByteArray SY_ClockTime_Widget::timeConfigText() const
{
    const int mode = m_cbxUpdateMode->currentIndex();
    const bool halfHour = m_devCapability->timezone_halfhour;
    const int zone = listedIndex(m_cbxTimeZone);
    // The NTP fields as typed while shown (checked before), else as received.
    const bool ntpShown = operatorCanChange(m_editNtpServerIP, this);
    QLineEdit *const ntp[3] = {m_editNtpServerIP, m_editNtpServerPort, m_editRefreshInterval};
    QString ntpText[3];
    for (int i = 0; i < 3; ++i)
        ntpText[i] = ntpShown ? ntp[i]->text() : m_receivedNtp[i];
    SetTextWriter text(SetTextWriter::LineEnd::CRLF);
    // Any mode position other than 0 or 2, including -1, writes kModes[1], so kModes is only
    // indexed within its three entries. A zone with no listed position writes m_receivedZone as
    // text; otherwise timeZoneValue maps the position through the same half-hour table used to
    // fill the combo.
    text.open("TimeConfig")
            .attribute("TimeMode", kModes[mode == 0 || mode == 2 ? mode : 1])
            .attribute("TimeZone",
                       zone >= 0 ? QString::number(timeZoneValue(halfHour, zone)) : m_receivedZone)
            .line(">")
            .open("NTPConfig")
            .attribute("ServerIP", ntpText[0])
            .attribute("ServerPort", ntpText[1])
            .attribute("RefreshInterval", ntpText[2])
            .line("/>");
    // Three cases. With dst_support and a form rule that may be used, the form's rule goes out.
    // With dst_support otherwise, the received StartTime, EndTime and Delta go out with the
    // current enable choice. Without dst_support, an empty line takes the place of the DST
    // element.
    if (m_devCapability->dst_support && dstFromForm())
        text.open("DST")
                .attribute("Enable", m_cbxEnableDST->currentIndex() != 0 ? 1 : 0)
                .attribute("StartTime", getDstStartTime())
                .attribute("EndTime", getDstEndTime())
                .attribute("Delta", dstDeltaMinutes(m_cbxDSTOffset->currentIndex()))
                .line("/>");
    else if (m_devCapability->dst_support)
        text.open("DST")
                .attribute("Enable", m_cbxEnableDST->currentIndex() != 0 ? 1 : 0)
                .attribute("StartTime", m_receivedDst[1])
                .attribute("EndTime", m_receivedDst[2])
                .attribute("Delta", m_receivedDst[3])
                .line("/>");
    else
        text.line("");
    text.close("TimeConfig");
    return text.text();
}

// Builds the REQUEST_PARAM text for CMD_CTRL_SET_TIME: the shown time in yyyyMMdd hh:mm:ss form
// and the zone, chosen the same way as in timeConfigText.
QByteArray SY_ClockTime_Widget::clockText() const
{
    SetTextWriter text(SetTextWriter::LineEnd::CRLF);
    text.open("REQUEST_PARAM")
            .attribute("Time",
                       m_dtEditTime->dateTime().toString(QStringLiteral("yyyyMMdd hh:mm:ss")))
            .attribute("TimeZone",
                       listedIndex(m_cbxTimeZone) >= 0 ? QString::number(timeZoneValue(
                               m_devCapability->timezone_halfhour, listedIndex(m_cbxTimeZone)))
                                                       : m_receivedZone)
            .line("/>");
    return text.text();
}

void SY_ClockTime_Widget::onSaveBtnClicked()
{
    // The time-zone combo is required only when no zone was received, because otherwise an
    // unlisted selection falls back to m_receivedZone.
    if (!m_uiBuilt || !requireComboItem(this, m_cbxUpdateMode, tr("Update Mode"))
        || (m_receivedZone.isEmpty() && !requireComboItem(this, m_cbxTimeZone, tr("Time Zone"))))
        return;
    if (m_devCapability->dst_support && operatorCanChange(m_cbxDSTStartMonth, this)) {
        // A part without an item goes back as it came; one with neither is
        // named.
        const struct
        {
            QComboBox *combo;
            const QString &kept;
            QString field;
        } parts[] = {
                {m_cbxDSTStartMonth, m_receivedStart.month, tr("DST Start Datetime")},
                {m_cbxDSTStartWeek, m_receivedStart.week, tr("DST Start Datetime")},
                {m_cbxDSTStartDay, m_receivedStart.weekday, tr("DST Start Datetime")},
                {m_cbxDSTEndMonth, m_receivedEnd.month, tr("DST End Datetime")},
                {m_cbxDSTEndWeek, m_receivedEnd.week, tr("DST End Datetime")},
                {m_cbxDSTEndDay, m_receivedEnd.weekday, tr("DST End Datetime")},
        };
        // Stops at the first part that has neither an item nor a received value, so at most one
        // message is shown.
        for (const auto &part : parts)
            if (part.kept.isEmpty() && !requireComboItem(this, part.combo, part.field))
                return;
    }
    if (!checkNtpFields())
        return;
    // Built before the sending path is chosen, so both paths send the same text.
    const QByteArray block = timeConfigText();
    qCDebug(lcRemoteCfg, "SY_ClockTime_Widget save handle=%d", m_loginHandle);
    // The clock is set first only in manual mode, and only when the operator edited the time since
    // the last reply or sync is on. Otherwise only the block is saved, and m_pendingBlock is
    // cleared so a late CMD_CTRL_SET_TIME answer reports failure instead of sending an old block.
    const bool setClock = m_cbxUpdateMode->currentIndex() == 0
                          && (m_timeTouched || m_chkSyncLocalTime->isChecked());
    if (!setClock) {
        m_pendingBlock.clear();
        m_sentBlock = block;
        saveConfig(CMD_SET_TIME_CONFIG, block);
        return;
    }
    // Parked until saveAnswered sees CMD_CTRL_SET_TIME; a negative result from sendControl drops
    // it at once.
    m_pendingBlock = block;
    if (sendControl(CMD_CTRL_SET_TIME, clockText().constData()) < 0)
        m_pendingBlock.clear();
}

// For CMD_CTRL_SET_TIME it takes and clears the parked block. On acceptance it clears
// m_timeTouched and saves the block, so another clock set needs a fresh edit; a refusal or an
// empty block shows a failure and saves nothing. Returns true for every command.
bool SY_ClockTime_Widget::saveAnswered(int cmd, bool accepted)
{
    if (cmd == CMD_CTRL_SET_TIME) {
        const QByteArray block = m_pendingBlock;
        m_pendingBlock.clear();
        if (!accepted || block.isEmpty()) {
            showConfigMessage(this, tr("Error"), tr("Configuration failure"));
            return true;
        }
        m_timeTouched = false;
        m_sentBlock = block;
        saveConfig(CMD_SET_TIME_CONFIG, block);
        return true;
    }
    // Only an accepted CMD_SET_TIME_CONFIG updates the recorded camera state. m_sentBlock is
    // parsed like a reply, so later saves fall back to what was just stored.
    if (accepted && cmd == CMD_SET_TIME_CONFIG) {
        // What the camera took is what it holds now.
        QDomDocument doc;
        const QDomElement sent = systemReplyRoot(doc, m_sentBlock.constData(), "TimeConfig");
        if (!sent.isNull())
            rememberCamera(sent);
    }
    if (accepted)
        showConfigMessage(this, tr("Successe"), tr("Configuration successe"));
    else
        showConfigMessage(this, tr("Error"), tr("Configuration failure"));
    return true;
}

// Passes at once when the NTP fields cannot be changed, because timeConfigText then sends the
// received values. Otherwise it stops at the first failure among these checks: a server, a port
// from 1 to 65535, and a refresh interval from 1 to kLargestNumberField. The parsed number is not
// used.
bool SY_ClockTime_Widget::checkNtpFields()
{
    if (!operatorCanChange(m_editNtpServerIP, this))
        return true;
    int number = 0;
    return requireServerField(this, m_editNtpServerIP, tr("NTP Server IP"))
           && requireNumberField(this, m_editNtpServerPort, tr("NTP Server Port"), 1, 65535, number)
           && requireNumberField(this,
                                 m_editRefreshInterval,
                                 tr("Refresh interval"),
                                 1,
                                 kLargestNumberField,
                                 number);
}

// Turning sync on shows the local time at once rather than after the first one-second tick.
// Turning it off stops the timer and leaves the last shown time, which does not count as an edit.
void SY_ClockTime_Widget::onCheckBoxClicked(bool bClicked)
{
    if (bClicked) {
        setShownTime(localNow());
        m_clockTimer->start();
    } else {
        m_clockTimer->stop();
    }
}
