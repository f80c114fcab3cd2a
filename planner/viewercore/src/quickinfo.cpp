/*
 * Fills a fixed block of text lines with the load figures of the current container: its loaded and
 * nominal sizes, efficiency and item counts. Each line starts as blanks of equal width, and
 * WriteAtColumn then overwrites parts of it in place, so the columns stay aligned. The figures
 * come from the outer that FindDiagramOuter finds for the current container, so the viewer names
 * must be set before this runs.
 */
#include "results/quickinfo.h"

#include "results/loadcounts.h"
#include "results/viewernames.h"
#include "results/viewerstate.h"
#include "results/viewsetup.h"

#include "common/diagrams.h"
#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/textalign.h"
#include "common/viewersettings.h"

namespace results {

namespace {

std::string label(double value)
{
    return FormatLabel(value, common::viewerSettings().LabelDecimals);
}

} // namespace

// Columns count from one. Text running past the end is cut, and it replaces just as many
// characters as it has, so the line keeps its length. A column of 0 or beyond the line changes
// nothing.
void WriteAtColumn(std::string& line, std::size_t column, const std::string& text)
{
    if (column < 1 || column > line.size())
        return;
    const std::size_t at = column - 1;
    line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

// Drops the zero before the decimal separator: 0.5 becomes .5 and -0.5 becomes -.5. A lone 0
// stays, and so does a zero followed by another digit.
std::string FormatOneDecimal(double value)
{
    std::string text = FormatLabel(value, 1);
    if (text.rfind("0", 0) == 0 && text.size() > 1 && (text[1] < '0' || text[1] > '9'))
        text.erase(0, 1);
    else if (text.rfind("-0", 0) == 0 && text.size() > 2 && (text[2] < '0' || text[2] > '9'))
        text.erase(1, 1);
    return text;
}

int BuildQuickInfoLines(QuickInfoLines& lines)
{
    for (std::string& line : lines)
        line.assign(kQuickInfoWidth, ' ');
    const ViewerState& state = viewerState();
    const GkHandle outer = FindDiagramOuter(common::ContainerDiagramId(state.CurrentContainer));
    using common::GetPhrase;
    WriteAtColumn(lines[1], 1,
                  GetPhrase(4100) + " " + GetPhrase(1736) + " # " + std::to_string(state.CurrentContainer) + "/" +
                      std::to_string(state.ContainerCount));
    const int phrases[] = {554, 555, 556};
    const uint16_t load[] = {common::PropVehicleLoadLength, common::PropVehicleLoadWidth, common::PropVehicleLoadHeight};
    const uint16_t sizes[] = {common::PropNominalLength, common::PropNominalWidth, common::PropNominalHeight};
    for (std::size_t i = 0; i < 3; ++i) {
        // The three dimension columns start at 13, 23 and 33.
        const std::size_t column = 13 + 10 * i;
        WriteAtColumn(lines[2], column, common::AlignRight10(GetPhrase(phrases[i])));
        WriteAtColumn(lines[3], column, common::AlignRight10(label(common::GetDoubleProp(outer, load[i]))));
        WriteAtColumn(lines[4], column, common::AlignRight10(label(common::GetDoubleProp(outer, sizes[i]))));
    }
    WriteAtColumn(lines[3], 1, GetPhrase(4965));
    WriteAtColumn(lines[4], 1, GetPhrase(4992));
    WriteAtColumn(lines[5], 1, GetPhrase(2611));
    WriteAtColumn(lines[5], 23,
                  common::AlignRight5(FormatOneDecimal(common::GetDoubleProp(outer, common::PropVehicleEfficiency))) + "%");
    WriteAtColumn(lines[6], 1, GetPhrase(1718));
    WriteAtColumn(lines[6], 23, common::AlignRight5(std::to_string(CountInputBoxes())));
    WriteAtColumn(lines[7], 1, GetPhrase(1719));
    WriteAtColumn(lines[7], 23, common::AlignRight5(std::to_string(CountDistinctItemOuters(outer))));
    WriteAtColumn(lines[8], 1, GetPhrase(2612));
    WriteAtColumn(lines[8], 23, common::AlignRight5(std::to_string(common::GetDWordProp(outer, common::PropVehiclePlacedItems))));
    return 8;
}

} // namespace results
