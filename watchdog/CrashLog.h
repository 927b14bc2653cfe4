// The watchdog's own log "Kcrash.txt" in the working folder.
// One call writes at most one line "yyyy/MM/dd hh:mm:ss message" of at most
// 199 characters; the message brings its own line feed.
#pragma once

// Messages of a level above this are not written; it stays 0 (immutable).
extern const int g_logLevel;

// The crash log's file name, relative to the working folder.
extern const char *const kCrashLogName;

void writeCrashLog(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));
