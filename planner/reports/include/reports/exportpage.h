#pragma once
// The one-page export report: the report of the current container composed on
// one tall kernel page keyed "nqReportExport", for report pictures, the report
// copy, PDF pages and the publisher's pages; and the page count of the classic
// report of one container.

#include <cstdint>
#include <string>

namespace reports {

// Rebuilds "nqReportExport" with the [Export] settings; afterwards the report is
// CurrentReport and ReportPageWidth x ReportPageHeight is the picture to render.
void BuildExportReportPage();

// Pages of one container's classic report at productsPerPage products a page;
// mode 2 reads the export settings, any other the printing settings.
int16_t CalcPageCount(int16_t productsPerPage, int16_t mode);

// The data-file name the publisher's pages show in place of the input file's;
// empty in the main program.
std::string& PublisherFileNameText();

} // namespace reports
