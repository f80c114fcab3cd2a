#pragma once
// A page of a kernel report as text, one line per item the page draws, in the
// order drawn: kind, text, font, flags, rectangle and colours, in page units with
// the margins; then, when asked, every item's rectangle in the order added, so
// load pictures show as the area they draw into.

#include <scenecore/gk.h>

#include <string>
#include <vector>

namespace reports_tests {

std::vector<std::string> dumpReportPage(GkHandle report, int32_t page, bool withItems = false);
std::string joinLines(const std::vector<std::string>& lines);

} // namespace reports_tests
