// The client's entry: settings, single instance, watchdog, main window, log-in.
#include "shell/Globals.h"
#include "shell/LogWriter.h"
#include "shell/MainWindow.h"
#include "shell/SingleApplication.h"
#include "shell/SystemUtils.h"
#include "shell/TextCodec.h"
#include "shell/Watchdog.h"

#include <QCoreApplication>
#include <QIcon>

namespace {
// Logs the operator in. 0: logged in (g_loginType set), anything else: the
// operator gave up and the program ends. The log-in dialog plugs in here;
// until then the client starts as a local log-in.
int logIn(MainWindow &window)
{
    (void)window;
    g_loginType = 0;
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    loadAppTitle();
    QCoreApplication::setApplicationName(g_appTitle);
    QCoreApplication::setOrganizationName(QStringLiteral("nadrix"));
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    SingleApplication app(argc, argv); // a second copy ends here with 0
    loadLogSettings();
    installQtMessageForwarding();
    if (!gbkCodecAvailable())
        writeLog(0, "GBK text codec missing; device texts go out as local 8-bit text");

    app.setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/korvane.ico")));
    startWatchdog();

    MainWindow window;
    if (logIn(window) != 0)
        return 0;
    window.initWindow(g_loginType);
    window.show();
    window.restoreRecentPlay();
    return app.exec();
}
