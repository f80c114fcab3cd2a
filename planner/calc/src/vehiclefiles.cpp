/*
 * Finds, reads, creates and lists vehicle files, and keeps the user's list of trucks in the
 * settings file. Two record sets are in play: loadRecords() is the load being worked on, and
 * vehicleFileRecords() is where a new file is put together before it is written. EnsureVehicleFile
 * ties the parts together: it reads the template, overlays the current vehicle's values, sets
 * default axles and sections, writes the file, then refreshes the list and reads the file back.
 * GetDefaultTruckName looks in the rows that RefreshTruckList fills.
 */
#include "calc/vehiclefiles.h"

#include "calc/vehiclemodel.h"

#include <common/pathtable.h>
#include <common/phrases.h>
#include <common/units.h>
#include <loadrecords/numbers.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text.h>
#include <platform/wildcard.h>

#include <scenecore/gk.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

namespace calc {
namespace {

using loadrecords::LoadRecords;

// One place more than the longest name, for the terminator.
constexpr std::size_t kNameBuffer = kMaxVehicleName + 1;
constexpr const char* kTrucksUsed = "TrucksUsed";
constexpr int kDescriptionPhrase = 1732;

std::string settingsFile()
{
    return common::pathTable().UserSettingsPath;
}
std::string vehicleFolder()
{
    // File names are appended to this folder directly, so its path must end in a separator.
    return common::pathTable().RavoZererFolder;
}
bool english()
{
    return common::pathTable().Units == 1;
}

long activeTrucks()
{
    return platform::ini::getInt(settingsFile(), kTrucksUsed, "ActiveTrucks", 0);
}

// The names of [TrucksUsed] 1 to ActiveTrucks, in that order, the settings file
// read once: only keys that stand in the file can name a vehicle, so a count of
// two thousand million costs no more than the keys written.
std::vector<std::string> listedNames()
{
    const auto file = platform::ini::Profile::read(settingsFile());
    const long count = file.getInt(kTrucksUsed, "ActiveTrucks", 0);
    std::vector<std::pair<long, std::string>> numbered;
    for (const std::string& key : file.keyNames(kTrucksUsed)) {
        long i = 0;
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), i);
        // The key must match its number written plainly. Otherwise "01" would also pass as 1 and
        // the same place would be listed twice. The ActiveTrucks key itself drops out here because
        // it is no number.
        if (parsed.ec == std::errc() && parsed.ptr == key.data() + key.size() && i >= 1 && i <= count &&
            key == std::to_string(i))
            numbered.emplace_back(i, file.getString(kTrucksUsed, key, "", kNameBuffer));
    }
    // The keys come in file order, which need not be numeric; sorting the parsed numbers puts 2
    // before 10.
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (auto& [i, name] : numbered)
        names.push_back(std::move(name));
    return names;
}

void logError(const std::string& text)
{
    GkLogError(text.c_str());
}

// Length and weight of one set in the other's units.
double otherLength(double v)
{
    return common::InOtherUnits(v, false, english());
}
double otherWeight(double v)
{
    return common::InOtherUnits(v, true, english());
}

// Sets value k of the current units and its twin converted.
void setBoth(loadrecords::VehicleRecord& v, int k, double value, bool weight)
{
    const int set = english() ? 20 : 0, other = english() ? 0 : 20;
    // Both sets are written from one value in the current units, so they cannot drift apart.
    v.setValue(set + k, static_cast<float>(value));
    v.setValue(other + k, static_cast<float>(weight ? otherWeight(value) : otherLength(value)));
}

std::string descriptionOf(const LoadRecords& r)
{
    return r.vehicle.text(loadrecords::VehicleRecord::kDescription, 25);
}

void appendRow(const std::string& fileName, const std::string& path)
{
    // A record set of its own keeps the listing from disturbing the loaded vehicle. The outcome is
    // not looked at, so a file that cannot be read still gets a row.
    LoadRecords scratch;
    loadrecords::ReadRecordFileAt(path, scratch, loadrecords::kTruckRecordRead);
    vehicleList().Rows.push_back({fileName, descriptionOf(scratch)});
}

// Boundaries of three sections over a length.
std::pair<long, long> sectionBoundaries(double length)
{
    const long whole = static_cast<long>(loadrecords::RoundHalfEven(length));
    const long twice = static_cast<long>(loadrecords::RoundHalfEven(2 * length));
    // The first boundary is one past a third and steps back if both together exceed the length.
    // For 100 that gives 34 and 66; for 102 it is 35 and 68, in sum 103, so the first becomes 34.
    long first = whole / 3 + 1;
    const long second = twice / 3;
    if (first + second > whole)
        --first;
    return {first, second};
}

// What a vehicle with a name unfit for a file is called instead.
std::string nameFromDescription()
{
    const std::string description = loadrecords::TrimBlanks(loadrecords::CutAtNul(descriptionOf(loadrecords::loadRecords())));
    const std::string fromDescription = description + ".LSC";
    // A description without blanks that makes a plain file name is used as the name. Failing that,
    // a numbered name such as Truck_1.LSC is looked for.
    if (!description.empty() && description.find(' ') == std::string::npos && IsPlainVehicleName(fromDescription))
        return fromDescription;
    return FindFreeVehicleName("Truck.LSC");
}

} // namespace

VehicleList& vehicleList()
{
    static VehicleList list;
    return list;
}

// Names are appended to the vehicle folder, so one must be a single path component of limited
// length, without "..".
bool IsPlainVehicleName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxVehicleName && platform::paths::isPlainComponent(name) &&
        name.find("..") == std::string::npos;
}

std::optional<std::string> FindVehicleFile(const std::string& name)
{
    if (!IsPlainVehicleName(name) || vehicleFolder().empty())
        return std::nullopt;
    const auto found = platform::paths::findShipped(vehicleFolder(), name);
    std::error_code ec;
    // The error code overload keeps a file system error from throwing; such an error, like a
    // directory of that name, counts as not found.
    if (!found || !std::filesystem::is_regular_file(*found, ec))
        return std::nullopt;
    return found->string();
}

loadrecords::ReadOutcome ReadTruckRecord(const std::string& path, bool keepHeight)
{
    auto& v = loadrecords::loadRecords().vehicle;
    // The read overwrites the load height, so its metric and English values are saved first. They
    // go back only if the read succeeded and the caller asked to keep them.
    const float height = v.value(9), heightEnglish = v.value(29);
    loadrecords::ReadOutcome outcome =
        loadrecords::ReadRecordFileAt(path, loadrecords::loadRecords(), loadrecords::kTruckRecordRead);
    if (outcome.status == loadrecords::ReadStatus::Refused)
        outcome.error = path + ": " + outcome.error;
    if (outcome.read() && keepHeight) {
        v.setValue(9, height);
        v.setValue(29, heightEnglish);
    }
    return outcome;
}

loadrecords::ReadOutcome ReadVehicleFileFull(const std::string& path)
{
    // This fills the working set and leaves the loaded vehicle in loadRecords() alone.
    loadrecords::ReadOutcome outcome =
        loadrecords::ReadRecordFileAt(path, loadrecords::vehicleFileRecords(), loadrecords::kVehicleFileRead);
    if (outcome.status == loadrecords::ReadStatus::Refused)
        outcome.error = path + ": " + outcome.error;
    return outcome;
}

std::string VehicleTemplatePath()
{
    return common::pathTable().SystemFolder + (english() ? "Templsce.ls$" : "Templscm.ls$");
}

// Makes sure a file exists for the vehicle and returns false if it could not be created. The name
// is also an output: one unfit for a file is replaced, so callers should go on with the changed
// value. A file that already exists is left as it is.
bool EnsureVehicleFile(std::string& name)
{
    const std::string given = loadrecords::TrimBlanks(name);
    if (given.find(' ') != std::string::npos || !IsPlainVehicleName(given))
        name = nameFromDescription();
    if (FindVehicleFile(name))
        return true;
    // The template comes first because it fills the whole working set, and the steps below
    // overwrite parts of it. If it cannot be read, no file is written and the current file name
    // stays.
    const loadrecords::ReadOutcome templ = ReadVehicleFileFull(VehicleTemplatePath());
    if (!templ.read()) {
        logError("vehicle template " + VehicleTemplatePath() + " not read: " + templ.error);
        return false;
    }
    currentFileNames().VehicleFile = name;
    WriteVehicleOuter();
    // The record must be filled before the axles and sections, as both are worked out from its
    // length and weights.
    FillNewVehicleRecord(name);
    SetNewFileAxles();
    SetNewFileSections();
    std::string why;
    if (!WriteVehicleFile(name, &why)) {
        logError("vehicle file " + vehicleFolder() + name + " not written: " + why);
        return false;
    }
    // The list is rebuilt once the file is on disk. The file is then read into the loaded records
    // with its own load height, so these match what was written.
    RefreshTruckList();
    ReadTruckRecord(vehicleFolder() + name, false);
    WriteRestrictionsOuter();
    if (FillTruckComboHook())
        FillTruckComboHook()();
    return true;
}

std::string FindFreeVehicleName(const std::string& name)
{
    const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    for (int n = 1;; ++n) {
        const std::string candidate = stem + "_" + std::to_string(n) + ".LSC";
        // The second test also rules out something that is not a regular file, such as a
        // directory, which FindVehicleFile does not count.
        if (!FindVehicleFile(candidate) && !std::filesystem::exists(vehicleFolder() + candidate))
            return candidate;
    }
}

// Copies the current vehicle into the working set. Values are read in the current units and
// setBoth works out the other set afresh.
void FillNewVehicleRecord(const std::string& name)
{
    const auto& current = loadrecords::loadRecords().vehicle;
    auto& work = loadrecords::vehicleFileRecords().vehicle;
    const int set = english() ? 20 : 0;
    auto now = [&current, set](int k) { return static_cast<double>(current.value(set + k)); };
    for (int k = 0; k < 3; ++k)
        setBoth(work, k, now(k), false);
    setBoth(work, 3, now(3), true);
    // The last four characters are dropped as the extension. A shorter name is kept whole, since
    // the subtraction would wrap around below zero.
    const std::string stem = loadrecords::TrimBlanks(name).size() < 4 ? name : name.substr(0, name.size() - 4);
    work.setText(loadrecords::VehicleRecord::kDescription, 25, common::GetPhrase(kDescriptionPhrase) + " " + stem);
    // Values 14 to 16 start equal to the sizes 0 to 2, so the half differences in 4 and 5 are
    // zero, as set just below.
    for (int k = 0; k < 3; ++k)
        setBoth(work, 14 + k, now(k), false);
    for (int k : {4, 5, 17, 18, 19})
        setBoth(work, k, 0, false);
    setBoth(work, 9, now(9), false);
    setBoth(work, 10, now(10), true);
    setBoth(work, 13, now(10), true);
    setBoth(work, 11, now(1), false);
    setBoth(work, 12, now(2), false);
}

// Places two axles and divides the weights between them. lengthValue is the number of the vehicle
// record value to use as the length, so other callers can choose another one than 0.
void SetDefaultAxles(loadrecords::LoadRecords& r, int lengthValue)
{
    const auto& v = r.vehicle;
    r.axles.setInteger(loadrecords::AxleRecord::kCount, 2);
    // Metric singles first, their inch and pound twins 17 further on; each from
    // its own set of the vehicle record.
    for (int english = 0; english < 2; ++english) {
        const int set = english ? 20 : 0, shift = english ? 17 : 0;
        const double length = v.value(set + lengthValue);
        for (int axle = 0; axle < 2; ++axle) {
            // The axles stand at 15 and 85 percent of the length: for 10000 that is 1500 and 8500.
            // Values 10 and 3 of the vehicle record are halved, one share for each axle.
            r.axles.setValue(shift + 1 + axle, static_cast<float>(length * (axle == 0 ? 0.15 : 0.85)));
            r.axles.setValue(shift + 9 + axle, static_cast<float>(v.value(set + 10) / 2.0));
            r.axles.setValue(shift + 13 + axle, static_cast<float>(v.value(set + 3) / 2.0));
        }
    }
}

void SetDefaultSections(loadrecords::LoadRecords& r, int lengthValue)
{
    static constexpr int16_t kSettings[] = {2, 1, 3, 3, 5, 2};
    r.sections.setInteger(0, 3);
    // The six settings go to every second place, 2 to 12.
    for (std::size_t i = 0; i < 6; ++i)
        r.sections.setInteger(2 + 2 * i, kSettings[i]);
    for (int english = 0; english < 2; ++english) {
        // The boundaries are worked out apart for each set, so both are whole numbers in their own
        // units and not exact conversions of each other.
        const auto [first, second] = sectionBoundaries(r.vehicle.value((english ? 20 : 0) + lengthValue));
        r.sections.setValue(english ? 6 : 1, static_cast<float>(first));
        r.sections.setValue(english ? 7 : 2, static_cast<float>(second));
    }
}

void SetNewFileAxles()
{
    SetDefaultAxles(loadrecords::vehicleFileRecords(), 0);
}

void SetNewFileSections()
{
    SetDefaultSections(loadrecords::vehicleFileRecords(), 0);
}

void StampVehicleFile(LoadRecords& r, const std::string& headerName)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    loadrecords::StampDates(r, local, true);
    r.header.setText(loadrecords::LoadRecordHeader::kKind, 6, "LSC");
    r.header.setText(loadrecords::LoadRecordHeader::kLb, 2, "LB");
    // The header has room for eight characters, so "Truck_12.LSC" is stored as "Truck_12", while a
    // short name keeps part or all of its extension.
    r.header.setText(loadrecords::LoadRecordHeader::kName, 8, loadrecords::TrimBlanks(headerName).substr(0, 8));
}

// Stamps the working set and writes it to the vehicle folder. error may be null. The stamp comes
// before the name is tested, so it changes the records even when the name is turned down.
bool WriteVehicleFile(const std::string& name, std::string* error)
{
    auto& r = loadrecords::vehicleFileRecords();
    StampVehicleFile(r, loadrecords::TrimBlanks(name));
    if (!IsPlainVehicleName(loadrecords::TrimBlanks(name))) {
        if (error)
            *error = "not a plain file name";
        return false;
    }
    if (!loadrecords::WriteRecordFileAt(vehicleFolder() + loadrecords::TrimBlanks(name), r, loadrecords::kVehicleFileWrite, error))
        return false;
    // While the truck list is in use, a file outside it would not appear in RefreshTruckList, so a
    // new name is added at the end. With ActiveTrucks at 3, the count becomes 4 and the name goes
    // under key 4.
    if (UseTruckListActive() && !IsTruckListed(name)) {
        const long n = activeTrucks() + 1;
        platform::ini::writeString(settingsFile(), kTrucksUsed, "ActiveTrucks", std::to_string(n));
        platform::ini::writeString(settingsFile(), kTrucksUsed, std::to_string(n), loadrecords::TrimBlanks(name));
    }
    return true;
}

void RefreshTruckList()
{
    vehicleList().Rows.clear();
    if (UseTruckListActive()) {
        for (const std::string& listed : listedNames()) {
            const std::string name = loadrecords::TrimBlanks(listed);
            // A listed name without a file is skipped, so the rows can be fewer than the names in
            // the settings.
            if (const auto path = FindVehicleFile(name))
                appendRow(name, *path);
        }
        return;
    }
    for (const std::string& name : platform::wildcard::list(vehicleFolder(), "*.LSC"))
        appendRow(name, vehicleFolder() + name);
}

bool UseTruckListActive()
{
    // A list that is switched on but has a count of zero does not apply, so the whole folder is
    // shown instead of no vehicle.
    return platform::ini::getInt(settingsFile(), "UseList", "UseTruckList", 0) == 1 && activeTrucks() != 0;
}

bool IsTruckListed(const std::string& name)
{
    for (const std::string& listed : listedNames()) {
        if (platform::text::equalsNoCase(loadrecords::TrimBlanks(listed), loadrecords::TrimBlanks(name)))
            return true;
    }
    return false;
}

std::string GetDefaultTruckName()
{
    const std::string wanted = platform::text::toUpperAscii(
        loadrecords::TrimBlanks(platform::ini::getString(settingsFile(), kTrucksUsed, "DefaultTruck", "", kNameBuffer)));
    if (wanted.empty())
        return {};
    // The default counts only if it is among the current rows, so RefreshTruckList must have run.
    // The row's own spelling is returned, not that of the settings file.
    for (const VehicleListRow& row : vehicleList().Rows) {
        if (platform::text::toUpperAscii(loadrecords::TrimBlanks(row.FileName)) == wanted)
            return row.FileName;
    }
    return {};
}

std::function<void()>& FillTruckComboHook()
{
    // The hook starts empty, and EnsureVehicleFile tests it before calling, so setting it is
    // optional.
    static std::function<void()> hook;
    return hook;
}

} // namespace calc
