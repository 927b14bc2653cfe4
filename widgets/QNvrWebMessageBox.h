// The message box of the whole client: a title, a text of one line or more,
// OK and (on request) Cancel; sized to the text and centred on the desktop.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class QNvrWebMessageBox;
}

class QNvrWebMessageBox : public QDialog
{
    Q_OBJECT
public:
    explicit QNvrWebMessageBox(QWidget *parent = nullptr);
    ~QNvrWebMessageBox() override;

    void setTitle(const QString &title);
    void setMessage(const QString &message);
    void setCancelVisible(bool visible);

    // Form access for tests and callers that need the buttons.
    QWidget *okButton() const;
    QWidget *cancelButton() const;
    QWidget *textLabel() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onbtnOkClicked();
    void onbtnCancleClicked();

private:
    std::unique_ptr<Ui::QNvrWebMessageBox> ui;
};
