/*
 * Moves the truck tab's values between three places: the vehicle record, the eight fields of the
 * tab, and the space and restrictions outers of the kernel. The record holds a metric set at 0 and
 * up and its English twin 20 places further on; writes here keep both in step. RemakeSpaceOuter
 * creates the space outer, and SizeTabSpaceOuter and ShowSpaceFaces then give it sizes and visible
 * faces. ConvertTruckUnits rescales the figures kept in the outers.
 */
#include "calc/trucktab.h"

#include "calc/vehiclefiles.h"
#include "calc/vehiclemodel.h"

#include <common/colours.h>
#include <common/kernelaccess.h>
#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/propertyids.h>
#include <common/units.h>
#include <loadrecords/numbers.h>
#include <loadrecords/records.h>
#include <platform/text.h>

#include <ctime>

namespace calc {
namespace {

using common::GetDoubleProp;
using common::SetDoubleProp;
using common::SetWordProp;
using loadrecords::VehicleRecord;

using common::kMmPerInch;
using common::kPoundsPerKg;
constexpr uint16_t kEmptyWeight = common::PropEmptyWeight;
constexpr uint16_t kMaxLoadWeight = common::PropMaxLoadWeight;
constexpr uint16_t kMaxLoadHeight = common::PropMaxLoadHeight;
constexpr int kCaptionNoFile = 1589;

bool english()
{
    return common::pathTable().Units == 1;
}
VehicleRecord& vehicle()
{
    return loadrecords::loadRecords().vehicle;
}
bool isNoFileName(const std::string& name)
{
    return name.empty() || name == "0" || name == kNoFileVehicle;
}

// Value k of the entered set (English when english) and its twin in the other.
void setPair(int k, double value, bool weight, bool inEnglish)
{
    // The twin is worked out from the double, before either value is narrowed to float, so it does
    // not inherit that rounding.
    const double other = common::InOtherUnits(value, weight, inEnglish);
    vehicle().setValue((inEnglish ? 20 : 0) + k, static_cast<float>(value));
    vehicle().setValue((inEnglish ? 0 : 20) + k, static_cast<float>(other));
}

std::string todaysDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes ten characters and a terminator, and ten is also the length of the record's
    // date text.
    char text[16];
    std::strftime(text, sizeof text, "%m/%d/%Y", &local);
    return text;
}

} // namespace

int16_t& TruckTabUnits()
{
    static int16_t units = 0;
    return units;
}

TruckFields TruckTabValues(bool afterChoice)
{
    // Field i comes from record value kValues[i]: the three sizes, the empty weight, the maximum
    // load weight (10), the load height (9), then 14 and 15. TruckFieldsToRecord writes the fields
    // back by the same scheme.
    static constexpr std::array<int, 8> kValues = {0, 1, 2, 3, 10, 9, 14, 15};
    const int set = english() ? 20 : 0;
    TruckFields fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // After a choice the third field shows value 16 in place of the height in value 2; in
        // English units that is record value 36.
        const int k = i == 2 && afterChoice ? 16 : kValues[i];
        fields[i] = vehicle().value(set + k);
    }
    return fields;
}

// Returns the first row whose file name matches without regard to case or outer blanks, or -1 if
// none does.
int FindTruckRow(const std::string& name)
{
    const std::string wanted = loadrecords::TrimBlanks(name);
    const auto& rows = vehicleList().Rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (platform::text::equalsNoCase(loadrecords::TrimBlanks(rows[i].FileName), wanted))
            return static_cast<int>(i);
    return -1;
}

int TruckRowForCurrent()
{
    const std::string name = loadrecords::TrimBlanks(currentFileNames().VehicleFile);
    if (name.empty() || name.rfind(kNoFileVehicle, 0) == 0)
        return 0;
    // Row 0 also stands for a name that is not listed, so the result does not show whether the
    // file was found.
    return std::max(0, FindTruckRow(name));
}

std::string TruckTabCaption(const std::string& fileName)
{
    const std::string name = loadrecords::TrimBlanks(fileName);
    if (name.empty() || name == kNoFileVehicle)
        return common::GetPhrase(kCaptionNoFile);
    // The last four characters are taken to be the extension: "VAN53.LSC" gives "van53". A name of
    // four characters or fewer gives an empty caption.
    return platform::text::toLowerAscii(name.size() > 4 ? name.substr(0, name.size() - 4) : std::string());
}

void SetLoadHeightValues(double height)
{
    // Values 9 and 16 both carry the load height and must change together, as TruckTabValues may
    // read either.
    setPair(9, height, false, english());
    setPair(16, height, false, english());
}

// Replaces the space outer by a new one and carries its look over where that still fits. The new
// outer has no sizes yet.
GkHandle RemakeSpaceOuter(const std::string& name, int16_t level)
{
    const GkHandle old = common::FindOuterByKey(kSpaceKey);
    common::FaceAppearance kept;
    uint32_t faceA = 0;
    std::string oldName;
    // The look and name must be read before the old outer is deleted, since its handle is of no
    // use afterwards.
    if (old > 0) {
        faceA = common::GetDWordProp(old, common::PropFaceColorA);
        common::GetFaceColours(old, kept);
        oldName = common::GetStringProp(old, common::PropName);
        common::DeleteOuterWithParts(old);
    }
    const GkHandle space = GkLoadNewTruckOuter(common::currentLoad());
    common::SetStringProp(space, common::PropKey, kSpaceKey);
    SetWordProp(space, common::PropLevel, level);
    SetWordProp(space, common::PropFlag3240, 1);
    if (old <= 0) {
        SetWordProp(space, common::PropFlag3238, 1);
        // An image belongs to one vehicle. Without an image, or when the name has changed, just
        // the colour of face A is carried over, with 0 meaning yellow. The full look returns only
        // for the same name with an image.
        common::SetYellowFaces(space);
    } else if (loadrecords::TrimBlanks(kept.imageFile).empty() || loadrecords::TrimBlanks(oldName) != loadrecords::TrimBlanks(name)) {
        if (faceA != 0)
            common::SetAllFaceColours(space, faceA);
        else
            common::SetYellowFaces(space);
    } else {
        common::SetFaceColoursOrWrap(space, kept);
    }
    common::SetStringProp(space, common::PropName, name);
    return space;
}

void ShowSpaceFaces(GkHandle space, const std::string& name)
{
    const bool wrap = common::GetWordProp(space, common::PropFaceStyle) == 4;
    const int16_t shownABC = loadrecords::TrimBlanks(name).empty() ? 1 : 0;
    // Face style 4 shows the first two faces and hides the third, whatever the name. Otherwise the
    // first three appear only when the name is blank. The property ids must be consecutive, as the
    // face number is added to the first.
    for (uint16_t face = 0; face < 3; ++face)
        SetWordProp(space, common::PropShowFaceA + face, wrap ? (face < 2 ? 1 : 0) : shownABC);
    for (uint16_t face = 3; face < 6; ++face)
        SetWordProp(space, common::PropShowFaceA + face, 1);
}

void SizeTabSpaceOuter(GkHandle space, const std::string& name, const TruckFields& fields)
{
    const std::string n = loadrecords::TrimBlanks(name);
    const auto metric = [](int k) { return static_cast<double>(vehicle().value(k)); };
    if (!isNoFileName(n)) {
        static constexpr uint16_t kSizes[] = {common::PropLength, common::PropWidth, common::PropHeight};
        static constexpr uint16_t kStated[] = {common::PropNominalLength, common::PropNominalWidth,
                                               common::PropNominalHeight};
        for (int k = 0; k < 3; ++k) {
            // The outer's real sizes come from the metric set, while the nominal ones keep the
            // figures of the tab in its own units. A 100 inch length is thus stored as 2540 and as
            // 100.
            SetDoubleProp(space, kSizes[k], metric(k));
            SetDoubleProp(space, kStated[k], fields[static_cast<std::size_t>(k)]);
        }
        SetDoubleProp(space, kEmptyWeight, fields[3]);
        SetDoubleProp(space, common::PropWeight, fields[3]);
        SetDoubleProp(space, kMaxLoadWeight, fields[4]);
        return;
    }
    // A vehicle without a file: the record's sizes, or a standard container's.
    const bool noFile = n == kNoFileVehicle;
    // In inches the first set is 480 by 92 by 102 and the second 48 by 40 by 5.5. Each is given in
    // millimetres, like the record values it replaces.
    const std::array<double, 3> fallback = noFile ? std::array<double, 3>{12192, 2336.8, 2590.8}
                                                  : std::array<double, 3>{1219.2, 1016, 139.7};
    // A tab field of 0 means that size is not given. For the no-file vehicle the height is judged
    // by the load height, field 5, instead of field 2.
    const std::array<std::size_t, 3> decider = {0, 1, noFile ? 5u : 2u};
    static constexpr uint16_t kSizes[] = {common::PropLength, common::PropWidth, common::PropHeight};
    for (int k = 0; k < 3; ++k) {
        const auto u = static_cast<std::size_t>(k);
        SetDoubleProp(space, kSizes[k], fields[decider[u]] != 0 ? metric(k) : fallback[u]);
    }
}

std::array<double, 6> ReadTruckOuters()
{
    const GkHandle space = common::FindOuterByKey(kSpaceKey);
    const GkHandle limits = common::FindOuterByKey(kRestrictionsKey);
    // WriteTruckOuters and ConvertTruckUnits rely on this order: three sizes, empty weight,
    // maximum load weight, maximum load height. The last two belong to the restrictions outer.
    return {GetDoubleProp(space, common::PropNominalLength), GetDoubleProp(space, common::PropNominalWidth),
            GetDoubleProp(space, common::PropNominalHeight), GetDoubleProp(space, kEmptyWeight),
            GetDoubleProp(limits, kMaxLoadWeight),           GetDoubleProp(limits, kMaxLoadHeight)};
}

void WriteTruckOuters(const std::array<double, 6>& values)
{
    const GkHandle space = common::FindOuterByKey(kSpaceKey);
    SetDoubleProp(space, common::PropNominalLength, values[0]);
    SetDoubleProp(space, common::PropNominalWidth, values[1]);
    SetDoubleProp(space, common::PropNominalHeight, values[2]);
    SetDoubleProp(space, kEmptyWeight, values[3]);
    GkHandle limits = common::FindOuterByKey(kRestrictionsKey);
    // The restrictions outer is made on first use; the space outer is not, so it has to exist
    // before the call.
    if (limits <= 0) {
        limits = GkLoadNewTruckOuter(common::currentLoad());
        common::SetStringProp(limits, common::PropKey, kRestrictionsKey);
    }
    SetDoubleProp(limits, kMaxLoadWeight, values[4]);
    SetDoubleProp(limits, kMaxLoadHeight, values[5]);
}

// Call this only when the units really change: the values are scaled whatever TruckTabUnits()
// says, so a repeated call scales them again. Going to English, 2540 becomes 100.
void ConvertTruckUnits(int16_t newUnits, double& loadLength, double& loadWidth)
{
    const bool toEnglish = newUnits == 1;
    const double length = toEnglish ? 1 / kMmPerInch : kMmPerInch;
    const double weight = toEnglish ? kPoundsPerKg : 1 / kPoundsPerKg;
    std::array<double, 6> v = ReadTruckOuters();
    // Positions 0, 1, 2 and 5 are lengths and 3 and 4 are weights; a changed order in
    // ReadTruckOuters must be followed here.
    for (std::size_t i : {0u, 1u, 2u, 5u})
        v[i] *= length;
    for (std::size_t i : {3u, 4u})
        v[i] *= weight;
    WriteTruckOuters(v);
    loadLength *= length;
    loadWidth *= length;
    TruckTabUnits() = newUnits;
}

void TruckFieldsToRecord(const TruckFields& f, int chosenRow)
{
    const auto& rows = vehicleList().Rows;
    auto& v = vehicle();
    if (rows.empty()) {
        v.setText(VehicleRecord::kShortName, 12, "");
        v.setInteger(VehicleRecord::kSourceKind, 3);
    } else {
        // A row outside the list is moved to the nearest end, so -1 takes the first row. The clamp
        // needs a list that is not empty, which the branch above ensures.
        const auto& row = rows[static_cast<std::size_t>(std::clamp(chosenRow, 0, static_cast<int>(rows.size()) - 1))];
        v.setText(VehicleRecord::kFileName, 12, row.FileName);
        v.setText(VehicleRecord::kDescription, 25, row.Description);
        v.setText(VehicleRecord::kDate, 10, todaysDate());
    }
    const bool e = english();
    for (int k = 0; k < 3; ++k)
        setPair(k, f[static_cast<std::size_t>(k)], false, e);
    setPair(3, f[3], true, e);
    // The maximum load weight is kept twice, in 10 and 13, and the load height likewise in 9 and
    // 16.
    setPair(10, f[4], true, e);
    setPair(13, f[4], true, e);
    setPair(9, f[5], false, e);
    setPair(16, f[5], false, e);
    setPair(14, f[6], false, e);
    setPair(15, f[7], false, e);
    for (int set : {0, 20}) {
        // Values 4 and 5 are half of what 14 exceeds 0 by and 15 exceeds 1 by, so they come after
        // those are set. With 14 at 12500 and 0 at 12192, value 4 is 154. Each set uses its own
        // figures.
        v.setValue(set + 4, (v.value(set + 14) - v.value(set + 0)) / 2);
        v.setValue(set + 5, (v.value(set + 15) - v.value(set + 1)) / 2);
    }
}

} // namespace calc
