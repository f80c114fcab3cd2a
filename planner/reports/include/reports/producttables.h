#pragma once
// The product tables of a report page for rows first..last of the current
// container: the load table, the product description table and the SKU
// listing, in their printed form and in the preview form of the classic report.
// Rows walk the product numbers over gaps; each row shows its row number.

#include <cstdint>
#include <string>
#include <vector>

#include <scenecore/gk.h>

namespace reports {

void DrawContainerLoadTable(int32_t x, int32_t y, int16_t first, int16_t last);
void DrawProductTable(int32_t x, int32_t y, int16_t first, int16_t last);
// Leaves y at the top of the totals line.
void DrawSkuListing(int32_t x, int32_t& y, int16_t first, int16_t last);

void DrawPreviewLoadTable(int32_t x, int32_t y, int16_t first, int16_t last);
void DrawPreviewProductTable(int32_t x, int32_t y, int16_t first, int16_t last);
void DrawPreviewSkuListing(int32_t x, int32_t& y, int16_t first, int16_t last);

// The product number and outer of rows first..last; outer 0 where the walk
// finds none.
struct ProductRow {
    int16_t product = 0;
    GkHandle outer = 0;
};
std::vector<ProductRow> ProductRows(int16_t first, int16_t last);

} // namespace reports
