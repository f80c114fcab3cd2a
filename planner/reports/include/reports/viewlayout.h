#pragma once
// Where the pictures of a container go on a report page: the view area an
// output gets, the rectangles of the page layouts (iPRNSEL), the quarters of a
// picture's four side views, and how many pages the classic report of one
// container takes. Pure geometry: the drawing is the views block's.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace reports {

struct ViewArea {
    int32_t width = 0;
    int32_t height = 0;
};
// The area by OutputState: 400 high with the logo (showLogo -1), else 500, for
// the printed report and report pictures; 690 wide on PDF pages; the whole page
// for diagram pictures, copied views and the custom report pictures; else 300.
ViewArea ViewAreaFor(int16_t outputState, int32_t pageWidth, int32_t pageHeight, int16_t showLogo);

struct ViewPlacement {
    std::string contextKey; // "nqContextP1", "nqContextP2", "nqContextExportWPP", ...
    bool sideViews = false; // draw the four side views key & "a".."d" in quarters
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const ViewPlacement&) const = default;
};

// The view mode (DiagramTable cell 9) of picture i; 9 means the four side views.
using ViewModeOf = std::function<int16_t(int picture)>;
constexpr int16_t kSideViewsMode = 9;

// The pictures of layout 1..12 in an area W x H whose corner is (x, y); layouts
// 1..9 go over pictures 1..pictureCount, 10..12 draw one context over the area.
// Empty for any other layout (the caller tells the user). fullOrderIndex names
// the container of layout 12.
std::vector<ViewPlacement> LayoutPlacements(int16_t layout, int32_t x, int32_t y, ViewArea area, int pictureCount,
                                            const ViewModeOf& viewMode, int16_t fullOrderIndex);
bool IsKnownLayout(int16_t layout);

struct Quarter {
    std::string suffix; // "a" .. "d"
    int32_t left = 0, top = 0, width = 0, height = 0;
};
std::vector<Quarter> SideViewQuarters(int32_t x, int32_t y, int32_t width, int32_t height);

// Whole page units, halves to the even neighbour, as the page geometry rounds.
int32_t RoundHalfEven(double value);

// Pages of one container's classic report: the header page, the axle page when
// on, then per block of productsPerPage products a load table page, plus a
// description page and an SKU page when those are on.
int16_t PageCountFor(int products, int productsPerPage, bool axle, bool description, bool sku);

} // namespace reports
