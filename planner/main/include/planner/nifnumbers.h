#pragma once
// Numbers as a batch file holds them: read with "." or a lone "," as the
// decimal sign whatever the regional settings, and written with ".".

#include <string>

namespace planner {

// The numeric value of a field: its leading number, "." or a lone "," as the sign.
double NifNumber(const std::string& text);
// The shortest text that reads back as the same single, with ".".
std::string NifNumberText(double value);

} // namespace planner
