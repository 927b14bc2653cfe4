// The crash log's line format, level threshold and length limit.
#include "watchdog/CrashLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class tst_CrashLog : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh temporary folder as its working folder, since content() reads
    // kCrashLogName from that folder, so the log must be written there.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }
    // Moves off the temporary folder so that it is not the working folder when the next init()
    // replaces and deletes it.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    void linesCarryLocalTimeStamp()
    {
        writeCrashLog(0, "Wendrel kill the process g_ProcessName:%s id:%d\n", "Korvane", 42);
        // A write of only a line feed still gets a stamp, so the expected second line is the
        // 20-byte stamp with its trailing space and nothing after it.
        writeCrashLog(0, "\n");
        const QByteArray log = content();
        const QRegularExpression re(QStringLiteral(
                "^(\\d{4})/(\\d\\d)/(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d) Wendrel kill the process "
                "g_ProcessName:Korvane id:42\\n\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d \\n$"));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(log));
        QVERIFY2(m.hasMatch(), log);
        const QDateTime stamp(
                QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
        // The stamp is read as local time and must be within two minutes of the local clock now.
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) < 120);
    }

    void levelAboveThresholdOpensButDoesNotWrite()
    {
        writeCrashLog(1, "Sleep 5s\n");
        QVERIFY(QFile::exists(kCrashLogName));
        QCOMPARE(content(), QByteArray());
    }

    void longLineIsCutAndLosesItsLineFeed()
    {
        const QByteArray longText(300, 'x');
        writeCrashLog(0, "%s\n", longText.constData());
        writeCrashLog(0, "next\n");
        const QByteArrayList lines = content().split('\n');
        QCOMPARE(lines.size(), 2);
        // The 300-byte write keeps 199 bytes and no line feed, so the next write's 20-byte stamp
        // and its 4-byte "next" land on the same line: 199 + 20 + 4 = 223.
        QCOMPARE(lines.at(0).size(), 199 + 4 + 20); // cut line, then the next line's stamp and text
        QVERIFY(lines.at(0).endsWith(" next"));
        // The line feed after "next" leaves an empty last element, which is why there are exactly
        // two.
        QVERIFY(lines.at(1).isEmpty());
    }

private:
    QByteArray content() const
    {
        QFile file(m_dir->filePath(kCrashLogName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(tst_CrashLog)
#include "tst_CrashLog.moc"
