// The system-modal Yes/No question. The desktop form is a QMessageBox kept on
// top of every window; tests install an asker that answers by itself.
#pragma once

#include <QString>

class QWidget;

class QuestionAsker
{
public:
    virtual ~QuestionAsker() = default;
    // True for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
};

class MessageBoxAsker : public QuestionAsker
{
public:
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
};

// The asker in use (a MessageBoxAsker unless replaced). GUI thread only.
QuestionAsker *questionAsker();
// Replaces the asker; null restores the message box. The caller keeps ownership.
void setQuestionAsker(QuestionAsker *asker);
