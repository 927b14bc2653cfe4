// The per-day minute map "record.idx".
#include "recording/RecordIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray stored(const QString &folder)
{
    QFile file(folder + "record.idx");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_RecordIndex : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void shortFileIsPadded();
    void rewrittenOnlyWhenChanged();
};

void tst_RecordIndex::marks_data()
{
    QTest::addColumn<QList<QDateTime>>("marks");
    QTest::addColumn<QList<int>>("recorded");
    const QDate day(2025, 3, 1);
    QTest::newRow("first and last minute")
            << QList<QDateTime>{QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59))}
            << QList<int>{0, 1439};
    QTest::newRow("from 10:15 on")
            << QList<QDateTime>{QDateTime(day, QTime(10, 15)), QDateTime(day, QTime(10, 16, 30))}
            << QList<int>{615, 616};
    // Frames written just after midnight into yesterday's folder (until the
    // next key frame opens today's) mark nothing there, not yesterday 00:00.
    QTest::newRow("after midnight, yesterday's folder")
            << QList<QDateTime>{QDateTime(day, QTime(23, 59)),
                                QDateTime(day.addDays(1), QTime(0, 0, 5))}
            << QList<int>{1439};
    QTest::newRow("a day before") << QList<QDateTime>{QDateTime(day.addDays(-1), QTime(12, 0))}
                                  << QList<int>{};
}

void tst_RecordIndex::marks()
{
    QFETCH(QList<QDateTime>, marks);
    QFETCH(QList<int>, recorded);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/20250301/";
    QVERIFY(QDir().mkpath(folder));
    RecordIndex index;
    index.open(folder, QDate(2025, 3, 1));
    for (const QDateTime &t : marks)
        index.mark(t);
    QByteArray expected(RecordIndex::kMinutes, 'C');
    for (int m : recorded)
        expected[m] = 'A';
    if (recorded.isEmpty())
        QVERIFY(!QFile::exists(folder + "record.idx"));
    else
        QCOMPARE(stored(folder), expected);
    QCOMPARE(RecordIndex::read(folder), expected);
}

void tst_RecordIndex::shortFileIsPadded()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QByteArray old(1000, 'C');
    old[10] = 'A';
    old[999] = 'B';
    {
        QFile file(folder + "record.idx");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QCOMPARE(RecordIndex::read(folder).left(1000), old);
    QCOMPARE(RecordIndex::read(folder).mid(1000), QByteArray(440, 'C'));
    RecordIndex index;
    index.open(folder, QDate(2025, 3, 1));
    // Minute 10 is already marked: the short file is still written in full.
    QVERIFY(index.mark(QDateTime(QDate(2025, 3, 1), QTime(0, 10))));
    const QByteArray now = stored(folder);
    QCOMPARE(now.size(), RecordIndex::kMinutes);
    QCOMPARE(now.left(1000), old);
    QCOMPARE(now.mid(1000), QByteArray(440, 'C'));
}

void tst_RecordIndex::rewrittenOnlyWhenChanged()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    RecordIndex index;
    index.open(folder, QDate(2025, 3, 1));
    QVERIFY(index.mark(QDateTime(QDate(2025, 3, 1), QTime(9, 0))));
    QFile::remove(folder + "record.idx");
    // Same minute again: nothing changed, nothing written.
    QVERIFY(index.mark(QDateTime(QDate(2025, 3, 1), QTime(9, 0, 30))));
    QVERIFY(!QFile::exists(folder + "record.idx"));
    QVERIFY(index.mark(QDateTime(QDate(2025, 3, 1), QTime(9, 1))));
    QCOMPARE(stored(folder).count('A'), 2);
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"record.idx"});
}

QTEST_GUILESS_MAIN(tst_RecordIndex)
#include "tst_RecordIndex.moc"
