// Started by tst_SingleApplication: argv[1] is the application name. Prints
// "ready" once it is the running instance and "showUp" for every later copy;
// ends when its standard input closes or after 60 s. A line "end" on its
// standard input makes it a copy that is ending, as the client is after
// Cancel: it stops listening, prints "ending" and holds on until its input
// closes.
// With "--window" as argv[2] it shows a window minimised, brings it forward at
// every later copy as the client does, and prints
// "window minimised=<0|1> visible=<0|1>" once the window has settled.
#include "shell/SingleApplication.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
void say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    QCoreApplication::setOrganizationName(QStringLiteral("nadrix"));
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    const bool withWindow = argc >= 3 && std::strcmp(argv[2], "--window") == 0;
    SingleApplication app(argc, argv);
    QWidget window;
    if (withWindow) {
        window.resize(320, 200);
        window.showMinimized();
    }
    say("ready");
    QObject::connect(&app, &SingleApplication::showUp, [&] {
        say("showUp");
        if (!withWindow)
            return;
        SingleApplication::bringForward(&window);
        // A window manager maps the window asynchronously.
        QTimer::singleShot(1000, [&window] {
            std::printf("window minimised=%d visible=%d\n",
                        window.isMinimized() ? 1 : 0,
                        window.isVisible() ? 1 : 0);
            std::fflush(stdout);
        });
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&app] {
        char buffer[64];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof(buffer));
        if (n <= 0) {
            app.quit();
        } else if (QByteArray(buffer, int(n)).contains("end")) {
            app.stopListening();
            say("ending");
        }
    });
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}
