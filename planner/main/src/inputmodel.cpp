/*
 * Carries the analysis between the record model and the keyed outers of the current kernel load,
 * with a write and a read function for the input data and for the products. Writing creates an
 * outer that is missing, and reading products does so too. Records are indexed from 0 while the
 * outer keys count from 1. ReadInputOuter() must run before ReadProductOuters(), because it sets
 * the product count that sizes the arrays and bounds the loop. The program units must be set by
 * then as well, since they decide which unit a stored number is taken to be in.
 */
#include "planner/inputmodel.h"

#include "planner/calculation.h"
#include "planner/inputrecords.h"
#include "planner/productdelete.h"
#include "planner/productkeys.h"

#include "common/kernelaccess.h"
#include "common/pathtable.h"
#include "common/propertyids.h"

#include "platform/text.h"

#include <QDate>

#include <algorithm>

namespace planner {

using namespace common;
using loadrecords::ProductRecord;

namespace {

constexpr std::size_t kDescriptionLength = 250;
// The product dialog takes an eight-character label; the model keeps all of it, so
// reopening an analysis shows what was typed (the list and the reports show five).
constexpr std::size_t kLabelLength = 8;

// The product's 16-bit loading rules, each a property of its outer and a field
// of its record, copied one way or the other.
struct WordField {
    PropertyId property;
    std::size_t at;
};
// Both writeProductOuter() and readProductOuter() loop over this table, so one new row is enough
// to have a rule saved and loaded alike.
constexpr WordField kWordFields[] = {
    {PropSequence, ProductRecord::kSequence},         {PropOrientCode, ProductRecord::kOrientCode},
    {PropPriorityCode, ProductRecord::kPriorityCode}, {PropStackRestriction, ProductRecord::kStackRestriction},
    {PropLoadCode, ProductRecord::kLoadCode},         {PropControlFace, ProductRecord::kControlFace},
    {PropQuantity, ProductRecord::kQuantity},
};

std::string fixed(const std::string& s, std::size_t n)
{
    return platform::text::padFixed(s, n);
}

// A record's text as the kernel gets it: blank-padded, a never-assigned (NUL)
// field giving blanks like an assigned empty one.
std::string field(const ProductRecord& record, std::size_t at, std::size_t n)
{
    std::string text = record.text(at, n);
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

void setWord(GkHandle h, uint16_t id, int16_t v)
{
    SetWordProp(h, id, v);
}

GkHandle findOrCreateBox(const std::string& key)
{
    GkHandle outer = FindOuterByKey(key);
    if (outer > 0)
        return outer;
    outer = GkLoadNewBoxOuter(currentLoad());
    // The key is what FindOuterByKey() searches for; without it the next call would not find this
    // box and would add another.
    SetStringProp(outer, PropKey, key);
    return outer;
}

// Weight and tray wall are stored once, in the program's units; only the three dimensions also get
// a scaled copy, through WriteStatedSize().
void writeSizes(GkHandle outer, const ProductSize& size, float trayWall)
{
    WriteStatedSize(outer, size.Length, size.Width, size.Height);
    SetDoubleProp(outer, PropWeight, size.Weight);
    SetDoubleProp(outer, PropTrayWallHeight, trayWall);
}

void writeProductOuter(int i)
{
    const int n = i + 1;
    const ProductRecord& record = productRecord(i);
    const auto& shape = shapeRecord(i);
    const GkHandle outer = findOrCreateBox(ProductKey(n));
    // One 50-character record field holds three texts side by side: label at 0 to 7, SKU at 8 to
    // 27 and location at 28 to 49. readProductOuter() puts them back at the same offsets.
    const std::string label = field(record, ProductRecord::kLabel, 50);
    SetStringProp(outer, PropName, field(record, ProductRecord::kName, 12));
    SetStringProp(outer, PropProductDescription, field(record, ProductRecord::kDescription, 25));
    SetStringProp(outer, PropLabel, platform::text::trim(label.substr(0, kLabelLength)));
    SetStringProp(outer, PropSku, platform::text::trim(label.substr(8, 20)));
    SetStringProp(outer, PropLocation, platform::text::trim(label.substr(28, 22)));
    SetLongProp(outer, PropColor, shape.Colour);
    writeSizes(outer, InputSize(record), InputTrayWall(shape));
    setWord(outer, PropLoadingRule, ruleRecord(i).integer(loadrecords::ProductRuleRecord::kLoadingRule));
    // Types 100 and 101 come from kind codes 301 and 302 and carry a shape script. For other types
    // the property is removed, so a product that changed type does not keep its old script.
    if (shape.ProductType == 100 || shape.ProductType == 101)
        SetStringProp(outer, PropDescription, platform::text::trim(shape.ShapeScript));
    else
        RemoveProp(outer, PropDescription);
    for (const WordField& f : kWordFields)
        setWord(outer, f.property, record.integer(f.at));
    SetStringProp(outer, PropTypeCodes, field(record, ProductRecord::kStyleCode, 20));
    // The kind is read from the outer, not from the record, and this function does not write it,
    // so it must already be there for the layer data to be saved.
    if (IsLayeredKind(GetWordProp(outer, PropProductType))) {
        setWord(outer, PropLayersPerLoad, shape.LayersPerLoad);
        setWord(outer, PropProductsPerLayer, shape.ProductsPerLayer);
        // Kept as a long because the product can outgrow a 16-bit property: 300 per layer times
        // 200 layers is 60000, above 32767.
        SetLongProp(outer, PropItemCount, int32_t(shape.ProductsPerLayer) * shape.LayersPerLoad);
        // The pallet's weight belongs to an outer of its own, which is updated if present but not
        // created here.
        if (GkHandle base = FindOuterByKey(NumberedKey("nqBuild", n, "Pb")); base > 0)
            SetDoubleProp(base, PropWeight,
                          programUnits().english() ? shape.PalletWeightEnglish : shape.PalletWeightMetric);
    }
    SetLongProp(outer, PropPieces, shape.Pieces);
}

// The text of a string property cut or padded to the record field's width.
void readText(GkHandle outer, uint16_t id, ProductRecord& record, std::size_t at, std::size_t n)
{
    record.setText(at, n, GetStringProp(outer, id));
}

// Takes the nominal dimensions, the ones as entered, not the scaled copies. The tray wall is
// stored in one unit only, so the other field is worked out here and both stay usable after a
// change of units.
void readSizes(GkHandle outer, ProductRecord& record, loadrecords::ProductShapeRecord& shape)
{
    const auto value = [outer](uint16_t id) { return static_cast<float>(GetDoubleProp(outer, id)); };
    const ProductSize stated{value(PropNominalLength), value(PropNominalWidth), value(PropNominalHeight),
                             value(PropWeight)};
    SetInputSize(record, stated);
    const float wall = value(PropTrayWallHeight);
    if (programUnits().english()) {
        shape.TrayWallEnglish = wall;
        shape.TrayWallMetric = static_cast<float>(wall * kMmPerInch);
    } else {
        shape.TrayWallMetric = wall;
        shape.TrayWallEnglish = static_cast<float>(wall / kMmPerInch);
    }
}

void readPalletWeight(int n, loadrecords::ProductShapeRecord& shape)
{
    const GkHandle base = FindOuterByKey(NumberedKey("nqBuild", n, "Pb"));
    // Without a pallet outer both weights keep the values they had.
    if (base <= 0)
        return;
    const double weight = GetDoubleProp(base, PropWeight);
    constexpr double kKgPerPound = 0.453597;
    // The stored weight is in the program's units and the other one is derived: 100 in English
    // units gives 45.3597 metric. Dividing by the same factor in the metric branch leads back to
    // 100.
    if (programUnits().english()) {
        shape.PalletWeightEnglish = weight;
        shape.PalletWeightMetric = weight * kKgPerPound;
    } else {
        shape.PalletWeightMetric = weight;
        shape.PalletWeightEnglish = weight / kKgPerPound;
    }
}

void readProductOuter(int i)
{
    const int n = i + 1;
    // A product counted in the input outer but lacking a box gets an empty one here, so reading
    // can add to the load.
    const GkHandle outer = findOrCreateBox(ProductKey(n));
    ProductRecord& record = productRecord(i);
    auto& shape = shapeRecord(i);
    record.setInteger(ProductRecord::kNumber, static_cast<int16_t>(n));
    readText(outer, PropName, record, ProductRecord::kName, 12);
    readText(outer, PropProductDescription, record, ProductRecord::kDescription, 25);
    readText(outer, PropLabel, record, ProductRecord::kLabel, kLabelLength);
    readText(outer, PropSku, record, ProductRecord::kLabel + 8, 20);
    readText(outer, PropLocation, record, ProductRecord::kLabel + 28, 22);
    shape.Colour = GetLongProp(outer, PropColor);
    readSizes(outer, record, shape);
    ruleRecord(i).setInteger(loadrecords::ProductRuleRecord::kLoadingRule, GetWordProp(outer, PropLoadingRule));
    const int16_t kind = GetWordProp(outer, PropProductType);
    // The stored kind code is translated twice, for two different uses: 400 becomes product type 9
    // but record kind 5.
    shape.ProductType = KindCodeToProductType(kind);
    record.setInteger(ProductRecord::kRecordKind, ProductRecordKind(kind));
    shape.ShapeScript = GetStringProp(outer, PropDescription);
    for (const WordField& f : kWordFields)
        record.setInteger(f.at, GetWordProp(outer, f.property));
    // For other kinds the layer counts and pallet weights in the shape record are left untouched.
    if (IsLayeredKind(kind)) {
        shape.LayersPerLoad = GetWordProp(outer, PropLayersPerLoad);
        shape.ProductsPerLayer = GetWordProp(outer, PropProductsPerLayer);
        readPalletWeight(n, shape);
    }
    readText(outer, PropTypeCodes, record, ProductRecord::kStyleCode, 20);
    shape.Pieces = GetLongProp(outer, PropPieces);
    // A missing or zero count is replaced by one derived from the pack counts on the outer; it
    // reaches the kernel only with the next write.
    if (shape.Pieces == 0)
        shape.Pieces = ProductPieces(outer);
}

} // namespace

// Stores each dimension twice, as stated and multiplied by LengthScale. With a scale of 25.4, a
// length of 10 is kept as 10 and as 254. Reading back the stated value avoids rounding from a
// conversion and its reverse.
void WriteStatedSize(GkHandle outer, double length, double width, double height)
{
    const double scale = programUnits().LengthScale;
    SetDoubleProp(outer, PropNominalLength, length);
    SetDoubleProp(outer, PropNominalWidth, width);
    SetDoubleProp(outer, PropNominalHeight, height);
    SetDoubleProp(outer, PropLength, length * scale);
    SetDoubleProp(outer, PropWidth, width * scale);
    SetDoubleProp(outer, PropHeight, height * scale);
}

// The regional format is handed to QDate, so it has to use Qt's letters, where MM is the month and
// mm would be minutes. The fallback writes 5 March 2024 as 03/05/2024.
std::string TodaysDate()
{
    const std::string format =
        regionalSymbols().ShortDateFormat.empty() ? "MM/dd/yyyy" : regionalSymbols().ShortDateFormat;
    return QDate::currentDate().toString(QString::fromStdString(format)).toStdString();
}

void WriteInputOuter()
{
    const GkHandle outer = findOrCreateBox("nqInput");
    const auto& texts = problemTexts();
    SetStringProp(outer, PropProductName, fixed(texts.Name, 50));
    SetStringProp(outer, PropProductCode, fixed(texts.Code, 25));
    // Each line takes 70 characters, so line i starts at 70 * i, the layout
    // WriteUserTextsToInput() also uses.
    std::string lines;
    for (const auto& line : userTextLines())
        lines += fixed(line, 70);
    SetStringProp(outer, PropUserText, lines);
    // The four customer texts share one property and are told apart by position alone: they start
    // at 0, 40, 80 and 100, 120 characters in all.
    SetStringProp(outer, PropProblemTexts,
                  fixed(texts.Customer[0], 40) + fixed(texts.Customer[1], 40) + fixed(texts.Customer[2], 20) +
                      fixed(texts.Customer[3], 20));
    SetStringProp(outer, PropDate, fixed(texts.Date, 10));
    setWord(outer, PropProductCount, ProductCount());
    SetStringProp(outer, PropWizardOptions, loadrecords::loadRecords().input.wizardOptions());
    setWord(outer, PropWizardType, programModeFlags().WizardType);
}

void ReadInputOuter()
{
    const GkHandle outer = FindOuterByKey("nqInput");
    auto& texts = problemTexts();
    auto& input = loadrecords::loadRecords().input;
    texts.Name = GetStringProp(outer, PropProductName);
    texts.Code = GetStringProp(outer, PropProductCode);
    texts.Date = GetStringProp(outer, PropDate);
    if (texts.Date.empty())
        texts.Date = TodaysDate();
    // Only 250 characters are asked for, which at 70 a line covers three user text lines and the
    // first 40 characters of the fourth.
    input.setText(loadrecords::InputDataRecord::kDescription, kDescriptionLength, GetStringProp(outer, PropUserText));
    const int16_t count = GetWordProp(outer, PropProductCount);
    // A load without the property keeps the present count instead of taking the value of a failed
    // read. The test must directly follow the read whose status it checks.
    if (LastKernelStatus() == GK_FOUND)
        ProductCount() = count;
    if (ProductCount() > kMaxProducts) {
        // Called while ProductCount() still holds the larger number; the count is lowered to the
        // maximum only afterwards.
        TrimProductModels();
        ProductCount() = kMaxProducts;
    }
    input.setInteger(loadrecords::InputDataRecord::kProductCount, ProductCount());
    input.setWizardOptions(GetStringProp(outer, PropWizardOptions));
    const int16_t wizardType = GetWordProp(outer, PropWizardType);
    if (LastKernelStatus() == GK_FOUND)
        programModeFlags().WizardType = wizardType;
}

void WriteProductOuters()
{
    for (int i = 0; i < ProductCount(); ++i)
        writeProductOuter(i);
}

void ReadProductOuters()
{
    // The arrays must have their full size first, because readProductOuter() indexes straight into
    // them.
    ResizeProductArrays(ProductCount());
    for (int i = 0; i < ProductCount(); ++i)
        readProductOuter(i);
}

// Kinds 201, 400 and 401 share record kind 5. Codes not listed, 301 and 302 among them, give 2.
int16_t ProductRecordKind(int16_t kind)
{
    switch (kind) {
    case 100: return 1;
    case 201:
    case 400:
    case 401: return 5;
    case 202: return 6;
    case 203: return 7;
    case 204: return 8;
    default: return 2;
    }
}

// Codes and types overlap in number but not in meaning: code 100 becomes type 4, while type 100
// comes from code 301. Unlisted codes, 1 included, give 0.
int16_t KindCodeToProductType(int16_t kind)
{
    switch (kind) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 100: return 4;
    case 201: return 5;
    case 202: return 6;
    case 203: return 7;
    case 204: return 8;
    case 301: return 100;
    case 302: return 101;
    case 400: return 9;
    case 401: return 10;
    default: return 0;
    }
}

// Which property holds the count depends on the kind: a word for 1 to 4, 301 and 302, a long for
// 400 and 401. Other kinds give 0, so their piece count stays 0 after reading.
int32_t ProductPieces(GkHandle productOuter)
{
    const int16_t kind = GetWordProp(productOuter, PropProductType);
    if ((kind >= 1 && kind <= 4) || kind == 301 || kind == 302)
        return GetWordProp(productOuter, PropPacksPerSecondaryPack);
    if (kind == 400 || kind == 401)
        return GetLongProp(productOuter, PropPrimaryPacksPerUnitLoad);
    return 0;
}

} // namespace planner
