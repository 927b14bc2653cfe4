// The client's entry: settings, single instance, watchdog, main window, log-in.
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/LogWriter.h"
#include "common/SystemUtils.h"
#include "common/TextCodec.h"
#include "device/ClientCore.h"
#include "media/AudioPlayer.h"
#include "shell/LoginWidget.h"
#include "shell/MainWindow.h"
#include "shell/Restart.h"
#include "shell/SingleApplication.h"
#include "shell/Watchdog.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

// The device library reads where its search goes from its environment; the
// settings file's value is used unless the environment names one already.
void applySearchTarget()
{
    // A comma list comes back from the settings file as a string list.
    const QString target =
        AppSettings::value(QStringLiteral("Network/SearchTarget")).toStringList().join(QLatin1Char(',')).trimmed();
    if (!target.isEmpty() && qEnvironmentVariableIsEmpty("ZENTRIK_SEARCH_TARGET"))
        qputenv("ZENTRIK_SEARCH_TARGET", target.toLatin1());
}

// Builds the window and logs the operator in, then runs the event loop.
// Returns the exit code: 0 when the log-in was given up or the window closed,
// 777 after "Change user".
int run(SingleApplication &app)
{
    MainWindow window;
    LoginWidget login;
    if (login.autoLogin() == 0) {
        window.initWindow(g_loginType);
    } else {
        if (login.exec() != QDialog::Accepted)
            return 0;
        window.initWindow(g_loginType);
        // A platform device list that came while the dialog was open.
        window.loadDeviceListXml(nullptr);
    }
    window.show();
    window.restoreRecentPlay();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    loadAppTitle();
    QCoreApplication::setApplicationName(g_appTitle);
    QCoreApplication::setOrganizationName(QStringLiteral("nadrix"));
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);

    int code = 0;
    {
        SingleApplication app(argc, argv); // a second copy ends here with 0
        GlobalAudioPlayerScope audioPlayer;
        loadLogSettings();
        installQtMessageForwarding();
        applySearchTarget();
        if (!gbkCodecAvailable())
            writeLog(0, "GBK text codec missing; device texts go out as local 8-bit text");

        app.setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/korvane.ico")));
        startWatchdog();
        LoginWidget::setStopWatchdogFunction(&stopAllWatchdogs);
        code = run(app);
    }
    // After "Change user": the guard of this copy is gone, the new copy starts.
    startRequestedRestart();
    return code;
}
