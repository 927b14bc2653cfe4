#include "shell/Restart.h"

#include "platform/Process.h"
#include "shell/Watchdog.h"

#include <QCoreApplication>

namespace {
bool s_requested = false; // GUI thread only
QString s_program;        // GUI thread only
} // namespace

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
