/*
 * Holds the rules that depend on the product type: the entries of the type list, the state of the
 * dialog's controls, the orientation codes and the fit into a vehicle. ProductTypes fills the
 * shared calc list along with the texts it returns, and script names are later looked up in that
 * shared list. From a list index and its text familyOf derives a family, whose number picks the
 * column of the control table that applyTypeColumn carries out. Orientation codes run from 3 to 9,
 * with 0 for no box ticked.
 */
#include "products/producttypes.h"

#include "calc/shapescripts.h"

#include "common/phrases.h"

#include <QString>

namespace products {

namespace {

using A = Action;
constexpr Cell keep{};
constexpr Cell show{A::Show};
constexpr Cell hide{A::Hide};
constexpr Cell on{A::Enable};
constexpr Cell off{A::Disable};
constexpr Cell cap(int phrase)
{
    return {A::Caption, phrase};
}

// Tray and case script lists of calc::shapeScriptLists().
constexpr std::size_t kTrayScripts = 3, kCaseScripts = 4;
constexpr int16_t kCaseScriptKind = 16;
// The position of a phrase is the type index that the rest of the code branches on: 0 to 2 are
// boxes, 3 the tray and 5 to 8 the layered types. Reordering the phrases would give a type another
// type's caption; the script names follow from index 10.
constexpr std::array<int, 10> kTypePhrases = {787, 788, 789, 5604, 4041, 2676, 3371, 3372, 3373, 3458};

bool sameWithoutCase(const std::string& a, const std::string& b)
{
    // Latin-1 turns each byte into one character, so names compare without a decoding error.
    // Display.nsf equals DISPLAY.NSF, but blanks count, so callers pass trimmed text if blanks may
    // occur.
    return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

// Changes only the fields its action names. Show, for example, leaves enabled and checked as an
// earlier type set them.
void apply(ControlState& s, const Cell& cell, bool hasArrangement, bool layersShown)
{
    switch (cell.action) {
    case A::Keep: break;
    case A::Show: s.visible = true; break;
    case A::Hide: s.visible = false; break;
    case A::Enable: s.enabled = true; break;
    case A::Disable: s.enabled = false; break;
    case A::ShowEnabled: s.visible = s.enabled = true; break;
    case A::ShowDisabled:
        s.visible = true;
        s.enabled = false;
        break;
    case A::ShowDisabledOff:
        s.visible = true;
        s.enabled = false;
        s.checked = false;
        break;
    case A::ShowEnabledOn: s.visible = s.enabled = s.checked = true; break;
    case A::ShowEnabledUnlessArranged:
        s.visible = true;
        // An arrangement fixes the number of pieces, so the field can be seen but not typed into
        // while one exists.
        s.enabled = !hasArrangement;
        break;
    case A::ShowLayerDisplay:
        s.visible = true;
        s.checked = layersShown;
        break;
    case A::Caption: s.caption = cell.phrase; break;
    }
}

} // namespace

bool isLayeredType(int type)
{
    return type >= 5 && type <= 8;
}

// Each row has seven cells in the order of TypeFamily, because applyTypeColumn uses the family's
// number as the cell index. A new family needs a cell in every row, at the same place.
const std::vector<TypeRow>& typeChangeTable()
{
    // Columns: box 0-2, tray, cylinder, layered 5-8, pallet-load object, case script, V-tray script.
    static const Cell se{A::ShowEnabled}, sdo{A::ShowDisabledOff}, seo{A::ShowEnabledOn};
    static const Cell pieces{A::ShowEnabledUnlessArranged};
    static const std::vector<TypeRow> table = {
        {Control::LengthField, {show, show, hide, show, keep, show, show}},
        {Control::DimsCaption, {cap(3418), cap(3418), cap(3418), cap(3456), keep, cap(3418), cap(3418)}},
        {Control::WidthCaption, {cap(555), cap(555), cap(4451), cap(555), keep, cap(555), cap(555)}},
        {Control::TrayWallRow, {hide, show, hide, hide, keep, hide, show}},
        {Control::PalletWeight, {hide, hide, hide, hide, keep, hide, hide}},
        {Control::LayerRows, {hide, hide, hide, se, keep, hide, hide}},
        {Control::FillWizButton, {on, on, off, off, keep, on, on}},
        {Control::ColourButton, {on, on, on, on, keep, on, on}},
        {Control::ControlFaceButton, {on, on, off, off, keep, on, on}},
        {Control::PalletInfoMenu, {off, off, off, off, keep, off, off}},
        {Control::ImageMenu, {on, on, on, off, keep, on, on}},
        {Control::FillWizMenus, {on, on, off, off, keep, on, on}},
        {Control::Orient0, {se, se, hide, sdo, sdo, se, se}},
        {Control::Orient1, {se, se, hide, sdo, sdo, se, se}},
        {Control::Orient2, {se, se, hide, seo, seo, se, se}},
        {Control::Orient3, {hide, hide, show, hide, hide, hide, hide}},
        {Control::Orient4, {hide, hide, show, hide, hide, hide, hide}},
        {Control::ShowLayers, {hide, hide, hide, {A::ShowLayerDisplay}, keep, hide, hide}},
        {Control::Pieces, {pieces, pieces, hide, se, {A::ShowDisabled}, pieces, pieces}},
    };
    return table;
}

// Cells that say keep leave their control alone, so for a pallet-load object most controls go on
// showing what the previously applied family left there.
void applyTypeColumn(ControlStates& states, TypeFamily family, bool hasArrangement, bool layersShown)
{
    const auto column = static_cast<std::size_t>(family);
    for (const TypeRow& row : typeChangeTable())
        apply(stateOf(states, row.control), row.cells[column], hasArrangement, layersShown);
}

std::vector<std::string> ProductTypes()
{
    std::size_t scripts = 0;
    for (const auto& list : calc::shapeScriptLists())
        scripts += list.size();
    // Starts from blank entries, so a second call does not pile scripts up. The first three slots
    // are no scripts: five scripts in all lists together make eight slots.
    calc::ProductTypeList().assign(scripts + 3, {});
    calc::FillShapeProductTypes(3, false);

    std::vector<std::string> entries;
    for (int phrase : kTypePhrases)
        entries.push_back(common::GetPhrase(phrase));
    // Only tray and case scripts are offered, trays first. An entry's place in the dialog
    // therefore differs from its place in the calc list, which is why scripts are looked up by
    // file name.
    for (std::size_t list : {kTrayScripts, kCaseScripts})
        for (const calc::ShapeScript& script : calc::shapeScriptLists()[list])
            entries.push_back(script.FileName);
    return entries;
}

// Fixed types are decided by the index alone; the text matters only for entries beyond them. An
// index of -1, as a combo box without a selection gives, counts as a box.
TypeFamily familyOf(int index, const std::string& listText)
{
    if (index <= 2)
        return TypeFamily::Box;
    if (index == 3)
        return TypeFamily::Tray;
    if (index == kCylinderType)
        return TypeFamily::Cylinder;
    if (isLayeredType(index))
        return TypeFamily::Layered;
    if (index == kPalletLoadObjectType)
        return TypeFamily::PalletLoadObject;
    const int entry = FindScriptTypeIndex(listText);
    const bool caseScript =
        entry >= 0 && calc::ProductTypeList()[static_cast<std::size_t>(entry)].Kind == kCaseScriptKind;
    // A name that is not found also ends up as a tray script, since only a found entry of the case
    // kind gives the other answer.
    return caseScript ? TypeFamily::CaseScript : TypeFamily::TrayScript;
}

// The result indexes calc::ProductTypeList(), not the dialog's list. It is -1 when nothing
// matches, which callers must test before indexing.
int FindScriptTypeIndex(const std::string& fileName)
{
    const auto& list = calc::ProductTypeList();
    for (std::size_t i = 3; i < list.size(); ++i)
        if (sameWithoutCase(list[i].FileName, fileName))
            return static_cast<int>(i);
    return -1;
}

// Pairs are tested before single boxes; otherwise length and width together would give 4 instead
// of 7. Length and height give 8, and no tick at all gives 0.
int16_t GetOrientCode(int type, const OrientChecks& c)
{
    // Cylinders use only the last two boxes: width gives 5, height 3, both 9.
    if (type == kCylinderType)
        return c[3] && c[4] ? 9 : c[3] ? 5 : c[4] ? 3 : 0;
    if (c[0] && c[1] && c[2])
        return 9;
    if (c[0] && c[1])
        return 7;
    if (c[0] && c[2])
        return 8;
    if (c[1] && c[2])
        return 6;
    return c[0] ? 4 : c[1] ? 5 : c[2] ? 3 : 0;
}

void SetOrientChecks(int16_t code, OrientChecks& checks)
{
    // Length, width, height, then the cylinder's width and height boxes.
    static constexpr std::array<OrientChecks, 7> kByCode = {{
        {false, false, true, false, true}, // 3
        {true, false, false, true, false}, // 4
        {false, true, false, true, false}, // 5
        {false, true, true, true, true}, // 6
        {true, true, false, true, false}, // 7
        {true, false, true, true, true}, // 8
        {true, true, true, true, true}, // 9
    }};
    // Other codes, 0 among them, leave the boxes as they are. The two cylinder columns hold less
    // than the code: for a cylinder GetOrientCode turns 4 or 7 back into 5, and 6 or 8 into 9.
    if (code >= 3 && code <= 9)
        checks = kByCode[static_cast<std::size_t>(code - 3)];
}

// Tests one piece on its own, with all sizes in the same unit. It tries each side the code lets
// stand vertical and lays the other two on the floor either way round; an exact fit counts.
bool ProductFitsVehicle(float length, float width, float height, float vehicleLength, float vehicleWidth,
                        float vehicleHeight, int16_t orientCode)
{
    // Per code: may the length, the width, the height stand vertical.
    static constexpr std::array<std::array<bool, 3>, 7> kVertical = {{
        {false, false, true},
        {true, false, false},
        {false, true, false},
        {false, true, true},
        {true, true, false},
        {true, false, true},
        {true, true, true},
    }};
    if (orientCode < 3 || orientCode > 9)
        return false;
    const std::array<float, 3> d = {length, width, height};
    const auto& allowed = kVertical[static_cast<std::size_t>(orientCode - 3)];
    for (std::size_t up = 0; up < 3; ++up) {
        if (!allowed[up] || d[up] > vehicleHeight)
            continue;
        // The remainder picks the two sides that are not vertical. With code 3 a piece of 1200 x
        // 800 x 1000 stands on its base, so 1200 and 800 go on the floor; a vehicle of 2400 x 1000
        // x 1100 takes it. Code 4 would stand 1200 upright, above 1100, and fail.
        const float a = d[(up + 1) % 3], b = d[(up + 2) % 3];
        if ((a <= vehicleLength && b <= vehicleWidth) || (b <= vehicleLength && a <= vehicleWidth))
            return true;
    }
    return false;
}

} // namespace products
