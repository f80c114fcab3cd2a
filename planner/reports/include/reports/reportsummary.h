#pragma once
// The summary every one-container report page opens with: the order, the data
// file, the space and the loaded container, read from the kernel into texts
// already formatted to their fixed widths, and the block drawn from them.

#include <array>
#include <cstdint>
#include <string>

namespace reports {

struct ReportSummary {
    std::string RptProductName, RptProductCode, RptDateText, RptLoadName, RptFileName;
    std::array<std::string, 6> RptUserText; // lines 1..6 at [0]..[5]
    std::string RptSpaceName, RptSpaceLength, RptSpaceWidth, RptSpaceHeight, RptSpaceWeight;
    std::string RptSolutionRef;
    std::string RptLoadLength, RptLoadWidth, RptLoadHeight;
    std::string RptLength, RptWidth, RptHeight;
    std::string RptVolumeEfficiency;
    int32_t RptItemCount = 0;
    std::string RptContentWeight, RptWeight, RptItemsWeight, RptItemsGrossWeight;
    std::string RptFrontAxlePos, RptRearAxlePos, RptFrontAxleSupport, RptRearAxleSupport;
    std::string RptSectionBoundary1, RptSectionBoundary2;
    std::string RptSection1Weight, RptSection2Weight, RptSection3Weight;
};
// One set for the program, refilled by every CollectReportSummary.
ReportSummary& reportSummary();
// Lines the summary block drew plus 3; 0 when a builder leaves the block out.
int16_t& RptSummaryLines();
// Height of the view area last used by the views block.
int16_t& RptViewBlockHeight();
void resetReportSummary();

// The data file's name for the exports. Of a path: the file name before its
// last ".", in lower case, and 8 blanks when there is none or it has no ".", or
// only a first one. Of a stored solution's file name: the same, but a name
// without such a "." stays as it is.
std::string DataFileNameOf(const std::string& path);
std::string OrderFileNameOf(const std::string& name);

// Reads the order, the file name, the space and loaded container n. A missing
// container is told to the user and keeps the container values of the last call.
void CollectReportSummary(int16_t container);

// The block at (x, y) on the current report: eight lines, the totals, and the
// overhang line when ShowOverhang is on. Sets RptSummaryLines; y is the caller's.
void DrawSolutionSummary(int32_t x, int32_t y);

// Columns of the totals lines: label, length, width, height, length unit, first
// weight, second weight, weight unit, volume, volume unit.
struct TotalsColumns {
    int label = 1, length = 16, width = 27, height = 38, lengthUnit = 49, weight1 = 52, weight2 = 61, weightUnit = 70,
        volume = 73, volumeUnit = 82;
};
// The load and container lines, y advanced by lineHeight before each; 2.
int16_t DrawSummaryTotals(int32_t x, int32_t& y, int32_t lineHeight, const std::string& loadLabel,
                          const std::string& containerLabel, const TotalsColumns& columns = {});
// Half the overhang of the load over the space in length and width; 1.
int16_t DrawOverhangLine(int32_t x, int32_t& y, int32_t lineHeight, const std::string& label,
                         const TotalsColumns& columns = {});

// The two totals lines as text, for the block and its tests.
std::array<std::string, 2> SummaryTotalsLines(const std::string& loadLabel, const std::string& containerLabel,
                                              const TotalsColumns& columns = {});

} // namespace reports
