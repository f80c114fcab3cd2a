/*
 * Composes the classic report, for one container or a whole order, and sends its pages to the
 * current printer. PrintClassicReport builds the pages first, then sets the copies and shows the
 * dialog, and draws last; a refusal at either step ends the job. The finished report is picked up
 * from the shared reportPage(). PrintReportPages opens the QPrinter and leaves the page loop to
 * PrintReportPagesOn, which works on any gk painter.
 */
#include "reports/classicprint.h"

#include "reports/classicreport.h"
#include "reports/exportpage.h"
#include "reports/fullorderrun.h"
#include "reports/pagesettings.h"
#include "reports/reportpage.h"
#include "reports/resultsservices.h"

#include <common/messagebox.h>
#include <common/phrases.h>
#include <common/printer.h>
#include <results/viewerstate.h>
#include <scenecore_qt/qtpainter.h>

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <optional>

namespace reports {

namespace {

// VB's "Invalid property value", for a copy count the printer does not take.
constexpr int kInvalidPropertyValue = 380;

// A count below 1, or one the printer reads back differently, shows the error and gives false.
// With CopiesSkip set the printer keeps the count it has.
bool setCopies(QPrinter& printer)
{
    const PageSettings& s = pageSettings();
    if (s.CopiesSkip != 0)
        return true;
    printer.setCopyCount(s.Copies);
    if (s.Copies >= 1 && printer.copyCount() == s.Copies)
        return true;
    common::ShowRunTimeError(kInvalidPropertyValue, "Invalid property value");
    return false;
}

QWidget* owner()
{
    ResultsServices* services = resultsServices();
    return services ? services->resultsWindow() : nullptr;
}

} // namespace

ResultsWindowBusy::ResultsWindowBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ResultsServices* services = resultsServices())
        services->EnableResultsWindow(false);
}

ResultsWindowBusy::~ResultsWindowBusy()
{
    if (ResultsServices* services = resultsServices()) {
        services->HideSecondaryAction();
        services->EnableResultsWindow(true);
    }
    QApplication::restoreOverrideCursor();
}

// Both ends are included: pages 2 to 4 report progress as 1, 2 and 3 of 3. The painter already
// stands on a sheet, so nextPaper runs between pages and not before the first.
void PrintReportPagesOn(gk::Painter& painter, GkHandle report, int32_t from, int32_t to, int32_t quality,
                        const std::function<void()>& nextPaper, const std::function<void(int32_t, int32_t)>& progress)
{
    const GkDevice device = gk::attachDevice(painter);
    const int32_t total = to - from + 1;
    for (int32_t page = from; page <= to; ++page) {
        if (progress)
            progress(page - from + 1, total);
        if (page != from && nextPaper)
            nextPaper();
        GkRptOnPrint(report, device, page, quality);
    }
    GkDeviceDetach(device);
}

bool PrintReportPages(QPrinter& printer, GkHandle report, int32_t from, int32_t to, int32_t quality,
                      const std::function<void(int32_t, int32_t)>& progress)
{
    // Opening the painter opens the document; there is no separate line to
    // send first, whatever the driver.
    QPainter qpainter;
    if (!qpainter.begin(&printer))
        return false;
    {
        // The inner block destroys the gk painter before end() closes the QPainter it draws
        // through.
        gk::QtPainter painter(qpainter);
        PrintReportPagesOn(painter, report, from, to, quality, [&printer] { printer.newPage(); }, progress);
    }
    return qpainter.end();
}

void PrintClassicReport(int16_t scope)
{
    ResultsWindowBusy busy;
    results::viewerState().OutputState = results::kOutputPrint;
    const int16_t perContainer = CalcPageCount(kClassicBlock, 1);
    // Declared after busy, so on any return the run ends before the window is enabled again.
    std::optional<FullOrderRun> run;
    if (scope == 2) {
        run.emplace();
        // With 3 pages a container, container 2 starts at 3 * (2 - 1) + 1 = 4.
        run->forEachContainer(
            [&](int16_t j) { BuildClassicReport(static_cast<int16_t>(perContainer * (j - 1) + 1), 0); });
    } else {
        BuildClassicReport(1, 0);
    }
    const GkHandle report = reportPage().CurrentReport;
    // Page 0 is not printed: a report counting 4 pages prints 1 to 3.
    const int32_t last = GkRptGetNumPages(report) - 1;

    QPrinter& printer = common::currentPrinter();
    if (!setCopies(printer))
        return;
    common::printPageRange().FromPage = -1;
    if (common::ShowPrintDlg(owner(), 0x40105) != 0)
        return;
    if (ResultsServices* services = resultsServices())
        services->ShowSecondaryAction(common::GetPhrase(4037), "");
    if (last >= 1 && !PrintReportPages(printer, report, 1, last, pageSettings().PrintQuality))
        common::ShowRunTimeError(482, "Printer error");
}

} // namespace reports
