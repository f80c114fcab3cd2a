/*
 * Finds products that agree in type, sizes, weight and units, and deletes chosen ones while
 * keeping the identifiers consecutive. One sorted query brings equal products together, so a
 * single pass can mark each group in the shared DuplicateMarks list. Names and descriptions play
 * no part in the comparison. Deletion works from a list of identifiers, not from the marks, and
 * runs with the renumbering in one transaction.
 */
#include "productdb/duplicates.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace productdb {

using platform::db::Error;
using platform::db::Value;

namespace {

// Within a group of equal keys the rows come by falling Identifier, so the last
// of a group is the one kept.
constexpr const char* kSortedKeys =
    "SELECT ProductType, Length, Width, Height, TrayWallHeight, Weight, UnitOfMeasure, Identifier FROM Products "
    "ORDER BY ProductType ASC, Length ASC, Width ASC, Height ASC, TrayWallHeight ASC, Weight ASC, "
    "UnitOfMeasure ASC, Identifier DESC";

// The key is the first seven columns of kSortedKeys; index 7 is the Identifier. A change to the
// SELECT list has to be matched here and in sameKey.
constexpr std::size_t kKeyFields = 7;

// Null equals only Null, not 0. Column 6, the unit, is compared after rounding; the others must be
// exactly equal.
bool sameKey(const std::vector<Value>& a, const std::vector<Value>& b)
{
    for (std::size_t f = 0; f < kKeyFields; ++f) {
        const bool nullA = platform::db::isNull(a[f]), nullB = platform::db::isNull(b[f]);
        if (nullA != nullB)
            return false;
        if (f == 6 ? std::lround(platform::db::asNumber(a[f])) != std::lround(platform::db::asNumber(b[f]))
                   : platform::db::asNumber(a[f]) != platform::db::asNumber(b[f]))
            return false;
    }
    return true;
}

// Closes the gaps by lowering each identifier by the number of deleted ones below it. With 3 and 5
// deleted, 4 becomes 3, 6 becomes 4 and 7 becomes 5. The list must be sorted, without repeats and
// not empty.
Error renumber(const platform::db::Database& database, const std::vector<int32_t>& deleted)
{
    std::vector<std::vector<Value>> rows;
    if (Error e = database.execute("SELECT rowid, Identifier FROM Products WHERE Identifier > ? ORDER BY Identifier",
                                   {int64_t(deleted.front())}, &rows))
        return e;
    // Ascending, each row moves onto a value no row holds any more.
    for (const auto& row : rows) {
        const auto identifier = static_cast<int64_t>(platform::db::asNumber(row[1]));
        const auto below = std::lower_bound(deleted.begin(), deleted.end(), identifier) - deleted.begin();
        if (Error e = database.execute("UPDATE Products SET Identifier = ? WHERE rowid = ?",
                                       {identifier - below, row[0]}))
            return e;
    }
    return {};
}

} // namespace

// Mark -1 is the product to keep, 1 a duplicate, 0 a product without one. The list always ends
// with an unmarked element.
std::vector<DuplicateMark>& DuplicateMarks()
{
    static std::vector<DuplicateMark> marks(1);
    return marks;
}

bool& PurgedFlag()
{
    static bool purged = false;
    return purged;
}

// Equal rows with identifiers 12, 7 and 4 count as one group: 12 and 7 get mark 1, and 4, the
// last, gets -1. If the query fails, the marks and groups stay as they were.
Error FindDuplicateProducts(const platform::db::Database& database, int* groups)
{
    std::vector<std::vector<Value>> rows;
    if (Error e = database.execute(kSortedKeys, {}, &rows))
        return e;
    auto& marks = DuplicateMarks();
    marks.assign(rows.size() + 1, {});
    int found = 0;
    for (std::size_t start = 0; start < rows.size();) {
        std::size_t end = start + 1;
        while (end < rows.size() && sameKey(rows[start], rows[end]))
            ++end;
        if (end - start >= 2) {
            ++found;
            for (std::size_t k = start; k < end; ++k)
                marks[k] = {static_cast<int16_t>(k + 1 == end ? -1 : 1),
                            static_cast<int32_t>(platform::db::asNumber(rows[k][7]))};
        }
        start = end;
    }
    if (groups)
        *groups = found;
    return {};
}

// Sorting and removing repeats gives renumber the list it needs. The yield callback runs while the
// transaction is open. An error at any step, the commit included, rolls back both deletions and
// renumbering.
Error DeleteDuplicateProducts(const platform::db::Database& database, std::vector<int32_t> identifiers,
                              const std::function<void()>& yield)
{
    std::sort(identifiers.begin(), identifiers.end());
    identifiers.erase(std::unique(identifiers.begin(), identifiers.end()), identifiers.end());
    if (identifiers.empty())
        return {};
    if (Error e = database.begin())
        return e;
    Error e;
    for (auto i = identifiers.rbegin(); i != identifiers.rend() && !e; ++i) {
        e = database.execute("DELETE FROM Products WHERE Identifier = ?", {int64_t(*i)});
        if (!e && yield)
            yield();
    }
    if (!e)
        e = renumber(database, identifiers);
    if (!e)
        e = database.commit();
    if (e)
        (void)database.rollback();
    return e;
}

} // namespace productdb
