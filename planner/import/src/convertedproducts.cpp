// The product outers of a converted NL2 or M file, their tray contents, the
// problem outer and the product data.

#include "palletimport/convertedload.h"

#include "palletimport/importkeys.h"
#include "slotaccess.h"

#include "calc/shapescripts.h"
#include "planner/inputrecords.h"
#include "planner/palletimport.h"
#include "productdb/productcodes.h"

#include "common/colours.h"
#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "loadrecords/numbers.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ini.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace palletimport {
namespace {

using common::GetDoubleProp;
using common::PropKey;
using common::SetDoubleProp;
using common::SetLongProp;
using common::SetStringProp;
using common::SetWordProp;
using loadrecords::ProductRecord;

// The levels put on a tray's inner packs and on the product outers. The unit load code puts the
// same 300 on the packs it clones from these product outers.
constexpr int16_t kPrimaryPackLevel = 100, kProductLevel = 300;
// The value shapeKindOf gives for style codes 100 to 102. Only this kind gets a wall and inner
// packs.
constexpr int kTrayKind = 3;
// A tray holds at most this many packs (the kernel numbers an outer's inners in 16
// bits), and the trays of one file together at most kMostTrayPacks, so a small file
// of large counts cannot make the load grow to gigabytes. A tray beyond either is
// left without its contents.
constexpr long kMostPacksInATray = 32767;
// Checked against run.trayPacks, which grows with each filled tray, so the limit spans products
// and is not per tray.
constexpr long kMostTrayPacks = 200000;

// The stored text before its first NUL, so a record past the end of a short file
// gives empty texts.
std::string textOf(const std::string& stored)
{
    return loadrecords::CutAtNul(stored);
}

// The cut at the NUL comes first, so blanks standing before it become trailing ones that the trim
// can reach.
std::string trimmed(const std::string& stored)
{
    return loadrecords::TrimBlanks(textOf(stored));
}

// The numeric value of characters [from, from + n) of the style code (1-based).
long styleNumber(const std::string& style, std::size_t from, std::size_t n)
{
    // A code too short to reach the field counts as 0. The test also keeps substr from throwing on
    // a start past the end.
    if (style.size() < from)
        return 0;
    return static_cast<long>(loadrecords::Val(textOf(style.substr(from - 1, n))));
}

// Compares the first three characters as text, not as a number, so "1" is not the same as "001".
// An empty or unlisted code gives 0, which the rest of the import handles as an ordinary box.
int16_t shapeKindOf(const ProductRecord& p)
{
    const std::string style = trimmed(p.styleCode());
    if (style.empty())
        return 0;
    const std::string code = style.substr(0, 3);
    if (code == "001")
        return 1;
    if (code == "002" || code == "003")
        return 2;
    if (code == "100" || code == "101" || code == "102")
        return 3;
    return 0;
}

// Scales up, rounds and scales back: 0.123456 becomes 1234.56, then 1235, then 0.1235.
double roundToFourDecimals(double value)
{
    return loadrecords::RoundHalfEven(value * 10000) / 10000;
}

GkHandle newBoxWithKey(const std::string& key)
{
    const GkHandle outer = GkLoadNewBoxOuter(slot::Load());
    slot::SetKey(outer, key);
    return outer;
}

// Writes each size twice: the nominal one in the file's own units and the other multiplied by the
// factor. With a factor of 25.4 a length of 10 is stored as nominal 10 and length 254. Later steps
// read one or the other, so the two must be kept in step.
void setSizes(GkHandle outer, double length, double width, double height, double factor)
{
    SetDoubleProp(outer, common::PropNominalLength, length);
    SetDoubleProp(outer, common::PropNominalWidth, width);
    SetDoubleProp(outer, common::PropNominalHeight, height);
    SetDoubleProp(outer, common::PropLength, length * factor);
    SetDoubleProp(outer, common::PropWidth, width * factor);
    SetDoubleProp(outer, common::PropHeight, height * factor);
}

// Takes both ends as included and relies on the six face properties having consecutive ids from
// PropShowFaceA on, so 0 to 5 covers the whole outer.
void showFaces(GkHandle outer, int first, int last, int16_t shown)
{
    for (int face = first; face <= last; ++face)
        SetWordProp(outer, static_cast<uint16_t>(common::PropShowFaceA + face), shown);
}

// The side entries and the product outers, one per product record.
void sizeTables(ConversionRun& run)
{
    // Resizes only when the count differs, so entries already filled in survive. New handles start
    // at 0, which the callers read as "no outer yet".
    const auto n = static_cast<std::size_t>(run.productCount());
    if (run.sides.size() != n)
        run.sides.resize(n);
    if (run.productOuters.size() != n)
        run.productOuters.resize(n, 0);
}

int32_t wholeNumber(double value)
{
    return loadrecords::ClampedWholeNumber<int32_t>(value);
}

// The primary pack of a can or bottle tray: a cone, or a bottle from its script.
GkHandle newRoundPack(int code, double across, double height, double factor)
{
    // The style code picks the script. Without one in the list the pack is a cone with equal top
    // and bottom diameters, that is a plain cylinder.
    const int script = FindBottleScript(code);
    const GkHandle pack = script < 0 ? GkLoadNewConeOuter(slot::Load()) : GkLoadNewBottleOuter(slot::Load());
    setSizes(pack, across, across, height, factor);
    SetDoubleProp(pack, common::PropTopDiameter, across * factor);
    SetDoubleProp(pack, common::PropBottomDiameter, across * factor);
    SetWordProp(pack, common::PropNested, 1);
    if (script >= 0) {
        const auto& bottles = calc::shapeScriptLists()[static_cast<std::size_t>(calc::ShapeListOfType(2))];
        SetStringProp(pack, common::PropDescription, bottles[static_cast<std::size_t>(script)].FileName);
        // The script gets sizes already multiplied by the factor, because its parts are given no
        // nominal sizes.
        BuildBottleFromScript(pack, script, across * factor, across * factor, height * factor);
        SetStringProp(pack, common::PropShapePath, common::pathTable().BottleShapesFolder);
        // The bottle outer itself is not drawn; the parts inside it have their own faces switched
        // on by BuildBottleFromScript.
        showFaces(pack, 0, 5, 0);
    }
    return pack;
}

} // namespace

// The colours repeat after 60 products, so index 60 gets the colour of index 0. The remainder also
// keeps the index within 16 bits.
uint32_t ProductColorByIndex(int index)
{
    return static_cast<uint32_t>(productdb::PaletteColourByIndex(static_cast<int16_t>(index % 60)));
}

// Starts both tables afresh and fills each side entry before building the outer, because
// BuildProductOuter reads the shape kind and wall from it. A record with a zero length, width or
// height gets a side entry but no outer here; WriteProductData makes a bare one for it later.
void ImportProductRecords(ConversionRun& run)
{
    planner::ImportSource().MillimetreFactor = run.millimetreFactor();
    run.sides.assign(static_cast<std::size_t>(run.productCount()), {});
    run.productOuters.assign(static_cast<std::size_t>(run.productCount()), 0);
    const bool metric = run.metric();
    for (int i = 0; i < run.productCount(); ++i) {
        const ProductRecord& p = run.product(i);
        ImportProductSide& side = run.sides[static_cast<std::size_t>(i)];
        side.ShapeKind = shapeKindOf(p);
        if (side.ShapeKind == kTrayKind) {
            // Characters 13 to 15 of the style code give the tray wall as a percentage of the
            // product height. With "025" and a height of 8 the wall is 25 * 8 / 100 = 2, in the
            // file's units. A percentage of 0 or less leaves TrayWall as it was.
            const long percent = styleNumber(trimmed(p.styleCode()), 13, 3);
            if (percent > 0)
                side.TrayWall = static_cast<float>(roundToFourDecimals(percent * double(p.size(2, metric)) / 100));
        }
        if (p.size(0, metric) != 0 && p.size(1, metric) != 0 && p.size(2, metric) != 0)
            BuildProductOuter(run, i);
    }
}

// Takes a 0-based index, while keys and productOuter count from 1, hence n. The side entry's shape
// kind and wall must be set beforehand; this method only adds the colour to it.
void BuildProductOuter(ConversionRun& run, int index)
{
    sizeTables(run);
    const int n = index + 1;
    // A rebuild removes the earlier outer with its parts first, so that two outers do not share
    // one key.
    if (const GkHandle old = run.productOuter(n))
        common::DeleteOuterWithParts(old);
    const ProductRecord& p = run.product(index);
    const bool metric = run.metric(), nl2 = run.file == ConvertedFile::Nl2;
    const double f = run.millimetreFactor();
    const GkHandle outer = newBoxWithKey(Key("nqInputboxXY", n));
    run.productOuters[static_cast<std::size_t>(index)] = outer;
    SetWordProp(outer, common::PropLevel, kProductLevel);
    SetWordProp(outer, common::PropFlag3238, nl2 ? 1 : 0);
    SetWordProp(outer, common::PropFlag3240, 1);
    SetWordProp(outer, common::PropShowContent, 0);
    setSizes(outer, p.size(0, metric), p.size(1, metric), p.size(2, metric), f);
    // Only an NL2 file gets its weight here; WriteProductData writes it for both file kinds.
    if (nl2)
        SetDoubleProp(outer, common::PropWeight, p.size(3, metric));

    ImportProductSide& side = run.sides[static_cast<std::size_t>(index)];
    // Stored for a single product too, although its faces take other colours below, because
    // WriteProductData writes it out as the imported colour.
    side.Colour = ProductColorByIndex(index);
    if (run.singleProduct())
        common::ApplySPColours(outer);
    else
        for (int face = 0; face < 6; ++face)
            SetLongProp(outer, static_cast<uint16_t>(common::PropFaceColorA + face), static_cast<int32_t>(side.Colour));

    if (side.ShapeKind == kTrayKind) {
        // The wall cannot be higher than the tray: a style percentage of 120 on a height of 8
        // gives 9.6 and is cut to 8. The limit is applied in file units, before the factor.
        const double wall = std::min<double>(side.TrayWall, p.size(2, metric));
        SetDoubleProp(outer, common::PropWallHeight, wall * f);
        // A tray has face A hidden, any other product has it shown; the last line of the method
        // shows the other five faces for both.
        SetWordProp(outer, common::PropShowFaceA, 0);
        const std::string style = textOf(p.styleCode());
        // The code is laid out as three characters of kind and two each for the counts along
        // length, width and height: "101040302" is kind 101 with 4 by 3 by 2 packs, 24 in all.
        const long code = styleNumber(style, 1, 3);
        const long nx = styleNumber(style, 4, 2), ny = styleNumber(style, 6, 2), nz = styleNumber(style, 8, 2);
        // Two characters give at most 99 per count, so the product is at most 970299 and fits a
        // 32-bit long.
        const long packs = nx * ny * nz;
        // A zero count gives packs = 0 and is refused here, which keeps BuildTrayContents from
        // dividing by zero. With 199990 packs already used, a tray of 24 stays empty, while a
        // later one of 10 still fits exactly.
        if (code >= 100 && code <= 102 && packs > 0 && packs <= kMostPacksInATray &&
            run.trayPacks + packs <= kMostTrayPacks) {
            run.trayPacks += packs;
            // The clone is taken while the tray has no inners, so the contents start empty but
            // with the tray's sizes and colours. They go back into the tray as a single inner at
            // its origin.
            const GkHandle contents = GkOuterClone(outer);
            BuildTrayContents(run, static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(nz),
                              static_cast<int>(code), contents, n);
            GkOuterNewInner(outer, 0, 0, 0, 0, contents);
        }
    } else {
        // The wall property must be absent on other products: the unit load code takes a wall
        // above 0 as the sign that contents are to be shown.
        common::RemoveProp(outer, common::PropWallHeight);
        SetWordProp(outer, common::PropShowFaceA, 1);
    }
    showFaces(outer, 1, 5, 1);
}

// Turns the cloned tray into an undrawn holder without a wall and fills it with nx * ny * nz
// placements of one pack outer. The three counts must not be zero, since the sizes are divided by
// them.
void BuildTrayContents(const ConversionRun& run, int nx, int ny, int nz, int code, GkHandle contents, int n)
{
    const double f = run.millimetreFactor();
    slot::SetKey(contents, Key("nqADP", n));
    SetWordProp(contents, common::PropWrap, 0);
    SetWordProp(contents, common::PropFlag3240, 1);
    SetWordProp(contents, common::PropShowContent, 0);
    showFaces(contents, 0, 5, 0);
    common::RemoveProp(contents, common::PropWallHeight);

    const double length = GetDoubleProp(contents, common::PropNominalLength);
    const double width = GetDoubleProp(contents, common::PropNominalWidth);
    // Cells are whole numbers of file units: a length of 40 shared by 3 packs gives 13 each, using
    // 39. Cutting down rather than rounding keeps the row within the tray.
    const double cellL = std::trunc(length / nx), cellW = std::trunc(width / ny);
    const double cellH = std::trunc(GetDoubleProp(contents, common::PropNominalHeight) / nz);
    GkHandle pack = 0;
    double dx = 0, dy = 0;
    if (code == 101 || code == 102) {
        // A round pack takes the smaller side of the cell, and the grid is then centred. For 40 by
        // 25 with 4 by 2 packs the cells are 10 by 12, so the diameter is 10; dx is 0 and dy is
        // trunc((25 - 20) / 2) = 2, times the factor.
        const double across = std::min(cellL, cellW);
        pack = newRoundPack(code, across, cellH, f);
        dx = loadrecords::RoundHalfEven(std::trunc((length - nx * across) / 2) * f);
        dy = loadrecords::RoundHalfEven(std::trunc((width - ny * across) / 2) * f);
    } else {
        // A box pack fills its cell in both directions, so dx and dy stay 0 and what the
        // truncation left over lies at the far side.
        pack = GkLoadNewBoxOuter(slot::Load());
        setSizes(pack, cellL, cellW, cellH, f);
        // The colour comes from the fourth face of the tray, which the clone carried over; the
        // product's faces must therefore be coloured before the contents are cloned.
        common::SetAllFaceColours(pack, common::GetDWordProp(contents, static_cast<uint16_t>(common::PropFaceColorA + 3)));
    }
    slot::SetKey(pack, Key("nqPPDP", n));
    SetWordProp(pack, common::PropLevel, kPrimaryPackLevel);
    SetWordProp(pack, common::PropFlag3238, 0);
    SetWordProp(pack, common::PropFlag3240, 1);

    // The steps are read back from the pack, so they are already scaled and match the diameter
    // actually used, not the cell.
    const double stepX = GetDoubleProp(pack, common::PropLength), stepY = GetDoubleProp(pack, common::PropWidth);
    const double stepZ = GetDoubleProp(pack, common::PropHeight);
    // Height runs innermost, so inners are added column by column. Each position is worked out
    // from its index and not from the previous one, so the conversion to whole numbers does not
    // add up along a row.
    for (int a = 0; a < nx; ++a)
        for (int b = 0; b < ny; ++b)
            for (int c = 0; c < nz; ++c)
                GkOuterNewInner(contents, wholeNumber(a * stepX + dx), wholeNumber(b * stepY + dy),
                                wholeNumber(c * stepZ), 0, pack);
}

// Compares names without regard to ASCII case; any code other than 101 looks for the bottle. The
// result is an index into the same script list BuildBottleFromScript uses, or -1 if the name is
// not in it.
int FindBottleScript(int code)
{
    const std::string name = code == 101 ? "CAN.NSF" : "BOT.NSF";
    const auto& bottles = calc::shapeScriptLists()[static_cast<std::size_t>(calc::ShapeListOfType(2))];
    for (std::size_t i = 0; i < bottles.size(); ++i)
        if (platform::text::toUpperAscii(bottles[i].FileName) == name)
            return static_cast<int>(i);
    return -1;
}

// Builds the shape as a pile of cones, one per script section, each sized in percent of the given
// diameters and height. An index outside the list leaves the bottle without parts.
void BuildBottleFromScript(GkHandle bottle, int script, double topDiameter, double bottomDiameter, double height)
{
    const auto& bottles = calc::shapeScriptLists()[static_cast<std::size_t>(calc::ShapeListOfType(2))];
    if (script < 0 || static_cast<std::size_t>(script) >= bottles.size())
        return;
    const calc::ShapeScript& entry = bottles[static_cast<std::size_t>(script)];
    const auto path = platform::paths::findShipped(common::pathTable().BottleShapesFolder, entry.FileName);
    // If the script file is not found, an empty profile stands in. The loop still makes the listed
    // number of parts, reading 0 for each number and white for each colour.
    const platform::ini::Profile file = path ? platform::ini::Profile::read(*path) : platform::ini::Profile();
    const double across = std::max(topDiameter, bottomDiameter);
    const auto percent = [&](const std::string& section, const char* key) {
        return std::trunc(calc::ScriptValue(static_cast<double>(file.getInt(section, key, 0))));
    };
    double z = 0;
    for (int i = 1; i <= entry.Sections; ++i) {
        const std::string section = "Section" + std::to_string(i);
        const std::string colourText = file.getString(section, "Color", "", 21);
        // The key is read as text so that a missing or blank colour, which becomes white, can be
        // told from a written 0.
        const uint32_t colour = loadrecords::TrimBlanks(colourText).empty()
                                    ? common::kWhite
                                    : static_cast<uint32_t>(wholeNumber(loadrecords::Val(colourText)));
        const GkHandle part = GkLoadNewConeOuter(slot::Load());
        // All parts get the larger diameter as length and width, so they share one footprint and
        // can all be placed at 0, 0 whatever their own diameters.
        SetDoubleProp(part, common::PropLength, across);
        SetDoubleProp(part, common::PropWidth, across);
        // A percentage of 40 on a top diameter of 60 gives 24.
        SetDoubleProp(part, common::PropTopDiameter, percent(section, "Top") / 100 * topDiameter);
        SetDoubleProp(part, common::PropBottomDiameter, percent(section, "Bottom") / 100 * bottomDiameter);
        const double partHeight = percent(section, "Height") / 100 * height;
        SetDoubleProp(part, common::PropHeight, partHeight);
        SetStringProp(part, common::PropName, "BottleInner" + std::to_string(i));
        SetWordProp(part, common::PropNested, 1);
        SetWordProp(part, common::PropShowFaces, 1);
        common::SetAllFaceColours(part, colour);
        // Only the position passed on is cut to a whole number, while z keeps its fraction. Three
        // parts of 10.6 go to 0, 10 and 21; summing the cut values would put the third at 20.
        GkOuterNewInner(bottle, 0, 0, wholeNumber(std::trunc(z)), 0, part);
        z += partHeight;
    }
    // Stacking needs the parts in place, so it comes after the loop; its result goes into the
    // shared kernel status.
    common::LastKernelStatus() = GkOuterStack(bottle);
}

// Reuses the problem outer if the load has one, so a second call overwrites its values instead of
// adding another. The wizard kind and the first and second values are written for NL2 files only.
void WriteImportInputOuter(const ConversionRun& run)
{
    const auto& input = run.records.input;
    GkHandle outer = slot::Find("nqInput");
    if (outer == 0)
        outer = newBoxWithKey("nqInput");
    const bool nl2 = run.file == ConvertedFile::Nl2;
    if (nl2)
        SetStringProp(outer, common::PropInputVariant, common::GetPhrase(3349));
    SetWordProp(outer, common::PropInputFlag8020, 1);
    SetStringProp(outer, common::PropProductName, textOf(input.nameText()));
    SetStringProp(outer, common::PropProductCode, textOf(input.codeText()));
    // Unlike the texts around it, the date comes from the planner's problem texts and not from the
    // file's input record.
    SetStringProp(outer, common::PropDate, planner::problemTexts().Date);
    SetStringProp(outer, common::PropInputGroup, textOf(input.groupText()));
    if (nl2) {
        SetWordProp(outer, common::PropWizardType, run.kind);
        SetWordProp(outer, common::PropInputSecondValue, input.secondValue());
        SetWordProp(outer, common::PropInputFirstValue, input.firstValue());
        // Written as explicit zeros, so that values on a reused outer do not remain.
        for (uint16_t id : {5155, 5120, 5119, 5157, 5158, 5159, 5160})
            SetWordProp(outer, id, 0);
        SetWordProp(outer, common::PropInputFlag5161, 1);
    }
    SetWordProp(outer, common::PropProductCount, static_cast<int16_t>(run.productCount()));
    SetWordProp(outer, common::PropInputFlag7103, 0);
    SetWordProp(outer, common::PropInputFlag5185, 0);
}

// Writes to the load itself, not to an outer: type 1 for a single product and 12 otherwise, units
// 0 for metric and 1 otherwise.
void SetImportLoadType(const ConversionRun& run)
{
    const GkHandle load = slot::Load();
    SetWordProp(load, common::PropLoadType, run.singleProduct() ? 1 : 12);
    SetWordProp(load, common::PropUnits, run.records.input.metricIgnoringCase() ? 0 : 1);
    SetStringProp(load, common::PropUnitsMarker, "1");
}

namespace {

// The product record's numbers as properties: the three values by index (0 at
// 213) and the twelve small numbers by index (0 at 219), written as words.
struct NumberField {
    uint16_t id;
    int k;
};
// Each pair names the property and the index passed to value(), so 5172 receives value(1). The
// table below works the same way with smallNumber().
constexpr std::array<NumberField, 3> kValueFields{{{5177, 0}, {5172, 1}, {5167, 2}}};
constexpr std::array<NumberField, 12> kSmallNumberFields{{{5180, 0},
                                                          {5175, 1},
                                                          {5170, 2},
                                                          {5178, 3},
                                                          {5173, 4},
                                                          {5168, 5},
                                                          {5179, 6},
                                                          {5174, 7},
                                                          {5169, 8},
                                                          {5181, 9},
                                                          {5176, 10},
                                                          {5171, 11}}};
struct WordField {
    uint16_t id;
    std::size_t at;
};
// Here the second member is a field position from ProductRecord, read through integer().
constexpr std::array<WordField, 5> kWordFields{{{common::PropQuantity, ProductRecord::kQuantity},
                                                {5119, ProductRecord::kLoadCode},
                                                {5166, ProductRecord::kRecordKind},
                                                {5163, ProductRecord::kOrientCode},
                                                {common::PropControlFace, ProductRecord::kControlFace}}};

// Flag k becomes bit k: flags 0 and 2 give 1 + 4 = 5. Six flags reach at most 63.
int16_t flagMask(const ProductRecord& p)
{
    int16_t mask = 0;
    for (int k = 0; k < 6; ++k)
        if (p.palletFlag(k))
            mask = static_cast<int16_t>(mask | (1 << k));
    return mask;
}

void writeOneProduct(ConversionRun& run, int i)
{
    const int n = i + 1;
    // A product without a size has no outer yet, so a bare box under the same key takes its data.
    // An outer therefore does not prove that the product can be placed, which is why the unit load
    // code tests the sizes again.
    GkHandle outer = run.productOuter(n);
    if (outer == 0)
        outer = run.productOuters[static_cast<std::size_t>(i)] = newBoxWithKey(Key("nqInputboxXY", n));
    const ProductRecord& p = run.product(i);
    const ImportProductSide& side = run.sides[static_cast<std::size_t>(i)];
    const bool metric = run.metric();
    const std::string name = trimmed(p.name());
    SetStringProp(outer, common::PropName, name);
    SetStringProp(outer, common::PropTitle, name);
    SetStringProp(outer, common::PropDescription, "");
    SetStringProp(outer, common::PropLabel, textOf(p.palletLabel()));
    // Only BuildProductOuter sets the side's colour, so a product it skipped writes the entry's
    // initial value.
    SetLongProp(outer, common::PropImportedColour, static_cast<int32_t>(side.Colour));
    SetStringProp(outer, common::PropProductDescription, textOf(p.description()));
    SetStringProp(outer, common::PropDate, textOf(p.date()));
    SetWordProp(outer, common::PropObjectType, side.ShapeKind);
    setSizes(outer, p.size(0, metric), p.size(1, metric), p.size(2, metric), run.millimetreFactor());
    SetDoubleProp(outer, common::PropWeight, p.size(3, metric));
    // The wall as worked out from the style code, in file units and without the limit to the
    // product height that PropWallHeight has.
    SetDoubleProp(outer, common::PropTrayWallHeight, side.TrayWall);
    for (const WordField& field : kWordFields)
        SetWordProp(outer, field.id, p.integer(field.at));
    SetWordProp(outer, common::PropProductFlags, flagMask(p));
    for (const NumberField& field : kValueFields)
        SetWordProp(outer, field.id, p.value(field.k));
    for (const NumberField& field : kSmallNumberFields)
        SetWordProp(outer, field.id, p.smallNumber(field.k));
}

} // namespace

// Belongs after ImportProductRecords, which supplies the shape kind, wall and colour. Sizing the
// tables here only makes the indexing valid; added side entries hold initial values.
void WriteProductData(ConversionRun& run)
{
    sizeTables(run);
    for (int i = 0; i < run.productCount(); ++i)
        writeOneProduct(run, i);
}

} // namespace palletimport
