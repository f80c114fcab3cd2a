#pragma once
// The calculation written out as a spreadsheet macro that repeats every call the
// program makes to the loading component, for a calculation that misbehaves.

#include <string>

namespace common {

// Replaces the file at path with the macro for the global load records, one line
// at a time through the kernel log; the kernel log's own path is put back after.
void WriteCalcDebugScript(const std::string& path);
// The macro into the program folder's "CalcDebug.Log", then the offer to open it.
void DebugCalculation();

// A number as the macro writes it: the shortest text that reads back as the same
// single, with "." as the decimal sign.
std::string macroNumber(float value);

} // namespace common
