/*
 * These are the four alarm-storage pages, for IO and motion capture and for IO and motion
 * recording. Each one edits one group of fields in the shared recording block held by the
 * configuration cache. ST_AlarmRecordPage reads the record and alarm blocks and fills its fields
 * from the parsed record. On save it copies the cached block, lets the subclass write its group
 * into that copy, sends the whole block and waits for the set answer under its own timer. The
 * dialog can route the answer through saveAnswered, or it arrives through onDeviceReply; either
 * way answer() reports it once and, when accepted, brings the cache in line with what was sent.
 * The subclasses differ only in the member pointers they bind and in the checks and texts they
 * give.
 */
#include "remotecfg/ST_AlarmRecordPages.h"

#include "common/LogCategories.h"
#include "devconfig/RecordConfigText.h"
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"
#include "remotecfg/ConfigPageKit.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/RecordBlockPage.h"
#include "remotecfg/RemoteConfigOptions.h"
#include "remotecfg/SystemPageKit.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QComboBox *comboOf(QWidget *parent, std::initializer_list<QString> items)
{
    auto *combo = new QComboBox(parent);
    combo->setFixedWidth(200);
    for (const QString &item : items)
        combo->addItem(item);
    return combo;
}

// Translates in the context "QWidget", the same context the QT_TRANSLATE_NOOP marks use, so the
// stream names are found in the catalogue under it.
QString widgetText(const char *text)
{
    return QCoreApplication::translate("QWidget", text);
}

} // namespace

// ---- ST_AlarmRecordPage ----

ST_AlarmRecordPage::ST_AlarmRecordPage(QWidget *parent)
    : RemoteCfg_Widget(parent)
{
    // The timer is single-shot and reports a timed-out failure. If the answer already came,
    // answer() finds no save waiting and does nothing.
    m_answerTimer = new QTimer(this);
    m_answerTimer->setSingleShot(true);
    connect(m_answerTimer, &QTimer::timeout, this, [this] { answer(false, true); });
}

ST_AlarmRecordPage::~ST_AlarmRecordPage() = default;

// A new request clears m_pendingSave, so a later answer to an older save is ignored. The record
// block fills the page; the alarm block is only cached, for the arming-span check in mayWrite.
void ST_AlarmRecordPage::getRemoteConfigCmd(int loginHandle)
{
    qCDebug(lcRemoteCfg, "%s getRemoteConfigCmd handle=%d", metaObject()->className(), loginHandle);
    m_loginHandle = loginHandle;
    m_recordRead = false;
    m_pendingSave = false;
    m_answerTimer->stop();
    requestBlock(CMD_RECORD_CONFIG);
    requestBlock(CMD_ALARM_CONFIG);
}

// A reply for another log-in, or with no log-in, is dropped.
void ST_AlarmRecordPage::onDeviceReply(int loginHandle, int type, const char *xml)
{
    if (m_loginHandle < 0 || loginHandle != m_loginHandle)
        return;
    const int cmd = commandOfReply(type);
    const bool failed = isFailureReply(type);
    // A set answer counts only while this page has a save waiting.
    if (cmd == CMD_SET_RECORD_CONFIG) {
        if (m_pendingSave)
            answer(!failed, false);
        return;
    }
    // Refused reads are ignored here; the page then stays as it was.
    if (failed || (cmd != CMD_RECORD_CONFIG && cmd != CMD_ALARM_CONFIG))
        return;
    const int parsed = RemoteConfigData::instance()->dealDeviceReply(loginHandle, xml, cmd);
    qCDebug(lcRemoteCfg, "%s reply %d parsed %d", metaObject()->className(), cmd, parsed);
    // Both blocks are parsed into the cache, but only a well-parsed record block marks the page as
    // read and fills it.
    if (parsed != RemoteConfigData::Parsed || cmd != CMD_RECORD_CONFIG)
        return;
    m_recordRead = true;
    fillFromRecord(RemoteConfigData::instance()->record);
}

// Only the set of the record block is claimed. Returning true tells the dialog the page reported
// the outcome itself, so the dialog's own success or failure message is not shown.
bool ST_AlarmRecordPage::saveAnswered(int cmd, bool accepted)
{
    if (cmd != CMD_SET_RECORD_CONFIG)
        return false;
    answer(accepted, false);
    return true;
}

// Guarded by m_pendingSave, so of the reply, the dialog and the timer, only the first to arrive
// reports.
void ST_AlarmRecordPage::answer(bool accepted, bool timedOut)
{
    if (!m_pendingSave)
        return;
    m_pendingSave = false;
    m_answerTimer->stop();
    // On acceptance, only this page's group is copied from the block that was sent, so the other
    // pages' values in the cache stay untouched.
    if (accepted)
        copyElement(m_pending, RemoteConfigData::instance()->record);
    RecordBlockPage::reportRecordSave(this, accepted, timedOut);
}

void ST_AlarmRecordPage::refuse(const QString &text)
{
    showConfigMessage(this, QString(), text);
}

// The combo index is written as a decimal number. With no selection (-1), the stored value goes
// back unchanged; for example a stored "3" on a two-item combo stays "3".
std::string ST_AlarmRecordPage::indexOrStored(QComboBox *combo, const std::string &stored)
{
    return combo->currentIndex() >= 0 ? std::to_string(combo->currentIndex()) : stored;
}

// An empty value, or one at or above the item count, leaves no selection. For example "1" on a
// two-item combo selects index 1, while "2" selects nothing, so indexOrStored keeps the "2".
void ST_AlarmRecordPage::selectIndex(QComboBox *combo, const std::string &stored)
{
    const int value = decimalValue(stored);
    combo->setCurrentIndex(!stored.empty() && value < combo->count() ? value : -1);
}

// Any non-zero index sets the "enable" combo to 1 and enables the governed fields; index 0
// disables them. The combo is changed only when it differs.
void ST_AlarmRecordPage::onClickedComboBoxEnable(int index)
{
    QComboBox *enable = findChild<QComboBox *>(QStringLiteral("enable"));
    if (enable && enable->currentIndex() != (index != 0 ? 1 : 0))
        enable->setCurrentIndex(index != 0 ? 1 : 0);
    for (QWidget *w : governed())
        w->setEnabled(index != 0);
}

// Only one save can be open at a time; clicks made while an answer is awaited are ignored.
void ST_AlarmRecordPage::save()
{
    if (m_pendingSave)
        return;
    RemoteConfigData *cache = RemoteConfigData::instance();
    // Without this camera's block the other elements would go out empty and
    // wipe the camera's recording configuration.
    if (!m_recordRead || cache->deviceHandle() != m_loginHandle) {
        showConfigMessage(
                this,
                tr("Error"),
                tr("The recording configuration has not been read from the device; nothing is saved."));
        return;
    }
    if (!mayWrite())
        return;
    // The page writes into a copy of the cached block, so a refused field leaves the cache
    // unchanged.
    RecordConfigBlock record = cache->record;
    if (!writeElement(record))
        return;
    const std::string text = buildRecordConfigText(record);
    qCDebug(lcRemoteCfg,
            "%s save handle=%d, %d bytes",
            metaObject()->className(),
            m_loginHandle,
            int(text.size()));
    // The flag is set before sending and tested after it, because a report during the send clears
    // it. The timer starts only for a save still open.
    m_pending = record;
    m_pendingSave = true;
    if (saveConfig(CMD_SET_RECORD_CONFIG, QByteArray::fromStdString(text)) >= 0 && m_pendingSave)
        m_answerTimer->start(remoteConfigReplyTimeoutMs());
}

// The signal used is activated, which fires on operator choices only, so setCurrentIndex in
// fillFromRecord does not re-enter the handler. The first call with 0 keeps the fields disabled
// until data is filled.
void ST_AlarmRecordPage::layOut(QWidget *groupBox, QComboBox *enable)
{
    m_btnSave = makeSkinButton(this, tr("Save"));
    m_btnSave->setObjectName(QStringLiteral("save"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_btnSave);
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox);
    layout->addLayout(row);
    layout->addStretch();
    connect(enable,
            QOverload<int>::of(&QComboBox::activated),
            this,
            &ST_AlarmRecordPage::onClickedComboBoxEnable);
    onClickedComboBoxEnable(0);
}

// ---- capture pages ----

ST_AlarmCapturePage::ST_AlarmCapturePage(QWidget *parent, const Element &element)
    : ST_AlarmRecordPage(parent)
    , m_element(element)
{
    ConfigGroup group = makeConfigGroup(this, tr("Alarm Capture"), 550, 200);
    m_grid = group.grid;
    m_grid->setContentsMargins(10, 0, 60, 0);
    QWidget *box = group.box;
    m_cbxEnable = makeSwitchCombo(box, 200);
    group.addRow(tr("Local Store"), m_cbxEnable);
    m_lineEditPreTakeTime = makeLineEdit(box, 1, 200);
    group.addRow(tr("Pre-take Time(1-5)"), m_lineEditPreTakeTime);
    m_lineEditTotalTakeTime = makeLineEdit(box, 2, 200);
    group.addRow(tr("Total Take Time(1-60)"), m_lineEditTotalTakeTime);
    m_cbxFtpUpload = makeSwitchCombo(box, 200);
    group.addRow(tr("FTP Upload"), m_cbxFtpUpload);
    m_cbxEmailUpload = makeSwitchCombo(box, 200);
    group.addRow(tr("Email Upload"), m_cbxEmailUpload);
    group.addSpacerColumn();
    // The name "enable" is what onClickedComboBoxEnable finds with findChild.
    m_cbxEnable->setObjectName(QStringLiteral("enable"));
    m_lineEditPreTakeTime->setObjectName(QStringLiteral("preTakeTime"));
    m_lineEditTotalTakeTime->setObjectName(QStringLiteral("totalTakeTime"));
    m_cbxFtpUpload->setObjectName(QStringLiteral("ftpUpload"));
    m_cbxEmailUpload->setObjectName(QStringLiteral("emailUpload"));
    layOut(group.box, m_cbxEnable);
}

QList<QWidget *> ST_AlarmCapturePage::governed() const
{
    return {m_lineEditPreTakeTime, m_lineEditTotalTakeTime, m_cbxFtpUpload, m_cbxEmailUpload};
}

void ST_AlarmCapturePage::fillFromRecord(const RecordConfigBlock &r)
{
    // Only "1" counts as on; any other stored value shows as off.
    const bool on = r.*m_element.localStore == "1";
    m_cbxEnable->setCurrentIndex(on ? 1 : 0);
    onClickedComboBoxEnable(on ? 1 : 0);
    m_lineEditPreTakeTime->setText(QString::fromStdString(r.*m_element.preTakeTime));
    m_lineEditTotalTakeTime->setText(QString::fromStdString(r.*m_element.totalTakeTime));
    selectIndex(m_cbxFtpUpload, r.*m_element.ftpUpload);
    selectIndex(m_cbxEmailUpload, r.*m_element.emailUpload);
}

bool ST_AlarmCapturePage::writeElement(RecordConfigBlock &r)
{
    // When operatorCanChange says the pre-take field can't be changed, only the switch is written,
    // and every other field keeps its cached value.
    if (!operatorCanChange(m_lineEditPreTakeTime, this)) {
        // Capture off: its settings are disabled and go back as they came.
        r.*m_element.localStore = m_cbxEnable->currentIndex() == 1 ? "1" : "0";
        return true;
    }
    int preTake = 0;
    int totalTake = 0;
    // The checks run before anything is written, so a refusal leaves the copy of the block as it
    // was. Pre-take must be 1 to 5 and total take 1 to 60; for example "0" or "abc" is refused.
    if (!readBoundedNumber(m_lineEditPreTakeTime->text(), 1, 5, preTake)) {
        refuse(tr("添加失败,原因预拍时长的值必须1-5!"));
        return false;
    }
    if (!readBoundedNumber(m_lineEditTotalTakeTime->text(), 1, 60, totalTake)) {
        refuse(tr("添加失败,原因拍照时长的值必须1-60!"));
        return false;
    }
    r.*m_element.localStore = m_cbxEnable->currentIndex() == 1 ? "1" : "0";
    r.*m_element.preTakeTime = std::to_string(preTake);
    r.*m_element.totalTakeTime = std::to_string(totalTake);
    r.*m_element.ftpUpload = indexOrStored(m_cbxFtpUpload, r.*m_element.ftpUpload);
    r.*m_element.emailUpload = indexOrStored(m_cbxEmailUpload, r.*m_element.emailUpload);
    return true;
}

// remoteStore is not edited here, but it is copied too, so the cache ends up equal to every field
// of the group that was sent.
void ST_AlarmCapturePage::copyElement(const RecordConfigBlock &from, RecordConfigBlock &to) const
{
    for (auto field : {m_element.preTakeTime,
                       m_element.totalTakeTime,
                       m_element.localStore,
                       m_element.remoteStore,
                       m_element.ftpUpload,
                       m_element.emailUpload})
        to.*field = from.*field;
}

// ---- recording pages ----

ST_AlarmVideoPage::ST_AlarmVideoPage(QWidget *parent, const Element &element)
    : ST_AlarmRecordPage(parent)
    , m_element(element)
{
    ConfigGroup group = makeConfigGroup(this, tr("Alarm Recording"), 550, 300);
    m_grid = group.grid;
    m_grid->setContentsMargins(10, 0, 60, 0);
    QWidget *box = group.box;
    m_cbxEnable = makeSwitchCombo(box, 200);
    group.addRow(tr("Local Store"), m_cbxEnable);
    // The stream item order maps index 0 to "1" and index 1 to "2"; fillFromRecord and
    // writeElement rely on this.
    m_cbxStream = comboOf(box,
                          {widgetText(QT_TRANSLATE_NOOP("QWidget", "Main Stream")),
                           widgetText(QT_TRANSLATE_NOOP("QWidget", "Sub Stream"))});
    group.addRow(tr("Stream"), m_cbxStream);
    m_cbxFileFormat = comboOf(box, {QStringLiteral("AVI")});
    group.addRow(tr("File Format"), m_cbxFileFormat);
    m_cbxMediaType = comboOf(box, {tr("Video"), tr("Video and audio")});
    group.addRow(tr("Media Type"), m_cbxMediaType);
    m_lineEditPreRecordTime = makeLineEdit(box, 1, 200);
    group.addRow(tr("Pre-record Time(1-5)"), m_lineEditPreRecordTime);
    m_lineEditRecordTime = makeLineEdit(box, 3, 200);
    group.addRow(tr("Record Time(10-600)"), m_lineEditRecordTime);
    m_cbxFtpUpload = makeSwitchCombo(box, 200);
    group.addRow(tr("FTP Upload"), m_cbxFtpUpload);
    m_cbxEmailUpload = makeSwitchCombo(box, 200);
    group.addRow(tr("Email Upload"), m_cbxEmailUpload);
    group.addSpacerColumn();
    m_cbxEnable->setObjectName(QStringLiteral("enable"));
    m_cbxStream->setObjectName(QStringLiteral("stream"));
    m_cbxFileFormat->setObjectName(QStringLiteral("fileFormat"));
    m_cbxMediaType->setObjectName(QStringLiteral("mediaType"));
    m_lineEditPreRecordTime->setObjectName(QStringLiteral("preRecordTime"));
    m_lineEditRecordTime->setObjectName(QStringLiteral("recordTime"));
    m_cbxFtpUpload->setObjectName(QStringLiteral("ftpUpload"));
    m_cbxEmailUpload->setObjectName(QStringLiteral("emailUpload"));
    layOut(group.box, m_cbxEnable);
}

// Forwards to the global function of the same name; the leading :: is needed because this member
// hides it.
bool ST_AlarmVideoPage::isTimeSpanFree(const QString &day,
                                       const QString &start,
                                       const QString &end,
                                       const QStringList &spans)
{
    return ::isTimeSpanFree(day, start, end, spans);
}

QList<QWidget *> ST_AlarmVideoPage::governed() const
{
    return {m_cbxStream,
            m_cbxFileFormat,
            m_cbxMediaType,
            m_lineEditPreRecordTime,
            m_lineEditRecordTime,
            m_cbxFtpUpload,
            m_cbxEmailUpload};
}

void ST_AlarmVideoPage::fillFromRecord(const RecordConfigBlock &r)
{
    const bool on = r.*m_element.localStore == "1";
    m_cbxEnable->setCurrentIndex(on ? 1 : 0);
    onClickedComboBoxEnable(on ? 1 : 0);
    // A stored stream or file format the page does not offer is shown as it
    // came, as one more item that keeps it.
    const std::string &stream = r.*m_element.stream;
    // Extra items from an earlier fill are removed first, so repeated fills do not pile them up.
    // For example a stored stream "3" becomes the third item, index 2, and is selected.
    while (m_cbxStream->count() > 2)
        m_cbxStream->removeItem(2);
    if (stream == "1" || stream == "2") {
        m_cbxStream->setCurrentIndex(stream == "1" ? 0 : 1);
    } else {
        m_cbxStream->addItem(QString::fromStdString(stream));
        m_cbxStream->setCurrentIndex(2);
    }
    const std::string &format = r.*m_element.fileFormat;
    while (m_cbxFileFormat->count() > 1)
        m_cbxFileFormat->removeItem(1);
    if (format == "AVI") {
        m_cbxFileFormat->setCurrentIndex(0);
    } else {
        m_cbxFileFormat->addItem(QString::fromStdString(format));
        m_cbxFileFormat->setCurrentIndex(1);
    }
    // Anything other than "VIDEO" shows as "Video and audio".
    m_cbxMediaType->setCurrentIndex(r.*m_element.mediaType == "VIDEO" ? 0 : 1);
    m_lineEditPreRecordTime->setText(QString::fromStdString(r.*m_element.preRecordTime));
    m_lineEditRecordTime->setText(QString::fromStdString(r.*m_element.recordTime));
    selectIndex(m_cbxFtpUpload, r.*m_element.ftpUpload);
    selectIndex(m_cbxEmailUpload, r.*m_element.emailUpload);
}

// The check applies only when local recording is on and the alarm is enabled with "1". Each arming
// entry is split on ';' into day, start and end, and entries with fewer than three fields are
// skipped. The first span that is not free against the timed-recording list refuses the save.
bool ST_AlarmVideoPage::mayWrite()
{
    if (m_cbxEnable->currentIndex() != 1 || alarmEnable() != "1")
        return true;
    const QStringList timed = RemoteConfigData::instance()->record.m_EnableTimeList_rc_sr;
    for (const QString &entry : armingSpans()) {
        const QStringList f = entry.split(QLatin1Char(';'));
        if (f.size() < 3)
            continue;
        qCDebug(lcRemoteCfg, "%s arming span tested", metaObject()->className());
        if (!isTimeSpanFree(f[0], f[1], f[2], timed)) {
            refuse(conflictText());
            return false;
        }
    }
    return true;
}

bool ST_AlarmVideoPage::writeElement(RecordConfigBlock &r)
{
    // When operatorCanChange says the pre-record field can't be changed, only the switch is
    // written.
    if (!operatorCanChange(m_lineEditPreRecordTime, this)) {
        // Recording off: its settings are disabled and go back as they came.
        r.*m_element.localStore = m_cbxEnable->currentIndex() == 1 ? "1" : "0";
        return true;
    }
    int preRecord = 0;
    int recordTime = 0;
    // Pre-record must be 1 to 5 and record time 10 to 600; for example "5" and "9" are refused on
    // the second check.
    if (!readBoundedNumber(m_lineEditPreRecordTime->text(), 1, 5, preRecord)) {
        refuse(tr("添加失败,原因预录时长的值必须1-5!"));
        return false;
    }
    if (!readBoundedNumber(m_lineEditRecordTime->text(), 10, 600, recordTime)) {
        refuse(tr("添加失败,原因录像时长的值必须10-600!"));
        return false;
    }
    r.*m_element.localStore = m_cbxEnable->currentIndex() == 1 ? "1" : "0";
    // A kept extra item (index 2 for stream, 1 for format) leaves the stored value as it came.
    if (m_cbxStream->currentIndex() == 0 || m_cbxStream->currentIndex() == 1)
        r.*m_element.stream = m_cbxStream->currentIndex() == 0 ? "1" : "2";
    if (m_cbxFileFormat->currentIndex() == 0)
        r.*m_element.fileFormat = "AVI";
    // Index 0 is written as "VIDEO" and any other as "AV".
    r.*m_element.mediaType = m_cbxMediaType->currentIndex() == 0 ? "VIDEO" : "AV";
    r.*m_element.preRecordTime = std::to_string(preRecord);
    r.*m_element.recordTime = std::to_string(recordTime);
    r.*m_element.ftpUpload = indexOrStored(m_cbxFtpUpload, r.*m_element.ftpUpload);
    r.*m_element.emailUpload = indexOrStored(m_cbxEmailUpload, r.*m_element.emailUpload);
    return true;
}

void ST_AlarmVideoPage::copyElement(const RecordConfigBlock &from, RecordConfigBlock &to) const
{
    for (auto field : {m_element.stream,
                       m_element.fileFormat,
                       m_element.mediaType,
                       m_element.preRecordTime,
                       m_element.recordTime,
                       m_element.localStore,
                       m_element.remoteStore,
                       m_element.ftpUpload,
                       m_element.emailUpload})
        to.*field = from.*field;
}

// ---- the four pages ----

namespace {

using R = RecordConfigBlock;

// Converts each stored arming entry to a QString, keeping the order.
QStringList spansOf(const AlarmTimeList &list)
{
    QStringList out;
    for (const std::string &entry : list)
        out << QString::fromStdString(entry);
    return out;
}

// Wraps the text in a red font tag, used for the two menu paths in the conflict texts.
QString red(const QString &text)
{
    return QStringLiteral("<font color=\"red\">") + text + QStringLiteral("</font>");
}

} // namespace

// The braces fill Element in its declared member order, so the order of this list decides which
// cached field each pointer stands for.
ST_IOAlarmCapture_Widget::ST_IOAlarmCapture_Widget(QWidget *parent)
    : ST_AlarmCapturePage(parent,
                          {&R::m_PreTakeTime_rc_iac,
                           &R::m_TotalTakeTime_rc_iac,
                           &R::m_LocalStore_rc_iac,
                           &R::m_RemoteStore_rc_iac,
                           &R::m_FtpUpload_rc_iac,
                           &R::m_EmailUpload_rc_iac})
{
    // The base class made m_btnSave in layOut, called from the ST_AlarmCapturePage constructor, so
    // it exists by this line.
    connect(m_btnSave, &QPushButton::clicked, this, &ST_IOAlarmCapture_Widget::onSaveBtnClicked);
}

void ST_IOAlarmCapture_Widget::onSaveBtnClicked()
{
    save();
}

ST_MotionAlarmCapture_Widget::ST_MotionAlarmCapture_Widget(QWidget *parent)
    : ST_AlarmCapturePage(parent,
                          {&R::m_PreTakeTime_rc_mdc,
                           &R::m_TotalTakeTime_rc_mdc,
                           &R::m_LocalStore_rc_mdc,
                           &R::m_RemoteStore_rc_mdc,
                           &R::m_FtpUpload_rc_mdc,
                           &R::m_EmailUpload_rc_mdc})
{
    connect(m_btnSave,
            &QPushButton::clicked,
            this,
            &ST_MotionAlarmCapture_Widget::onStoreSetBtnClicked);
}

void ST_MotionAlarmCapture_Widget::onStoreSetBtnClicked()
{
    save();
}

ST_IOAlarmVideo_Widget::ST_IOAlarmVideo_Widget(QWidget *parent)
    : ST_AlarmVideoPage(parent,
                        {&R::m_Stream_rc_iar,
                         &R::m_FileFormat_rc_iar,
                         &R::m_MediaType_rc_iar,
                         &R::m_PreRecordTime_rc_iar,
                         &R::m_RecordTime_rc_iar,
                         &R::m_LocalStore_rc_iar,
                         &R::m_RemoteStore_rc_iar,
                         &R::m_FtpUpload_rc_iar,
                         &R::m_EmailUpload_rc_iar})
{
    connect(m_btnSave, &QPushButton::clicked, this, &ST_IOAlarmVideo_Widget::onSaveBtnClicked);
}

void ST_IOAlarmVideo_Widget::onSaveBtnClicked()
{
    save();
}

// The IO recording page is checked against the IO alarm's enable switch and arming table.
std::string ST_IOAlarmVideo_Widget::alarmEnable() const
{
    return RemoteConfigData::instance()->alarm.m_Enable_ac_ia_ac;
}

QStringList ST_IOAlarmVideo_Widget::armingSpans() const
{
    return spansOf(RemoteConfigData::instance()->alarm.m_EnableTimeList_ac_ia);
}

// The message names the two settings whose times collide, with both menu paths in red.
QString ST_IOAlarmVideo_Widget::conflictText() const
{
    return tr("添加失败,原因:") + red(tr("告警配置->IO输入告警设置->输入告警设防时间表"))
           + tr(" 与 ") + red(tr("存储配置->定时录像")) + tr(" 的时间有冲突!");
}

ST_MotionAlarmVideo_Widget::ST_MotionAlarmVideo_Widget(QWidget *parent)
    : ST_AlarmVideoPage(parent,
                        {&R::m_Stream_rc_mdr,
                         &R::m_FileFormat_rc_mdr,
                         &R::m_MediaType_rc_mdr,
                         &R::m_PreRecordTime_rc_mdr,
                         &R::m_RecordTime_rc_mdr,
                         &R::m_LocalStore_rc_mdr,
                         &R::m_RemoteStore_rc_mdr,
                         &R::m_FtpUpload_rc_mdr,
                         &R::m_EmailUpload_rc_mdr})
{
    connect(m_btnSave, &QPushButton::clicked, this, &ST_MotionAlarmVideo_Widget::onSaveBtnClicked);
}

void ST_MotionAlarmVideo_Widget::onSaveBtnClicked()
{
    save();
}

// The motion recording page is checked against the motion alarm's enable switch and arming table.
std::string ST_MotionAlarmVideo_Widget::alarmEnable() const
{
    return RemoteConfigData::instance()->alarm.m_Enable_ac_mda;
}

QStringList ST_MotionAlarmVideo_Widget::armingSpans() const
{
    return spansOf(RemoteConfigData::instance()->alarm.m_EnableTimeList_ac_mda);
}

// This is the same message shape as the IO page, naming the motion alarm's arming time.
QString ST_MotionAlarmVideo_Widget::conflictText() const
{
    return tr("添加失败,原因:") + red(tr("告警设置->移动侦测告警设置->移动侦测设防时间"))
           + tr(" 与 ") + red(tr("存储设置->定时录像")) + tr(" 的时间有冲突!");
}
