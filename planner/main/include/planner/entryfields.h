#pragma once
// Small routines the main program's entry fields share: focus behaviour of
// numeric fields, the product-name limit, two text clean-ups, the control-face
// letter, one toolbar hint and the printing of a range of report pages.

#include <cstdint>
#include <string>

#include "common/numbers.h"

class QComboBox;
class QLineEdit;

namespace planner {

// On focus: caret to the start; a non-negative number with a "." gets all but
// its last character selected, anything else the whole text.
void SelectFieldText(QLineEdit& field);
using common::CleanNumericEntry;
// Holds a typed product name to its length: the first occurrence of the key's
// character goes, and a key whose character is not in the text empties it.
void RemoveTypedCharacter(QComboBox& box, int keyCode);
std::string TrimNulls(const std::string& text);
// 1 "A", 2 "B", 6 "C", else "None".
std::string ControlFaceLetter(int16_t code);
std::string ToolbarHintText();
// Pages first to last of the current kernel report on the current printer.
void PrintReportPages(int16_t first, int16_t last);

} // namespace planner
