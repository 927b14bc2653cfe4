/*
 * Keeps one asker for the whole process: questionAsker returns the installed asker, or the static
 * message box when none is set, and that box is application-modal, stays on top and gives true for
 * Yes.
 */
#include "platform/QuestionBox.h"

#include <QMessageBox>

namespace {
MessageBoxAsker g_messageBoxAsker; // GUI thread only
QuestionAsker *g_asker = nullptr;  // GUI thread only
} // namespace

bool MessageBoxAsker::askYesNo(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box.exec() == QMessageBox::Yes;
}

QuestionAsker *questionAsker()
{
    return g_asker ? g_asker : &g_messageBoxAsker;
}

void setQuestionAsker(QuestionAsker *asker)
{
    g_asker = asker;
}
