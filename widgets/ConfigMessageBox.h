// The information box of the configuration pages and their dialog: a standard
// information box with one OK button and no default button, modal over its
// parent; and the one question asked before an action that cannot be undone,
// anywhere in the client. Every page shows its messages through
// showConfigMessage and asks through askConfigQuestion, so tests install a
// sink that records (and answers) them instead of blocking in a modal loop.
//
// GUI thread only.
#pragma once

#include <QString>

class QWidget;

class ConfigMessageSink
{
public:
    virtual ~ConfigMessageSink() = default;
    virtual void showMessage(QWidget *parent, const QString &title, const QString &text) = 0;
    // A Yes/No question (true: Yes). A sink that does not answer questions
    // says Yes, and records the question as a message.
    virtual bool askQuestion(QWidget *parent, const QString &title, const QString &text)
    {
        showMessage(parent, title, text);
        return true;
    }
};

void showConfigMessage(QWidget *parent, const QString &title, const QString &text);
// Asks before something that cannot be undone; true when the operator said Yes
// (No is the default button).
bool askConfigQuestion(QWidget *parent, const QString &title, const QString &text);

// Replaces the box; null restores it. The caller keeps ownership.
void setConfigMessageSink(ConfigMessageSink *sink);
