/*
 * Translates the codes stored with a product into what the planner shows: colours, product types,
 * control face letters and type text. The work is done by small constant tables and the shared
 * palette, and an unknown code gives a fallback value instead of an error. No state is kept here,
 * so the functions can be called in any order.
 */
#include "productdb/productcodes.h"

#include "planner/productcolours.h"

#include "common/phrases.h"

#include "platform/text.h"

#include <array>

namespace productdb {

namespace {

int32_t paletteOrRed(int entry)
{
    return entry >= 1 && entry <= 60 ? static_cast<int32_t>(planner::ProductPaletteEntry(entry)) : 255;
}

struct StyleRange {
    int32_t low;
    int32_t high;
    int16_t type;
};
constexpr std::array<StyleRange, 9> kStyleCodes{{
    {0, 0, 0},
    {1, 1, 1},
    {2, 2, 2},
    {100, 102, 3},
    {200, 200, 4},
    {300, 300, 5},
    {301, 301, 6},
    {302, 302, 7},
    {303, 303, 8},
}};

struct ControlFace {
    char letter;
    int16_t code;
};
constexpr std::array<ControlFace, 3> kControlFaces{{{'A', 1}, {'B', 2}, {'C', 6}}};

// Phrases of product types 0 to 10.
constexpr std::array<int, 11> kTypePhrases{787, 788, 789, 1650, 4041, 2676, 3371, 3372, 3373, 257, 3573};

} // namespace

int32_t ColourCodeToRgb(int32_t& code)
{
    // Codes above 20 are returned as they are. The rest are moved on by one, also in the caller's
    // variable: 20 becomes 21, while -5 becomes -4 and so ends as 255.
    if (code > 20)
        return code;
    code = code % 60 + 1; // the remainder takes the code's sign
    return paletteOrRed(code);
}

int32_t PaletteColourByIndex(int16_t index)
{
    // Index 59 gives entry 60 and 60 wraps to entry 1.
    return paletteOrRed(index % 60 + 1);
}

int16_t StyleCodeToProductType(int32_t styleCode)
{
    for (const auto& range : kStyleCodes)
        if (styleCode >= range.low && styleCode <= range.high)
            return range.type;
    return 0;
}

int16_t ControlFaceLetterToCode(std::string_view letter)
{
    const std::string upper = platform::text::toUpperAscii(letter);
    for (const auto& face : kControlFaces)
        if (upper.size() == 1 && upper[0] == face.letter)
            return face.code;
    return 0;
}

std::string ControlFaceCodeToLetter(int32_t code)
{
    for (const auto& face : kControlFaces)
        if (code == face.code)
            return std::string(1, face.letter);
    return {};
}

std::string ProductTypeTextOfRecord(const platform::db::Recordset& products)
{
    const double type = products.number("ProductType");
    // The range test runs before the cast, which keeps the cast defined. A type of 2.5 or 11 falls
    // through to ShapeName.
    if (type >= 0 && type < static_cast<double>(kTypePhrases.size()) && type == static_cast<int>(type))
        return common::GetPhrase(kTypePhrases[static_cast<std::size_t>(type)]);
    const std::string shape = platform::text::toUpperAscii(platform::text::trim(products.text("ShapeName")));
    return shape.empty() ? common::GetPhrase(787) : shape;
}

} // namespace productdb
