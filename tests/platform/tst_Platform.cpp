/*
 * Tests the platform helpers against the running system and against swappable fakes. The areas
 * covered are autostart entries, free-space queries, local address sources, the ICMP checksum and
 * pinger, the question asker, the removal of stale window-probe sockets and the stay-on-top flag.
 * Tests that redirect a global, such as an environment variable, the disk-space provider or the
 * question asker, set it back before they return, so later slots see the defaults. Two tests
 * create socket files and child processes, and the pinger test is skipped where the user may not
 * open ICMP sockets.
 */
#include "platform/AutoStart.h"
#include "platform/DiskSpace.h"
#include "platform/HostAddresses.h"
#include "platform/IcmpPinger.h"
#include "platform/PlatformFakes.h"
#include "platform/QuestionBox.h"
#include "platform/TopMost.h"
#include "platform/WindowProbe.h"

#include <QHostAddress>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Where the probe socket of pid lies.
QString probePath(qint64 pid)
{
    // windowProbeName may give either an absolute path or a bare name. A bare name is resolved
    // against QDir::tempPath(), which follows TMPDIR on Unix, so both test rows can redirect where
    // the file lands.
    const QString name = windowProbeName(pid);
    return name.startsWith('/') ? name : QDir::tempPath() + '/' + name;
}

// A socket file at path that nobody listens on any more.
bool makeStaleSocket(const QString &path)
{
    // The socket is bound and then closed without ever listening, so its file stays on disk while
    // connecting to it fails, which is what a killed client leaves behind.
    const QByteArray local = QFile::encodeName(path);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, so a path whose byte length equals the field
    // size (108 on Linux) is refused rather than cut short.
    if (size_t(local.size()) >= sizeof addr.sun_path)
        return false;
    qstrcpy(addr.sun_path, local.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    if (fd >= 0)
        ::close(fd);
    // Success also needs the file to exist afterwards, since only a successful bind creates the
    // socket file.
    return ok && QFile::exists(path);
}

} // namespace

class tst_Platform : public QObject
{
    Q_OBJECT

private slots:
    void autoStart()
    {
        QTemporaryDir config;
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // The entry path is derived from XDG_CONFIG_HOME, so pointing it at the temporary folder
        // keeps the user's real autostart folder untouched.
        QCOMPARE(autoStartEntryPath("Korvane"), config.path() + "/autostart/Korvane.desktop");
        QVERIFY(!hasAutoStartEntry("Korvane"));
        QVERIFY(writeAutoStartEntry("Korvane", "/opt/my apps/$HOME/Korvane"));
        QVERIFY(hasAutoStartEntry("Korvane"));
        QFile entry(autoStartEntryPath("Korvane"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        QVERIFY2(text.contains("[Desktop Entry]\n"), text.constData());
        QVERIFY2(text.contains("Exec=\"/opt/my apps/\\$HOME/Korvane\"\n"), text.constData());
        QVERIFY(removeAutoStartEntry("Korvane"));
        QVERIFY(!hasAutoStartEntry("Korvane"));
        // Removing an entry that is already absent still reports success.
        QVERIFY(removeAutoStartEntry("Korvane"));
        qputenv("XDG_CONFIG_HOME", old);
    }

    void diskSpace()
    {
        QTemporaryDir dir;
        qint64 bytes = -1;
        QVERIFY(volumeFreeBytes(dir.path(), &bytes));
        QVERIFY(bytes >= 0);
        qint64 untouched = 5;
        // Both failing cases, a missing folder and an empty path, must leave the output untouched
        // at 5.
        QVERIFY(!volumeFreeBytes(dir.filePath("missing"), &untouched));
        QVERIFY(!volumeFreeBytes(QString(), &untouched));
        QCOMPARE(untouched, qint64(5));
    }

    // The provider can be replaced (full or unreadable volumes in tests):
    // the longest listed folder answers, unreadable folders fail.
    void diskSpaceProvider()
    {
        // Paths are matched on whole folder components, and the longest listed folder wins.
        // "/data/full/" matches /data/full, while "/data/fuller" falls back to /data with 100 GiB
        // (100 << 30 = 107374182400 bytes). Unlisted paths get the fallback of 7 bytes.
        FakeDiskSpace fake;
        fake.setFreeGiB("/data", 100);
        fake.setFreeGiB("/data/full", 1);
        fake.setUnreadable("/gone");
        fake.setOtherBytes(7);
        setDiskSpaceProvider(&fake);
        qint64 bytes = -1;
        QVERIFY(volumeFreeBytes("/data/record/x", &bytes));
        QCOMPARE(bytes, qint64(100) << 30);
        QVERIFY(volumeFreeBytes("/data/full/", &bytes));
        QCOMPARE(bytes, qint64(1) << 30);
        QVERIFY(volumeFreeBytes("/data/fuller", &bytes)); // not inside /data/full
        QCOMPARE(bytes, qint64(100) << 30);
        QVERIFY(volumeFreeBytes("/elsewhere", &bytes));
        QCOMPARE(bytes, qint64(7));
        bytes = 5;
        QVERIFY(!volumeFreeBytes("/gone/a", &bytes));
        QCOMPARE(bytes, qint64(5));
        // The fake counts every query, including the failing one, so the five volumeFreeBytes
        // calls above give 5.
        QCOMPARE(fake.questions(), 5);
        // Passing nullptr puts the system provider back, which the dynamic_cast then confirms.
        setDiskSpaceProvider(nullptr);
        QVERIFY(dynamic_cast<SystemDiskSpace *>(::diskSpaceProvider()));
    }

    void addressSources()
    {
        // Every address the system source lists must parse as a non-loopback IPv4 address; an
        // empty list passes the loop trivially.
        for (const QString &address : SystemAddressSource().localIPv4()) {
            QHostAddress ip;
            QVERIFY(ip.setAddress(address));
            QCOMPARE(ip.protocol(), QAbstractSocket::IPv4Protocol);
            QVERIFY(!ip.isLoopback());
        }
        // The fixed source returns its list as given, even a loopback address.
        QCOMPARE(FixedAddressSource({"127.0.0.1"}).localIPv4(), QStringList{"127.0.0.1"});
    }

    void checksum_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("sum");
        // Each sum is the complement of the one's-complement sum of big-endian 16-bit words. For
        // example 0x0001 + 0xF203 + 0xF4F5 + 0xF6F7 = 0x2DDF0, which folds to 0xDDF2 and
        // complements to 0x220D.
        QTest::newRow("RFC 1071 example") << QByteArray::fromHex("0001f203f4f5f6f7") << 0x220D;
        // Here 0x0800 + 0x0001 + 0x0001 = 0x0802, which complements to 0xF7FD.
        QTest::newRow("echo request") << QByteArray::fromHex("0800000000010001") << 0xF7FD;
        QTest::newRow("odd length pads with zero")
                << QByteArray::fromHex("0102ff")
                << 0xFFFC; // 0x0102 + 0xff00 = 0x10002, folded 0x0003
        // A zero sum complements to 0xFFFF.
        QTest::newRow("all zero") << QByteArray(12, '\0') << 0xFFFF;
    }
    void checksum()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, sum);
        QCOMPARE(int(icmpChecksum(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                  bytes.size())),
                 sum);
    }

    // Loopback only: 127.0.0.1 answers when this machine lets us open an ICMP socket.
    void pingLoopback()
    {
        IcmpPinger pinger;
        // The address is passed in network byte order, so the bytes in memory are 7F 00 00 01. A
        // result of -1 means no socket could be opened, and 0 means an answer came back.
        const int result = pinger.ping(qToBigEndian<quint32>(0x7F000001));
        if (result == -1)
            QSKIP("no ICMP socket allowed for this user (ping_group_range, no CAP_NET_RAW)");
        QCOMPARE(result, 0);
    }

    void fakePinger()
    {
        FakePinger pinger;
        pinger.answering = {"127.0.0.2"};
        pinger.failing = {"127.0.0.3"};
        // The fake pinger answers 0 for listed answering addresses, -1 for listed failing ones and
        // 1 for any other address. It records each asked address in dotted form, in call order.
        QCOMPARE(pinger.ping(qToBigEndian<quint32>(0x7F000002)), 0);
        QCOMPARE(pinger.ping(qToBigEndian<quint32>(0x7F000003)), -1);
        QCOMPARE(pinger.ping(qToBigEndian<quint32>(0x7F000004)), 1);
        QCOMPARE(pinger.asked(), (QStringList{"127.0.0.2", "127.0.0.3", "127.0.0.4"}));
    }

    void questionAskerIsReplaceable()
    {
        QVERIFY(dynamic_cast<MessageBoxAsker *>(questionAsker()));
        FakeQuestionAsker yes(true);
        setQuestionAsker(&yes);
        QVERIFY(questionAsker()->askYesNo(nullptr, "Hint", "Add the found devices?"));
        QCOMPARE(yes.calls, 1);
        QCOMPARE(yes.lastText, QString("Add the found devices?"));
        setQuestionAsker(nullptr);
        QVERIFY(dynamic_cast<MessageBoxAsker *>(questionAsker()));
    }

    // A killed client leaves its probe socket behind; the next start removes
    // those of processes that are gone, and nothing else.
    void staleProbeSocketsRemoved_data()
    {
        QTest::addColumn<bool>("runtimeFolder"); // else the temporary folder
        QTest::newRow("runtime folder") << true;
        QTest::newRow("temporary folder") << false;
    }
    void staleProbeSocketsRemoved()
    {
        QFETCH(bool, runtimeFolder);
        QTemporaryDir folder;
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temporary = qgetenv("TMPDIR");
        if (runtimeFolder) {
            qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
            qputenv("TMPDIR", folder.path().toUtf8());
        }
        QCOMPARE(QFileInfo(probePath(1)).absolutePath(), folder.path());

        QProcess running;
        running.start("sleep", {"30"});
        QVERIFY(running.waitForStarted());
        QProcess killed;
        killed.start("sleep", {"30"});
        QVERIFY(killed.waitForStarted());
        // The process id of an exited child serves as a process that is gone.
        const qint64 gone = killed.processId();
        killed.kill();
        QVERIFY(killed.waitForFinished());
        const qint64 unused = 999999999; // above any process id the system gives
        QVERIFY(makeStaleSocket(probePath(gone)));
        QVERIFY(makeStaleSocket(probePath(running.processId())));
        // The test's own process is alive, so its socket must survive.
        QVERIFY(makeStaleSocket(probePath(QCoreApplication::applicationPid())));
        // A socket whose name carries no process id is kept even though nobody listens on it.
        QVERIFY(makeStaleSocket(folder.filePath("korvane-probe-x")));
        // A plain file under a gone process's name is not a socket, so it is kept.
        QFile plain(probePath(unused));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QLocalServer listening; // someone answers under a gone process's name
        QVERIFY(listening.listen(probePath(unused - 1)));

        // Of the six files, only the socket of the killed child is stale, so exactly one removal
        // is counted.
        QCOMPARE(removeStaleWindowProbes(), 1);
        QVERIFY(!QFile::exists(probePath(gone)));
        for (const QString &kept : {probePath(running.processId()),
                                    probePath(QCoreApplication::applicationPid()),
                                    folder.filePath("korvane-probe-x"),
                                    probePath(unused),
                                    probePath(unused - 1)})
            QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));

        // The client's own start does it too.
        QVERIFY(makeStaleSocket(probePath(gone)));
        {
            // Starting a responder runs the same cleanup, so the stale socket recreated just above
            // is gone once start() returns.
            WindowProbeResponder responder;
            QVERIFY(responder.start());
            QVERIFY(!QFile::exists(probePath(gone)));
        }
        running.kill();
        running.waitForFinished();
        listening.close();
        // XDG_RUNTIME_DIR is first put back and then unset if it did not exist before; TMPDIR gets
        // the same treatment.
        qputenv("XDG_RUNTIME_DIR", runtime);
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
    }

    void topMost()
    {
        QWidget window;
        window.setGeometry(40, 50, 300, 200);
        // Changing window flags hides a widget, so the checks below expect the helper to show the
        // window again and keep its geometry.
        setWindowTopMost(&window, true);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), QRect(40, 50, 300, 200));
        setWindowTopMost(&window, false);
        QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
        setWindowTopMost(nullptr, true); // harmless
    }
};

QTEST_MAIN(tst_Platform)
#include "tst_Platform.moc"
