/*
 * Draws the axle table, the container pictures and the user's text onto the current page of the
 * current report. The functions share the global report page and viewer state, so the report, its
 * page and the current container have to be set before they are called. The axle and text blocks
 * move y down past what they drew, so the next block can follow. The picture block leaves x and y
 * alone and stores its height in RptViewBlockHeight instead.
 */
#include "reports/viewblocks.h"

#include "reports/fixedline.h"
#include "reports/pagesettings.h"
#include "reports/printphrases.h"
#include "reports/reportnumber.h"
#include "reports/reportpage.h"
#include "reports/reportsummary.h"
#include "reports/viewlayout.h"

#include <common/diagrams.h>
#include <common/kernelaccess.h>
#include <common/messagebox.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/screenmode.h>
#include <common/val.h>
#include <loadrecords/numbers.h>
#include <results/viewernames.h>
#include <results/viewerstate.h>

#include <cmath>
#include <cstdlib>

namespace reports {
namespace {

constexpr int kAxleLineLength = 94;

std::string number(GkHandle c, uint16_t id)
{
    return FormatReportNumber(common::GetDoubleProp(c, id), UnitFormat());
}

std::array<std::string, 9> axleLines(GkHandle c)
{
    const std::string lengthUnit = InchUnits() ? "(in)" : "(mm)";
    const std::string weightUnit = InchUnits() ? "(lb)" : "(kg)";
    std::array<FixedLine, 9> l{FixedLine(kAxleLineLength), FixedLine(kAxleLineLength), FixedLine(kAxleLineLength),
                               FixedLine(kAxleLineLength), FixedLine(kAxleLineLength), FixedLine(kAxleLineLength),
                               FixedLine(kAxleLineLength), FixedLine(kAxleLineLength), FixedLine(kAxleLineLength)};
    auto cells = [](FixedLine& line, const std::array<std::string, 4>& texts) {
        // One-based columns. The last cell ends at 72 + 12 - 1 = 83, inside the 94 of the line.
        // Cells are written from left to right, so a label too long for its 40 columns is covered
        // where the number at column 48 begins.
        const int starts[4] = {2, 48, 60, 72};
        const int widths[4] = {40, 12, 12, 12};
        for (std::size_t i = 0; i < 4; ++i) {
            // An empty text is skipped, because writing it would blank out its whole width,
            // including the end of a long label.
            if (!texts[i].empty())
                line.put(starts[i], texts[i], widths[i], 2);
        }
    };
    cells(l[0], {"", PrintPhrase(8, 17), PrintPhrase(8, 16), ""});
    // The values run against the property order: the second of the pair goes into the left column
    // and the first into the right, to match the headings above them. The section weights in the
    // last line are reversed in the same way.
    cells(l[1], {PrintPhrase(40, 1) + " " + lengthUnit, number(c, common::PropVehicleAxlePositions + 1), number(c, common::PropVehicleAxlePositions), ""});
    cells(l[2], {PrintPhrase(40, 2) + " " + weightUnit, number(c, common::PropVehicleAxleSupports + 1), number(c, common::PropVehicleAxleSupports), ""});
    cells(l[4], {PrintPhrase(40, 3), number(c, common::PropVehicleAxleBounds), "", ""});
    cells(l[5], {PrintPhrase(40, 4), number(c, common::PropVehicleAxleBounds + 1), "", ""});
    cells(l[7], {"", PrintPhrase(8, 17), PrintPhrase(8, 18), PrintPhrase(8, 16)});
    cells(l[8], {PrintPhrase(40, 5) + " " + weightUnit, number(c, common::PropVehicleSectionWeights + 2), number(c, common::PropVehicleSectionWeights + 1),
                           number(c, common::PropVehicleSectionWeights)});
    std::array<std::string, 9> texts;
    for (std::size_t i = 0; i < l.size(); ++i)
        texts[i] = l[i].text();
    return texts;
}

} // namespace

void DrawAxleReportBlock(int32_t x, int32_t& y)
{
    const int32_t h = ReportLineHeight();
    const GkHandle c = results::FindDiagramOuter(common::ContainerDiagramId(results::viewerState().CurrentContainer));
    y += h;
    const std::string title = common::GetPhrase(2671);
    GkRptDrawText(reportPage().CurrentReport, title.c_str(), 0, kFontTitle, x, y, reportPage().ReportPageWidth, 18);
    // The gap under the title is 20 plus half a line. With a line height of 18 and y at 100, the
    // title stands at 118 and y becomes 118 + 20 + 9 = 147.
    y = RoundHalfEven(y + 20 + h / 2.0);
    for (const std::string& line : axleLines(c)) {
        // Each line takes its height plus 2, so y goes from 147 to 147 + 9 x 20 = 327 in that
        // example.
        y += 2;
        DrawReportLine(line, x, y, h);
        y += h;
    }
}

// The four side views are separate contexts whose keys are the picture's key plus a letter, such
// as nqContextP2a, so each quarter looks up its own.
void DrawSideViewQuadrants(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& key)
{
    for (const Quarter& q : SideViewQuarters(x, y, width, height)) {
        const GkHandle context =
            GkLoadFindContextByString(common::currentLoad(), (key + q.suffix).c_str(), common::PropKey);
        GkRptDrawLoad(reportPage().CurrentReport, context, q.left, q.top, q.width, q.height);
    }
}

void DrawViewsByLayout(int32_t& x, int32_t& y)
{
    const results::ViewerState& state = results::viewerState();
    const ReportPage& page = reportPage();
    const ViewArea area =
        ViewAreaFor(state.OutputState, page.ReportPageWidth, page.ReportPageHeight, pageSettings().ShowLogo);
    // Stored before the layout check, so the height belongs to this page even when the function
    // returns early.
    RptViewBlockHeight() = static_cast<int16_t>(area.height);
    if (!IsKnownLayout(state.iPRNSEL)) {
        common::BeepMsgBox(common::GetPhrase(2625) + "\n" + common::GetPhrase(2626) +
                               " (iPRNSEL=" + std::to_string(state.iPRNSEL) + ")",
                           common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(3845));
        return;
    }
    // The mode is looked up in the diagram table only for the pictures a layout asks about.
    auto viewMode = [](int picture) {
        return static_cast<int16_t>(results::diagramTable().cell(picture, results::DiagramTable::ViewMode));
    };
    // The order of the list is the drawing order. Some layouts give the same rectangle to several
    // pictures, and the later one is then drawn over the earlier.
    for (const ViewPlacement& p :
         LayoutPlacements(state.iPRNSEL, x, y, area, state.PictureCount, viewMode, state.FullOrderIndex)) {
        if (p.sideViews) {
            DrawSideViewQuadrants(p.left, p.top, p.width, p.height, p.contextKey);
            continue;
        }
        const GkHandle context =
            GkLoadFindContextByString(common::currentLoad(), p.contextKey.c_str(), common::PropKey);
        GkRptDrawLoad(page.CurrentReport, context, p.left, p.top, p.width, p.height);
    }
}

namespace {

// The user's font of the user text: the viewer settings of the solution, else
// the settings file.
UserTextFont userTextFont()
{
    const GkHandle viewer = GkLoadFindOuterByString(common::currentLoad(), "nqViewerZQ", common::PropKey);
    const std::string name = common::GetStringProp(viewer, common::PropUserTextFont);
    // The name decides for the whole font. Without one, size and style also come from the settings
    // file, so the two sources are not mixed.
    if (name.empty())
        return ReadUserTextFont();
    UserTextFont font;
    font.Name = name;
    font.Size = static_cast<float>(ReadReportNumber(common::GetStringProp(viewer, common::PropUserTextFont + 1)));
    // Whole numbers as the settings outer is written; anything larger is held at the end of the range.
    const auto flag = [viewer](int next) {
        // The fraction is dropped towards zero before the range is applied, so "-1.9" reads as -1
        // and still counts as set.
        return loadrecords::ClampedWholeNumber<int16_t>(
            std::trunc(common::Val(common::GetStringProp(viewer, static_cast<uint16_t>(common::PropUserTextFont + next)))));
    };
    font.Bold = flag(2);
    font.Italic = flag(3);
    return font;
}

} // namespace

void DrawUserTextLines(int32_t& x, int32_t& y)
{
    const UserTextFont font = userTextFont();
    int32_t fontIndex = kFontTable;
    int32_t lineHeight = 16;
    if (!font.Name.empty()) {
        const double pixel = common::screenLayout().TwipsPerPixelY;
        // The font is scaled to the screen: size 10 at 15 twips per pixel is 15 high and 9 wide.
        // Only a bold flag of exactly -1 gives the heavy weight. The box height below uses the
        // same product, so it matches the font.
        fontIndex =
            GkRptAddFont(reportPage().CurrentReport, RoundHalfEven(font.Size * 0.9),
                         RoundHalfEven(font.Size * pixel * 0.1), font.Bold == -1 ? 800 : 400, font.Name.c_str());
        lineHeight = RoundHalfEven(font.Size * pixel / 10);
    }
    for (const std::string& line : reportSummary().RptUserText) {
        // The step is 16 whatever the font's height, and an empty line takes its step too, so the
        // block has the same depth for any text.
        y += 16;
        GkRptDrawText(reportPage().CurrentReport, line.c_str(), 0, fontIndex, x, y, reportPage().ReportPageWidth,
                      lineHeight);
    }
    y += 16;
}

} // namespace reports
