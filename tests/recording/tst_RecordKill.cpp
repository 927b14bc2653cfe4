// A client killed (SIGKILL) while it records loses at most the last 2 s: every
// file it wrote plays up to within 2 s of the kill (libavformat and the device
// library's reader), and the day's minute map holds the minute.
#include "RecordSim.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class tst_RecordKill : public QObject
{
    Q_OBJECT

private slots:
    void everyFilePlaysUpToTheKill();
};

void tst_RecordKill::everyFilePlaysUpToTheKill()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationDirPath() + "/record_kill_helper", {root.path()});
    QVERIFY(helper.waitForStarted());

    QMap<QString, double> firstKey; // day folder -> sender time of the first key frame
    bool ready = false;
    QElapsedTimer timer;
    timer.start();
    while (!ready && timer.elapsed() < 60000 && helper.state() == QProcess::Running) {
        helper.waitForReadyRead(200);
        while (helper.canReadLine()) {
            const QByteArray line = helper.readLine().trimmed();
            const QList<QByteArray> parts = line.split(' ');
            if (parts.value(0) == "first" && parts.size() == 3)
                firstKey.insert(QString::fromUtf8(parts[1]), parts[2].toDouble());
            else if (line == "ready")
                ready = true;
        }
    }
    QVERIFY2(ready, "the helper did not start recording");
    QCOMPARE(firstKey.size(), 3);
    // Recording for a while: every file already plays three seconds.
    QVERIFY(QTest::qWaitFor(
            [&] {
                for (auto it = firstKey.constBegin(); it != firstKey.constEnd(); ++it) {
                    const QStringList files = recordsim::recordFiles(it.key());
                    qint64 lastMs = 0;
                    if (files.size() != 1
                        || !recordsim::playsWithLibavformat(files.first(), &lastMs, nullptr, true)
                        || lastMs < 3000)
                        return false;
                }
                return true;
            },
            60000));
    const qint64 killMs = QDateTime::currentMSecsSinceEpoch();
    ::kill(pid_t(helper.processId()), SIGKILL);
    QVERIFY(helper.waitForFinished(10000));

    for (auto it = firstKey.constBegin(); it != firstKey.constEnd(); ++it) {
        const QStringList files = recordsim::recordFiles(it.key());
        QCOMPARE(files.size(), 1);
        qint64 lastMs = 0;
        QString why;
        QVERIFY2(recordsim::playsWithLibavformat(files.first(), &lastMs, &why, true),
                 qPrintable(files.first() + ": " + why));
        QVERIFY2(recordsim::framesWithLibrary(files.first()) > 0, qPrintable(files.first()));
        const qint64 lost = killMs - qint64(it.value()) - lastMs;
        qInfo("%s: the file ends %lld ms before the kill",
              qPrintable(files.first()),
              static_cast<long long>(lost));
        QVERIFY2(lost <= 2000, qPrintable(QString("%1 ms lost").arg(lost)));
        const QByteArray minutes = RecordIndex::read(it.key());
        QVERIFY(minutes.contains('A'));
        QCOMPARE(QFileInfo(it.key() + "record.idx").size(), qint64(RecordIndex::kMinutes));
    }
}

QTEST_GUILESS_MAIN(tst_RecordKill)
#include "tst_RecordKill.moc"
