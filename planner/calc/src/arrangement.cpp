/*
 * Builds the arrangement of primary packs inside a product's case: an outer keyed by product
 * number, holding pack instances and, by divider type, divider boxes. A rebuild first resolves the
 * pack shape, copies the case size to the arrangement and removes the old instances and dividers.
 * It then reads the stored settings, divides the case into cells, makes pack and dividers to fit
 * them and places both layer by layer. The outers are found by key at each step, so an object
 * carries little more than the product number, the cached case sizes and the pack's sides. Sizes
 * are in millimetres.
 */
#include "calc/arrangement.h"

#include "calc/shapescripts.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/shapetemplates.h"

#include "loadrecords/records.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace calc {

namespace {

using namespace common;

// Entries 0 to 2 of the pack type list stand for the box, the cone and the trapezoid, whose kinds
// are 1 to 3. Script shapes have kinds above 10.
constexpr int kFirstScriptEntry = 3;

// Which own side (0 L, 1 W, 2 H) lies along x, y and z; codes pair up (0 and 2, ...).
struct Orientation {
    int16_t code;
    std::array<int, 3> sideAlong;
};
constexpr std::array<Orientation, 6> kOrientations = {{
    {0, {0, 1, 2}},
    {1, {1, 0, 2}},
    {12, {0, 2, 1}},
    {13, {2, 0, 1}},
    {16, {2, 1, 0}},
    {17, {1, 2, 0}},
}};

// Codes 0 to 3 and 12 to 19 are found, for example 15 through the row of 13. Another code gives
// null, which the callers must test.
const Orientation* orientationOf(int16_t code)
{
    for (const Orientation& o : kOrientations)
        if (o.code == code || o.code + 2 == code)
            return &o;
    return nullptr;
}

// The divider-type table. An allowance is so many calipers along an axis; NMinus1
// is one caliper fewer than the count along that axis.
enum class Allow : int8_t { None, One, Two, Three, NMinus1 };
// A divider side: the caliper, a cell or the case along an axis, or the
// special sizes of types 5 to 7 and 13.
enum class Side : int8_t { Cal, CellX, CellY, CellZ, CaseX, CaseY, CaseYLess2, CellXHalf, CellXRestAndTwoCal,
                           CellYHalf, CellYRest };
struct DividerSize {
    bool sized = false; // false: the kernel's default box, never placed
    std::array<Side, 3> sides{};
};
enum class Faces : int8_t { None, AllButAF, BD, CE, All };
struct DividerType {
    std::array<Allow, 3> allowance;
    Faces faces;
    std::array<DividerSize, 3> dividers;
};

// The x partition is one cell deep and stands between two packs of a row, while the y partition
// runs the whole case length between two rows. So the two never cross, and the x partition is
// placed anew in each row.
constexpr DividerSize kPartitionX{true, {Side::Cal, Side::CellY, Side::CellZ}};
constexpr DividerSize kPartitionY{true, {Side::CaseX, Side::Cal, Side::CellZ}};
constexpr DividerSize kLayerPad{true, {Side::CaseX, Side::CaseY, Side::Cal}};
constexpr DividerSize kSleeveX{true, {Side::Cal, Side::CaseYLess2, Side::CellZ}};
constexpr DividerSize kFullX{true, {Side::Cal, Side::CaseY, Side::CellZ}};
constexpr DividerSize kDefault{};
constexpr std::array<DividerSize, 3> kGrid{kPartitionX, kPartitionY, kLayerPad};

// The row index is the divider type. With a caliper of 3 and 4 by 3 packs, type 2 takes 9 from the
// length and 6 from the width. A row only reserves room and sizes the boxes; where they stand is
// decided in placeArrangement, so the two must be changed together.
constexpr std::array<DividerType, kDividerTypes> kDividerTable = {{
    {{Allow::None, Allow::None, Allow::None}, Faces::None, {kDefault, kDefault, kDefault}},
    {{Allow::None, Allow::None, Allow::NMinus1}, Faces::None, kGrid},
    {{Allow::NMinus1, Allow::NMinus1, Allow::None}, Faces::None, kGrid},
    {{Allow::NMinus1, Allow::NMinus1, Allow::NMinus1}, Faces::None, kGrid},
    {{Allow::Two, Allow::Two, Allow::None}, Faces::AllButAF, kGrid},
    {{Allow::One, Allow::Two, Allow::None}, Faces::BD, {kSleeveX, kDefault, kDefault}},
    {{Allow::Three, Allow::Two, Allow::None},
     Faces::CE,
     {DividerSize{true, {Side::CellXHalf, Side::Cal, Side::CellZ}},
      DividerSize{true, {Side::CellXRestAndTwoCal, Side::Cal, Side::CellZ}},
      DividerSize{true, {Side::Cal, Side::CaseY, Side::CellZ}}}},
    {{Allow::Three, Allow::Two, Allow::None}, Faces::AllButAF, {kSleeveX, kDefault, kDefault}},
    {{Allow::One, Allow::None, Allow::None}, Faces::None, {kFullX, kDefault, kDefault}},
    {{Allow::None, Allow::One, Allow::None}, Faces::None, {kPartitionY, kDefault, kDefault}},
    {{Allow::None, Allow::None, Allow::One}, Faces::None, {kLayerPad, kDefault, kDefault}},
    {{Allow::NMinus1, Allow::None, Allow::None}, Faces::None, {kFullX, kDefault, kDefault}},
    {{Allow::None, Allow::NMinus1, Allow::None}, Faces::None, {kPartitionY, kDefault, kDefault}},
    {{Allow::Two, Allow::One, Allow::None},
     Faces::None,
     {DividerSize{true, {Side::Cal, Side::CellYHalf, Side::CellZ}}, kPartitionY,
      DividerSize{true, {Side::Cal, Side::CellYRest, Side::CellZ}}}},
    {{Allow::Two, Allow::Two, Allow::Two}, Faces::All, {kDefault, kDefault, kDefault}},
}};

// A type outside the table takes the nearest row: a negative one row 0, one too large the last
// row. This keeps a stored value from reading past the table.
const DividerType& dividerRow(int16_t type)
{
    return kDividerTable[static_cast<std::size_t>(std::clamp<int16_t>(type, 0, kDividerTypes - 1))];
}

// Halves go to the even neighbour (the default rounding mode).
double halfEven(double value)
{
    // Under that mode 2.5 becomes 2 and 3.5 becomes 4, where std::round would give 3 and 4.
    return std::nearbyint(value);
}

// The result is in the caliper's own unit; the caller converts it. With a count of 1, NMinus1
// gives 0, as there is no gap to fill.
double allowance(Allow allow, double caliper, int16_t count)
{
    switch (allow) {
    case Allow::One: return caliper;
    case Allow::Two: return 2 * caliper;
    case Allow::Three: return 3 * caliper;
    case Allow::NMinus1: return caliper * (count - 1);
    default: return 0;
    }
}

// The sizes divider sides are made of, in millimetres.
struct Measures {
    std::array<double, 3> cells;
    double caseX, caseY, caliperMm;
    // Truncated, so 3.5 gives 3. placeArrangement truncates its step in the same way, so a divider
    // is as thick as the gap left for it.
    int p; // the caliper in whole millimetres
    int16_t nx, ny;
};

double sideLength(Side side, const Measures& m)
{
    switch (side) {
    case Side::Cal: return m.p;
    case Side::CellX: return m.cells[0];
    case Side::CellY: return m.cells[1];
    case Side::CellZ: return m.cells[2];
    case Side::CaseX: return m.caseX;
    case Side::CaseY: return m.caseY;
    case Side::CaseYLess2: return m.caseY - 2;
    // The integer division leaves an odd pack to the other part: with nx = 5 this part spans 2
    // cells and the rest 3, so together they cover the row.
    case Side::CellXHalf: return m.cells[0] * (m.nx / 2);
    case Side::CellXRestAndTwoCal: return m.cells[0] * (m.nx - m.nx / 2) + 2 * m.caliperMm;
    case Side::CellYHalf: return m.cells[1] * (m.ny / 2);
    case Side::CellYRest: return m.cells[1] * (m.ny - m.ny / 2);
    }
    return 0;
}

// Counts serve as divisors and loop limits, so a stored 0 or a negative count must not get
// through.
int16_t atLeastOne(int16_t count)
{
    return count < 1 ? 1 : count;
}

bool inputInInches()
{
    return loadrecords::loadRecords().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1) == "E";
}

ArrangementWizard& installedWizard()
{
    // Made on first use and empty until setArrangementWizard puts one in, so callers test it
    // before calling it.
    static ArrangementWizard wizard;
    return wizard;
}

std::string shapeFolderOf(int16_t kind)
{
    const PathTable& p = pathTable();
    switch (kind) {
    case 11: return p.BagShapesFolder;
    case 12: return p.BottleShapesFolder;
    case 13: return p.RectBottleShapesFolder;
    case 14: return p.GableShapesFolder;
    case 15: return p.TrayShapesFolder;
    case 16: return p.CaseShapesFolder;
    case 17: return p.OvalShapesFolder;
    default: return {};
    }
}

// Kinds 15 and 16 have a shape folder but no outer here, so they give 0 and CreateShape fails for
// them.
GkHandle newOuterOfKind(int16_t kind)
{
    switch (kind) {
    case 11:
    case 14: return GkLoadNewBagOuter(currentLoad());
    case 12: return GkLoadNewBottleOuter(currentLoad());
    case 13: return GkLoadNewOffTrapOuter(currentLoad());
    case 17: return GkLoadNewOffEllipticBottleOuter(currentLoad());
    default: return 0;
    }
}

// Finds the built-in script by file name, ignoring case. Null means that the kind has no script
// list or that the list lacks the name.
const ShapeScript* scriptOf(int16_t kind, const std::string& fileName)
{
    const int list = ShapeListOfType(kind - 10);
    if (list < 0)
        return nullptr;
    const std::string wanted = platform::text::toLowerAscii(fileName);
    for (const ShapeScript& s : shapeScriptLists()[static_cast<std::size_t>(list)])
        if (platform::text::toLowerAscii(s.FileName) == wanted)
            return &s;
    return nullptr;
}

// The list entry of a script file name, from entry 3 on; -1 when none.
int16_t packTypeOfFile(const std::string& fileName)
{
    const auto& list = PrimaryPackTypeList();
    const std::string wanted = platform::text::toUpperAscii(platform::text::trim(fileName));
    // A blank name must not match, since a list entry may have a blank file name too.
    for (std::size_t i = kFirstScriptEntry; i < list.size(); ++i)
        if (!wanted.empty() && platform::text::toUpperAscii(list[i].FileName) == wanted)
            return static_cast<int16_t>(i);
    return -1;
}

void setWord(GkHandle h, uint16_t id, int value)
{
    SetWordProp(h, id, static_cast<int16_t>(value));
}

void setSize(GkHandle h, double x, double y, double z)
{
    SetDoubleProp(h, PropLength, x);
    SetDoubleProp(h, PropWidth, y);
    SetDoubleProp(h, PropHeight, z);
}

// A handle that is not above 0 is skipped without a word. The caller still advances its position,
// so a missing divider leaves its gap and the packs stay where they belong.
void place(GkHandle arrangement, GkHandle item, int32_t x, int32_t y, int32_t z, int16_t orientation)
{
    if (item > 0)
        GkOuterNewInner(arrangement, x, y, z, orientation, item);
}

} // namespace

// Turns the pack's own sides into its extents along x, y and z. For a 50 x 40 x 30 pack, code 13
// lays the height along x, the length along y and the width along z: 30, 50, 40. An unknown code
// gives three zeros.
std::array<double, 3> PackExtents(double l, double w, double h, int16_t code)
{
    const Orientation* o = orientationOf(code);
    if (!o)
        return {0, 0, 0};
    const std::array<double, 3> own{l, w, h};
    return {own[static_cast<std::size_t>(o->sideAlong[0])], own[static_cast<std::size_t>(o->sideAlong[1])],
            own[static_cast<std::size_t>(o->sideAlong[2])]};
}

// The inverse of PackExtents: extents 30, 50, 40 under code 13 give back the sides 50, 40, 30. The
// index is on the left side here, as each extent is put back to the side that lies along its axis.
std::array<double, 3> PackSides(double x, double y, double z, int16_t code)
{
    const Orientation* o = orientationOf(code);
    if (!o)
        return {0, 0, 0};
    const std::array<double, 3> along{x, y, z};
    std::array<double, 3> own{};
    for (std::size_t axis = 0; axis < 3; ++axis)
        own[static_cast<std::size_t>(o->sideAlong[axis])] = along[axis];
    return own;
}

int PackSideAlong(int axis, int16_t code)
{
    const Orientation* o = orientationOf(code);
    return o && axis >= 0 && axis < 3 ? o->sideAlong[static_cast<std::size_t>(axis)] : -1;
}

// Each count is followed by the phrase for the pack side along that axis, phrases 5196 to 5198 for
// length, width and height. An unknown orientation leaves the counts without letters.
std::string ArrangementText(int16_t nx, int16_t ny, int16_t nz, int16_t code)
{
    auto letter = [code](int axis) {
        const int side = PackSideAlong(axis, code);
        return side < 0 ? std::string() : GetPhrase(5196 + side);
    };
    return std::to_string(nx) + letter(0) + " x " + std::to_string(ny) + letter(1) + " x " + std::to_string(nz) +
        letter(2);
}

// The number is set right-aligned in five places to keep the columns: n = 3 gives "  108".
std::string ArrangementObjectRecord(int n)
{
    char code[16];
    std::snprintf(code, sizeof code, "%5d", 105 + n);
    return std::string("    45   15   30    5    0    0    0") + code +
        "    1    0    0    0    0    0    0    0    0    0    0    0";
}

// The previous wizard is handed back so that a caller can install its own for a while and then
// restore the old one.
ArrangementWizard setArrangementWizard(ArrangementWizard wizard)
{
    ArrangementWizard previous = std::move(installedWizard());
    installedWizard() = std::move(wizard);
    return previous;
}

// ---- keys and handles

void nqArrangeWizZQ::setProduct(uint8_t n)
{
    // Both numbers are set together and the cached sizes dropped, since they belong to the former
    // case. Only moveArrangement lets the two numbers differ, for the length of a rename.
    m_product = n;
    m_caseProduct = n;
    m_case.fill(0);
}

std::string nqArrangeWizZQ::getAbyName() const
{
    // to_string widens the byte to an int, so product 7 gives "nqAZQ7" and not a character.
    return "nqAZQ" + std::to_string(m_product);
}
std::string nqArrangeWizZQ::getPPbyName() const
{
    return "nqPPZQ" + std::to_string(m_product);
}
std::string nqArrangeWizZQ::getADivName() const
{
    return "nqAZQDiv" + std::to_string(m_product);
}
std::string nqArrangeWizZQ::getSPbyName() const
{
    return "nqInputBox" + std::to_string(m_caseProduct);
}
GkHandle nqArrangeWizZQ::getAbyHnd() const
{
    return m_product ? FindOuterByKey(getAbyName()) : 0;
}
GkHandle nqArrangeWizZQ::getPPbyHnd() const
{
    return m_product ? FindOuterByKey(getPPbyName()) : 0;
}
GkHandle nqArrangeWizZQ::getSPbyHnd() const
{
    return m_caseProduct ? FindOuterByKey(getSPbyName()) : 0;
}
GkHandle nqArrangeWizZQ::getDivider(int i) const
{
    // The divider's number follows the product's, so divider 2 of product 5 has the key
    // "nqAZQDiv52". Without a product the handle is 0, as with the other look-ups.
    return m_product ? FindOuterByKey(getADivName() + std::to_string(i)) : 0;
}

double nqArrangeWizZQ::caseSize(int i)
{
    // Zero marks a size not read yet. A case whose size really is 0 is therefore read again at
    // each call, with the same result.
    auto& cached = m_case[static_cast<std::size_t>(i)];
    if (cached == 0)
        cached = GetDoubleProp(getSPbyHnd(), static_cast<uint16_t>(PropLength + i));
    return cached;
}

void nqArrangeWizZQ::copyCaseSize()
{
    // The cache is emptied first so that a case resized since the last build is read afresh. The
    // six properties from PropLength on are copied, and the cells are later worked out from the
    // same cached values.
    m_case.fill(0);
    const GkHandle arrangement = getAbyHnd();
    for (int i = 0; i < 6; ++i)
        SetDoubleProp(arrangement, static_cast<uint16_t>(PropLength + i), caseSize(i));
}

double nqArrangeWizZQ::unitFactor()
{
    // Only the caliper needs this factor: it is stored in the input's unit, while the case sizes
    // are used as they are.
    return inputInInches() ? 25.4 : 1;
}

void nqArrangeWizZQ::setPPDims(double length, double width, double height)
{
    m_pack = {length, width, height};
}

std::array<double, 3> nqArrangeWizZQ::getPPSize(int16_t code) const
{
    return PackExtents(m_pack[0], m_pack[1], m_pack[2], code);
}

ArrangementSettings nqArrangeWizZQ::storedSettings() const
{
    const GkHandle a = getAbyHnd();
    ArrangementSettings s;
    // Counts are raised to at least 1, but the type, orientation and caliper are passed on as
    // stored.
    s.nx = atLeastOne(GetWordProp(a, PropArrangementX));
    s.ny = atLeastOne(GetWordProp(a, PropArrangementY));
    s.nz = atLeastOne(GetWordProp(a, PropArrangementZ));
    s.orientation = GetWordProp(a, PropArrangeType);
    s.dividerType = GetWordProp(a, PropDividerType);
    s.caliper = GetDoubleProp(a, PropDividerCaliper);
    return s;
}

// ---- deleting

void nqArrangeWizZQ::deletePP()
{
    if (const GkHandle pack = getPPbyHnd(); pack > 0)
        DeleteOuterWithParts(pack);
}

void nqArrangeWizZQ::delDividersCA()
{
    for (int i = 1; i <= 3; ++i)
        if (const GkHandle divider = getDivider(i); divider > 0)
            LastKernelStatus() = GkLoadDeleteOuter(divider);
}

void nqArrangeWizZQ::deleteInners()
{
    const GkHandle arrangement = getAbyHnd();
    // Deletes from the last instance to the first, so the indices of those still to go do not
    // shift.
    for (int16_t left = GkOuterGetNumInners(arrangement); left > 0; --left)
        LastKernelStatus() = GkOuterDeleteInner(GkOuterGetInner(arrangement, left - 1));
}

void nqArrangeWizZQ::clearArrange()
{
    deletePP();
    if (const GkHandle arrangement = getAbyHnd(); arrangement > 0)
        LastKernelStatus() = GkLoadDeleteOuter(arrangement);
    delDividersCA();
}

void nqArrangeWizZQ::deleteArrangement(int iSPno)
{
    if (iSPno < 1)
        return;
    // Selecting the product moves this object to it, so it no longer stands for the product it had
    // before.
    setProduct(static_cast<uint8_t>(iSPno));
    clearArrange();
}

// ---- packs

void nqArrangeWizZQ::newPP(int16_t iShape)
{
    // An existing pack is kept whatever its shape. To change the shape, the caller must delete the
    // old pack first, or it stays under the key and is merely resized.
    if (getPPbyHnd() > 0)
        return;
    GkHandle pack = 0;
    if (iShape == 2) {
        pack = GkLoadNewConeOuter(currentLoad());
        // These sizes are only a start: setDimsCAVR sets the real ones through sizeBuiltInPack
        // straight after.
        setSize(pack, 50, 50, 30);
        SetDoubleProp(pack, PropTopDiameter, 50);
        SetDoubleProp(pack, PropBottomDiameter, 50);
        setWord(pack, PropNested, 1);
    } else if (iShape == 3) {
        pack = GkLoadNewTrapOuter(currentLoad());
        setSize(pack, 50, 40, 30);
        SetDoubleProp(pack, common::PropTopLength, 50);
        SetDoubleProp(pack, common::PropBottomLength, 25);
        SetDoubleProp(pack, common::PropTopWidth, 40);
        SetDoubleProp(pack, common::PropBottomWidth, 20);
        setWord(pack, PropNested, 1);
    } else {
        pack = GkLoadNewBoxOuter(currentLoad());
        setSize(pack, 50, 40, 30);
    }
    PrimaryPackKind() = iShape;
    SetPalletColours(pack);
    setWord(pack, PropLevel, 100);
    setWord(pack, PropFlag3238, 1);
    setWord(pack, PropFlag3240, 1);
    const auto& list = PrimaryPackTypeList();
    const auto entry = static_cast<std::size_t>(iShape - 1);
    // Falls back to the phrase for the shape while the type list is not loaded: shape 2 takes
    // entry 1 or else phrase 4041.
    SetStringProp(pack, PropName, entry < list.size() ? list[entry].DisplayName : GetPhrase(4040 + iShape - 1));
    SetStringProp(pack, PropKey, getPPbyName());
}

void nqArrangeWizZQ::sizeBuiltInPack(GkHandle pack, int16_t kind, const std::array<double, 3>& s)
{
    setSize(pack, s[0], s[1], s[2]);
    if (kind == 2) {
        // The smaller side is taken so that the round pack fits its cell both ways.
        const double d = std::min(s[0], s[1]);
        SetDoubleProp(pack, PropTopDiameter, d);
        SetDoubleProp(pack, PropBottomDiameter, d);
    } else if (kind == 3) {
        SetDoubleProp(pack, common::PropTopLength, s[0]);
        // The bottom is four fifths of the top: a 100 x 60 pack gets a bottom of 80 x 48.
        SetDoubleProp(pack, common::PropBottomLength, 0.8 * s[0]);
        SetDoubleProp(pack, common::PropTopWidth, s[1]);
        SetDoubleProp(pack, common::PropBottomWidth, 0.8 * s[1]);
    }
}

GkHandle nqArrangeWizZQ::CreateShape(double length, double width, double height, int16_t iPType)
{
    const auto& list = PrimaryPackTypeList();
    if (iPType < kFirstScriptEntry || static_cast<std::size_t>(iPType) >= list.size())
        return 0;
    // A pack already there must itself come from a listed script whose shipped file can be found;
    // otherwise nothing is made and 0 is returned. The test comes before the deletion because it
    // needs the old pack's description.
    if (const GkHandle old = getPPbyHnd(); old > 0) {
        const int16_t listed = packTypeOfFile(GetStringProp(old, PropDescription));
        if (listed < 0)
            return 0;
        const ProductTypeEntry& was = list[static_cast<std::size_t>(listed)];
        if (!platform::paths::findShipped(shapeFolderOf(was.Kind), was.FileName))
            return 0;
    }
    const ProductTypeEntry entry = list[static_cast<std::size_t>(iPType)];
    const ShapeScript* script = scriptOf(entry.Kind, entry.FileName);
    if (FindShapeInKindList(entry.Kind, entry.FileName) < 0 || !script)
        return 0;
    // Up to this point a refusal leaves the old pack in place. From here on it is gone, even when
    // no new outer can be made.
    deletePP();
    const GkHandle pack = newOuterOfKind(entry.Kind);
    if (pack <= 0)
        return 0;
    SetStringProp(pack, PropKey, getPPbyName());
    setWord(pack, PropLevel, 100);
    setWord(pack, PropFlag3238, 1);
    setWord(pack, PropFlag3240, 1);
    SetStringProp(pack, PropName, entry.DisplayName);
    // packTypeOfFile finds the shape again by this file name at the next CreateShape, so it must
    // be the name from the list.
    SetStringProp(pack, PropDescription, entry.FileName);
    SetStringProp(pack, PropShapePath, shapeFolderOf(entry.Kind));
    setSize(pack, length, width, height);
    if (entry.Kind == 12) {
        const double d = std::min(length, width);
        SetDoubleProp(pack, PropTopDiameter, d);
        SetDoubleProp(pack, PropBottomDiameter, d);
        BuildBottleFromScript(pack, *script, d, d, height);
    } else {
        for (uint16_t face = 0; face < 6; ++face)
            setWord(pack, static_cast<uint16_t>(PropShowFaceA + face), 0);
        if (entry.Kind == 13)
            BuildRectBottleFromScript(pack, *script, length, width, height);
        else if (entry.Kind == 17)
            BuildOvalBottleFromScript(pack, *script, length, width, height);
        else
            BuildBagFromScript(pack, *script, length, width, height);
    }
    // Image and colour are kept on the arrangement, not on the pack, and so outlive the pack's
    // deletion. An image goes before a colour, and a colour of 0 counts as none.
    const GkHandle arrangement = getAbyHnd();
    const std::string image = platform::text::trim(GetStringProp(arrangement, PropPackImageFile));
    int32_t colour = 0;
    if (!image.empty()) {
        LastKernelStatus() = GkOuterSetImageWrap(pack, image.c_str(), 2);
        setWord(pack, PropFaceStyle, 4);
    } else if (GkGetLong(arrangement, PropPackColor, &colour) == GK_FOUND && colour > 0) {
        SetInnerFaceColours(pack, static_cast<uint32_t>(colour));
    }
    return pack;
}

// ---- cells, faces, dividers

void nqArrangeWizZQ::setCaseFaces(int16_t dividerType)
{
    const GkHandle arrangement = getAbyHnd();
    // The six flags stand for faces A to F in order. All six are written each time, so faces shown
    // for a former divider type are hidden again.
    std::array<int, 6> shown{1, 1, 1, 1, 1, 1};
    const Faces faces = dividerRow(dividerType).faces;
    switch (faces) {
    case Faces::AllButAF: shown = {0, 1, 1, 1, 1, 0}; break;
    case Faces::BD: shown = {0, 1, 0, 1, 0, 0}; break;
    case Faces::CE: shown = {0, 0, 1, 0, 1, 0}; break;
    case Faces::All: break;
    case Faces::None: shown = {0, 0, 0, 0, 0, 0}; break;
    }
    for (std::size_t face = 0; face < 6; ++face)
        setWord(arrangement, static_cast<uint16_t>(PropShowFaceA + face), shown[face]);
    if (faces != Faces::None)
        SetDividerColour(arrangement);
}

void nqArrangeWizZQ::makeDividers(const ArrangementSettings& s, const std::array<double, 3>& cells)
{
    const double f = unitFactor();
    const Measures m{cells, caseSize(0), caseSize(1), s.caliper * f, static_cast<int>(s.caliper * f), s.nx, s.ny};
    const DividerType& row = dividerRow(s.dividerType);
    // Three boxes are made whatever the type, also those that are never placed. Each gets its key,
    // by which delDividersCA finds it later; the old ones must be gone before, or two outers would
    // share a key.
    for (std::size_t i = 0; i < 3; ++i) {
        const GkHandle divider = GkLoadNewBoxOuter(currentLoad());
        SetStringProp(divider, PropKey, getADivName() + std::to_string(i + 1));
        setWord(divider, PropLevel, 550);
        SetDividerColour(divider);
        const DividerSize& size = row.dividers[i];
        if (size.sized)
            setSize(divider, std::trunc(sideLength(size.sides[0], m)), std::trunc(sideLength(size.sides[1], m)),
                    std::trunc(sideLength(size.sides[2], m)));
    }
}

void nqArrangeWizZQ::setDimsCAVR(const ArrangementSettings& s, std::array<double, 3>& cells, GkHandle& pack,
                                 int16_t& kind, int16_t listIndex, bool reloadTypes)
{
    const double f = unitFactor();
    const DividerType& row = dividerRow(s.dividerType);
    const std::array<int16_t, 3> counts{atLeastOne(s.nx), atLeastOne(s.ny), atLeastOne(s.nz)};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // In millimetres, a 400 case with 4 packs and 3 dividers of caliper 3 gives 400 - 9 = 391,
        // and 391 / 4 = 97.75 for each cell. The cell may keep a fraction; placeArrangement cuts
        // it off.
        const double allow = halfEven(allowance(row.allowance[axis], s.caliper, counts[axis]));
        cells[axis] = halfEven(caseSize(static_cast<int>(axis)) - allow * f) / counts[axis];
    }
    // The cell is the pack's space along the axes; the orientation tells which own side of the
    // pack must take each extent.
    const std::array<double, 3> sides = PackSides(cells[0], cells[1], cells[2], s.orientation);
    pack = 0;
    // When a script shape cannot be made, a plain box takes its place. The old pack is deleted
    // first because newPP would keep it, and kind is changed for the caller as well.
    if (kind > 10) {
        pack = CreateShape(sides[0], sides[1], sides[2], listIndex);
        if (pack <= 0) {
            if (reloadTypes)
                LoadPrimaryPackTypes();
            deletePP();
            kind = 1;
        }
    }
    if (pack <= 0) {
        newPP(kind);
        pack = getPPbyHnd();
        sizeBuiltInPack(pack, kind, sides);
    }
    setPPDims(sides[0], sides[1], sides[2]);
    // For a known orientation this gives the same cells back. For an unknown one both the pack's
    // sides and the cells are 0.
    cells = getPPSize(s.orientation);
    setCaseFaces(s.dividerType);
    if (s.dividerType != 0)
        makeDividers(s, cells);
}

// ---- placement

void nqArrangeWizZQ::placeArrangement(const ArrangementSettings& s, const std::array<double, 3>& cells)
{
    // Walks layers, rows and packs with a running position and puts the dividers in between. Types
    // 0, 4 and 14 place packs only. The handles are looked up here, so pack and dividers must have
    // been made before.
    const GkHandle a = getAbyHnd(), pack = getPPbyHnd();
    const GkHandle d1 = getDivider(1), d2 = getDivider(2), d3 = getDivider(3);
    const int16_t t = s.dividerType, o = s.orientation;
    const int16_t nx = atLeastOne(s.nx), ny = atLeastOne(s.ny), nz = atLeastOne(s.nz);
    // With a count of 1 the half is 0, which the counters starting at 1 never reach, so no middle
    // divider is placed.
    const int16_t hx = nx / 2, hy = ny / 2, hz = nz / 2;
    // Positions are whole millimetres. In the example of 97.75 cells the step is 97, and four
    // packs with three gaps of 3 end at 1 + 388 + 9 = 398, still inside the 400 case.
    const auto ix = static_cast<int32_t>(cells[0]), iy = static_cast<int32_t>(cells[1]),
               iz = static_cast<int32_t>(cells[2]);
    const auto p = static_cast<int32_t>(s.caliper * unitFactor());
    const int32_t x0 = t == 13 ? 1 + p : 1, y0 = t == 6 ? 1 + p : 1;
    // These types need a step for each divider between two packs: nx = 3 runs 5 steps, with packs
    // at the odd ones and dividers at the even ones.
    const int e = (t == 2 || t == 3 || t == 11) ? nx - 1 : 0;
    int32_t z = 0;
    for (int i = 1; i <= nz; ++i) {
        int32_t y = y0;
        for (int j = 1; j <= ny; ++j) {
            int32_t x = x0;
            for (int k = 1; k <= nx + e; ++k) {
                if ((t == 2 || t == 3) && k % 2 == 0) {
                    place(a, d1, x, y, z, 0);
                    x += p;
                } else if (t == 11 && k % 2 == 0) {
                    place(a, d1, x, y0, z, 0);
                    x += p;
                } else if ((t == 5 || t == 7 || t == 8) && k == hx) {
                    place(a, pack, x, y, z, o);
                    x += ix;
                    place(a, d1, x, y0, z, 0);
                    x += p;
                } else if (t == 6 && k == hx) {
                    // Type 6 forms a Z seen from above: d2 along the front of the right part, d3
                    // across the middle and d1 behind the left part after the last row. The front
                    // pieces stand at y = 0, before the first row that y0 has moved back, and are
                    // placed with row 1 only.
                    place(a, pack, x, y, z, o);
                    x += ix;
                    if (j == 1)
                        place(a, d3, x, 0, z, 0);
                    x += p;
                    if (j == 1)
                        place(a, d2, x, 0, z, 0);
                } else {
                    // Type 13 forms an S: d1 left of the first half of the rows, d2 across the
                    // case and d3 right of the remaining rows. The packs start one caliper in to
                    // make room for d1.
                    if (t == 13 && j == 1 && k == 1)
                        place(a, d1, 1, y, z, 0);
                    place(a, pack, x, y, z, o);
                    x += ix;
                }
            }
            y += iy;
            if ((t == 9 && j == hy) || (t == 12 && j < ny)) {
                place(a, d1, x0, y, z, 0);
                y += p;
            }
            // The last row gets no partition behind it, which matches the allowance of one caliper
            // fewer than the count.
            if ((t == 2 || t == 3) && j < ny) {
                place(a, d2, x0, y, z, 0);
                y += p;
            }
            if (t == 6 && j == ny) {
                place(a, d1, x0, y, z, 0);
                y += p;
            }
            if (t == 13 && j == hy) {
                place(a, d2, 1, y, z, 0);
                y += p;
                // Here x still holds the end of the row just placed, so d3 stands directly to the
                // right of the packs; y is already past d2.
                place(a, d3, x, y, z, 0);
            }
        }
        z += iz;
        // Pads lie between layers only, never on top of the last one.
        if ((t == 1 || t == 3) && i < nz) {
            place(a, d3, x0, y0, z, 0);
            z += p;
        }
        if (t == 10 && i == hz) {
            place(a, d1, x0, y0, z, 0);
            z += p;
        }
    }
}

// ---- entry points

void nqArrangeWizZQ::resolvePackType(int16_t& listIndex, int16_t& kind)
{
    // Values 0 to 2 name a built-in shape directly. Any other value means a script shape, looked
    // up by the file name on the arrangement, because its place in the list may differ from one
    // loading to the next.
    const int16_t stored = GetWordProp(getAbyHnd(), PropPackType);
    if (stored >= 0 && stored < kFirstScriptEntry) {
        listIndex = stored;
        kind = static_cast<int16_t>(stored + 1);
        return;
    }
    if (PrimaryPackTypeList().size() <= kFirstScriptEntry)
        LoadPrimaryPackTypes();
    listIndex = packTypeOfFile(GetStringProp(getAbyHnd(), PropArrangeName));
    if (listIndex >= 0) {
        kind = PrimaryPackTypeList()[static_cast<std::size_t>(listIndex)].Kind;
        return;
    }
    // An unknown script becomes a box. The old pack must go here, as newPP would otherwise keep it
    // in place of the box.
    listIndex = 0;
    kind = 1;
    deletePP();
}

void nqArrangeWizZQ::clearForRebuild(int16_t& listIndex, int16_t& kind)
{
    // The instances go before the divider outers they were made from. The arrangement outer itself
    // stays, as it carries the settings that rebuild reads next.
    resolvePackType(listIndex, kind);
    copyCaseSize();
    deleteInners();
    delDividersCA();
}

GkHandle nqArrangeWizZQ::rebuild(int16_t listIndex, int16_t kind)
{
    const ArrangementSettings s = storedSettings();
    std::array<double, 3> cells{};
    GkHandle pack = 0;
    setDimsCAVR(s, cells, pack, kind, listIndex);
    if (pack <= 0)
        return 0;
    placeArrangement(s, cells);
    return getAbyHnd();
}

GkHandle nqArrangeWizZQ::refreshArrangement(uint8_t iSPno)
{
    setProduct(iSPno);
    if (iSPno == 0 || getSPbyHnd() <= 0 || getAbyHnd() <= 0)
        return 0;
    int16_t listIndex = 0, kind = 1;
    clearForRebuild(listIndex, kind);
    return rebuild(listIndex, kind);
}

GkHandle nqArrangeWizZQ::moveArrangement(uint8_t iOld, uint8_t iNew)
{
    if (iOld == 0 || iNew == 0)
        return 0;
    setProduct(iNew);
    // The new number must be wholly free, with neither a case nor an arrangement, or two outers
    // would end up under one key.
    if (getSPbyHnd() > 0 || getAbyHnd() > 0)
        return 0;
    setProduct(iOld);
    if (getSPbyHnd() <= 0 || getAbyHnd() <= 0)
        return 0;
    int16_t listIndex = 0, kind = 1;
    // Done under the old number, because the old dividers can only be found by their old keys.
    clearForRebuild(listIndex, kind);
    const GkHandle arrangement = getAbyHnd(), pack = getPPbyHnd();
    // Moving 2 to 5 renames nqAZQ2 and nqPPZQ2, and the new dividers get keys with 5, while sizes
    // still come from nqInputBox2. Calling setProduct here would look for a case that does not
    // exist yet.
    m_product = iNew; // the case stays under its old key until the caller renames it
    SetStringProp(arrangement, PropKey, getAbyName());
    if (pack > 0)
        SetStringProp(pack, PropKey, getPPbyName());
    return rebuild(listIndex, kind);
}

GkHandle nqArrangeWizZQ::newArrangement(uint8_t iSPno)
{
    setProduct(iSPno);
    if (iSPno == 0 || getSPbyHnd() <= 0)
        return 0;
    // An existing arrangement is first brought up to date with its case, through a second object
    // so that this one's state is not touched.
    if (getAbyHnd() > 0) {
        nqArrangeWizZQ other;
        other.refreshArrangement(iSPno);
    }
    if (installedWizard())
        installedWizard()(*this);
    // Looked up again, since the wizard may have made or deleted the arrangement. Without a wizard
    // an existing one is returned, or 0.
    return getAbyHnd();
}

void DeleteProductArrangement(int n)
{
    // Nothing is deleted without the case, so this must be called before the case itself is
    // removed.
    if (n < 1 || FindOuterByKey("nqInputBox" + std::to_string(n)) <= 0)
        return;
    nqArrangeWizZQ arrangement;
    arrangement.deleteArrangement(n);
}

void ClearProductArrangement(int n)
{
    if (n >= 1 && FindOuterByKey("nqAZQ" + std::to_string(n)) > 0)
        DeleteProductArrangement(n);
}

} // namespace calc
