// Holds a connection's mutex for a scope. The mutex is recursive, so a holder
// may call SQLite (which takes it again) and other holders.
#pragma once

#include <sqlite3.h>

class SQLiteMutexLocker
{
public:
    explicit SQLiteMutexLocker(sqlite3 *db)
        : m_mutex(sqlite3_db_mutex(db))
    {
        sqlite3_mutex_enter(m_mutex);
    }
    ~SQLiteMutexLocker() { sqlite3_mutex_leave(m_mutex); }
    SQLiteMutexLocker(const SQLiteMutexLocker &) = delete;
    SQLiteMutexLocker &operator=(const SQLiteMutexLocker &) = delete;

private:
    sqlite3_mutex *m_mutex;
};
