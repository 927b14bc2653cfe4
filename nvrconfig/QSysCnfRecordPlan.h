// Item 10 "Record Config" of the NVR settings: the form of a recorder
// channel's record plan (no recording or timed recording, and the channels
// the choice would be copied to). The page is its form only: it reads and
// sends nothing, and its Apply does nothing. No navigation label reaches
// it; only selectCategory(9) opens it. GUI thread only.
#pragma once

#include "nvrconfig/NvrConfigPage.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class QSysCnfRecordPlan : public QWidget, public NvrConfigPage
{
    Q_OBJECT
public:
    static constexpr int kCopyBoxes = 48;
    static constexpr int kListChannels = 12;

    QSysCnfRecordPlan(int item, NvrPageHost *host, QWidget *parent);
    ~QSysCnfRecordPlan() override;

    void layoutWidgets() override;
    // The form keeps what the operator clicked: nothing to forget.
    void clearForDevice() override {}
    void replyFailed(int) override {}

    QCheckBox *copyBox(int index) const { return m_copyChkBoxes.value(index); }
    QComboBox *channelList() const { return m_cbxIPChannel; }
    QCheckBox *allChannelsBox() const { return m_checkBoxAllChannel; }
    QRadioButton *noRecordButton() const { return m_radioBtnNoRecord; }
    QRadioButton *timeRecordButton() const { return m_radioBtnTimeRecord; }
    QPushButton *saveButton() const { return m_btnSave; }

private slots:
    void onSaveBtnClicked();

private:
    QVector<QCheckBox *> m_copyChkBoxes; // children; index 0 is channel 1
    int m_item = 0;
    QLabel *m_labelIPChannel = nullptr;
    QComboBox *m_cbxIPChannel = nullptr;
    QLabel *m_SplitLine1 = nullptr;
    QRadioButton *m_radioBtnNoRecord = nullptr;
    QRadioButton *m_radioBtnTimeRecord = nullptr;
    QLabel *m_labelCopySetTo = nullptr;
    QCheckBox *m_checkBoxAllChannel = nullptr;
    QLabel *m_SplitLine2 = nullptr;
    QPushButton *m_btnSave = nullptr;
};
