/*
 * Keeps the restart request, the program to start and the pending notice in file-level state for
 * the GUI thread. restartApplication marks the request and ends the event loop.
 * startRequestedRestart later starts the program once and clears the mark.
 */
#include "shell/Restart.h"

#include "platform/Process.h"
#include "shell/Watchdog.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
bool s_requested = false;          // GUI thread only
QString s_program;                 // GUI thread only
RestartNotice s_notice;            // GUI thread only
// Points at the stack box in showRestartNotice and becomes null when that box is destroyed, so a
// later dropRestart rejects nothing.
QPointer<QMessageBox> s_noticeBox; // GUI thread only; while the notice shows
} // namespace

void setRestartNotice(const RestartNotice &notice)
{
    s_notice = notice;
}

RestartNotice restartNotice()
{
    return s_notice;
}

void showRestartNotice()
{
    const RestartNotice notice = s_notice;
    // Cleared before the box runs, so a second call shows nothing.
    s_notice = RestartNotice();
    if (notice.text.isEmpty())
        return;
    QMessageBox box(QMessageBox::Information, notice.title, notice.text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("restartNotice"));
    if (!notice.okText.isEmpty())
        box.button(QMessageBox::Ok)->setText(notice.okText);
    s_noticeBox = &box;
    box.exec();
}

void dropRestart()
{
    s_requested = false;
    if (s_noticeBox)
        s_noticeBox->reject();
}

void setRestartProgram(const QString &path)
{
    s_program = path;
}

void restartApplication()
{
    if (s_program.isEmpty())
        s_program = QCoreApplication::applicationFilePath();
    s_requested = true;
    QCoreApplication::exit(777);
}

qint64 startRequestedRestart()
{
    if (!s_requested)
        return 0;
    s_requested = false;
    return startDetachedProcess(s_program, {});
}

void changeUser(const std::function<void()> &cleanup)
{
    stopAllWatchdogs();
    if (cleanup)
        cleanup();
    restartApplication();
}
