/*
 * Supplies the viewer's fixed tables and the rules that read them: picture layouts, diagram keys,
 * view choices, starting pictures and right-click masks. FillViewerNames must run before the
 * functions that look up outers, since FindDiagramOuter depends on its names. PictureLayoutTable
 * scales its twips once when built and then only answers lookups. Positions, slots and pictures
 * count from one, and 0 mostly stands for none.
 */
#include "results/viewertables.h"

#include "results/outertree.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"

#include "common/cqueryobject.h"
#include "loadrecords/numbers.h"

namespace results {

namespace {

constexpr int kSizeClassTwips[PictureLayoutTable::kSizeClasses + 1][2] = {
    {0, 0}, {4300, 2850}, {2950, 2570}, {4800, 2350}, {4395, 5675}, {9180, 2621}, {4300, 2621}};

struct SlotTwips {
    int left, top, sizeClass;
};
// Each slot is left, top and a size class that indexes the table above. Slots follow layout by
// layout, in the order slotOf counts them.
constexpr SlotTwips kSlotTwips[PictureLayoutTable::kSlots + 1] = {
    {0, 0, 0},       {105, 10, 1},    {105, 3080, 2},  {3180, 3080, 2}, {6255, 3080, 2}, {4710, 10, 3},
    {105, 10, 4},    {105, 10, 4},    {4600, 3080, 6}, {105, 10, 1},    {105, 3080, 5},  {105, 10, 1},
    {105, 3080, 6},  {4900, 3080, 6}, {105, 10, 1},    {105, 3080, 2},  {3180, 3080, 2}, {6255, 3080, 2},
    {105, 10, 4},    {4605, 10, 3}};

// Pictures per layout; they add up to the 19 slots, so a changed count shifts the slots of the
// layouts after it.
constexpr int kLayoutPictures[PictureLayoutTable::kLayouts + 1] = {0, 5, 1, 2, 2, 3, 4, 1, 1};

int32_t scaled(int twips, double scale)
{
    return static_cast<int32_t>(loadrecords::RoundHalfEven(twips * scale));
}

// Positions 1-22 of the view list by ViewMode 1-25.
constexpr int16_t kViewChoicePosition[26] = {0, 1,  16, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                             0, 12, 0,  0,  13, 14, 15, 17, 18, 19, 20, 21, 22};

} // namespace

PictureLayoutTable::PictureLayoutTable(double scaleX, double scaleY)
{
    // Size classes come first because the slots below copy their width and height. Horizontal
    // values use scaleX and vertical ones scaleY.
    for (int c = 1; c <= kSizeClasses; ++c)
        m_classes[c] = {0, 0, scaled(kSizeClassTwips[c][0], scaleX), scaled(kSizeClassTwips[c][1], scaleY)};
    for (int s = 1; s <= kSlots; ++s) {
        const PictureSlot& size = m_classes[kSlotTwips[s].sizeClass];
        m_slots[s] = {scaled(kSlotTwips[s].left, scaleX), scaled(kSlotTwips[s].top, scaleY), size.width, size.height};
    }
}

PictureSlot PictureLayoutTable::slot(int slot) const
{
    return slot >= 1 && slot <= kSlots ? m_slots[slot] : PictureSlot{};
}

PictureSlot PictureLayoutTable::sizeClass(int sizeClass) const
{
    return sizeClass >= 1 && sizeClass <= kSizeClasses ? m_classes[sizeClass] : PictureSlot{};
}

int PictureLayoutTable::pictureCount(int layout)
{
    return layout >= 1 && layout <= kLayouts ? kLayoutPictures[layout] : 0;
}

// Adds up the pictures of the layouts before this one. Layout 3, picture 2: 1 + 5 + 1 makes 7 the
// first slot, so the result is 8. An unknown layout has no pictures and gives 0.
int PictureLayoutTable::slotOf(int layout, int picture)
{
    if (picture < 1 || picture > pictureCount(layout))
        return 0;
    int first = 1;
    for (int l = 1; l < layout; ++l)
        first += kLayoutPictures[l];
    return first + picture - 1;
}

// Products and cargo vanes each own two id ranges with numbering that runs on: 200 is nqProduct100
// and 205 is nqProduct101, while 100 is nqCargoVane100 and 305 is nqCargoVane101. Id 0 and ids out
// of range get the placeholder text.
std::string DiagramKey(int32_t id)
{
    if (id >= 1 && id <= 100)
        return "nqCargoVane" + std::to_string(id);
    if (id >= 101 && id <= 200)
        return "nqProduct" + std::to_string(id - 100);
    if (id >= 201 && id <= 204)
        return "nqOpenFlapsZQ" + std::to_string(id - 200);
    if (id >= 205 && id <= 304)
        return "nqProduct" + std::to_string(id - 104);
    if (id >= 305 && id <= kDiagramIndexSize)
        return "nqCargoVane" + std::to_string(id - 204);
    return "*** Not A Valid cargovane Object - 123ZYXCABDEF ***";
}

void FillViewerNames()
{
    clearViewerNames();
    for (int32_t id = 0; id <= kDiagramIndexSize; ++id)
        setViewerName(id, DiagramKey(id));
}

// Cell k takes five characters from offset 5k-4, so cell 1 starts at 1 and cell 2 at 6. The
// diagram id and view mode cells are skipped and keep their values. A field cut short counts as
// missing: it becomes 0, or stays as it was with keepMissing.
void SetCellsFromObjectRecord(int picture, std::string_view record, int lastCell, bool keepMissing)
{
    for (int k = 1; k <= lastCell; ++k) {
        if (k == DiagramTable::DiagramId || k == DiagramTable::ViewMode)
            continue;
        const std::size_t start = static_cast<std::size_t>(5 * k - 4);
        if (record.size() < start + 5) {
            if (!keepMissing)
                diagramTable().setCell(picture, k, 0);
            continue;
        }
        diagramTable().setCell(picture, k, static_cast<int32_t>(loadrecords::Val(record.substr(start, 5))));
    }
}

// Pairs a phrase with a view mode. kViewChoicePosition is the reverse lookup, so both must change
// together: position 16 holds mode 2, and mode 2 maps back to 16.
const std::array<ViewChoice, kViewChoices + 1> ViewChoiceTable = {{
    {0, 0},     {6375, 1},  {3981, 3},  {6374, 4},  {6373, 5},  {6371, 6},  {6370, 7},  {6448, 8},
    {6372, 9},  {3881, 10}, {3880, 11}, {3982, 12}, {3980, 14}, {3972, 17}, {3970, 18}, {3969, 19},
    {2541, 2},  {3949, 20}, {3618, 21}, {2635, 22}, {2636, 23}, {2637, 24}, {2638, 25},
}};

// Modes 13, 15 and 16 have no position and give 0, like modes out of range.
int16_t ViewChoicePosition(int16_t viewMode)
{
    return viewMode >= 1 && viewMode <= 25 ? kViewChoicePosition[viewMode] : 0;
}

ObjectKind ObjectKindOf(int32_t id)
{
    const common::cQueryObject query(FindDiagramOuter);
    if (common::cQueryObject::IsContainerType(id))
        return ObjectKind::Container;
    if (common::cQueryObject::IsOpenFlap(id))
        return ObjectKind::OpenFlap;
    if (!common::cQueryObject::IsProduct(id))
        return ObjectKind::None;
    // Tested before the box type, so a product that is both counts as a pallet load.
    if (query.IsPalletLoadType(id))
        return ObjectKind::PalletLoadProduct;
    return query.IsBoxType(id) ? ObjectKind::BoxTypeProduct : ObjectKind::Product;
}

// The numbers are positions in ViewChoiceTable, followed by how many of them are used.
ViewChoiceList ViewChoicesOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Container: return {{1, 2, 3, 8, 19, 20, 21, 22}, 8};
    case ObjectKind::Product: return {{1, 3, 8}, 3};
    case ObjectKind::PalletLoadProduct: return {{1, 3, 8, 19, 20, 21, 22}, 7};
    case ObjectKind::BoxTypeProduct: return {{1, 3, 8, 12, 15}, 5};
    case ObjectKind::OpenFlap: return {{1}, 1};
    case ObjectKind::None: break;
    }
    return {};
}

// The result counts from zero within the kind's own list: position 8 is 2 for a product and 3 for
// a container. The first choice and a missing one both give 0.
int16_t ViewChoiceIndex(int16_t position, ObjectKind kind)
{
    // The open-flap diagrams have no row of their own in the index: their one
    // choice is found at 0 like every choice a list lacks.
    if (kind == ObjectKind::OpenFlap || kind == ObjectKind::None)
        return 0;
    const ViewChoiceList list = ViewChoicesOf(kind);
    for (int i = 0; i < list.count; ++i)
        if (list.positions[static_cast<std::size_t>(i)] == position)
            return static_cast<int16_t>(i);
    return 0;
}

// Entry 0 is unused. Pictures 3 and 4 start with the second and third product when ids 102 and 103
// have outers, and otherwise fall back to another diagram and view.
std::array<PictureStart, 5> FillStartTable()
{
    std::array<PictureStart, 5> start{};
    start[1] = {FirstExistingProductDiagram(1), 1};
    start[2] = {1, 1};
    start[3] = FindDiagramOuter(102) > 0 ? PictureStart{FirstExistingProductDiagram(2), 1} : PictureStart{101, 9};
    start[4] = FindDiagramOuter(103) > 0 ? PictureStart{FirstExistingProductDiagram(3), 1}
                                         : PictureStart{FirstExistingProductDiagram(1), 4};
    return start;
}

std::array<ViewType, 8>& ViewTypeTable()
{
    static std::array<ViewType, 8> table{};
    return table;
}

void FillViewTypeTable()
{
    // From now on a report preview is one of the results window's: it may export its page and annotate.
    PreviewFromResults() = -1;
    // Row order must match the view types 1 to 7 used by RightClickItemShown, and character n-1 of
    // a mask belongs to menu item n.
    ViewTypeTable() = {{
        {"", ""},
        {"Truck", "1100001001000001111111111111111111111"},
        {"Product", "1100101001000111111110000110011000000"},
        {"Open Flaps", "1000000011000001111110000110011000000"},
        {"Product/Box Type", "1101101001000111111110000110011000000"},
        {"Truck/Build-Up", "0000000001000001111111111111111111111"},
        {"Product/Schematic Pallet", "1100101001001001111110000110011000000"},
        {"Product/Imported Pallet Load", "1100101001000001111110000110011000000"},
    }};
}

// Returns the first picture showing the diagram, or 0.
int16_t mvFindDiaginView(int32_t diagramId)
{
    for (int16_t n = 1; n <= viewerState().PictureCount; ++n)
        if (diagramTable().cell(n, DiagramTable::DiagramId) == diagramId)
            return n;
    return 0;
}

// Flipping bit 2 swaps 0-3 with 4-7, 8-11 with 12-15 and 16-19 with 20-23, so applying it twice
// restores the value. Others pass unchanged.
int16_t InvertContentTable(int16_t orientation)
{
    return orientation >= 0 && orientation <= 23 ? static_cast<int16_t>(orientation ^ 4) : orientation;
}

// Bases 0-3 and 8-15 turn within 0-3 and 12-15 for quarters 0 to 3. Bases 16-19 run backwards:
// quarter 1 gives 19. Remaining bases give 0.
int16_t QuarterTurnOrientation(int16_t base, int16_t quarter)
{
    if (base >= 0 && base <= 3)
        return quarter;
    if (base >= 8 && base <= 15)
        return static_cast<int16_t>(quarter + 12);
    if (base >= 16 && base <= 19) {
        constexpr int16_t kTurned[] = {16, 19, 18, 17};
        return quarter >= 0 && quarter <= 3 ? kTurned[quarter] : 0;
    }
    return 0;
}

} // namespace results
