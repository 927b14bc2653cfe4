// The database key of an installation: a first start makes one of its own
// and keeps it where only its user reads it, with the database file; a
// database made under the built-in key, or a key already set, is left as it
// is.
#include "common/AppSettings.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"
#include "store/StoreSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

QString storedKey()
{
    return AppSettings::value("Security/DatabaseKey").toString();
}

// The file read under a key: its schema can be listed.
bool readableUnder(const QString &path, const QByteArray &key)
{
    auto db = SQLiteDatabase::open(path, SQLITE_OPEN_READONLY, key);
    if (!db)
        return false;
    auto rows = db->query("SELECT count(*) FROM sqlite_master");
    return rows->rowCount() == 1 && std::atoi(rows->getString(0)) > 0;
}

} // namespace

class tst_DatabaseKey : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_settings = m_dir->filePath("korvane.ini");
        m_database = m_dir->filePath("Korvane.db");
        AppSettings::setFilePath(m_settings);
    }
    void cleanup()
    {
        CmsDb::instance()->close();
        AppSettings::setFilePath(QString());
    }

    void firstStartMakesAKeyOfItsOwn_data()
    {
        QTest::addColumn<bool>("settingsFileThere"); // as the installer left it, 0644
        QTest::newRow("settings file made by the client") << false;
        QTest::newRow("settings file of the installer") << true;
    }
    void firstStartMakesAKeyOfItsOwn()
    {
        QFETCH(bool, settingsFileThere);
        if (settingsFileThere) {
            QFile ini(m_settings);
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[UI_CONFIG]\nAppTitle=Korvane\n");
            ini.close();
            QVERIFY(::chmod(QFile::encodeName(m_settings).constData(), 0644) == 0);
        }
        QVERIFY(StoreSettings::prepareDatabaseKey(m_database));
        const QString key = storedKey();
        QVERIFY2(QRegularExpression("^[0-9a-f]{32}$").match(key).hasMatch(), qPrintable(key));
        QVERIFY(StoreSettings::databaseKey() != StoreSettings::defaultDatabaseKey());
        QCOMPARE(modeOf(m_settings), 0600);
        if (settingsFileThere)
            QCOMPARE(AppSettings::value("UI_CONFIG/AppTitle").toString(), QString("Korvane"));

        QCOMPARE(cms_db_open(m_database.toUtf8().constData(), 1), 0);
        QCOMPARE(modeOf(m_database), 0600);
        CmsDb::instance()->close();
        QVERIFY(readableUnder(m_database, StoreSettings::databaseKey()));
        QVERIFY(!readableUnder(m_database, StoreSettings::defaultDatabaseKey()));

        // The next start keeps it; another installation makes another.
        QVERIFY(StoreSettings::prepareDatabaseKey(m_database));
        QCOMPARE(storedKey(), key);
        QTemporaryDir other;
        AppSettings::setFilePath(other.filePath("korvane.ini"));
        QVERIFY(StoreSettings::prepareDatabaseKey(other.filePath("Korvane.db")));
        QVERIFY(storedKey() != key);
    }

    void builtInKeyDatabaseKeepsOpening()
    {
        // Made before installations had keys of their own.
        QCOMPARE(cms_db_open(m_database.toUtf8().constData(), 1), 0);
        SysConfigRecord row{};
        row.language = 2;
        QCOMPARE(cms_db_saveSysConfig("admin", &row), 0);
        CmsDb::instance()->close();

        QVERIFY(StoreSettings::prepareDatabaseKey(m_database));
        QVERIFY(storedKey().isEmpty());
        QCOMPARE(cms_db_open(m_database.toUtf8().constData(), 1), 0);
        SysConfigRecord read{};
        QCOMPARE(cms_db_loadSysConfig("admin", &read), 0);
        QCOMPARE(read.language, 2);
    }

    void keySetIsKept()
    {
        AppSettings::setValue("Security/DatabaseKey", "00112233445566778899");
        QVERIFY(StoreSettings::prepareDatabaseKey(m_database));
        QCOMPARE(storedKey(), QString("00112233445566778899"));
    }

    void keyThatCannotBeKeptIsNotUsed()
    {
        // The settings file cannot be written (its folder is a file): no key
        // is made that the next start would not find.
        QFile notAFolder(m_dir->filePath("ini"));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        AppSettings::setFilePath(m_dir->filePath("ini/korvane.ini"));
        QVERIFY(!StoreSettings::prepareDatabaseKey(m_database));
        QCOMPARE(StoreSettings::databaseKey(), StoreSettings::defaultDatabaseKey());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settings;
    QString m_database;
};

QTEST_GUILESS_MAIN(tst_DatabaseKey)
#include "tst_DatabaseKey.moc"
