#pragma once
// The top of a report's header page: the logo and the date line, shared by the
// classic report, its export pages and the one-page export report.

#include <cstdint>

namespace reports {

struct HeaderStyle {
    bool roundLogoWidth = false; // the export pages round the logo width first
    int32_t dateInset = 0; // the long date ends this far from the page's right edge
};

// The logo of PageSettings at (x, y), 100 high, y moved below it; a missing file
// switches ShowLogo off and draws nothing.
void DrawReportLogo(int32_t x, int32_t& y, const HeaderStyle& style);
// Today's long date (ShowDate -1) or ShowDateText right-aligned (ShowDate 1), in
// font 1; either moves y by 20, any other ShowDate draws nothing.
void DrawReportDate(int32_t& y, const HeaderStyle& style);

} // namespace reports
