/*
 * Implements SQLite's key and rekey entry points on top of the codec file layer. Each call finds
 * the database by name, gets its sqlite3_file through SQLITE_FCNTL_FILE_POINTER, and installs,
 * changes or removes the PageCodec held by that file. A rekey sets a new write key beside the old
 * read key, rewrites every page with VACUUM, then settles the keys according to the outcome. Every
 * change happens under the connection's mutex.
 */
#include "store/SQLiteCodec.h"

#include "store/CodecVfs.h"
#include "store/PageCodec.h"
#include "store/SQLiteMutexLocker.h"

#include <strings.h>

namespace {

// A null name means "main" and names match without regard to case. The scan stops at the first
// index with no name and gives -1.
int dbIndexOf(sqlite3 *db, const char *dbName)
{
    const char *wanted = dbName ? dbName : "main";
    for (int i = 0;; ++i) {
        const char *name = sqlite3_db_name(db, i);
        if (!name)
            return -1;
        if (strcasecmp(name, wanted) == 0)
            return i;
    }
}

sqlite3_file *fileOf(sqlite3 *db, int dbIndex)
{
    const char *name = sqlite3_db_name(db, dbIndex);
    sqlite3_file *file = nullptr;
    if (!name || sqlite3_file_control(db, name, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return nullptr;
    return file;
}

// An empty or missing file name marks an in-memory or temporary database, which has no file for
// the codec.
bool isInMemory(sqlite3 *db, int dbIndex)
{
    const char *name = sqlite3_db_name(db, dbIndex);
    const char *path = name ? sqlite3_db_filename(db, name) : nullptr;
    return !path || !*path;
}

// Rewrites every page of the database through the pager, in one journaled
// transaction: VACUUM copies the content and writes each page of the result.
int pragmaInt(sqlite3 *db, const char *sql, int fallback)
{
    // Returns fallback when the statement cannot be prepared or yields no row.
    sqlite3_stmt *stmt = nullptr;
    int value = fallback;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

int rewriteAllPages(sqlite3 *db, const char *dbName)
{
    // The current settings are read first so both can be put back afterwards, whether VACUUM
    // succeeded or not.
    const bool spillWasOn = pragmaInt(db, "PRAGMA cache_spill", 1) != 0;
    const int tempStore = pragmaInt(db, "PRAGMA temp_store", 0);
    // No page may reach the file under the new key before the commit: a page
    // spilled and read back would be decrypted with the old one. VACUUM's
    // plain copy of the content stays in memory.
    sqlite3_exec(db, "PRAGMA cache_spill = OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    // %w doubles any quote in the name, so the schema name stays one identifier.
    char *sql = sqlite3_mprintf("VACUUM \"%w\"", dbName);
    const int rc = sql ? sqlite3_exec(db, sql, nullptr, nullptr, nullptr) : SQLITE_NOMEM;
    sqlite3_free(sql);
    if (spillWasOn)
        sqlite3_exec(db, "PRAGMA cache_spill = ON", nullptr, nullptr, nullptr);
    char *restore = sqlite3_mprintf("PRAGMA temp_store = %d", tempStore);
    if (restore)
        sqlite3_exec(db, restore, nullptr, nullptr, nullptr);
    sqlite3_free(restore);
    return rc;
}

} // namespace

extern "C" {

int sqlite3CodecAttach(sqlite3 *db, int dbIndex, const void *key, int keyLength)
{
    if (!db)
        return SQLITE_MISUSE;
    SQLiteMutexLocker lock(db);
    const bool haveKey = key && keyLength > 0;
    if (isInMemory(db, dbIndex))
        return SQLITE_OK; // nothing reaches a file
    sqlite3_file *file = fileOf(db, dbIndex);
    if (!codecVfsIsCodecFile(file))
        return haveKey ? SQLITE_ERROR
                       : SQLITE_OK; // a key that cannot apply must not pass as applied

    if (haveKey) {
        auto *codec = new PageCodec;
        pageCodecInit(codec);
        codec->encrypted = true;
        codec->hasReadKey = true;
        codec->hasWriteKey = true;
        pageCodecPasswordKey(key, keyLength, codec->readKey);
        pageCodecCopyKey(codec, PageCodecKeyCopy::ReadToWrite);
        codecVfsSetCodec(file, codec);
        return SQLITE_OK;
    }
    // With a null key but a positive length, an attached database takes a copy of the main
    // database's keys when main is encrypted; otherwise it stays plain.
    if (dbIndex != 0 && keyLength > 0) {
        // An attached database without key text takes the main database's keys.
        PageCodec *mainCodec = codecVfsCodec(fileOf(db, 0));
        if (mainCodec && mainCodec->encrypted) {
            auto *codec = new PageCodec;
            pageCodecInit(codec);
            pageCodecClone(codec, mainCodec);
            codecVfsSetCodec(file, codec);
        }
    }
    return SQLITE_OK;
}

void sqlite3CodecGetKey(sqlite3 *db, int, void **key, int *keyLength)
{
    if (key)
        *key = nullptr;
    if (!keyLength)
        return;
    *keyLength = 0;
    if (!db)
        return;
    SQLiteMutexLocker lock(db);
    // Only the main database is checked, whatever dbIndex was passed.
    PageCodec *codec = codecVfsCodec(fileOf(db, 0));
    *keyLength = codec && codec->encrypted ? 1 : 0;
}

int sqlite3_key(sqlite3 *db, const void *key, int keyLength)
{
    return sqlite3_key_v2(db, "main", key, keyLength);
}

int sqlite3_key_v2(sqlite3 *db, const char *dbName, const void *key, int keyLength)
{
    if (!db)
        return SQLITE_MISUSE;
    const int index = dbIndexOf(db, dbName);
    if (index < 0)
        return SQLITE_ERROR;
    return sqlite3CodecAttach(db, index, key, keyLength);
}

int sqlite3_rekey(sqlite3 *db, const void *key, int keyLength)
{
    return sqlite3_rekey_v2(db, "main", key, keyLength);
}

int sqlite3_rekey_v2(sqlite3 *db, const char *dbName, const void *key, int keyLength)
{
    if (!db)
        return SQLITE_MISUSE;
    SQLiteMutexLocker lock(db);
    const int index = dbIndexOf(db, dbName);
    if (index < 0)
        return SQLITE_ERROR;
    const bool haveKey = key && keyLength > 0;
    sqlite3_file *file = fileOf(db, index);
    if (!codecVfsIsCodecFile(file))
        return isInMemory(db, index) ? SQLITE_OK : SQLITE_ERROR;

    PageCodec *codec = codecVfsCodec(file);
    // Neither encrypted nor given a key, so there is nothing to rewrite.
    if (!haveKey && (!codec || !codec->encrypted))
        return SQLITE_OK;
    if (codec && codec->encrypted) {
        if (haveKey) {
            pageCodecSetWriteKey(codec, key, keyLength);
            codec->hasWriteKey = true;
        } else {
            // Without a write key, each page written by the rewrite goes out plain, which decrypts
            // the file.
            codec->hasWriteKey = false;
        }
    } else {
        if (!codec) {
            codec = new PageCodec;
            pageCodecInit(codec);
        }
        codec->encrypted = true;
        // For a plain file the read key stays off, so reads pass pages through while writes
        // encrypt them under the new key.
        codec->hasReadKey = false;
        pageCodecSetWriteKey(codec, key, keyLength);
        codec->hasWriteKey = true;
        codecVfsSetCodec(file, codec);
    }

    const int rc = rewriteAllPages(db, sqlite3_db_name(db, index));
    // On failure the old read key becomes the write key again, or a file that was plain returns to
    // plain. On success the new write key becomes the read key, or, with no write key, the file is
    // now plain. A codec that no longer encrypts is removed.
    if (rc != SQLITE_OK) {
        if (codec->hasReadKey) {
            pageCodecCopyKey(codec, PageCodecKeyCopy::ReadToWrite);
            codec->hasWriteKey = true;
        } else {
            codec->encrypted = false;
        }
    } else if (!codec->hasWriteKey) {
        codec->encrypted = false;
    } else {
        pageCodecCopyKey(codec, PageCodecKeyCopy::WriteToRead);
        codec->hasReadKey = true;
    }
    if (!codec->encrypted)
        codecVfsSetCodec(file, nullptr);
    return rc;
}

} // extern "C"
