/*
 * Keeps the client's users, devices, device groups and per-user settings in one SQLite file,
 * reached through a single shared CmsDb and the cms_db_* functions that forward to it. open checks
 * a file with a first statement, a page check and a writability test before it replaces the held
 * connection under m_dbMutex, and it creates the schema and an admin row only when the file is
 * writable. The methods after open take their own copy of the connection through connection(), so
 * a close or reopen in another thread leaves a running call's connection alive. They return -1
 * without a connection or a required pointer, put per-row failures into each row's storeResult
 * while returning 0, and list reads return -2 with the needed count when the caller's array is too
 * small.
 */
#include "store/CmsDb.h"

#include "common/FixedText.h"
#include "common/PasswordHash.h"
#include "common/StoreResult.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteMutexLocker.h"
#include "store/SQLiteRecordset.h"
#include "store/SQLiteWait.h"
#include "store/StoreSettings.h"

#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Created in this order on every open; existing tables are never altered.
const char *const kSchema[] = {
        "CREATE TABLE IF NOT EXISTS tb_user(id INTEGER PRIMARY KEY AUTOINCREMENT, uname TEXT, pwd TEXT, "
        "\"right\" TEXT, type INTEGER, remember_pwd INTEGER)",
        "CREATE TABLE IF NOT EXISTS tb_dev_info(id INTEGER PRIMARY KEY AUTOINCREMENT, ip TEXT, name TEXT, sn TEXT, "
        "dev_group TEXT, type INTEGER, user TEXT, pwd TEXT, status INTEGER, login_type INTEGER, broadcast INTEGER, "
        "uname TEXT, play_status TEXT, ptz_port INTEGER, video_port INTEGER)",
        "CREATE TABLE IF NOT EXISTS tb_alarm_info(id INTEGER PRIMARY KEY AUTOINCREMENT, dev_ip TEXT, dev_sn TEXT, "
        "dev_type INTEGER, channel_idx INTEGER, type INTEGER, ctime DATETIME, info TEXT, uname TEXT)",
        "CREATE TABLE IF NOT EXISTS tb_rec_sch(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, sch_type INTEGER, "
        "turn_on INTEGER, storage_type INTEGER, trigger_type INTEGER, storage_path TEXT, time_file INTEGER, "
        "pre_record_time INTEGER, alarm_record_time INTEGER, audio_record INTEGER, file_type INTEGER, "
        "schedule_time TEXT, dev_info TEXT, uname TEXT)",
        "CREATE TABLE IF NOT EXISTS tb_patrol_sch(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, enable INTEGER, "
        "dev_sn TEXT, screen_num INTEGER, ctime INTEGER, stream_type INTEGER, uname TEXT)",
        "CREATE TABLE IF NOT EXISTS tb_sys_cfg(auto_run INTEGER, auto_login INTEGER, screen_num INTEGER, "
        "snap_type INTEGER, exit_check INTEGER, sync_time INTEGER, sync_time_interval INTEGER, "
        "one_view_to_main_stream INTEGER, show_last_image INTEGER, snapshot_path TEXT, record_path TEXT, "
        "replay_backup_path TEXT, broadcast_audio_type INTEGER, last_login_user TEXT, uname TEXT)",
        "CREATE TABLE IF NOT EXISTS tb_sysext1_cfg(play_mode INTEGER, video_scale INTEGER, rotation_interval INTEGER, "
        "language INTEGER, auto_lock_screen INTEGER, auto_lock_screen_interval INTEGER, auto_maint INTEGER, "
        "auto_maint_time TEXT, factory_mode INTEGER, uname TEXT)",
        "CREATE TABLE IF NOT EXISTS tb_dev_group(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, record INTEGER, "
        "video INTEGER, uname TEXT)",
        "CREATE TABLE IF NOT EXISTS tb_extra_data(s_key TEXT PRIMARY KEY, s_value TEXT)",
};

// Rights text of the admin row made by createSchema; readRights counts any character other than
// '0' as a set flag, reading at most kUserRightCount characters.
const char kDefaultRights[] = "11111111";

// One character per flag, '1' for any nonzero value and '0' otherwise; with three flags {1, 0, 3}
// the text would be "101". It is the form stored in the "right" column and read back by
// readRights.
std::string rightsText(const uint8_t (&rights)[kUserRightCount])
{
    std::string text(kUserRightCount, '0');
    for (int i = 0; i < kUserRightCount; ++i)
        text[size_t(i)] = rights[i] ? '1' : '0';
    return text;
}

// A null text gives n = 0 and clears every flag. strnlen stops at kUserRightCount, so a longer
// text is cut, and any character but '0' sets its flag: "1x0" gives 1, 1, 0 and then zeros for the
// rest.
void readRights(const char *text, uint8_t (&rights)[kUserRightCount])
{
    // A shorter text leaves the missing flags clear.
    const size_t n = text ? strnlen(text, kUserRightCount) : 0;
    for (size_t i = 0; i < size_t(kUserRightCount); ++i)
        rights[i] = i < n && text[i] != '0' ? 1 : 0;
}

// The pwd column of a user row: local users keep a salted hash, platform users
// their password only while it is to be remembered.
std::string storedPassword(const UserRow &row)
{
    // Local users (type 0) always get a hash: a value that already is one is kept, so a row loaded
    // by loadUser and saved again is not hashed twice, and plain text is hashed here.
    const std::string pwd = fieldText(row.pwd);
    // For any other type an empty string is written when remember_pwd is 0, which erases a
    // password stored earlier.
    if (row.type != 0)
        return row.remember_pwd ? pwd : std::string();
    return PasswordHash::isHash(pwd.c_str()) ? pwd : PasswordHash::make(pwd.c_str());
}

// loadSysConfig's result for a read that failed: -3 (-1 and -2 name a
// missing row), or kStoreInUse.
int readFailure(const SQLiteRecordset &rs)
{
    return rs.result() == kStoreInUse ? kStoreInUse : -3;
}

// The result of a row insert for the row's storeResult: the failure, or -1
// when no row id came back.
int32_t insertFailure(int64_t id)
{
    // A negative result of execInsert is passed on as it is, for example -5 stays -5; an id of 0,
    // meaning no row id, becomes -1.
    return id < 0 ? int32_t(id) : -1;
}

} // namespace

// Made once on the first call (a function-local static is set up once even with several threads)
// and kept until the program ends; each caller gets a shared_ptr copy.
std::shared_ptr<CmsDb> CmsDb::instance()
{
    static const std::shared_ptr<CmsDb> s_instance(new CmsDb);
    return s_instance;
}

// The copy is taken under the mutex, so the caller holds its own reference and a concurrent close
// or open only changes which connection later calls see.
std::shared_ptr<SQLiteDatabase> CmsDb::connection() const
{
    std::lock_guard<std::mutex> lock(m_dbMutex);
    return m_db;
}

// From here on the methods that need the connection return -1 until open succeeds again; a call
// that already holds a copy finishes on it, and the connection closes when the last copy is
// dropped.
void CmsDb::close()
{
    std::lock_guard<std::mutex> lock(m_dbMutex);
    m_db.reset();
}

// Every table statement uses IF NOT EXISTS, so reopening an existing file adds only what is
// missing; the results of execSQL are not checked. The admin user is added only when no row with
// that name exists.
void CmsDb::createSchema(SQLiteDatabase &db)
{
    for (const char *sql : kSchema)
        db.execSQL(sql);
    auto admin = db.query("SELECT id FROM tb_user WHERE uname=?", {"admin"});
    // A read that failed says nothing about the row: none is added.
    if (!admin->failed() && admin->rowCount() == 0) {
        // Added as a local user (type 0) without a remembered password, its password hashed from
        // StoreSettings and with every right set; the insert's result is not checked.
        db.execInsert(
                "INSERT INTO tb_user(uname, pwd, \"right\", type, remember_pwd) VALUES(?, ?, ?, 0, 0)",
                {"admin",
                 PasswordHash::make(StoreSettings::adminPassword().constData()),
                 kDefaultRights});
    }
}

// Returns 0, -1 or kStoreInUse. A null or empty path returns -1 before m_status is touched; after
// that every outcome is written to m_status, and on any failure the connection held so far stays
// in place.
int CmsDb::open(const char *path, int create)
{
    if (!path || !*path)
        return -1;
    // The checks below wait once for a file another program holds locked.
    const SQLiteWait wait;
    DatabaseStatus status;
    status.path = path;
    // Records the state and SQLite's or the system's words in m_status under the mutex without
    // touching m_db, and maps InUse to kStoreInUse and every other state to -1.
    auto fail = [this, &status](DatabaseState state, std::string detail) {
        status.state = state;
        status.detail = std::move(detail);
        std::lock_guard<std::mutex> lock(m_dbMutex);
        m_status = status;
        return state == DatabaseState::InUse ? kStoreInUse : -1;
    };
    const QString file = QString::fromUtf8(path);
    if (create) {
        // A new file holds device and platform passwords: it is made
        // readable by this user only (SQLite's journals take its mode).
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // With O_EXCL the call fails on a file that exists, so its mode is left as it is; either
        // way the descriptor is only closed, and SQLite opens the path next.
        if (fd >= 0)
            ::close(fd);
    }
    // create picks between making a missing file and refusing one that is absent.
    std::shared_ptr<SQLiteDatabase> db
            = create ? SQLiteDatabase::openOrCreate(file) : SQLiteDatabase::openExisting(file);
    if (!db) {
        // SQLite's own words are gone with the connection; the system's reason
        // for the file (or for its folder, when it was to be created).
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        // errno is read right after the failed open; when the file can be opened by the system,
        // error stays 0 and the generic words are used.
        const int error = fd < 0 ? errno : 0;
        if (fd >= 0)
            ::close(fd);
        return fail(DatabaseState::CannotOpen, error ? std::strerror(error) : "cannot be opened");
    }
    // A wrong key or a file that is no database shows on the first statement,
    // a file cut short or overwritten in the page check; such a connection
    // must not replace a working one, and the file is left as it is.
    // A file another program holds locked cannot be checked now: that is
    // said as such, not as a wrong key.
    auto probe = db->query("SELECT count(*) FROM sqlite_master");
    // Checked before failed(): a busy file also fails the statement and must not be reported as a
    // wrong key or damage.
    if (probe->result() == kStoreInUse)
        return fail(DatabaseState::InUse, sqlite3_errmsg(db->handle()));
    // count(*) always yields a row on success, so no row means the statement did not run.
    if (probe->failed() || probe->rowCount() == 0) {
        const int code = sqlite3_errcode(db->handle());
        // SQLITE_CORRUPT is reported as damage; any other error, such as SQLITE_NOTADB, as a file
        // that is no database.
        return fail(code == SQLITE_CORRUPT ? DatabaseState::Damaged : DatabaseState::NotADatabase,
                    sqlite3_errmsg(db->handle()));
    }
    probe.reset();
    auto check = db->query("PRAGMA quick_check(1)");
    if (check->result() == kStoreInUse)
        return fail(DatabaseState::InUse, sqlite3_errmsg(db->handle()));
    // quick_check(1) returns a single row "ok" when it finds nothing, else its first finding; no
    // row at all means the statement failed, and SQLite's error text is used instead.
    if (check->rowCount() == 0 || std::strcmp(check->getString(0), "ok") != 0) {
        const std::string words
                = check->rowCount() ? check->getString(0) : sqlite3_errmsg(db->handle());
        return fail(DatabaseState::Damaged, words);
    }
    check.reset();
    // Read-only: SQLite opened the file only for reading, or the folder
    // takes no rollback journal; every write would fail.
    const std::string folder = QFileInfo(file).absolutePath().toStdString();
    // A read-only file is still installed, so reads work; only the schema step is skipped and the
    // state says ReadOnly.
    const bool readOnly
            = sqlite3_db_readonly(db->handle(), "main") == 1 || ::access(folder.c_str(), W_OK) != 0;
    if (!readOnly)
        createSchema(*db);
    status.state = readOnly ? DatabaseState::ReadOnly : DatabaseState::Open;
    // The previous connection is released here, but it stays open as long as a running call still
    // holds a copy.
    std::lock_guard<std::mutex> lock(m_dbMutex);
    m_db = std::move(db);
    m_status = status;
    return 0;
}

DatabaseStatus CmsDb::status() const
{
    std::lock_guard<std::mutex> lock(m_dbMutex);
    return m_status;
}

// Returns 0 when any row of that name verifies against pwd, so every duplicate name is tried; -1
// when none matches, there is no such user or an argument is null, and the recordset's result when
// the read fails.
int CmsDb::checkUser(const char *uname, const char *pwd)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db || !uname || !pwd)
        return -1;
    auto rs = db->query("SELECT pwd FROM tb_user WHERE uname=?", {fieldText(uname)});
    if (rs->failed())
        return rs->result();
    for (; !rs->eof(); rs->next()) {
        if (PasswordHash::verify(pwd, rs->getString(0)))
            return 0;
    }
    return -1;
}

// Callers pass the array's capacity in *count. With 3 stored users and *count = 2 the call returns
// -2 and sets *count to 3, so the caller can retry with a larger array; on success *count is the
// number filled.
int CmsDb::loadUser(UserRow *rows, int *count)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db || !count)
        return -1;
    auto rs = db->query("SELECT * FROM tb_user");
    // A read that failed is no empty list.
    if (rs->failed())
        return rs->result();
    if (rs->rowCount() > *count) {
        *count = rs->rowCount();
        return -2;
    }
    int n = 0;
    // Columns are read by position in the order of kSchema's tb_user statement (id, uname, pwd,
    // right, type, remember_pwd); SELECT * keeps that order because existing tables are never
    // altered.
    for (; !rs->eof(); rs->next(), ++n) {
        UserRow &row = rows[n];
        row.id = rs->getInt(0);
        row.storeResult = 0;
        copyToField(row.uname, rs->getString(1));
        // The stored value is copied as it is, which for a local user is the salted hash, not the
        // password.
        copyToField(row.pwd, rs->getString(2));
        readRights(rs->getString(3), row.rights);
        row.type = rs->getInt(4);
        row.remember_pwd = rs->getInt(5);
    }
    *count = n;
    return 0;
}

// Rows with an id are updated by that id (their name is never changed); rows with id 0 are
// inserted unless the name exists. Failures go into each row's storeResult, and the call itself
// returns 0 whenever a connection exists.
int CmsDb::saveUser(UserRow *rows, int count)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db)
        return -1;
    for (int i = 0; i < count; ++i) {
        UserRow &row = rows[i];
        const std::string uname = fieldText(row.uname);
        if (row.id != 0) {
            const int changed = db->execChanges(
                    "UPDATE tb_user SET pwd=?, \"right\"=?, type=?, remember_pwd=? WHERE id=?",
                    {storedPassword(row),
                     rightsText(row.rights),
                     row.type,
                     row.remember_pwd,
                     row.id});
            // Only an error is recorded; an id that matches no row changes nothing and leaves
            // storeResult as it was.
            if (changed < 0)
                row.storeResult = changed;
            continue;
        }
        auto existing = db->query("SELECT id FROM tb_user WHERE uname=?", {uname});
        if (existing->failed()) {
            row.storeResult = existing->result();
            continue;
        }
        if (existing->rowCount() > 0)
            continue; // a user of that name exists; an update by id 0 would change nothing
        // The new id is written back so that the next save of the same row updates it instead of
        // inserting again.
        const int64_t id = db->execInsert(
                "INSERT INTO tb_user(uname, pwd, \"right\", type, remember_pwd) VALUES(?, ?, ?, ?, ?)",
                {uname, storedPassword(row), rightsText(row.rights), row.type, row.remember_pwd});
        if (id > 0)
            row.id = int32_t(id);
        else
            row.storeResult = insertFailure(id);
    }
    return 0;
}

// Only rows of this user and login type are returned, with the same capacity rule as loadUser: -2
// and the needed count when *count is too small.
int CmsDb::getDevices(const char *uname, DeviceRow *rows, int *count, int loginType)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db || !count)
        return -1;
    auto rs = db->query("SELECT * FROM tb_dev_info WHERE uname=? AND login_type=?",
                        {fieldText(uname), loginType});
    // A read that failed is no empty site.
    if (rs->failed())
        return rs->result();
    if (rs->rowCount() > *count) {
        *count = rs->rowCount();
        return -2;
    }
    int n = 0;
    for (; !rs->eof(); rs->next(), ++n) {
        DeviceRow &row = rows[n];
        // Positions follow kSchema's tb_dev_info order; column 9 (login_type) and column 11
        // (uname) are skipped because they are the filter of the query.
        row.id = rs->getInt(0);
        row.storeResult = 0;
        copyToField(row.ip, rs->getString(1));
        copyToField(row.name, rs->getString(2));
        copyToField(row.sn, rs->getString(3));
        copyToField(row.dev_group, rs->getString(4));
        row.type = rs->getInt(5);
        copyToField(row.user, rs->getString(6));
        copyToField(row.pwd, rs->getString(7));
        row.status = rs->getInt(8);
        row.broadcast = rs->getInt(10);
        copyToField(row.play_status, rs->getString(12));
        row.ptz_port = rs->getInt(13);
        row.video_port = rs->getInt(14);
    }
    *count = n;
    return 0;
}

int CmsDb::saveDevices(const char *uname, DeviceRow *rows, int count, int loginType)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db)
        return -1;
    // Several rows go into one transaction (one sync instead of one per row);
    // the connection stays ours until it is committed.
    SQLiteMutexLocker lock(db->handle());
    // A transaction only for more than one row and only when BEGIN succeeded; if BEGIN fails, each
    // row is written on its own.
    const bool batch = count > 1 && db->execSQL("BEGIN IMMEDIATE") == 0;
    for (int i = 0; i < count; ++i) {
        DeviceRow &row = rows[i];
        // A row is matched by serial and user; a match is updated, anything else is inserted with
        // this call's login type.
        auto existing = db->query("SELECT id FROM tb_dev_info WHERE sn=? AND uname=?",
                                  {fieldText(row.sn), fieldText(uname)});
        if (existing->failed()) {
            row.storeResult = existing->result();
            continue;
        }
        if (existing->rowCount() > 0) {
            // A copy, so the key the update matches on is not the same object as the row that
            // receives storeResult.
            const DeviceRow key = row;
            // Every column is updated, and a failure, or -2 when no row of that serial and login
            // type changes, lands in row.storeResult.
            modifyDevice(uname, &key, &row, loginType);
            continue;
        }
        const int64_t id = db->execInsert(
                "INSERT INTO tb_dev_info(ip, name, sn, dev_group, type, user, pwd, status, login_type, broadcast, uname, "
                "play_status, ptz_port, video_port) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {fieldText(row.ip),
                 fieldText(row.name),
                 fieldText(row.sn),
                 fieldText(row.dev_group),
                 row.type,
                 fieldText(row.user),
                 fieldText(row.pwd),
                 row.status,
                 loginType,
                 row.broadcast,
                 fieldText(uname),
                 fieldText(row.play_status),
                 row.ptz_port,
                 row.video_port});
        if (id > 0)
            row.id = int32_t(id);
        else
            row.storeResult = insertFailure(id);
    }
    // A single row or a batch whose BEGIN failed has nothing to commit, so committed stays 0.
    const int committed = batch ? db->execSQL("COMMIT") : 0;
    if (committed != 0) {
        // The rollback undoes every row of the batch, updated ones included, so every row is
        // marked with the commit's result and inserted ids are cleared to 0.
        db->execSQL("ROLLBACK");
        for (int i = 0; i < count; ++i) {
            rows[i].id = 0;
            rows[i].storeResult = committed;
        }
    }
    return 0;
}

int CmsDb::modifyDevice(const char *uname,
                        const DeviceRow *keyRow,
                        DeviceRow *newRow,
                        int loginType)
{
    return modifyDeviceColumns(uname, keyRow, newRow, loginType, DeviceColumnsAll);
}

// Builds the SET list from the bits in columns: DeviceColumnIp | DeviceColumnPwd gives "SET ip=?,
// pwd=? WHERE sn=? AND login_type=? AND uname=?" with five bound values. Unknown bits are ignored.
int CmsDb::modifyDeviceColumns(const char *uname,
                               const DeviceRow *keyRow,
                               DeviceRow *newRow,
                               int loginType,
                               unsigned columns)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db || !keyRow || !newRow)
        return -1;
    struct Column
    {
        unsigned bit;
        const char *name;
    };
    // names and values are paired by index, so both arrays must keep the same order; a column
    // added to one needs its entry at the same place in the other.
    static const Column names[] = {
            {DeviceColumnIp, "ip"},
            {DeviceColumnName, "name"},
            {DeviceColumnSn, "sn"},
            {DeviceColumnGroup, "dev_group"},
            {DeviceColumnType, "type"},
            {DeviceColumnUser, "user"},
            {DeviceColumnPwd, "pwd"},
            {DeviceColumnStatus, "status"},
            {DeviceColumnBroadcast, "broadcast"},
            {DeviceColumnPlayStatus, "play_status"},
            {DeviceColumnPtzPort, "ptz_port"},
            {DeviceColumnVideoPort, "video_port"},
    };
    // sn is among the columns that can be set, while the WHERE clause uses keyRow's serial, so a
    // row can be moved to a new serial.
    const SQLiteValue values[] = {
            fieldText(newRow->ip),
            fieldText(newRow->name),
            fieldText(newRow->sn),
            fieldText(newRow->dev_group),
            newRow->type,
            fieldText(newRow->user),
            fieldText(newRow->pwd),
            newRow->status,
            newRow->broadcast,
            fieldText(newRow->play_status),
            newRow->ptz_port,
            newRow->video_port,
    };
    std::string sql = "UPDATE tb_dev_info SET ";
    SQLiteValues bound;
    for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if (!(columns & names[i].bit))
            continue;
        if (!bound.empty())
            sql += ", ";
        sql += names[i].name;
        sql += "=?";
        bound.push_back(values[i]);
    }
    // No selected column means no statement and no storeResult change.
    if (bound.empty())
        return 0;
    sql += " WHERE sn=? AND login_type=? AND uname=?";
    bound.push_back(fieldText(keyRow->sn));
    bound.push_back(loginType);
    bound.push_back(fieldText(uname));
    // The key is serial, login type and user together, so a device stored under another login type
    // is not touched.
    const int changed = db->execChanges(sql.c_str(), bound);
    // No stored row of that serial is a failed update too.
    if (changed <= 0)
        newRow->storeResult = changed < 0 ? changed : -2;
    return 0;
}

// Deletes by serial and user across every login type. A serial that matches nothing is not marked;
// only errors are, and a failed commit marks every row.
int CmsDb::deleteDevice(const char *uname, DeviceRow *rows, int count)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db)
        return -1;
    // Several rows in one transaction, as in saveDevices.
    SQLiteMutexLocker lock(db->handle());
    const bool batch = count > 1 && db->execSQL("BEGIN IMMEDIATE") == 0;
    for (int i = 0; i < count; ++i) {
        const int changed = db->execChanges("DELETE FROM tb_dev_info WHERE sn=? AND uname=?",
                                            {fieldText(rows[i].sn), fieldText(uname)});
        if (changed < 0)
            rows[i].storeResult = changed;
    }
    const int committed = batch ? db->execSQL("COMMIT") : 0;
    if (committed != 0) {
        db->execSQL("ROLLBACK");
        for (int i = 0; i < count; ++i)
            rows[i].storeResult = committed;
    }
    return 0;
}

// Same capacity rule as loadUser; the groups of this user only.
int CmsDb::getGroups(const char *uname, DeviceGroup *groups, int *count)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db || !count)
        return -1;
    auto rs = db->query("SELECT * FROM tb_dev_group WHERE uname=?", {fieldText(uname)});
    if (rs->failed())
        return rs->result();
    if (rs->rowCount() > *count) {
        *count = rs->rowCount();
        return -2;
    }
    int n = 0;
    for (; !rs->eof(); rs->next(), ++n) {
        DeviceGroup &g = groups[n];
        g.id = rs->getInt(0);
        g.storeResult = 0;
        copyToField(g.name, rs->getString(1));
        g.record = rs->getInt(2);
        g.video = rs->getInt(3);
    }
    *count = n;
    return 0;
}

// A group with id 0 is inserted without any check for an existing name; others are updated by id
// and user, so an id belonging to another user changes nothing.
int CmsDb::saveGroups(const char *uname, DeviceGroup *groups, int count)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db)
        return -1;
    for (int i = 0; i < count; ++i) {
        DeviceGroup &g = groups[i];
        if (g.id == 0) {
            const int64_t id = db->execInsert(
                    "INSERT INTO tb_dev_group(name, record, video, uname) VALUES(?, ?, ?, ?)",
                    {fieldText(g.name), g.record, g.video, fieldText(uname)});
            if (id > 0)
                g.id = int32_t(id);
            else
                g.storeResult = insertFailure(id);
            continue;
        }
        const int changed = db->execChanges(
                "UPDATE tb_dev_group SET name=?, record=?, video=? WHERE id=? AND uname=?",
                {fieldText(g.name), g.record, g.video, g.id, fieldText(uname)});
        if (changed < 0)
            g.storeResult = changed;
    }
    return 0;
}

// Removes every group of that name for this user and returns 0 even when none existed; only an
// error is returned.
int CmsDb::deleteGroup(const char *uname, const char *name)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db)
        return -1;
    const int changed = db->execChanges("DELETE FROM tb_dev_group WHERE name=? AND uname=?",
                                        {fieldText(name), fieldText(uname)});
    return changed < 0 ? changed : 0;
}

// Returns -1 without a connection or out, or when tb_sys_cfg has no row for the user; -2 when only
// tb_sysext1_cfg lacks one, after the first part of out was already filled; -3 or kStoreInUse when
// a read fails.
int CmsDb::loadSysConfig(const char *uname, SysConfigRecord *out)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db || !out)
        return -1;
    auto rs = db->query("SELECT * FROM tb_sys_cfg WHERE uname=?", {fieldText(uname)});
    // A read that failed is no missing row: the caller must not write one.
    if (rs->failed())
        return readFailure(*rs);
    // Only the first matching row is used; columns are read by position and the trailing uname
    // column is skipped.
    if (rs->eof())
        return -1;
    out->auto_run = rs->getInt(0);
    out->auto_login = rs->getInt(1);
    out->screen_num = rs->getInt(2);
    out->snap_type = rs->getInt(3);
    out->exit_check = rs->getInt(4);
    out->sync_time = rs->getInt(5);
    out->sync_time_interval = rs->getInt(6);
    out->one_view_to_main_stream = rs->getInt(7);
    out->show_last_image = rs->getInt(8);
    copyToField(out->snapshot_path, rs->getString(9));
    copyToField(out->record_path, rs->getString(10));
    copyToField(out->replay_backup_path, rs->getString(11));
    out->broadcast_audio_type = rs->getInt(12);
    copyToField(out->last_login_user, rs->getString(13));

    auto ext = db->query("SELECT * FROM tb_sysext1_cfg WHERE uname=?", {fieldText(uname)});
    if (ext->failed())
        return readFailure(*ext);
    if (ext->eof())
        return -2;
    out->play_mode = ext->getInt(0);
    out->video_scale = ext->getInt(1);
    out->rotation_interval = ext->getInt(2);
    out->language = ext->getInt(3);
    out->auto_lock_screen = ext->getInt(4);
    out->auto_lock_screen_interval = ext->getInt(5);
    out->auto_maint = ext->getInt(6);
    copyToField(out->auto_maint_time, ext->getString(7));
    out->factory_mode = ext->getInt(8);
    return 0;
}

// Writes each of the two tables as an update when the user's row exists and as an insert
// otherwise. The two are not in one transaction: a failure in the second table leaves the first
// one written.
int CmsDb::saveSysConfig(const char *uname, const SysConfigRecord *r)
{
    const SQLiteWait wait;
    auto db = connection();
    if (!db || !r)
        return -1;
    const std::string user = fieldText(uname);
    SQLiteValues first = {r->auto_run,
                          r->auto_login,
                          r->screen_num,
                          r->snap_type,
                          r->exit_check,
                          r->sync_time,
                          r->sync_time_interval,
                          r->one_view_to_main_stream,
                          r->show_last_image,
                          fieldText(r->snapshot_path),
                          fieldText(r->record_path),
                          fieldText(r->replay_backup_path),
                          r->broadcast_audio_type,
                          fieldText(r->last_login_user),
                          user};
    // A statement refused because the database is in use says so; any other
    // failure names the statement. A read that failed tells nothing of the
    // row: no second one is inserted.
    const auto failure
            = [](int64_t result, int code) { return result == kStoreInUse ? kStoreInUse : code; };
    // Error codes name the step: -1 the first table's read or insert, -2 its update, -3 the second
    // table's read or insert, -4 its update; kStoreInUse replaces any of them when the database
    // was busy.
    const auto firstRow = db->query("SELECT uname FROM tb_sys_cfg WHERE uname=?", {user});
    if (firstRow->failed())
        return failure(firstRow->result(), -1);
    if (!firstRow->eof()) {
        const int changed = db->execChanges(
                "UPDATE tb_sys_cfg SET auto_run=?, auto_login=?, screen_num=?, snap_type=?, "
                "exit_check=?, sync_time=?, sync_time_interval=?, one_view_to_main_stream=?, "
                "show_last_image=?, snapshot_path=?, record_path=?, replay_backup_path=?, "
                "broadcast_audio_type=?, last_login_user=? WHERE uname=?",
                first);
        if (changed < 0)
            return failure(changed, -2);
    } else {
        const int64_t id = db->execInsert(
                "INSERT INTO tb_sys_cfg(auto_run, auto_login, screen_num, snap_type, exit_check, "
                "sync_time, sync_time_interval, one_view_to_main_stream, show_last_image, "
                "snapshot_path, record_path, replay_backup_path, broadcast_audio_type, "
                "last_login_user, uname) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                first);
        if (id < 0)
            return failure(id, -1);
    }

    SQLiteValues second = {r->play_mode,
                           r->video_scale,
                           r->rotation_interval,
                           r->language,
                           r->auto_lock_screen,
                           r->auto_lock_screen_interval,
                           r->auto_maint,
                           fieldText(r->auto_maint_time),
                           r->factory_mode,
                           user};
    const auto secondRow = db->query("SELECT uname FROM tb_sysext1_cfg WHERE uname=?", {user});
    if (secondRow->failed())
        return failure(secondRow->result(), -3);
    if (!secondRow->eof()) {
        const int changed = db->execChanges(
                "UPDATE tb_sysext1_cfg SET play_mode=?, video_scale=?, rotation_interval=?, "
                "language=?, auto_lock_screen=?, auto_lock_screen_interval=?, auto_maint=?, "
                "auto_maint_time=?, factory_mode=? WHERE uname=?",
                second);
        if (changed < 0)
            return failure(changed, -4);
    } else {
        const int64_t id = db->execInsert(
                "INSERT INTO tb_sysext1_cfg(play_mode, video_scale, rotation_interval, language, "
                "auto_lock_screen, auto_lock_screen_interval, auto_maint, auto_maint_time, "
                "factory_mode, uname) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                second);
        if (id < 0)
            return failure(id, -3);
    }
    return 0;
}

// Each cms_db_* function forwards its arguments to the shared CmsDb and returns its result
// unchanged.
int cms_db_open(const char *path, int create)
{
    return CmsDb::instance()->open(path, create);
}
int cms_db_checkUser(const char *uname, const char *pwd)
{
    return CmsDb::instance()->checkUser(uname, pwd);
}
int cms_db_loadUser(UserRow *rows, int *count)
{
    return CmsDb::instance()->loadUser(rows, count);
}
int cms_db_saveUser(UserRow *rows, int count)
{
    return CmsDb::instance()->saveUser(rows, count);
}
int cms_db_getDevices(const char *uname, DeviceRow *rows, int *count, int loginType)
{
    return CmsDb::instance()->getDevices(uname, rows, count, loginType);
}
int cms_db_saveDevices(const char *uname, DeviceRow *rows, int count, int loginType)
{
    return CmsDb::instance()->saveDevices(uname, rows, count, loginType);
}
int cms_db_modifyDevice(const char *uname,
                        const DeviceRow *keyRow,
                        DeviceRow *newRow,
                        int loginType)
{
    return CmsDb::instance()->modifyDevice(uname, keyRow, newRow, loginType);
}
int cms_db_modifyDeviceColumns(const char *uname,
                               const DeviceRow *keyRow,
                               DeviceRow *newRow,
                               int loginType,
                               unsigned columns)
{
    return CmsDb::instance()->modifyDeviceColumns(uname, keyRow, newRow, loginType, columns);
}
int cms_db_deleteDevice(const char *uname, DeviceRow *rows, int count)
{
    return CmsDb::instance()->deleteDevice(uname, rows, count);
}
int cms_db_getGroups(const char *uname, DeviceGroup *groups, int *count)
{
    return CmsDb::instance()->getGroups(uname, groups, count);
}
int cms_db_saveGroups(const char *uname, DeviceGroup *groups, int count)
{
    return CmsDb::instance()->saveGroups(uname, groups, count);
}
int cms_db_deleteGroup(const char *uname, const char *name)
{
    return CmsDb::instance()->deleteGroup(uname, name);
}
int cms_db_loadSysConfig(const char *uname, SysConfigRecord *out)
{
    return CmsDb::instance()->loadSysConfig(uname, out);
}
int cms_db_saveSysConfig(const char *uname, const SysConfigRecord *record)
{
    return CmsDb::instance()->saveSysConfig(uname, record);
}
int cms_db_getRecordSchedules(const char *uname, RecordScheduleInfo *records, int *count)
{
    return CmsDb::instance()->getRecordSchedules(uname, records, count);
}
int cms_db_saveRecordSchedules(const char *uname, RecordScheduleInfo *records, int count)
{
    return CmsDb::instance()->saveRecordSchedules(uname, records, count);
}
int cms_db_deleteRecordSchedule(const char *uname, RecordScheduleInfo *records, int count)
{
    return CmsDb::instance()->deleteRecordSchedule(uname, records, count);
}
