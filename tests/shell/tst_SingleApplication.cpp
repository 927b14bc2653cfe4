/*
 * Runs copies of a helper program built beside this test and checks single-instance behaviour from
 * what they print and how they exit. A first copy prints "ready" and keeps running; a later copy
 * with the same title exits 0, and the first then prints "showUp". startFirst, runSecond and stop
 * wrap QProcess, so each test starts a first copy, launches others against it, then ends it. The
 * instanceKey rows fix how a title becomes a key, and lockFilePath of that key is checked on disk
 * after a kill.
 */
#include "ClientProgramDir.h"
#include "PrivateDisplay.h"
#include "shell/SingleApplication.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Copies of a small SingleApplication program, each test with its own
// application name so parallel runs do not meet.
class tst_SingleApplication : public QObject
{
    Q_OBJECT

private:
    // The helper must sit in the same folder as this test's executable; if it is missing, start
    // fails and startFirst reports errorString.
    QString helper() const { return QCoreApplication::applicationDirPath() + "/singleapp_helper"; }
    QString uniqueTitle(const char *tag) const
    {
        // The process id keeps titles apart between test executables running at the same time, and
        // the tag keeps tests apart within one run, e.g. pid 4321 and tag "a" give "KvTest 4321
        // a".
        return QStringLiteral("KvTest %1 %2").arg(QCoreApplication::applicationPid()).arg(tag);
    }
    // Starts a copy that must become the running instance.
    void startFirst(QProcess &process, const QString &title)
    {
        // Only the title is passed, so the helper runs without the "--window" option that the
        // minimised-window test adds.
        process.start(helper(), {title});
        QVERIFY2(process.waitForStarted(5000), qPrintable(process.errorString()));
        QByteArray output;
        // Output is accumulated because readAllStandardOutput drains what it returns. The wait
        // also ends when the process stops, so a copy that quits fails at once instead of after 10
        // s.
        QTRY_VERIFY_WITH_TIMEOUT((output += process.readAllStandardOutput()).contains("ready")
                                         || process.state() != QProcess::Running,
                                 10000);
        // Both checks are needed because the wait above ends either way: "ready" shows it came up,
        // and Running shows it stayed up.
        QVERIFY(output.contains("ready"));
        QCOMPARE(process.state(), QProcess::Running);
    }
    // Runs a copy to its end; returns its exit code and what it printed.
    int runSecond(const QString &title, QByteArray *output)
    {
        QProcess second;
        second.start(helper(), {title});
        // A copy that has not finished within 10 s is killed and reported as -100, which fails
        // every caller's comparison with 0.
        if (!second.waitForFinished(10000)) {
            second.kill();
            second.waitForFinished();
            return -100;
        }
        *output = second.readAllStandardOutput();
        // A crash returns -200 instead of whatever exitCode holds, so only a normal exit with code
        // 0 can pass.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -200;
    }
    void stop(QProcess &process)
    {
        // The helper gets the end of its standard input and 5 s to finish on its own; only after
        // that is it killed, so no copy outlives the test while holding the lock.
        process.closeWriteChannel();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }

private slots:
    // A second launch restores, raises and shows the running copy's minimised
    // window: drawn offscreen, on an X server alone and under a window manager.
    void secondLaunchBringsMinimisedWindowForward_data()
    {
        QTest::addColumn<int>("display"); // 0 offscreen, 1 X server, 2 X server with window manager
        QTest::newRow("offscreen") << 0;
        QTest::newRow("X server") << 1;
        QTest::newRow("window manager") << 2;
    }
    void secondLaunchBringsMinimisedWindowForward()
    {
        QFETCH(int, display);
        PrivateDisplay x;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Rows 1 and 2 need a private X display, and row 2 also asks for a window manager (display
        // == 2 is passed as the flag). Without those tools the row is skipped, not failed. Row 0
        // keeps the system environment.
        if (display > 0) {
            if (!PrivateDisplay::available(display == 2))
                QSKIP("Xvfb or openbox missing");
            QVERIFY(x.start(display == 2));
            env = x.environment();
        }
        // The row's data tag becomes the title's tag, so each row claims its own key.
        const QString title = uniqueTitle(QTest::currentDataTag());
        QProcess first;
        first.setProcessEnvironment(env);
        first.start(helper(), {title, "--window"});
        QVERIFY2(first.waitForStarted(5000), qPrintable(first.errorString()));
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += first.readAllStandardOutput()).contains("ready"),
                                 10000);
        QTest::qWait(500); // the window manager iconifies it
        QByteArray secondOutput;
        // The second copy must exit 0. Only then is the first expected to print a "window ..."
        // line describing its window's state.
        QCOMPARE(runSecond(title, &secondOutput), 0);
        QTRY_VERIFY_WITH_TIMEOUT((output += first.readAllStandardOutput()).contains("window "),
                                 10000);
        // After being brought forward the window must be neither minimised nor hidden; the full
        // output is the failure message.
        QVERIFY2(output.contains("window minimised=0 visible=1"), output);
        stop(first);
    }

    void instanceKey_data()
    {
        // Taken together, the rows say: the key is the prefix plus the title with '/' and *?:<>|\"
        // removed. Blanks, '.', '-', '_' and letters beyond ASCII stay. An empty title leaves just
        // the prefix.
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("key");
        QTest::newRow("default title") << "Korvane"
                                       << "nadrixKorvane";
        QTest::newRow("slash removed") << "Korvane/2"
                                       << "nadrixKorvane2";
        QTest::newRow("blank, dot, dash, underscore kept") << "Site Monitor-1.2_b"
                                                           << "nadrixSite Monitor-1.2_b";
        QTest::newRow("specials removed") << "Kor*va?ne:<>|\\\""
                                          << "nadrixKorvane";
        QTest::newRow("letters beyond ASCII kept")
                << QString::fromUtf8("Kamera Çevre") << QString::fromUtf8("nadrixKamera Çevre");
        QTest::newRow("empty") << ""
                               << "nadrix";
    }
    void instanceKey()
    {
        QFETCH(QString, application);
        QFETCH(QString, key);
        QCOMPARE(SingleApplication::instanceKey("nadrix", application), key);
    }

    // Because dropped characters leave no trace, these two titles share a key and count as one
    // application.
    void titlesDifferingOnlyInSpecialsShareAKey()
    {
        QCOMPARE(SingleApplication::instanceKey("nadrix", "Korvane/2"),
                 SingleApplication::instanceKey("nadrix", "Korvane2"));
    }

    void secondCopyExitsZeroAndFirstShowsUpOncePerCopy()
    {
        const QString title = uniqueTitle("a");
        QProcess first;
        startFirst(first, title);
        // A failing QVERIFY inside startFirst returns only from startFirst, so the test checks for
        // failure here and stops.
        if (QTest::currentTestFailed())
            return;
        QByteArray firstOutput;
        // Two copies are run one after the other; each must exit 0 without getting as far as
        // printing "ready".
        for (int copy = 0; copy < 2; ++copy) {
            QByteArray output;
            QCOMPARE(runSecond(title, &output), 0);
            QVERIFY2(!output.contains("ready"), "a second copy must not get past its start");
        }
        // The wait ends at two "showUp" lines, and the comparison then demands exactly two: one
        // per copy, none extra.
        QTRY_VERIFY_WITH_TIMEOUT(
                (firstOutput += first.readAllStandardOutput()).count("showUp") >= 2, 10000);
        QCOMPARE(firstOutput.count("showUp"), 2);
        stop(first);
    }

    void killedFirstCopyDoesNotBlockTheNextStart()
    {
        const QString title = uniqueTitle("b");
        QProcess first;
        startFirst(first, title);
        if (QTest::currentTestFailed())
            return;
        first.kill(); // no clean-up: lock file and socket stay behind
        QVERIFY(first.waitForFinished(5000));
        // The lock file is still there after the kill, so the next start below must cope with a
        // stale lock, not an absent one.
        QVERIFY(QFile::exists(
                SingleApplication::lockFilePath(SingleApplication::instanceKey("nadrix", title))));

        QProcess next;
        // Despite the leftovers, this copy must become the running instance and then answer a
        // second copy with "showUp".
        startFirst(next, title);
        if (QTest::currentTestFailed())
            return;
        QByteArray output;
        QCOMPARE(runSecond(title, &output), 0);
        QByteArray nextOutput;
        QTRY_VERIFY_WITH_TIMEOUT((nextOutput += next.readAllStandardOutput()).contains("showUp"),
                                 10000);
        stop(next);
    }

    // A copy started while the first is ending (it no longer listens, but
    // holds the lock) waits for it, saying so, and then comes up itself.
    void copyStartedWhileTheFirstEndsComesUp()
    {
        const QString title = uniqueTitle("ending");
        QProcess first;
        startFirst(first, title);
        if (QTest::currentTestFailed())
            return;
        // The first copy is told to end through its standard input. The test waits for its
        // "ending" line before starting the second, so the second meets that in-between state.
        first.write("end\n");
        QByteArray firstOutput;
        QTRY_VERIFY_WITH_TIMEOUT((firstOutput += first.readAllStandardOutput()).contains("ending"),
                                 10000);
        QProcess second;
        second.start(helper(), {title});
        QVERIFY2(second.waitForStarted(5000), qPrintable(second.errorString()));
        QByteArray said;
        // The waiting notice goes to standard error, so that channel is read. The wait also ends
        // if the second copy exits instead.
        QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains("waiting")
                                         || second.state() != QProcess::Running,
                                 10000);
        QVERIFY2(said.contains("another copy is ending; waiting for it"), said);
        // Only after the first copy has fully ended may the second print "ready" and stay running.
        stop(first);
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += second.readAllStandardOutput()).contains("ready")
                                         || second.state() != QProcess::Running,
                                 10000);
        QVERIFY2(output.contains("ready"), output);
        QCOMPARE(second.state(), QProcess::Running);
        stop(second);
    }

    // The client itself: its title comes from korvane.ini in its program folder.
    void clientSecondCopyExitsZero()
    {
        // KORVANE_BIN names the folder of built programs; without the client there, the test is
        // skipped rather than failed.
        const QString client = qEnvironmentVariable("KORVANE_BIN") + "/Korvane";
        if (!QFile::exists(client))
            QSKIP("client program not built");
        QTemporaryDir programDir; // no watchdog program in it: none is started
        // The '/' in the tag makes the real client face a title that must be stripped to form its
        // key.
        const QString title = uniqueTitle("client/1");
        QProcess first;
        // prepareClientProgramDir sets up the folder with the title and configures first. The
        // environment it leaves there is copied to each later copy, so all of them see the same
        // program folder.
        QVERIFY(prepareClientProgramDir(programDir, title, &first));
        const QProcessEnvironment env = first.processEnvironment();
        first.start(client, QStringList());
        QVERIFY(first.waitForStarted(5000));
        const QString lock
                = SingleApplication::lockFilePath(SingleApplication::instanceKey("nadrix", title));
        QVERIFY(!lock.contains('/' + title)); // the '/' of the title is not part of the key
        // The lock file appearing is taken as the client having claimed the instance; a client
        // that exits early ends the wait too.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock) || first.state() != QProcess::Running, 10000);
        QCOMPARE(first.state(), QProcess::Running);

        for (int copy = 0; copy < 2; ++copy) {
            QProcess second;
            second.setProcessEnvironment(env);
            second.start(client, QStringList());
            // Each later copy must end on its own within 10 s, normally and with code 0.
            QVERIFY(second.waitForFinished(10000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
        }
        QCOMPARE(first.state(), QProcess::Running);
        // The client is asked to stop with terminate and killed only if it is still running after
        // 5 s.
        first.terminate();
        if (!first.waitForFinished(5000)) {
            first.kill();
            first.waitForFinished();
        }
    }

    // Different titles give different keys, so both copies must become running instances;
    // startFirst fails if the second one quits.
    void copyWithAnotherTitleIsNotBlocked()
    {
        QProcess first;
        startFirst(first, uniqueTitle("c1"));
        QProcess other;
        startFirst(other, uniqueTitle("c2"));
        stop(other);
        stop(first);
    }
};

// The test process needs no GUI application; windows appear only in the helper and client
// processes.
QTEST_GUILESS_MAIN(tst_SingleApplication)
#include "tst_SingleApplication.moc"
