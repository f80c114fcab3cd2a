/*
 * Collects the order, space and container values of a load into one shared record, mostly as
 * finished text, and draws the summary from it. CollectReportSummary has to run first, because the
 * drawing functions read the record instead of the container's properties. The totals and overhang
 * lines turn the stored text back into numbers, so they work with values already rounded for
 * print. The line-drawing helpers advance the caller's y and return how many lines they drew,
 * which DrawSolutionSummary adds up.
 */
#include "reports/reportsummary.h"

#include "reports/fixedline.h"
#include "reports/pagesettingsrecord.h"
#include "reports/printphrases.h"
#include "reports/reportnumber.h"
#include "reports/reportpage.h"

#include <common/diagrams.h>
#include <common/filedialog.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/textalign.h>
#include <platform/text.h>
#include <results/loadcounts.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <cctype>

namespace reports {

ReportSummary& reportSummary()
{
    static ReportSummary summary;
    return summary;
}

// Set at the end of DrawSolutionSummary; until then it holds 0 or the count of the previous
// summary.
int16_t& RptSummaryLines()
{
    static int16_t lines = 0;
    return lines;
}

int16_t& RptViewBlockHeight()
{
    static int16_t height = 0;
    return height;
}

void resetReportSummary()
{
    reportSummary() = ReportSummary{};
    RptSummaryLines() = 0;
    RptViewBlockHeight() = 0;
}

namespace {

constexpr int kSummaryLineLength = 85;
constexpr int kTotalsLineLength = 87;
constexpr int kUserTextLine = 70;

// Aligns a copy, so the caller's string stays as it was. The code 1 stands for right alignment, 2
// in left() for left.
std::string right(const std::string& text, int width)
{
    std::string copy = text;
    return common::AlignText(copy, width, 1);
}

std::string left(const std::string& text, int width)
{
    std::string copy = text;
    return common::AlignText(copy, width, 2);
}

std::string number(GkHandle outer, uint16_t id, const char* pattern, int width)
{
    return right(FormatReportNumber(common::GetDoubleProp(outer, id), pattern), width);
}

// "BOX1.dat" gives "BOX1". Without a dot, or with one in first place, the text is returned as
// aligned to eight columns, padding included.
std::string spaceNameOf(const std::string& name)
{
    std::string text = left(name, 8);
    std::size_t dot = text.find('.');
    return dot != std::string::npos && dot > 0 ? text.substr(0, dot) : text;
}

void collectOrder(ReportSummary& s)
{
    const GkHandle input = GkLoadFindOuterByString(common::currentLoad(), "nqInput", common::PropKey);
    s.RptProductName = common::GetStringProp(input, common::PropProductName);
    s.RptProductCode = common::GetStringProp(input, common::PropProductCode);
    s.RptDateText = common::GetStringProp(input, common::PropDate);
    s.RptLoadName = platform::text::trim(common::GetStringProp(input, common::PropInputCaption));
    const std::string userText = common::GetStringProp(input, common::PropUserText);
    for (std::size_t i = 0; i < s.RptUserText.size(); ++i) {
        std::size_t from = i * kUserTextLine;
        // Piece i starts at character i * 70, so a text of 100 characters puts 70 in the first
        // piece and 30 in the second. The test keeps substr from being called past the end, where
        // it would throw, and empties the pieces left from an earlier, longer text.
        s.RptUserText[i] = from < userText.size() ? userText.substr(from, kUserTextLine) : std::string();
    }
    s.RptFileName = DataFileNameOf(common::pathTable().LoadFilePath);
}

void collectSpace(ReportSummary& s)
{
    const GkHandle space = GkLoadFindOuterByString(common::currentLoad(), "nqSpace", common::PropKey);
    s.RptSpaceName = spaceNameOf(common::GetStringProp(space, common::PropName));
    s.RptSpaceLength = number(space, common::PropNominalLength, UnitFormat(), 8);
    s.RptSpaceWidth = number(space, common::PropNominalWidth, UnitFormat(), 8);
    s.RptSpaceHeight = number(space, common::PropNominalHeight, UnitFormat(), 8);
    // Weights take three decimals in both unit systems; the lengths above follow UnitFormat.
    s.RptSpaceWeight = number(space, common::PropWeight, "0.000", 8);
}

void collectContainer(ReportSummary& s, GkHandle c)
{
    const char* unit = UnitFormat();
    s.RptSolutionRef = right(common::GetStringProp(c, common::PropLoadDescription), 5);
    s.RptLoadLength = number(c, common::PropVehicleLoadLength, unit, 8);
    s.RptLoadWidth = number(c, common::PropVehicleLoadWidth, unit, 8);
    s.RptLoadHeight = number(c, common::PropVehicleLoadHeight, unit, 8);
    s.RptLength = number(c, common::PropNominalLength, unit, 8);
    s.RptWidth = number(c, common::PropNominalWidth, unit, 8);
    s.RptHeight = number(c, common::PropNominalHeight, unit, 8);
    // One decimal and at least one integer digit: 7.25 becomes 7.3, right-aligned to five columns.
    s.RptVolumeEfficiency = number(c, common::PropVehicleEfficiency, "##0.0", 5);
    s.RptItemCount = results::GetNumInnersIfContainer(c);
    s.RptContentWeight = number(c, common::PropVehiclePlacedWeight, "0.000", 8);
    s.RptWeight = number(c, common::PropWeight, "0.000", 8);
    s.RptItemsWeight = number(c, common::PropVehicleItemsWeight, "0.000", 8);
    s.RptItemsGrossWeight = number(c, common::PropVehicleGrossItems, "0.000", 8);
    // Axle and section values lie under consecutive property ids: the base id is the front axle or
    // first section, + 1 the rear axle or second section, + 2 the third section. These texts are
    // not padded, unlike the sizes above.
    s.RptFrontAxlePos = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleAxlePositions), unit);
    s.RptRearAxlePos = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleAxlePositions + 1), unit);
    s.RptFrontAxleSupport = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleAxleSupports), "0.000");
    s.RptRearAxleSupport = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleAxleSupports + 1), "0.000");
    s.RptSectionBoundary1 = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleAxleBounds), unit);
    s.RptSectionBoundary2 = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleAxleBounds + 1), unit);
    s.RptSection1Weight = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleSectionWeights), "0.000");
    s.RptSection2Weight = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleSectionWeights + 1), "0.000");
    s.RptSection3Weight = FormatReportNumber(common::GetDoubleProp(c, common::PropVehicleSectionWeights + 2), "0.000");
}

} // namespace

// Returns the name in lower case up to its last dot, so "Load.A.dat" gives "load.a". An empty
// path, a name without an extension or one whose last dot comes first gives eight blanks, which
// keeps the field's width.
std::string DataFileNameOf(const std::string& path)
{
    if (path.empty())
        return std::string(8, ' ');
    std::string folder, name;
    common::SplitPath(path, folder, name);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return std::string(8, ' ');
    return platform::text::toLowerAscii(name.substr(0, dot));
}

// Differs from DataFileNameOf for a name without an extension: "ORDER7" comes back unchanged,
// capitals included, while "ORDER7.TXT" gives "order7".
std::string OrderFileNameOf(const std::string& name)
{
    if (name.empty())
        return std::string(8, ' ');
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        return name;
    return platform::text::toLowerAscii(name.substr(0, dot));
}

void CollectReportSummary(int16_t container)
{
    ReportSummary& s = reportSummary();
    collectOrder(s);
    collectSpace(s);
    const GkHandle c = results::FindDiagramOuter(common::ContainerDiagramId(container));
    // By now the order and space fields are new. When the container is not found, the user gets a
    // message and the container fields keep whatever they held before.
    if (c == 0) {
        common::BeepMsgBox(common::GetPhrase(10) + " " + common::GetPhrase(3955), common::MB_OK,
                           common::MB_ICONCRITICAL, common::GetPhrase(3845));
        return;
    }
    collectContainer(s, c);
}

namespace {

std::string p20(int n)
{
    return PrintPhrase(20, n);
}
std::string p8(int n)
{
    return PrintPhrase(8, n);
}

// Builds the eight lines above the totals: labels from column 1 and values from column 22 in the
// first six, an empty seventh as a gap, and in the eighth the column headings for the totals lines
// that follow.
std::array<std::string, 8> summaryLines()
{
    const ReportSummary& s = reportSummary();
    std::array<FixedLine, 8> lines{FixedLine(kSummaryLineLength), FixedLine(kSummaryLineLength),
                                   FixedLine(kSummaryLineLength), FixedLine(kSummaryLineLength),
                                   FixedLine(kSummaryLineLength), FixedLine(kSummaryLineLength),
                                   FixedLine(kSummaryLineLength), FixedLine(kSummaryLineLength)};
    // Phrase numbers of the labels, one for each of the first six lines; the sixth breaks the
    // sequence with 15.
    const int headings[6] = {1, 2, 3, 4, 5, 15};
    for (int i = 0; i < 6; ++i)
        lines[static_cast<std::size_t>(i)].put(1, RightForm(p20(headings[i])));
    lines[0].put(22, s.RptProductName);
    lines[1].put(22, s.RptProductCode);
    lines[2].put(22, s.RptFileName + "(" + s.RptDateText + ")");
    lines[3].put(22, s.RptSolutionRef);
    lines[4].put(22, s.RptVolumeEfficiency + " %");
    lines[5].put(22, s.RptSpaceName).put(47, std::to_string(s.RptItemCount), 6, 1);
    lines[5].put(54, right(s.RptLoadName, 12) + " / " + RightForm(p8(2)));
    lines[7].put(16, LeftForm(p8(3)), 10, 1).put(27, LeftForm(p8(4)), 10, 1).put(38, LeftForm(p8(5)), 10, 1);
    lines[7].put(52, LeftForm(p8(7)), 8, 1).put(61, LeftForm(p8(8)), 8, 1).put(73, LeftForm(p8(9)), 10, 1);
    std::array<std::string, 8> texts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        texts[i] = lines[i].text();
    return texts;
}

} // namespace

void DrawSolutionSummary(int32_t x, int32_t y)
{
    const int32_t h = ReportLineHeight();
    int16_t drawn = 0;
    for (const std::string& line : summaryLines()) {
        // Moves down before drawing, so the first line starts one line height below the y passed
        // in, and y stays at the top of the line drawn last.
        y += h;
        DrawReportLine(line, x, y, h);
        ++drawn;
    }
    // y goes in by reference, so the totals and the overhang line carry on directly below the
    // summary lines.
    drawn += DrawSummaryTotals(x, y, h, RightForm(p8(13)), RightForm(p8(2)));
    if (pageSettings().ShowOverhang != 0)
        drawn += DrawOverhangLine(x, y, h, RightForm(p20(16)));
    // Three more than were drawn: 8 + 2 + 3 = 13, or 14 with the overhang line.
    RptSummaryLines() = static_cast<int16_t>(drawn + 3);
}

namespace {

struct Weights {
    std::string first, second, unit;
};

// Inch weights keep three decimals below 9999 lb; metric ones turn to tonnes
// from 1000 kg, both weights of the line together.
Weights weightsOf(double first, double second, double deciding)
{
    // `deciding` picks the format for both weights, so the two stay comparable. In metric units,
    // 400 and 1200 with 1200 deciding become 0.400 and 1.200 t; judged singly, the first would
    // have stayed in Kg.
    if (InchUnits())
        return {FormatReportNumber(first, deciding < 9999 ? "0.000" : "0.0"),
                FormatReportNumber(second, deciding < 9999 ? "0.000" : "0.0"), "lb"};
    if (deciding < 1000)
        return {FormatReportNumber(first, "0.000"), FormatReportNumber(second, "0.000"), "Kg"};
    return {FormatReportNumber(first * 0.001, "0.000"), FormatReportNumber(second * 0.001, "0.000"), "t"};
}

std::pair<std::string, std::string> volumeOf(double volume)
{
    // Expects cubic inches or cubic millimetres, as the lengths are held. The factor is 1 / 1728,
    // so 3456 cubic inches give 2.00 cuft.
    if (InchUnits())
        return {FormatReportNumber(volume * 0.0005787037, "0.00"), "cuft"};
    // Below 1e8 the result is cut to whole cubic centimetres, not rounded: 12345678 gives 12345.
    // From there on it is cubic metres, and 2.5e8 gives 0.25.
    if (volume < 1e8)
        return {std::to_string(static_cast<long long>(volume * 0.001)), "cm^3"};
    return {FormatReportNumber(volume * 1e-9, "0.00"), "m^3"};
}

std::string totalsLine(const std::string& label, const std::array<std::string, 3>& sizes, const Weights& w,
                       double volume, const TotalsColumns& c)
{
    const std::string lengthFormat = UnitFormat();
    FixedLine line(kTotalsLineLength);
    line.put(c.label, label, 15, 2);
    const int columns[3] = {c.length, c.width, c.height};
    // The sizes arrive as padded text of width 8. Reading and formatting them again drops the
    // padding before the cell aligns them to 10.
    for (int i = 0; i < 3; ++i)
        line.put(columns[i], FormatReportNumber(ReadReportNumber(sizes[static_cast<std::size_t>(i)]), lengthFormat), 10,
                 1);
    line.put(c.lengthUnit, InchUnits() ? "in" : "mm", 2, 1);
    line.put(c.weight1, w.first, 8, 1).put(c.weight2, w.second, 8, 1).put(c.weightUnit, w.unit, 2, 1);
    auto [volumeText, volumeUnit] = volumeOf(volume);
    line.put(c.volume, volumeText, 8, 1).put(c.volumeUnit, volumeUnit, 4, 1);
    return line.text();
}

} // namespace

// Returns the load's line and the container's line without drawing them, for use with other labels
// or columns. It needs a collected summary, and CurrentContainer should be the container that was
// collected, since the summed volume is looked up through it.
std::array<std::string, 2> SummaryTotalsLines(const std::string& loadLabel, const std::string& containerLabel,
                                              const TotalsColumns& columns)
{
    const ReportSummary& s = reportSummary();
    auto n = [](const std::string& text) { return ReadReportNumber(text); };
    // With RealProdVolume set, the load's volume is the sum of the items placed in the container.
    // Otherwise it is the box around the load, gaps included: 1000 x 800 x 500 mm gives 4e8, shown
    // as 0.40 m^3.
    const double loadVolume = pageSettings().RealProdVolume != 0
        ? results::SumInnerVolumes(common::ContainerDiagramId(results::viewerState().CurrentContainer))
        : n(s.RptLoadLength) * n(s.RptLoadWidth) * n(s.RptLoadHeight);
    const double containerVolume = n(s.RptLength) * n(s.RptWidth) * n(s.RptHeight);
    const double gross = n(s.RptItemsGrossWeight);
    const double weight = n(s.RptWeight);
    const double content = n(s.RptContentWeight);
    // The gross weight decides the unit of the load's line. The container's line goes by its full
    // weight in inch units but by its content in metric ones, so a content of 900 with a weight of
    // 1100 is still shown in Kg.
    return {totalsLine(loadLabel, {s.RptLoadLength, s.RptLoadWidth, s.RptLoadHeight},
                       weightsOf(n(s.RptItemsWeight), gross, gross), loadVolume, columns),
            totalsLine(containerLabel, {s.RptLength, s.RptWidth, s.RptHeight},
                       weightsOf(content, weight, InchUnits() ? weight : content), containerVolume, columns)};
}

// Leaves y at the top of the second line. The returned count goes into the caller's sum of lines,
// so it must change along with the number of lines built above.
int16_t DrawSummaryTotals(int32_t x, int32_t& y, int32_t lineHeight, const std::string& loadLabel,
                          const std::string& containerLabel, const TotalsColumns& columns)
{
    for (const std::string& line : SummaryTotalsLines(loadLabel, containerLabel, columns)) {
        y += lineHeight;
        DrawReportLine(line, x, y, lineHeight);
    }
    return 2;
}

int16_t DrawOverhangLine(int32_t x, int32_t& y, int32_t lineHeight, const std::string& label,
                         const TotalsColumns& columns)
{
    const ReportSummary& s = reportSummary();
    // Takes the excess as shared equally by both sides: a load length of 1240 on a space of 1200
    // gives 20. A load smaller than the space gives a negative figure.
    auto half = [](const std::string& load, const std::string& space) {
        return FormatReportNumber((ReadReportNumber(load) - ReadReportNumber(space)) / 2, UnitFormat());
    };
    FixedLine line(kSummaryLineLength);
    line.put(columns.label, label, 15, 2);
    line.put(columns.length, half(s.RptLoadLength, s.RptSpaceLength), 10, 1);
    line.put(columns.width, half(s.RptLoadWidth, s.RptSpaceWidth), 10, 1);
    // The height column stays empty, since overhang is worked out for length and width alone.
    line.put(columns.lengthUnit, InchUnits() ? "in" : "mm", 2, 1);
    y += lineHeight;
    DrawReportLine(line.text(), x, y, lineHeight);
    return 1;
}

} // namespace reports
