#pragma once
// The classic report: kernel report "nqReportZQ" of the current load, a header
// page (logo, date, summary, views, user text) followed by the axle page and the
// product listings in blocks of products, each page labelled near its foot. It is
// previewed, printed and saved with the load. Its export form "nqReportExport"
// has the same pages with the export settings, for the PDF export.

#include <cstdint>

namespace reports {

// Builds the report for the current container from page firstPage on; a
// full-order run calls it once a container (FullOrderIndex 1 starts the report).
// forPreview non-zero makes pages 1080 high with the preview tables, else 900
// with the printed tables. Leaves LeftMargin and TopMargin of PageSettings in
// page units and CurrentReport on the report.
void BuildClassicReport(int16_t firstPage, int16_t forPreview);

// What every saved copy of the solution carries: the window's viewer settings
// written into the load and the classic report of the current container rebuilt
// with the user's annotations on its last page; the annotation pool is deleted.
void RebuildClassicReportForSave();

// The export form for the current container from page firstPage on, 43 products
// a listing page; FullOrderIndex 1 (also for a single container) starts the
// report. Fills ExportPageHeights and ExportPagesPerContainer.
void BuildExportReportPages(int16_t firstPage);

// The products a listing page holds: 45 in the classic report, 43 in its export form.
constexpr int16_t kClassicBlock = 45;
constexpr int16_t kExportBlock = 43;

} // namespace reports
