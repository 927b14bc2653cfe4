/*
 * Checks the log writer, which sends each line as one UDP datagram to a loopback port.
 * initTestCase binds a listener to a free port and points the writer at it. init sets the level
 * mask back to 27 before every test function, because levelMask changes it. The tests cover the
 * default category filters, the line format, cutting of long messages, the level mask, forwarding
 * of Qt messages, and reading the port from the settings file.
 */
#include "common/AppSettings.h"
#include "common/LogCategories.h"
#include "common/LogWriter.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

// The log writer sends each line as one datagram to 127.0.0.1:<port>; the
// test listens on a free loopback port of its own.
class tst_LogWriter : public QObject
{
    Q_OBJECT

    QUdpSocket m_listener;

    // Reads exactly the pending datagram's size. An empty array after 5 s with nothing received
    // makes the following comparison fail instead of hanging.
    QByteArray nextDatagram()
    {
        if (!m_listener.hasPendingDatagrams() && !m_listener.waitForReadyRead(5000))
            return QByteArray();
        QByteArray datagram(static_cast<int>(m_listener.pendingDatagramSize()), '\0');
        m_listener.readDatagram(datagram.data(), datagram.size());
        return datagram;
    }
    // The message part: what follows the first comma, without the line feed.
    static QByteArray messageOf(const QByteArray &line)
    {
        // For "[Korvane]:...,probe\n", this takes from after the comma and drops the last byte,
        // giving "probe". With no comma, indexOf gives -1, and the whole line comes back minus its
        // last byte.
        const int comma = line.indexOf(',');
        return line.mid(comma + 1, line.size() - comma - 2);
    }

private slots:
    // The client's categories print no debug lines unless a rule asks for
    // them; information and warnings get through.
    void debugLinesOnlyWhenAsked()
    {
        const QLoggingCategory *categories[] = {&lcCommon(),
                                                &lcStore(),
                                                &lcMedia(),
                                                &lcDevice(),
                                                &lcLive(),
                                                &lcPlaywin(),
                                                &lcDevMgmt(),
                                                &lcRecording(),
                                                &lcDevConfig(),
                                                &lcRemoteCfg(),
                                                &lcNvrConfig(),
                                                &lcShell()};
        // Rules from the environment would override the defaults checked here.
        if (!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
            QSKIP("logging rules given by the environment");
        for (const QLoggingCategory *c : categories) {
            QVERIFY2(!c->isDebugEnabled(), c->categoryName());
            QVERIFY2(c->isInfoEnabled() && c->isWarningEnabled(), c->categoryName());
        }
        // A rule for one category turns on only that one. An empty rule set removes it again.
        QLoggingCategory::setFilterRules(QStringLiteral("korvane.devconfig.debug=true"));
        QVERIFY(lcDevConfig().isDebugEnabled());
        QVERIFY(!lcShell().isDebugEnabled());
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!lcDevConfig().isDebugEnabled());
    }
    void initTestCase()
    {
        // Port 0 lets the system pick a free port. The writer is then pointed at it.
        QVERIFY(m_listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
        setLogPort(m_listener.localPort());
    }
    void init() { setLogLevel(27); }

    void lineFormat()
    {
        const QDateTime before = QDateTime::currentDateTime();
        writeLog(0, "hello %d %s", 42, "world");
        const QByteArray line = nextDatagram();
        // The format is [Korvane]:MM-DD hh:mm:ss:mmm, then a comma and the formatted message.
        static const QRegularExpression format(QStringLiteral(
                "^\\[Korvane\\]:(\\d\\d)-(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d):(\\d\\d\\d),hello 42 world\\n$"));
        const QRegularExpressionMatch match = format.match(QString::fromLatin1(line));
        QVERIFY2(match.hasMatch(), line.constData());
        const QDateTime after = QDateTime::currentDateTime();
        // The stamp carries no year, so it is taken from before. Accepting the date before or
        // after the write keeps a midnight rollover from failing the test.
        const QDate stamped(
                before.date().year(), match.captured(1).toInt(), match.captured(2).toInt());
        QVERIFY(stamped == before.date() || stamped == after.date());
    }

    void longMessageIsCut()
    {
        const QByteArray text(20000, 'x');
        writeLog(0, "%s", text.constData());
        const QByteArray line = nextDatagram();
        QVERIFY(line.endsWith('\n'));
        // A 20000-byte message comes out as 10599 bytes, still followed by the line feed.
        QCOMPARE(messageOf(line).size(), 10599);
    }

    // Going by the rows, mask n passes levels up to n. A line level is taken modulo 32, so 33
    // tests bit 1 and -1 tests bit 31. A mask over 31 opens every level, and a negative mask
    // silences level 0.
    void levelMask_data()
    {
        QTest::addColumn<int>("maskLevel");
        QTest::addColumn<int>("lineLevel");
        QTest::addColumn<bool>("sent");
        QTest::newRow("start mask, level 27") << 27 << 27 << true;
        QTest::newRow("start mask, level 28") << 27 << 28 << false;
        QTest::newRow("library mask, level 8") << 8 << 8 << true;
        QTest::newRow("library mask, level 9") << 8 << 9 << false;
        QTest::newRow("library mask, level 33 tests bit 1") << 8 << 33 << true;
        QTest::newRow("negative silences level 0") << -1 << 0 << false;
        QTest::newRow("40 enables level 31") << 40 << 31 << true;
        QTest::newRow("level -1 tests bit 31") << 30 << -1 << false;
    }
    void levelMask()
    {
        QFETCH(int, maskLevel);
        QFETCH(int, lineLevel);
        QFETCH(bool, sent);
        // Mask 31 passes level 0, so the marker always arrives. A probe that was not sent then
        // shows up as the marker coming first, with no timeout to wait out.
        QCOMPARE(setLogLevel(maskLevel), 0);
        writeLog(lineLevel, "probe");
        setLogLevel(31);
        writeLog(0, "marker");
        const QByteArray first = nextDatagram();
        if (sent) {
            QCOMPARE(messageOf(first), QByteArray("probe"));
            QCOMPARE(messageOf(nextDatagram()), QByteArray("marker"));
        } else {
            QCOMPARE(messageOf(first), QByteArray("marker"));
        }
    }

    void qtMessagesAreForwarded()
    {
        installQtMessageForwarding();
        installQtMessageForwarding(); // twice does not loop
        QLoggingCategory category("korvane.test");
        qCWarning(category, "disk %d full", 3);
        // A forwarded message reads "<category>: <text>".
        QCOMPARE(messageOf(nextDatagram()), QByteArray("korvane.test: disk 3 full"));
        // Restores Qt's default handler, so later messages are no longer forwarded.
        qInstallMessageHandler(nullptr);
    }

    void portComesFromSettings_data()
    {
        QTest::addColumn<QString>("iniText");
        QTest::addColumn<int>("port");
        // A missing key, a value that is not a number, or a port above 65535 all fall back to
        // 3000.
        QTest::newRow("set") << "[Log]\nPort=45123\n" << 45123;
        QTest::newRow("missing") << "" << 3000;
        QTest::newRow("nonsense") << "[Log]\nPort=abc\n" << 3000;
        QTest::newRow("out of range") << "[Log]\nPort=70000\n" << 3000;
    }
    void portComesFromSettings()
    {
        QFETCH(QString, iniText);
        QFETCH(int, port);
        QTemporaryDir dir;
        QFile ini(dir.filePath("korvane.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(iniText.toUtf8());
        ini.close();
        AppSettings::setFilePath(ini.fileName());
        loadLogSettings();
        QCOMPARE(int(logPort()), port);
        // Clears the settings path and points the writer back at the listener, since
        // loadLogSettings replaced the port.
        AppSettings::setFilePath(QString());
        setLogPort(m_listener.localPort());
    }
};

QTEST_GUILESS_MAIN(tst_LogWriter)
#include "tst_LogWriter.moc"
