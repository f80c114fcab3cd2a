/*
 * Brings the kernel model of one product into line with its input records and hands back the outer
 * to draw. A rebuild first settles the record's type from a chosen script, then either refreshes
 * an exported outer in place or builds the model anew and puts the old outer's image back on it.
 * Record indexes start at 0 while product keys start at 1. The last two functions work on
 * pallet-load builds and arrangements, which they find by numbered keys.
 */
#include "products/productpreview.h"

#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include "calc/shapescripts.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "products/producttypes.h"

#include "platform/text.h"

#include <initializer_list>

namespace products {

namespace {

using namespace common;

// Record product types (ProductShapeRecord) whose builders keep an image, with
// the kinds (9065) of old outers whose image they keep.
bool keepsImage(int16_t productType, int16_t oldKind)
{
    // Compares with the kind on the old outer, not with a record type. The two differ by one for
    // boxes and trays: refreshExported writes record type 0 as kind 1 and type 3 as kind 4, and a
    // cylinder, type 4, as kind 100.
    auto among = [oldKind](std::initializer_list<int16_t> kinds) {
        for (int16_t k : kinds)
            if (k == oldKind)
                return true;
        return false;
    };
    if (productType == 4)
        return oldKind == 100;
    const bool boxOrScript = (productType >= 0 && productType <= 3) || productType == 100 || productType == 101;
    return boxOrScript && among({1, 2, 3, 4, 301, 302});
}

bool reusesExported(int16_t productType)
{
    // Matches the types refreshExported can describe: 4 takes its diameter branch, 0 to 3 the
    // other one. A type added here needs a branch there.
    return productType >= 0 && productType <= 4;
}

// The size, kind and the settings every product outer has, on an exported outer.
void refreshExported(GkHandle outer, int i)
{
    const int16_t type = planner::shapeRecord(i).ProductType;
    const planner::ProductSize size = planner::InputSize(planner::productRecord(i));
    SetWordProp(outer, PropLevel, 650);
    SetWordProp(outer, PropFlag3238, 1);
    SetWordProp(outer, PropFlag3240, 1);
    SetWordProp(outer, PropShowContent, 0);
    planner::WriteStatedSize(outer, size.Length, size.Width, size.Height);
    if (type == 4) {
        // A cylinder's diameter is held in Width, so Length plays no part in either end's
        // diameter.
        const double diameter = size.Width * planner::programUnits().LengthScale;
        SetDoubleProp(outer, PropTopDiameter, diameter);
        SetDoubleProp(outer, PropBottomDiameter, diameter);
        SetWordProp(outer, PropProductType, 100);
        // Leaves here so that kind 100 is not overwritten with type + 1, which would be 5.
        return;
    }
    RemoveProp(outer, PropShowFaces);
    SetWordProp(outer, PropProductType, static_cast<int16_t>(type + 1));
    for (uint16_t face = 1; face < 6; ++face)
        SetWordProp(outer, static_cast<uint16_t>(PropShowFaceA + face), 1);
}

constexpr int16_t kTrayScriptKind = 15, kCaseScriptKind = 16;

// Puts the script's record type and name into the shape record; false when the
// name is no known tray or case script.
bool takeScript(int i, const std::string& listText)
{
    // The trimmed name is used for the search, the message and the record alike, so blanks around
    // the list text do no harm.
    const std::string name = platform::text::trim(listText);
    const int index = FindScriptTypeIndex(name);
    if (index < 0) {
        BeepMsgBox(GetPhrase(1086) + " ( " + name + " ) " + GetPhrase(3318), MB_OK, MB_ICONCRITICAL, GetPhrase(2643));
        return false;
    }
    const int16_t kind = calc::ProductTypeList()[static_cast<std::size_t>(index)].Kind;
    // A known script of another kind is refused without a message; the box above is only for names
    // that are not found.
    if (kind != kTrayScriptKind && kind != kCaseScriptKind)
        return false;
    // The record is touched only after both checks, so a refused script leaves its type and script
    // name as they were.
    auto& shape = planner::shapeRecord(i);
    shape.ProductType = kind == kTrayScriptKind ? 100 : 101;
    shape.ShapeScript = name;
    return true;
}

} // namespace

// Returns 0 when the list text names no usable script; otherwise the outer found under the
// product's key after the refresh or build.
GkHandle RebuildProductForPreview(int i, int listType, const std::string& listText)
{
    // A pallet-load object is rebuilt from its build by the dialog; a size or an
    // image reaching here sends it to the script builders, which tell the type
    // is no script.
    if (listType >= kPalletLoadObjectType && !takeScript(i, listText))
        return 0;
    const std::string key = planner::ProductKey(i + 1);
    // Read after takeScript, which may just have changed the type to 100 or 101.
    const int16_t type = planner::shapeRecord(i).ProductType;
    const GkHandle old = FindOuterByKey(key);
    FaceAppearance kept;
    bool keep = false;
    // The image has to be copied from the old outer before BuildProductModel runs, because
    // afterwards the key is looked up afresh and may lead to another outer.
    if (old > 0) {
        keep = keepsImage(type, GetWordProp(old, PropProductType));
        if (keep)
            GetFaceColours(old, kept);
        if (reusesExported(type) && GetWordProp(old, PropExported) != 0) {
            refreshExported(old, i);
            return old;
        }
    }
    planner::BuildProductModel(i);
    const GkHandle outer = FindOuterByKey(key);
    if (outer > 0 && type == 101)
        SetStringProp(outer, PropShapePath, pathTable().CaseShapesFolder);
    // Colours go back only together with an image name; an old outer without one leaves the new
    // outer as the builder coloured it.
    if (outer > 0 && keep && !platform::text::trim(kept.imageFile).empty())
        SetFaceColours(outer, kept);
    return outer;
}

void RefreshPalletLoadDSH(GkHandle, int n)
{
    for (const char* part : {"PP1", "A1", "SP1"}) {
        const GkHandle outer = FindOuterByKey(planner::NumberedKey("nqBuild", n, part));
        if (outer <= 0)
            continue;
        // Style and file are read before the properties are cleared, as both are needed to wrap
        // the image again. An outer without a file name ends with style 0 and no image properties.
        const int16_t style = GetWordProp(outer, PropFaceStyle);
        const std::string file = GetStringProp(outer, PropImageFile);
        SetWordProp(outer, PropFaceStyle, 0);
        RemoveProp(outer, PropImageFile);
        RemoveProp(outer, PropImageMode);
        if (platform::text::trim(file).empty())
            continue;
        GkOuterSetImageWrap(outer, file.c_str(), 2);
        SetWordProp(outer, PropFaceStyle, style);
    }
}

// Multiplies the counts along the three axes, so 4 by 3 by 2 gives 24. Without an arrangement for
// n the answer is 0.
int16_t getNoPieces(int n)
{
    const GkHandle arrangement = FindOuterByKey(planner::NumberedKey("nqAZQ", n));
    if (arrangement <= 0)
        return 0;
    const long pieces = static_cast<long>(GetWordProp(arrangement, common::PropArrangementX)) * GetWordProp(arrangement, common::PropArrangementY) *
        GetWordProp(arrangement, common::PropArrangementZ);
    return static_cast<int16_t>(pieces);
}

} // namespace products
