/*
 * Gives the phrase for a product type and the colour of a product's box. Both go by the type code,
 * so a new type needs an entry in kTypePhrases and, unless white will do, a place in
 * ProductColour's ranges.
 */
#include "reports/producttext.h"

#include <common/kernelaccess.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <results/outertree.h>

#include <array>
#include <utility>

namespace reports {
namespace {

constexpr int kPhraseOfUnknownType = 756;
constexpr std::array<std::pair<int16_t, int>, 13> kTypePhrases{{
    {1, 787},
    {2, 788},
    {3, 789},
    {4, 2619},
    {100, 1326},
    {201, 2676},
    {202, 3371},
    {203, 3372},
    {204, 3373},
    {301, 1324},
    {302, 1325},
    {400, 3458},
    {401, 87},
}};

bool colouredByFace(int16_t type)
{
    return (type >= 1 && type <= 4) || type == 100 || type == 301 || type == 302;
}

} // namespace

std::string ProductTypeText(int16_t code)
{
    for (const auto& [type, phrase] : kTypePhrases) {
        if (type == code)
            return common::GetPhrase(phrase);
    }
    // A code missing from the table ends here, while 203, for example, finds phrase 3372.
    return common::GetPhrase(kPhraseOfUnknownType);
}

int32_t ProductColour(GkHandle productOuter)
{
    if (productOuter == 0)
        return kWhite;
    int16_t type = common::GetWordProp(productOuter, common::PropProductType);
    if (colouredByFace(type))
        return common::GetLongProp(productOuter, common::PropFaceColorB);
    // These types take their colour from PalletLoadBoxColour instead of a face colour property.
    if (type >= 201 && type <= 204)
        return results::PalletLoadBoxColour(productOuter);
    return kWhite;
}

// Byte 1 is the lowest: 0x123456 gives 0x56 for byte 1 and 0x12 for byte 3. A byte number or
// colour out of range gives -1, which no real byte can equal.
int16_t GetColourByte(int32_t colour, int16_t byte)
{
    if (byte < 1 || byte > 3 || colour < 0 || colour > 0xFFFFFF)
        return -1;
    return static_cast<int16_t>((colour >> (8 * (byte - 1))) & 0xFF);
}

} // namespace reports
