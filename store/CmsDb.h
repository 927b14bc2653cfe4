// The local store: one encrypted SQLite file holding users, devices, device
// groups, record strategies and the settings row. CmsDb is a process-wide
// singleton; the cms_db_* functions below are its interface, each calling the
// method of the same name.
//
// Threads: called from the GUI thread, the play-status saver and the log-in's
// reader. The connection is serialized by SQLite; the store's own lock only
// guards which connection is current (a re-open may replace it while another
// thread runs a statement). Each call waits at most its thread's budget for a
// file another program holds locked (store/SQLiteWait.h: about a second on the
// GUI thread).
//
// Results: 0 success; -1 when there is no open connection (output untouched)
// and for the failures named per function; kStoreInUse (common/StoreResult.h)
// when another program held the database locked past the wait. A read that
// fails returns its failure, never an empty result. Reading functions that
// fill an array take its capacity in *count and return -2 with the needed
// count when it is too small. Per-row failures of the saving functions go
// into each row's storeResult (kStoreInUse too); the function still returns 0.
#pragma once

#include "store/StoreRows.h"

#include <memory>
#include <mutex>
#include <string>

class SQLiteDatabase;

// How the last open of the database went.
enum class DatabaseState {
    NotOpened = 1, // no open was tried yet
    Open,          // read and written as usual
    ReadOnly,      // readable, but the file or its folder cannot be written: changes are not kept
    CannotOpen,    // the file cannot be opened or created (missing folder, no right to read)
    NotADatabase,  // not readable under the database key: a wrong key, or not a database file
    Damaged,       // opens under the key, but pages are missing or broken (cut short, overwritten)
    InUse,         // another program held the file locked: it could not be checked, nor read
};

struct DatabaseStatus
{
    DatabaseState state = DatabaseState::NotOpened;
    std::string path;   // the file of the last open
    std::string detail; // SQLite's or the system's words for a failure
};

class CmsDb
{
public:
    static std::shared_ptr<CmsDb> instance();

    // Opens path (UTF-8); with create set the file is created when missing. A
    // failed open (file, key, or a file that cannot be read under the key) keeps
    // the connection held before and returns -1 (kStoreInUse when another
    // program held the file locked); the file is not written to. A readable
    // file that cannot be written is opened (0) and its status says so.
    int open(const char *path, int create);
    DatabaseStatus status() const;

    int checkUser(const char *uname, const char *pwd);
    int loadUser(UserRow *rows, int *count);
    int saveUser(UserRow *rows, int count);

    int getDevices(const char *uname, DeviceRow *rows, int *count, int loginType);
    int saveDevices(const char *uname, DeviceRow *rows, int count, int loginType);
    // Updates the row of keyRow's sn with all columns of newRow. A failed
    // statement, or no stored row of that sn, sets newRow->storeResult (-2 for
    // no row).
    int modifyDevice(const char *uname, const DeviceRow *keyRow, DeviceRow *newRow, int loginType);
    // The same, setting only the columns named (DeviceColumn bits).
    int modifyDeviceColumns(const char *uname,
                            const DeviceRow *keyRow,
                            DeviceRow *newRow,
                            int loginType,
                            unsigned columns);
    int deleteDevice(const char *uname, DeviceRow *rows, int count);

    int getGroups(const char *uname, DeviceGroup *groups, int *count);
    int saveGroups(const char *uname, DeviceGroup *groups, int count);
    int deleteGroup(const char *uname, const char *name);

    // -1: no tb_sys_cfg row of the user; -2: no tb_sysext1_cfg row (first half
    // filled); -3 or kStoreInUse: a read failed (nothing is known of the rows).
    int loadSysConfig(const char *uname, SysConfigRecord *out);
    // -1/-2: inserting/updating the first half failed; -3/-4: the second half;
    // kStoreInUse for either.
    int saveSysConfig(const char *uname, const SysConfigRecord *record);

    int getRecordSchedules(const char *uname, RecordScheduleInfo *records, int *count);
    // A record whose storage path contains "," or whose device id contains "," or
    // "$" cannot be stored in the row's texts: its storeResult becomes -2.
    int saveRecordSchedules(const char *uname, RecordScheduleInfo *records, int count);
    int deleteRecordSchedule(const char *uname, RecordScheduleInfo *records, int count);

    // The current connection, or null (for tests and the benchmark).
    std::shared_ptr<SQLiteDatabase> connection() const;
    // Drops the current connection (the file stays as it is): every call
    // returns -1 until the next successful open. Tests stand for a database
    // that is gone with it.
    void close();

private:
    CmsDb() = default;
    void createSchema(SQLiteDatabase &db);

    mutable std::mutex m_dbMutex; // guards m_db (the pointer, not the connection) and m_status
    std::shared_ptr<SQLiteDatabase> m_db; // null before the first successful open
    DatabaseStatus m_status;
};

int cms_db_open(const char *path, int create);
int cms_db_checkUser(const char *uname, const char *pwd);
int cms_db_loadUser(UserRow *rows, int *count);
int cms_db_saveUser(UserRow *rows, int count);
int cms_db_getDevices(const char *uname, DeviceRow *rows, int *count, int loginType);
int cms_db_saveDevices(const char *uname, DeviceRow *rows, int count, int loginType);
int cms_db_modifyDevice(const char *uname,
                        const DeviceRow *keyRow,
                        DeviceRow *newRow,
                        int loginType);
int cms_db_modifyDeviceColumns(const char *uname,
                               const DeviceRow *keyRow,
                               DeviceRow *newRow,
                               int loginType,
                               unsigned columns);
int cms_db_deleteDevice(const char *uname, DeviceRow *rows, int count);
int cms_db_getGroups(const char *uname, DeviceGroup *groups, int *count);
int cms_db_saveGroups(const char *uname, DeviceGroup *groups, int count);
int cms_db_deleteGroup(const char *uname, const char *name);
int cms_db_loadSysConfig(const char *uname, SysConfigRecord *out);
int cms_db_saveSysConfig(const char *uname, const SysConfigRecord *record);
int cms_db_getRecordSchedules(const char *uname, RecordScheduleInfo *records, int *count);
int cms_db_saveRecordSchedules(const char *uname, RecordScheduleInfo *records, int count);
int cms_db_deleteRecordSchedule(const char *uname, RecordScheduleInfo *records, int count);
