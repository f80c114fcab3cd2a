#pragma once
// One row of the grid windows' product tables, as texts.

#include <QString>

#include <cstdint>

namespace reports {

// A row of the window's product table; the last row holds the totals.
struct OrderTableRow {
    QString number, label, name, ordered, loaded, perUnit, items, pieces, piecesLoaded;
    int32_t colour = -1; // the product's colour (9062); -1 for the totals
};

} // namespace reports
