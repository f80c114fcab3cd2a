/*
 * Answers questions about an import unit load: whether it starts with a pallet base, which group
 * its type belongs to, and what description and size to show. Nearly every answer depends on the
 * import source's load type, which is read at the time of the call, so the source must already
 * describe the file that the handle came from. Types that a query doesn't cover give an empty
 * text.
 */
#include "palletimport/unitloadqueries.h"

#include "planner/palletimport.h"

#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "loadrecords/numbers.h"

namespace palletimport {
namespace {

constexpr int16_t kPalletBaseLevel = 50;

int16_t loadType()
{
    return planner::ImportSource().LoadType;
}

// Both ends are included, so a single type has the same first and last. The first matching row
// wins, and the rows don't overlap.
struct GroupRow {
    int16_t first;
    int16_t last;
    const char* name;
};

// Load types by group; types in no row have no group.
const GroupRow kGroups[] = {
    {1, 1, "Pallet Group"},   {13, 15, "Pallet Group"},  {2, 2, "Arrange Group"},  {21, 22, "Arrange Group"},
    {3, 3, "Design Group"},   {31, 32, "Design Group"},  {12, 12, "Display Pallet"},
    {17, 18, "Global Footprint Group"}, {27, 28, "KDF Group"}, {29, 30, "FCA Group"},
};

bool oneOf(int16_t type, std::initializer_list<int16_t> types)
{
    for (int16_t t : types)
        if (t == type)
            return true;
    return false;
}

std::string sizeText(GkHandle outer, uint16_t length, uint16_t width, uint16_t height)
{
    const auto format = [outer](uint16_t id) {
        return loadrecords::FormatNumber(common::GetDoubleProp(outer, id), "0.0");
    };
    return format(length) + " x " + format(width) + " x " + format(height);
}

} // namespace

bool HasPalletBaseFirst(GkHandle unitLoad)
{
    const GkHandle inner = GkOuterGetInnerBySequence(unitLoad, 0);
    // The sign test comes first, so an outer without a first inner gives false and its item is
    // never asked for.
    return inner > 0 && common::GetWordProp(GkInnerGetOuter(inner), common::PropLevel) == kPalletBaseLevel;
}

// Type 12 gives false whatever its layers are.
bool PalletHasNoLayerInners(GkHandle outer)
{
    return loadType() != 12 && planner::HasNoLayerInners(outer);
}

// Type 14 falls within 13 to 15 and gives "Pallet Group"; type 16 lies in no row and gives an
// empty text.
std::string LoadGroupName()
{
    for (const GroupRow& row : kGroups)
        if (loadType() >= row.first && loadType() <= row.last)
            return row.name;
    return {};
}

std::string OuterDescriptionText(GkHandle unitLoad)
{
    const int16_t type = loadType();
    // Here the object type picks the text: 4 and 5 carry their own description, the others use a
    // fixed phrase, with 787 for unlisted values.
    if (type == 12) {
        switch (common::GetWordProp(unitLoad, common::PropObjectType)) {
        case 1:
            return common::GetPhrase(788);
        case 2:
            return common::GetPhrase(789);
        case 3:
            return common::GetPhrase(1323);
        case 4:
        case 5:
            return common::GetStringProp(unitLoad, common::PropDescription);
        default:
            return common::GetPhrase(787);
        }
    }
    if (oneOf(type, {1, 2, 3, 13, 14, 15, 17, 18, 21, 22, 27, 28, 31, 32}))
        return common::GetStringProp(unitLoad, common::PropDescription);
    return {};
}

std::string OuterSizeText(GkHandle unitLoad)
{
    const int16_t type = loadType();
    // Type 14 keeps its length and width in properties of its own but shares the nominal height.
    if (type == 14)
        return sizeText(unitLoad, common::PropLoadLength14, common::PropLoadWidth14, common::PropNominalHeight);
    // This list differs from the one for descriptions: 16 has a size but no description, while 31
    // and 32 have a description but no size.
    if (oneOf(type, {1, 2, 3, 12, 13, 15, 16, 17, 18, 21, 22, 27, 28}))
        return sizeText(unitLoad, common::PropNominalLength, common::PropNominalWidth, common::PropNominalHeight);
    return {};
}

} // namespace palletimport
