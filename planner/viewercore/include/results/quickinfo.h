#pragma once
// The quick-info panel's text: the current container's figures in fixed columns,
// eight of thirteen lines of 50 characters filled.

#include <array>
#include <string>

namespace results {

constexpr int kQuickInfoLines = 13;
constexpr std::size_t kQuickInfoWidth = 50;
using QuickInfoLines = std::array<std::string, kQuickInfoLines + 1>; // from 1

// Fills the lines for the current container and returns how many are filled.
int BuildQuickInfoLines(QuickInfoLines& lines);
// Writes text into the line from column (1-based), keeping the line's length.
void WriteAtColumn(std::string& line, std::size_t column, const std::string& text);
// A number as "#.0": one decimal, no whole digit below 1.
std::string FormatOneDecimal(double value);

} // namespace results
