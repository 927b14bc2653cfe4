// The link-down recording page: the LinkdownRecord element of the record
// configuration block (recording while the camera's network link is down),
// saved with the whole block (720) after the range checks of the two times.
// Not offered by the remote configuration dialog (see RecordBlockPage).
//
// GUI thread only.
#pragma once

#include "remotecfg/RecordBlockPage.h"

class QComboBox;
class QLineEdit;

class ST_OffNetVideo_Widget : public RecordBlockPage
{
    Q_OBJECT
public:
    explicit ST_OffNetVideo_Widget(QWidget *parent);

    // The range checks of the save: the message of the first failing one, or
    // an empty text. Pre-record time 1-5, record time 10-600, each the
    // field's text as a decimal number (no number: 0).
    static QString timesProblem(const QString &preRecord, const QString &record);

public slots:
    void onSaveBtnClicked();
    // Sets the local store selector to index 1 (index not 0) or 0 and
    // switches the other controls with it.
    void onClickedComboBoxEnable(int index);

protected:
    void refreshFromCache() override;
    void writeElement(RecordConfigBlock &block) const override;
    std::vector<std::string RecordConfigBlock::*> elementFields() const override;

private:
    QComboBox *m_localStoreCombo = nullptr; // LocalStore: index 1 "1", else "0"
    QComboBox *m_streamCombo = nullptr;     // Stream: 0 "1", 1 "2", else kept
    QComboBox *m_fileFormatCombo = nullptr; // FileFormat: 0 "AVI", else kept
    QComboBox *m_mediaTypeCombo = nullptr;  // MediaType: 0 "VIDEO", else "AV"
    QLineEdit *m_preRecordEdit = nullptr;   // PreRecordTime: as typed, 1-5
    QLineEdit *m_recordEdit = nullptr;      // RecordTime: as typed, 10-600
};
