#pragma once
// What the database and its recordsets share inside the layer.

#include "platform/db/database.h"

struct sqlite3_stmt;

namespace platform::db {

struct Connection {
    sqlite3* db = nullptr;
    std::string path; // as the caller gave it
    std::string canonical;
    // Statements of our own kept prepared by their text, so that a writer that
    // stores row after row parses and plans its statements once; finalized
    // before the connection closes, so the close also lets go of the file.
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();
};

// The engine's last error (or rc) as one of our codes with the engine's text.
Error engineError(sqlite3* db, int rc = 0);
Error run(sqlite3* db, std::string_view sql, const std::vector<Value>& params = {},
          std::vector<std::vector<Value>>* rows = nullptr);
// As run, through the connection's kept statements.
Error runKept(Connection& connection, std::string_view sql, const std::vector<Value>& params = {},
              std::vector<std::vector<Value>>* rows = nullptr);
Value columnValue(sqlite3_stmt* statement, int column);
std::string quoteIdentifier(std::string_view name);

} // namespace platform::db
