// One connection to the encrypted database file. Opened in serialized
// (full-mutex) mode, so the GUI thread and the play-status saver may share it;
// statements that meet a busy or locked database are tried again, as long as
// the thread's wait allows (store/SQLiteWait.h).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
class SQLiteRecordset;

// A value bound to a statement placeholder: an integer or a text (bytes).
class SQLiteValue
{
public:
    SQLiteValue(int v)
        : m_isText(false)
        , m_int(v)
    {}
    SQLiteValue(int64_t v)
        : m_isText(false)
        , m_int(v)
    {}
    SQLiteValue(const char *text)
        : m_isText(true)
        , m_text(text ? text : "")
    {}
    SQLiteValue(std::string text)
        : m_isText(true)
        , m_text(std::move(text))
    {}

    bool isText() const { return m_isText; }
    int64_t intValue() const { return m_int; }
    const std::string &text() const { return m_text; }

private:
    bool m_isText;
    int64_t m_int = 0;
    std::string m_text;
};

using SQLiteValues = std::vector<SQLiteValue>;

class SQLiteDatabase
{
public:
    static constexpr int kOpenExistingFlags = 0x10002; // read-write, full mutex
    static constexpr int kOpenCreateFlags = 0x10006;   // read-write, create, full mutex

    // Open under the database key setting; empty on failure.
    static std::shared_ptr<SQLiteDatabase> openExisting(const QString &path);
    static std::shared_ptr<SQLiteDatabase> openOrCreate(const QString &path);
    static std::shared_ptr<SQLiteDatabase> open(const QString &path, int flags);
    // Same with an explicit key; an empty key opens the file unencrypted.
    static std::shared_ptr<SQLiteDatabase>
    open(const QString &path, int flags, const QByteArray &key);

    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase &) = delete;
    SQLiteDatabase &operator=(const SQLiteDatabase &) = delete;

    // Failures: -1, or kStoreInUse (common/StoreResult.h) when another
    // program held the database locked for longer than the thread may wait.
    // 0, or a failure.
    int execSQL(const char *sql, const SQLiteValues &values = {});
    // The new row's id, or a failure.
    int64_t execInsert(const char *sql, const SQLiteValues &values = {});
    // The number of rows changed, or a failure.
    int execChanges(const char *sql, const SQLiteValues &values = {});
    // Never null; empty after a failure, which its result() names.
    std::shared_ptr<SQLiteRecordset> query(const char *sql, const SQLiteValues &values = {});

    // For the codec's re-key and for tests; serialized like every other call.
    sqlite3 *handle() const { return m_db; }

private:
    explicit SQLiteDatabase(sqlite3 *db)
        : m_db(db)
    {}
    // SQLite's result of one run of the statement (its rows, if any, read
    // and dropped). Under the connection's mutex.
    int runOnce(const char *sql, const SQLiteValues &values);
    // Tries attempt (an SQLite result; it runs under the connection's mutex)
    // until it succeeds, fails otherwise, or the wait is over: 0 or a failure.
    // SQLite's words for the last failure go to the store's log category.
    template<class Attempt> int tryUntilDone(const char *what, Attempt attempt);

    sqlite3 *m_db = nullptr; // immutable while the object lives; SQLite serializes calls on it
};
