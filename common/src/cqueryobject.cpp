/*
 * Answers what a diagram id or a kernel handle stands for, such as a container, a product, a box
 * or a pallet load. Some answers follow from the number range of the id alone. Others need the
 * product type of the outer, which a lookup passed to the constructor finds for the id. Handle
 * queries read that type directly or first take the diagram id from the outer's object record.
 */
#include "common/cqueryobject.h"

#include "common/kernelaccess.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/val.h"

#include <utility>

namespace common {
namespace {

int16_t kindOfOuter(GkHandle outer)
{
    return outer == 0 ? 0 : GetWordProp(outer, PropProductType);
}

bool between(int32_t v, int32_t low, int32_t high)
{
    return v >= low && v <= high;
}

bool boxKind(int16_t kind)
{
    return between(kind, 1, 3);
}
bool palletLoadKind(int16_t kind)
{
    return between(kind, 201, 204) || kind == 400 || kind == 401;
}

} // namespace

cQueryObject::cQueryObject(DiagramOuterLookup findDiagramOuter) : m_findDiagramOuter(std::move(findDiagramOuter)) {}

// The id is the five characters from offset 36 of the record. A shorter record gives 0, which lies
// outside every id range below.
int32_t cQueryObject::RecordedDiagramId(GkHandle outer)
{
    const std::string record = GetStringProp(outer, PropObjectRecord);
    return record.size() > 36 ? static_cast<int32_t>(Val(record.substr(36, 5))) : 0;
}

// Together with IsProduct and IsOpenFlap this divides the ids 1 to 504 without overlap. Move a
// bound here and the neighbouring range must move with it.
bool cQueryObject::IsContainerType(int32_t id)
{
    return between(id, 1, 100) || between(id, 305, 504);
}
bool cQueryObject::IsProduct(int32_t id)
{
    return between(id, 101, 200) || between(id, 205, 304);
}
bool cQueryObject::IsOpenFlap(int32_t id)
{
    return between(id, 201, 204);
}

int16_t cQueryObject::kindOf(int32_t id) const
{
    // An id of 0, or no lookup, gives kind 0, which none of the type tests accepts. Calling an
    // empty lookup would throw.
    return kindOfOuter(id != 0 && m_findDiagramOuter ? m_findDiagramOuter(id) : 0);
}

bool cQueryObject::IsBoxType(int32_t id) const
{
    return boxKind(kindOf(id));
}
bool cQueryObject::IsPalletLoadType(int32_t id) const
{
    return palletLoadKind(kindOf(id));
}
bool cQueryObject::IsSchPalletLoad(int32_t id) const
{
    return between(kindOf(id), 201, 204);
}
bool cQueryObject::IsImportLoadType(int32_t id) const
{
    return kindOf(id) == 400;
}
bool cQueryObject::IsSlaveLoadType(int32_t id) const
{
    return kindOf(id) == 401;
}

bool cQueryObject::IsImageSuitable(int32_t id) const
{
    const int16_t kind = kindOf(id);
    return between(kind, 1, 4) || kind == 100 || kind == 301 || kind == 302;
}

int16_t cQueryObject::getPrdType(int32_t id) const
{
    return typeIndexOfKind(kindOf(id));
}
std::string cQueryObject::getPrdDesc(int32_t id) const
{
    return typePhrase(getPrdType(id));
}

bool cQueryObject::IsBoxTypeByHnd(GkHandle outer)
{
    return outer != 0 && boxKind(kindOfOuter(outer));
}
bool cQueryObject::IsPrdCylByHnd(GkHandle outer)
{
    return kindOfOuter(outer) == 100;
}
int16_t cQueryObject::getPrdTypeByHnd(GkHandle outer)
{
    return typeIndexOfKind(kindOfOuter(outer));
}
std::string cQueryObject::getPrdDescByHnd(GkHandle outer)
{
    return typePhrase(getPrdTypeByHnd(outer));
}

bool cQueryObject::IsContainerByHnd(GkHandle outer) const
{
    return outer != 0 && IsContainerType(RecordedDiagramId(outer));
}

// The kind tested belongs to the outer that the lookup finds for the recorded id, not to the
// handle passed in.
bool cQueryObject::IsPalletLoadByHnd(GkHandle outer) const
{
    return outer != 0 && IsPalletLoadType(RecordedDiagramId(outer));
}

bool cQueryObject::IsSlaveLoadByHnd(GkHandle outer) const
{
    return outer != 0 && IsSlaveLoadType(RecordedDiagramId(outer));
}

bool cQueryObject::IsProductByHnd(GkHandle outer) const
{
    return outer != 0 && !GetStringProp(outer, PropObjectRecord).empty() && IsProduct(RecordedDiagramId(outer));
}

int16_t cQueryObject::typeIndexOfKind(int16_t kind)
{
    static constexpr std::pair<int16_t, int16_t> table[] = {
        {2, 2},   {3, 3},   {4, 4},    {100, 5},  {201, 6},  {202, 7},
        {203, 8}, {204, 9}, {301, 10}, {302, 11}, {400, 12}, {401, 13},
    };
    for (auto [k, index] : table) {
        if (k == kind)
            return index;
    }
    // Kind 1 has no row, so it shares index 1 with kind 0 and with unknown kinds.
    return 1;
}

std::string cQueryObject::typePhrase(int16_t typeIndex)
{
    static constexpr int phrases[] = {787, 788, 789, 2619, 1326, 2676, 3371, 3372, 3373, 1324, 1325, 3458, 87};
    if (typeIndex < 1 || typeIndex > 13)
        return GetPhrase(756);
    // Indexes start at 1: kind 100 has index 5 and so takes the fifth phrase, 1326.
    return GetPhrase(phrases[typeIndex - 1]);
}

} // namespace common
