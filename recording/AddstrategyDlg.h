// Asks for the name of a new record strategy (at most 10 characters: the
// field takes no more, and a note under it says so once the name is that
// long). The caller's text receives the name only when the dialog is
// accepted; Enter and Return accept, Escape cancels, every other key is
// swallowed. GUI thread only.
#pragma once

#include "widgets/DropShadowWidget.h"

#include <memory>

namespace Ui {
class AddstrategyDlg;
}
class QLabel;
class QLineEdit;

class AddstrategyDlg : public DropShadowWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 10;

    AddstrategyDlg(QString *name, QWidget *parent = nullptr);
    ~AddstrategyDlg() override;

    QLineEdit *nameEdit() const;
    QLabel *limitNote() const;

public slots:
    void on_m_btnOK_clicked();
    void on_m_btnCancle_clicked();
    void on_m_btnClose_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<Ui::AddstrategyDlg> ui;
    QString *m_name = nullptr;     // the caller's; written on acceptance
    QLabel *m_limitNote = nullptr; // child
};
