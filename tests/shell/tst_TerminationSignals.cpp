// SIGTERM and SIGINT end the client as its own Exit does: the handler runs in
// the GUI thread, and the real client, stopped by a signal while its log-in
// dialog is up, ends normally and takes its watchdog with it.
#include "platform/Process.h"
#include "shell/TerminationSignals.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <csignal>

class tst_TerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalReachesTheHandlerInTheGuiThread_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalReachesTheHandlerInTheGuiThread()
    {
        QFETCH(int, signal);
        TerminationSignals handlers;
        QVERIFY(handlers.installed());
        int received = 0;
        QThread *thread = nullptr;
        handlers.setHandler([&](int s) {
            received = s;
            thread = QThread::currentThread();
        });
        ::raise(signal); // the process lives on: the handler only noted it
        QTRY_COMPARE(received, signal);
        QCOMPARE(thread, QThread::currentThread());
    }

    void clientEndsLikeItsExitWithItsWatchdog_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void clientEndsLikeItsExitWithItsWatchdog()
    {
        QFETCH(int, signal);
        const QString bin = qEnvironmentVariable("KORVANE_BIN");
        if (!QFile::exists(bin + "/Korvane") || !QFile::exists(bin + "/Wendrel"))
            QSKIP("client or watchdog program not built");
        QTemporaryDir programDir;
        // The client starts the watchdog of its program folder.
        const QString watchdog = programDir.filePath("Wendrel");
        QVERIFY(QFile::copy(bin + "/Wendrel", watchdog));
        QFile ini(programDir.filePath("korvane.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[UI_CONFIG]\nAppTitle=signal-" + QUuid::createUuid().toString(QUuid::Id128).toUtf8() +
                  "\n[Network]\nLocalAddresses=127.0.0.1\nSearchTarget=127.0.0.1:9\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVANE_APP_DIR", programDir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");

        QProcess client;
        client.setProcessEnvironment(env);
        client.start(bin + "/Korvane", QStringList());
        QVERIFY(client.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!findProcessesByPath(watchdog).isEmpty(), 15000);
        QCOMPARE(client.state(), QProcess::Running);

        ::kill(pid_t(client.processId()), signal);
        QVERIFY(client.waitForFinished(20000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(findProcessesByPath(watchdog).isEmpty(), 10000);
    }
};

QTEST_GUILESS_MAIN(tst_TerminationSignals)
#include "tst_TerminationSignals.moc"
