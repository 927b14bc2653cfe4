// Asks for the name of a new record strategy (at most 10 characters). The
// caller's text receives the name only when the dialog is accepted; Enter and
// Return accept, Escape cancels, every other key is swallowed. GUI thread
// only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class AddstrategyDlg;
}
class QLineEdit;

class AddstrategyDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    AddstrategyDlg(QString *name, QWidget *parent = nullptr);
    ~AddstrategyDlg() override;

    QLineEdit *nameEdit() const;

public slots:
    void on_m_btnOK_clicked();
    void on_m_btnCancle_clicked();
    void on_m_btnClose_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::AddstrategyDlg> ui;
    QString *m_name = nullptr; // the caller's; written on acceptance
};
