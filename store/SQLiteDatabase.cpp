/*
 * Wraps one SQLite connection. open starts the library, registers the codec file layer, opens the
 * file and keys it; the destructor of the last open connection shuts the library down. Statements
 * run through tryUntilDone, which holds the connection mutex for one attempt at a time and retries
 * busy or locked results in the steps of SQLiteWait. Each attempt prepares, binds and finalizes
 * its own statement, so nothing stays open between tries.
 */
#include "store/SQLiteDatabase.h"

#include "common/LogCategories.h"
#include "common/StoreResult.h"
#include "store/CodecVfs.h"
#include "store/SQLiteCodec.h"
#include "store/SQLiteMutexLocker.h"
#include "store/SQLiteRecordset.h"
#include "store/SQLiteWait.h"
#include "store/StoreSettings.h"

#include <sqlite3.h>

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_libraryMutex; // guards g_openConnections and SQLite's initialise / shutdown
int g_openConnections = 0;

// Masks extended codes down to their primary code, so e.g. SQLITE_BUSY_SNAPSHOT also counts as
// busy.
bool isBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int bindValues(sqlite3_stmt *stmt, const SQLiteValues &values)
{
    // SQLite parameters count from 1; SQLITE_TRANSIENT makes SQLite keep its own copy of the text.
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

void printError(const char *what, const std::string &message)
{
    // SQLite's own message; values are bound, so no value of the caller is in it.
    qCWarning(lcStore, "%s,%s", what, message.c_str());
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
    // Both steps run on every open: after the last connection closed, sqlite3_shutdown undid them,
    // and the codec layer must be the default before the file opens.
    if (sqlite3_initialize() != SQLITE_OK)
        return {};
    if (codecVfsRegister() != SQLITE_OK)
        return {};
    sqlite3 *db = nullptr;
    const QByteArray utf8 = path.toUtf8();
    if (sqlite3_open_v2(utf8.constData(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even on failure, and that handle must still be
        // closed.
        sqlite3_close_v2(db);
        return {};
    }
    // An empty key opens the file without a codec.
    if (!key.isEmpty() && sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return {};
    }
    // Statement journals and temporary tables stay in memory: they would reach
    // the disk unencrypted. Neither setting reads the file.
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // No busy handler: SQLite would wait inside the statement, holding the
    // connection; the statements are tried again outside it instead.
    sqlite3_busy_timeout(db, 0);
    ++g_openConnections;
    return std::shared_ptr<SQLiteDatabase>(new SQLiteDatabase(db));
}

SQLiteDatabase::~SQLiteDatabase()
{
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    // The library is shut down only when the count of open connections reaches zero, under the
    // same mutex that open takes.
    if (--g_openConnections == 0)
        sqlite3_shutdown();
}

int SQLiteDatabase::runOnce(const char *sql, const SQLiteValues &values)
{
    sqlite3_stmt *stmt = nullptr;
    // SQL holding no statement prepares to a null stmt and counts as success; any rows are stepped
    // through and discarded.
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

template<class Attempt> int SQLiteDatabase::tryUntilDone(const char *what, Attempt attempt)
{
    const SQLiteWait wait;
    std::string message;
    // Returns 0 on success, -1 on an error other than busy or locked, and kStoreInUse once
    // SQLiteWait gives up.
    for (int tries = 1;; ++tries) {
        int rc = SQLITE_OK;
        {
            // Held for one try only: other threads' statements run between
            // tries (a caller that holds it already keeps it, as it asked).
            SQLiteMutexLocker lock(m_db);
            rc = attempt();
            if (rc != SQLITE_OK)
                message = sqlite3_errmsg(m_db);
        }
        if (rc == SQLITE_OK)
            return 0;
        if (!isBusy(rc)) {
            printError(what, message);
            return -1;
        }
        if (!SQLiteWait::nextStep(tries)) {
            printError(what, message);
            return kStoreInUse;
        }
    }
}

int SQLiteDatabase::execSQL(const char *sql, const SQLiteValues &values)
{
    return tryUntilDone("DB:ExecSQL", [&] { return runOnce(sql, values); });
}

int64_t SQLiteDatabase::execInsert(const char *sql, const SQLiteValues &values)
{
    // The row id read belongs to this statement: read under the same hold.
    int64_t id = -1;
    const int result = tryUntilDone("DB:ExecSQL", [&] {
        const int rc = runOnce(sql, values);
        if (rc == SQLITE_OK)
            id = sqlite3_last_insert_rowid(m_db);
        return rc;
    });
    // A failure result (-1 or kStoreInUse) is returned in place of the row id.
    return result != 0 ? result : id;
}

int SQLiteDatabase::execChanges(const char *sql, const SQLiteValues &values)
{
    int changes = -1;
    const int result = tryUntilDone("DB:ExecSQL", [&] {
        const int rc = runOnce(sql, values);
        if (rc == SQLITE_OK)
            changes = sqlite3_changes(m_db);
        return rc;
    });
    return result != 0 ? result : changes;
}

std::shared_ptr<SQLiteRecordset> SQLiteDatabase::query(const char *sql, const SQLiteValues &values)
{
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
    const int result = tryUntilDone("DB:Query", [&] {
        // Cleared on each try, because a try that ended busy may have filled part of the result.
        names.clear();
        rows.clear();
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
                    // A NULL column reads as an empty string; the length from sqlite3_column_bytes
                    // keeps embedded zero bytes.
                    row.emplace_back(text ? std::string(text, size_t(sqlite3_column_bytes(stmt, i)))
                                          : std::string());
                }
                rows.push_back(std::move(row));
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc;
    });
    auto recordset = std::make_shared<SQLiteRecordset>();
    // A failed recordset carries the result code and no rows.
    if (result != 0) {
        recordset->setFailed(result);
        return recordset;
    }
    for (const auto &row : rows)
        recordset->addRow(int(names.size()), row, names);
    return recordset;
}
