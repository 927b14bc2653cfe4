// "Change user" ends the program with 777 and the fresh copy it starts gets
// past the single-instance guard (the old copy has released it by then).
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

class tst_ChangeUserRestart : public QObject
{
    Q_OBJECT

    static int lines(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

private slots:
    void freshCopyStarts()
    {
        QTemporaryDir dir;
        const QString marker = dir.path() + "/copies";
        QProcess first;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RESTART_HELPER_NAME", "restart" + QUuid::createUuid().toString(QUuid::Id128));
        env.insert("RESTART_MARKER", marker);
        first.setProcessEnvironment(env);
        first.start(QCoreApplication::applicationDirPath() + "/restart_helper", QStringList());
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        // main returns 777; a Linux exit status keeps its low 8 bits.
        QCOMPARE(first.exitCode(), 777 & 0xFF);
        // The fresh copy runs detached: wait for its line.
        QTRY_COMPARE_WITH_TIMEOUT(lines(marker), 2, 20000);
    }
};

QTEST_GUILESS_MAIN(tst_ChangeUserRestart)
#include "tst_ChangeUserRestart.moc"
