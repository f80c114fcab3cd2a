/*
 * Builds text lines of a fixed length by writing over blanks, and moves the padding of a phrase
 * from one end to the other. The aligned put goes through the plain one, which cuts what does not
 * fit, so the line keeps its length.
 */
#include "reports/fixedline.h"

#include <common/textalign.h>

namespace reports {

FixedLine::FixedLine(int length) : m_text(length > 0 ? static_cast<std::size_t>(length) : 0, ' ') {}

FixedLine& FixedLine::put(int column, const std::string& text)
{
    // Columns count from 1, and a column outside the line changes nothing. In a line of 10, six
    // characters put at column 8 lose their last three.
    if (column < 1 || static_cast<std::size_t>(column) > m_text.size())
        return *this;
    std::size_t at = static_cast<std::size_t>(column - 1);
    std::size_t count = std::min(text.size(), m_text.size() - at);
    m_text.replace(at, count, text, 0, count);
    return *this;
}

FixedLine& FixedLine::put(int column, const std::string& text, int width, int alignment)
{
    std::string copy = text;
    return put(column, common::AlignText(copy, width, alignment));
}

namespace {

std::size_t leadingBlanks(const std::string& text)
{
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? text.size() : first;
}

std::size_t trailingBlanks(const std::string& text)
{
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? text.size() : text.size() - 1 - last;
}

} // namespace

// "ab  " becomes "  ab"; an empty or all-blank phrase comes back as it is.
std::string RightForm(const std::string& phrase)
{
    std::size_t tail = trailingBlanks(phrase);
    if (tail == phrase.size())
        return phrase;
    return std::string(tail, ' ') + phrase.substr(0, phrase.size() - tail);
}

std::string LeftForm(const std::string& phrase)
{
    std::size_t head = leadingBlanks(phrase);
    if (head == phrase.size())
        return phrase;
    return phrase.substr(head) + std::string(head, ' ');
}

} // namespace reports
