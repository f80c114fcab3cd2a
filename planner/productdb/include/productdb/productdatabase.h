#pragma once
// The product database file: create, open exclusively, bring an older one up to
// the current version, allocate row identifiers and find rows by them. The
// password of every product database is the site's setting
// [ProductDatabase] Password, read once.

#include "platform/db/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace productdb {

using platform::db::Database;
using platform::db::Recordset;

// Makes the layer take its password from the site set-up file (idempotent);
// reload reads the setting again, as after a change of the file.
void UsePasswordSetting();
void ReloadPasswordSetting();

// A new database at path (which must not exist) at the current version, with
// both tables and their indexes. A failed creation leaves no file.
platform::db::Error CreateProductDatabase(const std::string& path);
platform::db::Error CreateArrangementsTable(const Database& database);
platform::db::Error AddArrangementIdField(const Database& database);
platform::db::Error AddQuantityAndPiecesFields(const Database& database);

// Opens exclusively with the password. A file in use shows its description under
// phrase 3325; any other error the run-time error box.
bool OpenProductDatabase(Database& database, const std::string& path);
// True when path is a product database of a known version, after bringing it to
// the current one; shows its own messages otherwise and changes nothing.
bool UpgradeProductDatabase(const std::string& path);
bool DatabaseHasTable(const Database& database, std::string_view table);

// The Identifier for the next new row of a Products table recordset; nothing when
// every value from 1 to 32,767 is taken. Leaves "Identifier" the current index.
std::optional<int16_t> NextProductIdentifier(Recordset& products);
// A new row's Identifier by the rule of NextProductIdentifier (the count plus one
// when free, else the first free value), kept up to date as rows are added so a
// long import does not walk the table for every row.
class ProductIdentifierAllocator {
public:
    explicit ProductIdentifierAllocator(Recordset& products);
    // Nothing when every value from 1 to 32,767 is taken.
    std::optional<int16_t> next();

private:
    std::vector<bool> m_used = std::vector<bool>(32768, false);
    long m_count = 0;
    long m_firstFree = 1;
};
// The message for a table whose identifiers are all taken.
void ShowProductDatabaseFull();
// Positions on the row with that Identifier, walking from the first row; at the
// end when none has it.
void SeekProductByIdentifier(Recordset& products, int32_t identifier);

} // namespace productdb
