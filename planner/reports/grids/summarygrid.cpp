/*
 * Collects the summary of the current container as text cells and shows them in a small read-only
 * grid. CollectSummaryCells runs two writers that share a row counter, each starting where the one
 * before stopped. FillSummaryGrid turns the cells into table items, and SizeSummaryGrid then sets
 * widths and heights, for which the rows and columns must already exist. Cells count from 1, table
 * items from 0.
 */
#include "reports/summarygrid.h"

#include "newstyledesigner.h"
#include "reports/reportnumber.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"
#include "results/viewerstate.h"

#include <platform/text.h>

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <cmath>

namespace reports {

using common::PhraseText;
using common::QtText;

namespace {

// Container 2 is looked up as "nqCargoVane2", so the result follows the viewer state at the moment
// of the call.
GkHandle currentContainerOuter()
{
    return common::FindOuterByKey("nqCargoVane" + std::to_string(results::viewerState().CurrentContainer));
}

QString trimmed(GkHandle outer, uint16_t id) { return QtText(platform::text::trim(common::GetStringProp(outer, id))); }

void put(SummaryCells& cells, int row, int column, const QString& text, bool label)
{
    cells.at(row, column) = { text, label };
}

} // namespace

// Writes five label and value rows and skips one. Starting at row 1, it leaves row at 7.
void ContainerHeader(SummaryCells& cells, int16_t& row)
{
    const GkHandle input = common::FindOuterByKey("nqInput");
    const GkHandle container = currentContainerOuter();
    const std::pair<QString, QString> rows[] = {
        { PhraseText(4467), trimmed(input, 8016) },
        { PhraseText(4468), trimmed(input, 5003) },
        { "Solution Ref", trimmed(container, 5101) },
        // The volume efficiency is stored as a percentage already.
        { PhraseText(3547), QtText(FormatReportNumber(common::GetDoubleProp(container, common::PropVehicleEfficiency), "0.0")) + "%" },
        { PhraseText(3548), trimmed(container, 9035) },
    };
    for (const auto& [label, value] : rows) {
        put(cells, row, 1, label, true);
        put(cells, row, 2, value, false);
        ++row;
    }
    ++row;
}

// From row 7 the headings go to row 7 and the two lines of figures to rows 8 and 9, and row is
// left at 10. The heading row has no text in column 1.
void ProductLoadDims(SummaryCells& cells, int16_t& row)
{
    const GkHandle c = currentContainerOuter();
    const bool inch = designer::inchUnits();
    const char* length = inch ? "0.000" : "0.0";
    // Turns cubic inches into cubic feet (12 x 12 x 12 = 1728), or cubic millimetres into cubic
    // metres.
    const double divisor = inch ? 1728.0 : 1e9;
    const int headings[] = { 4471, 4472, 4473, 7389, 7388, 279 };
    for (int i = 0; i < 6; ++i)
        put(cells, row, i + 2, PhraseText(headings[i]), true);
    const std::pair<int, std::array<uint16_t, 5>> lines[] = {
        { 4965, { 5201, 5202, 5203, 9051, 9052 } },
        { 2289, { 1004, 1005, 1006, 8019, 3222 } },
    };
    for (int line = 0; line < 2; ++line) {
        const auto& [label, ids] = lines[line];
        const int r = row + 1 + line;
        put(cells, r, 1, PhraseText(label), true);
        double volume = 1;
        for (int i = 0; i < 5; ++i) {
            const double value = common::GetDoubleProp(c, ids[static_cast<std::size_t>(i)]);
            // Just the first three values are lengths and make up the volume; the other two are
            // printed with three decimals. Three lengths of 12 inches give 1728 / 1728, printed as
            // 1.00.
            if (i < 3)
                volume *= value;
            put(cells, r, i + 2, QtText(FormatReportNumber(value, i < 3 ? length : "0.000")), false);
        }
        put(cells, r, 7, QtText(FormatReportNumber(volume / divisor, "0.00")), false);
    }
    row += 3;
}

SummaryCells CollectSummaryCells()
{
    SummaryCells cells;
    int16_t row = 1;
    ContainerHeader(cells, row);
    ProductLoadDims(cells, row);
    return cells;
}

// The first two columns follow the font, and the other five share what is left after the scroll
// bar and an 11 pixel margin. With 9000 twips, columns of 1500 and 2250, a 17 pixel bar and 15
// twips per pixel, 4830 remain, so each shared column gets 4830 / 5 + 10 = 976.
std::array<int, kSummaryColumns> SummaryColumnWidthsTwips(const SummaryWidthInput& in)
{
    const int first = static_cast<int>(std::lround(in.tenW * in.scaleX));
    const int second = static_cast<int>(std::lround(in.fifteenW * in.scaleX));
    const long rest = std::lround(double(in.gridWidthTwips) - first - second - double(in.scrollBarPixels + 11) * in.twipsPerPixel);
    const int shared = static_cast<int>(rest / 5 + 10);
    return { first, second, shared, shared, shared, shared, shared };
}

// Works at 15 twips to the pixel. The table needs its final font and width beforehand, as both are
// measured here. A row is 15 pixels high at scale 1 and 19 at 1.25.
void SizeSummaryGrid(QTableWidget& table, double scaleX, double scaleY)
{
    const QFontMetrics metrics(table.font());
    SummaryWidthInput in;
    in.tenW = metrics.horizontalAdvance(QString(10, 'W')) * 15.0;
    in.fifteenW = metrics.horizontalAdvance(QString(15, 'W')) * 15.0;
    in.scaleX = scaleX;
    in.gridWidthTwips = table.width() * 15;
    in.scrollBarPixels = table.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const auto widths = SummaryColumnWidthsTwips(in);
    for (int c = 0; c < kSummaryColumns; ++c)
        table.setColumnWidth(c, widths[static_cast<std::size_t>(c)] / 15);
    for (int r = 0; r < table.rowCount(); ++r)
        table.setRowHeight(r, static_cast<int>(std::lround(225 * scaleY / 15)));
}

void FillSummaryGrid(QTableWidget& table, const SummaryCells& cells)
{
    table.setUpdatesEnabled(false);
    table.setColumnCount(kSummaryColumns);
    table.setRowCount(kSummaryRows);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Blank cells get an item too, so the background colour covers the whole grid.
    for (int r = 1; r <= kSummaryRows; ++r)
        for (int c = 1; c <= kSummaryColumns; ++c) {
            const SummaryCell& cell = cells.at(r, c);
            auto* item = new QTableWidgetItem(cell.text);
            // Without the selectable flag the cells can't be highlighted, unlike those of the
            // product tables.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(kSummaryBackground);
            item->setForeground(cell.label ? kSummaryLabel : QColor(Qt::black));
            item->setTextAlignment((c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            table.setItem(r - 1, c - 1, item);
        }
    table.setUpdatesEnabled(true);
}

} // namespace reports
