// The client's handling of its watchdog, with the real watchdog: a change of
// user and a close end the old copy without its being killed, and leave one
// watchdog (the fresh copy's) or none.
#include "StandinFolder.h"

#include "platform/Process.h"

#include <QProcess>
#include <QUuid>
#include <QtTest>

#include <csignal>

#include <sys/prctl.h>

namespace {

constexpr int kEventWaitMs = 20000;

class ClientProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

// "<pid> <what>" lines of client.log.
QByteArrayList clientLines(const StandinFolder &folder)
{
    return folder.lines(QStringLiteral("client.log"));
}

// The ids of the copies that noted "started", in order.
QList<qint64> startedCopies(const StandinFolder &folder)
{
    QList<qint64> pids;
    for (const QByteArray &line : clientLines(folder)) {
        if (line.endsWith(" started"))
            pids << line.left(line.indexOf(' ')).toLongLong();
    }
    return pids;
}

// The watchdog the copy pid noted it started; 0 when none.
qint64 watchdogOf(const StandinFolder &folder, qint64 pid)
{
    const QByteArray prefix = QByteArray::number(pid) + " watchdog ";
    for (const QByteArray &line : clientLines(folder)) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).toLongLong();
    }
    return 0;
}

} // namespace

class tst_ClientWatchdog : public QObject
{
    Q_OBJECT

private:
    // A folder with the client stand-in as "Korvane" and the watchdog beside it.
    void prepare(StandinFolder &folder, ClientProcess &client)
    {
        QVERIFY(folder.addProgram(QCoreApplication::applicationDirPath() + "/watchdog_client",
                                  "Korvane"));
        QVERIFY(folder.addProgram(qEnvironmentVariable("KORVANE_BIN") + "/Wendrel", "Wendrel"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("WATCHDOG_CLIENT_NAME", "wdclient" + QUuid::createUuid().toString(QUuid::Id128));
        env.insert("WENDREL_LOCK_FILE", folder.filePath("Wendrel.lock"));
        env.insert("WENDREL_START_WAIT_MS", "300");
        env.insert("WENDREL_PERIOD_MS", "100");
        env.insert("WENDREL_PROBE_TIMEOUT_MS", "300");
        env.insert("WENDREL_STANDIN_LIFE_S", "30");
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(folder.path());
        client.setProgram(folder.filePath("Korvane"));
    }

private slots:
    void changeUserKillsNoCopyAndLeavesOneWatchdog()
    {
        StandinFolder folder;
        ClientProcess first;
        prepare(folder, first);
        if (QTest::currentTestFailed())
            return;
        // The clean-up keeps the event loop busy for five probe time-outs.
        first.setArguments({"--change-user-after-ms", "1500", "--busy-ms", "1500"});
        first.start();
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(startedCopies(folder).size() == 1, kEventWaitMs);
        const qint64 firstPid = first.processId();
        QTRY_VERIFY_WITH_TIMEOUT(watchdogOf(folder, firstPid) > 0, kEventWaitMs);
        const qint64 firstWatchdog = watchdogOf(folder, firstPid);

        QVERIFY(first.waitForFinished(kEventWaitMs));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit); // not killed
        QCOMPARE(first.exitCode(), 777 & 0xFF);
        QVERIFY(clientLines(folder).contains(QByteArray::number(firstPid) + " exit 777"));

        // The fresh copy runs with a watchdog of its own, the only one.
        QTRY_VERIFY_WITH_TIMEOUT(startedCopies(folder).size() == 2, kEventWaitMs);
        const qint64 freshPid = startedCopies(folder).at(1);
        QTRY_VERIFY_WITH_TIMEOUT(watchdogOf(folder, freshPid) > 0, kEventWaitMs);
        const qint64 freshWatchdog = watchdogOf(folder, freshPid);
        QVERIFY(freshWatchdog != firstWatchdog);
        QTest::qWait(1500); // the fresh watchdog's first checks
        QCOMPARE(findProcessesByPath(folder.filePath("Wendrel")), QList<qint64>{freshWatchdog});
        QCOMPARE(findProcessesByPath(folder.filePath("Korvane")), QList<qint64>{freshPid});
        const QByteArray log = folder.crashLog();
        QVERIFY2(!log.contains("kill the process"), log);
        QVERIFY2(!log.contains("restartProcess"), log);
        QCOMPARE(startedCopies(folder).size(), 2);
    }

    // A close of the window and a SIGTERM (log-out of the desktop, `kill`)
    // end the client the same way.
    void closeLeavesNeitherWatchdogNorCopy_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("window closed") << false;
        QTest::newRow("SIGTERM") << true;
    }

    void closeLeavesNeitherWatchdogNorCopy()
    {
        QFETCH(bool, bySignal);
        StandinFolder folder;
        ClientProcess client;
        prepare(folder, client);
        if (QTest::currentTestFailed())
            return;
        if (bySignal)
            client.setArguments({"--on-terminate", "--busy-ms", "1500"});
        else
            client.setArguments({"--close-after-ms", "1500", "--busy-ms", "1500"});
        client.start();
        QVERIFY(client.waitForStarted());
        const qint64 pid = client.processId();
        if (bySignal) {
            QTRY_VERIFY_WITH_TIMEOUT(watchdogOf(folder, pid) > 0, kEventWaitMs);
            QTest::qWait(1000); // the watchdog's first checks
            QVERIFY(::kill(pid_t(pid), SIGTERM) == 0);
        }
        QVERIFY(client.waitForFinished(kEventWaitMs));
        if (bySignal) {
            const QByteArray expected
                    = QByteArray::number(pid) + " signal " + QByteArray::number(SIGTERM);
            QVERIFY(clientLines(folder).contains(expected));
        }
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);
        QTest::qWait(1500); // a watchdog left running would restart the client by now
        QVERIFY(findProcessesByPath(folder.filePath("Wendrel")).isEmpty());
        QVERIFY(findProcessesByPath(folder.filePath("Korvane")).isEmpty());
        QCOMPARE(startedCopies(folder).size(), 1);
        QVERIFY2(!folder.crashLog().contains("kill the process"), folder.crashLog());
    }
};

QTEST_GUILESS_MAIN(tst_ClientWatchdog)
#include "tst_ClientWatchdog.moc"
