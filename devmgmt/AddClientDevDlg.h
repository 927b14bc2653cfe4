// Adds a client device typed in by hand: name, IPv4 address, kind, group,
// user and password. It checks the input, stores the device, tells the main
// window (event 1007) and updates the page's tables; it is accepted only
// when the store took the device. GUI thread only.
#pragma once

#include "common/DeviceKind.h"
#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class AddClientDevDlg;
}

class AddClientDevDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    // parent: the device management page whose tables the dialog updates.
    explicit AddClientDevDlg(QWidget *parent = nullptr);
    ~AddClientDevDlg() override;

    // 0 when the device was stored (the dialog then closes accepted), -1
    // otherwise with the reason on the message line.
    int addDevice();
    // The strict dotted IPv4 test; on false "Input is not legal".
    bool isValidAddress(const QString &text);
    // "IPC" 0, "NVR" 1, "DVS" 5, "Decoder" 6, "Mdecode" 7, anything else 0.
    static DeviceKind kindFromText(const char *text);
    // True when the dialog closed itself because a client device has the
    // typed address (its message line goes with it: the page says so).
    bool foundAdded() const { return m_foundAdded; }

    Ui::AddClientDevDlg *form() const { return ui.get(); }

private slots:
    void onbtnCloseclicked();
    void onbtnOkClicked();
    void onbtnCancleClicked();

private:
    std::unique_ptr<Ui::AddClientDevDlg> ui;
    bool m_foundAdded = false;
};
