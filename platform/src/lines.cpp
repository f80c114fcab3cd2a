/*
 * Cuts a text into lines, one per call, ending each at CRLF, a lone CR or a lone LF; a line end
 * that closes the text starts no further empty line.
 */
#include "platform/lines.h"

namespace platform::text {

std::optional<TextLine> LineSplitter::next()
{
    if (m_pos >= m_text.size())
        return std::nullopt;
    TextLine line;
    line.begin = m_pos;
    std::size_t end = m_text.find_first_of("\r\n", m_pos);
    if (end == std::string_view::npos)
        end = m_text.size();
    line.content = m_text.substr(m_pos, end - m_pos);
    line.next = end;
    if (end < m_text.size()) {
        bool crlf = m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n';
        line.next = end + (crlf ? 2 : 1);
    }
    m_pos = line.next;
    return line;
}

// Empty text counts as ended, since a line can start there.
bool endsWithLineEnd(std::string_view text)
{
    return text.empty() || text.back() == '\r' || text.back() == '\n';
}

} // namespace platform::text
