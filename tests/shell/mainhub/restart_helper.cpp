// A program that is a SingleApplication and does what "Change user" does at
// its end: the first copy leaves its event loop with 777 through
// restartApplication and starts a fresh copy once its guard is gone; the
// fresh copy writes its line and ends. Every copy that gets past the guard
// appends its process id to $RESTART_MARKER.
#include "shell/Restart.h"
#include "shell/SingleApplication.h"

#include <QFile>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication::setOrganizationName(QStringLiteral("nadrix"));
    QCoreApplication::setApplicationName(qEnvironmentVariable("RESTART_HELPER_NAME"));
    int code = 0;
    {
        SingleApplication app(argc, argv); // a copy that meets a guard ends here
        QFile marker(qEnvironmentVariable("RESTART_MARKER"));
        if (!marker.open(QIODevice::ReadWrite | QIODevice::Append))
            return 3;
        marker.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n");
        marker.close();
        marker.open(QIODevice::ReadOnly);
        const int copies = marker.readAll().count('\n');
        marker.close();
        if (copies == 1)
            QTimer::singleShot(0, [] { restartApplication(); });
        else
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        code = app.exec();
    }
    startRequestedRestart();
    return code;
}
