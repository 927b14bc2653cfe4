/*
 * Edits the link-down recording element of the cached record block: the local storage switch,
 * stream, file format, media type, and the pre-record and record times. Each combo maps its index
 * to the device's text through the tables below; refreshFromCache reads the values back with
 * selectValue, and writeElement writes them into a block. A save first needs recordBlockReady,
 * then range-checks the two times through timesProblem while they can be changed, and only then
 * calls saveRecordBlock. elementFields lists all nine fields of the element, including the remote
 * store and the uploads, which have no control here.
 */
#include "remotecfg/ST_OffNetVideo_Widget.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/AccessPageForm.h"
#include "remotecfg/FieldChecks.h"
#include "widgets/ConfigMessageBox.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {
// Device text by combo index: stream 0 is "1" and 1 is "2"; media type 0 is "VIDEO" and 1 is "AV".
const QStringList kStreams = {QStringLiteral("1"), QStringLiteral("2")};
const QStringList kFileFormats = {QStringLiteral("AVI")};
const QStringList kMediaTypes = {QStringLiteral("VIDEO"), QStringLiteral("AV")};
} // namespace

ST_OffNetVideo_Widget::ST_OffNetVideo_Widget(QWidget *parent)
    : RecordBlockPage(parent)
{
    AccessPageForm form(this, tr("Link-down Recording"), 550, 340);
    m_localStoreCombo = form.switchRow(tr("Local Storage"), "localstore");
    m_streamCombo = form.comboRow(tr("Stream"), "stream", {tr("Main stream"), tr("Sub stream")});
    m_fileFormatCombo = form.comboRow(tr("File Format"), "fileformat", {QStringLiteral("AVI")});
    m_mediaTypeCombo
            = form.comboRow(tr("Media Type"), "mediatype", {tr("Video"), tr("Video and audio")});
    m_preRecordEdit
            = form.editRow(tr("Pre-record Time"), "prerecord", makeLineEdit(form.box(), 8, 200));
    m_recordEdit = form.editRow(tr("Record Time"), "record", makeLineEdit(form.box(), 8, 200));
    form.finish(tr("Save"));
    connect(m_localStoreCombo,
            QOverload<int>::of(&QComboBox::activated),
            this,
            &ST_OffNetVideo_Widget::onClickedComboBoxEnable);
    connect(form.saveButton(),
            &QPushButton::clicked,
            this,
            &ST_OffNetVideo_Widget::onSaveBtnClicked);
    // Every control but the switch starts disabled until the cache is read.
    onClickedComboBoxEnable(0);
}

void ST_OffNetVideo_Widget::onClickedComboBoxEnable(int index)
{
    const bool on = index != 0;
    m_localStoreCombo->setCurrentIndex(on ? 1 : 0);
    for (QWidget *w : std::initializer_list<QWidget *>{
                 m_streamCombo, m_fileFormatCombo, m_mediaTypeCombo, m_preRecordEdit, m_recordEdit})
        w->setEnabled(on);
}

QString ST_OffNetVideo_Widget::timesProblem(const QString &preRecord, const QString &record)
{
    const int pre = preRecord.toInt(); // no number: 0
    // Pre-record is checked first, so with "0" and "700" only its message shows; "3" and "700"
    // passes it and then fails the record range, since 700 exceeds 600.
    if (pre < 1 || pre > 5)
        return tr("添加失败,原因预录时长的值必须1-5!");
    const int time = record.toInt();
    if (time < 10 || time > 600)
        return tr("添加失败,原因录像时长的值必须10-600!");
    return QString();
}

void ST_OffNetVideo_Widget::onSaveBtnClicked()
{
    if (!recordBlockReady())
        return;
    // A value out of range is refused, never replaced behind the operator's
    // back; with local storage off the times are disabled and go back as the
    // camera gave them, unchecked.
    const QString problem = operatorCanChange(m_preRecordEdit, this)
                                    ? timesProblem(m_preRecordEdit->text(), m_recordEdit->text())
                                    : QString();
    if (!problem.isEmpty()) {
        showConfigMessage(this, QString(), problem);
        return;
    }
    saveRecordBlock();
}

void ST_OffNetVideo_Widget::refreshFromCache()
{
    const RecordConfigBlock &r = RemoteConfigData::instance()->record;
    selectValue(m_streamCombo, kStreams, r.m_Stream_rc_lr, true);
    selectValue(m_fileFormatCombo, kFileFormats, r.m_FileFormat_rc_lr, true);
    selectValue(m_mediaTypeCombo, kMediaTypes, r.m_MediaType_rc_lr, false);
    m_preRecordEdit->setText(QString::fromStdString(r.m_PreRecordTime_rc_lr));
    m_recordEdit->setText(QString::fromStdString(r.m_RecordTime_rc_lr));
    // Runs after the values are set and only switches the controls: a stored "1" enables them, and
    // any other text leaves them off.
    onClickedComboBoxEnable(r.m_LocalStore_rc_lr == "1" ? 1 : 0);
}

void ST_OffNetVideo_Widget::writeElement(RecordConfigBlock &r) const
{
    r.m_LocalStore_rc_lr = m_localStoreCombo->currentIndex() == 1 ? "1" : "0";
    // With the times locked (local storage off), only the switch changes, so disabled controls
    // never overwrite the camera's values.
    if (!operatorCanChange(m_preRecordEdit, this))
        return; // the rest of the element as the camera gave it
    const int stream = m_streamCombo->currentIndex();
    // A stream index outside 0-1 (no item shown) keeps the stored stream; media type has no such
    // guard, and any index but 0 writes "AV".
    if (stream == 0 || stream == 1)
        r.m_Stream_rc_lr = kStreams[stream].toStdString();
    if (m_fileFormatCombo->currentIndex() == 0)
        r.m_FileFormat_rc_lr = "AVI";
    r.m_MediaType_rc_lr = m_mediaTypeCombo->currentIndex() == 0 ? "VIDEO" : "AV";
    r.m_PreRecordTime_rc_lr = m_preRecordEdit->text().toStdString();
    r.m_RecordTime_rc_lr = m_recordEdit->text().toStdString();
}

std::vector<std::string RecordConfigBlock::*> ST_OffNetVideo_Widget::elementFields() const
{
    return {&RecordConfigBlock::m_Stream_rc_lr,
            &RecordConfigBlock::m_FileFormat_rc_lr,
            &RecordConfigBlock::m_MediaType_rc_lr,
            &RecordConfigBlock::m_PreRecordTime_rc_lr,
            &RecordConfigBlock::m_RecordTime_rc_lr,
            &RecordConfigBlock::m_LocalStore_rc_lr,
            &RecordConfigBlock::m_RemoteStore_rc_lr,
            &RecordConfigBlock::m_FtpUpload_rc_lr,
            &RecordConfigBlock::m_EmailUpload_rc_lr};
}
