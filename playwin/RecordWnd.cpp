/*
 * The playback window for recordings kept on devices. Device lookup goes to Global's record
 * devices. Task events are routed by payload to download status, device replies or platform
 * messages. Device replies are dropped unless they concern a device still in the list, and
 * accepted ones update a cell's day records or the calendar's month. Under non-platform log-in it
 * builds a backup panel; the panel's span defaults to the five minutes before now until the
 * operator edits it, and it follows the calendar's chosen day. The backup is ended on stop-all, on
 * cleanup and on destruction.
 */
#include "playwin/RecordWnd.h"

#include "common/Globals.h"
#include "device/MessageCodes.h"
#include "playback/Global.h"
#include "playback/MonthRecordReply.h"
#include "playback/ResponseParam.h"
#include "playback/TaskEvents.h"
#include "playback/ZentrikImpl.h"
#include "playback/ZentrikTask.h"
#include "playwin/MyCalendar.h"

#include <QDateTime>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace {
// The longest id read from a platform day record, in bytes.
constexpr int kPlatformIdBytes = 32;
// Five minutes, the length of the default backup span.
constexpr int kBackupSpanSec = 300;

std::function<QDateTime()> &backupClock()
{
    // A function-local static shared by every window; while it is empty, the system clock is used.
    static std::function<QDateTime()> clock; // GUI thread only
    return clock;
}

QDateTime backupNow()
{
    return backupClock() ? backupClock()() : QDateTime::currentDateTime();
}
} // namespace

void RecordWnd::setClock(std::function<QDateTime()> now)
{
    backupClock() = std::move(now);
}

RecordWnd::RecordWnd(QWidget *parent)
    : ReplayWnd(DeviceWindow, parent)
{
    initWindow();
}

RecordWnd::~RecordWnd()
{
    // No backup log-in outlives the window.
    onBtnEndDownoadClicked(true);
}

PlayerDevicePtr RecordWnd::findDevice(const std::string &id) const
{
    return Global::instance()->findRecordDevice(id);
}

std::map<std::string, PlayerDevicePtr> RecordWnd::deviceList() const
{
    return Global::instance()->getRecordDevices();
}

void RecordWnd::registerWindow(PlaybackWindow *window)
{
    Global::instance()->setRecordWnd(window);
    ZentrikImpl::instance()->init();
}

void RecordWnd::buildBackupPanel(QWidget *left)
{
    // Platform log-in gets no panel, so m_dteStartTime stays null, and the backup methods test
    // that pointer to do nothing.
    if (g_loginType == LoginType::Platform)
        return;
    auto *panel = new QWidget(left);
    auto *layout = new QVBoxLayout(panel);
    auto *form = new QFormLayout();
    form->setSpacing(5);
    // The panel is as narrow as the calendar: each caption above its field,
    // so that a date and time shows whole in every language.
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    m_lblBackup = new QLabel(panel);
    form->addRow(tr("Record Backup"), m_lblBackup);
    const QDateTime now = backupNow();
    m_dteStartTime = new QDateTimeEdit(now.addSecs(-kBackupSpanSec), panel);
    m_dteStartTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    form->addRow(tr("Start Time"), m_dteStartTime);
    m_dteEndTime = new QDateTimeEdit(now, panel);
    m_dteEndTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    form->addRow(tr("End Time"), m_dteEndTime);
    for (QDateTimeEdit *edit : {m_dteStartTime, m_dteEndTime}) {
        // m_settingBackupSpan filters out changes made by setBackupSpan, so only an operator's
        // edit marks the span as edited and stops the defaults.
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (!m_settingBackupSpan)
                m_backupSpanEdited = true;
        });
    }
    m_lblDownloadProgress = new QLabel(panel);
    form->addRow(tr("Download Progress:"), m_lblDownloadProgress);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout();
    m_btnStartDownload = new QPushButton(tr("Start Download"), panel);
    m_btnStartDownload->setObjectName(QStringLiteral("btn_Start_Download"));
    m_btnStartDownload->setToolTip(tr("Start Download"));
    connect(m_btnStartDownload, &QPushButton::clicked, this, &RecordWnd::onBtnStartDownoadClicked);
    m_btnEndDownload = new QPushButton(tr("End Download"), panel);
    m_btnEndDownload->setObjectName(QStringLiteral("btn_End_Download"));
    m_btnEndDownload->setToolTip(tr("End Download"));
    connect(m_btnEndDownload, &QPushButton::clicked, this, &RecordWnd::onBtnEndDownoadClicked);
    buttons->addWidget(m_btnStartDownload);
    buttons->addWidget(m_btnEndDownload);
    layout->addLayout(buttons);
    // Relies on left's layout being a QGridLayout; the panel takes row 3 across two columns.
    static_cast<QGridLayout *>(left->layout())->addWidget(panel, 3, 0, 1, 2);
}

void RecordWnd::showEvent(QShowEvent *event)
{
    ReplayWnd::showEvent(event);
    // The window is made at log-in and shown when its page is: the span is
    // the one before the operator looks at it.
    defaultBackupSpan();
}

void RecordWnd::defaultBackupSpan()
{
    // Without a panel, or after the operator's own edit, the span is left alone.
    if (!m_dteStartTime || m_backupSpanEdited)
        return;
    const QDateTime now = backupNow();
    setBackupSpan(now.addSecs(-kBackupSpanSec), now);
}

void RecordWnd::setBackupSpan(const QDateTime &start, const QDateTime &end)
{
    // Raised around both setters so the dateTimeChanged handlers don't count this as an operator
    // edit.
    m_settingBackupSpan = true;
    m_dteStartTime->setDateTime(start);
    m_dteEndTime->setDateTime(end);
    m_settingBackupSpan = false;
}

std::pair<QDateTime, QDateTime>
RecordWnd::backupSpanOn(const QDate &day, const QDateTime &start, const QDateTime &end)
{
    // Example: the span 10:00–10:05 on another day, offered for day D, gives D 10:00–10:05. The
    // span from 23:50 the day before to 00:10 on D is not all on D, and 23:50 is not before 00:10,
    // so it gives D 00:00–00:10.
    if (start.date() == day && end.date() == day)
        return {start, end};
    // A span across midnight has no times of day of its own on one day.
    const QTime from = start.time() < end.time() ? start.time() : QTime(0, 0);
    return {QDateTime(day, from), QDateTime(day, end.time())};
}

void RecordWnd::offerBackupDay(const QDate &day)
{
    // No panel or an invalid date: nothing to offer.
    if (!m_dteStartTime || !day.isValid())
        return;
    const auto span = backupSpanOn(day, m_dteStartTime->dateTime(), m_dteEndTime->dateTime());
    setBackupSpan(span.first, span.second);
}

void RecordWnd::queryDay(const PlayerDevicePtr &device)
{
    device->queryDayRecords();
    const QDate selected = m_calendar->selectedDate();
    // The day that plays is the day a backup is offered for.
    offerBackupDay(selected);
    // The calendar's month is asked for too, so its marks follow the day that plays.
    queryMonth(selected.year(), selected.month());
}

void RecordWnd::afterDeviceChosen(const PlayerDevicePtr &device)
{
    Global::instance()->notifyRecordStatusChange(device);
    updateDownloadControls(device);
}

void RecordWnd::stopAllReplay()
{
    ReplayWnd::stopAllReplay();
    // A stop-all also ends the backup, and the controls are then reset for the current device.
    onBtnEndDownoadClicked(true);
    updateDownloadControls(m_currentDevice);
}

void RecordWnd::cleanup()
{
    // The backup is ended before the base class cleans up.
    onBtnEndDownoadClicked(true);
    ReplayWnd::cleanup();
}

void RecordWnd::afterCellChosen(const PlayerDevicePtr &device)
{
    updateDownloadControls(device);
}

void RecordWnd::updateDownloadControls(const PlayerDevicePtr &dev)
{
    if (!m_dteStartTime)
        return;
    // Controls are disabled only for SingleByAddress devices; with no device they stay enabled.
    const bool enable = !dev || dev->kind != DeviceKind::SingleByAddress;
    for (QWidget *widget : {static_cast<QWidget *>(m_dteStartTime),
                            static_cast<QWidget *>(m_dteEndTime),
                            static_cast<QWidget *>(m_btnStartDownload),
                            static_cast<QWidget *>(m_btnEndDownload),
                            static_cast<QWidget *>(m_lblBackup)})
        widget->setEnabled(enable);
    nameBackupDevice();
}

void RecordWnd::nameBackupDevice()
{
    if (!m_lblBackup)
        return;
    const QString name = m_downloadDevice  ? m_backupDeviceName
                         : m_currentDevice ? m_currentDevice->getDisplayName()
                                           : QString();
    // The name is elided to the label's current width.
    m_lblBackup->setText(elidedText(m_lblBackup, name, m_lblBackup->width()));
}

bool RecordWnd::isListed(const PlayerDevicePtr &device) const
{
    // The pointer must equal the list's entry, so an object that was replaced under the same id no
    // longer counts as listed.
    return device && findDevice(device->getDevId()) == device;
}

PlayerDevicePtr RecordWnd::replyTarget(const PlayerDevicePtr &device, int channelId) const
{
    if (!device)
        return {};
    // A single device answers for itself. For others, the reply's ChannelId is one-based and
    // findChannel takes zero-based, so ChannelId 1 gives channel 0.
    PlayerDevicePtr target = device->kind == DeviceKind::SingleByAddress
                                     ? device
                                     : device->findChannel(channelId - 1);
    return isListed(target) ? target : PlayerDevicePtr();
}

void RecordWnd::handleTaskEvent(const KorvaneEvent &event)
{
    // An event carrying none of the three payloads is ignored.
    if (const auto *status = event.payload<TaskStatus>()) {
        const QByteArray text = status->text.toUtf8();
        handleDownloadStatus(status->loginHandle, status->status, text.constData());
    } else if (const auto *reply = event.payload<TaskDeviceReply>()) {
        onDeviceResponse(event.value(), reply->loginHandle, reply->type, reply->text);
    } else if (const auto *message = event.payload<PlatformPayload>()) {
        onPlatformMessage(message->code, message->bytes);
    }
}

void RecordWnd::onDeviceResponse(int result, int64_t handle, int code, const QString &text)
{
    // The reply code is split into a command number and a failure code; both are passed on to the
    // download check first.
    const int number = commandOfReply(code);
    const int failure = failureCodeOfReply(code);
    // The backup's log-in is not in the window's list.
    if (onDownloadReply(handle, number, failure))
        return;
    PlayerDevicePtr device = ZentrikImpl::instance()->getDevice(handle);
    if (!isListed(device))
        return;
    switch (number) {
    case CMD_RECORD_DAY_MAP:
        onDayRecordReply(handle, text);
        break;
    case CMD_RECORD_MONTH_MAP:
        onMonthRecordReply(device, text);
        break;
    case CMD_REPLAY_STATUS:
        // A restart refused while the device still counted the connection
        // before is started again by its restart: the cell stays.
        if (failure == REPLY_FAILURE_MAX_CONNECTIONS && result != ZentrikTask::kReplayStartRetried)
            stopRefusedReplay(ZentrikImpl::instance()->replayOfMessage(handle, text));
        break;
    case CMD_REPLAY_ENDED:
        // The task restarts the broken-off replay (one restart at a time); a
        // second start from here would only tear that one down.
        break;
    default:
        break;
    }
}

void RecordWnd::stopRefusedReplay(const PlayerDevicePtr &device)
{
    // The device refused this replay (its other replays play on); one that
    // was stopped meanwhile has nothing left to stop.
    if (!isListed(device))
        return;
    // The current device is stopped through the Stop button's handler; any other device has only
    // its own cell stopped. The play buttons are refreshed in either case.
    if (device == m_currentDevice)
        onBtnStopClicked(true);
    else
        stopCellReplay(device);
    onUpdatePlayButtons();
    showHint(tr("Hint"), tr("The maximum number of connections has been reached"));
}

void RecordWnd::onDayRecordReply(int64_t handle, const QString &text)
{
    PlayerDevicePtr device = ZentrikImpl::instance()->getDevice(handle);
    if (!device)
        return;
    const QByteArray utf8 = text.toUtf8();
    QDomDocument doc;
    const QDomElement root = responseParamRoot(utf8.constData(), &doc);
    // A text without a RESPONSE_PARAM root is dropped.
    if (root.isNull())
        return;
    // A 3001 in its month form carries the month's days.
    if (!root.attribute(QStringLiteral("RecordData")).isEmpty()) {
        onMonthRecordReply(device, text);
        return;
    }
    const PlayerDevicePtr target
            = replyTarget(device, root.attribute(QStringLiteral("ChannelId")).toInt());
    if (!target)
        return;
    // The answer to a day asked for before a calendar click chose another
    // one: the cell waits for the chosen day's answer.
    const QString day = root.attribute(QStringLiteral("Time"));
    // A Time that does not parse as yyyyMMdd, absent included, does not filter, and the records
    // are applied.
    if (QDate::fromString(day, QStringLiteral("yyyyMMdd")).isValid()
        && day.toStdString() != target->currentDate)
        return;
    applyDayRecords(target);
}

void RecordWnd::onMonthRecordReply(const PlayerDevicePtr &device, const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    MonthRecordReply reply;
    // An empty or unparsable text is dropped, as is a reply whose target is no longer listed.
    if (parseMonthRecordReply(utf8.constData(), &reply) != 0)
        return;
    const PlayerDevicePtr target = replyTarget(device, reply.channelId);
    if (!target)
        return;
    // The month is stored on the device as well as shown.
    target->setMonthRecord(reply.month.c_str(), reply.days.c_str());
    showMonth(target, reply.month, reply.days);
}

void RecordWnd::onPlatformMessage(int code, const QByteArray &record)
{
    // Other codes are ignored.
    if (code == ZK_PMSG_DAY_MAP)
        onPlatformDayRecords(record);
    else if (code == ZK_PMSG_MONTH_MAP)
        onPlatformMonthRecords(record);
}

void RecordWnd::onPlatformDayRecords(const QByteArray &record)
{
    // The id runs to the first NUL within the first 32 bytes, or within the record if it is
    // shorter. A 40-byte record with no NUL gives 32 bytes.
    const std::string id(
            record.constData(),
            strnlen(record.constData(), size_t(std::min(int(record.size()), kPlatformIdBytes))));
    PlayerDevicePtr target = findDevice(id);
    if (!target) {
        // An unknown id still reaches applyDayRecords, with a null device.
        applyDayRecords(PlayerDevicePtr());
        return;
    }
    // No records: the device is marked as not replaying, the change is announced and a hint is
    // shown, and the empty list is still applied.
    if (target->getRecords().empty()) {
        target->replayRunning = false;
        Global::instance()->notifyRecordStatusChange(target);
        showHint(tr("prompt"), tr("No record!"));
    }
    applyDayRecords(target);
}

void RecordWnd::onPlatformMonthRecords(const QByteArray &record)
{
    MonthRecordReply reply;
    // An unparsable record or an unknown device is dropped.
    if (parsePlatformMonthRecords(record.constData(), record.size(), &reply) != 0)
        return;
    PlayerDevicePtr target = findDevice(reply.deviceId);
    if (!target)
        return;
    target->setMonthRecord(reply.month.c_str(), reply.days.c_str());
    showMonth(target, reply.month, reply.days);
}
