/*
 * Reads a text file line by line into one fixed buffer and picks numbers out of the current line
 * by column; the next ReadLine replaces that line.
 */
#include "loadedit/textlinereader.h"

#include "loadedit/fixedfield.h"

#include <cstring>
#include <string_view>

namespace loadedit {

TextLineReader::TextLineReader(const std::filesystem::path& file)
{
    // On some platforms fopen succeeds on a directory, so that case is ruled out first and the
    // reader stays closed.
    if (std::filesystem::is_directory(file))
        return;
    m_file = std::fopen(file.c_str(), "r");
    m_open = m_file != nullptr;
}

TextLineReader::~TextLineReader()
{
    Close();
}

bool TextLineReader::ReadLine()
{
    if (!m_open)
        return false;
    m_line[0] = '\0';
    if (!std::fgets(m_line, kMaxRead + 1, m_file)) {
        m_line[0] = '\0';
        return false;
    }
    return true;
}

int32_t TextLineReader::ReadNumberField(int start, int length) const
{
    if (!m_open || start < 0 || length < 0 || start + length > kLineSize || length > kMaxField)
        return 0;
    const std::size_t lineLength = std::strlen(m_line);
    // A start at or past the line's end gives 0, and a field that the end cuts short is read as
    // far as it goes.
    if (std::size_t(start) >= lineLength)
        return 0;
    const std::size_t n = std::min(std::size_t(length), lineLength - std::size_t(start));
    return AtoiRules(std::string_view(m_line + start, n));
}

void TextLineReader::Close()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_open = false;
}

} // namespace loadedit
