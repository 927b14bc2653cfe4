#include "store/SQLiteDatabase.h"

#include "common/LogCategories.h"
#include "store/CodecVfs.h"
#include "store/SQLiteCodec.h"
#include "store/SQLiteMutexLocker.h"
#include "store/SQLiteRecordset.h"
#include "store/StoreSettings.h"

#include <sqlite3.h>

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_libraryMutex; // guards g_openConnections and SQLite's initialise / shutdown
int g_openConnections = 0;

bool isBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int bindValues(sqlite3_stmt *stmt, const SQLiteValues &values)
{
    int index = 1;
    for (const SQLiteValue &v : values) {
        const int rc = v.isText() ? sqlite3_bind_text(
                               stmt, index, v.text().data(), int(v.text().size()), SQLITE_TRANSIENT)
                                  : sqlite3_bind_int64(stmt, index, v.intValue());
        if (rc != SQLITE_OK)
            return rc;
        ++index;
    }
    return SQLITE_OK;
}

void printError(const char *what, sqlite3 *db)
{
    // SQLite's own message; values are bound, so no value of the caller is in it.
    qCWarning(lcStore, "%s,%s", what, sqlite3_errmsg(db));
    fflush(stdout);
}

} // namespace

std::shared_ptr<SQLiteDatabase> SQLiteDatabase::openExisting(const QString &path)
{
    return open(path, kOpenExistingFlags);
}

std::shared_ptr<SQLiteDatabase> SQLiteDatabase::openOrCreate(const QString &path)
{
    return open(path, kOpenCreateFlags);
}

std::shared_ptr<SQLiteDatabase> SQLiteDatabase::open(const QString &path, int flags)
{
    return open(path, flags, StoreSettings::databaseKey());
}

std::shared_ptr<SQLiteDatabase>
SQLiteDatabase::open(const QString &path, int flags, const QByteArray &key)
{
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    if (sqlite3_initialize() != SQLITE_OK)
        return {};
    if (codecVfsRegister() != SQLITE_OK)
        return {};
    sqlite3 *db = nullptr;
    const QByteArray utf8 = path.toUtf8();
    if (sqlite3_open_v2(utf8.constData(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return {};
    }
    if (!key.isEmpty() && sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return {};
    }
    // Statement journals and temporary tables stay in memory: they would reach
    // the disk unencrypted. Neither setting reads the file.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyWaitMs);
    ++g_openConnections;
    return std::shared_ptr<SQLiteDatabase>(new SQLiteDatabase(db));
}

SQLiteDatabase::~SQLiteDatabase()
{
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (--g_openConnections == 0)
        sqlite3_shutdown();
}

int SQLiteDatabase::runOnce(const char *sql, const SQLiteValues &values)
{
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK && stmt)
        rc = bindValues(stmt, values);
    if (rc == SQLITE_OK && stmt) {
        do {
            rc = sqlite3_step(stmt);
        } while (rc == SQLITE_ROW);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int SQLiteDatabase::execSQL(const char *sql, const SQLiteValues &values)
{
    SQLiteMutexLocker lock(m_db);
    for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
        const int rc = runOnce(sql, values);
        if (rc == SQLITE_OK)
            return 0;
        printError("DB:ExecSQL", m_db);
        if (!isBusy(rc))
            return -1;
    }
    return -1;
}

int64_t SQLiteDatabase::execInsert(const char *sql, const SQLiteValues &values)
{
    // The connection's mutex is recursive: the row id read belongs to this statement.
    SQLiteMutexLocker lock(m_db);
    if (execSQL(sql, values) != 0)
        return -1;
    return sqlite3_last_insert_rowid(m_db);
}

int SQLiteDatabase::execChanges(const char *sql, const SQLiteValues &values)
{
    SQLiteMutexLocker lock(m_db);
    if (execSQL(sql, values) != 0)
        return -1;
    return sqlite3_changes(m_db);
}

std::shared_ptr<SQLiteRecordset> SQLiteDatabase::query(const char *sql, const SQLiteValues &values)
{
    auto result = std::make_shared<SQLiteRecordset>();
    SQLiteMutexLocker lock(m_db);
    for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
        std::vector<std::string> names;
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK && stmt)
            rc = bindValues(stmt, values);
        if (rc == SQLITE_OK && stmt) {
            const int columns = sqlite3_column_count(stmt);
            for (int i = 0; i < columns; ++i) {
                const char *name = sqlite3_column_name(stmt, i);
                names.emplace_back(name ? name : "");
            }
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                std::vector<std::string> row;
                row.reserve(size_t(columns));
                for (int i = 0; i < columns; ++i) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                    row.emplace_back(text ? std::string(text, size_t(sqlite3_column_bytes(stmt, i)))
                                          : std::string());
                }
                rows.push_back(std::move(row));
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc == SQLITE_OK) {
            for (const auto &row : rows)
                result->addRow(int(names.size()), row, names);
            return result;
        }
        printError("DB:Query", m_db);
        if (!isBusy(rc))
            break;
    }
    result->setFailed();
    return result;
}
