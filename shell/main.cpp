// The client's entry: settings, single instance, watchdog, main window, log-in.
#include "common/AppSettings.h"
#include "common/Globals.h"
#include "common/LogWriter.h"
#include "common/SystemUtils.h"
#include "common/TextCodec.h"
#include "device/ClientCore.h"
#include "device/LibraryApi.h"
#include "media/AudioPlayer.h"
#include "playwin/ReplayWindows.h"
#include "recording/RecordManager.h"
#include "shell/LoginWidget.h"
#include "shell/MainWindow.h"
#include "shell/Restart.h"
#include "shell/SingleApplication.h"
#include "shell/TerminationSignals.h"
#include "shell/Watchdog.h"
#include "widgets/ClientFont.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

// Where the device library's search goes: the settings file's value, unless
// the environment names one already (the simulator's runs and the tests set
// the library's start values there).
void applySearchTarget()
{
    // A comma list comes back from the settings file as a string list.
    const QString target = AppSettings::value(QStringLiteral("Network/SearchTarget"))
                                   .toStringList()
                                   .join(QLatin1Char(','))
                                   .trimmed();
    const ZentrikApi &api = zentrikApi();
    if (target.isEmpty() || !qEnvironmentVariableIsEmpty("ZENTRIK_SEARCH_TARGET") || !api.setOption)
        return;
    if (api.setOption(ZK_OPTION_SEARCH_TARGET, target.toLatin1().constData()) != 0)
        writeLog(0,
                 "search target \"%s\" refused by the device library",
                 target.toLatin1().constData());
}

// SIGTERM and SIGINT: what Cancel does in the log-in dialog, what Exit does
// in the main window.
void endOnSignal(int signal, MainWindow &window, LoginWidget &login)
{
    writeLog(0, "signal %d: the client closes", signal);
    if (login.isVisible()) {
        login.onCancelBtnClicked();
        return;
    }
    window.close();
    QCoreApplication::exit(0);
}

// Builds the window and logs the operator in, then runs the event loop.
// Returns the exit code: 0 when the log-in was given up or the window closed
// (also by SIGTERM or SIGINT), 777 after "Change user".
int run(SingleApplication &app, TerminationSignals &onSignal)
{
    MainWindow window;
    LoginWidget login;
    // A second launch brings this copy forward: the log-in dialog while it
    // is open, the main window once shown (a minimised window counts as shown).
    QObject::connect(&app, &SingleApplication::showUp, &window, [&window, &login] {
        if (login.isVisible())
            SingleApplication::bringForward(&login);
        else if (window.isVisible())
            SingleApplication::bringForward(&window);
    });
    onSignal.setHandler([&window, &login](int signal) { endOnSignal(signal, window, login); });
    if (login.autoLogin() == 0) {
        window.initWindow(g_loginType);
        const QString warning = login.databaseWarning();
        if (!warning.isEmpty()) {
            // The dialog that would show it was skipped.
            auto *box = new QNvrWebMessageBox(&window);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setTitle(QCoreApplication::translate("LoginWidget", "Hint"));
            box->setMessage(warning);
            box->setCancelVisible(false);
            box->show();
        }
    } else {
        if (login.exec() != QDialog::Accepted) {
            // Given up: a copy started while this one ends waits for it.
            app.stopListening();
            return 0;
        }
        window.initWindow(g_loginType);
        // A platform device list that came while the dialog was open.
        window.loadDeviceListXml(nullptr);
    }
    window.show();
    window.restoreRecentPlay();
    const int code = app.exec();
    app.stopListening();
    return code;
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
        applyClientFont();
        GlobalAudioPlayerScope audioPlayer;
        loadLogSettings();
        installQtMessageForwarding();
        applySearchTarget();
        if (!gbkCodecAvailable())
            writeLog(0, "GBK text codec missing; device texts go out as local 8-bit text");

        // The client core makes the record engine at log-in.
        setRecordEngineFactory(&RecordManager::create);
        // The playback tool pages show the playback windows.
        installReplayWindowFactories([] {
            if (g_mainWindow)
                g_mainWindow->prepareDevicePlayback();
        });
        app.setWindowIcon(
                QIcon(QCoreApplication::applicationDirPath() + QStringLiteral("/korvane.ico")));
        setWatchdogClientLock(app.heldLockFilePath());
        // Before the watchdog starts: a signal from now on is taken up by the
        // first event loop (the log-in dialog's or the main window's).
        TerminationSignals onSignal;
        startWatchdog();
        LoginWidget::setStopWatchdogFunction(&stopAllWatchdogs);
        code = run(app, onSignal);
        // The window is gone: what "Change user" has to say is said now,
        // before the fresh copy starts. A signal then ends this copy alone.
        onSignal.setHandler([&code](int signal) {
            writeLog(0, "signal %d: the client closes", signal);
            code = 0;
            dropRestart();
        });
        showRestartNotice();
    }
    // After "Change user": the guard of this copy is gone, the new copy starts.
    startRequestedRestart();
    return code;
}
