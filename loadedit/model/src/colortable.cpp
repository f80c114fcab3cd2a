/*
 * Loads a numbered colour table from a profile and turns the editor's colour codes into RGB
 * values. ReadColors fills the table and sets its count to 0 when an entry is unusable, after
 * which LookupColor answers kNoColour for every index. The program shares one table through
 * colorTable, and EditorColourToRgb reads from it.
 */
#include "loadedit/colortable.h"

#include "loadedit/fixedfield.h"

#include <platform/ini.h>

#include <algorithm>
#include <climits>

#include <string>
#include <string_view>
#include <vector>

namespace loadedit {
namespace {

constexpr int kPaletteCodes = 20;

// The pieces between blanks (only the blank separates; runs count as one).
std::vector<std::string_view> splitAtBlanks(std::string_view text, std::size_t wanted)
{
    // The pieces are views into text, which must outlive them. Anything after the wanted number is
    // ignored.
    std::vector<std::string_view> pieces;
    std::size_t i = 0;
    while (i < text.size() && pieces.size() < wanted) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > i)
            pieces.push_back(text.substr(i, end - i));
        i = end;
    }
    return pieces;
}

// Needs three pieces. Red takes the lowest byte, so 255 128 0 gives 255 + 256 * 128 = 33023; the
// mask keeps each part within its byte, turning 300 into 44.
uint32_t rgbOf(const std::vector<std::string_view>& pieces)
{
    const uint32_t r = uint32_t(AtoiRules(pieces[0])) & 255u;
    const uint32_t g = uint32_t(AtoiRules(pieces[1])) & 255u;
    const uint32_t b = uint32_t(AtoiRules(pieces[2])) & 255u;
    return r + 256u * g + 65536u * b;
}

} // namespace

void ColorTable::ReadColors(const std::filesystem::path& file, const ErrorReport& report)
{
    auto fail = [&report](int code) {
        if (report)
            report(code);
    };
    const platform::ini::Profile profile = platform::ini::Profile::read(file);
    const long numColors = profile.getInt("Colors", "NumColors", 0);
    m_count = int32_t(std::clamp<long>(numColors, INT32_MIN, INT32_MAX));
    if (m_count <= 0)
        return fail(2800);
    // The count must stay below kSlots, since the loop below writes a slot for each colour.
    if (m_count >= kSlots) {
        m_count = 0;
        return fail(2801);
    }
    m_colours.fill(0xfdfdfd);
    for (int i = 1; i <= m_count; ++i) {
        const std::string entry = profile.getString("Colors", "Color" + std::to_string(i), "", 257);
        if (entry.empty()) {
            m_count = 0;
            return fail(2802);
        }
        const std::vector<std::string_view> pieces = splitAtBlanks(entry, 3);
        if (pieces.size() < 3) {
            m_count = 0;
            return fail(2803);
        }
        m_colours[std::size_t(i - 1)] = rgbOf(pieces);
    }
    m_deckIndex = int32_t(profile.getInt("Colors", "PalletDeckIndex", 0));
    m_boardIndex = int32_t(profile.getInt("Colors", "PalletBoardIndex", 0));
    // Without both indices the whole table is dropped, and no error code is reported.
    if (m_deckIndex == 0 || m_boardIndex == 0) {
        m_deckIndex = 0;
        m_boardIndex = 0;
        m_count = 0;
    }
}

uint32_t ColorTable::LookupColor(int index) const
{
    if (m_count <= 0 || index < 1 || index > m_count)
        return kNoColour;
    return m_colours[std::size_t(index - 1)];
}

ColorTable& colorTable()
{
    static ColorTable table;
    return table;
}

void resetColorTableForTests()
{
    colorTable() = ColorTable();
}

// Codes above kPaletteCodes are already RGB values and pass through; 20 and below are one-based
// table indices, so 0 and negative codes give kNoColour.
uint32_t EditorColourToRgb(int32_t code)
{
    if (code > kPaletteCodes)
        return uint32_t(code);
    return colorTable().LookupColor(code);
}

} // namespace loadedit
