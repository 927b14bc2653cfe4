// Wendrel run as a program against the stand-in client, with short timings.
#include "StandinFolder.h"

#include "platform/Process.h"
#include "platform/WindowProbe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kEventWaitMs = 20000; // generous: CI machines are slow and shared

// The watchdog, which dies with the test if the test dies first.
class WatchdogProcess : public QProcess
{
public:
    // Points the watchdog at the folder and its lock file, with the caller's start wait, a 100 ms
    // period and a 500 ms probe time-out; the environment is copied at construction, so variables
    // set later by a test do not reach it.
    WatchdogProcess(const StandinFolder &folder, int startWaitMs)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WENDREL_PROGRAM_DIR"), folder.path());
        env.insert(QStringLiteral("WENDREL_LOCK_FILE"),
                   folder.filePath(QStringLiteral("Wendrel.lock")));
        env.insert(QStringLiteral("WENDREL_START_WAIT_MS"), QString::number(startWaitMs));
        env.insert(QStringLiteral("WENDREL_PERIOD_MS"), QStringLiteral("100"));
        env.insert(QStringLiteral("WENDREL_PROBE_TIMEOUT_MS"), QStringLiteral("500"));
        env.insert(QStringLiteral("WENDREL_STANDIN_LIFE_S"), QStringLiteral("30"));
        setProcessEnvironment(env);
        setWorkingDirectory(folder.path());
        setProgram(qEnvironmentVariable("KORVANE_BIN") + QStringLiteral("/Wendrel"));
    }
    // Declared after the folder in each test, a watchdog is killed first, before the folder's own
    // clean-up kills the client copies, so it cannot restart a copy in a folder being removed.
    ~WatchdogProcess() override
    {
        if (state() != NotRunning) {
            kill();
            waitForFinished(5000);
        }
    }

protected:
    // Runs in the child before exec; the kernel sends SIGKILL to the watchdog when the test
    // process dies.
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

// True while some process holds the lock file.
bool lockIsHeld(const QString &path)
{
    // No O_CREAT, so a missing lock file counts as not held.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A non-blocking exclusive flock fails while another open file holds the lock; if it succeeds,
    // close releases it at once.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// True for a line holding only a stamp and its trailing space, as each watchdog run writes first.
bool isTimeStampOnly(const QByteArray &line)
{
    static const QRegularExpression re(
            QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d $"));
    return re.match(QString::fromLatin1(line)).hasMatch();
}

// The ids that the crash log's "restartProcess success" lines name, in order.
QList<qint64> restartedPids(const QByteArray &log)
{
    // The id of each new copy is captured from retCP.
    static const QRegularExpression re(
            QStringLiteral("restartProcess success retAC:0 retCP:(\\d+) path:"));
    QRegularExpressionMatchIterator it = re.globalMatch(QString::fromLocal8Bit(log));
    QList<qint64> pids;
    while (it.hasNext())
        pids.append(it.next().captured(1).toLongLong());
    return pids;
}

// A restarted copy that the watchdog has probed since; 0 while there is none.
// (On a badly loaded machine a copy may miss the start wait and be restarted
// again; the newest copy then counts.)
qint64 probedRestartedPid(const StandinFolder &folder)
{
    for (qint64 pid : restartedPids(folder.crashLog())) {
        if (folder.standinSaid(pid, "probe 1"))
            return pid;
    }
    return 0;
}

} // namespace

class tst_Wendrel : public QObject
{
    Q_OBJECT

private slots:
    void hungClientIsKilledAndRestarted_data();
    void hungClientIsKilledAndRestarted();
    void vanishedClientIsRestarted_data();
    void vanishedClientIsRestarted();
    void healthyClientIsLeftAlone();
    void secondLaunchIsNotTakenForTheClient();
    void missingClientFileIsReportedEachPass();
    void secondInstanceExits();
    void refusesNamesThatAreNotBareFileNames_data();
    void refusesNamesThatAreNotBareFileNames();
    void unwritableCrashLogGoesToStandardOutput();
};

// One client answers two probes and then stops; the other never answers a probe.
void tst_Wendrel::hungClientIsKilledAndRestarted_data()
{
    QTest::addColumn<QStringList>("clientArgs");
    QTest::newRow("stops answering") << QStringList{"--hang-after-probes", "2"};
    QTest::newRow("no window") << QStringList{"--no-probe"};
}

void tst_Wendrel::hungClientIsKilledAndRestarted()
{
    QFETCH(QStringList, clientArgs);
    StandinFolder folder;
    QVERIFY(folder.addClient());
    // The client runs before the watchdog starts, so the watchdog has to take over an existing
    // process.
    const qint64 hungPid = folder.startClient(clientArgs);
    QVERIFY(hungPid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(folder.standinSaid(hungPid, "started"), kEventWaitMs);

    WatchdogProcess watchdog(folder, 1000);
    watchdog.setArguments({"Korvane"});
    watchdog.start();
    QVERIFY(watchdog.waitForStarted());

    // Waits for the first restart success line before reading the whole log.
    QTRY_VERIFY_WITH_TIMEOUT(!restartedPids(folder.crashLog()).isEmpty(), kEventWaitMs);
    const QByteArray log = folder.crashLog();
    QVERIFY2(log.contains("Wendrel forceKillProcess and restartProcess!\n"), log);
    QVERIFY2(log.contains("Wendrel kill the process g_ProcessName:Korvane id:"
                          + QByteArray::number(hungPid) + "\n"),
             log);
    QVERIFY2(!log.contains("failured"), log);
    // That line comes only when the client is found absent, as in vanishedClientIsRestarted.
    QVERIFY2(!log.contains("First restartProcess"), log);
    // Polled, since the kill can return before the process is gone.
    QTRY_VERIFY_WITH_TIMEOUT(processExecutablePath(hungPid).isEmpty(), kEventWaitMs);

    // The new copy runs from the program folder and the watchdog keeps probing it.
    QTRY_VERIFY_WITH_TIMEOUT(probedRestartedPid(folder) > 0, kEventWaitMs);
    const qint64 newPid = probedRestartedPid(folder);
    QVERIFY(newPid != hungPid);
    // The restarted copy runs the folder's "Korvane", not some other file.
    QCOMPARE(processExecutablePath(newPid), folder.filePath("Korvane"));
}

// One row starts no client and gives no name; the other starts one that exits after two probes.
void tst_Wendrel::vanishedClientIsRestarted_data()
{
    QTest::addColumn<bool>("startClient");
    QTest::addColumn<QStringList>("watchdogArgs");
    // Without an argument the watchdog watches "Korvane".
    QTest::newRow("absent at start, default name") << false << QStringList();
    QTest::newRow("exits after probes") << true << QStringList{"Korvane"};
}

void tst_Wendrel::vanishedClientIsRestarted()
{
    QFETCH(bool, startClient);
    QFETCH(QStringList, watchdogArgs);
    StandinFolder folder;
    QVERIFY(folder.addClient());
    qint64 firstPid = 0;
    if (startClient) {
        // It ends right after a probe, so the next pass finds it gone rather
        // than meeting it on its way out.
        firstPid = folder.startClient({"--exit-after-probes", "2"});
        QVERIFY(firstPid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(folder.standinSaid(firstPid, "started"), kEventWaitMs);
    }

    WatchdogProcess watchdog(folder, 1000);
    watchdog.setArguments(watchdogArgs);
    watchdog.start();
    QVERIFY(watchdog.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(!restartedPids(folder.crashLog()).isEmpty(), kEventWaitMs);
    const QByteArray log = folder.crashLog();
    QVERIFY2(log.contains("Wendrel start daemon Korvane "), log);
    // The absence note must come first and a restart success after it.
    const int absentAt = log.indexOf("Wendrel First restartProcess!\n");
    QVERIFY2(absentAt >= 0, log);
    QVERIFY2(log.indexOf("Wendrel restartProcess success retAC:0", absentAt) > absentAt, log);
    // A vanished client is only restarted: no kill text appears at all.
    QVERIFY2(!log.contains("kill"), log);
    if (startClient)
        QVERIFY(folder.standinSaid(firstPid, "exit"));

    QTRY_VERIFY_WITH_TIMEOUT(probedRestartedPid(folder) > 0, kEventWaitMs);
}

void tst_Wendrel::healthyClientIsLeftAlone()
{
    StandinFolder folder;
    QVERIFY(folder.addClient());
    const qint64 pid = folder.startClient({});
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(folder.standinSaid(pid, "started"), kEventWaitMs);

    WatchdogProcess watchdog(folder, 300);
    watchdog.setArguments({"Korvane"});
    watchdog.start();
    QVERIFY(watchdog.waitForStarted());

    // Eight probes mean many 100 ms passes have run with no action taken.
    QTRY_VERIFY_WITH_TIMEOUT(folder.standinSaid(pid, "probe 8"), kEventWaitMs);
    QCOMPARE(findProcessesByPath(folder.filePath("Korvane")), QList<qint64>{pid});
    // Passes that only probe write nothing: the time-stamp line and the start line remain.
    const QByteArrayList log = folder.crashLog().split('\n');
    // Three elements: the stamp line, the start line and the empty string after the last line
    // feed.
    QCOMPARE(log.size(), 3);
    QVERIFY(isTimeStampOnly(log.at(0)));
    // The start line ends with a three-letter word, a day padded to two places, the year, an
    // underscore, the time and "!".
    QVERIFY2(QRegularExpression(
                     "^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d Wendrel start daemon Korvane "
                     "[A-Z][a-z]{2} [ \\d]\\d \\d{4}_\\d\\d:\\d\\d:\\d\\d!$")
                     .match(log.at(1))
                     .hasMatch(),
             log.at(1));
    QVERIFY(log.at(2).isEmpty());
    QCOMPARE(watchdog.state(), QProcess::Running);
}

void tst_Wendrel::secondLaunchIsNotTakenForTheClient()
{
    // The client holds its lock; a second launch (a higher id, no window) stays
    // a while before it ends. The watchdog watches the lock's holder only.
    StandinFolder folder;
    QVERIFY(folder.addClient());
    const QByteArray lock = QFile::encodeName(folder.filePath("client.lock"));
    qputenv("WENDREL_CLIENT_LOCK", lock);
    qputenv("WENDREL_STANDIN_SECOND_MS", "2500");
    const qint64 pid = folder.startClient({});
    QTRY_VERIFY_WITH_TIMEOUT(folder.standinSaid(pid, "started"), kEventWaitMs);

    WatchdogProcess watchdog(folder, 300);
    watchdog.setArguments({"Korvane"});
    watchdog.start();
    QVERIFY(watchdog.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(folder.standinSaid(pid, "probe 2"), kEventWaitMs);

    const qint64 second = folder.startClient({});
    // Cleared right after the second start, so later tests do not inherit them.
    qunsetenv("WENDREL_CLIENT_LOCK");
    qunsetenv("WENDREL_STANDIN_SECOND_MS");
    // The second launch notes "second", stays the 2500 ms and ends by itself.
    QTRY_VERIFY_WITH_TIMEOUT(folder.standinSaid(second, "second"), kEventWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(processExecutablePath(second).isEmpty(), kEventWaitMs);
    // A few more passes after it ended, to catch a late kill or restart.
    QTest::qWait(500);
    const QByteArray log = folder.crashLog();
    QVERIFY2(!log.contains("kill"), log);
    QVERIFY2(!log.contains("restartProcess"), log);
    QCOMPARE(findProcessesByPath(folder.filePath("Korvane")), QList<qint64>{pid});
    QCOMPARE(watchdog.state(), QProcess::Running);
}

void tst_Wendrel::missingClientFileIsReportedEachPass()
{
    StandinFolder folder; // no client copied
    WatchdogProcess watchdog(folder, 300);
    watchdog.setArguments({"Korvane"});
    watchdog.start();
    QVERIFY(watchdog.waitForStarted());

    // The expected line names the missing path; the count below proves it is repeated and not
    // written once.
    const QByteArray failure = "Wendrel restartProcess failured _access lastError:2 path:"
                               + QFile::encodeName(folder.filePath("Korvane")) + "!\n";
    QTRY_VERIFY_WITH_TIMEOUT(folder.crashLog().count(failure) >= 2, kEventWaitMs);
    const QByteArray log = folder.crashLog();
    QVERIFY2(log.count("Wendrel First restartProcess!\n") >= 2, log);
    QVERIFY2(log.count("Wendrel restartProcess failured _access: -1!\n") >= 2, log);
    // A missing client file does not end the watchdog.
    QCOMPARE(watchdog.state(), QProcess::Running);
}

void tst_Wendrel::secondInstanceExits()
{
    StandinFolder folder;
    const QString lock = folder.filePath("Wendrel.lock");
    // Held by pointer so it can be ended mid-test; the 60 s start wait keeps it from acting on the
    // absent client.
    auto first = std::make_unique<WatchdogProcess>(folder, 60000);
    first->setArguments({"Korvane"});
    first->start();
    QVERIFY(first->waitForStarted());
    // The second watchdog starts only once the first holds the lock.
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld(lock), kEventWaitMs);

    WatchdogProcess second(folder, 60000);
    second.setArguments({"Korvane"});
    second.start();
    QVERIFY(second.waitForFinished(kEventWaitMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 255); // -1

    // First run: time-stamp line, start line; second run: those and the refusal.
    const QByteArrayList log = folder.crashLog().split('\n');
    QCOMPARE(log.size(), 6);
    QVERIFY(isTimeStampOnly(log.at(2)));
    QVERIFY(log.at(3).contains(" Wendrel start daemon Korvane "));
    QVERIFY(log.at(4).endsWith(" Wendrel is already started!"));

    // The lock goes with its holder, however it ends.
    first.reset();
    // The reset killed the first watchdog with SIGKILL, and its lock went with it without any
    // clean-up of its own.
    QVERIFY(!lockIsHeld(lock));
    WatchdogProcess third(folder, 60000);
    third.setArguments({"Korvane"});
    third.start();
    QVERIFY(third.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(lockIsHeld(lock), kEventWaitMs);
    QCOMPARE(third.state(), QProcess::Running);
}

void tst_Wendrel::refusesNamesThatAreNotBareFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../Korvane";
    QTest::newRow("sub folder") << "bin/Korvane";
    QTest::newRow("absolute") << "/bin/true";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("empty") << "";
    // A name of 256 bytes, one above the usual 255-byte limit for a file name.
    QTest::newRow("too long") << QString(256, QLatin1Char('K'));
}

void tst_Wendrel::refusesNamesThatAreNotBareFileNames()
{
    QFETCH(QString, name);
    StandinFolder folder;
    WatchdogProcess watchdog(folder, 300);
    watchdog.setArguments({name});
    watchdog.start();
    QVERIFY(watchdog.waitForFinished(kEventWaitMs));
    // Exit code 2 marks a refused name, and the refusal comes before any start line.
    QCOMPARE(watchdog.exitCode(), 2);
    const QByteArray log = folder.crashLog();
    QVERIFY2(log.contains(" Wendrel refuses the process name:"), log);
    QVERIFY2(!log.contains("start daemon"), log);
    // A refused run leaves no lock held.
    QVERIFY(!lockIsHeld(folder.filePath("Wendrel.lock")));
}

void tst_Wendrel::unwritableCrashLogGoesToStandardOutput()
{
    StandinFolder folder;
    // A folder with the crash log's name makes every open of the log fail.
    QVERIFY(QDir(folder.path()).mkdir("Kcrash.txt")); // cannot be opened as a file
    WatchdogProcess watchdog(folder, 300);
    // A name with a slash is refused, which gives a short run with a known set of messages.
    watchdog.setArguments({"a/b"});
    watchdog.start();
    QVERIFY(watchdog.waitForFinished(kEventWaitMs));
    QCOMPARE(watchdog.exitCode(), 2);
    // The file is opened for every message, the unwritten level-1 command line too.
    QCOMPARE(watchdog.readAllStandardOutput().count("Wendrel Open logCrash.txt failured!\n"), 3);
}

QTEST_GUILESS_MAIN(tst_Wendrel)
#include "tst_Wendrel.moc"
