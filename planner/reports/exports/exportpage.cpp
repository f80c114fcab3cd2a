#include "reports/exportpage.h"

#include "pageheader.h"

#include "reports/outputrecords.h"
#include "reports/pagesettings.h"
#include "reports/producttables.h"
#include "reports/reportpage.h"
#include "reports/reportsummary.h"
#include "reports/viewblocks.h"
#include "reports/viewlayout.h"

#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/propertyids.h>
#include <results/loadcounts.h>
#include <results/viewerstate.h>

namespace reports {

std::string& PublisherFileNameText()
{
    static std::string text;
    return text;
}

namespace {

constexpr const char* kExportReportKey = "nqReportExport";
constexpr int16_t kExportPageWidth = 748;

// Pages of a fixed width: everything but a report picture the user exports, and
// those the publisher, a calling program or a web or mail export compose.
bool fixedWidthPage()
{
    return publishJob().PageMode != 0 || common::linkState().Active || webMailExport().ToSetFile != 0;
}

int32_t pageUnits(float length)
{
    const double inches = InchUnits() ? length : length / 25.4;
    return static_cast<int32_t>(inches * 100);
}

void sizePage()
{
    ReportPage& page = reportPage();
    const PageSettings& s = pageSettings();
    if (results::viewerState().OutputState != results::kOutputReportPicture || fixedWidthPage()) {
        page.ReportPageWidth = kExportPageWidth;
        page.ReportPageHeight = CalcReportHeight();
        return;
    }
    page.ReportPageWidth = static_cast<int16_t>(pageUnits(s.ExportRptWidth));
    page.ReportPageHeight = static_cast<int16_t>(pageUnits(s.ExportRptHeight));
    if (s.UseReportHgt != 0)
        page.ReportPageHeight = CalcReportHeight();
}

void newExportReport()
{
    const GkHandle load = common::currentLoad();
    const GkHandle old = GkLoadFindReportByString(load, kExportReportKey, common::PropKey);
    if (old != 0)
        GkLoadDeleteReport(old);
    const GkHandle report = GkLoadNewReport(load);
    GkSetString(report, common::PropKey, kExportReportKey);
    reportPage().CurrentReport = report;
    AddReportFonts(report);
    GkRptSetPageNo(report, 1);
    GkRptSetPageSize(report, reportPage().ReportPageWidth, reportPage().ReportPageHeight);
    GkRptSetPageOrg(report, 0, 0);
    GkRptSetMargins(report, 5, 2);
}

void drawBlocks(int32_t x, int32_t& y)
{
    const PageSettings& s = pageSettings();
    const int16_t n = results::CountProductOuters();
    RptSummaryLines() = 0;
    if (s.ShowHeader != 0)
        DrawSolutionSummary(x, y);
    y += 16 * RptSummaryLines();
    DrawViewsByLayout(x, y);
    y += RptViewBlockHeight();
    if (s.ShowUserText != 0)
        DrawUserTextLines(x, y);
    if (s.ShowAxle != 0) {
        DrawAxleReportBlock(x, y);
        y += 16;
    }
    y += 16;
    DrawContainerLoadTable(x, y, 1, n);
    y += 18 * n + 126;
    if (s.ShowDescription != 0) {
        DrawProductTable(x, y, 1, n);
        y += 18 * n + 108;
    }
    if (s.ShowSKU != 0) {
        DrawSkuListing(x, y, 1, n);
        y += 18;
    }
}

} // namespace

void BuildExportReportPage()
{
    LoadPageSettings(2);
    sizePage();
    newExportReport();
    int32_t x = 0;
    int32_t y = 0;
    const HeaderStyle header{true, 20};
    DrawReportLogo(x, y, header);
    DrawReportDate(y, header);
    CollectReportSummary(results::viewerState().CurrentContainer);
    if (publishJob().PageMode != 0)
        reportSummary().RptFileName = PublisherFileNameText();
    drawBlocks(x, y);
    ReportPage& page = reportPage();
    if (results::viewerState().OutputState == results::kOutputReportPicture && fixedWidthPage()) {
        publishJob().PicWidth = page.ReportPageWidth;
        publishJob().PicHeight = static_cast<int16_t>(y + 21);
        page.ReportPageHeight = static_cast<int16_t>(y + 21);
    } else {
        page.ReportPageHeight = static_cast<int16_t>(y);
    }
}

int16_t CalcPageCount(int16_t productsPerPage, int16_t mode)
{
    LoadPageSettings(mode == 2 ? 2 : 1);
    const PageSettings& s = pageSettings();
    return PageCountFor(results::CountProductOuters(), productsPerPage, s.ShowAxle != 0, s.ShowDescription != 0,
                        s.ShowSKU != 0);
}

} // namespace reports
