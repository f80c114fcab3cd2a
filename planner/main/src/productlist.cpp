/*
 * Turns product records into the text of the product list: the column definitions, a column's
 * header and the cells of a row. The column table and ProductRowTexts are tied by position alone,
 * so a column added or moved in one must change in the other. Rows count from 0 here, while the
 * number shown and the one ProductTypeDescription takes count from 1.
 */
#include "planner/productlist.h"

#include "planner/entryfields.h"
#include "planner/inputrecords.h"
#include "planner/productmodels.h"

#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/text.h"

#include <QString>

#include <algorithm>

namespace planner {

using loadrecords::ProductRecord;

const std::array<ProductColumn, kProductColumns>& productColumns()
{
    static const std::array<ProductColumn, kProductColumns> columns = {{
        {{0, 0}, "#", 2},
        {{4965, 5175}, nullptr, 9},
        {{745, 0}, nullptr, 5},
        {{4965, 4066}, nullptr, 10},
        {{554, 0}, nullptr, 5},
        {{555, 0}, nullptr, 5},
        {{556, 0}, nullptr, 5},
        {{557, 0}, nullptr, 5},
        {{2674, 0}, nullptr, 5},
        {{2349, 0}, nullptr, 6},
        {{2675, 0}, nullptr, 6},
        {{2677, 0}, nullptr, 6},
        {{741, 0}, nullptr, 7},
        {{2678, 0}, nullptr, 5},
        {{7390, 0}, nullptr, 5},
        {{3426, 0}, nullptr, 7},
        {{567, 0}, nullptr, 13},
        {{3375, 0}, nullptr, 13},
    }};
    return columns;
}

std::string ProductColumnHeader(int column)
{
    // The checked at() throws std::out_of_range for a column outside the table; a negative column
    // turns into a huge index and throws as well.
    const ProductColumn& c = productColumns().at(static_cast<std::size_t>(column));
    if (c.fixedHeader)
        return c.fixedHeader;
    // Column 1 joins phrases 4965 and 5175 with a blank, while column 2 has 0 as its second phrase
    // and shows phrase 745 alone.
    std::string header = common::GetPhrase(c.phrases[0]);
    if (c.phrases[1] != 0)
        header += " " + common::GetPhrase(c.phrases[1]);
    return header;
}

namespace {

std::string fourDecimals(float v)
{
    return QString::number(static_cast<double>(v), 'f', 4).toStdString();
}

std::string trimmed(const ProductRecord& r, std::size_t at, std::size_t n)
{
    return recordText(r, at, n);
}

} // namespace

std::array<std::string, kProductColumns> ProductRowTexts(int i)
{
    const ProductRecord& r = productRecord(i);
    std::array<std::string, kProductColumns> row;
    row[0] = std::to_string(i + 1);
    row[1] = platform::text::toLowerAscii(platform::text::trimRight(TrimNulls(r.text(ProductRecord::kName, 12))));
    row[2] = trimmed(r, ProductRecord::kLabel, 5);
    row[3] = ProductTypeDescription(i + 1);
    const int16_t units = common::pathTable().Units;
    // Units 0 shows metric sizes and 1 English ones; with another value cells 4 to 7 stay empty
    // strings.
    if (units == 0 || units == 1) {
        const ProductSize size = units == 0 ? MetricSize(r) : EnglishSize(r);
        row[4] = fourDecimals(size.Length);
        row[5] = fourDecimals(size.Width);
        row[6] = fourDecimals(size.Height);
        row[7] = fourDecimals(size.Weight);
    }
    // The label is read in pieces: 5 characters from offset 0, 20 from offset 8 and, for the last
    // column, 22 from offset 28, just where the second piece ends.
    row[8] = trimmed(r, ProductRecord::kLabel + 8, 20);
    row[9] = std::to_string(r.integer(ProductRecord::kQuantity));
    row[10] = std::to_string(r.integer(ProductRecord::kSequence));
    row[11] = std::to_string(r.integer(ProductRecord::kOrientCode));
    row[12] = ControlFaceLetter(r.integer(ProductRecord::kControlFace));
    row[13] = std::to_string(r.integer(ProductRecord::kPriorityCode));
    row[14] = std::to_string(r.integer(ProductRecord::kStackRestriction));
    row[15] = std::to_string(r.integer(ProductRecord::kLoadCode));
    row[16] = platform::text::trimRight(TrimNulls(r.text(ProductRecord::kDescription, 25)));
    row[17] = trimmed(r, ProductRecord::kLabel + 28, 22);
    return row;
}

} // namespace planner
