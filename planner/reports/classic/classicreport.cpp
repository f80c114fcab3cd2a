/*
 * Composes the pages of the classic report and of its export form inside the current load: a
 * header page, then listing pages cut into blocks of products. BuildClassicReport and
 * BuildExportReportPages each fill a PageStyle and run the same PageBuilder over it. The first
 * container of a full order replaces the old keyed report, and later ones add pages to the report
 * left in reportPage(), so container 1 has to come first. For the classic form, annotations move
 * from the old report into a pool report and, if they are to be kept, on to the new pages.
 */
#include "reports/classicreport.h"

#include "pageheader.h"

#include "reports/annotationstate.h"
#include "reports/exportpage.h"
#include "reports/pagesettings.h"
#include "reports/producttables.h"
#include "reports/reportpage.h"
#include "reports/reportsummary.h"
#include "reports/resultsservices.h"
#include "reports/viewblocks.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <results/loadcounts.h>
#include <results/viewerstate.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace reports {

namespace {

// A report is stored in the load under its key, which is how the next build finds the old one and
// replaces it.
constexpr const char* kReportKey = "nqReportZQ";
constexpr const char* kPoolKey = "nqTmpAnno";
constexpr const char* kExportKey = "nqReportExport";

// What tells the classic report from its export form.
struct PageStyle {
    int16_t width = 750;
    int16_t height = 900;
    int32_t marginLeft = 0, marginTop = 0;
    int16_t block = kClassicBlock;
    bool previewTables = false;
    int32_t summaryPitch = 18;
    int32_t labelY = 1044;
    int32_t firstLabel = 1; // the number of the header page's label
    HeaderStyle header;
};

// Product ranges of the listing pages: one page while n fits a block, else
// full blocks and the rest.
std::vector<std::pair<int16_t, int16_t>> blocksOf(int16_t n, int16_t block)
{
    // With n at 0 this gives the range 1 to 0, so one listing page is still made.
    if (n <= block)
        return {{1, n}};
    std::vector<std::pair<int16_t, int16_t>> blocks;
    // With n 95 and block 40 the ranges are 1-40, 41-80 and 81-95. Counting in int keeps the step
    // past n from wrapping round when n is close to the int16_t limit.
    for (int first = 1; first <= n; first += block)
        blocks.emplace_back(static_cast<int16_t>(first), static_cast<int16_t>(std::min<int>(first + block - 1, n)));
    return blocks;
}

GkHandle newKeyedReport(const char* key)
{
    const GkHandle report = GkLoadNewReport(common::currentLoad());
    GkSetString(report, common::PropKey, key);
    return report;
}

void deleteKeyedReport(const char* key)
{
    const GkHandle old = GkLoadFindReportByString(common::currentLoad(), key, common::PropKey);
    if (old != 0)
        GkLoadDeleteReport(old);
}

// A fresh pool seeded with the annotations of the old report's current page,
// then a fresh report with the three fonts.
void startClassicReport()
{
    AnnotationState& anno = annotationState();
    deleteKeyedReport(kPoolKey);
    anno.AnnoPoolReport = newKeyedReport(kPoolKey);
    GkRptSetPageNo(anno.AnnoPoolReport, 0);
    const GkHandle old = GkLoadFindReportByString(common::currentLoad(), kReportKey, common::PropKey);
    if (old != 0) {
        // The transfer reads the old report, so it has to come before the deletion.
        anno.AnnoPoolCount = GkRptTransferAnno(old, anno.AnnoPoolReport);
        GkLoadDeleteReport(old);
    }
    reportPage().CurrentReport = newKeyedReport(kReportKey);
    AddReportFonts(reportPage().CurrentReport);
}

// Makes consecutive pages in the current report, from firstPage on. m_made counts the finished
// pages and is also the offset of the page being drawn, so a startPage needs its endPage before
// the next one. The style is held by reference and must outlive the builder.
class PageBuilder {
public:
    PageBuilder(const PageStyle& style, int16_t firstPage) : m_style(style), m_first(firstPage) {}

    // Makes page firstPage + k current with the page's size, origin and margins.
    void startPage()
    {
        const GkHandle report = reportPage().CurrentReport;
        GkRptSetPageNo(report, m_first + m_made);
        GkRptSetPageSize(report, m_style.width, m_style.height);
        GkRptSetPageOrg(report, 0, 0);
        GkRptSetMargins(report, m_style.marginLeft, m_style.marginTop);
    }
    // Labels the page and counts it; the next page starts at (0, 16).
    void endPage()
    {
        const std::string label = common::GetPhrase(7240) + " #" + std::to_string(m_style.firstLabel + m_made);
        const int32_t x = (m_style.width - static_cast<int32_t>(label.size())) / 2;
        GkRptDrawText(reportPage().CurrentReport, label.c_str(), 0, kFontTable, x, m_style.labelY, m_style.width, 16);
        ++m_made;
    }
    void headerPage();
    // Runs draw between startPage and endPage, so that it draws on a page already sized. Where
    // draw leaves y is dropped, since the next page starts afresh.
    void detailPage(const std::function<void(int32_t, int32_t&)>& draw)
    {
        startPage();
        int32_t x = 0, y = 16;
        draw(x, y);
        endPage();
    }
    void detailPages();
    int16_t made() const { return m_made; }
    // k counts from 0: with firstPage 4 the second page made, k = 1, is page 5.
    int16_t pageOf(int16_t k) const { return static_cast<int16_t>(m_first + k); }

private:
    const PageStyle& m_style;
    int16_t m_first;
    int16_t m_made = 0;
};

// Fills the page from the top down, with y carrying the place where the next part starts. A part
// that is switched off leaves y alone, and the parts below move up.
void PageBuilder::headerPage()
{
    const PageSettings& s = pageSettings();
    startPage();
    int32_t x = 0, y = 0;
    DrawReportLogo(x, y, m_style.header);
    DrawReportDate(y, m_style.header);
    CollectReportSummary(results::viewerState().CurrentContainer);
    // Cleared so that a summary switched off moves y by nothing below. Five lines at a pitch of 18
    // move it by 90.
    RptSummaryLines() = 0;
    if (s.ShowHeader != 0)
        DrawSolutionSummary(x, y);
    y += m_style.summaryPitch * RptSummaryLines();
    DrawViewsByLayout(x, y);
    y += RptViewBlockHeight();
    if (s.ShowUserText != 0)
        DrawUserTextLines(x, y);
    endPage();
}

// The load tables are made whatever the settings say; the axle page, the descriptions and the SKU
// listing each have a switch. With two blocks and all switches on this makes 1 + 2 + 2 + 2 = 7
// pages.
void PageBuilder::detailPages()
{
    const PageSettings& s = pageSettings();
    const bool preview = m_style.previewTables;
    if (s.ShowAxle != 0)
        detailPage([](int32_t x, int32_t& y) { DrawAxleReportBlock(x, y); });
    const auto blocks = blocksOf(results::CountProductOuters(), m_style.block);
    // The bindings are captured by name: clang 14 (the fuzz build) cannot capture structured bindings.
    for (const auto& [first, last] : blocks) {
        detailPage([&, first = first, last = last](int32_t x, int32_t& y) {
            preview ? DrawPreviewLoadTable(x, y, first, last) : DrawContainerLoadTable(x, y, first, last);
        });
    }
    // A listing that is switched off loops over an empty list and so makes no page.
    for (const auto& [first, last] : s.ShowDescription != 0 ? blocks : decltype(blocks){}) {
        detailPage([&, first = first, last = last](int32_t x, int32_t& y) {
            preview ? DrawPreviewProductTable(x, y, first, last) : DrawProductTable(x, y, first, last);
        });
    }
    for (const auto& [first, last] : s.ShowSKU != 0 ? blocks : decltype(blocks){}) {
        detailPage([&, first = first, last = last](int32_t x, int32_t& y) {
            preview ? DrawPreviewSkuListing(x, y, first, last) : DrawSkuListing(x, y, first, last);
        });
    }
}

// Whole page units of a margin, cut towards zero. The margin is held in single
// precision, so 25.4 mm arrives as 25.3999996; the small tolerance keeps such a
// margin at the 100 units the user meant.
int16_t wholeUnits(float margin)
{
    // A page unit is a hundredth of an inch: 10 mm is 39.37 units and is cut to 39.
    const double units = margin / (InchUnits() ? 1.0 : 25.4) * 100;
    return static_cast<int16_t>(std::trunc(units + (units < 0 ? -1e-4 : 1e-4)));
}

// The user's margins in page units, written back into PageSettings.
std::pair<int32_t, int32_t> marginsInPageUnits()
{
    PageSettings& s = pageSettings();
    const int16_t left = wholeUnits(s.LeftMargin);
    const int16_t top = wholeUnits(s.TopMargin);
    // From here on the settings hold page units, so a second call without freshly loaded settings
    // would convert them twice.
    s.LeftMargin = left;
    s.TopMargin = top;
    return {left, top};
}

// False just for iPRNSEL 12 with an index other than 1; the build then adds its pages to the
// report already there.
bool startsReport()
{
    const results::ViewerState& state = results::viewerState();
    return state.iPRNSEL != 12 || state.FullOrderIndex == 1;
}

} // namespace

// Composes one container's pages from firstPage on. A nonzero forPreview raises the height from
// 900 to 1080 and picks the preview tables. The settings are loaded before the margins are
// converted and before the builder reads its switches.
void BuildClassicReport(int16_t firstPage, int16_t forPreview)
{
    PageStyle style;
    style.height = forPreview != 0 ? 1080 : 900;
    style.previewTables = forPreview != 0;
    ReportPage& page = reportPage();
    page.ReportPageWidth = style.width;
    page.ReportPageHeight = style.height;
    LoadPageSettings(1);
    std::tie(style.marginLeft, style.marginTop) = marginsInPageUnits();
    if (startsReport())
        startClassicReport();

    PageBuilder builder(style, firstPage);
    builder.headerPage();
    builder.detailPages();

    AnnotationState& anno = annotationState();
    if (anno.KeepAnnotations != 0)
        anno.AnnoPoolCount = GkRptTransferAnno(anno.AnnoPoolReport, page.CurrentReport);
}

// The flag has to be set before the build, which then copies the pool's annotations onto the new
// report; after that the pool can go.
void RebuildClassicReportForSave()
{
    results::viewerState().OutputState = results::kOutputPrint;
    if (ResultsServices* services = resultsServices())
        services->mvUpdateNLF();
    annotationState().KeepAnnotations = -1;
    BuildClassicReport(1, 0);
    DeleteAnnotationPool();
}

void BuildExportReportPages(int16_t firstPage)
{
    LoadPageSettings(2);
    ReportPage& page = reportPage();
    page.ReportPageWidth = 748;
    page.ReportPageHeight = CalcReportHeight();
    results::ViewerState& state = results::viewerState();
    const int16_t perContainer = CalcPageCount(kExportBlock, 2);
    // A caller that left the index at 0 composes a single container.
    const int16_t index = std::max<int16_t>(state.FullOrderIndex, 1);
    if (index == 1) {
        deleteKeyedReport(kExportKey);
        page.CurrentReport = newKeyedReport(kExportKey);
        AddReportFonts(page.CurrentReport);
    }
    PageSettings& s = pageSettings();
    s.LeftMargin = 5;
    s.TopMargin = 2;

    PageStyle style;
    style.width = page.ReportPageWidth;
    style.height = page.ReportPageHeight;
    style.marginLeft = 5;
    style.marginTop = 2;
    style.block = kExportBlock;
    style.summaryPitch = 16;
    style.labelY = 896;
    // Labels run on through the order: with 3 pages a container, container 2 starts at (2 - 1) * 3
    // + 1 = 4. The classic form starts again at 1 for each container.
    style.firstLabel = (index - 1) * perContainer + 1;
    style.header = HeaderStyle{true, 20};
    PageBuilder builder(style, firstPage);
    builder.headerPage();
    builder.detailPages();

    for (int16_t k = 0; k < builder.made(); ++k) {
        const int16_t number = builder.pageOf(k);
        // The list is indexed by page number, so page 4 needs five entries; entries added on the
        // way hold 0.
        if (state.ExportPageHeights.size() <= static_cast<std::size_t>(number))
            state.ExportPageHeights.resize(number + 1, 0);
        state.ExportPageHeights[number] = 920;
    }
    state.ExportPagesPerContainer = static_cast<uint8_t>(builder.made());
}

} // namespace reports
