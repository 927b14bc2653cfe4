/*
 * Checks the client's small helpers: GBK and hex conversion, channel names and device kinds,
 * subnet checks and free-address sweeps, the settings file, disk, folder and autostart helpers,
 * the watchdog process, the administrator password and the time-zone tables. Tests that read
 * settings write a korvane.ini into a temporary folder through useIni and point AppSettings at it.
 * cleanup clears that path and the injected address source and pinger after every test, so no test
 * sees another's state. EntryChanges watches a folder with inotify so the settings tests can tell
 * a rename over the file apart from creation or writes in place.
 */
#include "common/AdminPassword.h"
#include "common/AppSettings.h"
#include "common/ChannelName.h"
#include "common/DeviceKind.h"
#include "common/Globals.h"
#include "common/Ipv4Text.h"
#include "common/Subnet.h"
#include "common/SystemUtils.h"
#include "common/TextCodec.h"
#include "common/TimeZones.h"
#include "platform/HostAddresses.h"
#include "platform/PlatformFakes.h"
#include "shell/Watchdog.h"

#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Any record with an int `kind` works with the kind tests.
struct KindRecord
{
    // The kind helpers read this field through a pointer; each kinds row overwrites the default
    // through kindFromCode.
    DeviceKind kind = DeviceKind::SingleByAddress;
};

// Writes korvane.ini into dir and makes it the settings file.
void useIni(const QTemporaryDir &dir, const QByteArray &text)
{
    // Write-only truncates any earlier korvane.ini, so the text becomes the whole file. The path
    // is registered only after close, so AppSettings sees the finished content.
    QFile ini(dir.filePath("korvane.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write(text);
    ini.close();
    AppSettings::setFilePath(ini.fileName());
}

// What happens to the entry name of a folder while this lives: how often a
// file is renamed over it, and how often it is created or written in place.
class EntryChanges
{
public:
    // IN_NONBLOCK lets read() drain the queue and stop once it is empty instead of waiting for the
    // next event.
    EntryChanges(const QString &folder, const QByteArray &name)
        : m_name(name)
        , m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A watch is added only on a working descriptor; otherwise m_watch stays -1 and isValid
        // reports false. IN_MOVED_TO marks a rename into the folder, IN_CREATE and IN_MODIFY mark
        // creation and writes.
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd,
                                        QFile::encodeName(folder).constData(),
                                        IN_MOVED_TO | IN_CREATE | IN_MODIFY);
    }
    // Closing the inotify descriptor also drops its watch.
    ~EntryChanges()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    EntryChanges(const EntryChanges &) = delete;
    EntryChanges &operator=(const EntryChanges &) = delete;
    bool isValid() const { return m_watch >= 0; }
    // The events so far (the system queues them before the call that made
    // them returns).
    int replaced() { return read(), m_replaced; }
    int writtenInPlace() { return read(), m_inPlace; }

private:
    void read()
    {
        // The buffer is aligned so that casting its bytes to inotify_event is valid.
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        // The loop ends when read returns 0, or -1 once nothing is queued on the nonblocking
        // descriptor.
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // Events about the folder itself carry no name (len 0). The name is zero padded,
                // so comparing it as a C string against m_name works.
                if (event->len > 0 && m_name == event->name) {
                    if (event->mask & IN_MOVED_TO)
                        ++m_replaced;
                    else
                        ++m_inPlace;
                }
                // Each record is its header plus len bytes of padded name, so the next record
                // starts right after the name.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }
    // The entry name inside the folder whose changes are counted.
    const QByteArray m_name;
    const int m_fd;
    int m_watch = -1;
    // Counts IN_MOVED_TO events on the name, that is, another file renamed over it.
    int m_replaced = 0;
    // Counts IN_CREATE and IN_MODIFY events on the name.
    int m_inPlace = 0;
};
} // namespace

// Qt Test runs the private slots in declaration order, and each *_data slot feeds rows to the slot
// of the same name.
class tst_Utilities : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function, so a failed test cannot leave a settings path,
    // address source or pinger to the next one.
    void cleanup()
    {
        AppSettings::setFilePath(QString());
        setAddressSourceForTest(nullptr);
        setPingerForTest(nullptr);
    }

    // --- GBK and hex -------------------------------------------------------
    void gbk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii unchanged") << "Cam 1-CH-2" << QByteArray("Cam 1-CH-2");
        QTest::newRow("chinese") << QString::fromUtf8("中文") << QByteArray("\xD6\xD0\xCE\xC4");
        // The QString keeps the embedded zero; the conversion stops there, so only "ab" comes out.
        QTest::newRow("cut at zero") << QString::fromUtf8("ab\0cd", 5) << QByteArray("ab");
        QTest::newRow("empty") << "" << QByteArray();
    }
    void gbk()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Without the codec the comparisons below would not test GBK at all.
        QVERIFY(gbkCodecAvailable());
        QCOMPARE(toGbkText(text), bytes);
        QCOMPARE(qstringToGbk(text), bytes);
        // The const char * overload reads its input as UTF-8 and must give the same bytes as the
        // QString overloads.
        QCOMPARE(toGbkText(text.toUtf8().constData()), bytes);
    }
    // A null pointer gives an empty array.
    void gbkOfNullText() { QCOMPARE(toGbkText(static_cast<const char *>(nullptr)), QByteArray()); }

    void hex_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("output");
        // Decoding stops at the 00 byte: 41 42 give "AB", the trailing 43 is ignored and the
        // result is 0.
        QTest::newRow("stops at zero byte")
                << QByteArray("41420043") << false << 16 << 0 << QByteArray("AB");
        QTest::newRow("either case") << QByteArray("4a4B") << false << 16 << 0 << QByteArray("JK");
        // Three bytes plus the terminating zero need a capacity of 4; the next row, with 3,
        // returns -2.
        QTest::newRow("exact fit") << QByteArray("414243") << false << 4 << 0 << QByteArray("ABC");
        QTest::newRow("one byte short") << QByteArray("414243") << false << 3 << -2 << QByteArray();
        // The first byte is zero, so the output is an empty string and a capacity of 1 holds just
        // the terminator.
        QTest::newRow("zero first") << QByteArray("0041") << false << 1 << 0 << QByteArray("");
        // -1 marks malformed input: empty, null, an odd digit count, a non-hex digit, a blank or a
        // sign.
        QTest::newRow("empty") << QByteArray("") << false << 16 << -1 << QByteArray();
        QTest::newRow("null") << QByteArray() << true << 16 << -1 << QByteArray();
        QTest::newRow("odd digit count") << QByteArray("414") << false << 16 << -1 << QByteArray();
        QTest::newRow("non-hex digit") << QByteArray("41zz") << false << 16 << -1 << QByteArray();
        QTest::newRow("blank inside") << QByteArray("41 42") << false << 16 << -1 << QByteArray();
        QTest::newRow("sign") << QByteArray("-1") << false << 16 << -1 << QByteArray();
    }
    void hex()
    {
        QFETCH(QByteArray, hex);
        QFETCH(bool, isNull);
        QFETCH(int, capacity);
        QFETCH(int, result);
        QFETCH(QByteArray, output);
        char out[32];
        // Filling with 'Q' makes any byte the decoder wrote visible.
        std::memset(out, 'Q', sizeof(out));
        QCOMPARE(hexToBytes(isNull ? nullptr : hex.constData(), out, static_cast<size_t>(capacity)),
                 result);
        if (result == 0) {
            // QByteArray(out) reads up to the first zero, so this also proves the terminator was
            // written.
            QCOMPARE(QByteArray(out), output);
        } else {
            QCOMPARE(QByteArray(out, sizeof(out)), QByteArray(sizeof(out), 'Q')); // untouched
        }
    }

    // --- channel names and kinds --------------------------------------------
    void channelNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("suffix");
        QTest::addColumn<QString>("device");
        // "-CH-" separates the device part from the channel number.
        QTest::newRow("channel") << QByteArray("Cam1-CH-3") << true << "Cam1";
        QTest::newRow("device") << QByteArray("Cam1") << false << "Cam1";
        // With a mark present, the device part is cut to 20 characters: 25 letters give the first
        // 20.
        QTest::newRow("long device part cut to 20")
                << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXY-CH-1") << true << "ABCDEFGHIJKLMNOPQRST";
        // Without the mark the name is not cut, even at 25 characters.
        QTest::newRow("long name without mark stays whole")
                << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXY") << false << "ABCDEFGHIJKLMNOPQRSTUVWXY";
        QTest::newRow("first mark counts")
                << QByteArray("127.0.0.9-CH-2-CH-3") << true << "127.0.0.9";
        QTest::newRow("mark at start") << QByteArray("-CH-1") << true << "";
        // The bytes are read as Latin-1, so each byte becomes one character.
        QTest::newRow("latin-1 bytes")
                << QByteArray("C\xE9m-CH-1") << true << QString::fromLatin1("C\xE9m");
    }
    void channelNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, suffix);
        QFETCH(QString, device);
        QCOMPARE(hasChannelSuffix(name.constData()), suffix);
        QCOMPARE(channelDeviceName(name.constData()), device);
    }
    void channelNamesOfNull()
    {
        QVERIFY(!hasChannelSuffix(nullptr));
        QCOMPARE(channelDeviceName(nullptr), QString());
        // channelKey joins the address, "-CH-" and the channel number.
        QCOMPARE(channelKey("127.0.0.9", 4), QString("127.0.0.9-CH-4"));
    }

    void kinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("channel");
        QTest::addColumn<bool>("cloudId");
        QTest::addColumn<bool>("camera");
        // The columns are code, single, channel, cloud id and camera. Codes 0 and 2 are single
        // cameras, 1 and 3 are channel recorders, and 2 and 3 are reached by cloud id.
        QTest::newRow("device by address") << 0 << true << false << false << true;
        QTest::newRow("recorder by address") << 1 << false << true << false << false;
        QTest::newRow("device by cloud id") << 2 << true << false << true << true;
        QTest::newRow("recorder by cloud id") << 3 << false << true << true << false;
        // Code 4 counts as a camera but passes none of the three record checks.
        QTest::newRow("code 4, listed as a camera") << 4 << false << false << false << true;
        QTest::newRow("video server") << 5 << false << false << false << false;
        QTest::newRow("decoder") << 7 << false << false << false << false;
    }
    void kinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, single);
        QFETCH(bool, channel);
        QFETCH(bool, cloudId);
        QFETCH(bool, camera);
        // The record helpers take a raw pointer, passed through get().
        auto record = std::make_shared<KindRecord>();
        record->kind = kindFromCode(kind);
        // Code to kind and back must give the same code.
        QCOMPARE(kindCode(record->kind), kind);
        QCOMPARE(isCameraKind(record->kind), camera);
        QCOMPARE(isSingleKind(record.get()), single);
        QCOMPARE(isChannelKind(record.get()), channel);
        QCOMPARE(isIdKind(record.get()), cloudId);
    }
    void kindsOfNull()
    {
        // Every record check answers false for a null record.
        const KindRecord *none = nullptr;
        QVERIFY(!isSingleKind(none));
        QVERIFY(!isChannelKind(none));
        QVERIFY(!isIdKind(none));
    }

    // --- subnets -------------------------------------------------------------
    void localSubnet_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("local");
        QTest::newRow("same first three numbers") << QByteArray("192.168.1.7") << true;
        QTest::newRow("other subnet") << QByteArray("192.168.10.7") << false;
        // A name without dots never matches.
        QTest::newRow("no dot") << QByteArray("localhost") << false;
        // An entry that fails to match does not end the search; this address matches the third
        // entry.
        QTest::newRow("second list entry") << QByteArray("127.0.3.200") << true;
    }
    void localSubnet()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, local);
        // The fixed 32-byte rows are the same shape getLocalAddresses fills. The "nodot" entry
        // matches nothing.
        const char list[3][32] = {"nodot", "192.168.1.20", "127.0.3.1"};
        QCOMPARE(isLocalSubnetAddress(address.constData(), list, 3), local);
    }
    void localSubnetOfNull()
    {
        const char list[1][32] = {"192.168.1.20"};
        QVERIFY(!isLocalSubnetAddress(nullptr, list, 1));
        // With a count of 0 no entry is checked, so the answer is false.
        QVERIFY(!isLocalSubnetAddress("192.168.1.7", list, 0));
    }

    void localAddressesFromSetting()
    {
        QTemporaryDir dir;
        // A quoted, comma-separated list. The second entry comes back without its leading blank.
        useIni(dir, "[Network]\nLocalAddresses=\"127.0.0.1, 127.0.4.2\"\n");
        char out[4][32] = {};
        // The return is the number of entries written, at most the capacity: 4 gives 2, 1 gives 1,
        // 0 gives 0.
        QCOMPARE(getLocalAddresses(out, 4), 2);
        QCOMPARE(QByteArray(out[0]), QByteArray("127.0.0.1"));
        QCOMPARE(QByteArray(out[1]), QByteArray("127.0.4.2"));
        QCOMPARE(getLocalAddresses(out, 1), 1);
        QCOMPARE(getLocalAddresses(out, 0), 0);
    }

    void freeAddresses_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<int>("max");
        QTest::addColumn<QStringList>("expected");
        // As the rows show, candidates run from host .254 of the /24 downwards, skipping the own
        // address. Here that is .254, so the list starts at .253 and max 2 stops it at .252.
        QTest::newRow("own .254: starts at .253") << "127.0.5.254" << QStringList() << QStringList()
                                                  << 2 << QStringList{"127.0.5.253", "127.0.5.252"};
        // A host that answers is in use, and one whose ping fails is not taken either, so .251 and
        // .250 come next.
        QTest::newRow("answering and failing hosts are not free")
                << "127.0.5.254" << QStringList{"127.0.5.253"} << QStringList{"127.0.5.252"} << 2
                << QStringList{"127.0.5.251", "127.0.5.250"};
        // With own .3, candidates go from .254 down to .1 without .3: 253 addresses, fewer than
        // max 300, so every one is returned.
        QTest::newRow("own in the middle is skipped")
                << "127.0.6.3" << QStringList() << QStringList() << 300 << [] {
                       QStringList all;
                       for (int host = 254; host >= 1; --host)
                           if (host != 3)
                               all << QStringLiteral("127.0.6.%1").arg(host);
                       return all;
                   }();
    }
    void freeAddresses()
    {
        QFETCH(QString, own);
        QFETCH(QStringList, answering);
        QFETCH(QStringList, failing);
        QFETCH(int, max);
        QFETCH(QStringList, expected);
        FakePinger pinger;
        // The fake pinger's answering set replies and its failing set reports an error; any other
        // address counts as silent.
        pinger.answering = QSet<QString>(answering.begin(), answering.end());
        pinger.failing = QSet<QString>(failing.begin(), failing.end());
        setPingerForTest(&pinger);
        quint32 from = 0;
        QVERIFY(parseIpv4(own, &from));
        // Mask 0xFFFFFF00 keeps the first three numbers, so the sweep stays inside the own /24.
        const QStringList found = collectFreeAddresses(
                sweepCandidates(from, 0xFFFFFF00u, 0, SweepDirection::Down, from), max);
        QCOMPARE(found, expected);
        // The own address is never pinged.
        QVERIFY(!pinger.asked().contains(own));
    }
    void pingGoesToThePinger()
    {
        FakePinger pinger;
        pinger.answering = {"127.0.0.1"};
        setPingerForTest(&pinger);
        // The address goes in network byte order. The pinger gives 0 for an answering host and 1
        // for a silent one.
        QCOMPARE(pingHost(qToBigEndian<quint32>(0x7F000001)), 0);
        QCOMPARE(pingHost(qToBigEndian<quint32>(0x7F000002)), 1);
    }

    // --- settings file, disk, folders ---------------------------------------
    void appTitle_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("title");
        // A null ini writes no file; only the path is set.
        QTest::newRow("no file") << QByteArray() << "Korvane";
        // An empty value leaves the title as it was.
        QTest::newRow("empty value") << QByteArray("[UI_CONFIG]\nAppTitle=\n") << "Korvane";
        QTest::newRow("set") << QByteArray("[UI_CONFIG]\nAppTitle=Site Monitor\n")
                             << "Site Monitor";
        // The value's bytes are read as UTF-8.
        QTest::newRow("utf-8") << QByteArray("[UI_CONFIG]\nAppTitle=Kamera \xC3\x87\n")
                               << QString::fromUtf8("Kamera Ç");
    }
    void appTitle()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, title);
        QTemporaryDir dir;
        if (ini.isNull())
            AppSettings::setFilePath(dir.filePath("korvane.ini"));
        else
            useIni(dir, ini);
        // g_appTitle is global: it is set first so a fallback is visible, and reset afterwards so
        // later tests see the default.
        g_appTitle = QStringLiteral("Korvane");
        loadAppTitle();
        QCOMPARE(g_appTitle, title);
        g_appTitle = QStringLiteral("Korvane");
    }

    void diskFree()
    {
        QTemporaryDir dir;
        qint64 gib = -1;
        QVERIFY(getDiskFreeGB(dir.path(), &gib));
        // Shifting the bytes by 30 gives whole GiB, rounded down; 5.5 GiB gives 5.
        const qint64 expected = QStorageInfo(dir.path()).bytesFree() >> 30;
        // A tolerance of 1 allows free space to change between the two readings.
        QVERIFY2(qAbs(gib - expected) <= 1, qPrintable(QString::number(gib)));
        qint64 untouched = 77;
        // For a missing folder the call fails and leaves the output as it was.
        QVERIFY(!getDiskFreeGB(dir.filePath("no/such/folder"), &untouched));
        QCOMPARE(untouched, qint64(77));
    }

    void folders()
    {
        QTemporaryDir dir;
        const QByteArray nested = dir.filePath("a/b/c").toUtf8();
        // Every missing level of a/b/c is created.
        QVERIFY(ensureDir(nested.constData()));
        QVERIFY(QFileInfo(QString::fromUtf8(nested)).isDir());
        QVERIFY(ensureDir(nested.constData())); // exists already
        const QString oldCurrent = QDir::currentPath();
        // A relative path resolves against the current directory, which is restored right away so
        // later tests are unaffected.
        QDir::setCurrent(dir.path());
        QVERIFY(ensureDir("rel/x"));
        QDir::setCurrent(oldCurrent);
        QVERIFY(QFileInfo(dir.filePath("rel/x")).isDir());
        QFile file(dir.filePath("plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Creation fails when a part of the path is a plain file.
        QVERIFY(!ensureDir(dir.filePath("plain/sub").toUtf8().constData()));
        QVERIFY(!ensureDir(nullptr));
    }

    void autoStartEntry()
    {
        QTemporaryDir config;
        const QByteArray old = qgetenv("XDG_CONFIG_HOME");
        // The autostart entry is written under XDG_CONFIG_HOME, so pointing it at a temporary
        // folder keeps the real one untouched.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        setAutoStart();
        QFile entry(config.filePath("autostart/Korvane.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        // The program path in Exec is quoted, so blanks in it survive.
        QVERIFY2(text.contains("Exec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\""),
                 text.constData());
        removeAutoStart();
        QVERIFY(!QFile::exists(entry.fileName()));
        removeAutoStart(); // nothing left to remove
        // The old value is restored for the tests that follow.
        qputenv("XDG_CONFIG_HOME", old);
    }

    // --- watchdog ------------------------------------------------------------
    void watchdogCommand()
    {
        // The watchdog program is an absolute path ending in Wendrel.
        QVERIFY(QDir::isAbsolutePath(watchdogProgram()));
        QVERIFY(watchdogProgram().endsWith("/Wendrel"));
        // The watchdog gets only the client's own file name as its argument.
        QCOMPARE(watchdogArguments(),
                 QStringList{QFileInfo(QCoreApplication::applicationFilePath()).fileName()});
    }

    void watchdogStopEndsOnlyTheOneWeStarted()
    {
        QTemporaryDir folder;
        QFile script(folder.filePath("Wendrel"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script sleeps for 60 s, so the started processes can be observed while they live.
        script.write("#!/bin/sh\nexec sleep 60\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        // KORVANE_APP_DIR is the folder where watchdogProgram looks for Wendrel.
        qputenv("KORVANE_APP_DIR", folder.path().toUtf8());

        QProcess stranger; // another "Wendrel" on the machine, not ours
        // The same program is started outside startWatchdog; stopWatchdog must leave it running.
        stranger.start(folder.filePath("Wendrel"), QStringList());
        QVERIFY(stranger.waitForStarted());

        startWatchdog();
        // runningWatchdogPids lists only the process the client started, not the stranger.
        const QList<qint64> ours = runningWatchdogPids();
        QCOMPARE(ours.size(), 1);
        QVERIFY(ours.first() != stranger.processId());
        // The main window's later start leaves ours alone and starts no second one.
        startWatchdog();
        QCOMPARE(runningWatchdogPids(), ours);

        // After the stop, no pid of ours remains and the stranger still runs.
        stopWatchdog();
        QVERIFY(runningWatchdogPids().isEmpty());
        QCOMPARE(stranger.state(), QProcess::Running);
        // The stranger would otherwise sleep on for 60 s after the test.
        stranger.kill();
        stranger.waitForFinished();
        qunsetenv("KORVANE_APP_DIR");
    }

    void watchdogMissingProgram()
    {
        QTemporaryDir empty;
        qputenv("KORVANE_APP_DIR", empty.path().toUtf8());
        startWatchdog(); // fails quietly
        // Without the program nothing is started, and stopping then has nothing to end.
        QVERIFY(runningWatchdogPids().isEmpty());
        stopWatchdog();
        qunsetenv("KORVANE_APP_DIR");
    }

    // --- administrator password ---------------------------------------------
    void adminPasswordDefault_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Only the exact shipped default is accepted; one digit off, empty or one extra digit all
        // fail.
        QTest::newRow("shipped default") << "907381" << true;
        QTest::newRow("wrong") << "907382" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("longer") << "9073810" << false;
    }
    void adminPasswordDefault()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        // The path is set but no file exists, which counts as the default password.
        AppSettings::setFilePath(dir.filePath("korvane.ini"));
        QVERIFY(adminPasswordIsDefault());
        QCOMPARE(verifyAdminPassword(typed), accepted);
    }
    void adminPasswordChanged()
    {
        QTemporaryDir dir;
        // A plain AdminPassword entry is checked case-sensitively and replaces the default.
        useIni(dir, "[Security]\nAdminPassword=Secret1\n");
        QVERIFY(verifyAdminPassword("Secret1"));
        QVERIFY(!verifyAdminPassword("secret1"));
        QVERIFY(!verifyAdminPassword("907381"));

        // After setting, only the new password works; the earlier plain value no longer does.
        QVERIFY(setAdminPassword("N3w-Pass"));
        QVERIFY(!adminPasswordIsDefault());
        QVERIFY(verifyAdminPassword("N3w-Pass"));
        QVERIFY(!verifyAdminPassword("n3w-pass"));
        QVERIFY(!verifyAdminPassword("Secret1"));
        QFile ini(dir.filePath("korvane.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray stored = ini.readAll();
        // The file keeps neither the new nor the old password in plain text.
        QVERIFY2(!stored.contains("N3w-Pass") && !stored.contains("Secret1"), stored.constData());
        // An empty password is refused.
        QVERIFY(!setAdminPassword(QString()));
    }
    void adminPasswordDamagedEntryLetsNobodyIn()
    {
        QTemporaryDir dir;
        // An unreadable hash entry lets no password in, not even the default or an empty one.
        useIni(dir, "[Security]\nAdminPasswordHash=garbage\n");
        QVERIFY(!verifyAdminPassword("907381"));
        QVERIFY(!verifyAdminPassword(""));
    }

    // --- settings file -------------------------------------------------------
    // A write or removal changes the key's line only; comments, blank lines and
    // the order of the file stay.
    void settingsWritesKeepTheFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("op"); // set, private, remove
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        // The shipped layout, with a key present only as a commented-out line under [Record].
        const QByteArray shipped = "[Network]\nLocalAddresses=127.0.0.1\n\n[Security]\n"
                                   "DefaultDevicePassword=admin123\n\n[Record]\n"
                                   "; Folders new record strategies may save to.\n"
                                   ";StorageRoots=/srv/record1,/srv/record2\n";
        // The new key goes under the section's last key, before the blank line that ends it.
        QTest::newRow("the first start's key in its section")
                << shipped << "private"
                << "Security/DatabaseKey"
                << QByteArray("[Network]\nLocalAddresses=127.0.0.1\n\n[Security]\n"
                              "DefaultDevicePassword=admin123\nDatabaseKey=V\n\n[Record]\n"
                              "; Folders new record strategies may save to.\n"
                              ";StorageRoots=/srv/record1,/srv/record2\n");
        // A key that appears only in a comment is new: it is added after the comments at the end
        // of [Record], and the comments stay.
        QTest::newRow("a key under the comments")
                << shipped << "set"
                << "Record/StorageRoots" << shipped + "StorageRoots=V\n";
        // A missing section is appended after a blank line.
        QTest::newRow("a new section at the end")
                << shipped << "set"
                << "Language/Current" << shipped + "\n[Language]\nCurrent=V\n";
        QTest::newRow("a changed key keeps its place and the comment above it")
                << QByteArray("[Security]\n; set by the client\nAdminPasswordHash=old\n"
                              "AdminPassword=907381\n")
                << "set"
                << "Security/AdminPasswordHash"
                << QByteArray("[Security]\n; set by the client\nAdminPasswordHash=V\n"
                              "AdminPassword=907381\n");
        // Only the removed key's line goes; the comment above it stays and now stands over the
        // next key.
        QTest::newRow("a removed key takes only its line")
                << QByteArray("[Security]\n; the shipped default\nAdminPassword=907381\n"
                              "AdminPasswordHash=x\n\n[Log]\nPort=3000\n")
                << "remove"
                << "Security/AdminPassword"
                << QByteArray("[Security]\n; the shipped default\nAdminPasswordHash=x\n\n[Log]\n"
                              "Port=3000\n");
        // Of duplicate lines the first takes the value and later ones are dropped; the comment
        // between them stays.
        QTest::newRow("a key written twice keeps one line")
                << QByteArray("[Log]\nPort=1\n; later\nPort=2\n") << "set"
                << "Log/Port" << QByteArray("[Log]\nPort=V\n; later\n");
        // New lines take the file's CR LF endings.
        QTest::newRow("CR LF lines stay CR LF")
                << QByteArray("[Log]\r\n; port\r\nPort=1\r\n") << "set"
                << "Log/Level" << QByteArray("[Log]\r\n; port\r\nPort=1\r\nLevel=V\r\n");
        // A comment right above a section header belongs to that section, so the new key goes
        // above it.
        QTest::newRow("a new key under its section's last key, not under the next one's comment")
                << QByteArray("[Network]\nLocalAddresses=127.0.0.1\n\n; the store\n[Security]\n"
                              "DatabaseKey=00\n")
                << "set"
                << "Network/SearchTarget"
                << QByteArray("[Network]\nLocalAddresses=127.0.0.1\nSearchTarget=V\n\n; the store\n"
                              "[Security]\nDatabaseKey=00\n");
        QTest::newRow("a new key under the comments right below a section's header")
                << shipped + "\n; the operator's language\n[Language]\nCurrent=en\n"
                << "set"
                << "Record/StorageRoots"
                << shipped + "StorageRoots=V\n\n; the operator's language\n[Language]\nCurrent=en\n";
    }
    void settingsWritesKeepTheFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, op);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        useIni(dir, before);
        // setPrivateValue reports success; setValue and remove return nothing that is checked
        // here.
        if (op == "set")
            AppSettings::setValue(key, "V");
        else if (op == "private")
            QVERIFY(AppSettings::setPrivateValue(key, "V"));
        else
            AppSettings::remove(key);
        QFile ini(AppSettings::filePath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), after);
        // The value read back must match what was written, or be absent after a removal.
        QCOMPARE(AppSettings::value(key), op == "remove" ? QVariant() : QVariant("V"));
        // A private value leaves the file unreadable to group and others.
        if (op == "private")
            QCOMPARE(int(QFile::permissions(ini.fileName())
                         & (QFileDevice::ReadGroup | QFileDevice::ReadOther)),
                     0);
    }

    // A write replaces the file once, whole, keeping its mode (and the link
    // that names it): at no moment is another version on disk, so a client
    // killed while it writes leaves the old file or the new one.
    void settingsWriteReplacesTheFileOnce_data()
    {
        QTest::addColumn<QString>("op"); // set, private, remove
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("linked");
        QTest::newRow("a changed key") << "set"
                                       << "Log/Port" << false;
        QTest::newRow("a new key") << "set"
                                   << "Log/Level" << false;
        QTest::newRow("a new section") << "set"
                                       << "Language/Current" << false;
        QTest::newRow("a removed key") << "remove"
                                       << "Log/Port" << false;
        QTest::newRow("a secret") << "private"
                                  << "Security/DatabaseKey" << false;
        QTest::newRow("a key written as QSettings writes the file") << "set"
                                                                    << "Log/Deep/Port" << false;
        QTest::newRow("through a link") << "set"
                                        << "Log/Port" << true;
    }
    void settingsWriteReplacesTheFileOnce()
    {
        QFETCH(QString, op);
        QFETCH(QString, key);
        QFETCH(bool, linked);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        // Linked: the real file sits in a subfolder and the settings path is a symbolic link to
        // it.
        const QString real = dir.filePath(linked ? "real/korvane.ini" : "korvane.ini");
        QFile file(real);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Log]\n; where the lines go\nPort=3000\n\n[Security]\nDatabaseKey=00\n");
        file.close();
        // Starting at 0640 shows whether a write keeps the mode; a private write must leave 0600.
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
        const QString path = dir.filePath("korvane.ini");
        if (linked)
            QVERIFY(QFile::link(real, path));
        AppSettings::setFilePath(path);

        // The folder of the real file is watched, since that is where the entry must be replaced.
        EntryChanges changes(QFileInfo(real).path(), "korvane.ini");
        QVERIFY(changes.isValid());
        if (op == "set")
            AppSettings::setValue(key, "V");
        else if (op == "private")
            QVERIFY(AppSettings::setPrivateValue(key, "V"));
        else
            AppSettings::remove(key);
        // Exactly one rename over the entry and no creation or write under its name means the new
        // content was written elsewhere and moved in whole.
        QCOMPARE(changes.replaced(), 1);
        QCOMPARE(changes.writtenInPlace(), 0);
        QCOMPARE(AppSettings::value(key), op == "remove" ? QVariant() : QVariant("V"));
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), op == "private" ? 0600 : 0640);
        QCOMPARE(QFileInfo(path).isSymLink(), linked);
        // No file is left beside it.
        QCOMPARE(QFileInfo(real).dir().entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"korvane.ini"});
    }
    // Rewrites of one length follow each other within a clock tick (in
    // memory, where a write takes less); each is read back, not what was
    // read before it.
    void settingsReadBackAfterQuickRewrites()
    {
        // /dev/shm is a memory file system, where back-to-back writes are fast enough to fall
        // within one clock tick.
        const QString shm = QStringLiteral("/dev/shm");
        if (!QFileInfo(shm).isWritable())
            QSKIP("no memory file system at /dev/shm");
        QTemporaryDir dir(shm + "/korvane-XXXXXX");
        QVERIFY(dir.isValid());
        const QByteArray tmp = qgetenv("TMPDIR");
        // Pointing TMPDIR at the same memory folder keeps every file the writes touch inside it.
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        // The guard restores TMPDIR even when a failed comparison returns early.
        const auto restore = qScopeGuard([&] {
            if (tmp.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", tmp);
        });
        useIni(dir, "[Log]\n; where the lines go\nPort=3000\n");
        for (int i = 0; i < 100; ++i) {
            // Alternating 3000 and 3001 keeps the file the same length, so only the content tells
            // the rewrites apart.
            const QString port = QString::number(3000 + i % 2);
            AppSettings::setValue("Log/Port", port);
            QCOMPARE(AppSettings::value("Log/Port").toString(), port);
        }
    }

    // --- time zones ----------------------------------------------------------
    void timeZoneTables()
    {
        // Minutes count from GMT-12:00: entry 0 has 0, and in the whole-hours table entry 12, at
        // 720, is GMT.
        QCOMPARE(g_timeZones[0].minutes, 0);
        QCOMPARE(g_timeZones[0].name, QString("(GMT-12:00)On the west, Eniwetok"));
        // 1500 minutes is 25 hours after GMT-12:00, that is GMT+13.
        QCOMPARE(g_timeZones[33].minutes, 1500);
        // An entry with minutes -1 and an empty name ends the table after 34 entries.
        QCOMPARE(g_timeZones[34].minutes, -1);
        QVERIFY(g_timeZones[34].name.isEmpty());
        QCOMPARE(g_timeZonesWholeHours[25].minutes, -1);
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(g_timeZonesWholeHours[i].minutes, i * 60);
            // Only entry 12 starts with "(GMT)", without an offset.
            QVERIFY(g_timeZonesWholeHours[i].name.startsWith(i == 12 ? "(GMT)" : "(GMT"));
        }
        // The offsets rise strictly, so the table is sorted.
        for (int i = 1; i < 34; ++i)
            QVERIFY(g_timeZones[i].minutes > g_timeZones[i - 1].minutes);
    }
};

// QTEST_MAIN creates the application object and runs the test slots.
QTEST_MAIN(tst_Utilities)
#include "tst_Utilities.moc"
