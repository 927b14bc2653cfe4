/*
 * Buffers a query's rows column by column. addRow appends one text per column, and the first row
 * fixes how many columns there are. A reader then walks the rows with eof and next, reading the
 * current row's cells as text or as integers.
 */
#include "store/SQLiteRecordset.h"

#include <cstdlib>

void SQLiteRecordset::addRow(int columnCount,
                             const std::vector<std::string> &values,
                             const std::vector<std::string> &names)
{
    // Each added row sets reading back to row 0, so once the query has filled the set a reader
    // starts at its first row.
    m_currentRow = 0;
    if (columnCount < 0)
        columnCount = 0;
    if (m_values.empty()) {
        m_names.resize(size_t(columnCount));
        m_values.resize(size_t(columnCount));
    }
    // Later rows keep the first row's column count: extra values are dropped and missing ones
    // become empty texts, so every column holds rowCount() entries. A name is taken only while its
    // slot is still empty.
    for (size_t i = 0; i < m_values.size(); ++i) {
        if (i < names.size() && m_names[i].empty())
            m_names[i] = names[i];
        m_values[i].push_back(i < values.size() ? values[i] : std::string());
    }
}

int SQLiteRecordset::rowCount() const
{
    return m_values.empty() ? 0 : int(m_values.front().size());
}

bool SQLiteRecordset::eof() const
{
    return m_values.empty() || m_currentRow < 0 || m_currentRow >= rowCount();
}

bool SQLiteRecordset::next()
{
    if (m_currentRow >= 0 && m_currentRow < rowCount()) {
        ++m_currentRow;
        return true;
    }
    return false;
}

const char *SQLiteRecordset::columnName(int column) const
{
    if (column < 0 || size_t(column) >= m_names.size())
        return nullptr;
    return m_names[size_t(column)].c_str();
}

const char *SQLiteRecordset::getString(int column) const
{
    if (column < 0 || size_t(column) >= m_values.size() || eof())
        return nullptr;
    return m_values[size_t(column)][size_t(m_currentRow)].c_str();
}

int SQLiteRecordset::getInt(int column) const
{
    const char *text = getString(column);
    if (!text)
        return 0;
    // Decimal like atoi, but without its undefined behaviour on overflow.
    return int(strtol(text, nullptr, 10));
}

void SQLiteRecordset::clear()
{
    m_names.clear();
    m_values.clear();
    m_currentRow = -1;
}
