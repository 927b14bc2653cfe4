// Whole files against an independent rendering of the page format
// (codec_kat.py: Python, with AES-128-CBC from `openssl enc`): a file this
// codec wrote decrypts there into a plain database, and a plain database
// encrypted there opens here under the key. Skipped without python3/openssl.
#include "common/AppSettings.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The explicit length of 10 keeps the trailing NUL bytes as part of the key, where a plain literal
// would stop at the first NUL; convert passes the same bytes to the script in hex, so both sides
// use one key.
const QByteArray kKey = QByteArray("Rk7wTq2H\0\0", 10);
}

class TestCodecFileFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings point into the temporary directory, so the test reads and writes no settings
        // file outside it.
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        if (QStandardPaths::findExecutable("python3").isEmpty()
            || QStandardPaths::findExecutable("openssl").isEmpty())
            QSKIP("python3 and openssl are needed for the reference conversion");
        // If KORVANE_SOURCE_DIR is unset, the path becomes "/tests/store/codec_kat.py" and the
        // QFile::exists check below fails the test rather than skipping it.
        m_script = qEnvironmentVariable("KORVANE_SOURCE_DIR") + "/tests/store/codec_kat.py";
        QVERIFY(QFile::exists(m_script));
    }

    void bothDirections_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("1024") << 1024;
        QTest::newRow("4096") << 4096;
    }

    void bothDirections()
    {
        QFETCH(int, pageSize);
        const QString ours = m_dir.filePath(QStringLiteral("ours-%1.db").arg(pageSize));
        const QString decrypted = m_dir.filePath(QStringLiteral("decrypted-%1.db").arg(pageSize));
        const QString plain = m_dir.filePath(QStringLiteral("plain-%1.db").arg(pageSize));
        const QString encrypted = m_dir.filePath(QStringLiteral("encrypted-%1.db").arg(pageSize));
        // Two databases with the same schema and 200 rows: ours is made under kKey and feeds the
        // "dec" direction, plain has an empty key and feeds the "enc" direction.
        for (const QString &path : {ours, plain}) {
            auto db = SQLiteDatabase::open(
                    path, SQLiteDatabase::kOpenCreateFlags, path == ours ? kKey : QByteArray());
            // SQLite applies page_size only while the database is still empty, so it has to run
            // before CREATE TABLE.
            const std::string pragma = "PRAGMA page_size=" + std::to_string(pageSize);
            QCOMPARE(db->execSQL(pragma.c_str()), 0);
            QCOMPARE(db->execSQL("CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT)"), 0);
            QCOMPARE(db->execSQL("BEGIN"), 0);
            for (int i = 0; i < 200; ++i)
                QCOMPARE(db->execSQL("INSERT INTO t(v) VALUES(?)", {"value-" + std::to_string(i)}),
                         0);
            QCOMPARE(db->execSQL("COMMIT"), 0);
        }
        convert("dec", ours, decrypted);
        convert("enc", plain, encrypted);
        checkReadable(decrypted, QByteArray());
        checkReadable(encrypted, kKey);
    }

private:
    void convert(const char *mode, const QString &in, const QString &out)
    {
        QProcess p;
        // Arguments in order: script, mode ("dec" or "enc"), key as hex, input path, output path.
        p.start("python3", {m_script, mode, kKey.toHex(), in, out});
        // waitForFinished returns false after the 60-second timeout, which fails the test; on a
        // nonzero exit the script's standard error becomes the failure message.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    void checkReadable(const QString &path, const QByteArray &key)
    {
        auto db = SQLiteDatabase::open(path, SQLiteDatabase::kOpenExistingFlags, key);
        QVERIFY(db);
        auto rs = db->query("SELECT count(*), max(id) FROM t");
        QCOMPARE(rs->getInt(0), 200);
        // integrity_check reads every page, so a page that decrypted to garbage anywhere in the
        // file makes it return something other than the single row "ok".
        QCOMPARE(QByteArray(db->query("PRAGMA integrity_check")->getString(0)), QByteArray("ok"));
    }

    QTemporaryDir m_dir;
    QString m_script;
};

QTEST_GUILESS_MAIN(TestCodecFileFormat)
#include "tst_CodecFileFormat.moc"
