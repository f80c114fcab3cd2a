#pragma once
// What the solution data exports write from: the order and container values of
// the report summary, the export number pattern and the rows of an order, filled
// just before writing by one of two collectors. The web publisher shares this
// code, so nothing here opens a window but the one message of CollectLoadData.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace reports {

// Rows numbered from 1 that grow as they are written; a row never written reads
// as an empty row, so an order of any size is collected whole.
template <typename Row>
class ExportRows {
public:
    const Row& operator()(int n) const
    {
        static const Row empty{};
        return n >= 1 && static_cast<std::size_t>(n) <= m_rows.size() ? m_rows[static_cast<std::size_t>(n) - 1] : empty;
    }
    Row& at(int n)
    {
        if (static_cast<std::size_t>(n) > m_rows.size())
            m_rows.resize(static_cast<std::size_t>(n));
        return m_rows[static_cast<std::size_t>(n) - 1];
    }
    int size() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<Row> m_rows;
};

// One product type, in an order or in one container; each list fills some fields.
struct ProductExportRow {
    std::string Name, Length, Width, Height, Weight, ItemsPerPallet, ItemsPerLoad, Placed, Quantity, TypeDescription,
        TypeIndex, Description, Label, Pieces, PiecesPerLoad;
};

struct ContainerExportRow {
    std::string SolutionRef;
    int32_t InnerCount = 0;
    int32_t ItemTotal = 0;
    std::string VolumeEfficiency;
    std::string LoadLength, LoadWidth, LoadHeight;
    std::string Length, Width, Height;
    std::string ItemsWeight, ItemsGrossWeight, ContentWeight, Weight;
    ExportRows<ProductExportRow> Products;
    std::array<std::string, 2> AxlePos, AxleSupport; // front, rear
    std::string SectionBoundary1, SectionBoundary2;
    std::array<std::string, 3> SectionWeight; // front, centre, rear
};

// The order's rows; the order and container values live in reportSummary().
struct OrderDataRows {
    std::string ExportNumberFormat;
    int32_t OrderProductTypes = 0;
    int32_t OrderContainers = 0;
    int32_t OrderTotalQuantity = 0;
    ExportRows<ContainerExportRow> ContainerRows;
    ExportRows<ProductExportRow> ProductRows;
};
OrderDataRows& orderDataRows();

// Empties the rows and the summary values.
void ClearCollectedLoads();

// The order and the current container of the results window, in plain number
// forms. Without the container's outer the user is told, and the container
// values stay as they were.
void CollectLoadData();

// The order with one row per loaded container and one per product type, values
// right-aligned to their widths, for the order XML of the web publisher. The
// collection ends, silently, at the first container without an outer.
void CollectOrderData(const std::string& dataFileName);

// The walk over the product outers that keeps rows packed: the counter is raised
// by one and, when that product has no outer, moved on to the next product that
// has one. 0 when there is none; the row's number is used up all the same.
GkHandle NextProductOuter(int& counter);

// A number property of an outer in an export pattern, and a colour property as
// its red, green and blue joined by ",".
std::string ExportNumberOf(GkHandle outer, uint16_t id, const std::string& pattern);
std::string ExportColourOf(GkHandle outer, uint16_t id);

// Numbers as the exports write them: the pattern's decimals and always "." as
// the decimal sign, whatever the regional settings.
std::string FormatExportNumber(double value, const std::string& pattern);

} // namespace reports
