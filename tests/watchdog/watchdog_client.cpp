// A stand-in for the client that handles its watchdog with the client's own
// code: it holds the single-instance guard, answers window probes, tells the
// watchdog its lock file and starts "<its folder>/Wendrel" as the client does.
// It notes what happens in "client.log" in its working folder, one line each:
// "<pid> started", "<pid> watchdog <watchdog pid>", "<pid> exit <code>".
// Options (the fresh copy of a change of user gets none):
//   --change-user-after-ms N  "Change user" after N ms
//   --close-after-ms N        close as the main window does after N ms
//   --busy-ms N               how long the clean-up keeps the event loop busy
//   --on-terminate            SIGTERM and SIGINT close as the main window does
// The application name (the guard's key) comes from WATCHDOG_CLIENT_NAME. It
// ends by itself after WENDREL_STANDIN_LIFE_S seconds (default 30).
#include "platform/WindowProbe.h"
#include "shell/Restart.h"
#include "shell/SingleApplication.h"
#include "shell/TerminationSignals.h"
#include "shell/Watchdog.h"

#include <QFile>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace {

void note(const QByteArray &what)
{
    QFile log(QStringLiteral("client.log"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(QByteArray::number(QCoreApplication::applicationPid()) + ' ' + what + '\n');
}

} // namespace

int main(int argc, char *argv[])
{
    bool ok = false;
    const int lifeS = qEnvironmentVariableIntValue("WENDREL_STANDIN_LIFE_S", &ok);
    ::alarm(ok && lifeS > 0 ? unsigned(lifeS) : 30u);
    QCoreApplication::setOrganizationName(QStringLiteral("nadrix"));
    QCoreApplication::setApplicationName(qEnvironmentVariable("WATCHDOG_CLIENT_NAME"));

    int code = 0;
    {
        SingleApplication app(argc, argv); // a second copy ends here
        const QStringList args = app.arguments();
        const auto intArg = [&args](const char *name) {
            const int i = args.indexOf(QLatin1String(name));
            return i >= 0 && i + 1 < args.size() ? args.at(i + 1).toInt() : -1;
        };
        const int busyMs = qMax(0, intArg("--busy-ms"));
        const auto busyCleanup = [busyMs] { QThread::msleep(static_cast<unsigned long>(busyMs)); };

        WindowProbeResponder responder;
        if (!responder.start())
            return 3;
        note("started");
        setWatchdogClientLock(app.heldLockFilePath());
        startWatchdog();
        const QList<qint64> watchdogs = runningWatchdogPids();
        note("watchdog " + QByteArray::number(watchdogs.isEmpty() ? 0 : watchdogs.first()));

        if (intArg("--change-user-after-ms") >= 0)
            QTimer::singleShot(intArg("--change-user-after-ms"),
                               [busyCleanup] { changeUser(busyCleanup); });
        // What MainWindow::closeEvent does.
        const auto closeWindow = [busyCleanup] {
            stopAllWatchdogs();
            busyCleanup();
            QCoreApplication::exit(0);
        };
        if (intArg("--close-after-ms") >= 0)
            QTimer::singleShot(intArg("--close-after-ms"), closeWindow);
        TerminationSignals onSignal;
        if (args.contains(QLatin1String("--on-terminate"))) {
            onSignal.setHandler([closeWindow](int signal) {
                note("signal " + QByteArray::number(signal));
                closeWindow();
            });
        }
        code = app.exec();
        // The main window and the libraries take their time to go.
        busyCleanup();
    }
    startRequestedRestart();
    note("exit " + QByteArray::number(code));
    return code;
}
