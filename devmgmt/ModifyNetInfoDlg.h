// New network settings (address, mask, gateway, two DNS servers) for one
// device found by the LAN search. The dialog checks the input, sends it with
// the device's search index and is accepted only when the device took it;
// only then does the caller's record copy hold the new texts.
// GUI thread only; the library call blocks it.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class ModifyNetInfoDlg;
}

struct SearchDevInfo;

class ModifyNetInfoDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    // parent: the device management page (the address-in-use test).
    explicit ModifyNetInfoDlg(QWidget *parent = nullptr);
    ~ModifyNetInfoDlg() override;

    // The caller's working copy (outlives exec) and its search index.
    void setDevice(SearchDevInfo *record, int searchIndex);

    Ui::ModifyNetInfoDlg *form() const { return ui.get(); }

private slots:
    void onbtnCloseclicked();
    void onbtnOkClicked();
    void onbtnCancleClicked();

private:
    std::unique_ptr<Ui::ModifyNetInfoDlg> ui;
    SearchDevInfo *m_record = nullptr; // the caller's working copy
    int m_searchIndex = -1;
};
