#pragma once
// The fixed-pitch lines every report table is made of. A line is a buffer of
// blanks; a cell is written at a 1-based character column and replaces as many
// characters as it has, never lengthening the line. Drawn in report font 0, one
// character is 8 page units wide, so cells line up by their column.

#include <string>

namespace reports {

class FixedLine {
public:
    explicit FixedLine(int length);

    // Writes text from column on; what would pass the line's end is dropped, and a
    // column below 1 or past the end writes nothing.
    FixedLine& put(int column, const std::string& text);
    // The text aligned in width (1 right, 2 left, 3 centred), then written.
    FixedLine& put(int column, const std::string& text, int width, int alignment);

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// The two forms of a print phrase: right-aligned within its own length (the
// trailing blanks moved to the front) and left-aligned (the trimmed text padded
// at the end to the length it is stored with).
std::string RightForm(const std::string& phrase);
std::string LeftForm(const std::string& phrase);

} // namespace reports
