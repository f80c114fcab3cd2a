// Recordsets: a snapshot of a table (stored order, or the order of its unique
// index once that is current) changed row by row through statements of our own.

#include "platform/db/database.h"

#include "dbinternal.h"

#include "platform/text.h"

#include <sqlite3.h>

#include <algorithm>

namespace platform::db {

namespace {

// Shared by the calls that need a row and find none, so they all report it alike.
Error noCurrentRow()
{
    return {kEngineError, "No current record."};
}

bool isNumber(const Value& v)
{
    return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v);
}

// Null first, then numbers as numbers, then texts without case.
int compareValues(const Value& a, const Value& b)
{
    // Two Nulls count as equal here, unlike in SQL, which gives the sort a complete order and lets
    // seek find a Null key.
    if (isNull(a) || isNull(b))
        return isNull(a) == isNull(b) ? 0 : (isNull(a) ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        const double x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Reached with at most one number, which sorts ahead of any text: 10 comes before "9" when the
    // latter is stored as text.
    if (isNumber(a) != isNumber(b))
        return isNumber(a) ? -1 : 1;
    const std::string x = text::toLowerAscii(asText(a)), y = text::toLowerAscii(asText(b));
    return x.compare(y) < 0 ? -1 : (x == y ? 0 : 1);
}

} // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

// Assigning a fresh recordset resets rows, order, position, index and pending edit in one go. The
// table name goes too, so addNew, edit and deleteCurrent refuse afterwards.
void Recordset::close()
{
    *this = Recordset();
}

// The recordset is built in a local and moved to out at the end, so a failed open leaves out
// closed. Columns keep pointers into the fields of rules, so that TableDef must outlive the
// recordset and must not have its fields moved.
Error Database::openTable(std::string_view table, const TableDef* rules, Recordset& out) const
{
    out.close();
    std::vector<std::vector<Value>> rows;
    if (Error e = execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                          {std::string(table)}, &rows))
        return e;
    if (rows.empty())
        return {kEngineError, "The table '" + std::string(table) + "' does not exist."};
    Recordset rs;
    // The name is matched without case, and the stored spelling is used from here on.
    rs.m_table = asText(rows[0][0]);
    std::string columns;
    for (const auto& name : fieldNames(rs.m_table)) {
        Recordset::Column column{name, nullptr};
        if (rules)
            for (const auto& field : rules->fields)
                if (text::equalsNoCase(field.name, name))
                    column.rule = &field;
        rs.m_columns.push_back(column);
        columns += ", " + quoteIdentifier(name);
    }
    rows.clear();
    // The rowid is selected ahead of the named columns, so column 0 is split off below and the
    // remaining values line up with m_columns. Later updates, deletes and re-reads find their row
    // by it.
    if (Error e = execute("SELECT rowid" + columns + " FROM " + quoteIdentifier(rs.m_table) + " ORDER BY rowid", {},
                          &rows))
        return e;
    rs.m_rows.reserve(rows.size());
    for (auto& row : rows) {
        Recordset::Row r;
        r.rowid = static_cast<int64_t>(asNumber(row[0]));
        r.values.assign(std::make_move_iterator(row.begin() + 1), std::make_move_iterator(row.end()));
        rs.m_rows.push_back(std::move(r));
    }
    // m_order maps a position in the recordset to an index in m_rows. It starts as 0, 1, 2 and so
    // on, which is rowid order; an index changes only this mapping and leaves m_rows where it is.
    rs.m_order.resize(rs.m_rows.size());
    for (std::size_t i = 0; i < rs.m_order.size(); ++i)
        rs.m_order[i] = i;
    rs.m_connection = m_connection;
    out = std::move(rs);
    return {};
}

// The statement is prepared here just for its column names, so they are known even when no row
// comes back; execute then runs the text with its parameters. m_table stays empty, which is what
// makes a query's recordset read-only.
Error Database::openQuery(std::string_view sql, const std::vector<Value>& params, Recordset& out) const
{
    out.close();
    if (!m_connection)
        return {kEngineError, "The database is not open."};
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_connection->db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr)
        != SQLITE_OK)
        return engineError(m_connection->db);
    Recordset rs;
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        rs.m_columns.push_back({sqlite3_column_name(statement, c), nullptr});
    sqlite3_finalize(statement);
    std::vector<std::vector<Value>> rows;
    if (Error e = execute(sql, params, &rows))
        return e;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // These numbers, from 1 up, only count the result rows; they are not rowids of a table.
        rs.m_rows.push_back({static_cast<int64_t>(i) + 1, std::move(rows[i])});
        rs.m_order.push_back(i);
    }
    rs.m_connection = m_connection;
    out = std::move(rs);
    return {};
}

// m_pos runs from -1, before the first row, to the row count, behind the last. An empty recordset
// is at both ends at once.
bool Recordset::bof() const
{
    return m_order.empty() || m_pos < 0;
}

bool Recordset::eof() const
{
    return m_order.empty() || m_pos >= static_cast<long>(m_order.size());
}

void Recordset::moveFirst()
{
    m_mode = Mode::None;
    m_deleted = false;
    m_pos = 0;
}

void Recordset::moveLast()
{
    m_mode = Mode::None;
    m_deleted = false;
    m_pos = static_cast<long>(m_order.size()) - 1;
    // With no rows the line above gives -1; 0 is the same resting place moveFirst uses.
    if (m_order.empty())
        m_pos = 0;
}

void Recordset::moveNext()
{
    // Moving away drops a pending addNew or edit without writing it. The other moves do the same.
    m_mode = Mode::None;
    if (m_deleted)
        m_deleted = false; // the row behind the deleted one is already in its place
    else if (m_pos < static_cast<long>(m_order.size()))
        ++m_pos;
}

// After a deletion the position already belongs to the following row, so one step back reaches the
// row before the deleted one. It stops at -1.
void Recordset::movePrevious()
{
    m_mode = Mode::None;
    m_deleted = false;
    if (m_pos >= 0)
        --m_pos;
}

std::vector<std::string> Recordset::fieldNames() const
{
    std::vector<std::string> names;
    for (const auto& c : m_columns)
        names.push_back(c.name);
    return names;
}

// Names are compared without case and the first match wins; -1 means there is no such column.
int Recordset::columnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (text::equalsNoCase(m_columns[i].name, name))
            return static_cast<int>(i);
    return -1;
}

bool Recordset::hasField(std::string_view name) const
{
    return columnIndex(name) >= 0;
}

// While a row is being added or edited the pending values are returned, not the stored ones. An
// unknown name or a missing current row gives an empty Value rather than an error.
Value Recordset::field(std::string_view name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        return {};
    if (m_mode != Mode::None)
        return m_buffer[static_cast<std::size_t>(c)];
    if (!onRow())
        return {};
    return m_rows[m_order[static_cast<std::size_t>(m_pos)]].values[static_cast<std::size_t>(c)];
}

Error Recordset::setField(std::string_view name, Value value)
{
    if (m_mode == Mode::None)
        return {kEngineError, "Update without AddNew or Edit."};
    const int c = columnIndex(name);
    if (c < 0)
        return {kEngineError, "The field '" + std::string(name) + "' is not in this table."};
    const auto& column = m_columns[static_cast<std::size_t>(c)];
    if (column.rule)
        if (Error e = checkField(*column.rule, value))
            return e;
    m_buffer[static_cast<std::size_t>(c)] = std::move(value);
    m_touched[static_cast<std::size_t>(c)] = true;
    return {};
}

// Defaults are put into the buffer so they can be read at once, but they are not marked as
// touched. update therefore leaves them out of the INSERT and the table's own defaults apply. The
// current position does not change.
Error Recordset::addNew()
{
    if (m_table.empty())
        return {kEngineError, "The recordset cannot be changed."};
    m_mode = Mode::Adding;
    m_buffer.assign(m_columns.size(), Value{});
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].rule && m_columns[c].rule->defaultValue)
            m_buffer[c] = *m_columns[c].rule->defaultValue;
    m_touched.assign(m_columns.size(), false);
    return {};
}

Error Recordset::edit()
{
    if (m_table.empty())
        return {kEngineError, "The recordset cannot be changed."};
    if (!onRow())
        return noCurrentRow();
    // The edit works on a copy, so the snapshot row stays as it is until update succeeds.
    m_buffer = m_rows[m_order[static_cast<std::size_t>(m_pos)]].values;
    m_touched.assign(m_columns.size(), false);
    m_mode = Mode::Editing;
    return {};
}

// Reads a row back after a write, so the snapshot holds what the engine stored, including column
// defaults. The columns are listed in the order of m_columns, which keeps the values in line with
// it.
Error Recordset::readRow(int64_t rowid, Row& row) const
{
    std::string columns;
    for (const auto& c : m_columns)
        columns += (columns.empty() ? "" : ", ") + quoteIdentifier(c.name);
    std::vector<std::vector<Value>> rows;
    if (Error e = runKept(*m_connection, "SELECT " + columns + " FROM " + quoteIdentifier(m_table) + " WHERE rowid = ?",
                      {rowid}, &rows))
        return e;
    if (rows.empty())
        return noCurrentRow();
    row.rowid = rowid;
    row.values = std::move(rows[0]);
    return {};
}

// Only touched columns go into the statement. Its text depends on nothing but the mode and those
// columns, so rows stored with the same fields reuse one kept statement. When the engine refuses
// the write, mode and buffer remain, and the caller can correct the field or cancel.
Error Recordset::update()
{
    if (m_mode == Mode::None)
        return {kEngineError, "Update without AddNew or Edit."};
    std::vector<Value> params;
    std::string names, marks;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (!m_touched[c])
            continue;
        params.push_back(m_buffer[c]);
        const std::string sep = names.empty() ? "" : ", ";
        if (m_mode == Mode::Adding) {
            names += sep + quoteIdentifier(m_columns[c].name);
            marks += sep + "?";
        } else {
            names += sep + quoteIdentifier(m_columns[c].name) + " = ?";
        }
    }
    const std::string table = quoteIdentifier(m_table);
    if (m_mode == Mode::Adding) {
        // An INSERT with an empty column list is not valid SQL, so a new row with nothing set
        // takes this form.
        const std::string sql = names.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                              : "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        if (Error e = runKept(*m_connection, sql, params))
            return e;
        Row row;
        // The rowid belongs to the connection's latest insert, so it has to be fetched before
        // anything else is inserted there.
        if (Error e = readRow(sqlite3_last_insert_rowid(m_connection->db), row))
            return e;
        m_lastModified = row.rowid;
        m_rows.push_back(std::move(row));
        // The row must already be in m_rows, since the search for its place compares by index into
        // it.
        placeInOrder(m_rows.size() - 1);
    } else {
        const std::size_t at = m_order[static_cast<std::size_t>(m_pos)];
        const int64_t rowid = m_rows[at].rowid;
        if (!names.empty()) {
            // The rowid goes last because its placeholder stands behind those of the SET list.
            params.emplace_back(rowid);
            if (Error e = runKept(*m_connection, "UPDATE " + table + " SET " + names + " WHERE rowid = ?", params))
                return e;
        }
        if (Error e = readRow(rowid, m_rows[at]))
            return e;
        m_lastModified = rowid;
        // Only a change to the index column can move the row. After the new sort the old position
        // may hold another row, so the position is set to the edited one again.
        if (m_indexColumn >= 0 && m_touched[static_cast<std::size_t>(m_indexColumn)]) {
            sortOrder();
            moveToLastModified();
        }
    }
    m_mode = Mode::None;
    return {};
}

// The buffer may keep its old contents, as field reads it only while a mode is set.
void Recordset::cancelUpdate()
{
    m_mode = Mode::None;
}

Error Recordset::deleteCurrent()
{
    if (m_table.empty())
        return {kEngineError, "The recordset cannot be changed."};
    m_mode = Mode::None;
    if (!onRow())
        return noCurrentRow();
    const std::size_t at = m_order[static_cast<std::size_t>(m_pos)];
    if (Error e = runKept(*m_connection, "DELETE FROM " + quoteIdentifier(m_table) + " WHERE rowid = ?",
                      {m_rows[at].rowid}))
        return e;
    // Erasing shifts every later row down by one, so larger indexes in m_order must follow. With
    // order 3, 2, 0, 1 and row 2 deleted, 3, 0, 1 is left and becomes 2, 0, 1.
    m_rows.erase(m_rows.begin() + static_cast<long>(at));
    m_order.erase(m_order.begin() + m_pos);
    for (auto& i : m_order)
        if (i > at)
            --i;
    // m_pos now stands on the following row, and this flag keeps moveNext from skipping it.
    m_deleted = true;
    return {};
}

// The row is looked up by rowid because positions shift with inserts, deletes and sorts. If it is
// no longer there, the position stays where it was.
void Recordset::moveToLastModified()
{
    m_mode = Mode::None;
    m_deleted = false;
    if (!m_lastModified)
        return;
    for (std::size_t i = 0; i < m_order.size(); ++i)
        if (m_rows[m_order[i]].rowid == *m_lastModified) {
            m_pos = static_cast<long>(i);
            return;
        }
}

void Recordset::placeInOrder(std::size_t rowIndex)
{
    // A new row keeps the current row current.
    auto at = m_order.end();
    // Without an index a new row goes to the end. With one, the order must already be sorted by
    // that column, and the row goes behind those with an equal key, just where the stable sort in
    // sortOrder would put it.
    if (m_indexColumn >= 0) {
        const auto c = static_cast<std::size_t>(m_indexColumn);
        at = std::upper_bound(m_order.begin(), m_order.end(), rowIndex, [&](std::size_t a, std::size_t b) {
            return compareValues(m_rows[a].values[c], m_rows[b].values[c]) < 0;
        });
    }
    // Taken before the insert, which invalidates the iterator.
    const long inserted = static_cast<long>(at - m_order.begin());
    m_order.insert(at, rowIndex);
    // With position 3 and a new row put at 1, the current row moves to 4. A position behind the
    // last row moves along too and stays behind it. The first row of an empty recordset is the
    // exception: position 0 then stands on it.
    if (inserted <= m_pos && m_order.size() > 1)
        ++m_pos;
}

void Recordset::sortOrder()
{
    // Going back to the order of m_rows first makes the result independent of earlier sorts: equal
    // keys come out in the order the rows are held.
    for (std::size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    if (m_indexColumn < 0)
        return;
    const auto c = static_cast<std::size_t>(m_indexColumn);
    std::stable_sort(m_order.begin(), m_order.end(), [&](std::size_t a, std::size_t b) {
        return compareValues(m_rows[a].values[c], m_rows[b].values[c]) < 0;
    });
}

Error Recordset::setIndex(std::string_view name)
{
    const int c = columnIndex(name);
    if (c < 0)
        return {kEngineError, std::string("'").append(name).append("' is not an index of this table.")};
    const std::optional<int64_t> current =
        onRow() ? std::optional<int64_t>(m_rows[m_order[static_cast<std::size_t>(m_pos)]].rowid) : std::nullopt;
    m_indexColumn = c;
    sortOrder();
    // Sorting leaves m_pos pointing at some other row, so the one that was current is found again
    // by its rowid. moveToLastModified does the search with m_lastModified lent to it, and the
    // real value is put back afterwards.
    if (current) {
        const auto keep = m_lastModified;
        m_lastModified = current;
        moveToLastModified();
        m_lastModified = keep;
    }
    return {};
}

// A search that fails sets m_noMatch and leaves the position alone. It needs a current index,
// because the binary search relies on m_order being sorted by that column.
void Recordset::seek(const Value& key)
{
    m_mode = Mode::None;
    m_noMatch = true;
    if (m_indexColumn < 0)
        return;
    const auto c = static_cast<std::size_t>(m_indexColumn);
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), key, [&](std::size_t a, const Value& k) {
        return compareValues(m_rows[a].values[c], k) < 0;
    });
    // The lower bound is the first key not less than the one sought, so it may be greater: among
    // 10, 20, 30 a search for 25 stops at 30 and is no match. Among equal keys the first is taken.
    if (it == m_order.end() || compareValues(m_rows[*it].values[c], key) != 0)
        return;
    m_noMatch = false;
    m_deleted = false;
    m_pos = static_cast<long>(it - m_order.begin());
}

} // namespace platform::db
