// Answers the modal boxes and dialogs a test drives, as an operator would,
// so nothing waits for a person: every few milliseconds the active modal
// widget (or popup menu) is looked at; a message box is answered with the
// button asked for and its text kept, any other dialog goes to onDialog
// (rejected when none is set), a popup menu to onMenu (closed when none).
// GUI thread only.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class ModalAnswers : public QObject
{
public:
    explicit ModalAnswers(QMessageBox::StandardButton button = QMessageBox::Ok)
        : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::look);
        m_timer.start(10);
    }

    void setAnswer(QMessageBox::StandardButton button) { m_button = button; }
    QStringList texts;  // the message boxes' texts, in order
    QStringList titles; // their titles
    std::function<void(QDialog *)> onDialog;
    std::function<void(QMenu *)> onMenu;
    int dialogs = 0;

private:
    void look()
    {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            if (onMenu)
                onMenu(menu);
            else
                menu->close();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_handled)
            return;
        m_handled = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            titles << box->windowTitle();
            QAbstractButton *button = box->button(m_button);
            if (!button)
                button = box->buttons().value(0);
            QTimer::singleShot(0, button, &QAbstractButton::click);
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            ++dialogs;
            if (onDialog)
                onDialog(dialog);
            else
                QTimer::singleShot(0, dialog, &QDialog::reject);
        }
    }

    QTimer m_timer;
    QMessageBox::StandardButton m_button;
    QPointer<QWidget> m_handled; // the last widget answered
};
