/*
 * Turns a load into a grid of ready-formatted text cells, without changing the load. Column 0
 * holds row labels and the next columns hold one product each, followed by totals. A load of kind
 * 2 gets a row per layer above its totals; other kinds get a fixed layout, in which kind 4 adds
 * axle and section columns. Both layouts share productTotals for the four rows of counts, weights
 * and their shares.
 */
#include "loadedit/loadstatistics.h"

#include "loadedit/messages.h"

#include <loadedit/blocklists.h>
#include <loadedit/loadmodel.h>
#include <loadedit/loadtotals.h>
#include <loadedit/numbers.h>

#include <cstdio>

namespace loadedit {
namespace {

constexpr double kPoundsPerKg = 2.20462, kInchesPerMm = 0.0393701;

// Formats with the C library first and adapts the decimal sign afterwards. snprintf cuts text that
// would not fit the 64 bytes instead of overrunning them.
std::string printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    std::string shown = text;
    LocalizeDecimal(shown);
    return shown;
}

std::string count(int64_t n)
{
    return std::to_string(n);
}

std::string percent(double value)
{
    return printed("%.0f%%", value);
}

// Fills the grid's cells of one load.
class StatisticsBuilder {
public:
    explicit StatisticsBuilder(const CLoadModel& load)
        : m_load(load)
        , m_products(int(load.products.size()))
    {
    }

    StatisticsGrid build()
    {
        const bool layered = m_load.loadKind == 2;
        // With 5 layers there are 9 rows: the heading, layers 4 to 1, and four rows of totals.
        m_grid.rows = layered ? int(m_load.layers.size()) + 4 : 6;
        // The widest case is a vehicle: one label column, the products, up to 4 axles, 3 sections
        // and a total, which is m_products + 9 and so fits.
        m_grid.columns = m_products + 10;
        m_grid.cells.assign(std::size_t(m_grid.rows), std::vector<std::string>(std::size_t(m_grid.columns)));
        for (int p = 0; p < m_products; ++p) {
            const CInnerType& type = *m_load.products[std::size_t(p)];
            set(0, p + 1, std::to_string(type.productNumber) + "-" + type.name);
        }
        if (layered)
            layeredRows();
        else
            productRows(m_load.loadKind == 4);
        // Moves the grid out, which leaves the builder without usable cells; a builder serves for
        // one build() only.
        return std::move(m_grid);
    }

private:
    void set(int row, int column, std::string text)
    {
        // Text beyond the last row or column is dropped, so the grid keeps the size set in
        // build().
        if (row < m_grid.rows && column < m_grid.columns)
            m_grid.cells[std::size_t(row)][std::size_t(column)] = std::move(text);
    }
    std::string weight(double kg) const { return printed("%.2f", m_load.englishFlag ? kg * kPoundsPerKg : kg); }
    // lengthScale is the number of load units per millimetre: at a scale of 10, 250 units are 25
    // mm. A scale of zero or less gives 0 rather than a division by zero.
    double mm(int64_t units) const { return m_load.lengthScale > 0 ? double(units) / m_load.lengthScale : 0; }
    std::string height(int64_t units) const
    {
        const double v = mm(units);
        if (m_load.englishFlag)
            return printed("%.2lf", v * kInchesPerMm);
        return printed("%.2lf", m_load.centimetreFlag ? v * 0.1 : v);
    }
    // Coarser than height(): whole millimetres by default, so 1234.6 mm becomes 1235. In
    // centimetres half a millimetre is added first, then one decimal is printed: (1234.6 + 0.5) *
    // 0.1 shows as 123.5.
    std::string extent(int64_t units) const
    {
        const double v = mm(units);
        if (m_load.englishFlag)
            return printed("%.2lf", v * kInchesPerMm);
        if (m_load.centimetreFlag)
            return printed("%.1lf", (v + 0.5) * 0.1);
        return std::to_string(int64_t(v + 0.5));
    }

    // The four rows of items, their shares, weights and their shares, from firstRow.
    void productTotals(int firstRow, int totalColumn, int weightColumn)
    {
        std::vector<double> items, weights;
        for (const std::unique_ptr<CInnerType>& type : m_load.products) {
            items.push_back(double(CountLoadItemsOfType(m_load, type.get())));
            weights.push_back(GetInnerTypeWeight(m_load, type.get()));
        }
        const int64_t loadItems = CountLoadItems(m_load);
        const double loadWeight = GetLoadWeight(m_load);
        const std::vector<int> itemShares = PercentagesAddingUp(items, double(loadItems));
        const std::vector<int> weightShares = PercentagesAddingUp(weights, loadWeight);
        for (int p = 0; p < m_products; ++p) {
            set(firstRow, p + 1, count(int64_t(items[std::size_t(p)])));
            // The shares come back empty when the total is not above zero; the cells then stay
            // blank, and the list must not be indexed.
            if (!itemShares.empty())
                set(firstRow + 1, p + 1, percent(itemShares[std::size_t(p)]));
            set(firstRow + 2, p + 1, weight(weights[std::size_t(p)]));
            if (!weightShares.empty())
                set(firstRow + 3, p + 1, percent(weightShares[std::size_t(p)]));
        }
        set(firstRow, totalColumn, count(loadItems));
        set(firstRow + 2, weightColumn, weight(loadWeight));
        for (int r = 0; r < 4; ++r)
            set(firstRow + r, 0, PhraseText(2510 + r));
    }

    void productRows(bool vehicle)
    {
        int column = m_products + 1;
        // The axle and section columns go between the products and the total. With 3 products, 2
        // axles and 1 section they take columns 4 to 6, and the total moves to 7.
        if (vehicle)
            column = vehicleColumns(column);
        set(0, column, PhraseText(2514));
        productTotals(1, column, column);
    }

    // Fills the columns from the given one and returns the first free one. Rows 3 and 4 are those
    // in which productTotals, started at row 1, puts weights and their shares. Axle shares are
    // taken of the axle sum, section shares of the load weight.
    int vehicleColumns(int column)
    {
        double axleSum = 0;
        for (double w : m_load.axleWeights)
            axleSum += w;
        const double loadWeight = GetLoadWeight(m_load);
        for (int i = 1; i <= m_load.axleCount && i <= 4; ++i, ++column) {
            const double w = m_load.axleWeights[std::size_t(i - 1)];
            set(0, column, PhraseText(4802) + " " + std::to_string(i));
            set(3, column, weight(w));
            if (axleSum > 0)
                set(4, column, percent(w * 100 / axleSum));
        }
        for (int i = 1; i <= m_load.sectionCount && i <= 3; ++i, ++column) {
            const double w = m_load.sectionWeights[std::size_t(i - 1)];
            set(0, column, PhraseText(7820) + " " + std::to_string(i));
            set(3, column, weight(w));
            if (loadWeight > 0)
                set(4, column, percent(w * 100 / loadWeight));
        }
        return column;
    }

    void layeredRows()
    {
        const int n = m_products;
        const int layers = int(m_load.layers.size());
        const int headings[] = {2514, 2512, 2515, 2516, 2517};
        for (int i = 0; i < 5; ++i)
            set(0, n + 1 + i, PhraseText(headings[i]));
        for (int r = 1; r < layers; ++r) {
            // Row 1 is the top layer: with 5 layers, row 1 shows layer 4 and row 4 shows layer 1.
            // Layer 0 gets no row.
            const CLayer& layer = *m_load.layers[std::size_t(layers - r)];
            set(r, 0, std::to_string(layers - r));
            for (int p = 0; p < n; ++p)
                set(r, p + 1, count(CountBlockItemsOfType(layer.blocks, m_load.products[std::size_t(p)].get())));
            set(r, n + 1, count(CountBlockItems(layer.blocks)));
            set(r, n + 2, weight(GetLayerWeight(layer.blocks)));
            set(r, n + 3, height(int64_t(layer.LayerBaseHeight) + layer.LayerHeight));
            BlocksExtent e;
            // A layer without an extent leaves both cells blank.
            if (GetBlocksExtent(layer.blocks, e)) {
                set(r, n + 4, extent(int64_t(e.yMax) - e.yMin));
                set(r, n + 5, extent(int64_t(e.xMax) - e.xMin));
            }
        }
        // The totals start right below the last layer row. This has to run first, because the
        // label it writes in column 0 of that row is then replaced.
        productTotals(layers, n + 1, n + 2);
        set(layers, 0, PhraseText(2514));
    }

    const CLoadModel& m_load;
    int m_products;
    StatisticsGrid m_grid;
};

} // namespace

// Gives whole percentages that add up to exactly 100. Each is the running exact sum less what was
// already given out, cut to an integer, and the last takes the rest: three parts of 1 with total 3
// give 33, 33 and 34. The parts must add up to the total for the last share to be meaningful.
std::vector<int> PercentagesAddingUp(const std::vector<double>& parts, double total)
{
    std::vector<int> shown;
    // Written as a negation so that a total that is not a number also returns an empty list.
    if (!(total > 0))
        return shown;
    double exact = 0;
    int64_t sum = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        exact += parts[i] * 100 / total;
        const int64_t part = i + 1 == parts.size() ? 100 - sum : int64_t(exact - double(sum));
        shown.push_back(int(part));
        sum += part;
    }
    return shown;
}

StatisticsGrid BuildLoadStatistics(const CLoadModel& load)
{
    return StatisticsBuilder(load).build();
}

} // namespace loadedit
