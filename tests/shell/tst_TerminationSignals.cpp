// SIGTERM and SIGINT end the client as its own Exit does: the handler runs in
// the GUI thread, and the real client, stopped by a signal while its log-in
// dialog is up, ends normally and takes its watchdog with it.
#include "ClientProgramDir.h"
#include "platform/Process.h"
#include "shell/TerminationSignals.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtTest>

#include <csignal>

namespace {

void signalRows()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

} // namespace

class tst_TerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalReachesTheHandlerInTheGuiThread_data() { signalRows(); }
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

    void clientEndsLikeItsExitWithItsWatchdog_data() { signalRows(); }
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
        QProcess client;
        QVERIFY(prepareClientProgramDir(
                programDir, "signal-" + QUuid::createUuid().toString(QUuid::Id128), &client));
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
