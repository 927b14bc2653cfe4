// Answers the questions asked before destructive actions (askConfigQuestion)
// as an operator would, Yes or No, and keeps them, so that no test waits in a
// modal box. Installed while it lives; GUI thread only.
#pragma once

#include "widgets/ConfigMessageBox.h"

#include <QStringList>

class QuestionAnswers : public ConfigMessageSink
{
public:
    explicit QuestionAnswers(bool yes = true)
        : answer(yes)
    {
        setConfigMessageSink(this);
    }
    ~QuestionAnswers() override { setConfigMessageSink(nullptr); }

    void showMessage(QWidget *, const QString &, const QString &text) override { messages << text; }
    bool askQuestion(QWidget *, const QString &, const QString &text) override
    {
        questions << text;
        return answer;
    }

    bool answer;
    QStringList questions; // in the order asked
    QStringList messages;
};
