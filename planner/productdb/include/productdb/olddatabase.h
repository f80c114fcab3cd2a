#pragma once
// Old 16-bit product databases (no password, other field names) converted into
// current product databases in the per-user database folder.

#include <string>
#include <vector>

namespace productdb {

bool IsOldFormatDatabase(const std::string& path);

// The first "<stem>_(k).MDB" that the folder does not hold, k from 1.
std::string FreeNumberedDatabaseName(const std::string& fileName, const std::string& folder);

struct ConvertedFile {
    std::string name; // empty when the new database could not be made
    bool allRows = false; // every old row became a new one
};
// Converts folder + fileName into the per-user database folder, under the same
// name or a free numbered one when that is taken. The old file is not touched.
ConvertedFile ConvertOldDatabaseFile(const std::string& folder, const std::string& fileName);

// Every row of the old database at oldPath into the new one at newPath, in one
// transaction with a savepoint per row; a row that cannot be stored is lost
// alone. False when a row was lost or a file could not be opened (said already).
bool ConvertOldRows(const std::string& newPath, const std::string& oldPath);
// Creates a new product database; false, after the run-time error box, when not.
bool CreateDatabaseOrSay(const std::string& path);

struct ConvertedDatabase {
    std::string FileName;
    std::string NewFileName;
    bool Converted = false;
};
std::vector<ConvertedDatabase>& ConvertedDatabaseList();

} // namespace productdb
