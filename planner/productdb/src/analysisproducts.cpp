/*
 * Carries products between rows of the Products table and the analysis's per-product records,
 * which share one 0-based index. Coming in, a row's sizes are converted so that a slot holds both
 * metric and English values; going out, just the set of the program's current units is stored,
 * beside a matching unit code. The dialog routines work on the slot at CurrentProductIndex, which
 * a TemporarySlot can provide, while StoreAnalysisProduct takes a product number counted from 1. A
 * row is opened with addNew or edit, filled, then closed by update, or by cancelUpdate when that
 * fails.
 */
#include "productdb/analysisproducts.h"

#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/productdelete.h"
#include "planner/productmodels.h"

#include "calc/arrangementdb.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/paths.h"
#include "platform/text.h"

#include "loadrecords/records.h"

#include <array>
#include <cmath>
#include <filesystem>

namespace productdb {

using loadrecords::ProductRecord;
using platform::text::trim;
using platform::db::Value;

namespace {

// The analysis's lengths per inch and pounds per kilogram where a database row
// meets the analysis, and the kilograms per pound of the product dialog's side.
constexpr double kInch = 25.4;
constexpr double kPoundsPerKilogram = 2.2046;
constexpr double kKilogramsPerPound = 0.453597;

// Both texts lie at fixed places behind the label: the SKU's 20 characters start at kLabel + 8, so
// they end exactly where the location starts, at kLabel + 28. Changing one length or offset means
// checking the other.
constexpr std::size_t kSku = ProductRecord::kLabel + 8;
constexpr std::size_t kLocation = ProductRecord::kLabel + 28;

// Each is 20 characters, the length written to kStyleCode. Products of type 9 take the layered
// one, and shapes built from a script keep the box one.
constexpr const char* kBoxStyle = "00001010100000000010";
constexpr const char* kCylinderStyle = "20001010100000000010";
constexpr const char* kLayeredStyle = "30000100100000110010";

// Conversions are worked out in double and narrowed here as the last step, so rounding to float
// happens once per value.
float single(double v)
{
    return static_cast<float>(v);
}

// Rounds to the nearest whole number, halves away from zero (2.5 gives 3), then narrows to 16
// bits; the field must lie within -32768 to 32767 to come through unchanged.
int16_t whole(const Recordset& row, std::string_view field)
{
    return static_cast<int16_t>(std::lround(row.number(field)));
}

// The sizes of a row in both unit sets, from its own units (0 mm and kg, 1 in and
// lb, anything else none); the weight factor is the caller's.
struct BothSets {
    planner::ProductSize metric, english;
    float wallMetric = 0, wallEnglish = 0;
};

// weightToEnglish is pounds per kilogram and is multiplied or divided by according to the row's
// units. With units 0, a length of 254 gives 10 in the English set and a weight of 10 with factor
// 2.2046 gives 22.046; with units 1, a length of 10 gives 254 in the metric set.
BothSets bothSets(const Recordset& row, double weightToEnglish)
{
    const double l = row.number("Length"), w = row.number("Width"), h = row.number("Height");
    const double wall = row.number("TrayWallHeight"), weight = row.number("Weight");
    BothSets s;
    const double units = row.number("UnitofMeasure");
    if (units == 0) {
        s.metric = {single(l), single(w), single(h), single(weight)};
        s.english = {single(l / kInch), single(w / kInch), single(h / kInch), single(weight * weightToEnglish)};
        s.wallMetric = single(wall);
        s.wallEnglish = single(wall / kInch);
    } else if (units == 1) {
        s.english = {single(l), single(w), single(h), single(weight)};
        s.metric = {single(l * kInch), single(w * kInch), single(h * kInch), single(weight / weightToEnglish)};
        s.wallEnglish = single(wall);
        s.wallMetric = single(wall * kInch);
    }
    return s;
}

// The tray wall height lives in the shape record, not with the other sizes, so all four writes are
// needed to keep a slot's two unit sets in step.
void putSets(int i, const BothSets& s)
{
    planner::SetMetricSize(planner::productRecord(i), s.metric);
    planner::SetEnglishSize(planner::productRecord(i), s.english);
    planner::shapeRecord(i).TrayWallMetric = s.wallMetric;
    planner::shapeRecord(i).TrayWallEnglish = s.wallEnglish;
}

// The record's 16-bit fields that a row carries one to one.
struct RuleField {
    const char* field;
    std::size_t at;
};
// Read by copyRules and written by putCommon, so an entry added here travels in both directions.
// Quantity is handled beside the table in both places.
constexpr std::array<RuleField, 6> kRuleFields{{
    {"Sequence", ProductRecord::kSequence},
    {"OrientCode", ProductRecord::kOrientCode},
    {"ControlFace", ProductRecord::kControlFace},
    {"PriorityCode", ProductRecord::kPriorityCode},
    {"StackRestriction", ProductRecord::kStackRestriction},
    {"LoadCode", ProductRecord::kLoadCode},
}};

void copyRules(const Recordset& row, ProductRecord& record)
{
    for (const auto& f : kRuleFields)
        record.setInteger(f.at, whole(row, f.field));
    record.setInteger(ProductRecord::kQuantity, whole(row, "Quantity"));
}

// The fields a slot or analysis product writes into a row whatever the texts' form.
void putCommon(Recordset& row, int i)
{
    // The caller must already have opened the row with addNew or edit, and must call update
    // afterwards; nothing is stored by this function alone.
    const ProductRecord& record = planner::productRecord(i);
    const auto& shape = planner::shapeRecord(i);
    (void)row.setField("Colour", int64_t(shape.Colour));
    (void)row.setField("ProductType", int64_t(shape.ProductType));
    (void)row.setField("ControlFace", int64_t(record.integer(ProductRecord::kControlFace)));
    for (const auto& f : kRuleFields)
        (void)row.setField(f.field, int64_t(record.integer(f.at)));
    (void)row.setField("Quantity", int64_t(record.integer(ProductRecord::kQuantity)));
    (void)row.setField("LayersPerLoad", int64_t(shape.LayersPerLoad));
    (void)row.setField("ProductsPerLayer", int64_t(shape.ProductsPerLayer));
    (void)row.setField("Pieces", int64_t(shape.Pieces));
    // One choice of units governs the sizes, the wall height and UnitofMeasure together. bothSets
    // relies on that code when the row is read back, so they must not be chosen separately.
    const bool english = planner::programUnits().english();
    const planner::ProductSize size = english ? planner::EnglishSize(record) : planner::MetricSize(record);
    (void)row.setField("UnitofMeasure", int64_t(english ? 1 : 0));
    (void)row.setField("Length", double(size.Length));
    (void)row.setField("Width", double(size.Width));
    (void)row.setField("Height", double(size.Height));
    (void)row.setField("Weight", double(size.Weight));
    (void)row.setField("TrayWallHeight", double(english ? shape.TrayWallEnglish : shape.TrayWallMetric));
}

// A fixed text of a record as the database stores it: a record that was never
// written holds NULs, which count as blanks.
std::string held(const ProductRecord& record, std::size_t at, std::size_t n)
{
    // Blanks in place of NULs let the callers' trim reduce an unwritten field to an empty text.
    std::string text = record.text(at, n);
    for (char& c : text)
        if (c == '\0')
            c = ' ';
    return text;
}

// Lets an empty text be stored as Null instead of as a text of no characters; AddProductDB uses it
// for the label.
Value textOrNull(const std::string& text)
{
    return text.empty() ? Value{} : Value(text);
}

} // namespace

// Appends one slot behind the real products and makes it current. With 3 products the count
// becomes 4 and the current index 3, the new slot.
TemporarySlot::TemporarySlot() : m_count(planner::ProductCount())
{
    planner::SetProductCount(m_count + 1);
    planner::CurrentProductIndex() = m_count;
}

// Puts back the count saved at construction, so a product appended during the slot's lifetime does
// not stay counted. The current index goes to the last real product, not to the one current
// before: with 3 products it becomes 2.
TemporarySlot::~TemporarySlot()
{
    planner::SetProductCount(m_count);
    // With no products left the arrays still keep one element, so index 0, set below, remains
    // valid.
    if (m_count == 0)
        planner::ResizeProductArrays(1);
    planner::CurrentProductIndex() = static_cast<int16_t>(m_count > 0 ? m_count - 1 : 0);
}

// Just type 9 depends on a file, so other types pass at once. For type 9 an empty link counts as a
// missing file.
bool LinkFileExists(const Recordset& row)
{
    if (row.number("ProductType") != 9)
        return true;
    const std::string link = trim(row.text("Link"));
    // The link is appended directly to the pallet loads folder, so it has to be a plain component
    // and not a path.
    if (link.empty() || !platform::paths::isPlainComponent(link))
        return false;
    // With the error code argument a failed file query gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(common::pathTable().PalletLoadsFolder + link, ec);
}

// Appends the row as a new analysis product and makes it current. Type 10 and a type 9 without its
// file are refused before the count is touched, so a false return leaves the analysis as it was.
bool AddDatabaseProductToAnalysis(const Recordset& row, const Database& database)
{
    const int16_t type = whole(row, "ProductType");
    if (type == 10 || !LinkFileExists(row))
        return false;
    // An analysis without entered products may still have a slot; that one is reused as product 1
    // instead of leaving an empty product ahead of the new one. With 3 entered products the new
    // one gets number 4 and index 3.
    const bool none = planner::ProductCount() < 1 || planner::NoProductsEntered();
    const int count = none ? 1 : planner::ProductCount() + 1;
    planner::SetProductCount(count);
    const int i = count - 1;
    planner::CurrentProductIndex() = static_cast<int16_t>(i);
    ProductRecord& record = planner::productRecord(i);
    auto& shape = planner::shapeRecord(i);
    // All three records are reset first, so a reused slot passes none of its old values to the new
    // product.
    record = ProductRecord();
    planner::ruleRecord(i) = {};
    shape = {};
    record.setInteger(ProductRecord::kNumber, static_cast<int16_t>(count));
    putSets(i, bothSets(row, kPoundsPerKilogram));
    record.setText(ProductRecord::kName, 12, row.text("Name"));
    record.setText(ProductRecord::kDescription, 25, row.text("ProductDesc"));
    record.setText(ProductRecord::kLabel, 5, row.text("Label"));
    // A Null SKU or location is entered as a blank.
    record.setText(kSku, 20, platform::db::isNull(row.field("SKUCode")) ? " " : row.text("SKUCode"));
    record.setText(kLocation, 22, platform::db::isNull(row.field("Location")) ? " " : row.text("Location"));
    record.setInteger(ProductRecord::kCarried, 999);
    shape.Colour = static_cast<int32_t>(row.number("Colour"));
    shape.ProductType = type;
    shape.LayersPerLoad = whole(row, "LayersPerLoad");
    shape.ProductsPerLayer = whole(row, "ProductsPerLayer");
    copyRules(row, record); // the layered style code reads the orientation
    if (type >= 5 && type <= 8)
        planner::BuildProductStyleCode();
    // The type picks the build routine: 0 to 3 box, 4 cylinder, 5 to 8 layered, 9 object file.
    // What remains is built from the script in ShapeName, or as a box if there is none.
    const char* style = kBoxStyle;
    if (type >= 0 && type <= 3) {
        planner::BuildBoxProduct(i);
    } else if (type == 4) {
        planner::BuildCylinderProduct(i);
        style = kCylinderStyle;
    } else if (type >= 5 && type <= 8) {
        planner::BuildLayeredProduct(i);
        style = kLayeredStyle;
    } else if (type == 9) {
        std::string link = trim(row.text("Link"));
        planner::ReplaceProductWithObjectFile(i, link);
        style = kLayeredStyle;
    } else if (const std::string script = trim(row.text("ShapeName")); !script.empty()) {
        shape.ShapeScript = script;
        planner::BuildShapeProduct(script);
        // An arrangement is loaded for script shapes alone, and when the row names one above 0.
        // The call takes the product number counted from 1, hence i + 1.
        const double arrangement = row.number("ArrangementID");
        if (!platform::db::isNull(row.field("ArrangementID")) && arrangement > 0)
            calc::LoadArrangementFromDatabase(database.handle(), whole(row, "UnitofMeasure"),
                                              static_cast<int32_t>(arrangement), i + 1);
    } else {
        // Without a script there is no shape to build, so the product's type changes to 0 to agree
        // with the box built for it.
        shape.ProductType = 0;
        planner::BuildBoxProduct(i);
    }
    record.setText(ProductRecord::kStyleCode, 20, style);
    // Rules, pieces and description are set after the build, so the row's values stand whatever
    // the build routines left in those fields.
    copyRules(row, record);
    shape.Pieces = static_cast<int32_t>(row.number("Pieces"));
    record.setText(ProductRecord::kDescription, 25, row.text("ProductDesc"));
    return true;
}

// Loads a row into the current slot for editing, without building a model or changing the product
// count. When no row has the identifier it returns false and the slot is untouched.
bool FillEditData(Recordset& products, int32_t identifier)
{
    SeekProductByIdentifier(products, identifier);
    if (products.eof())
        return false;
    const int i = planner::CurrentProductIndex();
    ProductRecord& record = planner::productRecord(i);
    auto& shape = planner::shapeRecord(i);
    record.setText(ProductRecord::kName, 12, products.text("Name"));
    record.setText(ProductRecord::kDescription, 25, products.text("ProductDesc"));
    record.setText(ProductRecord::kLabel, 5, products.text("Label"));
    record.setText(kSku, 20, products.text("SKUCode"));
    record.setText(kLocation, 22, products.text("Location"));
    shape.Colour = static_cast<int32_t>(products.number("Colour"));
    shape.ProductType = whole(products, "ProductType");
    if (shape.ProductType > 10)
        shape.ShapeScript = trim(products.text("ShapeName"));
    // For a unit code other than 0 or 1 the slot keeps the sizes it had. The weight factor is the
    // inverse of the dialog's kilograms per pound, about 2.2046.
    const double units = products.number("UnitofMeasure");
    if (units == 0 || units == 1)
        putSets(i, bothSets(products, 1.0 / kKilogramsPerPound));
    copyRules(products, record);
    shape.LayersPerLoad = whole(products, "LayersPerLoad");
    shape.ProductsPerLayer = whole(products, "ProductsPerLayer");
    shape.Pieces = static_cast<int32_t>(products.number("Pieces"));
    // The style code is built last, after copyRules has filled in the orientation it reads.
    if (shape.ProductType >= 5 && shape.ProductType <= 8)
        planner::BuildProductStyleCode();
    return true;
}

// Adds the current slot as a new row. It shows its own message on each failure, so a caller needs
// just the result.
bool AddProductDB(const Database& database)
{
    // The whole table, also while a search is listed: identifiers are the table's.
    Recordset products;
    platform::db::Error e = database.openTable("Products", &kProductsTable, products);
    if (e) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    // The identifier is obtained before addNew, so a full database is reported without a pending
    // row to cancel.
    const auto identifier = NextProductIdentifier(products);
    if (!identifier) {
        ShowProductDatabaseFull();
        return false;
    }
    const int i = planner::CurrentProductIndex();
    const ProductRecord& record = planner::productRecord(i);
    const auto& shape = planner::shapeRecord(i);
    products.addNew();
    (void)products.setField("Name", trim(held(record, ProductRecord::kName, 12)));
    (void)products.setField("ProductDesc", trim(held(record, ProductRecord::kDescription, 25)));
    (void)products.setField("Label", textOrNull(trim(held(record, ProductRecord::kLabel, 5))));
    (void)products.setField("SKUCode", trim(held(record, kSku, 20)));
    (void)products.setField("Location", trim(held(record, kLocation, 22)));
    if (shape.ProductType > 8)
        (void)products.setField("ShapeName", trim(shape.ShapeScript));
    putCommon(products, i);
    (void)products.setField("Identifier", int64_t(*identifier));
    // A failed update leaves the new row pending, so it is cancelled before the message is shown.
    if ((e = products.update())) {
        products.cancelUpdate();
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    return true;
}

// Writes the current slot over the row with this identifier, which itself stays unchanged. A
// missing row, or one that cannot be opened for editing, gives false without a message; a failed
// update shows one.
bool EditProductDB(Recordset& products, int32_t identifier)
{
    SeekProductByIdentifier(products, identifier);
    if (products.eof() || products.edit())
        return false;
    const int i = planner::CurrentProductIndex();
    const ProductRecord& record = planner::productRecord(i);
    const auto& shape = planner::shapeRecord(i);
    (void)products.setField("Name", held(record, ProductRecord::kName, 12));
    (void)products.setField("ProductDesc", held(record, ProductRecord::kDescription, 25));
    (void)products.setField("Label", held(record, ProductRecord::kLabel, 5));
    (void)products.setField("SKUCode", trim(held(record, kSku, 20)));
    (void)products.setField("Location", trim(held(record, kLocation, 22)));
    if (shape.ProductType > 10)
        (void)products.setField("ShapeName", trim(shape.ShapeScript));
    putCommon(products, i);
    if (platform::db::Error e = products.update()) {
        products.cancelUpdate();
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    return true;
}

// Unlike AddProductDB it adds to a recordset the caller has opened and hands back an update error
// without showing it. Number n selects slot n - 1.
platform::db::Error StoreAnalysisProduct(Recordset& products, int n)
{
    const auto identifier = NextProductIdentifier(products);
    if (!identifier) {
        ShowProductDatabaseFull();
        return {platform::db::kFieldValueRefused, {}}; // said already
    }
    const int i = n - 1;
    const ProductRecord& record = planner::productRecord(i);
    const auto& shape = planner::shapeRecord(i);
    products.addNew();
    (void)products.setField("Identifier", int64_t(*identifier));
    (void)products.setField("Name", held(record, ProductRecord::kName, 12));
    (void)products.setField("Label", held(record, ProductRecord::kLabel, 5));
    (void)products.setField("ProductDesc", held(record, ProductRecord::kDescription, 25));
    (void)products.setField("SKUCode", trim(held(record, kSku, 20)));
    (void)products.setField("Location", trim(held(record, kLocation, 22)));
    if (shape.ProductType > 10)
        (void)products.setField("ShapeName", trim(shape.ShapeScript));
    // The link is kept on the product's kernel object, whose key carries the number counted from
    // 1: product 3 is read from slot 2 but from object nqBuild3. If there is no such object, Link
    // is not set.
    if (shape.ProductType == 9 || shape.ProductType == 10)
        if (const GkHandle build = common::FindOuterByKey("nqBuild" + std::to_string(n)))
            (void)products.setField("Link", common::GetStringProp(build, common::PropLinkFile));
    putCommon(products, i);
    platform::db::Error e = products.update();
    if (e)
        products.cancelUpdate();
    return e;
}

// Types 0 to 10 index the phrase table directly, so its order must follow the type codes. Other
// types show their script's name in capitals, or the phrase of type 0 when there is no script.
std::string GetProdTypeImp(int n)
{
    static constexpr std::array<int, 11> kPhrases{787, 788, 789, 1650, 4041, 2676, 3371, 3372, 3373, 3506, 3573};
    const auto& shape = planner::shapeRecord(n - 1);
    if (shape.ProductType >= 0 && shape.ProductType <= 10)
        return common::GetPhrase(kPhrases[static_cast<std::size_t>(shape.ProductType)]);
    const std::string script = platform::text::toUpperAscii(trim(shape.ShapeScript));
    return script.empty() ? common::GetPhrase(787) : script;
}

// Models are deleted from the last number down, so a removal cannot shift the numbers still to be
// visited. The arrays end with one slot, as after a TemporarySlot on an empty analysis.
void ClearAllProducts()
{
    for (int n = planner::ProductCount(); n >= 1; --n)
        planner::DeleteProductModel(n, true);
    planner::SetProductCount(0);
    planner::ResizeProductArrays(1);
}

// Can be called with no import open: a null kernel file is skipped, and a temporary file that is
// missing or cannot be removed is ignored. The handles are cleared so that a second call does not
// delete the same kernel file again.
void CloseImportFile()
{
    auto& handles = planner::importFileHandles();
    if (handles.KernelFile)
        GkDeleteFile(handles.KernelFile);
    planner::ClearImportFileHandles();
    std::error_code ec;
    std::filesystem::remove(common::pathTable().TempFolder + "tempplf." + common::pathTable().UserId, ec);
}

} // namespace productdb
