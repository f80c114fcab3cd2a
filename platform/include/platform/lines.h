#pragma once
// The one way the suite cuts a text into lines. CR, LF and CR LF each end a line,
// so a file saved by any editor reads the same; a text that ends in a line end
// has no empty line after it. Lines are views into the caller's text, which must
// outlive them.

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::text {

struct TextLine {
    std::string_view content; // without its line end
    std::size_t begin = 0; // offset of the line in the text
    std::size_t next = 0; // offset of the following line (past the line end)
};

class LineSplitter {
public:
    explicit LineSplitter(std::string_view text) : m_text(text) {}

    // The next line, nullopt after the last.
    std::optional<TextLine> next();

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// True when the text is empty or its last byte ends a line.
bool endsWithLineEnd(std::string_view text);

} // namespace platform::text
