/*
 * Compares the fraction table's grid, cell by cell, with a written-out table of the 32nds of an
 * inch and their decimals. Row r, counted from 1, holds r / 32 in its left four columns and (r +
 * 16) / 32 in its right four, each reduced and placed in the column of its denominator. Row 4 thus
 * has 4 / 32 as 1 / 8 with 0.12500, and 20 / 32 as 5 / 8. The right half of the last row would be
 * a whole inch and holds dashes.
 */
#include "products/frmtable.h"

#include "plannerfixture.h"

#include "platform/screenshot.h"

#include <QLabel>
#include <QTableWidget>

#include <array>

using namespace products;

namespace {

// Every cell, row by row; "" an empty cell.
const std::array<std::array<const char*, 8>, 16> kGolden = {{
    {"1 / 32", "", "", "0.03125", "17 / 32", "", "", "0.53125"},
    {"", "1 / 16", "", "0.06250", "", "9 / 16", "", "0.56250"},
    {"3 / 32", "", "", "0.09375", "19 / 32", "", "", "0.59375"},
    {"", "", "1 / 8", "0.12500", "", "", "5 / 8", "0.62500"},
    {"5 / 32", "", "", "0.15625", "21 / 32", "", "", "0.65625"},
    {"", "3 / 16", "", "0.18750", "", "11 / 16", "", "0.68750"},
    {"7 / 32", "", "", "0.21875", "23 / 32", "", "", "0.71875"},
    {"", "", "1 / 4", "0.25000", "", "", "3 / 4", "0.75000"},
    {"9 / 32", "", "", "0.28125", "25 / 32", "", "", "0.78125"},
    {"", "5 / 16", "", "0.31250", "", "13 / 16", "", "0.81250"},
    {"11 / 32", "", "", "0.34375", "27 / 32", "", "", "0.84375"},
    {"", "", "3 / 8", "0.37500", "", "", "7 / 8", "0.87500"},
    {"13 / 32", "", "", "0.40625", "29 / 32", "", "", "0.90625"},
    {"", "7 / 16", "", "0.43750", "", "15 / 16", "", "0.93750"},
    {"15 / 32", "", "", "0.46875", "31 / 32", "", "", "0.96875"},
    {"", "", "1 / 2", "0.50000", "----------", "----------", "----------", "----------"},
}};

} // namespace

class FractionTableTest : public PlannerTest {};

TEST_F(FractionTableTest, GridHoldsTheGoldenTable)
{
    frmTable table;

    for (int r = 0; r < kFractionRows; ++r)
        for (int c = 0; c < kFractionColumns; ++c) {
            // Counted from 1 in the message, like the rows and columns seen on screen, while the
            // indexes start at 0.
            SCOPED_TRACE(testing::Message() << "row " << r + 1 << " column " << c + 1);
            // Empty cells need an item too, because text() is called on whatever item() returns.
            EXPECT_EQ(table.ssTable->item(r, c)->text().toStdString(), kGolden[r][c]);
            EXPECT_EQ(table.ssTable->item(r, c)->textAlignment(), Qt::AlignCenter);
        }
    EXPECT_EQ(table.ssTable->horizontalHeaderItem(0)->text(), " ");
    EXPECT_EQ(table.ssTable->horizontalHeaderItem(3)->text().toStdString(), "Decimal");
    EXPECT_EQ(table.lblLegend[0]->text().toStdString(), "1 inch = 25.4 mm");
    table.show();
    platform::ui::saveScreenshot(table, "frmTable");
}
