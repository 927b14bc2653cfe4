/*
 * Edits the common storage element of the cached record block: local storage on or off, storage
 * sequence, the policy when storage is full, and record file size. refreshFromCache selects each
 * combo from RemoteConfigData's record and then switches the other three with the enable combo.
 * writeElement turns the indices back into the device's text. elementFields also names the remote
 * enable and mount parameter fields, which this page does not edit.
 */
#include "remotecfg/ST_StoreSet_Widget.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/AccessPageForm.h"
#include "widgets/PushButton.h"

#include <QComboBox>

namespace {
// Record file sizes in MB; the combo's index picks the text.
const QStringList kFileSizes = {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
} // namespace

ST_StoreSet_Widget::ST_StoreSet_Widget(QWidget *parent)
    : RecordBlockPage(parent)
{
    AccessPageForm form(this, tr("Storage Setting"));
    m_enableCombo = form.switchRow(tr("Local Storage"), "enable");
    m_sequenceCombo = form.comboRow(tr("Storage Sequence"),
                                    "sequence",
                                    {tr("Local storage first"), tr("Remote storage first")});
    m_policyCombo = form.comboRow(tr("When Storage Is Full"),
                                  "policy",
                                  {tr("Stop recording"), tr("Overwrite the oldest")});
    m_fileSizeCombo = form.comboRow(tr("Record File Size (MB)"), "filesize", kFileSizes);
    form.finish(tr("Save"));
    connect(m_enableCombo,
            QOverload<int>::of(&QComboBox::activated),
            this,
            &ST_StoreSet_Widget::onClickedComboBoxEnable);
    connect(form.saveButton(), &QPushButton::clicked, this, &ST_StoreSet_Widget::onSaveBtnClicked);
    // Applies whatever index the enable switch starts at, so the other selectors match it before
    // the cache is read.
    onClickedComboBoxEnable(m_enableCombo->currentIndex());
}

void ST_StoreSet_Widget::onClickedComboBoxEnable(int index)
{
    // Unlike the other record pages, this one leaves the switch's own index as chosen.
    const bool on = index != 0;
    for (QComboBox *combo : {m_sequenceCombo, m_policyCombo, m_fileSizeCombo})
        combo->setEnabled(on);
}

void ST_StoreSet_Widget::onSaveBtnClicked()
{
    saveRecordBlock();
}

void ST_StoreSet_Widget::refreshFromCache()
{
    const RecordConfigBlock &r = RemoteConfigData::instance()->record;
    selectIndex(m_enableCombo, r.m_LocalEnable_rc);
    selectIndex(m_sequenceCombo, r.m_StorageSequence_rc);
    selectValue(m_policyCombo,
                {QStringLiteral("STOP"), QStringLiteral("FIFO")},
                r.m_StoragePolicy_rc,
                false);
    selectValue(m_fileSizeCombo, kFileSizes, r.m_RecordFileSize_rc, true);
    onClickedComboBoxEnable(m_enableCombo->currentIndex());
}

void ST_StoreSet_Widget::writeElement(RecordConfigBlock &r) const
{
    // Enable and sequence go out as their index, so index 1 sends "1"; the policy's index 0 sends
    // "STOP", and any other index sends "FIFO".
    r.m_LocalEnable_rc = std::to_string(m_enableCombo->currentIndex());
    r.m_StorageSequence_rc = std::to_string(m_sequenceCombo->currentIndex());
    r.m_StoragePolicy_rc = m_policyCombo->currentIndex() == 0 ? "STOP" : "FIFO";
    const int size = m_fileSizeCombo->currentIndex();
    // An index of -1 or above 2 keeps the stored size.
    if (size >= 0 && size < 3)
        r.m_RecordFileSize_rc = kFileSizes[size].toStdString();
}

std::vector<std::string RecordConfigBlock::*> ST_StoreSet_Widget::elementFields() const
{
    return {&RecordConfigBlock::m_LocalEnable_rc,
            &RecordConfigBlock::m_StorageSequence_rc,
            &RecordConfigBlock::m_RemoteEnable_rc,
            &RecordConfigBlock::m_MountParam_rc,
            &RecordConfigBlock::m_StoragePolicy_rc,
            &RecordConfigBlock::m_RecordFileSize_rc};
}
