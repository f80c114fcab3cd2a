/*
 * Builds a product type from its raw record, turning fixed-position fields into the values the
 * editor works with. The constructor keeps its own copy of the record, converts sizes to internal
 * units through the settings, and then derives the label and the style values from that copy.
 * Cached pictures belong to one object and can be dropped without touching the rest.
 */
#include "loadedit/innertype.h"

#include "loadedit/fixedfield.h"

#include <platform/text.h>

#include <algorithm>

namespace loadedit {
namespace {

using Fields = EditorProductFields;

const char* at(const loadrecords::EditorProductRecord& record, std::size_t offset)
{
    return reinterpret_cast<const char*>(record.bytes().data() + offset);
}

void freeAll(std::array<CInnerType::PictureSet, 2>& sets)
{
    for (CInnerType::PictureSet& set : sets)
        for (std::unique_ptr<CachedPicture>& picture : set)
            picture.reset();
}

} // namespace

CInnerType::CInnerType(const loadrecords::EditorProductRecord& source, const InnerTypeSettings& settings,
                       int32_t number)
    : record(source), productNumber(number)
{
    // The derivations read the member record, not the source argument, so it has to be initialised
    // before this body runs.
    name = platform::text::toLowerAscii(FixedFieldText(at(record, Fields::kCode), 12));
    deriveLabel(settings.labelLength);
    colour = record.longAt(Fields::kColour);
    length = settings.toInternal(record.single(Fields::kLength));
    width = settings.toInternal(record.single(Fields::kWidth));
    height = settings.toInternal(record.single(Fields::kHeight));
    weight = record.single(Fields::kWeight);
    controlFace = record.integer(Fields::kControlFace);
    deriveStyle();
}

// Written out because the picture sets hold unique_ptr and can't be copied; the copy starts with
// empty sets. A new field must be added to this list, or copies will silently lose it.
CInnerType::CInnerType(const CInnerType& o)
    : record(o.record), rules(o.rules), workingValues(o.workingValues), productNumber(o.productNumber),
      name(o.name), label(o.label), colour(o.colour), secondColour(o.secondColour), length(o.length),
      width(o.width), height(o.height), controlFace(o.controlFace), style(o.style), count1(o.count1),
      count2(o.count2), count3(o.count3), wallPercent(o.wallPercent), baseCode(o.baseCode),
      layersPerLoad(o.layersPerLoad), weight(o.weight), pictureState(o.pictureState), childLoad(o.childLoad)
{
}

// The first word within the label length of the text at 77; else the number
// text at 14, two characters when the second is neither blank nor NUL.
void CInnerType::deriveLabel(int labelLength)
{
    // The window counts from the start of the text, leading blanks included: with length 5, "  AB
    // CD" gives "AB". A length of 0 goes straight to the number text.
    const int window = std::clamp(labelLength, 0, kMaxLabel);
    const char* text = at(record, Fields::kLabel);
    int i = 0;
    while (i < window && text[i] == ' ')
        ++i;
    int end = i;
    while (end < window && text[end] != ' ' && text[end] != '\0')
        ++end;
    if (end > i) {
        label.assign(text + i, std::size_t(end - i));
        return;
    }
    const char* number = at(record, Fields::kNumberText);
    const bool two = number[1] != ' ' && number[1] != '\0';
    label = FixedFieldText(number, two ? 2 : 1);
}

// Cuts the style code at fixed positions, and the digits after the first three are read
// differently from style 300 upwards. "200040302" gives style 200 and counts 4, 3 and 2. Members
// of the branch not taken keep their initial values.
void CInnerType::deriveStyle()
{
    const char* code = at(record, Fields::kStyleCode);
    auto number = [code](std::size_t from, std::size_t n) { return FixedFieldNumber(code + from, n); };
    style = number(0, 3);
    secondColour = number(9, 3);
    baseCode = number(15, 1);
    if (style < 300) {
        count1 = number(3, 2);
        count2 = number(5, 2);
        count3 = number(7, 2);
        wallPercent = number(12, 3);
    } else {
        layersPerLoad = number(6, 3);
    }
}

// Empties the entries but keeps the arrays, so the sets can be filled again.
void CInnerType::FreePlanImages()
{
    freeAll(planImages);
}

void CInnerType::FreeMainImages()
{
    freeAll(mainImages);
}

} // namespace loadedit
