// A thin VFS over SQLite's default one that runs the page codec on every page
// read from and written to a main database file and its rollback journal, at
// the points where SQLite's pager used to call its codec:
//   database page read      -> pageCodecCallback(op 3), decrypted in place
//   journal page read       -> op 2 (page number from the record's 4-byte prefix)
//   database page write     -> op 6, the encrypted copy is written
//   journal page write      -> op 7, encrypted with the read key
// Reads of part of a page (SQLite reads the 100-byte header, the change counter)
// decrypt the whole page and hand out the slice, so SQLite sees a plain file.
// Statement journals and temporary files pass through unchanged; connections
// that key a database keep them in memory (PRAGMA temp_store = MEMORY). WAL files
// of an encrypted database are refused. The io methods are version 1, so SQLite
// never memory-maps the file past the codec.
#pragma once

#include <sqlite3.h>

struct PageCodec;

// Registers the codec VFS as SQLite's default file layer. Call after every
// sqlite3_initialize() (a shutdown and re-initialise restores "unix" as default).
// Returns an SQLite result code.
int codecVfsRegister();
const char *codecVfsName();

// The codec file layer's view of one open main database file.
// All of these run under the owning connection's mutex.
bool codecVfsIsCodecFile(sqlite3_file *file);
PageCodec *codecVfsCodec(sqlite3_file *file);
// Installs codec on the file (freeing one installed before); null removes and frees.
void codecVfsSetCodec(sqlite3_file *file, PageCodec *codec);
