/*
 * Edits the link-down capture element of the cached record block: a local storage switch and the
 * pre-capture and total capture times. refreshFromCache fills the controls from RemoteConfigData's
 * record, and writeElement puts their values back into a block. elementFields names all six fields
 * of the element, three of which have no control on this page. The Save button goes straight to
 * saveRecordBlock, with no range check of the times.
 */
#include "remotecfg/ST_OffNetCapture_Widget.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/AccessPageForm.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

ST_OffNetCapture_Widget::ST_OffNetCapture_Widget(QWidget *parent)
    : RecordBlockPage(parent)
{
    AccessPageForm form(this, tr("Link-down Capture"));
    m_localStoreCombo = form.switchRow(tr("Local Storage"), "localstore");
    m_preTakeEdit
            = form.editRow(tr("Pre-capture Time"), "pretake", makeLineEdit(form.box(), 8, 200));
    m_totalTakeEdit
            = form.editRow(tr("Capture Time"), "totaltake", makeLineEdit(form.box(), 8, 200));
    form.finish(tr("Save"));
    connect(m_localStoreCombo,
            QOverload<int>::of(&QComboBox::activated),
            this,
            &ST_OffNetCapture_Widget::onClickedComboBoxEnable);
    connect(form.saveButton(),
            &QPushButton::clicked,
            this,
            &ST_OffNetCapture_Widget::onSaveBtnClicked);
    // Starts with local storage off and both times disabled until the cache has been read.
    onClickedComboBoxEnable(0);
}

void ST_OffNetCapture_Widget::onClickedComboBoxEnable(int index)
{
    const bool on = index != 0;
    m_localStoreCombo->setCurrentIndex(on ? 1 : 0);
    m_preTakeEdit->setEnabled(on);
    m_totalTakeEdit->setEnabled(on);
}

void ST_OffNetCapture_Widget::onSaveBtnClicked()
{
    saveRecordBlock();
}

void ST_OffNetCapture_Widget::refreshFromCache()
{
    const RecordConfigBlock &r = RemoteConfigData::instance()->record;
    // Only the exact text "1" turns the switch on; an empty or any other value shows it off, and
    // the call sets the switch itself as well as the two fields.
    onClickedComboBoxEnable(r.m_LocalStore_rc_lc == "1" ? 1 : 0);
    m_preTakeEdit->setText(QString::fromStdString(r.m_PreTakeTime_rc_lc));
    m_totalTakeEdit->setText(QString::fromStdString(r.m_TotalTakeTime_rc_lc));
}

void ST_OffNetCapture_Widget::writeElement(RecordConfigBlock &r) const
{
    // Both times go out as typed and unchecked, even while their fields are disabled.
    r.m_LocalStore_rc_lc = m_localStoreCombo->currentIndex() == 1 ? "1" : "0";
    r.m_PreTakeTime_rc_lc = m_preTakeEdit->text().toStdString();
    r.m_TotalTakeTime_rc_lc = m_totalTakeEdit->text().toStdString();
}

std::vector<std::string RecordConfigBlock::*> ST_OffNetCapture_Widget::elementFields() const
{
    return {&RecordConfigBlock::m_PreTakeTime_rc_lc,
            &RecordConfigBlock::m_TotalTakeTime_rc_lc,
            &RecordConfigBlock::m_LocalStore_rc_lc,
            &RecordConfigBlock::m_RemoteStore_rc_lc,
            &RecordConfigBlock::m_FtpUpload_rc_lc,
            &RecordConfigBlock::m_EmailUpload_rc_lc};
}
