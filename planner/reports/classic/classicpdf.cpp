/*
 * Exports the classic report of one container or of the full order as a PDF file.
 * ExportClassicReportPdf makes room for the page heights, lets buildPages compose the page
 * pictures, and passes the list from madePages to the PDF writer. The steps share the viewer state
 * and the report page, so their order matters and two exports must not overlap. The pictures of a
 * full order live only as long as its run, which is why the run outlasts the writing. A failed
 * write goes through the same clean-up and returns false.
 */
#include "reports/classicpdf.h"

#include "reports/classicprint.h"
#include "reports/classicreport.h"
#include "reports/exportpage.h"
#include "reports/fullorderrun.h"
#include "reports/pagepicturepdf.h"
#include "reports/reportpage.h"

#include <common/messagebox.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/phrasetext.h>
#include <results/viewerstate.h>

#include <optional>
#include <vector>

namespace reports {

namespace {

// Builds the pages of the scope. A full order starts run, which the caller keeps
// until the pages are drawn: its containers' order contexts hold the pictures of
// the header pages.
void buildPages(int16_t scope, int16_t perContainer, std::optional<FullOrderRun>& run)
{
    results::ViewerState& state = results::viewerState();
    if (scope == 2) {
        run.emplace();
        run->forEachContainer([&](int16_t i) {
            state.OutputState = results::kOutputContainerRun;
            // Gives the container's first page number, counted from 1 through the whole order:
            // with 5 pages each, container 3 starts at 5 x 2 + 1 = 11.
            BuildExportReportPages(static_cast<int16_t>(perContainer * (i - 1) + 1));
        });
        return;
    }
    // A single container is built as number 1 of an order; the index goes back to 0 once its pages
    // are made.
    state.FullOrderIndex = 1;
    state.OutputState = results::kOutputContainerRun;
    BuildExportReportPages(1);
    state.FullOrderIndex = 0;
}

// The pages made: k = 1 .. ExportPagesPerContainer x containers, each of its
// own stored height.
std::vector<PdfPage> madePages(int containers)
{
    const results::ViewerState& state = results::viewerState();
    const ReportPage& page = reportPage();
    std::vector<PdfPage> pages;
    const int count = state.ExportPagesPerContainer * containers;
    for (int k = 1; k <= count; ++k) {
        const auto stored = static_cast<std::size_t>(k);
        // A page number beyond the table takes the common page height instead of reading past the
        // end.
        const int16_t height = stored < state.ExportPageHeights.size() ? state.ExportPageHeights[stored]
                                                                        : page.ReportPageHeight;
        pages.push_back({k, page.ReportPageWidth, height});
    }
    return pages;
}

} // namespace

bool ExportClassicReportPdf(const std::string& path, int16_t scope)
{
    ResultsWindowBusy busy;
    results::ViewerState& state = results::viewerState();
    const int16_t perContainer = CalcPageCount(kExportBlock, 2);
    const int containers = scope == 2 ? state.ContainerCount : 1;
    // Page numbers start at 1, so slot 0 stays unused: 3 pages for 4 containers need 13 slots.
    // Assigning zeros also clears the heights of an earlier export.
    state.ExportPageHeights.assign(static_cast<std::size_t>(perContainer * containers + 1), 0);
    std::optional<FullOrderRun> run;
    buildPages(scope, perContainer, run);

    std::string error;
    const bool written = WritePagePicturePdf(path, reportPage().CurrentReport, madePages(containers),
                                             ReportPdfInfo(common::PhraseText(3712)),
                                             &error);
    // The pages are drawn by now, so the run can end, and it does so before an error message may
    // hold up the function.
    run.reset();
    if (!written)
        common::ShowRunTimeError(75, "Path/File access error: " + path);
    // The report is deleted whether or not the file was written, and the shared handle is cleared
    // so that it does not point to a deleted report.
    GkLoadDeleteReport(reportPage().CurrentReport);
    reportPage().CurrentReport = 0;
    state.OutputState = results::kOutputNone;
    return written;
}

} // namespace reports
