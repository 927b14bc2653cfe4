// Started by tst_SingleApplication: argv[1] is the application name. Prints
// "ready" once it is the running instance and "showUp" for every later copy;
// ends when its standard input closes or after 60 s.
#include "shell/SingleApplication.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    QCoreApplication::setOrganizationName(QStringLiteral("nadrix"));
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    SingleApplication app(argc, argv);
    std::printf("ready\n");
    std::fflush(stdout);
    QObject::connect(&app, &SingleApplication::showUp, [] {
        std::printf("showUp\n");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&app] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof(buffer)) <= 0)
            app.quit();
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
