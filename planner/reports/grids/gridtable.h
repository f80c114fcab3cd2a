#pragma once
// What the two grid windows share: the screen scale, the grids' face, and the
// product table filled from its columns (headings, width samples, alignment).

#include "reports/ordertablerow.h"

#include <platform/placement.h>

#include <QFont>
#include <QPointer>
#include <QString>

#include <vector>

class QMenuBar;
class QTableWidget;

namespace reports::gridtable {

platform::ui::ScreenScale screenScale();
QFont gridFont();

struct Column {
    QString heading;
    const char* sample; // capital Ws whose width in the window's font is the column's
    Qt::Alignment align;
    QString OrderTableRow::*value;
};

// Headings 450 twips high, rows 225, read-only cells; colourColumn's cells take
// the product's colour; the current cell is column 1 of the totals row.
void fill(QTableWidget& table, const std::vector<Column>& columns, const std::vector<OrderTableRow>& rows,
          int colourColumn);

// phrase first & "/" over the second line.
QString twoLines(int first, const QString& second);

// The Help menu both windows carry: contents and search of the program's help,
// the glossary and the About box; helpTitle is its phrase.
void addHelpMenu(QMenuBar& bar, QWidget& owner, int helpTitle);
// The whole table as tab-separated lines on the clipboard; cell (1, 1) current again.
void copyTable(QTableWidget& table);

// The window's left at the results window's left, its bottom on the results
// window's bottom; unchanged without a results window.
void dock(QWidget& window);

// The window takes design as its least size and is resized to it plus the room
// the user had added to its former design (a window never grown stays at its
// design size); then the pieces are placed.
void growTo(QWidget& window, platform::ui::Growth& growth, QSize design);

// The open load details window, which a container switch unloads.
QPointer<QWidget>& loadDetailsWindow();
void closeLoadDetailsWindow();

} // namespace reports::gridtable
