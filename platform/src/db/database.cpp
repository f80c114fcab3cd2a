// Database files: the exclusive open, the per-process registry of connections,
// the password gate, the property table and the statements of our own.

#include "platform/db/database.h"

#include "dbinternal.h"

#include "platform/text.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <filesystem>
#include <map>

namespace platform::db {

namespace {

// "CVPD" in PRAGMA application_id marks our keyed files.
constexpr int32_t kApplicationId = 0x43565044;
// Several statements below spell this table's name out in their SQL, so changing it here alone
// would split reads from writes.
constexpr const char* kPropertyTable = "CargoVaneProperties";
constexpr const char* kSaltKey = "GateSalt";
constexpr const char* kHashKey = "GateHash";

// The source is asked once, at the first need, and its answer kept in password until
// setPasswordSource replaces the whole state.
struct PasswordState {
    std::function<std::string()> source;
    std::optional<std::string> password;
};

PasswordState& passwordState()
{
    static PasswordState state;
    return state;
}

const std::string& password()
{
    auto& state = passwordState();
    if (!state.password)
        state.password = state.source ? state.source() : std::string();
    return *state.password;
}

// Entries are weak: the registry lets a second open find a live connection to share, but does not
// itself keep the file open.
std::map<std::string, std::weak_ptr<Connection>>& registry()
{
    // Never destroyed: connections held by static objects close after it would be.
    static auto* connections = new std::map<std::string, std::weak_ptr<Connection>>;
    return *connections;
}

// Gives different spellings of a path one registry key, so "a/../b.db" and "b.db" meet when a is a
// plain folder. It also works for a file that does not exist yet; on an error the path is used as
// given.
std::string canonicalPath(const std::string& path)
{
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : canonical.string();
}

// SHA-256 over the salt's raw bytes followed by the password, as 64 lower-case hex digits. Stored
// hashes are compared as text, so the order and the encoding must stay as they are or existing
// keyed files no longer open.
std::string gateHash(const std::string& saltHex)
{
    QByteArray data = QByteArray::fromHex(QByteArray::fromStdString(saltHex));
    data += QByteArray::fromStdString(password());
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toStdString();
}

// Looks at all bytes without leaving early, so the time taken does not tell where two texts of
// equal length first differ.
bool sameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// One answer for a wrong password and for a foreign file, so the caller cannot tell which it was.
Error notOurs()
{
    return {kNotProductDatabase, "Not a valid password, or not a product database."};
}

// The gate rows of an open file: none when it has no property table or is not ours.
struct Gate {
    bool ours = false;
    std::string salt;
    std::string hash;
};

// A file counts as ours only with both the application id and the property table. Failing either
// is no error here: the gate comes back with ours false and checkGate decides.
Error readGate(sqlite3* db, Gate& gate)
{
    std::vector<std::vector<Value>> rows;
    if (Error e = run(db, "PRAGMA application_id", {}, &rows))
        return e;
    gate.ours = !rows.empty() && asNumber(rows[0][0]) == kApplicationId;
    if (!gate.ours)
        return {};
    rows.clear();
    if (Error e = run(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {kPropertyTable}, &rows))
        return e;
    if (rows.empty() || asNumber(rows[0][0]) < 1) {
        gate.ours = false;
        return {};
    }
    rows.clear();
    if (Error e = run(db, "SELECT Name, Value FROM CargoVaneProperties WHERE Name IN (?, ?)", {kSaltKey, kHashKey}, &rows))
        return e;
    // The query fixes no row order, so the name decides where a value goes; the IN list admits
    // just two names, which makes the else branch the hash.
    for (const auto& row : rows) {
        if (asText(row[0]) == kSaltKey)
            gate.salt = asText(row[1]);
        else
            gate.hash = asText(row[1]);
    }
    return {};
}

// The key asked for must fit the file both ways: a keyed file is refused without a key, and an
// unkeyed one is refused when a password is expected. A property table alone does not make a file
// keyed; the application id, salt and hash must all be there.
Error checkGate(sqlite3* db, Key key)
{
    Gate gate;
    // Only the general engine error is turned into "not ours"; a file in use keeps its own code,
    // so the user is told to close it elsewhere.
    if (Error e = readGate(db, gate))
        return e.code == kEngineError ? notOurs() : e;
    const bool keyed = gate.ours && !gate.salt.empty() && !gate.hash.empty();
    if (key == Key::None)
        return keyed ? notOurs() : Error{};
    if (!keyed || !sameText(gate.hash, gateHash(gate.salt)))
        return notOurs();
    return {};
}

// Opens the engine's connection and takes the file's lock for as long as it stays open.
Error openLocked(const std::string& path, bool create, sqlite3*& out)
{
    out = nullptr;
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is read before the close; a failed open can
        // still leave a handle that has to be closed.
        Error e = engineError(db);
        sqlite3_close_v2(db);
        return e;
    }
    sqlite3_extended_result_codes(db, 1);
    // A lock held by someone else is reported at once instead of being waited for.
    sqlite3_busy_timeout(db, 0);
    // These four settings limit what a file's own schema can do: SQL cannot write the engine's
    // internal tables directly, and triggers and views stored in the file do not run.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // In exclusive locking mode the lock taken stays until the close. Rolled
    // back, not committed: a commit may rewrite header fields of a file that
    // will yet be refused.
    Error e = run(db, "PRAGMA locking_mode = EXCLUSIVE");
    if (!e)
        e = run(db, "BEGIN EXCLUSIVE");
    if (!e)
        e = run(db, "ROLLBACK");
    if (e) {
        sqlite3_close_v2(db);
        return e;
    }
    out = db;
    return {};
}

} // namespace

// Turns an engine result into the error codes callers test. With a handle and an rc of 0 the code
// is taken from the handle, so call it before another engine call on that handle overwrites the
// failure.
Error engineError(sqlite3* db, int rc)
{
    if (db && rc == 0)
        rc = sqlite3_extended_errcode(db);
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19,
    // SQLITE_CONSTRAINT. The full value is still needed below to tell duplicates from other
    // refused values.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {kFileInUse, "The database file is opened exclusively by another user, or it is in use. "
                            "Close it there and try again."};
    case SQLITE_NOTADB: return notOurs();
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return {kDuplicateKey, "The changes were not made because they would create duplicate values in the index: "
                                       + message};
        return {kFieldValueRefused, "A field value is refused: " + message};
    default: return {kEngineError, message};
    }
}

namespace {

// Binds the values and steps the prepared statement to its end.
Error bindAndStep(sqlite3* db, sqlite3_stmt* statement, const std::vector<Value>& params,
                  std::vector<std::vector<Value>>* rows)
{
    int rc = SQLITE_OK;
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The engine counts parameters from 1, so params[0] goes to the first question mark.
        const int at = static_cast<int>(i) + 1;
        const Value& v = params[i];
        if (const auto* n = std::get_if<int64_t>(&v))
            sqlite3_bind_int64(statement, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(statement, at, *d);
        else if (const auto* s = std::get_if<std::string>(&v)) {
            // The converted text dies at the end of this block, hence SQLITE_TRANSIENT, which
            // makes the engine take its own copy.
            const std::string utf8 = text::cp1252ToUtf8(*s);
            sqlite3_bind_text(statement, at, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_null(statement, at);
    }
    // Stepping goes on to the end even when no rows are wanted, since a statement has done all its
    // work only at SQLITE_DONE.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!rows)
            continue;
        std::vector<Value> row;
        const int n = sqlite3_column_count(statement);
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c)
            row.push_back(columnValue(statement, c));
        rows->push_back(std::move(row));
    }
    return rc == SQLITE_DONE ? Error{} : engineError(db);
}

// Beyond this many texts the kept statements are let go and gathered anew.
constexpr std::size_t kKeptStatements = 64;

// Leaves every iterator into the map invalid. The connection must still be open, so this runs
// before its close.
void finalizeKept(Connection& connection)
{
    for (auto& [sql, statement] : connection.statements)
        sqlite3_finalize(statement);
    connection.statements.clear();
}

} // namespace

// Prepares, runs and finalises one statement on a bare handle, which is what opening and gate
// checks have before a Connection exists. Only the first statement of sql is executed. Rows are
// appended to what the vector holds, so callers clear it between queries.
Error run(sqlite3* db, std::string_view sql, const std::vector<Value>& params, std::vector<std::vector<Value>>* rows)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        return engineError(db);
    Error e = bindAndStep(db, statement, params, rows);
    sqlite3_finalize(statement);
    return e;
}

// Like run, but the prepared statement stays in the connection under its exact SQL text. Pass
// changing values as params: a text with values written into it makes a new entry for each value.
Error runKept(Connection& connection, std::string_view sql, const std::vector<Value>& params,
              std::vector<std::vector<Value>>* rows)
{
    auto it = connection.statements.find(std::string(sql));
    if (it == connection.statements.end()) {
        // With 64 texts kept, the next new one empties the map and becomes its only entry. This
        // happens before the insertion, so the new statement is not finalised with the old ones.
        if (connection.statements.size() >= kKeptStatements)
            finalizeKept(connection);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(connection.db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr)
            != SQLITE_OK)
            return engineError(connection.db);
        it = connection.statements.emplace(std::string(sql), statement).first;
    }
    Error e = bindAndStep(connection.db, it->second, params, rows);
    // Without the reset a statement stopped by an error could stay active and hold its transaction
    // open; without clearing, a later call with fewer params would reuse old values. The error has
    // already been read by then.
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return e;
}

Value columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_NULL: return {};
    default: {
        // The text is fetched before its size, because fetching may convert the value and the size
        // must be that of the converted bytes. Using the size rather than a terminator keeps
        // embedded NULs.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        return text::utf8ToCp1252(std::string_view(bytes ? bytes : "", static_cast<std::size_t>(size)));
    }
    }
}

// Doubles inner quotes so that a name cannot end its own quoting: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view name)
{
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"')
            q += '"';
    }
    return q + "\"";
}

// Statements are finalised first because sqlite3_close_v2 puts off the real close while any
// remain, and the file's lock would stay with it.
Connection::~Connection()
{
    registry().erase(canonical);
    finalizeKept(*this);
    sqlite3_close_v2(db);
}

bool isOpenInThisProcess(const std::string& path)
{
    const auto it = registry().find(canonicalPath(path));
    return it != registry().end() && !it->second.expired();
}

// Also forgets the password already fetched. Connections that are open stay open; the next gate
// check asks the new source.
void setPasswordSource(std::function<std::string()> source)
{
    passwordState() = PasswordState{std::move(source), std::nullopt};
}

Database::Database() = default;
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Error Database::create(const std::string& path, Key key, Database& out)
{
    out.close();
    std::error_code ec;
    // exists follows links and so misses a dangling one, which is_symlink catches; the registry
    // catches a file deleted while still open here.
    if (std::filesystem::exists(path, ec) || std::filesystem::is_symlink(path, ec) || isOpenInThisProcess(path))
        return {kEngineError, "The database '" + path + "' already exists."};
    sqlite3* db = nullptr;
    if (Error e = openLocked(path, true, db))
        return e;
    Error e;
    if (key == Key::Password) {
        QByteArray salt(16, '\0');
        // Fills the 16 salt bytes as four 32-bit words; in hex they make 32 characters.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
        const std::string saltHex = salt.toHex().toStdString();
        e = run(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
        if (!e)
            e = run(db, "CREATE TABLE CargoVaneProperties (Name TEXT PRIMARY KEY, Value TEXT)");
        if (!e)
            e = run(db, "INSERT INTO CargoVaneProperties (Name, Value) VALUES (?, ?), (?, ?)",
                    {kSaltKey, saltHex, kHashKey, gateHash(saltHex)});
    }
    // The new file is closed before it is removed, so a failed setup leaves no half-keyed database
    // behind.
    if (e) {
        sqlite3_close_v2(db);
        std::filesystem::remove(path, ec);
        return e;
    }
    auto connection = std::make_shared<Connection>();
    connection->db = db;
    connection->path = path;
    connection->canonical = canonicalPath(path);
    registry()[connection->canonical] = connection;
    out.m_connection = std::move(connection);
    return {};
}

// Opens a file or joins the connection this process already has to it. The out object is closed
// first, so after any error it holds nothing.
Error Database::open(const std::string& path, Key key, Database& out)
{
    out.close();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return {kEngineError, "Could not find the database file '" + path + "'."};
    // The engine would make an empty file a database on its first lock.
    if (std::filesystem::file_size(path, ec) == 0 && !ec)
        return notOurs();
    const std::string canonical = canonicalPath(path);
    std::shared_ptr<Connection> connection;
    // The exclusive lock would refuse a second engine connection even from this process, so a live
    // one is shared. An expired entry gives null here and is replaced below.
    if (auto it = registry().find(canonical); it != registry().end())
        connection = it->second.lock();
    if (!connection) {
        sqlite3* db = nullptr;
        if (Error e = openLocked(path, false, db))
            return e;
        connection = std::make_shared<Connection>();
        connection->db = db;
        connection->path = path;
        connection->canonical = canonical;
        registry()[canonical] = connection;
    }
    // The gate is checked for shared connections too. On refusal a connection just opened is
    // closed as its last pointer goes, while a shared one stays open for its other holders.
    if (Error e = checkGate(connection->db, key))
        return e;
    out.m_connection = std::move(connection);
    return {};
}

// Gives up this object's share only; the file is closed and its lock released when the last
// Database on the connection lets go.
void Database::close()
{
    m_connection.reset();
}

const std::string& Database::path() const
{
    static const std::string none;
    return m_connection ? m_connection->path : none;
}

sqlite3* Database::handle() const
{
    return m_connection ? m_connection->db : nullptr;
}

// Rows are appended, as in run. The method is const because the object itself does not change,
// though the statement may write to the file.
Error Database::execute(std::string_view sql, const std::vector<Value>& params,
                        std::vector<std::vector<Value>>* rows) const
{
    if (!m_connection)
        return {kEngineError, "The database is not open."};
    return runKept(*m_connection, sql, params, rows);
}

Error Database::property(std::string_view name, std::string& value) const
{
    std::vector<std::vector<Value>> rows;
    // Looking for the table first makes a file that never had properties answer "not found"
    // instead of an engine error. The caller's value is touched only when the property exists.
    Error e = execute("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {kPropertyTable}, &rows);
    if (!e && !rows.empty() && asNumber(rows[0][0]) >= 1) {
        rows.clear();
        e = execute("SELECT Value FROM CargoVaneProperties WHERE Name = ?", {std::string(name)}, &rows);
        if (!e && !rows.empty()) {
            value = asText(rows[0][0]);
            return {};
        }
    }
    if (e)
        return e;
    return {kPropertyNotFound, "Property not found."};
}

// Makes the table on first use, then inserts or overwrites: setting a name to 1 and then to 2
// leaves one row holding 2. It does not set the application id, so an unkeyed file stays unkeyed.
Error Database::setProperty(std::string_view name, std::string_view value) const
{
    Error e = execute("CREATE TABLE IF NOT EXISTS CargoVaneProperties (Name TEXT PRIMARY KEY, Value TEXT)");
    if (!e)
        e = execute("INSERT INTO CargoVaneProperties (Name, Value) VALUES (?, ?) "
                    "ON CONFLICT(Name) DO UPDATE SET Value = excluded.Value",
                    {std::string(name), std::string(value)});
    return e;
}

std::vector<std::string> Database::tableNames() const
{
    std::vector<std::vector<Value>> rows;
    std::vector<std::string> names;
    // An underscore matches any character in LIKE, so it is escaped: sqlite_sequence is left out,
    // but a table called sqliteX is listed. A failed query gives an empty list.
    if (!execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                 "AND name <> ? ORDER BY rowid",
                 {kPropertyTable}, &rows))
        for (const auto& row : rows)
            names.push_back(asText(row[0]));
    return names;
}

std::vector<std::string> Database::fieldNames(std::string_view table) const
{
    std::vector<std::vector<Value>> rows;
    std::vector<std::string> names;
    if (!execute("SELECT name FROM pragma_table_info(?) ORDER BY cid", {std::string(table)}, &rows))
        for (const auto& row : rows)
            names.push_back(asText(row[0]));
    return names;
}

std::string Database::schemaText() const
{
    std::vector<std::vector<Value>> rows;
    std::string text;
    // Indexes the engine makes for itself, such as those behind a primary key, have no SQL text
    // and are skipped.
    if (!execute("SELECT sql FROM sqlite_master WHERE type IN ('table', 'index') AND sql IS NOT NULL "
                 "AND name <> ? ORDER BY rowid",
                 {kPropertyTable}, &rows))
        for (const auto& row : rows)
            text += asText(row[0]) + ";\n";
    return text;
}

// Table and index are two statements. Within begin() a rollback takes both back; outside a
// transaction, a failed index leaves the table in place.
Error Database::createTable(const TableDef& table) const
{
    Error e = execute(createTableSql(table));
    if (!e && !table.indexName.empty())
        e = execute("CREATE UNIQUE INDEX " + quoteIdentifier(table.indexName) + " ON " + quoteIdentifier(table.name)
                    + " (" + quoteIdentifier(table.indexField) + ")");
    return e;
}

Error Database::addField(std::string_view table, const FieldDef& field) const
{
    return execute("ALTER TABLE " + quoteIdentifier(table) + " ADD COLUMN " + columnSql(field));
}

// The transaction belongs to the connection, so it covers every Database sharing the file, and a
// second begin before the commit or rollback fails.
Error Database::begin() const
{
    return execute("BEGIN");
}

Error Database::commit() const
{
    return execute("COMMIT");
}

Error Database::rollback() const
{
    return execute("ROLLBACK");
}

// Marks a point within a transaction that can be undone alone. Outside one, the savepoint starts a
// transaction itself and its release commits.
Error Database::savepoint() const
{
    return execute("SAVEPOINT row");
}

Error Database::release() const
{
    return execute("RELEASE row");
}

Error Database::rollbackToSavepoint() const
{
    // ROLLBACK TO undoes the changes but leaves the savepoint standing, so it must be released as
    // well.
    Error e = execute("ROLLBACK TO row");
    if (!e)
        e = execute("RELEASE row");
    return e;
}

} // namespace platform::db
