/*
 * Backs the product dialog: shows the current product's stored records as text fields, checks the
 * edits and writes them back. load comes first; it takes a backup and fills the type list before
 * Product_Fields shows the product. Stepping, adding and OK share one path, Product_Error and then
 * Product_Values, so a refused product is neither stored nor left. Cancel brings the backup back
 * if one was taken. The product, rule and shape records are shared with the rest of the program
 * and found through the current product index, so moving that index changes which product the
 * methods work on.
 */
#include "products/productdialogmodel.h"

#include "planner/calculation.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/palletimport.h"
#include "planner/productdelete.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include "calc/calipers.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "loadrecords/numbers.h"

#include "platform/text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace products {

using loadrecords::ProductRecord;
using loadrecords::ProductRuleRecord;
using planner::NumberedKey;
using planner::ProductKey;

namespace {

constexpr double kMmPerInch = 25.4, kLbPerKg = 2.2046, kKgPerLb = 0.453597;
constexpr int kTitleCheck = 2644, kTitleInput = 5908;
// The three widths add up to 50, the length of the record text that holds label, SKU and location:
// they start at positions 0, 8 and 28.
constexpr int kLabelWidth = 8, kSkuWidth = 20, kLocationWidth = 22;

auto& records()
{
    return loadrecords::loadRecords();
}
int index()
{
    return planner::CurrentProductIndex();
}
int productNumber()
{
    return index() + 1;
}

// A field never assigned holds NULs; they show as nothing.
std::string withoutNuls(std::string text)
{
    std::erase(text, '\0');
    return text;
}

// The label, SKU and location share one fixed text: an unassigned part holds NULs
// and reads as blanks in its place, so the parts after it keep their positions.
std::string nulsAsBlanks(std::string text)
{
    std::replace(text.begin(), text.end(), '\0', ' ');
    return text;
}

// Gives exactly width characters, cut or filled with blanks, so the part that follows starts at
// its fixed position.
std::string padded(const std::string& text, std::size_t width)
{
    std::string out = text.substr(0, std::min(width, text.size()));
    out.resize(width, ' ');
    return out;
}

// At least three digits.
std::string group(long value)
{
    return loadrecords::FormatNumber(static_cast<double>(value), "000");
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
long nearest(double value)
{
    return static_cast<long>(loadrecords::RoundHalfEven(value));
}

// A value that does not fit its record field stops the checks as a run-time
// error does: the common error box, and the product is refused.
bool overflow()
{
    common::ShowRunTimeError2(6, "Overflow");
    return true;
}

// A value held as a 32-bit number; false when it does not fit.
bool fitsSingle(double value)
{
    // Infinity and not-a-number fail this comparison as well.
    return std::abs(value) <= std::numeric_limits<float>::max();
}

// A count held in 32 bits; false when it does not fit.
bool fitsLong(double value)
{
    const double v = loadrecords::RoundHalfEven(value);
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// A count held in 16 bits; false when it does not fit.
bool fitsWord(double value)
{
    // The limit is tested on the rounded value, as that is what gets stored: 32767.4 fits, while
    // 32767.5 rounds to 32768 and does not.
    const double v = loadrecords::RoundHalfEven(value);
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

} // namespace

std::vector<std::string> IncludedProductNames()
{
    std::vector<std::string> names;
    for (const calc::PackNameEntry& entry : calc::Calipers().packNames)
        if (entry.include == 1)
            names.push_back(loadrecords::TrimBlanks(entry.name));
    return names;
}

ProductDialogModel::ProductDialogModel(int uMode, int iMode, DialogCaller caller)
    : m_uMode(uMode), m_iMode(iMode), m_caller(caller)
{
}

ProductDialogModel::~ProductDialogModel() = default;

std::string ProductDialogModel::backupPath() const
{
    // The user ID is the file's extension, so users sharing a temp folder keep separate backups.
    const auto& paths = common::pathTable();
    return paths.TempFolder + "AProduct." + paths.UserId;
}

void ProductDialogModel::load()
{
    // The backup must precede Product_Fields, which may already create a first product and redraw
    // the model; cancel would otherwise return to a changed state. The type list must be there
    // too, since showStoredType looks up script names in it.
    CloneProducts();
    m_typeList = ProductTypes();
    Product_Fields();
    setCallerFlag(false);
}

bool ProductDialogModel::english() const
{
    return common::pathTable().Units == 1;
}

bool ProductDialogModel::metricLetter() const
{
    // The units letter of the input data is a setting of its own, apart from the path table's
    // units that english() reads.
    return records().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1) == "M";
}

double ProductDialogModel::number(const std::string& text) const
{
    std::string plain = text;
    const std::string& sign = common::regionalSymbols().DecimalSign;
    // An empty sign has to be skipped: it would be found at every position and the loop would
    // insert points without end. With a comma as sign, "12,5" becomes "12.5".
    if (!sign.empty() && sign != ".")
        for (auto at = plain.find(sign); at != std::string::npos; at = plain.find(sign, at + 1))
            plain.replace(at, sign.size(), ".");
    return loadrecords::Val(plain);
}

std::string ProductDialogModel::formatted(double value) const
{
    std::string text = loadrecords::FormatNumber(value, "0.0000");
    const std::string& sign = common::regionalSymbols().DecimalSign;
    if (!sign.empty() && sign != ".")
        if (auto at = text.find('.'); at != std::string::npos)
            text.replace(at, 1, sign);
    return text;
}

void ProductDialogModel::setCallerFlag(bool value)
{
    // Mode 2 reports to the database caller and other modes to the main one; a caller that gave no
    // flag is passed over.
    bool* flag = m_iMode == 2 ? m_caller.databaseUseModelData : m_caller.mainUseModelData;
    if (flag)
        *flag = value;
}

bool ProductDialogModel::descriptionShown() const
{
    return planner::programModeFlags().ShowDescriptions;
}
bool ProductDialogModel::previousEnabled() const
{
    return index() > 0;
}
bool ProductDialogModel::nextEnabled() const
{
    return index() + 1 < planner::ProductCount();
}

std::string ProductDialogModel::positionText() const
{
    return std::to_string(productNumber()) + " " + common::GetPhrase(1024) + " " +
        std::to_string(planner::ProductCount());
}

bool ProductDialogModel::hasArrangement() const
{
    return common::FindOuterByKey(NumberedKey("nqAZQ", productNumber())) > 0;
}

bool ProductDialogModel::hasAllSizes() const
{
    return number(m_fields.dims[0]) != 0 && number(m_fields.dims[1]) != 0 && number(m_fields.dims[2]) != 0;
}

// Copies the shown sizes into the records without any checks, unlike the Product_Error and
// Product_Values path.
void ProductDialogModel::takeShownSizes()
{
    // A cylinder has no length of its own, so its width serves as both: width 80 and height 200
    // are stored as 80 by 80 by 200.
    const bool cylinder = m_fields.type == kCylinderType;
    auto value = [this](const std::string& text) { return static_cast<float>(number(text)); };
    const auto& d = m_fields.dims;
    planner::SetInputSize(planner::productRecord(index()),
                          {value(d[cylinder ? 1 : 0]), value(d[1]), value(d[2]), value(d[3])});
    if (isLayeredType(m_fields.type))
        takeLayeredCounts();
    if (!stateOf(m_controls, Control::TrayWallRow).visible)
        return;
    if (loadrecords::TrimBlanks(m_fields.trayWall).empty())
        m_fields.trayWall = "0";
    // A wall cannot be taller than the tray: 30 typed for a height of 25 becomes 25.
    if (number(m_fields.trayWall) > number(d[2]))
        m_fields.trayWall = formatted(number(d[2]));
    auto& shape = planner::shapeRecord(index());
    (english() ? shape.TrayWallEnglish : shape.TrayWallMetric) = value(m_fields.trayWall);
}

// Moves the wall by one step and answers whether it moved. A blank wall is only shown as zero, and
// a wall already at its limit stays, both answering false.
bool ProductDialogModel::stepTrayWall(bool up)
{
    if (loadrecords::TrimBlanks(m_fields.trayWall).empty()) {
        m_fields.trayWall = formatted(0);
        return false;
    }
    if (loadrecords::TrimBlanks(m_fields.dims[2]).empty())
        m_fields.dims[2] = "0";
    const double step = english() ? 0.125 : 5;
    const double wall = number(m_fields.trayWall), height = number(m_fields.dims[2]);
    if (up ? (height == 0 || wall == height) : wall == 0)
        return false;
    // The last step is shortened to end at the limit: in metric, 10 steps up to 12 when the height
    // is 12, and 3 steps down to 0. The inner maximum keeps the upper bound from falling below 0,
    // which std::clamp does not allow.
    m_fields.trayWall = formatted(std::clamp(up ? wall + step : wall - step, 0.0, std::max(height, 0.0)));
    return true;
}

// ---- types

void ProductDialogModel::selectType(int type)
{
    // Choosing the type already shown does nothing, so the product is not laid out and drawn
    // again.
    if (type < 0 || static_cast<std::size_t>(type) >= m_typeList.size() || type == m_fields.type)
        return;
    m_fields.type = type;
    typeChanged();
}

// Common reaction to a type picked by the user and to one set by showStoredType: enables the
// controls, lays out the column for the type's family and redraws if the sizes allow it.
void ProductDialogModel::typeChanged()
{
    if (m_objectSelecting)
        return;
    const int type = m_fields.type;
    const std::string text = static_cast<std::size_t>(type) < m_typeList.size() ? m_typeList[type] : "";
    // The colour menu comes back with the colour button, so a pallet-load object
    // shown before leaves no later product without it.
    if (type != kPalletLoadObjectType)
        for (Control c : {Control::LengthField, Control::SizeFields, Control::ColourButton, Control::ColourMenu,
                          Control::FillWizButton, Control::FillWizMenus, Control::ImageMenu})
            stateOf(m_controls, c).enabled = true;
    auto& shape = planner::shapeRecord(index());
    // Product_Values writes the name back for a script type. showStoredType has to read the stored
    // name before it calls here.
    shape.ShapeScript.clear();
    const TypeFamily family = familyOf(type, text);
    applyTypeColumn(m_controls, family, hasArrangement(), planner::ProductLayersShown(productNumber()));
    // Layered types always stand on their base: code 3 goes into the shown choices here and into
    // the record below, so the two agree.
    if (family == TypeFamily::Layered)
        SetOrientChecks(3, m_fields.orient);
    if (family == TypeFamily::Layered)
        planner::productRecord(index()).setInteger(ProductRecord::kOrientCode, 3);

    const double l = number(m_fields.dims[0]), w = number(m_fields.dims[1]), h = number(m_fields.dims[2]);
    if ((family == TypeFamily::Tray || family == TypeFamily::TrayScript) && (l == 0 || w == 0 || h == 0))
        m_focus = Field::TypeList;
    if (type == kPalletLoadObjectType) {
        const GkHandle build = common::FindOuterByKey(NumberedKey("nqBuild", productNumber()));
        stateOf(m_controls, Control::ColourButton).enabled = build <= 0 || !planner::HasNoLayerInners(build);
        // Without a build there is nothing to measure; the zero sizes also keep redrawWhenDrawable
        // from drawing.
        if (build <= 0)
            m_fields.dims = {formatted(0), formatted(0), formatted(0), formatted(0)};
        // An object leaves before its type is stored or drawn; showObjectBuild stores the type
        // once a build is really shown.
        return;
    }
    shape.ProductType = static_cast<int16_t>(type);
    if (!(m_productSelecting && family == TypeFamily::Layered))
        redrawWhenDrawable();
}

void ProductDialogModel::redrawWhenDrawable(Redraw why)
{
    const int type = m_fields.type;
    const double l = number(m_fields.dims[0]), w = number(m_fields.dims[1]), h = number(m_fields.dims[2]);
    // The length of a cylinder is not asked for, so only its width and height must be given.
    const bool drawable = type == kCylinderType ? (w != 0 && h != 0) : (l != 0 && w != 0 && h != 0);
    if (!drawable)
        return;
    // DrawPalletLoadObject refills the fields from the build, which would overwrite sizes just
    // typed; other reasons for a redraw therefore go through the callback.
    if (type == kPalletLoadObjectType && (why == Redraw::Showing || why == Redraw::Colour))
        DrawPalletLoadObject();
    else if (onRedraw)
        onRedraw();
}

// Finds the list entry for the stored type and runs typeChanged on it. Script types are matched by
// name, ignoring case, and not by their stored number, so they are found even if their place in
// the list has moved.
void ProductDialogModel::showStoredType()
{
    const auto& shape = planner::shapeRecord(index());
    int type = shape.ProductType < 0 ? 0 : shape.ProductType;
    if (type >= kFirstScriptType) {
        const std::string wanted = platform::text::toUpperAscii(loadrecords::TrimBlanks(shape.ShapeScript));
        // A blank name falls back to the first type; -1 marks a name still to be found. If the
        // list does not hold it, the type shown before stays.
        type = wanted.empty() ? 0 : -1;
        for (std::size_t i = 0; type < 0 && i < m_typeList.size(); ++i)
            if (platform::text::toUpperAscii(m_typeList[i]) == wanted)
                type = static_cast<int>(i);
        if (type < 0)
            type = m_fields.type;
    }
    // While this is set, typeChanged leaves a layered product undrawn, because Product_Fields
    // draws it afterwards.
    m_productSelecting = true;
    m_fields.type = type;
    typeChanged();
    m_productSelecting = false;
}

// ---- showing a product

void ProductDialogModel::Product_Fields()
{
    // The count is held by reference, so the correction below changes the program's own count.
    // Sizes and upright choices must be filled before showStoredType, since typeChanged tests the
    // sizes before it draws and replaces the choices for layered types.
    auto& count = planner::ProductCount();
    // An empty list gets its first product, and an index just past the end moves back to the last
    // one: with 3 products, index 3 becomes 2.
    if (count == 0 || index() == count) {
        count = std::max<int16_t>(count, 1);
        planner::CurrentProductIndex() = static_cast<int16_t>(count - 1);
        planner::productRecord(index()).setInteger(ProductRecord::kNumber, count);
    }
    const ProductRecord& record = planner::productRecord(index());
    const auto& shape = planner::shapeRecord(index());
    // Blanks instead of NULs keep the fixed positions that the cuts below rely on.
    const std::string text = nulsAsBlanks(record.text(ProductRecord::kLabel, 50));
    m_fields.name = loadrecords::TrimBlanks(withoutNuls(record.text(ProductRecord::kName, 12)));
    m_fields.label = loadrecords::TrimBlanks(text.substr(0, kLabelWidth));
    // A product without a label is shown under its number, and storing it makes that its label.
    if (m_fields.label.empty())
        m_fields.label = std::to_string(productNumber());
    m_fields.description = withoutNuls(record.text(ProductRecord::kDescription, 25));
    m_fields.sku = loadrecords::TrimBlanks(text.substr(kLabelWidth, kSkuWidth));
    m_fields.location = loadrecords::TrimBlanks(text.substr(kLabelWidth + kSkuWidth, kLocationWidth));
    m_fields.longDimension = planner::ruleRecord(index()).integer(ProductRuleRecord::kLoadingRule) == 1;
    m_fields.layers = std::to_string(shape.LayersPerLoad);
    m_fields.perLayer = std::to_string(shape.ProductsPerLayer);
    m_fields.pieces = std::to_string(shape.Pieces);

    const planner::ProductSize size = english() ? planner::EnglishSize(record) : planner::MetricSize(record);
    m_fields.dims = {formatted(size.Length), formatted(size.Width), formatted(size.Height), formatted(size.Weight)};
    m_fields.trayWall = formatted(english() ? shape.TrayWallEnglish : shape.TrayWallMetric);

    SetOrientChecks(record.integer(ProductRecord::kOrientCode), m_fields.orient);
    const int type = shape.ProductType;
    const bool palletBase = common::FindOuterByKey(NumberedKey("nqBuild", productNumber(), "Pb")) > 0;
    const bool weighed = type == 5 || type == 7 || type == 8;
    // The pallet's weight is shown only for these types and only while the model holds a pallet
    // base for the product; otherwise it reads as 0.
    m_fields.palletWeight =
        formatted(weighed && palletBase ? (metricLetter() ? shape.PalletWeightMetric : shape.PalletWeightEnglish) : 0);
    showStoredType();
    m_fields.trayWall = formatted(metricLetter() ? shape.TrayWallMetric : shape.TrayWallEnglish);

    // Where quantities are not in use the box shows 0 and Product_Error does not ask for one.
    m_quantityEnabled = planner::programModeFlags().WizardType != 3;
    m_fields.quantity = m_quantityEnabled ? std::to_string(record.integer(ProductRecord::kQuantity)) : "0";
    stateOf(m_controls, Control::PalletInfoMenu).enabled = m_fields.type == kPalletLoadObjectType;
    // Choosing the stored type drew every other product already; a layered one
    // is drawn here, once.
    if (m_fields.type == kPalletLoadObjectType || isLayeredType(m_fields.type))
        redrawWhenDrawable(Redraw::Showing);
    // Has to come after the drawing, because showObjectCounts may have enabled the pieces field.
    if (m_iMode == 2) {
        m_fields.showLayers = false;
        stateOf(m_controls, Control::Pieces).enabled = false;
    }
}

// ---- checks

bool ProductDialogModel::refuse(int phrase, int title, Field focus)
{
    // Shows the message, leaves the focus on the field to correct and answers true, so a check can
    // return the result directly.
    common::BeepMsgBox(common::GetPhrase(phrase), common::MB_OK, common::MB_ICONCRITICAL, common::GetPhrase(title));
    m_focus = focus;
    return true;
}

// True means the product is refused and must not be stored. The checks also change the fields:
// blank numbers become "0", which is why the blank quantity is tested before that happens.
bool ProductDialogModel::Product_Error()
{
    ProductFields& f = m_fields;
    // A quantity of 0 keeps the product for later; an empty box is not read as one.
    if (m_quantityEnabled && loadrecords::TrimBlanks(f.quantity).empty())
        return refuse(9613, kTitleInput, Field::Quantity);
    for (std::string* text : {&f.dims[0], &f.dims[1], &f.dims[2], &f.dims[3], &f.trayWall, &f.palletWeight, &f.quantity,
                              &f.perLayer, &f.layers, &f.pieces})
        if (loadrecords::TrimBlanks(*text).empty())
            *text = "0";

    // The limit is written into the vehicle record first and the quantity is then compared with
    // the stored value.
    records().vehicle.setInteger(loadrecords::VehicleRecord::kAvailable, kMaxQuantity);
    if (number(f.quantity) > records().vehicle.integer(loadrecords::VehicleRecord::kAvailable)) {
        common::BeepMsgBox(common::GetPhrase(3399) + "  " + std::to_string(kMaxQuantity), common::MB_OK,
                           common::MB_ICONCRITICAL, common::GetPhrase(kTitleCheck));
        m_focus = Field::Quantity;
        return true;
    }
    const bool cylinder = f.type == kCylinderType;
    // A cylinder needs one of the last two upright choices, any other shape one of the first
    // three.
    if (cylinder && !f.orient[3] && !f.orient[4]) {
        m_focus = Field::Orient4;
        return true;
    }
    if (!cylinder && !f.orient[0] && !f.orient[1] && !f.orient[2]) {
        common::BeepMsgBox("Please Select at least one dimension vertical.", common::MB_OK, common::MB_ICONCRITICAL,
                           common::GetPhrase(kTitleCheck));
        m_focus = Field::Orient2;
        return true;
    }
    if (descriptionShown() && loadrecords::TrimBlanks(f.description).empty())
        return refuse(3460, kTitleInput, Field::Description);
    if (loadrecords::TrimBlanks(f.label).empty())
        return refuse(3396, kTitleInput, Field::Label);

    // These values are narrowed to float further down and when stored, so their range is tested
    // before the first conversion.
    for (const std::string* text : {&f.dims[0], &f.dims[1], &f.dims[2], &f.dims[3], &f.trayWall, &f.palletWeight})
        if (!fitsSingle(number(*text)))
            return overflow();
    if (!fitsLong(number(f.pieces)))
        return overflow();
    const float l = static_cast<float>(number(f.dims[0])), w = static_cast<float>(number(f.dims[1]));
    const float h = static_cast<float>(number(f.dims[2]));
    // A product too big for the vehicle does not end the checks: a later one may show its own
    // message and move the focus, and the result stays a refusal either way.
    bool refused = false;
    if (m_iMode == 1) {
        const auto& vehicle = records().vehicle;
        // The letter E selects the vehicle values from position 20 on, so 20, 21 and 29 are read;
        // otherwise 0, 1 and 9.
        const int set = records().input.text(loadrecords::InputDataRecord::kUnitsLetter, 1) == "E" ? 20 : 0;
        if (!ProductFitsVehicle(l, w, h, vehicle.value(set), vehicle.value(set + 1), vehicle.value(set + 9),
                                GetOrientCode(f.type, f.orient))) {
            // The focus goes to the width when there is no length field to put it on.
            const bool lengthShown = stateOf(m_controls, Control::LengthField).visible;
            refused = refuse(4798, kTitleInput, cylinder || !lengthShown ? Field::Width : Field::Length);
        }
    }
    for (Field dim : {Field::Length, Field::Width, Field::Height}) {
        if (cylinder && dim == Field::Length)
            continue;
        const float value = dim == Field::Length ? l : dim == Field::Width ? w : h;
        // Written as a negated comparison so that not-a-number is refused along with zero and
        // negative sizes. The float is tested, so a size too small for a float counts as 0.
        if (!(value > 0))
            return refuse(3461, kTitleInput, dim);
    }
    // An object may weigh nothing; storeDimensions then gives it a tiny weight.
    if (f.type != kPalletLoadObjectType && !(static_cast<float>(number(f.dims[3])) > 0))
        return refuse(3461, kTitleInput, Field::Weight);
    if (isLayeredType(f.type)) {
        for (auto [text, field] : {std::pair{&f.perLayer, Field::PerLayer}, std::pair{&f.layers, Field::Layers}}) {
            // The range comes first because the counts are stored in 16 bits. The zero test uses
            // the rounded count, so 0.5 is refused while 1.5 passes as 2.
            if (!fitsWord(number(*text)))
                return overflow();
            if (nearest(number(*text)) == 0)
                return refuse(3463, kTitleInput, field);
        }
    }
    // The weight field covers goods and pallet together, so the pallet may weigh as much as the
    // whole but not more.
    if ((f.type == 5 || f.type == 7 || f.type == 8) &&
        static_cast<float>(number(f.palletWeight)) > static_cast<float>(number(f.dims[3]))) {
        refuse(1803, kTitleInput, Field::None);
        return true;
    }
    return refused;
}

// ---- storing

void ProductDialogModel::storeDimensions(ProductRecord& record)
{
    // The record keeps both unit systems. The typed values are stored as they are and the other
    // set is worked out: 10 inches give 254 mm, and 10 kg give 22.046 lb.
    const bool cylinder = m_fields.type == kCylinderType;
    const double length = number(m_fields.dims[cylinder ? 1 : 0]), width = number(m_fields.dims[1]);
    const double height = number(m_fields.dims[2]), weight = number(m_fields.dims[3]);
    auto single = [](double v) { return static_cast<float>(v); };
    planner::ProductSize metric, inch;
    if (english()) {
        inch = {single(length), single(width), single(height), single(weight)};
        metric = {single(length * kMmPerInch), single(width * kMmPerInch), single(height * kMmPerInch),
                  single(weight / kLbPerKg)};
    } else {
        metric = {single(length), single(width), single(height), single(weight)};
        inch = {single(length / kMmPerInch), single(width / kMmPerInch), single(height / kMmPerInch),
                single(weight * kLbPerKg)};
    }
    // The two constants are the same small weight in pounds and kilograms, so a weightless object
    // is not stored with 0.
    if (m_fields.type == kPalletLoadObjectType && weight == 0) {
        inch.Weight = 0.0001f;
        metric.Weight = 0.0000453597f;
    }
    planner::SetMetricSize(record, metric);
    planner::SetEnglishSize(record, inch);
}

// Stores the pallet's weight in both units and returns it in the user's: 50 lb is kept as 50 and
// as 22.67985 kg, and 50 comes back.
double ProductDialogModel::storePalletWeight()
{
    auto& shape = planner::shapeRecord(index());
    const double pallet = number(m_fields.palletWeight);
    if (english()) {
        shape.PalletWeightEnglish = pallet;
        shape.PalletWeightMetric = pallet * kKgPerLb;
    } else {
        shape.PalletWeightMetric = pallet;
        shape.PalletWeightEnglish = pallet / kKgPerLb;
    }
    return pallet;
}

// The layered builder makes its layers from the style code, so the shown counts
// go into the code before every rebuild.
void ProductDialogModel::takeLayeredCounts()
{
    auto& shape = planner::shapeRecord(index());
    shape.ProductType = static_cast<int16_t>(m_fields.type);
    shape.ProductsPerLayer = static_cast<int16_t>(nearest(number(m_fields.perLayer)));
    shape.LayersPerLoad = static_cast<int16_t>(nearest(number(m_fields.layers)));
    // Must follow the assignments above, since the code is made from the counts they store.
    planner::BuildProductStyleCode();
    if (loadrecords::TrimBlanks(m_fields.palletWeight).empty())
        m_fields.palletWeight = "0";
    storePalletWeight();
}

// The weight passed in includes the pallet and is in the user's units. With 500 in all and a
// pallet of 25, the product's outer gets a content weight of 475.
void ProductDialogModel::storeLayered(double weight)
{
    const double pallet = storePalletWeight();
    // Type 6 has its pallet weight recorded but nothing written into the model.
    if (m_fields.type == 6)
        return;
    const GkHandle base = common::FindOuterByKey(NumberedKey("nqBuild", productNumber(), "Pb"));
    if (base > 0)
        common::SetDoubleProp(base, common::PropWeight, pallet);
    const GkHandle outer = common::FindOuterByKey(ProductKey(productNumber()));
    if (outer > 0) {
        common::SetDoubleProp(outer, common::PropContentWeight, weight - pallet);
        common::SetDoubleProp(outer, common::PropWeight, weight);
    }
}

// The style code of the shown type; sets the record kind and the type's values.
std::string ProductDialogModel::styleAndKind(ProductRecord& record)
{
    // Product_Values must have stored the description before this runs, because the object branch
    // copies it from the record into the model.
    auto& shape = planner::shapeRecord(index());
    const int type = m_fields.type;
    if (isLayeredType(type)) {
        // Indexed by the type less 5, so only types 5 to 8 may get here.
        static constexpr std::array<const char*, 4> kSuffix = {"10010", "00010", "20010", "30010"};
        shape.ProductsPerLayer = static_cast<int16_t>(nearest(number(m_fields.perLayer)));
        shape.LayersPerLoad = static_cast<int16_t>(nearest(number(m_fields.layers)));
        record.setInteger(ProductRecord::kRecordKind, 4);
        storeLayered(number(m_fields.dims[3]));
        // Type 5 with 12 per layer in 4 layers gives 300, 012, 004, 000, 048 and 10010, joined to
        // 20 characters.
        return std::to_string(300 + type - 5) + group(shape.ProductsPerLayer) + group(shape.LayersPerLoad) + "000" +
            group(static_cast<long>(shape.ProductsPerLayer) * shape.LayersPerLoad) + kSuffix[type - 5];
    }
    if (type == kPalletLoadObjectType) {
        const GkHandle outer = common::FindOuterByKey(ProductKey(productNumber()));
        if (outer > 0)
            common::SetStringProp(outer, common::PropProductDescription, record.text(ProductRecord::kDescription, 25));
        // The total has three digits in the code, so it stops at 999 and the layers are worked out
        // again from it: 5 layers of 250 make 1250, cut to 999, which over 250 rounds to 4 layers.
        const long perLoad = std::min(999L, nearest(number(m_fields.layers) * number(m_fields.perLayer)));
        const long perLayer = nearest(number(m_fields.perLayer));
        const long layers = perLayer > 0 ? nearest(static_cast<double>(perLoad) / perLayer) : 1;
        record.setInteger(ProductRecord::kRecordKind, 5);
        // Here the layers come before the count per layer, the reverse of the layered code.
        return "400" + group(layers) + group(perLayer) + "006" + group(perLoad) + "10010";
    }
    const bool cylinder = type == kCylinderType;
    // Both units are cleared first, so a wall from an earlier type or unit does not linger; a wall
    // in use is then written in the user's unit.
    shape.TrayWallMetric = shape.TrayWallEnglish = 0;
    long percent = 0;
    const double wall = number(m_fields.trayWall), height = number(m_fields.dims[2]);
    if (stateOf(m_controls, Control::TrayWallRow).visible && wall > 0) {
        // The code holds the wall as a percentage of the height: 30 of 120 becomes 025. A height
        // of 0 gives 0 instead of a division by zero.
        percent = height > 0 ? nearest(wall / height * 100) : 0;
        (english() ? shape.TrayWallEnglish : shape.TrayWallMetric) = static_cast<float>(wall);
    }
    record.setInteger(ProductRecord::kRecordKind, cylinder ? 1 : 2);
    return std::string(cylinder ? "200" : "000") + "010101000" + group(percent) + "00010";
}

// Call only after Product_Error has passed: the conversions to 16 and 32 bits here are not checked
// again.
void ProductDialogModel::Product_Values()
{
    const int type = m_fields.type;
    if (type >= 4 && type <= 9)
        planner::ClearProductArrangement(productNumber());
    ProductRecord& record = planner::productRecord(index());
    record.setText(ProductRecord::kName, 12, m_fields.name);
    if (descriptionShown())
        record.setText(ProductRecord::kDescription, 25, m_fields.description);
    auto& shape = planner::shapeRecord(index());
    if (type >= kFirstScriptType && static_cast<std::size_t>(type) < m_typeList.size())
        shape.ShapeScript = loadrecords::TrimBlanks(m_typeList[type]);
    storeDimensions(record);
    record.setText(ProductRecord::kLabel, 50,
                   padded(m_fields.label, kLabelWidth) + padded(m_fields.sku, kSkuWidth) +
                       padded(m_fields.location, kLocationWidth));
    planner::ruleRecord(index()).setInteger(ProductRuleRecord::kLoadingRule, m_fields.longDimension ? 1 : 0);
    record.setInteger(ProductRecord::kQuantity, static_cast<int16_t>(nearest(number(m_fields.quantity))));
    record.setInteger(ProductRecord::kOrientCode, GetOrientCode(type, m_fields.orient));
    shape.Pieces = static_cast<int32_t>(nearest(number(m_fields.pieces)));
    // Comes last because styleAndKind reads the description stored above. With three-digit groups
    // the code is exactly 20 characters; a larger count makes it longer and it is cut to the
    // field.
    record.setText(ProductRecord::kStyleCode, 20, styleAndKind(record).substr(0, 20));
}

// ---- stepping, adding, closing

bool ProductDialogModel::step(int delta)
{
    // At either end the product is still stored and then shown again: from index 0, a step of -1
    // aims at -1 and the index stays.
    if (Product_Error())
        return false;
    Product_Values();
    if (m_caller.mainUseModelData)
        *m_caller.mainUseModelData = true;
    const int target = index() + delta;
    if (target >= 0 && target < planner::ProductCount())
        planner::CurrentProductIndex() = static_cast<int16_t>(target);
    Product_Fields();
    return true;
}

bool ProductDialogModel::next()
{
    return step(1);
}
bool ProductDialogModel::previous()
{
    return step(-1);
}

// The shown product is stored before the limit is tested, so its edits are kept even when no
// product can be added.
bool ProductDialogModel::addProduct()
{
    if (Product_Error())
        return false;
    Product_Values();
    auto& count = planner::ProductCount();
    if (count >= planner::kMaxProducts) {
        common::BeepMsgBox(common::GetPhrase(1990), common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(kTitleCheck));
        return false;
    }
    planner::SetProductCount(count + 1);
    // The count is a reference and already holds the new value here: going from 3 products to 4,
    // the index becomes 3, the last one.
    planner::CurrentProductIndex() = static_cast<int16_t>(count - 1);
    planner::InitNewProduct();
    // The backup from before the addition is dropped, and CloneProducts takes a new one once the
    // added product is shown. A later cancel therefore returns to this point, not to the state
    // before adding.
    ClearClonedProducts();
    Product_Fields();
    setCallerFlag(true);
    CloneProducts();
    // Tells cancel that the last product is a new one and has to be taken off again.
    m_uMode = 1;
    return true;
}

// Accepting removes the backup, so the stored values can no longer be undone from here. In mode 2
// the product's model is deleted too, after its values are in the records.
bool ProductDialogModel::ok()
{
    if (Product_Error())
        return false;
    Product_Values();
    ClearClonedProducts();
    if (m_iMode == 2)
        planner::DeleteProductModel(productNumber(), false);
    setCallerFlag(true);
    return true;
}

void ProductDialogModel::cancel()
{
    // The restore leaves the product count alone, so the new product is taken off separately
    // below.
    if (m_backupTaken)
        LoadOldInputData();
    auto& count = planner::ProductCount();
    // Only a product added in mode 1 is dropped, and the list keeps at least one: 4 products
    // become 3, in the count and in the input data alike.
    if (m_iMode == 1 && m_uMode == 1 && count > 1) {
        --count;
        records().input.setInteger(loadrecords::InputDataRecord::kProductCount, count);
    }
}

// ---- the backup

void ProductDialogModel::CloneProducts()
{
    // A negative count is taken as 0 and a count above the records held is cut to them. The rules
    // and shapes are copied up to the same number, so they must be at least as long.
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(std::max<int16_t>(planner::ProductCount(), 0)),
                                                records().products.size());
    m_keptProducts.assign(records().products.begin(), records().products.begin() + static_cast<long>(k));
    m_keptRules.assign(records().rules.begin(), records().rules.begin() + static_cast<long>(k));
    m_keptShapes.assign(records().shapes.begin(), records().shapes.begin() + static_cast<long>(k));
    std::error_code error;
    // The old file goes first; otherwise the test for the file below could take a failed save for
    // a good one.
    std::filesystem::remove(backupPath(), error);
    common::LastKernelStatus() = GkFileSave(common::inputFileHandles().KernelFile, backupPath().c_str());
    m_backupTaken = std::filesystem::exists(backupPath(), error);
}

// Also clears the mark that cancel looks at, so it does not try to load a file that is gone.
void ProductDialogModel::ClearClonedProducts()
{
    std::error_code error;
    std::filesystem::remove(backupPath(), error);
    m_backupTaken = false;
}

// Loads the backup into a new kernel file first and gives up the current one only when that has
// worked. On failure the new file is deleted, the current model and records stay, and the answer
// is false.
bool ProductDialogModel::LoadOldInputData()
{
    const GkHandle file = GkNewFile();
    const bool loaded = file > 0 && GkFileLoad(file, backupPath().c_str()) == GK_OK;
    const GkHandle load = loaded ? GkFileGetLoad(file, 0) : 0;
    if (load <= 0) {
        if (file > 0)
            GkDeleteFile(file);
        common::BeepMsgBox(common::GetPhrase(1665), common::MB_OK, common::MB_ICONCRITICAL,
                           common::GetPhrase(kTitleInput));
        return false;
    }
    auto& handles = common::inputFileHandles();
    common::LastKernelStatus() = GkDeleteFile(handles.KernelFile);
    // The remaining handles are cleared too, since they belonged to the file just deleted.
    handles = {};
    handles.KernelFile = file;
    handles.CurrentLoad = load;
    ClearClonedProducts();
    // CloneProducts fills the three copies to the same length, so one size serves them all.
    const std::size_t k = m_keptShapes.size();
    auto restore = [k](auto& array, const auto& kept) {
        // An array is only ever lengthened; records beyond the backed-up ones keep their contents.
        if (array.size() < k)
            array.resize(k);
        std::copy(kept.begin(), kept.end(), array.begin());
    };
    restore(records().products, m_keptProducts);
    restore(records().rules, m_keptRules);
    restore(records().shapes, m_keptShapes);
    return true;
}

} // namespace products
