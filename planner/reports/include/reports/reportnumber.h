#pragma once
// Numbers on report pages. One formatter for the patterns the pages use: "0",
// "0.0", "0.00", "0.000", "##0.0" and the export lengths "0." with one zero per
// export decimal. A '0' before the point is a digit always written, a '#' one
// written only when needed; every character after the point is one decimal.
// Halves round away from zero, decided on the value's decimal form of 15
// significant digits, so 2.675 gives "2.68" although the double lies below it.
// The decimal sign is the regional one (RegionalSymbols; "." when blank).

#include <string>

namespace reports {

std::string FormatReportNumber(double value, const std::string& pattern);

// The export length pattern for 1 to 5 decimals: "0.0" .. "0.00000".
std::string ExportLengthPattern(int decimals);

} // namespace reports
