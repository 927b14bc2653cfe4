// The link-down capture page: the LinkdownCapture element of the record
// configuration block (pictures the camera takes while its network link is
// down), saved with the whole block (720). Not offered by the remote
// configuration dialog (see RecordBlockPage).
//
// GUI thread only.
#pragma once

#include "remotecfg/RecordBlockPage.h"

class QComboBox;
class QLineEdit;

class ST_OffNetCapture_Widget : public RecordBlockPage
{
    Q_OBJECT
public:
    explicit ST_OffNetCapture_Widget(QWidget *parent);

public slots:
    void onSaveBtnClicked();
    // Sets the local store selector to index 1 (index not 0) or 0 and
    // switches the two time fields with it.
    void onClickedComboBoxEnable(int index);

protected:
    void refreshFromCache() override;
    void writeElement(RecordConfigBlock &block) const override;
    std::vector<std::string RecordConfigBlock::*> elementFields() const override;

private:
    QComboBox *m_localStoreCombo = nullptr; // LocalStore: index 1 "1", else "0"
    QLineEdit *m_preTakeEdit = nullptr;     // PreTakeTime: as typed
    QLineEdit *m_totalTakeEdit = nullptr;   // TotalTakeTime: as typed
};
