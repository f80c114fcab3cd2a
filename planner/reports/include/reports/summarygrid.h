#pragma once
// The container summary above the product tables of the order report and load
// details windows: who the load is for and the sizes of the load and of the
// container, in a 7 x 10 grid of read-only grey cells (labels blue, values
// black). The cells are a model of their own, so the figures are checked
// without a window; FillSummaryGrid puts them into the window's table.

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

class QTableWidget;

namespace reports {

constexpr int kSummaryColumns = 7;
constexpr int kSummaryRows = 10;

struct SummaryCell {
    QString text;
    bool label = false; // blue; values are black
};

// Rows and columns count from 1 as the grid's own do; row 0 and column 0 unused.
class SummaryCells {
public:
    SummaryCell& at(int row, int column) { return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
    const SummaryCell& at(int row, int column) const
    {
        return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

private:
    std::array<std::array<SummaryCell, kSummaryColumns + 1>, kSummaryRows + 1> m_cells {};
};

// Rows row..row+4, columns 1 and 2, of the current container; row advances by 6.
void ContainerHeader(SummaryCells& cells, int16_t& row);
// Rows row..row+2, columns 1 to 7; row advances by 3.
void ProductLoadDims(SummaryCells& cells, int16_t& row);
// Both blocks from row 1, as the windows fill them.
SummaryCells CollectSummaryCells();

const QColor kSummaryBackground(192, 192, 192);
const QColor kSummaryLabel(0, 0, 255);

// Column widths in pixels: the sample texts in the window's font times the
// screen's x scale for columns 1 and 2, the rest of the grid's width shared by
// columns 3 to 7 after room for the vertical scroll bar.
struct SummaryWidthInput {
    double tenW = 0, fifteenW = 0; // widths of the sample texts, in twips
    double scaleX = 1.0;
    int gridWidthTwips = 0;
    int scrollBarPixels = 0;
    int twipsPerPixel = 15;
};
std::array<int, kSummaryColumns> SummaryColumnWidthsTwips(const SummaryWidthInput& input);

// Column widths from the table's font and the screen scale, rows 225 twips high.
void SizeSummaryGrid(QTableWidget& table, double scaleX, double scaleY);

// Sets the table up as the summary grid (no headings, read-only, 7 x 10,
// colours and alignments) and writes the cells.
void FillSummaryGrid(QTableWidget& table, const SummaryCells& cells);

} // namespace reports
