/*
 * Builds the kernel model of a product from its input and shape records, and converts between the
 * codes that name a product's type. BuildProductModel picks a builder by the record's ProductType;
 * the builders here start from newProductOuter, which drops the old model, and then add sizes,
 * colours and visible faces. Indexes named i count from 0 and numbers named n from 1, and keys use
 * n. Sizes arrive in the input's units and are multiplied by LengthScale before they become kernel
 * lengths, except in WriteStatedSize, which gets them unscaled.
 */
#include "planner/productmodels.h"

#include "planner/calculation.h"
#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/palletimport.h"
#include "planner/productcolours.h"
#include "planner/productdelete.h"
#include "planner/productkeys.h"

#include "calc/shapescripts.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/shapetemplates.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <filesystem>

namespace planner {

using namespace common;
using loadrecords::ProductRecord;

namespace {

constexpr uint32_t kWhite = Rgb(255, 255, 255);

// In each row the second number and the last one are the same pair that ProductTypeToFileCode
// maps: kind 301 has 10 and 100, and type 100 gives file code 10. A new kind has to be added in
// both places and in FileCodeToProductType.
constexpr std::array<ProductTypeCode, 13> kKinds = {{
    {1, 1, "Standard Box", 0},
    {2, 2, "RSC Box", 1},
    {3, 3, "End Loader Box", 2},
    {4, 4, "Standard Tray", 3},
    {100, 5, "Cylinder/Drum", 4},
    {201, 6, "Schematic Pallet Load", 5},
    {202, 7, "Schematic Pallet Load (No Base)", 6},
    {203, 8, "Schematic Pallet Load (Block Base)", 7},
    {204, 9, "Schematic Pallet Load (Slip Sheet)", 8},
    {301, 10, "Variable Tray", 100},
    {302, 11, "Display Case", 101},
    {400, 12, "Pallet Load", 9},
    {401, 13, "Slave Load", 10},
}};

// These are the kinds found in the shape table; buildScriptedProduct subtracts 10, so 15 and 16
// reach ShapeListOfType as 5 and 6.
constexpr int16_t kTrayShapeKind = 15, kCaseShapeKind = 16;

// Relies on the property numbers of a product's faces being consecutive from the first one; both
// ends of the range are included.
void setFaces(GkHandle outer, uint16_t first, int from, int to, uint32_t colour)
{
    for (int face = from; face <= to; ++face)
        SetLongProp(outer, static_cast<uint16_t>(first + face), static_cast<int32_t>(colour));
}

void showFaces(GkHandle outer, int from, int to)
{
    for (int face = from; face <= to; ++face)
        SetWordProp(outer, static_cast<uint16_t>(PropShowFaceA + face), 1);
}

// A new outer of the product with the settings every builder gives it; the
// product's old model goes first.
GkHandle newProductOuter(int i, GkHandle (*create)(GkHandle))
{
    const int n = i + 1;
    // The old model has to go before the new outer takes the same key, or a lookup by key could
    // find the wrong one.
    DeleteProductModel(n, false);
    const GkHandle outer = create(currentLoad());
    const ProductSize size = InputSize(productRecord(i));
    SetStringProp(outer, PropKey, ProductKey(n));
    SetWordProp(outer, PropLevel, 650);
    SetWordProp(outer, PropFlag3238, 1);
    SetWordProp(outer, PropFlag3240, 1);
    SetWordProp(outer, PropShowContent, 0);
    // The stated size is kept as entered, in the input's units, with no LengthScale applied.
    WriteStatedSize(outer, size.Length, size.Width, size.Height);
    return outer;
}

// Takes the palette colour and also stores it in the shape record, replacing the colour held
// there. The tray and case builders read the stored colour instead and leave the palette out.
uint32_t keepColour(int i)
{
    const uint32_t colour = ProductPaletteColour(i, 0);
    shapeRecord(i).Colour = static_cast<int32_t>(colour);
    return colour;
}

// The tray wall height in the input's units, no higher than the product.
float wallHeight(int i)
{
    // A wall of 12 on a product 10 high counts as 10.
    return std::min(InputTrayWall(shapeRecord(i)), InputSize(productRecord(i)).Height);
}

void missingScript(int phrase, const std::string& script)
{
    BeepMsgBox(GetPhrase(phrase) + " -" + platform::text::padFixed(script, 128), 0, 16, GetPhrase(2643));
}

// What differs between the tray and the case: how the outer is created, the product kind written
// to it, the kind to look up in the shape table, the phrase for a missing script and the function
// that applies the script.
struct ScriptedShape {
    GkHandle (*create)(GkHandle);
    int16_t kind;
    int16_t shapeKind;
    int missingPhrase;
    void (*apply)(GkHandle, const calc::ShapeScript&, double, double, double, std::array<int, 3>&);
};

// Makes the outer first and applies the script afterwards. If the script is not found a message is
// shown, and the outer is still returned with its key and stated size but without the script's
// geometry, so the callers can go on setting wall and colours.
GkHandle buildScriptedProduct(int i, const ScriptedShape& shape)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const GkHandle outer = newProductOuter(i, shape.create);
    const std::string script = platform::text::trim(shapeRecord(i).ShapeScript);
    SetStringProp(outer, PropDescription, script);
    if (shape.kind == 301)
        SetStringProp(outer, PropShapePath, pathTable().TrayShapesFolder);
    SetWordProp(outer, PropProductType, shape.kind);
    const int16_t entry = FindShapeInKindList(shape.shapeKind, script);
    if (entry < 0) {
        missingScript(shape.missingPhrase, script);
    } else {
        const ProductSize size = InputSize(productRecord(i));
        const double scale = programUnits().LengthScale;
        const auto& list = calc::shapeScriptLists()[static_cast<std::size_t>(calc::ShapeListOfType(shape.shapeKind - 10))];
        std::array<int, 3> thickness{};
        // The entry comes from the shape table but indexes the list of loaded scripts, so it is
        // checked against that list's own length.
        if (static_cast<std::size_t>(entry) < list.size())
            shape.apply(outer, list[static_cast<std::size_t>(entry)], size.Length * scale, size.Width * scale,
                        size.Height * scale, thickness);
    }
    QApplication::restoreOverrideCursor();
    return outer;
}

} // namespace

const ProductTypeCode& productTypeCode(int16_t kind)
{
    for (const auto& row : kKinds)
        if (row.kind == kind)
            return row;
    // An unknown kind falls back to the first row, the standard box, so the reference is valid for
    // any input.
    return kKinds[0];
}

void BuildBoxProduct(int i)
{
    const GkHandle outer = newProductOuter(i, GkLoadNewBoxOuter);
    // Types 0 to 3 become product kinds 1 to 4. Types 100 and 101 can arrive here when
    // BuildShapeProduct finds no shape file; they get a description but no product kind.
    const int16_t type = shapeRecord(i).ProductType;
    if (type == 100 || type == 101)
        SetStringProp(outer, PropDescription, ProductTypeDescription(i + 1));
    if (type >= 0 && type <= 3)
        SetWordProp(outer, PropProductType, static_cast<int16_t>(type + 1));
    setFaces(outer, PropFaceColorA, 0, 5, keepColour(i));
    // Type 3 is the tray: it carries a wall height and leaves its first face hidden. The other
    // types must not keep a wall height, so the property is removed.
    if (type == 3) {
        SetDoubleProp(outer, PropWallHeight, wallHeight(i) * programUnits().LengthScale);
        SetWordProp(outer, PropShowFaceA, 0);
    } else {
        RemoveProp(outer, PropWallHeight);
        SetWordProp(outer, PropShowFaceA, 1);
    }
    showFaces(outer, 1, 5);
}

void BuildCylinderProduct(int i)
{
    const GkHandle outer = newProductOuter(i, GkLoadNewConeOuter);
    const ProductSize size = InputSize(productRecord(i));
    const double scale = programUnits().LengthScale;
    SetStringProp(outer, PropDescription, ProductTypeDescription(i + 1));
    SetWordProp(outer, PropProductType, 100);
    // For a cylinder the record's length is the top diameter and its width the bottom one; unequal
    // values give a cone.
    SetDoubleProp(outer, PropTopDiameter, size.Length * scale);
    SetDoubleProp(outer, PropBottomDiameter, size.Width * scale);
    SetWordProp(outer, PropNested, 1);
    showFaces(outer, 0, 5);
    setFaces(outer, PropFaceColorA, 0, 5, keepColour(i));
}

void BuildTrayProduct(int i)
{
    const GkHandle outer =
        buildScriptedProduct(i, {GkLoadNewVTrayOuter, 301, kTrayShapeKind, 1051, calc::BuildTrayFromScript});
    const float wall = wallHeight(i);
    // A wall of zero is replaced by 1.0 in the input's units before scaling, so the tray still has
    // a wall.
    SetDoubleProp(outer, PropWallHeight, (wall == 0 ? 1.0 : wall) * programUnits().LengthScale);
    const auto colour = static_cast<uint32_t>(shapeRecord(i).Colour);
    // The outside colour starts at face 1, leaving face 0 without one; the case below colours
    // faces 0 to 5.
    setFaces(outer, PropFaceColorA, 1, 5, colour);
    setFaces(outer, PropInsideFaceColorA, 1, 5, kWhite);
}

void BuildCaseProduct(int i)
{
    const GkHandle outer =
        buildScriptedProduct(i, {GkLoadNewCutAwyOuter, 302, kCaseShapeKind, 1055, calc::BuildCutAwayFromScript});
    const auto colour = static_cast<uint32_t>(shapeRecord(i).Colour);
    setFaces(outer, PropFaceColorA, 0, 5, colour);
    setFaces(outer, PropInsideFaceColorA, 0, 5, kWhite);
}

// Works on the current product and lets the shape table decide between tray and case. A script
// without a table entry gives a message and a plain box; an entry of another kind changes nothing.
void BuildShapeProduct(const std::string& scriptName)
{
    const int i = CurrentProductIndex();
    const int16_t index = FindShapeFileIndex(scriptName);
    if (index < 0) {
        BeepMsgBox("Fatal Error ! Shape File ( " + scriptName + " )", 0, 16, GetPhrase(2070));
        BuildBoxProduct(i);
        return;
    }
    const int16_t kind = shapeTable().entries[static_cast<std::size_t>(index)].kind;
    if (kind == kTrayShapeKind) {
        BuildTrayProduct(i);
        // Records the type that was built, so that a later BuildProductModel picks the same
        // builder.
        shapeRecord(i).ProductType = 100;
    } else if (kind == kCaseShapeKind) {
        BuildCaseProduct(i);
        shapeRecord(i).ProductType = 101;
    }
}

// Types outside the ranges tested, such as 9 and 10, have no builder here and keep whatever model
// they have.
void BuildProductModel(int i)
{
    const int16_t type = shapeRecord(i).ProductType;
    if (type == 4)
        BuildCylinderProduct(i);
    else if (type >= 5 && type <= 8)
        BuildLayeredProduct(i);
    else if (type == 100)
        BuildTrayProduct(i);
    else if (type == 101)
        BuildCaseProduct(i);
    else if (type >= 0 && type <= 3)
        BuildBoxProduct(i);
}

// Changes the caller's name as it checks: "box" becomes "box.ZQP", and a match that differs in
// case is replaced by the name found on disk. A blank name becomes ".ZQP" and is refused. Blanks
// around a name that already has the extension stay in it, so callers trim before building a path.
bool ObjectFileExists(std::string& fileName)
{
    const std::string trimmed = platform::text::trim(fileName);
    const std::string upper = platform::text::toUpperAscii(trimmed);
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    if (upper.size() < 4 || upper.compare(upper.size() - 4, 4, ".ZQP") != 0)
        fileName = trimmed + ".ZQP";
    const std::string name = platform::text::trim(fileName);
    if (name.empty() || name == ".ZQP")
        return false;
    // With an error code the file test reports failure as false instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(pathTable().PalletLoadsFolder + name, error))
        return true;
    // A name from a batch file or a database row may differ in case from the file.
    const auto found = platform::paths::findShipped(pathTable().PalletLoadsFolder, name);
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return false;
    fileName = found->filename().string();
    return true;
}

bool ReplaceProductWithObjectFile(int i, std::string& fileName)
{
    const int n = i + 1;
    // Both checks come before the deletion, since the model cannot be brought back afterwards.
    const bool found = ObjectFileExists(fileName);
    if (found && !ObjectFileProductsBuilt()) {
        // Nothing could take the model's place: the product stays as it is.
        BeepMsgBox(GetPhrase(4381) + " " + fileName + " " + GetPhrase(9616), 0, 64, GetPhrase(1695));
        return false;
    }
    // The second argument tells the deletion whether an outer keyed nqAZQ plus the number exists
    // too. A file that was not found also gets this far, so the old model goes before the message
    // appears.
    if (FindOuterByKey(ProductKey(n)) > 0)
        DeleteProductModel(n, FindOuterByKey(NumberedKey("nqAZQ", n)) > 0);
    if (found)
        return AddObjectFileProduct(pathTable().PalletLoadsFolder + platform::text::trim(fileName));
    BeepMsgBox(GetPhrase(4381) + " " + fileName + " " + GetPhrase(3569), 0, 64, GetPhrase(1695));
    return false;
}

// Gives the current product its starting values. The number is stored twice, as an integer and as
// text of two characters, and both count from 1.
void InitNewProduct()
{
    const int i = CurrentProductIndex();
    ProductRecord& record = productRecord(i);
    shapeRecord(i).Colour = static_cast<int32_t>(Rgb(255, 128, 0));
    record.setInteger(ProductRecord::kNumber, static_cast<int16_t>(i + 1));
    record.setText(ProductRecord::kNumberText, 2, std::to_string(i + 1));
    record.setText(ProductRecord::kName, 12, "");
    record.setInteger(ProductRecord::kStackRestriction, 9999);
    record.setInteger(ProductRecord::kSequence, 1);
    record.setInteger(ProductRecord::kOrientCode, 3);
    record.setInteger(ProductRecord::kPriorityCode, 1);
    record.setInteger(ProductRecord::kLoadCode, 0);
}

std::string ProductTypeDescription(int n)
{
    static constexpr std::array<std::pair<int16_t, int>, 12> kPhrases = {{
        {1, 788},
        {2, 789},
        {3, 1323},
        {4, 4041},
        {5, 2676},
        {6, 3371},
        {7, 3372},
        {8, 3373},
        {9, 4381},
        {10, 3573},
        {100, 1324},
        {101, 1325},
    }};
    const auto& shapes = loadrecords::loadRecords().shapes;
    // A number outside the shape records is read as type 0, which is not in the table and so gets
    // phrase 787, as an unknown type does.
    const int16_t type = n >= 1 && static_cast<std::size_t>(n) <= shapes.size()
        ? shapes[static_cast<std::size_t>(n - 1)].ProductType
        : 0;
    for (auto [code, phrase] : kPhrases)
        if (code == type)
            return GetPhrase(phrase);
    return GetPhrase(787);
}

// Types 0 to 8 shift up by one, so 4 gives 5; the later types follow no pattern and are listed. An
// unknown type gives 0.
int16_t ProductTypeToFileCode(int16_t productType)
{
    if (productType >= 0 && productType <= 8)
        return static_cast<int16_t>(productType + 1);
    switch (productType) {
    case 9: return 12;
    case 10: return 13;
    case 100: return 10;
    case 101: return 11;
    default: return 0;
    }
}

// Undoes ProductTypeToFileCode. File code 1 has no case of its own: it reaches type 0 through the
// default, together with 0 and unknown codes.
int16_t FileCodeToProductType(int16_t fileCode)
{
    if (fileCode >= 2 && fileCode <= 9)
        return static_cast<int16_t>(fileCode - 1);
    switch (fileCode) {
    case 10: return 100;
    case 11: return 101;
    case 12: return 9;
    case 13: return 10;
    default: return 0;
    }
}

void WhitenSecondFaceColours(GkHandle outer)
{
    setFaces(outer, PropInsideFaceColorA, 0, 5, kWhite);
}

} // namespace planner
