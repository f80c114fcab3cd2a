/*
 * Builds the rows of the viewer's grid from the packs held in the import slot. SlotPackNumbers
 * decides which pack numbers are shown, and ViewerGridRows turns each into a row through Row, or
 * into a blank numbered row when its pack is absent. Order fulfilment loads take label, colour and
 * product text from each pack, while other loads show a single pack with the load group's name.
 */
#include "palletimport/loadfileviewerrows.h"

#include "palletimport/loadfileviewerimport.h"
#include "palletimport/unitloadqueries.h"
#include "slotaccess.h"

#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/propertyids.h"

#include "platform/text.h"

#include <cstdio>

namespace palletimport {
namespace {

constexpr int32_t kOrange = 33023;
constexpr int kOrderFulfilment = 12;

bool CountsSecondaryPacks(int loadType)
{
    return loadType == 1 || (loadType >= 13 && loadType <= 15);
}

// How many inners of the build place the pack.
int PlacedCount(GkHandle build, GkHandle pack)
{
    int count = 0;
    // Inners are compared by the outer they place, so a pack placed five times in the build counts
    // 5.
    for (int32_t k = 0, n = GkOuterGetNumInners(build); k < n; ++k)
        if (slot::ItemAt(build, k) == pack)
            ++count;
    return count;
}

// The weight as the grid shows it ("0.00"; the number formatter has no such pattern).
std::string TwoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Text(GkHandle outer, uint16_t id)
{
    return platform::text::trim(common::GetStringProp(outer, id));
}

ViewerGridRow Row(ViewerMode mode, int number, GkHandle build, GkHandle pack)
{
    const int loadType = planner::ImportSource().LoadType;
    const bool order = loadType == kOrderFulfilment;
    ViewerGridRow row;
    row.labelBackground = order ? common::GetLongProp(pack, common::PropImportedColour) : kOrange;
    std::string count;
    // Order lines share one build, so each counts its own placements. Otherwise the build's stored
    // total serves, of items or of primary packs by load type.
    if (order)
        count = std::to_string(PlacedCount(build, pack));
    else
        count = std::to_string(common::GetLongProp(
            build, CountsSecondaryPacks(loadType) ? common::PropItemCount : common::PropPrimaryPacksPerUnitLoad));
    row.cells = {std::to_string(number),
                 Text(pack, common::PropName),
                 order ? Text(pack, common::PropLabel) : std::string(),
                 std::to_string(common::GetWordProp(pack, common::PropPacksPerSecondaryPack)),
                 count,
                 order ? Text(pack, common::PropProductDescription) : LoadGroupName(),
                 OuterSizeText(pack),
                 TwoDecimals(common::GetDoubleProp(pack, common::PropWeight)),
                 OuterDescriptionText(pack),
                 common::GetStringProp(pack, common::PropSku),
                 common::GetStringProp(pack, common::PropLocation),
                 std::to_string(common::GetWordProp(pack, common::PropControlFace)),
                 "1", "3", "1", "9999", "0"};
    // The count cell goes in secondary pack mode, as its column does in ViewerGridColumns; 17
    // cells become 16.
    if (mode == ViewerMode::SecondaryPack)
        row.cells.erase(row.cells.begin() + 4);
    return row;
}

} // namespace

std::vector<int> SlotPackNumbers()
{
    const auto& source = planner::ImportSource();
    // Other loads give number 1 without a look in the slot, so a missing pack still shows as a
    // blank row.
    if (source.LoadType != kOrderFulfilment)
        return {1};
    // Order lines are numbered in 16 bits; the walk ends there when the slot holds
    // fewer packs than the count (an object file that could not be read back).
    constexpr int kLastLine = 32767;
    std::vector<int> numbers;
    // Gaps are stepped over and not counted: with a Count of 3 and packs 1, 2 and 4 in the slot
    // the result is 1, 2, 4.
    for (int i = 1; i <= kLastLine && static_cast<int>(numbers.size()) < source.Count; ++i)
        if (slot::Find("nqBuild1SP" + std::to_string(i)) != 0)
            numbers.push_back(i);
    return numbers;
}

std::vector<ViewerGridRow> ViewerGridRows(ViewerMode mode)
{
    const GkHandle build = slot::Find("nqBuild1");
    // This must come before the rows are made: it stores on each pack the packs-per-secondary-pack
    // figure that Row then reads.
    if (planner::ImportSource().LoadType == kOrderFulfilment && build != 0)
        GetNumPPperULDP(build);
    std::vector<ViewerGridRow> rows;
    for (const int i : SlotPackNumbers()) {
        const GkHandle pack = slot::Find("nqBuild1SP" + std::to_string(i));
        if (pack == 0) {
            ViewerGridRow missing;
            // The blank row takes its width from the column list, so it fits either mode. The unit
            // flag changes headings only, not their number, so false will do here.
            missing.cells.assign(ViewerGridColumns(mode, planner::ImportSource().LoadType, false).size(), "");
            missing.cells[0] = std::to_string(i);
            rows.push_back(std::move(missing));
            continue;
        }
        rows.push_back(Row(mode, i, build, pack));
    }
    return rows;
}

} // namespace palletimport
