/*
 * Holds the page record shared by the drawing code, and the fonts, line height, units and number
 * reading that go with it. CurrentReport and ReportPageWidth must be set in the record before a
 * line is drawn.
 */
#include "reports/reportpage.h"

#include <common/pathtable.h>
#include <platform/text.h>
#include <results/viewerstate.h>

#include <cstdlib>

namespace reports {

ReportPage& reportPage()
{
    static ReportPage page;
    return page;
}

void AddReportFonts(GkHandle report)
{
    GkRptAddFont(report, 8, 16, 400, "Courier New");
    GkRptAddFont(report, 9, 18, 400, "Times New Roman");
    GkRptAddFont(report, 9, 16, 800, "Courier New");
}

// Depends on the output state at the time of the call, so code that places several lines should
// fetch it once and reuse it.
int16_t ReportLineHeight()
{
    const int16_t state = results::viewerState().OutputState;
    return state == 1 || state == 5 || state == 8 ? 18 : 16;
}

void DrawReportLine(const std::string& text, int32_t x, int32_t y, int32_t height)
{
    GkRptDrawText(reportPage().CurrentReport, text.c_str(), 0, kFontTable, x, y, reportPage().ReportPageWidth, height);
}

bool InchUnits()
{
    return common::pathTable().Units == 1;
}

const char* UnitFormat()
{
    return InchUnits() ? "0.000" : "0.0";
}

// Undoes the regional decimal sign of FormatReportNumber: with a comma as sign, " 12,5" becomes
// "12.5" before strtod. Text without a leading number gives 0.
double ReadReportNumber(const std::string& text)
{
    std::string t = platform::text::trim(text);
    const std::string& sign = common::regionalSymbols().DecimalSign;
    if (!sign.empty() && sign != ".") {
        for (std::size_t at = t.find(sign); at != std::string::npos; at = t.find(sign, at + 1))
            t.replace(at, sign.size(), ".");
    }
    return std::strtod(t.c_str(), nullptr);
}

} // namespace reports
