// Wendrel: keeps the client running. Started by the client with the client's
// executable file name as its one argument; ended by the client on close.
#include "watchdog/CrashLog.h"
#include "watchdog/SingleInstanceLock.h"
#include "watchdog/Watchdog.h"
#include "watchdog/WatchdogSettings.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>

int main(int argc, char *argv[])
{
    // Our standard output may be a pipe of a client that has gone.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv); // first: sets the locale that file names decode with

    QString processName = QString::fromLatin1(Watchdog::kDefaultProcessName);
    if (argc >= 2) {
        writeCrashLog(1, "Wendrel cmd: %s %s\n", argv[0], argv[1]);
        processName = QFile::decodeName(argv[1]);
    }
    writeCrashLog(0, "\n");
    if (!Watchdog::isBareFileName(processName)) {
        writeCrashLog(0, "Wendrel refuses the process name:%s!\n", argv[1]);
        return 2;
    }
    const QByteArray localName = QFile::encodeName(processName);
    writeCrashLog(0, "Wendrel start daemon %s %s_%s!\n", localName.constData(), __DATE__, __TIME__);

    const WatchdogSettings settings = WatchdogSettings::fromEnvironment();
    SingleInstanceLock lock(settings.lockFilePath);
    if (lock.tryLock() == SingleInstanceLock::HeldElsewhere) {
        writeCrashLog(0, "Wendrel is already started!\n");
        return -1;
    }

    Watchdog watchdog(settings, processName);
    watchdog.run();
}
