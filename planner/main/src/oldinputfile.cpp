/*
 * Loads an input record file into the global load records and rebuilds a product model from each
 * product's style code. ReadLoadFile2 reads the file twice, first as stored for the vehicle name
 * and then into the shared records, and ends with ConvertContainers. That step sizes the product,
 * rule and shape rows, copies the problem texts, sets the units and builds the models. The units
 * have to be set before the products are walked, because a tray's wall is worked out in the
 * program's current units.
 */
#include "planner/oldinputfile.h"

#include "planner/calculation.h"
#include "planner/inputmodel.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/productmodels.h"

#include "calc/trucktab.h"
#include "calc/vehiclefiles.h"

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/phrases.h"
#include "common/units.h"
#include "common/val.h"

#include "loadrecords/numbers.h"
#include "loadrecords/recordfile.h"
#include "platform/text.h"

#include <cmath>

namespace planner {
namespace {

using loadrecords::ProductRecord;

// The product count comes from the file, so it is capped here before the rows are resized to it.
constexpr int kMaxOldProducts = 200;

struct ShapeCode {
    const char* code;
    int16_t type;
};
// "400" is a layered pack of type 5, as "300" is.
constexpr ShapeCode kShapeCodes[] = {{"000", 0}, {"001", 1}, {"002", 2}, {"100", 3}, {"101", 3}, {"102", 3},
                                     {"200", 4}, {"300", 5}, {"301", 6}, {"302", 7}, {"303", 8}, {"400", 5}};

// These are exactly the codes that kShapeCodes maps to type 3, so a new code of that type has to
// be added here too.
bool isTrayCode(const std::string& codes)
{
    const std::string first = codes.substr(0, 3);
    return first == "100" || first == "101" || first == "102";
}

void showRefusal(const std::string& path, const std::string& why)
{
    common::BeepMsgBox(common::GetPhrase(3427) + ": " + common::FileNamePart(path) + "\r\n" + why, common::MB_OK,
                       common::MB_ICONINFORMATION, common::GetPhrase(68));
}

// The file's vehicle name, taken before an older layout overwrites it.
std::string vehicleNameOf(const std::string& path)
{
    // A scratch set of records keeps this first read away from the global ones.
    loadrecords::LoadRecords scratch;
    loadrecords::ReadOptions asStored = loadrecords::kInputFileRead;
    asStored.oldLayout = loadrecords::OldLayout::Keep;
    loadrecords::ReadRecordFileAt(path, scratch, asStored);
    return OldInputVehicleName(scratch.vehicle.text(loadrecords::VehicleRecord::kShortName, 12));
}

// Three characters from offset 12 of the style code give the wall as a percentage of the height:
// "015" with a height of 10 gives 1.5, rounded to four decimals. Both unit fields are filled, one
// with the wall itself and the other converted. They are cleared first, so a percentage of zero or
// less leaves no wall.
void setTrayWall(int i)
{
    auto& shape = shapeRecord(i);
    shape.TrayWallMetric = shape.TrayWallEnglish = 0;
    const std::string codes = productRecord(i).styleCode();
    const double percent = common::Val(codes.substr(12, 3));
    if (percent <= 0)
        return;
    const bool english = programUnits().english();
    const double wall =
        std::round(percent * InputSize(productRecord(i)).Height / 100 * 10000) / 10000;
    const double other = common::InOtherUnits(wall, false, english);
    shape.TrayWallEnglish = static_cast<float>(english ? wall : other);
    shape.TrayWallMetric = static_cast<float>(english ? other : wall);
}

void buildModel(int i, int16_t type)
{
    if (type <= 3)
        BuildBoxProduct(i);
    else if (type == 4)
        BuildCylinderProduct(i);
    else
        BuildLayeredProduct(i);
}

} // namespace

// A NUL ends a short name, which then gets the extension: "VAN" and a NUL become "VAN.LSC". A
// field without a NUL is returned whole, and one that starts with a NUL gives an empty name.
std::string OldInputVehicleName(const std::string& twelve)
{
    if (twelve.empty() || twelve[0] == '\0')
        return {};
    const auto nul = twelve.find('\0');
    if (nul != std::string::npos)
        return twelve.substr(0, nul) + ".LSC";
    return twelve;
}

// Only the first three characters count; a code that is not in the table gives type 0, which is
// built as a box.
int16_t ShapeTypeFromCodes(const std::string& codes)
{
    const std::string first = codes.substr(0, 3);
    for (const ShapeCode& c : kShapeCodes)
        if (first == c.code)
            return c.type;
    return 0;
}

bool ReadLoadFile2(const std::string& path)
{
    const std::string vehicle = vehicleNameOf(path);
    const loadrecords::ReadOutcome outcome =
        loadrecords::ReadRecordFileAt(path, loadrecords::loadRecords(), loadrecords::kInputFileRead);
    // A refused read returns before the vehicle name or the models are touched.
    if (!outcome.read()) {
        showRefusal(path, outcome.status == loadrecords::ReadStatus::Empty ? common::GetPhrase(5182) : outcome.error);
        return false;
    }
    // The name comes from the file: only a plain name inside the vehicle folder
    // is used, anything else becomes a free name there.
    std::string name = loadrecords::TrimBlanks(vehicle);
    // An empty name skips this check and is stored as empty.
    if (!name.empty() && !calc::IsPlainVehicleName(name)) {
        const std::string replacement = calc::FindFreeVehicleName("Truck.LSC");
        common::BeepMsgBox(common::GetPhrase(3721) + " '" + name + "' -> '" + replacement + "'", common::MB_OK,
                           common::MB_ICONINFORMATION, common::GetPhrase(68));
        name = replacement;
    }
    currentFileNames().VehicleFile = name;
    ConvertContainers();
    return true;
}

void ConvertContainers()
{
    auto& records = loadrecords::loadRecords();
    int count = std::min<int>(records.input.productCount(), kMaxOldProducts);
    // A negative count becomes 0, yet at least one row is kept and ProductCount is at least 1.
    // With a count of 0 the loop below builds nothing, but row 0 still exists for code that uses
    // the first product.
    count = std::max(count, 0);
    records.input.setInteger(loadrecords::InputDataRecord::kProductCount, static_cast<int16_t>(count));
    const auto rows = static_cast<std::size_t>(std::max(count, 1));
    records.products.resize(rows);
    records.rules.resize(rows);
    records.shapes.resize(rows);
    ProductCount() = static_cast<int16_t>(std::max(count, 1));
    auto& texts = problemTexts();
    texts.Name = records.input.text(31, 50);
    texts.Code = records.input.text(6, 25);
    texts.Date = TodaysDate();
    // Either case of "M" means metric; any other letter, or none, means English.
    const std::string letter =
        platform::text::toUpperAscii(records.input.text(loadrecords::InputDataRecord::kUnitsLetter, 1));
    records.input.setText(loadrecords::InputDataRecord::kUnitsLetter, 1, letter);
    const bool metric = letter == "M";
    SetProgramUnits(metric ? 0 : 1);
    calc::TruckTabUnits() = metric ? 0 : 1;
    for (int i = 0; i < count; ++i) {
        const std::string codes = productRecord(i).styleCode();
        // A product with a blank style code keeps its shape record as it is and gets no model.
        if (loadrecords::TrimBlanks(codes).empty())
            continue;
        const int16_t type = ShapeTypeFromCodes(codes);
        shapeRecord(i).ProductType = type;
        if (isTrayCode(codes))
            setTrayWall(i);
        else
            shapeRecord(i).TrayWallMetric = shapeRecord(i).TrayWallEnglish = 0;
        buildModel(i, type);
    }
}

} // namespace planner
