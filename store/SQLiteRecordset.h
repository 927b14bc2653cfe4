// The complete result of one query, buffered in memory and read row by row,
// every value as text. Created by SQLiteDatabase::query; used by one thread.
#pragma once

#include <string>
#include <vector>

class SQLiteRecordset
{
public:
    SQLiteRecordset() = default;
    ~SQLiteRecordset() { clear(); }
    SQLiteRecordset(const SQLiteRecordset &) = delete;
    SQLiteRecordset &operator=(const SQLiteRecordset &) = delete;

    // Appends one row; the first row fixes the columns and sets the current row to 0.
    void addRow(int columnCount,
                const std::vector<std::string> &values,
                const std::vector<std::string> &names);

    int rowCount() const;
    bool eof() const;
    // Advances while below the row count (also onto the end itself); false once past it.
    bool next();
    // Null when the index is out of range.
    const char *columnName(int column) const;
    const char *getString(int column) const;
    // Leading blanks, sign and digits of the value; 0 without digits or out of range.
    int getInt(int column) const;
    void clear();
    // The statement failed (prepare or step); the rows are then empty.
    // result: -1, or kStoreInUse (common/StoreResult.h) when another program
    // held the database locked for longer than the thread may wait.
    bool failed() const { return m_result != 0; }
    int result() const { return m_result; }
    void setFailed(int result = -1) { m_result = result != 0 ? result : -1; }

private:
    int m_result = 0;
    int m_currentRow = -1;                          // -1 until the first row was added
    std::vector<std::string> m_names;               // by position
    std::vector<std::vector<std::string>> m_values; // by position, then row
};
