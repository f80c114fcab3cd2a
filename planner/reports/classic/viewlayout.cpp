/*
 * Works out where the pictures of a report page go and how many pages a report takes.
 * LayoutPlacements turns the area into a Grid of shared edges and sizes, looks up a Slot for each
 * picture in kLayouts and has rectOf turn that slot into a rectangle. SideViewQuarters cuts a
 * rectangle into four. Nothing is kept between calls.
 */
#include "reports/viewlayout.h"

#include <array>
#include <cmath>

namespace reports {

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(double value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

ViewArea ViewAreaFor(int16_t outputState, int32_t pageWidth, int32_t pageHeight, int16_t showLogo)
{
    const int32_t reportHeight = showLogo == -1 ? 400 : 500;
    switch (outputState) {
    case 1:
    case 2:
    case 3: return {pageWidth, reportHeight};
    case 16: return {690, reportHeight};
    case 4:
    case 6:
    case 10:
    case 11:
    case 12: return {pageWidth, pageHeight};
    default: return {pageWidth, 300};
    }
}

namespace {

// The named rectangles of one area.
struct Grid {
    int32_t L, T, R, B, hw, hh, fw, fh, x, y, W, H;
};

// Leaves a margin of 5 at the outer edges and a gap of 10 between the halves: an area 690 wide at
// x 0 gives L 5, hw 335 and R 350, so the left half ends at 340. Edges and sizes are rounded
// separately: at width 691 hw becomes 336 while R stays 350, and the gap shrinks to 9.
Grid gridOf(int32_t x, int32_t y, ViewArea a)
{
    return {x + 5,
            y + 5,
            RoundHalfEven(x + a.width / 2.0 + 5),
            RoundHalfEven(y + a.height / 2.0 + 5),
            RoundHalfEven(a.width / 2.0 - 10),
            RoundHalfEven(a.height / 2.0 - 10),
            a.width - 10,
            a.height - 10,
            x,
            y,
            a.width,
            a.height};
}

struct Rect {
    int32_t left, top, width, height;
};

enum class Slot { LTfull, LThw, RThw, LTwide, LBwide, LThwhh, LBhwhh, RThwhh, RBhwhh, MidRight };

Rect rectOf(Slot s, const Grid& g)
{
    switch (s) {
    case Slot::LTfull: return {g.L, g.T, g.fw, g.fh};
    case Slot::LThw: return {g.L, g.T, g.hw, g.fh};
    case Slot::RThw: return {g.R, g.T, g.hw, g.fh};
    case Slot::LTwide: return {g.L, g.T, g.fw, g.hh};
    case Slot::LBwide: return {g.L, g.B, g.fw, g.hh};
    case Slot::LThwhh: return {g.L, g.T, g.hw, g.hh};
    case Slot::LBhwhh: return {g.L, g.B, g.hw, g.hh};
    case Slot::RThwhh: return {g.R, g.T, g.hw, g.hh};
    case Slot::RBhwhh: return {g.R, g.B, g.hw, g.hh};
    // Starts 10 left of R, right against the left half: 340 for a width of 690 at x 0.
    case Slot::MidRight: return {RoundHalfEven(g.x + g.W / 2.0 - 5), g.T, g.hw, g.fh};
    }
    return {};
}

// Layouts 2..9: the rectangle of pictures 1, 2, 3, 4; later pictures take the
// last one the layout has.
struct LayoutRow {
    // Slots beyond count are zero-filled and would read as LTfull, so count has to limit the
    // index.
    int count;
    std::array<Slot, 4> slots;
};
using S = Slot;
const std::array<LayoutRow, 8> kLayouts{{
    {2, {S::LThw, S::RThw}}, // 2
    {2, {S::LTwide, S::LBwide}}, // 3
    {3, {S::LThw, S::RBhwhh, S::RThwhh}}, // 4
    {3, {S::LThwhh, S::LBhwhh, S::MidRight}}, // 5
    {3, {S::LThwhh, S::LBwide, S::RThwhh}}, // 6
    {3, {S::LTwide, S::LBhwhh, S::RBhwhh}}, // 7
    {4, {S::LThwhh, S::LBhwhh, S::RThwhh, S::RBhwhh}}, // 8
    {4, {S::LThwhh, S::RThwhh, S::LBhwhh, S::RBhwhh}}, // 9
}};

ViewPlacement placed(std::string key, bool sideViews, Rect r)
{
    return {std::move(key), sideViews, r.left, r.top, r.width, r.height};
}

ViewPlacement wholeArea(std::string key, bool sideViews, const Grid& g)
{
    // Side views get the area without the margin of 5.
    if (sideViews)
        return placed(std::move(key), true, {g.x, g.y, g.W, g.H});
    return placed(std::move(key), false, rectOf(Slot::LTfull, g));
}

std::string pictureKey(int i)
{
    return "nqContextP" + std::to_string(i);
}

} // namespace

bool IsKnownLayout(int16_t layout)
{
    return layout >= 1 && layout <= 12;
}

std::vector<ViewPlacement> LayoutPlacements(int16_t layout, int32_t x, int32_t y, ViewArea area, int pictureCount,
                                            const ViewModeOf& viewMode, int16_t fullOrderIndex)
{
    const Grid g = gridOf(x, y, area);
    auto sides = [&](int picture) { return viewMode && viewMode(picture) == kSideViewsMode; };
    switch (layout) {
    case 1:
        if (pictureCount < 1)
            return {};
        return {wholeArea(pictureKey(1), sides(1), g)};
    case 10: return {wholeArea("nqContextP2", sides(2), g)};
    case 11: return {wholeArea("nqContextExportWPP", false, g)};
    case 12: return {wholeArea("nqContextOrder" + std::to_string(fullOrderIndex), sides(2), g)};
    default: break;
    }
    // Layouts 1, 10, 11 and 12 have returned by now, so a known layout is 2 to 9 and layout - 2
    // stays within the eight rows.
    if (!IsKnownLayout(layout))
        return {};
    const LayoutRow& row = kLayouts[static_cast<std::size_t>(layout - 2)];
    std::vector<ViewPlacement> result;
    for (int i = 1; i <= pictureCount; ++i) {
        Rect r = rectOf(row.slots[static_cast<std::size_t>(std::min(i, row.count) - 1)], g);
        bool side = layout != 9 && sides(i);
        // A normal second picture of layout 7 stands 10 units higher than its
        // side views would.
        if (layout == 7 && i == 2 && !side)
            r.top = RoundHalfEven(g.y + g.H / 2.0 - 5);
        result.push_back(placed(pictureKey(i), side, r));
    }
    return result;
}

// The columns meet while the rows stand 20 apart: 690 by 400 at 0, 0 gives quarters of 345 by 190,
// the right ones at x 345 and the lower ones at y 210.
std::vector<Quarter> SideViewQuarters(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const int32_t w = RoundHalfEven(width / 2.0);
    const int32_t h = RoundHalfEven(height / 2.0 - 10);
    const int32_t right = RoundHalfEven(x + width / 2.0);
    const int32_t lower = RoundHalfEven(y + 10 + height / 2.0);
    return {{"a", x, y, w, h}, {"b", right, y, w, h}, {"c", x, lower, w, h}, {"d", right, lower, w, h}};
}

int16_t PageCountFor(int products, int productsPerPage, bool axle, bool description, bool sku)
{
    const int perPage = productsPerPage < 1 ? 1 : productsPerPage;
    // A part-filled page counts as a block: 7 products at 3 a page make 3 blocks, and with axle
    // and description but no sku that is 1 + 1 + 3 * 2 = 8 pages.
    const int blocks = products / perPage + (products % perPage != 0 ? 1 : 0);
    return static_cast<int16_t>(1 + (axle ? 1 : 0) + blocks * (1 + (description ? 1 : 0) + (sku ? 1 : 0)));
}

} // namespace reports
