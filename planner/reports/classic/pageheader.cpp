/*
 * Draws the logo and the date line of a header page into the current report, moving the caller's y
 * below what was drawn. Both are steered by the shared PageSettings.
 */
#include "pageheader.h"

#include "reports/pagesettings.h"
#include "reports/reportenvironment.h"
#include "reports/reportpage.h"
#include "reports/viewlayout.h"

#include <filesystem>

namespace reports {

void DrawReportLogo(int32_t x, int32_t& y, const HeaderStyle& style)
{
    PageSettings& s = pageSettings();
    if (s.ShowLogo == 0)
        return;
    // Rounding comes before the conversion and can change the result: 50.8 mm gives 200 units, but
    // rounded to 51 mm it gives 201.
    const double length = style.roundLogoWidth ? RoundHalfEven(s.LogoWidth) : s.LogoWidth;
    const int32_t width = RoundHalfEven(InchUnits() ? length * 100 : length / 25.4 * 100);
    // With an error code the check gives false where it would otherwise throw.
    std::error_code error;
    if (!std::filesystem::is_regular_file(s.LogoFile, error)) {
        s.ShowLogo = 0;
        return;
    }
    GkRptDrawBitmap(reportPage().CurrentReport, s.LogoFile.c_str(), x, y, width, 100);
    y += 100;
}

void DrawReportDate(int32_t& y, const HeaderStyle& style)
{
    const PageSettings& s = pageSettings();
    const ReportPage& page = reportPage();
    if (s.ShowDate == -1) {
        const std::string date = todayLongDate();
        // A character counts as 12 units: 20 of them on a 750 page with inset 20 start at 490.
        const int32_t x = page.ReportPageWidth - (12 * static_cast<int32_t>(date.size()) + style.dateInset);
        GkRptDrawText(page.CurrentReport, date.c_str(), 0, kFontTitle, x, y, page.ReportPageWidth, 18);
    } else if (s.ShowDate == 1) {
        GkRptDrawText(page.CurrentReport, s.ShowDateText.c_str(), 2, kFontTitle, 0, y, page.ReportPageWidth - 12, 18);
    }
    if (s.ShowDate == -1 || s.ShowDate == 1)
        y += 20;
}

} // namespace reports
