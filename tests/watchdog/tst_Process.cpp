// Finding, killing and starting the current user's processes by executable path.
#include "StandinFolder.h"

#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int kEventWaitMs = 20000;
}

class tst_Process : public QObject
{
    Q_OBJECT

private slots:
    void findsAndKillsOnlyTheProcessOfThatPath();
    void startFailures_data();
    void startFailures();
    void startsDetachedWithArgumentsAndNothingInherited();
};

void tst_Process::findsAndKillsOnlyTheProcessOfThatPath()
{
    StandinFolder folder;
    QVERIFY(folder.addClient("A"));
    QVERIFY(folder.addClient("B"));
    const QString a = folder.filePath("A");
    const QString b = folder.filePath("B");
    // The copies inherit the working folder and keep their notes there.
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const qint64 pidA = startDetachedProcess(a, {});
    const qint64 pidB = startDetachedProcess(b, {});
    QVERIFY(QDir::setCurrent(oldCwd));
    QVERIFY(pidA > 0);
    QVERIFY(pidB > 0);
    // Polled, because the detached process may take a moment to show up under its path.
    QTRY_COMPARE_WITH_TIMEOUT(findProcessesByPath(a), QList<qint64>{pidA}, kEventWaitMs);
    QCOMPARE(findProcessesByPath(b), QList<qint64>{pidB});
    QCOMPARE(processExecutablePath(pidA), a);
    QVERIFY(findProcessesByPath(folder.filePath("a")).isEmpty()); // names compare exactly
    QVERIFY(findProcessesByPath(folder.filePath("missing")).isEmpty());
    QVERIFY(QFile::link(a, folder.filePath("link")));
    // A symbolic link leads to the same executable, so a lookup by the link's path finds A's
    // process.
    QCOMPARE(findProcessesByPath(folder.filePath("link")), QList<qint64>{pidA});

    // Never a process that runs another program, never "all" or "my group".
    QCOMPARE(killProcess(pidA, b), -ESRCH);
    QCOMPARE(killProcess(0, a), -ESRCH);
    QCOMPARE(killProcess(-1, a), -ESRCH);
    // An empty path matches no process either.
    QCOMPARE(killProcess(pidA, QString()), -ESRCH);
    // None of the refused calls touched A.
    QCOMPARE(processExecutablePath(pidA), a);

    // Only a matching pid and path kill; the call returns 0, and the process may still be going
    // away, hence the poll below.
    QCOMPARE(killProcess(pidA, a), 0);
    QTRY_VERIFY_WITH_TIMEOUT(processExecutablePath(pidA).isEmpty(), kEventWaitMs);
    // Once the process is gone, a second kill reports -ESRCH.
    QCOMPARE(killProcess(pidA, a), -ESRCH);
    QCOMPARE(findProcessesByPath(b), QList<qint64>{pidB});
}

// Rows give the path, whether to create it as a plain file first, and the negative errno expected.
void tst_Process::startFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("createPlainFile");
    QTest::addColumn<int>("result");
    // A path without a leading slash is refused outright and is left relative below.
    QTest::newRow("relative path") << "Korvane" << false << -EINVAL;
    QTest::newRow("missing file") << "/missing" << false << -ENOENT;
    // The file exists and starts with a shebang but has no execute permission.
    QTest::newRow("not executable") << "/plain.txt" << true << -EACCES;
}

void tst_Process::startFailures()
{
    QFETCH(QString, file);
    QFETCH(bool, createPlainFile);
    QFETCH(int, result);
    StandinFolder folder;
    // Rows starting with '/' are put into the temporary folder, so "/missing" becomes
    // "<folder>/missing".
    const QString path = file.startsWith('/') ? folder.path() + file : file;
    if (createPlainFile) {
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\n");
    }
    QCOMPARE(startDetachedProcess(path, {}), qint64(result));
}

void tst_Process::startsDetachedWithArgumentsAndNothingInherited()
{
    StandinFolder folder;
    // A descriptor the child must not get.
    const int leaked = ::open("/dev/null", O_RDONLY);
    // Above 2, so it cannot be mistaken for a standard descriptor.
    QVERIFY(leaked > 2);
    const QString out = folder.filePath("out.txt");
    // The script writes to "<out>.tmp" and renames it only at the end, so the poll on out sees the
    // file only when it is complete; it prints its parent id, each argument, where standard input
    // leads and the shell's open descriptors.
    const QString script
            = QStringLiteral(
                      "exec > '%1.tmp'; echo \"ppid $PPID\"; for a in \"$@\"; do echo \"arg $a\"; done; "
                      "echo \"stdin $(readlink /proc/$$/fd/0)\"; ls /proc/$$/fd; mv '%1.tmp' '%1'")
                      .arg(out);
    // "sh" becomes $0, so "a b" and "c'd" arrive as $1 and $2, which checks that spaces and quotes
    // pass through unchanged.
    const qint64 pid = startDetachedProcess("/bin/sh", {"-c", script, "sh", "a b", "c'd"});
    ::close(leaked);
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), kEventWaitMs);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArrayList lines = file.readAll().split('\n');
    QVERIFY2(lines.size() >= 4, lines.join('|'));
    // The parent is not the test process, so the child was detached from it.
    QVERIFY2(lines.at(0) != "ppid " + QByteArray::number(QCoreApplication::applicationPid()),
             lines.at(0));
    QCOMPARE(lines.at(1), QByteArray("arg a b"));
    QCOMPARE(lines.at(2), QByteArray("arg c'd"));
    QCOMPARE(lines.at(3), QByteArray("stdin /dev/null"));
    // The shell's own descriptors only: standard input, output (the file), error.
    QCOMPARE(lines.mid(4).join(' ').trimmed(), QByteArray("0 1 2"));
}

QTEST_GUILESS_MAIN(tst_Process)
#include "tst_Process.moc"
