#pragma once
// Duplicate products: rows equal in type, the four sizes, weight and unit
// system, found in groups of which the lowest Identifier is kept, and the
// deletion of the chosen ones with the Identifiers behind each deleted row
// lowered by one.

#include "platform/db/database.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace productdb {

// One row of the sorted key list: 1 proposed for deletion, -1 kept, 0 no duplicate.
struct DuplicateMark {
    int16_t mark = 0;
    int32_t identifier = 0;
};

// The mark table of the last search for duplicates (entries for the sorted key
// list plus one), shared by the search and the Duplicates window.
std::vector<DuplicateMark>& DuplicateMarks();
// Set when the Duplicates window deleted a product; the window then lists again.
bool& PurgedFlag();

// Fills the mark table from the database's Products; groups, when given, gets
// the number of groups of two or more rows.
platform::db::Error FindDuplicateProducts(const platform::db::Database& database, int* groups = nullptr);

// Deletes the rows of these Identifiers in one transaction and renumbers: every
// Identifier greater than a deleted one is lowered by one for each deleted
// Identifier below it, so no two rows ever share one and rows keep their stored
// order. yield runs after each deleted row. A failure leaves the table as it was.
platform::db::Error DeleteDuplicateProducts(const platform::db::Database& database, std::vector<int32_t> identifiers,
                                            const std::function<void()>& yield = {});

} // namespace productdb
