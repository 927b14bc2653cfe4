// The store's operations on users, devices, groups and the settings row.
#include "common/AppSettings.h"
#include "common/PasswordHash.h"
#include "common/StoreResult.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteRecordset.h"
#include "store/SQLiteWait.h"
#include "store/StoreSettings.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Builds a device row for the given sn and name, with every other field fixed, so tests differ
// only in what they pass. The row is value-initialised first, so id and storeResult start at 0.
// strcpy does no length check, so callers pass strings that fit the row's char fields.
DeviceRow device(const char *sn, const char *name, const char *pwd = "pw")
{
    DeviceRow r{};
    strcpy(r.ip, "127.0.0.5");
    strcpy(r.name, name);
    strcpy(r.sn, sn);
    strcpy(r.dev_group, "Default");
    r.type = 1;
    strcpy(r.user, "admin");
    strcpy(r.pwd, pwd);
    r.status = 1;
    r.broadcast = 0;
    strcpy(r.play_status, "0,1,2");
    r.ptz_port = 555;
    r.video_port = 554;
    return r;
}

// Gives the singleton's current connection so tests can run SQL directly, past the cms_db_ calls.
// It is fetched on each use because every cms_db_open replaces it.
std::shared_ptr<SQLiteDatabase> raw()
{
    return CmsDb::instance()->connection();
}

// A second connection to the file at path that holds it locked (an
// exclusive transaction), as another program does; null when it cannot.
std::shared_ptr<SQLiteDatabase> heldStore(const QByteArray &path)
{
    // Opened with the open-existing flags, so a missing file gives null rather than a new empty
    // database.
    auto other = SQLiteDatabase::open(QString::fromUtf8(path), SQLiteDatabase::kOpenExistingFlags);
    // An exclusive transaction holds the lock until COMMIT, so the store's own connection cannot
    // read or write meanwhile. The caller must COMMIT or drop the returned connection to let the
    // store go on.
    if (!other || other->execSQL("BEGIN EXCLUSIVE") != 0)
        return {};
    return other;
}

} // namespace

// Qt runs the private slots in the order they are declared, and all of them share one CmsDb
// singleton and one temporary folder. So each slot sees the connection the slot before it left
// open. withoutConnectionEverythingFails depends on coming before any open.
class TestCmsDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every database file and the settings file go into this folder.
        QVERIFY(m_dir.isValid());
        // Keeps the admin-password setting that adminPasswordComesFromSettings writes inside the
        // temporary folder.
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
    }

    // Runs first: the singleton has had no connection yet.
    void withoutConnectionEverythingFails()
    {
        // The inputs hold marker values (count 2, id 0, language 77) so the checks below can prove
        // a failing call writes nothing back.
        DeviceRow rows[2] = {device("S1", "n"), device("S2", "n")};
        int count = 2;
        UserRow users[1]{};
        DeviceGroup groups[1]{};
        SysConfigRecord cfg{};
        cfg.language = 77;
        std::vector<RecordScheduleInfo> schedules(1);
        const int results[] = {
                cms_db_checkUser("admin", "907381"),
                cms_db_loadUser(users, &count),
                cms_db_saveUser(users, 1),
                cms_db_getDevices("admin", rows, &count, 0),
                cms_db_saveDevices("admin", rows, 2, 0),
                cms_db_modifyDevice("admin", &rows[0], &rows[1], 0),
                cms_db_deleteDevice("admin", rows, 2),
                cms_db_getGroups("admin", groups, &count),
                cms_db_saveGroups("admin", groups, 1),
                cms_db_deleteGroup("admin", "Default"),
                cms_db_loadSysConfig("admin", &cfg),
                cms_db_saveSysConfig("admin", &cfg),
                cms_db_getRecordSchedules("admin", schedules.data(), &count),
                cms_db_saveRecordSchedules("admin", schedules.data(), 1),
                cms_db_deleteRecordSchedule("admin", schedules.data(), 1),
        };
        // With no connection at all, every call gives -1 rather than kStoreInUse.
        for (int r : results)
            QCOMPARE(r, -1);
        QCOMPARE(count, 2);
        QCOMPARE(rows[0].id, 0);
        QCOMPARE(cfg.language, 77);
    }

    void freshStoreHasSchemaAndOneAdmin()
    {
        const QByteArray path = m_dir.filePath("fresh.db").toUtf8();
        // Flag 0 means open only, so a file that is not there is an error.
        QCOMPARE(cms_db_open(path.constData(), 0), -1); // missing and not to be created
        QCOMPARE(cms_db_open(path.constData(), 1), 0);
        // Ordering by rowid gives the table list a fixed order to compare against.
        auto rs = raw()->query(
                "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'tb_%' ORDER BY rowid");
        QStringList tables;
        for (; !rs->eof(); rs->next())
            tables << QString::fromUtf8(rs->getString(0));
        QCOMPARE(tables,
                 QStringList({"tb_user",
                              "tb_dev_info",
                              "tb_alarm_info",
                              "tb_rec_sch",
                              "tb_patrol_sch",
                              "tb_sys_cfg",
                              "tb_sysext1_cfg",
                              "tb_dev_group",
                              "tb_extra_data"}));
        // Opening the same file again must not add a second administrator; the count of 1 below
        // checks that.
        QCOMPARE(cms_db_open(path.constData(), 1), 0);
        UserRow users[4]{};
        int count = 4;
        QCOMPARE(cms_db_loadUser(users, &count), 0);
        QCOMPARE(count, 1);
        QCOMPARE(QByteArray(users[0].uname), QByteArray("admin"));
        // The default administrator has every right flag set to 1.
        for (uint8_t flag : users[0].rights)
            QCOMPARE(int(flag), 1);
        QCOMPARE(users[0].type, 0);
        QCOMPARE(users[0].remember_pwd, 0);
        QVERIFY2(PasswordHash::isHash(users[0].pwd), "the administrator password is stored hashed");
        // 907381 is the built-in administrator password, used because no setting has been written
        // yet.
        QCOMPARE(cms_db_checkUser("admin", "907381"), 0);
        QCOMPARE(cms_db_checkUser("admin", "907380"), -1);
        QCOMPARE(cms_db_checkUser("nobody", "907381"), -1);
    }

    void adminPasswordComesFromSettings()
    {
        // The setting is read only when a new store is created. Changing it afterwards (next
        // lines) leaves the stored hash as it was.
        AppSettings::setValue("Security/AdminPassword", "s3cret!");
        const QByteArray path = m_dir.filePath("admin-setting.db").toUtf8();
        QCOMPARE(cms_db_open(path.constData(), 1), 0);
        AppSettings::setValue("Security/AdminPassword", "907381");
        QCOMPARE(cms_db_checkUser("admin", "s3cret!"), 0);
        QCOMPARE(cms_db_checkUser("admin", "907381"), -1);
    }

    void failedOpenKeepsWorkingConnection()
    {
        const QByteArray good = m_dir.filePath("keep.db").toUtf8();
        QCOMPARE(cms_db_open(good.constData(), 1), 0);
        DeviceRow row = device("KEEP", "kept");
        QCOMPARE(cms_db_saveDevices("u", &row, 1, 0), 0);

        // This file is created under another key, and the table gives it content that the store's
        // key cannot read.
        const QString otherKey = m_dir.filePath("otherkey.db");
        SQLiteDatabase::open(otherKey, SQLiteDatabase::kOpenCreateFlags, "different")
                ->execSQL("CREATE TABLE x(a)");
        const QByteArray missing = m_dir.filePath("nope/none.db").toUtf8();
        // Each of these three opens fails in a different way: a missing folder, a wrong key and an
        // empty path.
        QCOMPARE(cms_db_open(missing.constData(), 1), -1);
        QCOMPARE(cms_db_open(otherKey.toUtf8().constData(), 0), -1);
        QCOMPARE(cms_db_open("", 1), -1);

        DeviceRow out[2]{};
        int count = 2;
        // After all three failures the earlier connection is still current, so the device saved in
        // keep.db is read back.
        QCOMPARE(cms_db_getDevices("u", out, &count, 0), 0);
        QCOMPARE(count, 1);
        QCOMPARE(QByteArray(out[0].name), QByteArray("kept"));
    }

    void capacityRule()
    {
        openFresh("capacity.db");
        std::vector<DeviceRow> rows;
        // 1025 rows: one more than the capacity of 1024 tried first.
        for (int i = 0; i < 1025; ++i)
            rows.push_back(device(("SN" + std::to_string(i)).c_str(), "cam"));
        QCOMPARE(cms_db_saveDevices("u", rows.data(), int(rows.size()), 0), 0);
        std::vector<DeviceRow> out(2000);
        out[0].id = 4242;
        int count = 1024;
        // Too small a buffer gives -2, sets count to the number needed (1025) and leaves the
        // buffer alone, as the id 4242 shows.
        QCOMPARE(cms_db_getDevices("u", out.data(), &count, 0), -2);
        QCOMPARE(count, 1025);
        QCOMPARE(out[0].id, 4242);
        count = 2000;
        QCOMPARE(cms_db_getDevices("u", out.data(), &count, 0), 0);
        QCOMPARE(count, 1025);

        UserRow users[1]{};
        UserRow extra{};
        strcpy(extra.uname, "second");
        QCOMPARE(cms_db_saveUser(&extra, 1), 0);
        count = 1;
        // The same rule holds for users: admin plus "second" makes 2, and capacity is 1.
        QCOMPARE(cms_db_loadUser(users, &count), -2);
        QCOMPARE(count, 2);
    }

    // Each row puts quotes, percent signs, SQL text or non-ASCII text into a device name and
    // password. devices() requires them back byte for byte.
    void devices_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("pwd");
        QTest::newRow("apostrophe") << QByteArray("Bob's cam") << QByteArray("it's");
        QTest::newRow("percent") << QByteArray("100% zoom") << QByteArray("p%d%s");
        QTest::newRow("quotes and semicolon")
                << QByteArray("\"x\"; DROP TABLE tb_dev_info;--") << QByteArray("'); --");
        QTest::newRow("non-ASCII")
                << QString::fromUtf8("Tür kamera 門").toUtf8() << QString("şifre").toUtf8();
    }

    void devices()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, pwd);
        // One file per data row, so rows saved for one data tag never show up under the next.
        openFresh(QStringLiteral("devices-%1.db").arg(QTest::currentDataTag()).toUtf8());
        DeviceRow rows[2]
                = {device("A1", name.constData(), pwd.constData()), device("B2", "second")};
        // Saving new rows writes their new ids back into the array. The ids are consecutive for
        // rows saved in one call.
        QCOMPARE(cms_db_saveDevices("alice", rows, 2, 0), 0);
        QVERIFY(rows[0].id > 0);
        QCOMPARE(rows[1].id, rows[0].id + 1);
        DeviceRow other = device("C3", "other user");
        QCOMPARE(cms_db_saveDevices("bob", &other, 1, 0), 0);
        DeviceRow platform = device("D4", "platform");
        // The last argument 1 puts this row in a set that a read with 0 does not return, as bob's
        // row is kept apart by user name. That is why alice reads only 2 rows.
        QCOMPARE(cms_db_saveDevices("alice", &platform, 1, 1), 0);

        DeviceRow out[4]{};
        int count = 4;
        QCOMPARE(cms_db_getDevices("alice", out, &count, 0), 0);
        QCOMPARE(count, 2);
        QCOMPARE(QByteArray(out[0].name), name);
        QCOMPARE(QByteArray(out[0].pwd), pwd);
        // Every byte from type to the end of the row must match what was saved.
        QCOMPARE(memcmp(&out[0].type, &rows[0].type, sizeof(DeviceRow) - offsetof(DeviceRow, type)),
                 0);
        QCOMPARE(out[0].storeResult, 0);

        // Saving a known sn again updates it in place and keeps its id.
        const int id = rows[0].id;
        // With id 0 and an sn already stored, the save updates that row. It does not write the id
        // back, so again.id stays 0.
        DeviceRow again = rows[0];
        again.id = 0;
        strcpy(again.name, "renamed");
        QCOMPARE(cms_db_saveDevices("alice", &again, 1, 0), 0);
        QCOMPARE(again.id, 0);
        count = 4;
        QCOMPARE(cms_db_getDevices("alice", out, &count, 0), 0);
        QCOMPARE(count, 2);
        QCOMPARE(out[0].id, id);
        QCOMPARE(QByteArray(out[0].name), QByteArray("renamed"));

        // Modify by key row, including a new sn.
        DeviceRow changed = out[1];
        strcpy(changed.sn, "B2-new");
        changed.status = 0;
        // The first row is the key that finds the stored device. The second holds the new values,
        // the sn among them.
        QCOMPARE(cms_db_modifyDevice("alice", &out[1], &changed, 0), 0);
        count = 4;
        QCOMPARE(cms_db_getDevices("alice", out, &count, 0), 0);
        QCOMPARE(QByteArray(out[1].sn), QByteArray("B2-new"));
        QCOMPARE(out[1].status, 0);

        // Deletes by the row's new sn. Only alice's row goes; bob's still reads as 1.
        QCOMPARE(cms_db_deleteDevice("alice", &changed, 1), 0);
        count = 4;
        QCOMPARE(cms_db_getDevices("alice", out, &count, 0), 0);
        QCOMPARE(count, 1);
        count = 4;
        QCOMPARE(cms_db_getDevices("bob", out, &count, 0), 0);
        QCOMPARE(count, 1);
    }

    void longTextsAreCutToTheirField()
    {
        openFresh("long.db");
        // Inserted straight into the table, past the store's own limits: 40, 100 and 400
        // characters for ip, name and play_status.
        QVERIFY(raw()->execSQL(
                        "INSERT INTO tb_dev_info(ip, name, sn, play_status, uname, login_type) "
                        "VALUES(?, ?, 'L', ?, 'u', 0)",
                        {std::string(40, 'i'), std::string(100, 'n'), std::string(400, 'p')})
                == 0);
        DeviceRow out{};
        // Fills the row with 0x7f, so a field the read leaves unset or unterminated would show up
        // as a wrong length or a non-zero port.
        memset(&out, 0x7f, sizeof out);
        int count = 1;
        QCOMPARE(cms_db_getDevices("u", &out, &count, 0), 0);
        // 31 characters plus the terminator: the text is cut to fit its field and still ends in a
        // NUL; play_status likewise keeps 319.
        QCOMPARE(strlen(out.ip), size_t(31));
        QCOMPARE(strlen(out.name), size_t(31));
        QCOMPARE(strlen(out.play_status), size_t(319));
        QCOMPARE(out.ptz_port, 0); // an SQL NULL reads as 0
    }

    void users()
    {
        openFresh("users.db");
        // An old-style row: clear-text password and rights as the text '101'.
        raw()->execSQL(
                "INSERT INTO tb_user(uname, pwd, \"right\", type, remember_pwd) VALUES('old', 'clear1', "
                "'101', 0, 1)");
        UserRow rows[4]{};
        int count = 4;
        QCOMPARE(cms_db_loadUser(rows, &count), 0);
        QCOMPARE(count, 2);
        UserRow &old = rows[1];
        // Each character of the rights text becomes one flag, '1' as 1, and positions past the end
        // of the text read as 0.
        const uint8_t expected[8] = {1, 0, 1, 0, 0, 0, 0, 0};
        QCOMPARE(memcmp(old.rights, expected, 8), 0);
        QCOMPARE(cms_db_checkUser("old", "clear1"), 0); // rows written before hashing still log in

        old.rights[7] = 1;
        strcpy(old.pwd, "clear2");
        // Saving hashes the new password and writes the rights back as an 8-character text;
        // rights[7] set gives "10100001".
        QCOMPARE(cms_db_saveUser(&old, 1), 0);
        auto rs = raw()->query("SELECT pwd, \"right\" FROM tb_user WHERE uname='old'");
        QVERIFY(PasswordHash::isHash(rs->getString(0)));
        QCOMPARE(QByteArray(rs->getString(1)), QByteArray("10100001"));
        QCOMPARE(cms_db_checkUser("old", "clear2"), 0);
        QCOMPARE(cms_db_checkUser("old", "clear1"), -1);

        // A row read back and saved unchanged keeps its hash.
        count = 4;
        QCOMPARE(cms_db_loadUser(rows, &count), 0);
        // The loaded hash is recognised and not hashed again, so both old and admin still log in
        // with their clear passwords.
        QCOMPARE(cms_db_saveUser(rows, count), 0);
        QCOMPARE(cms_db_checkUser("old", "clear2"), 0);
        QCOMPARE(cms_db_checkUser("admin", "907381"), 0);

        // Platform users: the password is kept only while it is to be remembered.
        UserRow platform{};
        strcpy(platform.uname, "cloud@example");
        strcpy(platform.pwd, "cloudpw");
        platform.type = 1;
        platform.remember_pwd = 1;
        // A type-1 user with remember_pwd set keeps its password as clear text; the next save with
        // remember_pwd 0 empties it.
        QCOMPARE(cms_db_saveUser(&platform, 1), 0);
        QVERIFY(platform.id > 0);
        QCOMPARE(QByteArray(raw()->query("SELECT pwd FROM tb_user WHERE id=?", {platform.id})
                                    ->getString(0)),
                 QByteArray("cloudpw"));
        platform.remember_pwd = 0;
        QCOMPARE(cms_db_saveUser(&platform, 1), 0);
        QCOMPARE(QByteArray(raw()->query("SELECT pwd FROM tb_user WHERE id=?", {platform.id})
                                    ->getString(0)),
                 QByteArray(""));
        // An empty stored password never matches, even an empty one given at login.
        QCOMPARE(cms_db_checkUser("cloud@example", ""), -1);

        // id 0 for an existing name changes nothing.
        UserRow dup{};
        strcpy(dup.uname, "old");
        strcpy(dup.pwd, "intruder");
        // A new row (id 0) whose name already exists is skipped without an error. The count of 3
        // (admin, old, cloud@example) proves nothing was added.
        QCOMPARE(cms_db_saveUser(&dup, 1), 0);
        QCOMPARE(dup.id, 0);
        QCOMPARE(cms_db_checkUser("old", "intruder"), -1);
        count = 4;
        QCOMPARE(cms_db_loadUser(rows, &count), 0);
        QCOMPARE(count, 3);
    }

    void groups()
    {
        openFresh("groups.db");
        DeviceGroup g[2] = {{0, 0, "Default", 0, 1}, {0, 0, "Lobby 'A'", 1, 0}};
        QCOMPARE(cms_db_saveGroups("alice", g, 2), 0);
        // New groups get increasing ids written back, as devices do.
        QVERIFY(g[0].id > 0 && g[1].id > g[0].id);
        DeviceGroup bobs{0, 0, "Default", 1, 1};
        QCOMPARE(cms_db_saveGroups("bob", &bobs, 1), 0);

        g[1].record = 0;
        strcpy(g[1].name, "Lobby B");
        // With its id set, the save updates the group in place, both name and record.
        QCOMPARE(cms_db_saveGroups("alice", &g[1], 1), 0);
        bobs.video = 0;
        // bobs carries the id of bob's group; saving it as alice changes nothing, so bob's video
        // stays 1 below.
        QCOMPARE(cms_db_saveGroups("alice", &bobs, 1), 0); // another user's row is not touched

        DeviceGroup out[4]{};
        int count = 4;
        QCOMPARE(cms_db_getGroups("alice", out, &count), 0);
        QCOMPARE(count, 2);
        QCOMPARE(QByteArray(out[1].name), QByteArray("Lobby B"));
        QCOMPARE(out[1].record, 0);
        QCOMPARE(out[1].id, g[1].id);
        count = 4;
        QCOMPARE(cms_db_getGroups("bob", out, &count), 0);
        QCOMPARE(out[0].video, 1);

        // Deleting by name touches only alice's "Default"; bob's group of the same name stays.
        QCOMPARE(cms_db_deleteGroup("alice", "Default"), 0);
        count = 4;
        QCOMPARE(cms_db_getGroups("alice", out, &count), 0);
        QCOMPARE(count, 1);
        count = 4;
        QCOMPARE(cms_db_getGroups("bob", out, &count), 0);
        QCOMPARE(count, 1);
    }

    void settingsRow()
    {
        openFresh("settings.db");
        SysConfigRecord cfg{};
        cfg.language = 9;
        // With no settings row yet the load gives -1 and leaves the record unchanged.
        QCOMPARE(cms_db_loadSysConfig("admin", &cfg), -1);
        QCOMPARE(cfg.language, 9);

        cfg.auto_run = 1;
        cfg.screen_num = 1;
        cfg.show_last_image = 7;
        strcpy(cfg.snapshot_path, "/home/op/Pictures/d'or 100%");
        strcpy(cfg.record_path, "/data/видео");
        strcpy(cfg.last_login_user, "admin");
        cfg.broadcast_audio_type = 2;
        cfg.factory_mode = 3;
        strcpy(cfg.auto_maint_time, "03:00");
        // A second save updates the rows rather than adding to them; each table still has exactly
        // 1.
        QCOMPARE(cms_db_saveSysConfig("admin", &cfg), 0);
        cfg.language = 2;
        QCOMPARE(cms_db_saveSysConfig("admin", &cfg), 0);
        QCOMPARE(raw()->query("SELECT count(*) FROM tb_sys_cfg")->getInt(0), 1);
        QCOMPARE(raw()->query("SELECT count(*) FROM tb_sysext1_cfg")->getInt(0), 1);

        SysConfigRecord back{};
        QCOMPARE(cms_db_loadSysConfig("admin", &back), 0);
        // The whole record must match byte for byte after a round trip.
        QCOMPARE(memcmp(&back, &cfg, sizeof cfg), 0);
        QCOMPARE(cms_db_loadSysConfig("someone", &back), -1);

        // Leaves tb_sys_cfg but removes its partner row.
        raw()->execSQL("DELETE FROM tb_sysext1_cfg");
        SysConfigRecord half{};
        half.language = 5;
        // -2 means partly loaded. show_last_image (7) comes back from tb_sys_cfg, while language
        // keeps the caller's 5, so it comes from the removed table.
        QCOMPARE(cms_db_loadSysConfig("admin", &half), -2);
        QCOMPARE(half.show_last_image, 7);
        QCOMPARE(half.language, 5);
    }

    // Another program holds the file locked: every call fails, saying the
    // database is in use (a read never gives an empty result), and nothing
    // is written, also not once the lock is gone (no second row of a device
    // or of the settings). The GUI thread's short wait keeps the test short.
    void lockedStoreFailsEveryCall()
    {
        openFresh("locked.db");
        const QByteArray path = m_dir.filePath("locked.db").toUtf8();
        DeviceRow rows[2] = {device("L1", "first"), device("L2", "second")};
        QCOMPARE(cms_db_saveDevices("admin", rows, 1, 0), 0);
        DeviceGroup group{0, 0, "Hall", 0, 0};
        QCOMPARE(cms_db_saveGroups("admin", &group, 1), 0);
        SysConfigRecord cfg{};
        cfg.language = 2;
        QCOMPARE(cms_db_saveSysConfig("admin", &cfg), 0);
        std::vector<RecordScheduleInfo> schedules(2);
        strcpy(schedules[0].name, "Night");
        QCOMPARE(cms_db_saveRecordSchedules("admin", schedules.data(), 1), 0);
        QVERIFY(schedules[0].id > 0);

        // Shortens the waits on the lock so each failing call returns quickly. The guard calls
        // setBudgets(-1, -1) on every way out of the slot, so a failed check cannot leave short
        // budgets for later slots.
        SQLiteWait::setBudgets(20, 20);
        const auto budgets = qScopeGuard([] { SQLiteWait::setBudgets(-1, -1); });
        auto other = heldStore(path);
        QVERIFY(other);
        int count = 2;
        UserRow users[2]{};
        strcpy(users[0].uname, "newcomer");
        DeviceRow changed = rows[0];
        strcpy(changed.name, "renamed");
        DeviceGroup newGroup{0, 0, "Roof", 0, 0};
        SysConfigRecord loaded{};
        loaded.language = 77;
        // The read calls get rows + 1, users + 1 and schedules + 1, so the rows saved above stay
        // as they were. Even cms_db_open of the locked file reports in-use rather than -1.
        const int results[] = {
                cms_db_checkUser("admin", "907381"),
                cms_db_loadUser(users + 1, &count),
                cms_db_getDevices("admin", rows + 1, &count, 0),
                cms_db_getGroups("admin", &newGroup, &count),
                cms_db_deleteGroup("admin", "Hall"),
                cms_db_loadSysConfig("admin", &loaded),
                cms_db_saveSysConfig("admin", &cfg),
                cms_db_getRecordSchedules("admin", schedules.data() + 1, &count),
                cms_db_open(path.constData(), 1),
        };
        for (int r : results)
            QCOMPARE(r, kStoreInUse);
        // A failed read writes nothing back: count stays 2 and language stays 77.
        QCOMPARE(count, 2);
        QCOMPARE(loaded.language, 77);
        QCOMPARE(CmsDb::instance()->status().state, DatabaseState::InUse);
        // The saving calls put it into each row.
        QCOMPARE(cms_db_saveUser(users, 1), 0);
        QCOMPARE(users[0].storeResult, kStoreInUse);
        QCOMPARE(cms_db_saveDevices("admin", rows, 2, 0), 0);
        QCOMPARE(rows[0].storeResult, kStoreInUse);
        QCOMPARE(rows[1].storeResult, kStoreInUse);
        QCOMPARE(cms_db_modifyDevice("admin", &rows[0], &changed, 0), 0);
        QCOMPARE(changed.storeResult, kStoreInUse);
        QCOMPARE(cms_db_saveGroups("admin", &newGroup, 1), 0);
        QCOMPARE(newGroup.storeResult, kStoreInUse);
        QCOMPARE(cms_db_saveRecordSchedules("admin", schedules.data(), 1), 0);
        QCOMPARE(schedules[0].storeResult, kStoreInUse);
        QCOMPARE(cms_db_deleteRecordSchedule("admin", schedules.data(), 1), 0);
        QCOMPARE(schedules[0].storeResult, kStoreInUse);
        QCOMPARE(cms_db_deleteDevice("admin", rows, 1), 0);
        QCOMPARE(rows[0].storeResult, kStoreInUse);

        QCOMPARE(other->execSQL("COMMIT"), 0);
        other.reset();
        // After the lock goes, only the first device remains, still named "first". None of the
        // saves, renames or deletes tried above reached the file later.
        QCOMPARE(raw()->query("SELECT count(*) FROM tb_dev_info")->getInt(0), 1);
        QCOMPARE(raw()->query("SELECT name FROM tb_dev_info")->getString(0), "first");
        QCOMPARE(raw()->query("SELECT count(*) FROM tb_dev_group")->getInt(0), 1);
        QCOMPARE(raw()->query("SELECT count(*) FROM tb_sys_cfg")->getInt(0), 1);
        QCOMPARE(raw()->query("SELECT count(*) FROM tb_rec_sch")->getInt(0), 1);
        QCOMPARE(raw()->query("SELECT count(*) FROM tb_user")->getInt(0), 1);
        // Once the lock is gone, reopening gives Open again.
        QCOMPARE(cms_db_open(path.constData(), 1), 0);
        QCOMPARE(CmsDb::instance()->status().state, DatabaseState::Open);
    }

    // A worker's long wait on a locked file does not hold the connection:
    // the GUI thread's call meanwhile gives up after its own short wait,
    // while the worker still waits, and the worker reads once the lock goes.
    void guiThreadWaitsOnlyItsOwnBudget()
    {
        openFresh("budget.db");
        const QByteArray path = m_dir.filePath("budget.db").toUtf8();
        DeviceRow row = device("B1", "kept");
        QCOMPARE(cms_db_saveDevices("admin", &row, 1, 0), 0);
        // Only the first budget is limited here: the GUI thread gives up after its wait while the
        // worker keeps waiting.
        SQLiteWait::setBudgets(50, -1);
        const auto budgets = qScopeGuard([] { SQLiteWait::setBudgets(-1, -1); });
        auto other = heldStore(path);
        QVERIFY(other);
        // A value no call returns, so the check below can tell "still waiting" from any result.
        constexpr int kWaiting = -100;
        std::atomic<bool> started{false};
        std::atomic<int> workerResult{kWaiting};
        std::thread worker([&started, &workerResult] {
            DeviceRow out[2]{};
            int count = 2;
            started = true;
            const int result = cms_db_getDevices("admin", out, &count, 0);
            // A successful read stores its row count; any failure stores the error code.
            workerResult = result == 0 ? count : result;
        });
        // Commits and joins on every way out. Without it, an early return would destroy a joinable
        // std::thread, which calls std::terminate, while the worker is still blocked on the lock.
        const auto ending = qScopeGuard([&] {
            other->execSQL("COMMIT"); // a failed check ends the test before its own
            worker.join();
        });
        // QTRY_VERIFY polls until the worker has begun its call.
        QTRY_VERIFY(started);
        // Several calls, so that the worker is well inside its wait.
        for (int call = 0; call < 3; ++call) {
            DeviceRow out[2]{};
            int count = 2;
            QCOMPARE(cms_db_getDevices("admin", out, &count, 0), kStoreInUse);
        }
        // The GUI calls failed while the worker is still waiting, so the worker's wait did not
        // block them.
        QCOMPARE(workerResult.load(), kWaiting);
        QCOMPARE(other->execSQL("COMMIT"), 0);
        // QTRY_COMPARE polls until the worker's read finishes with the one saved row.
        QTRY_COMPARE(workerResult.load(), 1); // its one row
    }

    // The play-status saver writes from its own thread while the GUI thread
    // reads and the connection is replaced by a new open of the same file.
    void concurrentCallsAndReopen()
    {
        openFresh("threads.db");
        const QByteArray path = m_dir.filePath("threads.db").toUtf8();
        std::atomic<int> failures{0};
        std::thread saver([&failures] {
            for (int i = 0; i < 200; ++i) {
                // i % 10 uses only 10 sns, so 200 saves make 10 rows and then update them in
                // place.
                DeviceRow row = device(("T" + std::to_string(i % 10)).c_str(), "threaded");
                row.status = i;
                if (cms_db_saveDevices("u", &row, 1, 0) != 0 || row.storeResult != 0)
                    ++failures;
            }
        });
        for (int i = 0; i < 50; ++i) {
            DeviceRow out[16]{};
            int count = 16;
            // More than 10 rows would mean an update was stored as a new row.
            if (cms_db_getDevices("u", out, &count, 0) != 0 || count > 10)
                ++failures;
            // Every fifth read replaces the connection with a new open of the same file while the
            // saver is writing.
            if (i % 5 == 0 && cms_db_open(path.constData(), 0) != 0)
                ++failures;
        }
        saver.join();
        QCOMPARE(failures.load(), 0);
        DeviceRow out[16]{};
        int count = 16;
        QCOMPARE(cms_db_getDevices("u", out, &count, 0), 0);
        QCOMPARE(count, 10);
    }

private:
    // Creates and opens a new file in the temporary folder; the QCOMPARE fails the calling slot if
    // it cannot.
    void openFresh(const QByteArray &name)
    {
        QCOMPARE(cms_db_open(m_dir.filePath(QString::fromUtf8(name)).toUtf8().constData(), 1), 0);
        raw()->execSQL("PRAGMA synchronous=OFF"); // tests only: no fsync per statement
    }

    // Removed with its files when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Starts a QCoreApplication, with no GUI, and runs the slots.
QTEST_GUILESS_MAIN(TestCmsDb)
#include "tst_CmsDb.moc"
