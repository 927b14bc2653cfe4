// The codec under SQLite: encrypted files round-trip, keep the plain header
// fields, refuse a wrong key without being touched, re-key both ways, and
// recover a hot journal left by a writer killed inside a transaction.
#include "common/AppSettings.h"
#include "store/SQLiteCodec.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"
#include "store/StoreSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Built with an explicit length of 10, so the two trailing zero bytes are part of the key; a key
// built from the C string alone would end before them.
const QByteArray kKeyA = QByteArray("Rk7wTq2H\0\0", 10);
const QByteArray kKeyB = QByteArray("another key");

// Gives an empty array when the file cannot be opened, so a comparison against a missing file sees
// no bytes instead of stopping here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::shared_ptr<SQLiteDatabase> openWith(const QString &path, const QByteArray &key)
{
    return SQLiteDatabase::open(path, SQLiteDatabase::kOpenCreateFlags, key);
}

// A table of rows long enough to spread over many pages.
void fill(SQLiteDatabase &db, int rows, const char *tag)
{
    // IF NOT EXISTS lets a later call on the same file reuse the table that is already there.
    QCOMPARE(db.execSQL("CREATE TABLE IF NOT EXISTS t(id INTEGER PRIMARY KEY, body TEXT)"), 0);
    // All rows go in one transaction, so the file holds either none of them or every one.
    QCOMPARE(db.execSQL("BEGIN"), 0);
    for (int i = 0; i < rows; ++i) {
        // Each body is the tag, the index and 300 'x' characters. For tag "row" and i = 1 it is
        // "row-1-" followed by the x's, which is the text the encrypted-file check searches for.
        const std::string body
                = std::string(tag) + "-" + std::to_string(i) + "-" + std::string(300, 'x');
        // Ids run from 0 to rows − 1. With rows = 0 only the CREATE and an empty BEGIN/COMMIT run.
        QCOMPARE(db.execSQL("INSERT INTO t(id, body) VALUES(?, ?)", {i, body}), 0);
    }
    QCOMPARE(db.execSQL("COMMIT"), 0);
}

int countTagged(SQLiteDatabase &db, const char *tag)
{
    // Matches only bodies that begin with the tag and a dash, so "keep" counts "keep-..." rows.
    auto rs = db.query("SELECT count(*) FROM t WHERE body LIKE ?", {std::string(tag) + "-%"});
    // −1 means there was no result row, which is what a connection with a wrong key or no key
    // gets. The tests use it to recognise an unreadable file.
    return rs->eof() ? -1 : rs->getInt(0);
}

} // namespace

class TestSQLiteCodec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings are read from a fresh path inside the temporary directory, not from any file
        // outside the test.
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("pageSize");
        // 512 and 65536 are the smallest and largest page sizes SQLite allows, so the codec is
        // checked at both ends.
        QTest::newRow("512") << 512;
        QTest::newRow("4096") << 4096;
        QTest::newRow("65536") << 65536;
    }

    void roundTrip()
    {
        QFETCH(int, pageSize);
        const QString encrypted = m_dir.filePath(QStringLiteral("enc-%1.db").arg(pageSize));
        const QString plain = m_dir.filePath(QStringLiteral("plain-%1.db").arg(pageSize));
        // Both files get identical rows and differ only in whether a key is set, so their headers
        // can be compared byte for byte.
        for (const QString &path : {encrypted, plain}) {
            auto db = openWith(path, path == encrypted ? kKeyA : QByteArray());
            QVERIFY(db);
            const std::string pragma = "PRAGMA page_size=" + std::to_string(pageSize);
            // This is set before fill creates the table, because SQLite fixes the page size once
            // the first page is written.
            QCOMPARE(db->execSQL(pragma.c_str()), 0);
            fill(*db, 300, "row");
        }
        // The default open uses the key setting, shipped as kKeyA.
        auto db = SQLiteDatabase::openExisting(encrypted);
        QVERIFY(db);
        QCOMPARE(countTagged(*db, "row"), 300);
        auto rs = db->query("PRAGMA page_size");
        // The page size read back through the codec must equal the one that was set.
        QCOMPARE(rs->getInt(0), pageSize);
        // A return of 0 only shows that the check ran; the "ok" text itself is read in later
        // tests.
        QCOMPARE(db->execSQL("PRAGMA integrity_check"), 0);
        // Drops the connection so the byte reads below see the file as it was left after closing.
        db.reset();

        const QByteArray encBytes = readAll(encrypted);
        const QByteArray plainBytes = readAll(plain);
        QVERIFY(encBytes.size() >= pageSize);
        // Header bytes 16 to 23 hold the page size, the format versions, the reserved bytes per
        // page and the payload fractions. They must equal the plain file's, so the codec leaves
        // them unencrypted and uses the same reserved space per page.
        QCOMPARE(encBytes.mid(16, 8), plainBytes.mid(16, 8));
        QVERIFY(plainBytes.startsWith(QByteArray("SQLite format 3\0", 16)));
        // The standard header text must be gone from the encrypted file, and row text such as
        // "row-1-xxx" may appear nowhere in it.
        QVERIFY(!encBytes.startsWith("SQLite format"));
        QVERIFY(!encBytes.contains("row-1-xxx"));
    }

    void wrongKeyFailsFirstStatementAndLeavesFile()
    {
        const QString path = m_dir.filePath("wrongkey.db");
        {
            auto db = openWith(path, kKeyA);
            fill(*db, 50, "secret");
        }
        const QByteArray before = readAll(path);
        {
            auto db = openWith(path, kKeyB);
            QVERIFY2(db, "a wrong key does not fail at open");
            auto rs = db->query("SELECT count(*) FROM t");
            // A wrong key gives an empty recordset rather than no object: no rows and no column
            // names.
            QCOMPARE(rs->rowCount(), 0);
            QVERIFY(rs->columnName(0) == nullptr);
            // Writes fail too, with SQLITE_NOTADB, because page 1 read under the wrong key does
            // not look like a database.
            QCOMPARE(db->execSQL("INSERT INTO t(id, body) VALUES(1000, 'x')"), -1);
            QCOMPARE(sqlite3_errcode(db->handle()), SQLITE_NOTADB);
        }
        {
            auto db = openWith(path, QByteArray()); // no key at all
            QCOMPARE(db->execSQL("SELECT count(*) FROM t"), -1);
        }
        // The file is byte-identical and no journal is left, so neither failed connection wrote
        // anything.
        QCOMPARE(readAll(path), before);
        QVERIFY(!QFile::exists(path + "-journal"));
    }

    void rekey()
    {
        const QString path = m_dir.filePath("rekey.db");
        {
            auto db = openWith(path, kKeyA);
            fill(*db, 100, "keep");
            // Rewrites every page of "main" under kKeyB.
            QCOMPARE(sqlite3_rekey_v2(db->handle(), "main", kKeyB.constData(), kKeyB.size()),
                     SQLITE_OK);
            QCOMPARE(countTagged(*db, "keep"),
                     100); // the same connection reads on under the new key
        }
        // After the rekey the old key still opens the file but cannot read it, so the count is −1.
        QCOMPARE(countTagged(*openWith(path, kKeyA), "keep"), -1);
        {
            auto db = openWith(path, kKeyB);
            QCOMPARE(countTagged(*db, "keep"), 100);
            // A null key of length 0 turns the file back into a plain one; the standard header
            // check below confirms it.
            QCOMPARE(sqlite3_rekey_v2(db->handle(), "main", nullptr, 0), SQLITE_OK);
            QCOMPARE(countTagged(*db, "keep"), 100);
        }
        QVERIFY(readAll(path).startsWith(QByteArray("SQLite format 3\0", 16)));
        {
            auto db = openWith(path, QByteArray());
            QCOMPARE(countTagged(*db, "keep"), 100);
            // Without a database name, sqlite3_rekey encrypts the plain file again, this time with
            // kKeyA.
            QCOMPARE(sqlite3_rekey(db->handle(), kKeyA.constData(), kKeyA.size()), SQLITE_OK);
            // With zero rows only the CREATE, which does nothing here, and an empty transaction
            // run.
            fill(*db, 0, "none");
        }
        QVERIFY(!readAll(path).startsWith("SQLite format"));
        // Once the file is encrypted again, a keyless open cannot read the rows.
        QCOMPARE(countTagged(*openWith(path, QByteArray()), "keep"), -1);
        auto db = openWith(path, kKeyA);
        QCOMPARE(countTagged(*db, "keep"), 100);
        QCOMPARE(db->execSQL("PRAGMA integrity_check"), 0);
        // Both values start at something the call must overwrite, so a call that wrote nothing
        // would fail the checks.
        void *key = reinterpret_cast<void *>(1);
        int keyLength = -1;
        sqlite3CodecGetKey(db->handle(), 0, &key, &keyLength);
        // The checks expect a null pointer with length 1, so the key bytes are not handed back
        // through this call.
        QVERIFY(key == nullptr);
        QCOMPARE(keyLength, 1);
    }

    void failedRekeyKeepsOldKey()
    {
        const QString path = m_dir.filePath("rekey-fail.db");
        auto db = openWith(path, kKeyA);
        fill(*db, 20, "stay");
        // One step leaves the statement active, so the connection holds an open read while the
        // rekey is attempted.
        sqlite3_stmt *reading = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db->handle(), "SELECT id FROM t", -1, &reading, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_step(reading),
                 SQLITE_ROW); // a statement in progress: the rewrite cannot run
        QVERIFY(sqlite3_rekey_v2(db->handle(), "main", kKeyB.constData(), kKeyB.size())
                != SQLITE_OK);
        sqlite3_finalize(reading);
        QCOMPARE(db->execSQL("INSERT INTO t(id, body) VALUES(5000, 'stay-late')"), 0);
        db.reset();
        // The 20 filled rows plus "stay-late", which also matches "stay-%", make 21. They are read
        // with kKeyA, so the failed rekey left the old key in force.
        QCOMPARE(countTagged(*openWith(path, kKeyA), "stay"), 21);
    }

    void hotJournalRecoversUnderKey_data()
    {
        QTest::addColumn<int>("pageSize");
        // 512: the journal header is written in page-sized pieces.
        QTest::newRow("512") << 512;
        QTest::newRow("4096") << 4096;
        QTest::newRow("65536") << 65536;
    }

    void hotJournalRecoversUnderKey()
    {
        QFETCH(int, pageSize);
        const QString path = m_dir.filePath(QStringLiteral("hot-%1.db").arg(pageSize));
        {
            auto db = openWith(path, kKeyA);
            const std::string pragma = "PRAGMA page_size=" + std::to_string(pageSize);
            QCOMPARE(db->execSQL(pragma.c_str()), 0);
            fill(*db, 400, "old");
        }
        // This is the committed state before the child's transaction, used below to show that
        // spilled pages changed the file.
        const QByteArray before = readAll(path);

        int ready[2];
        // The pipe tells the parent that the child's statements have run inside its open
        // transaction, so the kill lands before any commit.
        QCOMPARE(pipe(ready), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            close(ready[0]);
            // The child opens its own connection and never uses the parent's objects.
            auto db = openWith(path, kKeyA);
            // A small cache makes the pager spill changed pages into the file
            // before the commit.
            db->execSQL("PRAGMA cache_size=5");
            db->execSQL("BEGIN");
            // Every body becomes "new-<id>-" plus its first 200 characters, and the insert below
            // adds 400 rows starting "new-more-". Any surviving change would therefore show up in
            // the "new" count.
            db->execSQL("UPDATE t SET body = 'new-' || id || '-' || substr(body, 1, 200)");
            db->execSQL("INSERT INTO t(id, body) SELECT id + 1000, 'new-more-' || body FROM t");
            const char done = 1;
            if (write(ready[1], &done, 1) != 1)
                _exit(2);
            pause(); // killed here, inside the transaction
            _exit(3);
        }
        // With its write end closed, the parent's read returns 0 at end of file if the child dies
        // without writing. The check then fails instead of blocking.
        close(ready[1]);
        char done = 0;
        QCOMPARE(read(ready[0], &done, 1), ssize_t(1));
        close(ready[0]);
        // SIGKILL gives the child no chance to roll back or delete the journal. WIFSIGNALED rules
        // out the child's own exits with 2 or 3.
        kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));

        const QByteArray journal = readAll(path + "-journal");
        QVERIFY2(journal.size() > pageSize, "the killed writer left a hot journal");
        QVERIFY2(readAll(path) != before, "changed pages reached the file before the kill");
        QVERIFY2(!journal.contains("old-1-xxx"), "journal pages are encrypted");

        // Reading through this connection rolls back the hot journal under kKeyA: all 400 old rows
        // return, no new ones survive, and the journal file is removed.
        auto db = openWith(path, kKeyA);
        QCOMPARE(countTagged(*db, "old"), 400);
        QCOMPARE(countTagged(*db, "new"), 0);
        // The execSQL call only shows that the check ran; the query below reads its result text,
        // which must be "ok".
        QCOMPARE(db->execSQL("PRAGMA integrity_check"), 0);
        auto rs = db->query("PRAGMA integrity_check");
        QCOMPARE(QByteArray(rs->getString(0)), QByteArray("ok"));
        QVERIFY(!QFile::exists(path + "-journal"));
    }

    // Rollbacks inside one connection read journal pages back and rewrite the
    // file: a whole transaction after pages were spilled, and statement
    // rollbacks (statement journal) inside a transaction.
    void rollbacksInsideConnection()
    {
        const QString path = m_dir.filePath("rollback.db");
        auto db = openWith(path, kKeyA);
        fill(*db, 300, "base");
        // A five-page cache makes the update below spill changed pages into the file, so the
        // rollback has to read journal pages back.
        QCOMPARE(db->execSQL("PRAGMA cache_size=5"), 0);
        QCOMPARE(db->execSQL("BEGIN"), 0);
        // Every body becomes "gone-<id>", so "base" rows count again only after the full rollback.
        QCOMPARE(db->execSQL("UPDATE t SET body = 'gone-' || id"), 0);
        QCOMPARE(db->execSQL("SAVEPOINT s1"), 0);
        QCOMPARE(db->execSQL("DELETE FROM t WHERE id < 100"), 0);
        // Undoes only the deletes made since s1, leaving all 300 rows.
        QCOMPARE(db->execSQL("ROLLBACK TO s1"), 0);
        QCOMPARE(db->query("SELECT count(*) FROM t")->getInt(0), 300);
        // A multi-row statement failing half-way undoes only itself.
        QCOMPARE(
                db->execSQL(
                        "INSERT INTO t(id, body) SELECT id + 1000, body FROM t UNION ALL SELECT 0, 'dup'"),
                -1);
        // The insert copies ids 1000 to 1299, then the row with id 0 collides with the existing
        // key 0. The statement fails, its 300 copies are undone, and the count stays at 300.
        QCOMPARE(db->query("SELECT count(*) FROM t")->getInt(0), 300);
        // Rolls back the whole transaction, bringing back the bodies the update replaced.
        QCOMPARE(db->execSQL("ROLLBACK"), 0);
        QCOMPARE(countTagged(*db, "base"), 300);
        QCOMPARE(QByteArray(db->query("PRAGMA integrity_check")->getString(0)), QByteArray("ok"));
        db.reset();
        // A fresh connection shows that the file on disk, not only the cache, holds the restored
        // rows.
        auto again = openWith(path, kKeyA);
        QCOMPARE(countTagged(*again, "base"), 300);
        QCOMPARE(QByteArray(again->query("PRAGMA integrity_check")->getString(0)),
                 QByteArray("ok"));
    }

    void walIsRefusedForEncryptedFiles()
    {
        const QString path = m_dir.filePath("wal.db");
        auto db = openWith(path, kKeyA);
        fill(*db, 10, "w");
        auto rs = db->query("PRAGMA journal_mode=WAL");
        QVERIFY(QByteArray(rs->getString(0)) != "wal");
        QVERIFY(!QFile::exists(path + "-wal"));
        QCOMPARE(countTagged(*db, "w"), 10);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSQLiteCodec)
#include "tst_SQLiteCodec.moc"
