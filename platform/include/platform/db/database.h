#pragma once
// The product database engine: database files on SQLite, opened exclusively,
// with field rules kept as data, a property table and a password gate.
//
// Every statement is text of our own; values only ever travel as bound
// parameters. Texts cross this interface as Windows-1252 bytes and are stored
// as UTF-8, so any SQLite tool shows them as they are.
//
// Files are not encrypted. A keyed file holds a random salt and
// SHA-256(salt + password) in its property table; a keyed open recomputes the
// hash, so a file made under another password, a foreign database or a file
// that is no database at all is refused with kNotProductDatabase. A file
// without the gate (an old 16-bit database) opens only without a key.
//
// One process holds one connection per file (keyed by its canonical path);
// opening the same file again shares it, and the file stays locked until the
// last holder closes. Another process gets kFileInUse at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace platform::db {

// Error codes, as the callers know them from the database engine they replace.
inline constexpr int kFileInUse = 3356;
inline constexpr int kNotProductDatabase = 3031; // password does not fit, or not one of ours
inline constexpr int kPropertyNotFound = 3270;
inline constexpr int kDuplicateKey = 3022;
inline constexpr int kFieldValueRefused = 3421;
inline constexpr int kEngineError = 3146;

struct Error {
    int code = 0;
    std::string text;
    explicit operator bool() const { return code != 0; }
};

using Value = std::variant<std::monostate, int64_t, double, std::string>;
inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }
// The value as text (numbers in their shortest form, Null empty) and as a number
// (text parsed when it is one, else 0).
std::string asText(const Value& v);
double asNumber(const Value& v);

enum class FieldType { Text, Long, Integer, Byte, Single, Double };

// One field's rule: both the column's CREATE text and the check when a value is
// assigned come from it.
struct FieldDef {
    std::string_view name;
    FieldType type = FieldType::Text;
    int size = 0; // characters of a Text field
    bool allowEmpty = true; // a zero-length text
    bool required = false; // refuses Null
    std::optional<double> defaultValue;
};

struct TableDef {
    std::string_view name;
    std::span<const FieldDef> fields;
    std::string_view indexName; // the unique index's name in the file
    std::string_view indexField;
};

// Checks value against the rule and brings it into the stored form (numbers to
// whole values rounded half to even, singles through float, texts from numbers).
Error checkField(const FieldDef& field, Value& value);
std::string createTableSql(const TableDef& table);
std::string columnSql(const FieldDef& field);

// The password of keyed files is asked of the source once, on first use; a new
// source is asked again. Without one the password is empty.
void setPasswordSource(std::function<std::string()> source);

enum class Key { None, Password };

// True while some holder in this process has the file open.
bool isOpenInThisProcess(const std::string& path);

struct Connection;
class Recordset;

class Database {
public:
    Database();
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // A new file at path, which must not exist; keyed files get the gate and the
    // property table. The new file is open in out.
    static Error create(const std::string& path, Key key, Database& out);
    static Error open(const std::string& path, Key key, Database& out);

    bool isOpen() const { return static_cast<bool>(m_connection); }
    // Lets go of this holder; the file closes with its last holder.
    void close();
    const std::string& path() const;
    // The engine's connection, for readers that take one.
    sqlite3* handle() const;

    // A statement of our own with bound parameters; rows, when given, get the result.
    Error execute(std::string_view sql, const std::vector<Value>& params = {},
                  std::vector<std::vector<Value>>* rows = nullptr) const;

    Error property(std::string_view name, std::string& value) const;
    Error setProperty(std::string_view name, std::string_view value) const;

    std::vector<std::string> tableNames() const;
    std::vector<std::string> fieldNames(std::string_view table) const;
    // The CREATE texts of the tables and indexes, in the order they were made.
    std::string schemaText() const;

    Error createTable(const TableDef& table) const;
    Error addField(std::string_view table, const FieldDef& field) const;

    Error begin() const;
    Error commit() const;
    Error rollback() const;
    // A savepoint of one row: taken, released when the row went in, rolled back when not.
    Error savepoint() const;
    Error release() const;
    Error rollbackToSavepoint() const;

    // A snapshot of the table in stored order that can be changed row by row;
    // rules, when given, check values as they are assigned.
    Error openTable(std::string_view table, const TableDef* rules, Recordset& out) const;
    // A read-only snapshot of a statement of our own.
    Error openQuery(std::string_view sql, const std::vector<Value>& params, Recordset& out) const;

private:
    std::shared_ptr<Connection> m_connection;
};

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool isOpen() const { return static_cast<bool>(m_connection); }
    void close();

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    long recordCount() const { return static_cast<long>(m_rows.size()); }

    std::vector<std::string> fieldNames() const;
    bool hasField(std::string_view name) const;
    // Null when there is no current row or no such field; names without case.
    Value field(std::string_view name) const;
    std::string text(std::string_view name) const { return asText(field(name)); }
    double number(std::string_view name) const { return asNumber(field(name)); }
    // Only between addNew or edit and update; a value that breaks its rule is refused.
    Error setField(std::string_view name, Value value);

    Error addNew();
    Error edit();
    Error update();
    void cancelUpdate();
    Error deleteCurrent();
    // Moves onto the row that the last update stored.
    void moveToLastModified();

    // The unique index "Identifier" as current index: moves then follow it.
    Error setIndex(std::string_view name);
    // Seek "=" on the current index; noMatch() tells whether a row had the key.
    void seek(const Value& key);
    bool noMatch() const { return m_noMatch; }

private:
    friend class Database;
    struct Column {
        std::string name;
        const FieldDef* rule = nullptr;
    };
    struct Row {
        int64_t rowid = 0;
        std::vector<Value> values;
    };
    int columnIndex(std::string_view name) const;
    bool onRow() const { return m_pos >= 0 && m_pos < static_cast<long>(m_order.size()) && !m_deleted; }
    Error readRow(int64_t rowid, Row& row) const;
    void placeInOrder(std::size_t rowIndex);
    void sortOrder();

    std::shared_ptr<Connection> m_connection;
    std::string m_table; // empty: read-only
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    std::vector<std::size_t> m_order; // positions in m_rows, in stored or index order
    long m_pos = 0;
    bool m_deleted = false;
    enum class Mode { None, Adding, Editing } m_mode = Mode::None;
    std::vector<Value> m_buffer;
    std::vector<bool> m_touched;
    int m_indexColumn = -1;
    bool m_noMatch = true;
    std::optional<int64_t> m_lastModified;
};

} // namespace platform::db
