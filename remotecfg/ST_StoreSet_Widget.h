// The storage setting page: the Common element of the record configuration
// block (local storage on or off, storage sequence, what happens when the
// storage is full, record file size), saved with the whole block (720).
// Not offered by the remote configuration dialog (see RecordBlockPage).
//
// GUI thread only.
#pragma once

#include "remotecfg/RecordBlockPage.h"

class QComboBox;

class ST_StoreSet_Widget : public RecordBlockPage
{
    Q_OBJECT
public:
    explicit ST_StoreSet_Widget(QWidget *parent);

public slots:
    void onSaveBtnClicked();
    // Switches the other selectors on (index not 0) or off.
    void onClickedComboBoxEnable(int index);

protected:
    void refreshFromCache() override;
    void writeElement(RecordConfigBlock &block) const override;
    std::vector<std::string RecordConfigBlock::*> elementFields() const override;

private:
    QComboBox *m_enableCombo = nullptr;   // LocalEnable: the index
    QComboBox *m_sequenceCombo = nullptr; // StorageSequence: the index
    QComboBox *m_policyCombo = nullptr;   // StoragePolicy: 0 "STOP", else "FIFO"
    QComboBox *m_fileSizeCombo = nullptr; // RecordFileSize: "10", "20", "30", else kept
};
