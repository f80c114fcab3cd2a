#pragma once
// The page being composed: the kernel report the blocks draw into and the size
// of its page in page units (1/100 inch). The page builders set all three and add
// the three report fonts before any block draws.

#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace reports {

struct ReportPage {
    GkHandle CurrentReport = 0;
    int16_t ReportPageWidth = 0;
    int16_t ReportPageHeight = 0;
};
ReportPage& reportPage();

// The report fonts every block addresses by index.
enum ReportFont : int32_t { kFontTable = 0, kFontTitle = 1, kFontBold = 2 };
// Adds fonts 0 ("Courier New" 8/16/400), 1 ("Times New Roman" 9/18/400) and
// 2 ("Courier New" 9/16/800) to the report.
void AddReportFonts(GkHandle report);

// 18 in print-like output (OutputState 1, 5 and 8), else 16.
int16_t ReportLineHeight();
// One fixed-pitch line in font 0 at (x, y), the page wide.
void DrawReportLine(const std::string& text, int32_t x, int32_t y, int32_t height);

// The unit format of lengths: "0.000" for inch analyses, "0.0" for metric ones.
bool InchUnits();
const char* UnitFormat();
// A number written on a report page read back: the regional decimal sign.
double ReadReportNumber(const std::string& text);

} // namespace reports
