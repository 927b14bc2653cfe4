/*
 * Routes configuration messages and questions to an installed sink, or else to a modal
 * QMessageBox. One file-scope pointer holds the sink.
 */
#include "widgets/ConfigMessageBox.h"

#include <QMessageBox>

namespace {
ConfigMessageSink *g_sink = nullptr; // GUI thread only
} // namespace

void showConfigMessage(QWidget *parent, const QString &title, const QString &text)
{
    if (g_sink) {
        g_sink->showMessage(parent, title, text);
        return;
    }
    QMessageBox::information(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void setConfigMessageSink(ConfigMessageSink *sink)
{
    // The pointer is not owned, so the sink must be removed with null before it is destroyed.
    g_sink = sink;
}

bool askConfigQuestion(QWidget *parent, const QString &title, const QString &text)
{
    if (g_sink)
        return g_sink->askQuestion(parent, title, text);
    return QMessageBox::question(
                   parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
