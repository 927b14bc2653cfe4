/*
 * Shows and saves the recorder's automatic reboot schedule. parseMaintainConfig fills the weekday
 * box and the time editor from a flat reply and marks the page read, which is what lets Save work.
 * onSaveBtnClicked turns the box index back into Enable and Day with rebootDay and sends them with
 * the editor's HH:mm text. clearForDevice, which replyFailed also calls, resets the controls to
 * off at 00:00 and marks nothing read, so a save always needs a fresh reply from the current
 * recorder.
 */
#include "nvrconfig/QSynCnfMaintainSetting.h"

#include "device/MessageCodes.h"
#include "nvrconfig/NvrPageHost.h"
#include "nvrconfig/NvrPageLook.h"
#include "nvrconfig/NvrReplyReader.h"
#include "nvrconfig/NvrRequestText.h"
#include "nvrconfig/NvrResultBox.h"
#include "ui_QSynCnfMaintainSetting.h"

namespace {

// Indexes into the weekday box; they must follow the order of the nine items added in the
// constructor.
constexpr int kEveryday = 0;
constexpr int kSunday = 7;
constexpr int kClose = 8;

// Enable and Day of a weekday box index: 0 every day (Day 8), 1-6 Monday to
// Saturday, 7 Sunday (Day 0), 8 off; any other index is sent as the Day.
void rebootDay(int index, int *enable, int *day)
{
    *enable = index == kClose ? 0 : 1;
    *day = index == kEveryday ? 8 : index == kSunday || index == kClose ? 0 : index;
}

} // namespace

QSynCnfMaintainSetting::QSynCnfMaintainSetting(int item, NvrPageHost *host, QWidget *parent)
    : QWidget(parent)
    , NvrConfigPage(host)
    , ui(std::make_unique<Ui::QSynCnfMaintainSetting>())
    , m_item(item)
{
    // The form's widgets exist only after setupUi, so every ui-> line below has to come after it.
    ui->setupUi(this);
    NvrPageLook::makeBold(ui->m_labelSystemManage);
    ui->m_SplitLine1->setText(QString());
    ui->m_SplitLine2->setText(QString());
    ui->m_labelSystemManage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->m_labelSetTimeReboot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->m_labelHourMinute->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // "Close" here means no reboot.
    ui->m_cbxSetTimeReboot->addItems({tr("Everyday"),
                                      tr("Monday"),
                                      tr("Tuesday"),
                                      tr("Wednesday"),
                                      tr("Thursday"),
                                      tr("Friday"),
                                      tr("Saturday"),
                                      tr("Sunday"),
                                      tr("Close")});
    // Hours and minutes from the start: a save never sends the editor's
    // locale format.
    ui->m_timeEditHourMinute->setDisplayFormat(QStringLiteral("HH:mm"));
    // Runs after addItems because index kClose (8) needs all nine items already in the box.
    resetControls();
    connect(ui->m_btnSave, SIGNAL(clicked()), this, SLOT(onSaveBtnClicked()));
}

QSynCnfMaintainSetting::~QSynCnfMaintainSetting() = default;

void QSynCnfMaintainSetting::resetControls()
{
    // The starting state, off at midnight, is what the page shows until a reply fills it.
    ui->m_cbxSetTimeReboot->setCurrentIndex(kClose);
    ui->m_timeEditHourMinute->setTime(QTime(0, 0));
}

void QSynCnfMaintainSetting::layoutWidgets()
{
    ui->m_labelSystemManage->setGeometry(50, 50, 300, 22);
    ui->m_SplitLine1->setGeometry(40, 77, 650, 1);
    ui->m_labelSetTimeReboot->setGeometry(10, 97, 166, 22);
    ui->m_cbxSetTimeReboot->setGeometry(191, 97, 180, 22);
    ui->m_timeEditHourMinute->setGeometry(386, 97, 85, 23);
    ui->m_labelHourMinute->setGeometry(476, 97, 96, 22);
    ui->m_btnSave->setGeometry(592, 97, 75, 23);
    ui->m_SplitLine2->setGeometry(40, 139, 650, 1);
    NvrPageLook::fillGrey(ui->m_SplitLine1);
    NvrPageLook::fillGrey(ui->m_SplitLine2);
}

void QSynCnfMaintainSetting::clearForDevice()
{
    // The flag is dropped before enableSaving is called, so Save stays off until the next reply is
    // read.
    m_replyRead = false;
    resetControls();
    enableSaving(ui->m_btnSave, m_replyRead);
}

void QSynCnfMaintainSetting::applyTime(const std::string &text)
{
    // Hour and minute: the first two fields between colons (0 when empty or
    // not a number); an impossible time leaves the editor as it is.
    const QStringList fields = QString::fromLatin1(text.c_str()).split(QLatin1Char(':'));
    // Worked example: "07:30:00" splits into "07", "30" and "00", giving hour 7 and minute 30; the
    // seconds field is never read. The text "7" gives 7:00.
    const int hour = fields.size() > 0 ? NvrReplyReader::leadingInt(fields[0].toStdString()) : 0;
    const int minute = fields.size() > 1 ? NvrReplyReader::leadingInt(fields[1].toStdString()) : 0;
    // The format is set again so the editor's text, which a save sends as it stands, stays
    // two-digit hours and minutes.
    ui->m_timeEditHourMinute->setDisplayFormat(QStringLiteral("HH:mm"));
    // QTime is invalid for an hour above 23 or a minute above 59; for example, "25:10" keeps the
    // previous time.
    const QTime t(hour, minute, 0);
    if (t.isValid())
        ui->m_timeEditHourMinute->setTime(t);
}

int QSynCnfMaintainSetting::parseMaintainConfig(const char *xml)
{
    // With no current recorder the reply is dropped and the page is left as it was.
    if (!m_host->currentDevice())
        return -1;
    NvrXmlElement e;
    if (!NvrReplyReader::readFlat(xml, &e))
        return -1;
    // Stays -1 until an Enable attribute is read, so a Day that comes before Enable in the reply
    // is skipped.
    int enable = -1;
    for (const auto &a : e.attributes) {
        if (a.first == "Enable") {
            enable = NvrReplyReader::leadingInt(a.second);
            // Only 0 selects Close; any value other than 0 or 1 leaves the box unchanged and makes
            // later Day attributes be skipped.
            if (enable == 0)
                ui->m_cbxSetTimeReboot->setCurrentIndex(kClose);
        } else if (a.first == "Day") {
            // Read only after Enable said the reboot is on.
            if (enable == 1) {
                const int day = NvrReplyReader::leadingInt(a.second);
                // Worked example: Day 8 selects index 0 (Everyday), Day 0 selects 7 (Sunday), and
                // Day 3 selects index 3 (Wednesday).
                ui->m_cbxSetTimeReboot->setCurrentIndex(day == 8   ? kEveryday
                                                        : day == 0 ? kSunday
                                                                   : day);
            }
        } else if (a.first == "Time") {
            applyTime(a.second);
        }
    }
    // Set even when no known attribute was present: any reply that reads as flat counts.
    m_replyRead = true;
    enableSaving(ui->m_btnSave, m_replyRead);
    return 0;
}

void QSynCnfMaintainSetting::onSaveBtnClicked()
{
    // When maySave refuses, nothing is built or sent.
    if (!maySave(m_replyRead, tr("Hint"), tr("Please Login Device First!")))
        return;
    // A box left without a weekday by the recorder's own out-of-range Day
    // gives Enable 1 and Day -1, as the recorder reported it.
    int enable = 0;
    int day = 0;
    // Worked example: Sunday (7) gives Enable 1 and Day 0, Close (8) gives Enable 0 and Day 0, and
    // Everyday (0) gives Enable 1 and Day 8.
    rebootDay(ui->m_cbxSetTimeReboot->currentIndex(), &enable, &day);
    const QByteArray text
            = NvrRequestText::flat("REQUEST_PARAM",
                                   {{"Enable", QByteArray::number(enable)},
                                    {"Day", QByteArray::number(day)},
                                    {"Time", ui->m_timeEditHourMinute->text().toUtf8()}});
    // The three texts are the box title, the success message and the failure message for the
    // recorder's answer.
    sendControl(CMD_NVR_SET_MAINTAIN_CONFIG,
                text,
                {tr("Hint"), tr("Config success"), tr("Config fail")});
}
