// Keying entry points for encrypted SQLite databases. Debian's SQLite has no
// codec hook, so these work through CodecVfs, which must be the file layer of
// the connection (it is registered as SQLite's default by codecVfsRegister()).
#pragma once

#include <sqlite3.h>

extern "C" {
// Keys the database "main" of db. 0, or an SQLite error code when the codec
// cannot be installed on that database's file.
int sqlite3_key(sqlite3 *db, const void *key, int keyLength);
int sqlite3_key_v2(sqlite3 *db, const char *dbName, const void *key, int keyLength);
// Rewrites every page under the new key (null or length <= 0: decrypts the file).
int sqlite3_rekey_v2(sqlite3 *db, const char *dbName, const void *key, int keyLength);
int sqlite3_rekey(sqlite3 *db, const void *key, int keyLength);
int sqlite3CodecAttach(sqlite3 *db, int dbIndex, const void *key, int keyLength);
// Never hands out key text: *key = null, *keyLength = 1 when the main database is
// encrypted, else 0.
void sqlite3CodecGetKey(sqlite3 *db, int dbIndex, void **key, int *keyLength);
}
