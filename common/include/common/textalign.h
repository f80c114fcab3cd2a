#pragma once
// Fixed-width texts for the text reports. A text is never cut by the aligners.

#include <string>

namespace common {

// Width 0: the text as it is. An empty text: width blanks. A shorter text is
// trimmed (in text too) and placed by alignment: 1 right, 3 centred (the half
// blank going to the even count in front; the centred text is also left in text),
// anything else left. A text as long as the width or longer stays whole.
std::string AlignText(std::string& text, int width, int alignment);
std::string AlignLeft8(std::string text);
std::string AlignLeft15(std::string text);
std::string AlignRight2(std::string text);
std::string AlignRight4(std::string text);
std::string AlignRight5(std::string text);
std::string AlignRight6(std::string text);
std::string AlignRight8(std::string text);
std::string AlignRight10(std::string text);
std::string AlignRight12(std::string text);

// An empty text, or one without the regional decimal sign, becomes "0".
std::string ZeroIfNoDecimal(std::string& text);

// The field keeps its length: the text centred with an odd blank to the right, or
// the text's first characters when it does not fit.
void CentreInField(std::string& field, const std::string& text);

} // namespace common
