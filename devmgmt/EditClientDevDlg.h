// Changes a client device's display name, user, password, group and video
// port (the address is shown, not editable). The change is stored first;
// the dialog is accepted only when the store took it, and only then does
// the record copy carry the new values. GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class EditClientDevDlg;
}

struct DeviceConfig;

class EditClientDevDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit EditClientDevDlg(QWidget *parent = nullptr);
    ~EditClientDevDlg() override;

    // The page's copy of the device; it must outlive exec().
    void setDevice(DeviceConfig *device);

    Ui::EditClientDevDlg *form() const { return ui.get(); }

private slots:
    void onbtnCloseclicked();
    void onbtnOkClicked();
    void onbtnCancleClicked();

private:
    std::unique_ptr<Ui::EditClientDevDlg> ui;
    DeviceConfig *m_device = nullptr; // the page's copy, not owned
};
