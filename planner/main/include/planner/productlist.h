#pragma once
// The product list of the main window as data: its 18 columns and the texts of a
// product's row, from the product records in the path table's units.

#include <array>
#include <string>

namespace planner {

inline constexpr int kProductColumns = 18;

struct ProductColumn {
    std::array<int, 2> phrases; // header phrases joined by a blank; 0 for none
    const char* fixedHeader; // a header that is no phrase
    int sampleWs; // width: this many capital W in the window's font
};
const std::array<ProductColumn, kProductColumns>& productColumns();
std::string ProductColumnHeader(int column); // 0-based

// Product i (0-based): columns 1 to 18. Sizes show four decimals, the set the
// units name (Units 0 metric, 1 English; any other value leaves them empty).
std::array<std::string, kProductColumns> ProductRowTexts(int i);

} // namespace planner
