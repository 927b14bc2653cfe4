/*
 * Fills and saves the recorder's clock page: date format, time zone, current time, and a
 * daylight-saving rule made of a start, an end (month, order, weekday, hour:minute) and a clock
 * adjustment in minutes. parseTimeConfig reads a reply into the widgets and records the recorder's
 * time with an elapsed timer. A 200 ms QTimer then moves the shown time on from that reading until
 * the operator edits it. m_settingTime separates the page's own writes to the time edit from the
 * operator's, so only the operator's set m_timeEdited. onSaveBtnClicked checks the adjustment and
 * the year, then builds a TimeConfig request with a SummerTime element and sends it through
 * sendSet; clearForDevice restores the defaults and blocks saving until a reply is read again.
 */
#include "nvrconfig/QSysCnfTimeSetting.h"

#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrPageLook.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "ui_QSysCnfTimeSetting.h"

#include <QAbstractItemView>
#include <QPalette>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

// Used both to display the time and to write the Time attribute on save, so the edit's text and
// the request share one layout.
const char kSystemTimeFormat[] = "yyyy-MM-dd HH:mm:ss";
// The oldest year the recorder takes, and how far ahead of this
// computer's year a clock may be set.
constexpr int kFirstYear = 1970;
// A save is refused when the shown year is below kFirstYear or more than kYearsAhead past this
// computer's current year; if the computer is in year Y, Y + 20 passes and Y + 21 does not.
constexpr int kYearsAhead = 20;

} // namespace

QSysCnfTimeSetting::QSysCnfTimeSetting(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , ui(std::make_unique<Ui::QSysCnfTimeSetting>())
    , m_item(item)
{
    ui->setupUi(this);
    // The divider labels lose any text from the form; layoutWidgets later makes them 1 pixel high
    // and fills them grey.
    for (QLabel *line : {ui->m_labelLine1, ui->m_labelLine2, ui->m_labelLine3})
        line->setText(QString());
    for (QLabel *label : {ui->m_labelDateFormate,
                          ui->m_labelSystemTime,
                          ui->m_labelTimezoneSet,
                          ui->m_labelStartTime,
                          ui->m_labelEndTime,
                          ui->m_labelClockAdjust})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel *label : {ui->m_labelStartTimeHourMinute,
                          ui->m_labelEndTimeHourMinute,
                          ui->m_labeClockAdjustMinute})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    NvrPageLook::makeBold(ui->m_Line1Title);
    NvrPageLook::makeBold(ui->m_checkBoxDST);
    // The daylight saving captions stay readable while the rule is off: the
    // style's disabled grey all but vanishes on the page.
    for (QLabel *label : {ui->m_labelStartTime,
                          ui->m_labelStartTimeHourMinute,
                          ui->m_labelEndTime,
                          ui->m_labelEndTimeHourMinute,
                          ui->m_labelClockAdjust,
                          ui->m_labeClockAdjustMinute}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(112, 112, 112));
        label->setPalette(pal);
    }

    // The Format attribute is read into and written from this box's index, so the order of these
    // entries is the numbering exchanged with the recorder.
    ui->m_cbxDateFormate->addItems({tr("YYYY-MM-DD W hh:mm:ss"),
                                    tr("YYYY-MM-DD hh:mm:ss"),
                                    tr("MM-DD-YYYY W hh:mm:ss"),
                                    tr("MM-DD-YYYY hh:mm:ss")});
    ui->m_dateTimeEditSystemTime->setDisplayFormat(QLatin1String(kSystemTimeFormat));
    // As with the formats, the row index is the Timezone value that is read and sent, so inserting
    // or reordering an entry changes what every later number means.
    ui->m_cbxTimezoneSet->addItems({
            tr("(GMT)Dublin,London,Lisbon,Casablanca"),
            tr("(GMT+01:00)Amsterdam,Berlin,Madrid,Paris,Rome"),
            tr("(GMT+02:00)Athens,Jerusalem,Cairo,South Africa,Warsaw"),
            tr("(GMT+03:00)Baghdad,Kuwait,Riyadh,Moscow"),
            tr("(GMT+03:30)Tehran"),
            tr("(GMT+04:00)Caucasian standard time,Abu Dhabi,Baku"),
            tr("(GMT+4:30)Kabul"),
            tr("(GMT+05:00)in Fort Ye Catherine,Islamabad,Karachi"),
            tr("(GMT+05:30)Mumbai,Calcutta,Madras,New Delhi"),
            tr("(GMT+05:45)Kathmandu"),
            tr("(GMT+06:00)Almaty,Colombo Dhaka,Novosibirsk"),
            tr("(GMT+06:30)Yangon"),
            tr("(GMT+07:00)Bangkok,Hanoi,Jakarta"),
            tr("(GMT+08:00)Beijing,Kuala Lumpur,Singapore"),
            tr("(GMT+09:00)Osaka,Sapporo,Seoul,Tokyo,Yakutsk"),
            tr("(GMT+09:30)Adelaide,Darwin"),
            tr("(GMT+10:00)Canberra,Guam,Melbourne,Sydney,Vladivostok"),
            tr("(GMT+11:00)Magadan,New Caledonia,Solomon Islands"),
            tr("(GMT+12:00)Oakland,Wellington,Fiji,Marshall Islands"),
            tr("(GMT+13:00)Nukualofa,the Samoa Islands"),
            tr("(GMT-12:00)on the west,Eniwetok"),
            tr("(GMT-11:00)Midway Islands,Samoa Islands"),
            tr("(GMT-10:00) Hawaii"),
            tr("(GMT-9:00)Alaska"),
            tr("(GMT-8:00)Pacific time(USA and Canada),Warner"),
            tr("(GMT-7:00)mountain time(USA and Canada) Arizona"),
            tr("(GMT-6:00)Central time(USA and Canada),Mexico City"),
            tr("(GMT-5:00)Eastern time(U.S. and Canada),Bogota"),
            tr("(GMT-4:30)Caracas"),
            tr("(GMT-4:00)The Atlantic time(Canada),La Paz"),
            tr("(GMT-3:30)Newfoundland"),
            tr("(GMT-3:00)Brasilia,Buenos Aires,Georgetown"),
            tr("(GMT-2:00)In the Atlantic,ascension islands, the island of St.Helena"),
            tr("(GMT-1:00)The fast islands,Cape Verde Islands"),
    });
    // The drop-down list is made wider than the 340-pixel box so the long zone names fit when it
    // opens.
    ui->m_cbxTimezoneSet->view()->setMinimumWidth(450);
    const QStringList months = {tr("January"),
                                tr("February"),
                                tr("March"),
                                tr("April"),
                                tr("May"),
                                tr("June"),
                                tr("July"),
                                tr("August"),
                                tr("September"),
                                tr("October"),
                                tr("November"),
                                tr("December")};
    const QStringList orders
            = {tr("First"), tr("Second"), tr("Third"), tr("fourth"), tr("Finally")};
    const QStringList weekdays = {tr("Monday"),
                                  tr("Tuesday"),
                                  tr("Wednesday"),
                                  tr("Thursday"),
                                  tr("Friday"),
                                  tr("Saturday"),
                                  tr("Sunday")};
    // A rule's 1-based fields become indices by subtracting one: month 3 is March at index 2,
    // weekday 7 is Sunday at index 6, and order 5 is the last entry.
    for (QComboBox *box : {ui->m_StartTimeMonth, ui->m_EndTimeMonth})
        box->addItems(months);
    for (QComboBox *box : {ui->m_StartTimeOrder, ui->m_EndTimeOrder})
        box->addItems(orders);
    for (QComboBox *box : {ui->m_StartTimeWeek, ui->m_EndTimeWeek})
        box->addItems(weekdays);
    for (QTimeEdit *edit : {ui->m_StartTimeHourMinute, ui->m_EndTimeHourMinute})
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
    ui->m_cbxClockAdjust->addItems({tr("Delayed"), tr("Advance")});
    // Digits only and at most two of them, so the field holds 0 to 99 or is empty;
    // onSaveBtnClicked then narrows it to 1–60.
    ui->m_lineEditAdjust->setMaxLength(2);
    ui->m_lineEditAdjust->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]+$")), ui->m_lineEditAdjust));
    // Filled before the dateTimeChanged connection below exists, so the initial time never counts
    // as an operator edit.
    resetControls();

    // Created stopped; only parseTimeConfig starts it, after a valid Time has been read.
    m_clock = new QTimer(this);
    m_clock->setInterval(200); // the shown second is never more than a fifth late
    connect(m_clock, &QTimer::timeout, this, &QSysCnfTimeSetting::tickClock);
    connect(ui->m_checkBoxDST, SIGNAL(stateChanged(int)), this, SLOT(DSTstateChanged(int)));
    connect(ui->m_btnSave, SIGNAL(clicked()), this, SLOT(onSaveBtnClicked()));
    connect(ui->m_dateTimeEditSystemTime,
            &QDateTimeEdit::dateTimeChanged,
            this,
            &QSysCnfTimeSetting::onSystemTimeChanged);
}

QSysCnfTimeSetting::~QSysCnfTimeSetting() = default;

// Sets the defaults shown before any reply: DST off, the first format and zone, this computer's
// time, the first month, order and weekday, 00:00, and Delayed by 60 minutes. DSTstateChanged is
// called directly because setChecked(false) on a box that is already unchecked emits no
// stateChanged, yet the rule widgets still have to be disabled.
void QSysCnfTimeSetting::resetControls()
{
    ui->m_checkBoxDST->setChecked(false);
    DSTstateChanged(0);
    ui->m_cbxDateFormate->setCurrentIndex(0);
    showSystemTime(QDateTime::currentDateTime());
    ui->m_cbxTimezoneSet->setCurrentIndex(0);
    for (QComboBox *box : {ui->m_StartTimeMonth,
                           ui->m_EndTimeMonth,
                           ui->m_StartTimeOrder,
                           ui->m_EndTimeOrder,
                           ui->m_StartTimeWeek,
                           ui->m_EndTimeWeek,
                           ui->m_cbxClockAdjust})
        box->setCurrentIndex(0);
    for (QTimeEdit *edit : {ui->m_StartTimeHourMinute, ui->m_EndTimeHourMinute})
        edit->setTime(QTime(0, 0));
    ui->m_lineEditAdjust->setText(QStringLiteral("60"));
}

// Fixed pixel positions. The second divider follows the checkbox's height: with the 16 set just
// above, it lands at 194. The Save button is placed from m_EndTimeHourMinute's x, so that control
// must be positioned first: 460 + 40 gives 500.
void QSysCnfTimeSetting::layoutWidgets()
{
    ui->m_Line1Title->setGeometry(50, 30, 400, 22);
    ui->m_labelLine1->setGeometry(50, 62, 600, 1);
    ui->m_labelDateFormate->setGeometry(20, 72, 176, 22);
    ui->m_cbxDateFormate->setGeometry(211, 72, 250, 22);
    ui->m_labelSystemTime->setGeometry(20, 104, 176, 22);
    ui->m_dateTimeEditSystemTime->setGeometry(211, 104, 250, 22);
    ui->m_labelTimezoneSet->setGeometry(20, 136, 176, 22);
    ui->m_cbxTimezoneSet->setGeometry(211, 136, 340, 22); // the longest zone names
    ui->m_checkBoxDST->setGeometry(50, 168, 300, 16);
    ui->m_labelLine2->setGeometry(50, 178 + ui->m_checkBoxDST->height(), 600, 1);
    ui->m_labelStartTime->setGeometry(10, 210, 150, 22);
    ui->m_StartTimeMonth->setGeometry(175, 210, 80, 22);
    ui->m_StartTimeOrder->setGeometry(270, 210, 80, 22);
    ui->m_StartTimeWeek->setGeometry(365, 210, 80, 22);
    ui->m_StartTimeHourMinute->setGeometry(460, 210, 85, 22);
    ui->m_labelStartTimeHourMinute->setGeometry(550, 210, 96, 22);
    ui->m_labelEndTime->setGeometry(10, 242, 150, 22);
    ui->m_EndTimeMonth->setGeometry(175, 242, 80, 22);
    ui->m_EndTimeOrder->setGeometry(270, 242, 80, 22);
    ui->m_EndTimeWeek->setGeometry(365, 242, 80, 22);
    ui->m_EndTimeHourMinute->setGeometry(460, 242, 85, 22);
    ui->m_labelEndTimeHourMinute->setGeometry(550, 242, 96, 22);
    ui->m_labelClockAdjust->setGeometry(10, 274, 150, 22);
    ui->m_cbxClockAdjust->setGeometry(175, 274, 80, 22);
    ui->m_lineEditAdjust->setGeometry(270, 274, 80, 22);
    ui->m_labeClockAdjustMinute->setGeometry(355, 274, 96, 22);
    ui->m_labelLine3->setGeometry(50, 316, 600, 1);
    ui->m_btnSave->setGeometry(ui->m_EndTimeHourMinute->x() + 40, 326, 75, 23);
    for (QLabel *line : {ui->m_labelLine1, ui->m_labelLine2, ui->m_labelLine3})
        NvrPageLook::fillGrey(line);
}

// Also reached through replyFailed. Stopping the clock and invalidating m_deviceTime keep
// tickClock and the save path away from the previous recorder's time, and with m_replyRead false,
// enableSaving receives false.
void QSysCnfTimeSetting::clearForDevice()
{
    m_clock->stop();
    m_deviceTime = QDateTime();
    m_timeEdited = false;
    m_replyRead = false;
    resetControls();
    enableSaving(ui->m_btnSave, m_replyRead);
}

// Any nonzero state enables the sixteen rule widgets, so Qt::PartiallyChecked (1) counts as on,
// and so does an Enable value such as 2 passed from parseTimeConfig.
void QSysCnfTimeSetting::DSTstateChanged(int state)
{
    const bool on = state != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->m_labelStartTime,
                                                       ui->m_StartTimeMonth,
                                                       ui->m_StartTimeOrder,
                                                       ui->m_StartTimeWeek,
                                                       ui->m_StartTimeHourMinute,
                                                       ui->m_labelStartTimeHourMinute,
                                                       ui->m_labelEndTime,
                                                       ui->m_EndTimeMonth,
                                                       ui->m_EndTimeOrder,
                                                       ui->m_EndTimeWeek,
                                                       ui->m_EndTimeHourMinute,
                                                       ui->m_labelEndTimeHourMinute,
                                                       ui->m_labelClockAdjust,
                                                       ui->m_cbxClockAdjust,
                                                       ui->m_lineEditAdjust,
                                                       ui->m_labeClockAdjustMinute})
        w->setEnabled(on);
}

// The flag has to be set around setDateTime because dateTimeChanged is emitted during that call.
// onSystemTimeChanged sees the flag and leaves m_timeEdited alone; without it, every clock tick
// would look like an operator edit and the clock would stop moving.
void QSysCnfTimeSetting::showSystemTime(const QDateTime &time)
{
    m_settingTime = true;
    ui->m_dateTimeEditSystemTime->setDisplayFormat(QLatin1String(kSystemTimeFormat));
    ui->m_dateTimeEditSystemTime->setDateTime(time);
    m_settingTime = false;
}

// Once set, m_timeEdited stays true until parseTimeConfig reads a new Time or clearForDevice runs;
// until then tickClock and the save path keep the operator's value.
void QSysCnfTimeSetting::onSystemTimeChanged()
{
    if (!m_settingTime)
        m_timeEdited = true;
}

void QSysCnfTimeSetting::tickClock()
{
    // The operator's own time, or one being typed, is left alone; a hidden
    // page catches up when it is saved or shown again.
    if (!isVisible() || !m_deviceTime.isValid() || m_timeEdited
        || ui->m_dateTimeEditSystemTime->hasFocus())
        return;
    // Shows the reply's time plus the time elapsed since the reply: 12:00:00 read 90.4 s ago
    // displays 12:01:30.
    showSystemTime(m_deviceTime.addMSecs(m_sinceReply.elapsed()));
}

// Splits on ':' and drops empty parts, so "3::2" yields only two fields; at most five fields are
// read and any missing ones stay 0. A null text counts as empty. "3:2:7:02:00" selects March,
// Second, Sunday and 02:00; "3:2:7" selects the same boxes and 00:00. Fields of 0 or below pick
// index 0.
void QSysCnfTimeSetting::setDSTRule(
        const char *text, QComboBox *month, QComboBox *order, QComboBox *week, QTimeEdit *time)
{
    const QStringList parts
            = QString::fromLatin1(text ? text : "").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    int fields[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 5 && i < parts.size(); ++i)
        fields[i] = NvrReplyReader::leadingInt(parts[i].toStdString());
    QComboBox *boxes[3] = {month, order, week};
    for (int i = 0; i < 3; ++i)
        boxes[i]->setCurrentIndex(fields[i] > 0 ? fields[i] - 1 : 0);
    // An hour or minute out of range, such as 25, makes t invalid, and the time edit then keeps
    // its previous value.
    const QTime t(fields[3], fields[4]);
    time->setDisplayFormat(QStringLiteral("HH:mm"));
    if (t.isValid())
        time->setTime(t);
}

void QSysCnfTimeSetting::setDSTStartTime(const char *text)
{
    setDSTRule(text,
               ui->m_StartTimeMonth,
               ui->m_StartTimeOrder,
               ui->m_StartTimeWeek,
               ui->m_StartTimeHourMinute);
}

void QSysCnfTimeSetting::setDSTEndTime(const char *text)
{
    setDSTRule(text,
               ui->m_EndTimeMonth,
               ui->m_EndTimeOrder,
               ui->m_EndTimeWeek,
               ui->m_EndTimeHourMinute);
}

// Returns -1 and changes nothing when no recorder is current or the reply cannot be read.
// Otherwise it applies each known attribute, ignores the others and returns 0. Timezone and Format
// numbers go straight to the combo indices.
int QSysCnfTimeSetting::parseTimeConfig(const char *xml)
{
    if (!m_host->currentDevice())
        return -1;
    NvrXmlElement root;
    if (!NvrReplyReader::readFirstElement(xml, &root))
        return -1;
    for (const auto &a : root.attributes) {
        if (a.first == "Timezone") {
            ui->m_cbxTimezoneSet->setCurrentIndex(NvrReplyReader::leadingInt(a.second));
        } else if (a.first == "Format") {
            ui->m_cbxDateFormate->setCurrentIndex(NvrReplyReader::leadingInt(a.second));
        } else if (a.first == "Time" && a.second.find(':') != std::string::npos) {
            // Time must contain ':' and scan as all six fields of yyyy-MM-dd HH:mm:ss. A year
            // outside 0–9999, or a date that does not exist such as month 2 day 30, leaves the
            // previous time and clock as they were.
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
            if (std::sscanf(a.second.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) == 6
                && y >= 0 && y <= 9999) {
                const QDateTime t(QDate(y, mo, d), QTime(h, mi, s));
                if (t.isValid()) {
                    // A valid time restarts the elapsed timer and clears m_timeEdited, so a new
                    // reply replaces any operator edit and the clock runs on from the new reading.
                    m_deviceTime = t;
                    m_sinceReply.start();
                    m_timeEdited = false;
                    showSystemTime(t);
                    m_clock->start();
                }
            }
        }
    }
    // Only children without child nodes are read; each known attribute is applied in whichever of
    // them it appears.
    for (const NvrXmlElement &child : root.children) {
        if (child.hasChildNodes)
            continue;
        for (const auto &a : child.attributes) {
            if (a.first == "Enable") {
                const int n = NvrReplyReader::leadingInt(a.second);
                ui->m_checkBoxDST->setChecked(n != 0);
                // Called directly because setChecked emits stateChanged only when the state
                // actually changes, and the rule widgets must still match the value.
                DSTstateChanged(n);
            } else if (a.first == "OffSet") {
                // A positive OffSet shows Delayed with the reply's own text, so "30" stays "30".
                // Zero or a negative value shows Advance with the negated number, so "-30" shows
                // Advance and 30; onSaveBtnClicked writes Advance back with a leading '-'.
                const int n = NvrReplyReader::leadingInt(a.second);
                if (n > 0) {
                    ui->m_cbxClockAdjust->setCurrentIndex(0);
                    ui->m_lineEditAdjust->setText(QString::fromUtf8(a.second.c_str()));
                } else {
                    ui->m_cbxClockAdjust->setCurrentIndex(1);
                    ui->m_lineEditAdjust->setText(QString::number(-qint64(n)));
                }
            } else if (a.first == "WeekStartTime") {
                setDSTStartTime(a.second.c_str());
            } else if (a.first == "WeekEndTime") {
                setDSTEndTime(a.second.c_str());
            }
        }
    }
    // Set even when no attribute matched; m_replyRead is the flag later given to maySave and to
    // enableSaving.
    m_replyRead = true;
    enableSaving(ui->m_btnSave, m_replyRead);
    return 0;
}

// The adjustment is checked first. It must be 1–60, so an empty field (toInt gives 0), "00", and
// anything from "61" to "99" are refused before any time is read.
void QSysCnfTimeSetting::onSaveBtnClicked()
{
    if (!maySave(m_replyRead, tr("Hint"), tr("Please Login Device First!")))
        return;
    NvrResultBox *box = m_host->resultBox();
    const int minutes = ui->m_lineEditAdjust->text().toInt();
    if (minutes <= 0) {
        box->show(tr("Hint"), tr("NVR clock adjustment can not be less than or equal to zero!"));
        return;
    }
    if (minutes > 60) {
        box->show(tr("Hint"), tr("NVR clock adjustment can not be greater than 60 minutes!"));
        return;
    }
    // Unless the operator set a time, the recorder keeps its own, moved on
    // by the time the page has been open.
    if (!m_timeEdited && m_deviceTime.isValid())
        showSystemTime(m_deviceTime.addMSecs(m_sinceReply.elapsed()));
    // The year is checked after the catch-up above, so a clock that has run past a year change is
    // judged by its new year.
    const int year = ui->m_dateTimeEditSystemTime->date().year();
    if (year < kFirstYear || year > QDate::currentDate().year() + kYearsAhead) {
        box->show(tr("Hint"), tr("Time Config Fail!"));
        return;
    }
    // The inverse of setDSTRule: each index plus one, then HH:mm, so March, Second, Sunday at
    // 02:00 gives "3:2:7:02:00".
    auto rule = [](const QComboBox *month,
                   const QComboBox *order,
                   const QComboBox *week,
                   const QTimeEdit *time) {
        return QByteArray::number(month->currentIndex() + 1) + ':'
               + QByteArray::number(order->currentIndex() + 1) + ':'
               + QByteArray::number(week->currentIndex() + 1) + ':'
               + time->time().toString("HH:mm").toLatin1();
    };
    SetTextWriter w = NvrRequestText::writer();
    // TimeConfig always carries Enable 1. The SummerTime element carries the checkbox state and
    // the whole rule, even while the rule widgets are disabled.
    w.open("TimeConfig")
            .attribute("Enable", "1")
            .attribute("Timezone", ui->m_cbxTimezoneSet->currentIndex())
            .attribute("Format", ui->m_cbxDateFormate->currentIndex())
            .attribute("Time",
                       ui->m_dateTimeEditSystemTime->dateTime().toString(
                               QLatin1String(kSystemTimeFormat)))
            .line(">")
            .open("SummerTime")
            .attribute("Enable", ui->m_checkBoxDST->isChecked() ? "1" : "0")
            .attribute("OffSet",
                       (ui->m_cbxClockAdjust->currentIndex() == 1 ? QByteArray("-") : QByteArray())
                               + ui->m_lineEditAdjust->text().toLatin1()) // as shown: "05"
            .attribute("WeekStartTime",
                       rule(ui->m_StartTimeMonth,
                            ui->m_StartTimeOrder,
                            ui->m_StartTimeWeek,
                            ui->m_StartTimeHourMinute))
            .attribute("WeekEndTime",
                       rule(ui->m_EndTimeMonth,
                            ui->m_EndTimeOrder,
                            ui->m_EndTimeWeek,
                            ui->m_EndTimeHourMinute))
            .line("/>")
            .close("TimeConfig");
    sendSet(CMD_NVR_SET_TIME_CONFIG,
            w.text(),
            {tr("Hint"), tr("Config Success"), tr("Config Fail")});
}
