// The lock screen: modal over the main window until the administrator
// password is typed. Esc, close requests and wrong passwords keep it open;
// a wrong password shakes the field.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class LockScreenWidget;
}
class QLineEdit;
class QPushButton;

class LockScreenWidget : public DropShadowWidget
{
    Q_OBJECT
public:
    explicit LockScreenWidget(QWidget *parent = nullptr);
    ~LockScreenWidget() override;

    QLineEdit *passwordEdit() const;
    QPushButton *okButton() const;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onOKBtnClicked();
    void onbtnCloseclicked();

private:
    void shakePasswordField();

    std::unique_ptr<Ui::LockScreenWidget> ui;
    bool m_unlocked = false; // GUI thread only
};
