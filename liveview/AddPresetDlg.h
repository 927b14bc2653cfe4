// Asks for the number (1..255) of a new preset and stores the camera's
// position under it. GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

struct LiveDevice;
class PTZPresetWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AddPresetDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit AddPresetDlg(PTZPresetWidget *page = nullptr);
    ~AddPresetDlg() override;

    void setDevice(LiveDevice *device) { m_device = device; }
    void prepareLayout();

    QComboBox *presetBox() const { return m_cbBoxPreset; }
    QLabel *infoLabel() const { return m_lblTextInfo; }

public slots:
    void on_m_btnOK_clicked();
    void on_m_btnCancle_clicked();
    void on_m_btnClose_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PTZPresetWidget *m_page = nullptr; // the parent
    LiveDevice *m_device = nullptr;    // not owned; may be null
    QLabel *m_lblTitle = nullptr;
    QPushButton *m_btnClose = nullptr;
    QLabel *m_lblPreset = nullptr;
    QComboBox *m_cbBoxPreset = nullptr;
    QLineEdit *m_lineEditPreset = nullptr;
    QLabel *m_lblTextInfo = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancle = nullptr;
};

// Sends a preset text to a device through the PTZ sender; its result.
int sendPresetCommand(const LiveDevice *device, const QByteArray &text);
