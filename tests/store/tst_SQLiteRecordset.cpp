// SQLiteRecordset's reading rules and SQLiteDatabase's open and busy handling.
#include "common/AppSettings.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <thread>

class TestSQLiteRecordset : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        // All slots share one database. Table "wide" has 15 columns, c0 to c14, and one row in
        // which only c0 is set.
        m_db = SQLiteDatabase::openOrCreate(m_dir.filePath("rs.db"));
        QVERIFY(m_db);
        QCOMPARE(
                m_db->execSQL(
                        "CREATE TABLE wide(c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14)"),
                0);
        QCOMPARE(m_db->execSQL("INSERT INTO wide(c0) VALUES(1)"), 0);
    }

    void getInt_data()
    {
        // Values are bound as text, so getInt has to convert them. It takes an optional sign after
        // leading blanks and the digits that follow: "  -42x" gives −42 and "abc" gives 0.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits then letters") << QByteArray("12ab") << 12;
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("letters") << QByteArray("abc") << 0;
        QTest::newRow("blanks and sign") << QByteArray("  -42x") << -42;
        QTest::newRow("plus sign") << QByteArray("+7") << 7;
    }

    void getInt()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        auto rs = m_db->query("SELECT ?", {text.toStdString()});
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->getInt(0), value);
        // getString returns the exact bound text, so the conversion leaves the stored value
        // unchanged.
        QCOMPARE(QByteArray(rs->getString(0)), text);
    }

    void columnAccess_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("valid");
        // Columns 0 to 14 exist. For 15 and −1 the name and text come back null and getInt gives
        // 0.
        QTest::newRow("first") << 0 << true;
        QTest::newRow("last") << 14 << true;
        QTest::newRow("one past") << 15 << false;
        QTest::newRow("negative") << -1 << false;
    }

    void columnAccess()
    {
        QFETCH(int, column);
        QFETCH(bool, valid);
        auto rs = m_db->query("SELECT * FROM wide");
        QCOMPARE(rs->columnName(column) != nullptr, valid);
        QCOMPARE(rs->getString(column) != nullptr, valid);
        if (!valid)
            QCOMPARE(rs->getInt(column), 0);
        else
            QCOMPARE(QByteArray(rs->columnName(column)),
                     QByteArray("c") + QByteArray::number(column));
    }

    void walkingRows_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<int>("rows");
        QTest::newRow("no rows") << QByteArray("SELECT * FROM wide WHERE c0 = 99") << 0;
        QTest::newRow("one row") << QByteArray("SELECT 1") << 1;
        QTest::newRow("three rows")
                << QByteArray("SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3") << 3;
        // A failing statement still yields a recordset object, just one with no rows.
        QTest::newRow("failed query") << QByteArray("SELECT * FROM missing_table") << 0;
    }

    void walkingRows()
    {
        QFETCH(QByteArray, sql);
        QFETCH(int, rows);
        auto rs = m_db->query(sql.constData());
        QVERIFY(rs);
        QCOMPARE(rs->rowCount(), rows);
        int seen = 0;
        // The rows hold 1, 2 and 3, so each value equals the running count.
        for (; !rs->eof(); rs->next())
            QCOMPARE(rs->getInt(0), ++seen);
        QCOMPARE(seen, rows);
        QVERIFY(rs->eof());
        // Past the end, next returns false and reads give null.
        QVERIFY(!rs->next());
        QVERIFY(rs->getString(0) == nullptr);
    }

    void nextMovesOntoTheEndOnce()
    {
        auto rs = m_db->query("SELECT 5");
        QVERIFY(!rs->eof());
        // next returns true when it moves from the last row onto the end, and false once it is
        // already there. clear then empties the set.
        QVERIFY(rs->next());
        QVERIFY(rs->eof());
        QVERIFY(!rs->next());
        rs->clear();
        QCOMPARE(rs->rowCount(), 0);
        QVERIFY(rs->eof());
    }

    void duplicateColumnNamesKeepTheirPlaces()
    {
        // Reads go by position, so two columns both named "a" keep their own values.
        auto rs = m_db->query("SELECT 1 AS a, 2 AS a");
        QCOMPARE(rs->rowCount(), 1);
        QCOMPARE(rs->getInt(0), 1);
        QCOMPARE(rs->getInt(1), 2);
    }

    void execResults()
    {
        QCOMPARE(m_db->execSQL("CREATE TABLE r(id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT)"), 0);
        // execInsert returns the new row's id, and the next insert gets that id plus one.
        // execChanges returns the count of changed rows, 2 here. Each returns −1 when the
        // statement fails. The quote and percent sign are bound as a value, not pasted into the
        // SQL.
        const int64_t first = m_db->execInsert("INSERT INTO r(v) VALUES(?)", {"a'b%c"});
        QVERIFY(first > 0);
        QCOMPARE(m_db->execInsert("INSERT INTO r(v) VALUES(?)", {"x"}), first + 1);
        QCOMPARE(m_db->execChanges("UPDATE r SET v = ?", {"y"}), 2);
        QCOMPARE(m_db->execChanges("UPDATE no_table SET v = 1"), -1);
        QCOMPARE(m_db->execInsert("INSERT INTO no_table VALUES(1)"), int64_t(-1));
        QCOMPARE(m_db->execSQL("THIS IS NOT SQL"), -1);
    }

    void openExistingNeedsTheFile()
    {
        const QString path = m_dir.filePath("missing.db");
        // openExisting fails on a missing file without creating it; openOrCreate does create it.
        QVERIFY(!SQLiteDatabase::openExisting(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(SQLiteDatabase::openOrCreate(path));
        QVERIFY(SQLiteDatabase::openExisting(path));
    }

    void busyStatementSucceedsAfterOtherWriter()
    {
        const QString path = m_dir.filePath("busy.db");
        auto writer = SQLiteDatabase::openOrCreate(path);
        auto other = SQLiteDatabase::openOrCreate(path);
        QVERIFY(writer && other);
        QCOMPARE(writer->execSQL("CREATE TABLE b(v INTEGER)"), 0);
        // BEGIN IMMEDIATE followed by an insert holds the write lock, so the other connection's
        // insert first meets a busy database.
        QCOMPARE(writer->execSQL("BEGIN IMMEDIATE"), 0);
        QCOMPARE(writer->execSQL("INSERT INTO b VALUES(1)"), 0);

        // Release the write lock from another thread while this one is retrying.
        std::thread release([writer] {
            // The lambda holds its own shared_ptr to writer; after 400 ms its commit frees the
            // lock.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            writer->execSQL("COMMIT");
        });
        // This call must retry through the busy period and succeed once the commit lands, which
        // leaves 2 rows.
        const int rc = other->execSQL("INSERT INTO b VALUES(2)");
        release.join();
        QCOMPARE(rc, 0);
        auto rs = other->query("SELECT count(*) FROM b");
        QCOMPARE(rs->getInt(0), 2);
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<SQLiteDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestSQLiteRecordset)
#include "tst_SQLiteRecordset.moc"
