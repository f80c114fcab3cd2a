#pragma once
// Numbers as the editor shows them: its own decimal sign (the regional one, set
// at start) and groups of three digits; inches to sixteenths.

#include <string>

namespace loadedit {

// Every "." directly followed by a digit becomes the decimal sign.
void LocalizeDecimal(std::string& text);
// The value printed with format (a program's own format of one double, such as
// "%.1lf"); when the text holds the decimal sign, the digits before it are grouped
// in threes with ",". A minus sign stays in front of the groups.
std::string FormatGrouped(const char* format, double value);
// Millimetres as inches, rounded down to a sixteenth after adding half a millimetre.
double MmToSixteenths(double mm);
// Inches to the nearest sixteenth (halves up).
double RoundToSixteenths(double inches);

} // namespace loadedit
