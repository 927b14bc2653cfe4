// The password prompt for a found device whose reported credentials cannot
// be used as they are: the operator types the user name and password, which
// go into the caller's two 32-byte buffers on OK. Escape does not close it.
// GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class InputPasswordDlg;
}

class InputPasswordDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit InputPasswordDlg(QWidget *parent = nullptr);
    ~InputPasswordDlg() override;

    // The buffers (32 bytes each) belong to the caller and must outlive exec().
    void setDeviceInfo(const char *deviceText, char *userOut, char *passwordOut);

    Ui::InputPasswordDlg *form() const { return ui.get(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onbtnCloseclicked();
    void onbtnOkClicked();
    void onbtnCancleClicked();

private:
    std::unique_ptr<Ui::InputPasswordDlg> ui;
    const char *m_deviceText = nullptr; // the caller's
    char *m_userOut = nullptr;          // the caller's, 32 bytes
    char *m_passwordOut = nullptr;      // the caller's, 32 bytes
};
