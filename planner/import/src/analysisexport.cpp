/*
 * Turns kernel outers already placed in the analysis into the planner's input data for one
 * product, a pallet load or a secondary pack. Room is made first, which moves the current product
 * index; the outers keyed with that product's number must exist before their data is read. Both
 * readers mark an outer as the product, then fill the product record and the shape record at the
 * same index. They share no state of their own, only the current product index and the planner's
 * records.
 */
#include "palletimport/analysisexport.h"

#include "palletimport/objectcopy.h"
#include "palletimport/packdatabaseexport.h"
#include "palletimport/viewerexportcodes.h"

#include "productdb/productcodes.h"

#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"

#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"

#include "platform/text.h"

#include <cmath>

namespace palletimport {
namespace {

using loadrecords::ProductRecord;

constexpr int16_t kPalletLoadType = 400, kPalletShape = 9, kCylinder = 4;
constexpr int16_t kProductLevel = 650;
constexpr int32_t kWhite = 16777215;
constexpr double kPoundsPerKilogram = 2.2046;

// Outer keys count products from 1 while the records count from 0, so product n is read from
// "nqInputBox" + n and written to record n - 1.
int ProductNumber()
{
    return planner::CurrentProductIndex() + 1;
}

GkHandle Outer(const std::string& key)
{
    return common::FindOuterByKey(key);
}

// Applied to the build outer for a pallet load, but to the product outer itself for a secondary
// pack.
void MarkAsProduct(GkHandle outer)
{
    common::SetWordProp(outer, common::PropLevel, kProductLevel);
    common::SetWordProp(outer, common::PropFlag3238, 0);
    common::SetWordProp(outer, common::PropFlag3240, 1);
}

// Name, comment, number, orientation, sequence, both size sets from the outer's
// nominal sizes and weight in its own units (5040), and the description.
void FillProductRecord(ProductRecord& record, int n, const std::string& name, GkHandle sized,
                       const std::string& description)
{
    record.setText(ProductRecord::kName, 12, name);
    record.setText(ProductRecord::kLabel, 50, std::to_string(n));
    record.setInteger(ProductRecord::kNumber, static_cast<int16_t>(n));
    record.setInteger(ProductRecord::kOrientCode, 3);
    record.setInteger(ProductRecord::kSequence, 1);
    const planner::ProductSize own{static_cast<float>(NumberProp(sized, common::PropNominalLength)),
                                   static_cast<float>(NumberProp(sized, common::PropNominalWidth)),
                                   static_cast<float>(NumberProp(sized, common::PropNominalHeight)),
                                   static_cast<float>(NumberProp(sized, common::PropWeight))};
    // Units of 1 mean inches and pounds, anything else millimetres and kilograms. The outer's own
    // figures are stored unconverted and only the other set is computed: 10 in and 22.046 lb give
    // 254 mm and 10 kg.
    if (NumberProp(sized, common::PropUnits) == 1) {
        planner::SetEnglishSize(record, own);
        planner::SetMetricSize(record, {static_cast<float>(own.Length * 25.4), static_cast<float>(own.Width * 25.4),
                                        static_cast<float>(own.Height * 25.4),
                                        static_cast<float>(own.Weight / kPoundsPerKilogram)});
    } else {
        planner::SetMetricSize(record, own);
        planner::SetEnglishSize(record, {static_cast<float>(own.Length / 25.4), static_cast<float>(own.Width / 25.4),
                                         static_cast<float>(own.Height / 25.4),
                                         static_cast<float>(own.Weight * kPoundsPerKilogram)});
    }
    // Trimmed before the cut, so leading blanks do not use up the 25 characters.
    record.setText(ProductRecord::kDescription, 25, platform::text::trim(description).substr(0, 25));
}

} // namespace

// True, after a message, means no product can be added. An analysis with no products entered
// passes whatever its count says.
bool AtProductLimitSays()
{
    if (planner::ProductCount() < planner::kMaxProducts || planner::NoProductsEntered())
        return false;
    common::BeepMsgBox(common::GetPhrase(1990), common::MB_OK, common::MB_ICONINFORMATION, common::GetPhrase(2644));
    return true;
}

void MakeRoomForProduct()
{
    // With nothing entered yet the first record is reused: count 1, index 0. With three products
    // the count becomes 4 and the index 3, so the new product is number 4.
    const int count = planner::NoProductsEntered() ? 1 : planner::ProductCount() + 1;
    planner::SetProductCount(count);
    planner::CurrentProductIndex() = static_cast<int16_t>(count - 1);
}

// Returns false with nothing changed or shown when the product outer is missing or is not a pallet
// load; tell only controls the message.
bool GetPalletData(bool tell)
{
    const int n = ProductNumber();
    const GkHandle product = Outer("nqInputBox" + std::to_string(n));
    if (!product || NumberProp(product, common::PropProductType) != kPalletLoadType)
        return false;
    if (tell)
        common::BeepMsgBox(common::GetPhrase(4799), common::MB_OK, common::MB_ICONINFORMATION,
                           common::GetPhrase(4274));
    const GkHandle build = Outer("nqBuild" + std::to_string(n));
    MarkAsProduct(build);
    ProductRecord& record = planner::productRecord(n - 1);
    // Name, sizes and weight come from the build, the description from the product outer.
    FillProductRecord(record, n, common::GetStringProp(build, common::PropLinkFile), build,
                      common::GetStringProp(product, common::PropProductDescription));
    auto& shape = planner::shapeRecord(n - 1);
    shape.ProductType = kPalletShape;
    shape.Colour = kWhite;
    // 8 products per layer in 5 layers give "40000800500604010010", the 040 being the products per
    // load.
    record.setText(ProductRecord::kStyleCode, 20,
                   PalletStyleCode(static_cast<int>(NumberProp(build, common::PropProductsPerLayer)),
                                   static_cast<int>(NumberProp(build, common::PropLayersPerUnitLoad))));
    return true;
}

void GetSecondaryPackData()
{
    const int n = ProductNumber();
    const GkHandle pack = Outer("nqInputBox" + std::to_string(n));
    MarkAsProduct(pack);
    ProductRecord& record = planner::productRecord(n - 1);
    FillProductRecord(record, n, common::GetStringProp(pack, common::PropName), pack,
                      common::GetStringProp(pack, common::PropProductDescription));
    auto& shape = planner::shapeRecord(n - 1);
    const int16_t type = GetSecondaryProductType(pack);
    shape.ProductType = type;
    // Only these two types write the shape script; for others the record keeps what it held.
    if (type == 100 || type == 101)
        shape.ShapeScript = common::GetStringProp(pack, common::PropDescription).substr(0, 128);
    shape.Colour = productdb::PaletteColourByIndex(static_cast<int16_t>(n));
    // Both are cleared first because only the wall field of the analysis' units is set below.
    shape.TrayWallMetric = shape.TrayWallEnglish = 0;
    int percent = 0;
    if (const double wall = NumberProp(pack, common::PropWallHeight); wall > 0) {
        // In an inch analysis a wall of 50.8 becomes 2, which against a nominal height of 8 gives
        // 25 percent. The ratio relies on the nominal height being in that same unit.
        const bool english = common::pathTable().Units == 1;
        const double height = wall / (english ? 25.4 : 1.0);
        (english ? shape.TrayWallEnglish : shape.TrayWallMetric) = static_cast<float>(height);
        percent = TrayWallPercent(height, NumberProp(pack, common::PropNominalHeight));
    }
    record.setInteger(ProductRecord::kRecordKind, type == kCylinder ? 1 : 2);
    // A pack that is no cylinder, with a 25 percent wall, gets "00001010100002500010"; without a
    // wall the percentage stays 000.
    record.setText(ProductRecord::kStyleCode, 20, PackStyleCode(type == kCylinder, percent));
}

} // namespace palletimport
