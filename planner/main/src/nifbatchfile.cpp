/*
 * Carries an order from a batch file into the load records and back. ReadNifGeneral has the file
 * checked, then sets the texts, the units and the product count; NIF_Products fills a record and
 * builds a model for each section, and ReadNifTruckRestrictions sets the wizard options and the
 * vehicle's limits. Units and the description flag have to be set before the products, which
 * consult them. A refused file or a missing vehicle turns batch mode off and is passed on through
 * flags and the window's timer. Export runs the other way: nifSections collects the fields into a
 * NifSections, which is then formatted as text or saved.
 */
#include "planner/nifbatchfile.h"

#include "planner/calculation.h"
#include "planner/inputdatafile.h"
#include "planner/inputrecords.h"
#include "planner/layeredproducts.h"
#include "planner/mainform.h"
#include "planner/productcolours.h"
#include "planner/productkeys.h"
#include "planner/productmodels.h"

#include "nifbatchcheck.h"

#include "calc/wizardoptions.h"

#include "common/filedialog.h"
#include "common/kernelaccess.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"
#include "common/propertyids.h"
#include "common/val.h"

#include "loadrecords/numbers.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace planner {

using namespace common;
using loadrecords::ProductRecord;

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kTruck = "Truck Restrictions";
// The vehicle record's values the batch file carries: the maximum load weight as
// the vehicle tab keeps it and as the loading component reads it, the maximum load
// height; the English twin of value k is k + 20.
constexpr int kMaxHeight = 9, kMaxGross = 10, kMaxLoad = 13, kEnglishSet = 20;

std::string productSection(int n)
{
    return "Product#" + std::to_string(n);
}
// The batch file while ReadNifGeneral reads it: read once, so that each of its
// thousands of fields is a lookup, not another read of the whole file.
const platform::ini::Profile*& openBatchFile()
{
    // Not owned, and null whenever no BatchFileOpen is alive. There is one pointer for the whole
    // program, so one batch file at a time can be open.
    static const platform::ini::Profile* file = nullptr;
    return file;
}

// Ties the pointer to a scope, so each return from ReadNifGeneral clears it before the Profile can
// go away. Objects must not be nested: the inner destructor sets null, not the outer file.
class BatchFileOpen {
public:
    explicit BatchFileOpen(const platform::ini::Profile& file) { openBatchFile() = &file; }
    ~BatchFileOpen() { openBatchFile() = nullptr; }
    // A copy's destructor would clear the pointer while the original is still in use.
    BatchFileOpen(const BatchFileOpen&) = delete;
    BatchFileOpen& operator=(const BatchFileOpen&) = delete;
};

// Looks in the open file if there is one and otherwise goes through ReadNifField, so the public
// functions built on it also work outside ReadNifGeneral.
std::string field(const std::string& section, int n)
{
    if (const platform::ini::Profile* file = openBatchFile())
        return file->getString(section, "Field #" + std::to_string(n), "", 256);
    return ReadNifField(section, n);
}
double number(const std::string& section, int n)
{
    return NifNumber(field(section, n));
}
// The fields of a file that passed CheckNifFile are in range; any other number
// is held within int's range rather than cast undefined.
int integer(const std::string& section, int n)
{
    return loadrecords::ClampedWholeNumber<int32_t>(number(section, n));
}

// Ends the batch: the message, then the program ends as for a missing vehicle
// file, and nothing is calculated.
void RefuseBatchFile(MainForm* window, const std::string& why)
{
    BeepMsgBox(why, MB_OK, MB_ICONCRITICAL, GetPhrase(3725));
    // With batch mode off, a later ReadNifGeneral returns at once. Without a window the flags
    // alone carry the outcome.
    pathTable().NifMode = false;
    programModeFlags().BatchRefused = true;
    if (window)
        window->ActionTimer = 3;
}
std::string trimmedCut(const std::string& text, std::size_t n)
{
    // Trimmed before the cut, so leading blanks do not use up the field's width.
    return platform::text::trim(text).substr(0, n);
}
bool english()
{
    // Taken from the input record, not from paths.Units; any character but "M", a blank included,
    // counts as English.
    return platform::text::trim(loadrecords::loadRecords().input.text(103, 1)) != "M";
}
std::string intText(long v)
{
    return std::to_string(v);
}

// Orientation codes: file value -> record, and back.
int16_t orientationFromFile(int v)
{
    switch (v) {
    case 1: return 4;
    case 2: return 5;
    case 4: return 7;
    case 5: return 8;
    case 6: return 6;
    case 9: return 9;
    default: return 3;
    }
}

// Undoes orientationFromFile: file code 4 is kept as 7 and written as 4 again. Codes 3, 6 and 9
// are the same on both sides, and an unknown code becomes 3 in either direction.
int orientationToFile(int16_t code)
{
    switch (code) {
    case 4: return 1;
    case 5: return 2;
    case 7: return 4;
    case 8: return 5;
    case 6:
    case 9:
    case 3: return code;
    default: return 3;
    }
}

// A file name from the batch file: one plain component, else nothing.
std::string plainName(const std::string& text)
{
    const std::string name = platform::text::trim(text);
    return platform::paths::isPlainComponent(name) ? name : std::string();
}

// Needs ProductType already set in the shape record, as it decides whether a tray wall is read.
// Sizes are passed on in the file's own units.
void readSizes(int n, int i)
{
    ProductRecord& record = productRecord(i);
    const std::string s = productSection(n);
    const ProductSize size{static_cast<float>(GetProductValueNIF(n, 6)), static_cast<float>(GetProductValueNIF(n, 7)),
                           static_cast<float>(GetProductValueNIF(n, 8)), static_cast<float>(GetProductValueNIF(n, 10))};
    SetInputSize(record, size);
    const int16_t type = shapeRecord(i).ProductType;
    if (type == 3 || type == 100) {
        const auto wall = static_cast<float>(GetProductValueNIF(n, 9));
        auto& shape = shapeRecord(i);
        // The wall is kept in both units: the one the file uses takes the value unchanged, the
        // other is derived from it.
        shape.TrayWallEnglish = english() ? wall : static_cast<float>(wall / kMmPerInch);
        shape.TrayWallMetric = english() ? static_cast<float>(wall * kMmPerInch) : wall;
    }
}

// n is the section's number in the file, from 1; i is the record's index, from 0. They drift apart
// by more than one once NIF_Products has skipped a section.
void readProductSection(int n, int i)
{
    ProductRecord& record = productRecord(i);
    auto& shape = shapeRecord(i);
    const std::string s = productSection(n);
    record.setInteger(ProductRecord::kNumber, static_cast<int16_t>(n));
    record.setText(ProductRecord::kName, 12, trimmedCut(field(s, 1), 12));
    // The 50 label characters hold three fields: #2 at 0 to 4, #19 at 8 to 27 and #23 at 28 to 49.
    // The blanks must go in first, or they would wipe the parts; 5 to 7 stay blank.
    record.fill(ProductRecord::kLabel, 50, ' ');
    record.setText(ProductRecord::kLabel, 5, trimmedCut(field(s, 2), 5));
    shape.ProductType = FileCodeToProductType(static_cast<int16_t>(integer(s, 3)));
    // Emptied for the other types, so that buildProduct does not take its script branch for them.
    shape.ShapeScript = shape.ProductType == 100 || shape.ProductType == 101 ? field(s, 4) : std::string();
    // The file counts colours from 1, the palette call from 0.
    shape.Colour = static_cast<int32_t>(ProductPaletteColour(i, integer(s, 5) - 1));
    // Comes after the type is stored, since readSizes looks at it.
    readSizes(n, i);
    if (programModeFlags().ShowDescriptions)
        record.setText(ProductRecord::kDescription, 25, trimmedCut(field(s, 11), 25));
    record.setInteger(ProductRecord::kQuantity, static_cast<int16_t>(integer(s, 12)));
    const int face = integer(s, 14);
    // Faces 1 to 3 become 0 to 2, and anything above 3 becomes 6. ExNifProduct reverses this,
    // writing 6 as 4.
    record.setInteger(ProductRecord::kControlFace, static_cast<int16_t>(face > 3 ? 6 : face - 1));
    record.setInteger(ProductRecord::kSequence, static_cast<int16_t>(integer(s, 15)));
    record.setInteger(ProductRecord::kOrientCode, orientationFromFile(integer(s, 16)));
    record.setInteger(ProductRecord::kPriorityCode, static_cast<int16_t>(integer(s, 17)));
    record.setInteger(ProductRecord::kStackRestriction, static_cast<int16_t>(integer(s, 18)));
    record.setText(ProductRecord::kLabel + 8, 20, trimmedCut(field(s, 19), 20));
    if (shape.ProductType >= 5 && shape.ProductType <= 8) {
        shape.LayersPerLoad = static_cast<int16_t>(integer(s, 20));
        shape.ProductsPerLayer = static_cast<int16_t>(integer(s, 21));
        // Replaces the orientation taken from Field #16 above, so this block has to follow that
        // line.
        record.setInteger(ProductRecord::kOrientCode, 3);
    }
    record.setText(ProductRecord::kLabel + 28, 22, trimmedCut(field(s, 23), 22));
    const int code = integer(s, 3);
    // Tests the file's code, not the product type, as readFor in the check does; for other codes
    // the count is reset to 0.
    shape.Pieces = (code >= 1 && code <= 4) || (code >= 6 && code <= 11) ? integer(s, 24) : 0;
    ruleRecord(i).setInteger(loadrecords::ProductRuleRecord::kLoadingRule, integer(s, 25) == 1 ? 1 : 0);
    shape.NonStackable = integer(s, 26) == 1 ? 1 : 0;
}

// Builds the model that fits the product's type. It may change the type to 0 where it falls back
// to a box, so code that depends on the type, such as SetProductString, has to run after it.
void buildProduct(int n, int i)
{
    auto& shape = shapeRecord(i);
    const int16_t type = shape.ProductType;
    if (type >= 0 && type <= 3) {
        BuildBoxProduct(i);
    } else if (type == 4) {
        BuildCylinderProduct(i);
    } else if (type >= 5 && type <= 8) {
        BuildProductStyleCode();
        BuildLayeredProduct(i);
    } else if ((type == 9 || type == 10) && !plainName(field(productSection(n), 22)).empty()) {
        std::string name = plainName(field(productSection(n), 22));
        // Set before the file is tried, so it also holds for the box that replaces a model that
        // could not be loaded.
        productRecord(i).setInteger(ProductRecord::kOrientCode, 3);
        if (ObjectFileExists(name) && ReplaceProductWithObjectFile(i, name)) {
            // The loaded model's own dimensions replace those given in the batch file.
            ReadBuildDimensions(i);
        } else {
            shape.ProductType = 0;
            const ProductSize m = MetricSize(productRecord(i));
            if (m.Length != 0 && m.Width != 0 && m.Height != 0 && m.Weight != 0)
                BuildBoxProduct(i);
        }
    } else if (!platform::text::trim(shape.ShapeScript).empty()) {
        BuildShapeProduct(platform::text::trim(shape.ShapeScript));
    } else {
        shape.ProductType = 0;
        BuildBoxProduct(i);
    }
}

std::string threeDigits(int v)
{
    char text[8];
    // Clamped so that the result is exactly three characters, as the fixed columns of the style
    // code need: 7 gives "007", 1200 gives "999".
    std::snprintf(text, sizeof text, "%03d", std::clamp(v, 0, 999));
    return text;
}

void putOption(std::string& options, int fieldNumber, int position, int width, int value)
{
    // Cut from the right, so a value that is too long would lose its last digits. The ranges in
    // the check's truck table prevent that: Field #10 runs from 1 to 10 and is stored less one, as
    // 0 to 9.
    const std::string text = std::to_string(value).substr(0, static_cast<std::size_t>(width));
    options = calc::WithOption(options, position, text);
    (void)fieldNumber;
}

} // namespace

double GetProductValueNIF(int n, int fieldNumber)
{
    const std::string text = field(productSection(n), fieldNumber);
    // Blank text is answered with 0 here and not handed to NifNumber.
    return platform::text::trim(text).empty() ? 0 : NifNumber(text);
}

// The range is that of the rule for Field #15 in the check; NIF_Products leaves out a section for
// which this is true.
bool ErrorInNIF(int n)
{
    const int sequence = integer(productSection(n), 15);
    return sequence < 1 || sequence > 99;
}

// Loads the file named by paths.NifPath and hands it to the overload below. The Profile lives in
// this function, which is long enough, since that call does all the reading.
void ReadNifGeneral(MainForm* window)
{
    auto& paths = pathTable();
    if (!paths.NifMode)
        return;
    std::string unreadable;
    const auto file = platform::ini::Profile::read(paths.NifPath, &unreadable);
    // A file that cannot be read is refused like a faulty one, with the reader's own reason in the
    // message.
    if (!unreadable.empty()) {
        RefuseBatchFile(window, "Batch file " + unreadable);
        return;
    }
    ReadNifGeneral(window, file, FileNamePart(paths.NifPath));
}

void ReadNifGeneral(MainForm* window, const platform::ini::Profile& file, const std::string& fileName)
{
    auto& paths = pathTable();
    if (!paths.NifMode)
        return;
    // Has to precede the first integer call, which finds the file through it.
    const BatchFileOpen open(file);
    // Leaves everything as it was, batch mode included, and shows no message.
    if (integer(kGeneral, 1) != 21)
        return;
    // Runs before the first assignment, so a refused file changes none of the texts, units or
    // records.
    if (const auto fault = CheckNifFile(file, fileName)) {
        RefuseBatchFile(window, *fault);
        return;
    }
    paths.StartMode = kInputDataLoadType;
    // The problem texts are fixed-width; nifSections trims the padding off again on export.
    problemTexts().Name = platform::text::padFixed(field(kGeneral, 3), 50);
    problemTexts().Code = platform::text::padFixed(field(kGeneral, 4), 25);
    // readProductSection asks this flag whether to take Field #11, so it is set before the
    // products are read.
    programModeFlags().ShowDescriptions = integer(kGeneral, 5) == 1;
    // Any non-zero value means English and is stored as 1. The units are applied next, ahead of
    // the products, whose sizes are read in them.
    paths.Units = integer(kGeneral, 7) != 0 ? 1 : 0;
    if (window)
        window->SetUnits();
    else
        SetProgramUnits(paths.Units);
    problemTexts().Date = platform::text::padFixed(field(kGeneral, 8), 10);
    ProductCount() = static_cast<int16_t>(std::clamp(integer(kGeneral, 9), 0, kMaxProducts));
    loadrecords::loadRecords().input.setInteger(loadrecords::InputDataRecord::kProductCount, ProductCount());
    // Takes ProductCount as the number of sections to read and may lower it.
    NIF_Products();
    ReadNifTruckRestrictions(window);
}

// Reads the sections in order and packs the accepted ones without gaps. If section 2 of three is
// skipped, section 3 goes to index 1 but keeps 3 as its number, and the count ends at 2.
void NIF_Products()
{
    // Copied, because ProductCount is replaced by the number kept after the loop.
    const int count = ProductCount();
    ResizeProductArrays(count);
    CurrentProductIndex() = 0;
    for (int n = 1; n <= count; ++n) {
        if (ErrorInNIF(n))
            continue;
        const int i = CurrentProductIndex();
        readProductSection(n, i);
        buildProduct(n, i);
        // Works on CurrentProductIndex, so it must come before the increment, and after
        // buildProduct, whose model and final type it uses.
        SetProductString();
        ++CurrentProductIndex();
    }
    ProductCount() = CurrentProductIndex();
    // Trims the arrays to the products kept. With none kept they stay as they were sized above.
    if (ProductCount() >= 1) {
        auto& records = loadrecords::loadRecords();
        const auto n = static_cast<std::size_t>(ProductCount());
        records.products.resize(n);
        records.rules.resize(n);
        records.shapes.resize(n);
    }
    loadrecords::loadRecords().input.setInteger(loadrecords::InputDataRecord::kProductCount, ProductCount());
}

// Writes the 20-character style code and the record kind of the current product, both chosen by
// its type.
void SetProductString()
{
    const int i = CurrentProductIndex();
    ProductRecord& record = productRecord(i);
    const auto& shape = shapeRecord(i);
    const int16_t type = shape.ProductType;
    if (type >= 5 && type <= 8) {
        record.setText(ProductRecord::kStyleCode, 20,
                       LayeredStyleCode(type, shape.ProductsPerLayer, shape.LayersPerLoad));
        record.setInteger(ProductRecord::kRecordKind, 4);
        return;
    }
    if (type == 9 || type == 10) {
        const int perLayer = shape.ProductsPerLayer;
        // Capped to fit three digits, and the layers are then worked out again from the capped
        // total: 20 layers of 60 give 1200, cut to 999, and 999 / 60 = 16.65 rounds to 17.
        const int total = std::min(shape.LayersPerLoad * perLayer, 999);
        // With nothing per layer the division is avoided and one layer is written.
        const int layers = perLayer > 0 ? static_cast<int>(std::nearbyint(double(total) / perLayer)) : 1;
        // 5 layers of 12 give "400", "005", "012", "006", "060" and "10010", which is 20
        // characters.
        record.setText(ProductRecord::kStyleCode, 20,
                       "400" + threeDigits(layers) + threeDigits(perLayer) + "006" + threeDigits(total) + "10010");
        record.setInteger(ProductRecord::kRecordKind, 5);
        // A pallet load's model carries the description the reports show.
        if (const GkHandle outer = FindOuterByKey(ProductKey(i + 1)); outer > 0)
            SetStringProp(outer, PropProductDescription, record.text(ProductRecord::kDescription, 25));
        return;
    }
    // The wall's share of the height, used for type 3 only. A wall of 50 on a height of 200 gives
    // 25 and so "025" in the code; it stays 0 for other types and where the height is 0.
    int percent = 0;
    if (type == 3) {
        const GkHandle outer = FindOuterByKey(ProductKey(i + 1));
        const double height = GetDoubleProp(outer, PropHeight);
        if (height > 0)
            percent = static_cast<int>(std::nearbyint(GetDoubleProp(outer, PropWallHeight) / height * 100));
    }
    record.setText(ProductRecord::kStyleCode, 20,
                   std::string(type == 4 ? "200" : "000") + "010101000" + threeDigits(percent) + "00010");
    record.setInteger(ProductRecord::kRecordKind, type == 4 ? 1 : 2);
}

// Copies the size and weight of the built model into the record, in both unit systems. Where no
// such model is found, the sizes from the batch file stand.
void ReadBuildDimensions(int i)
{
    // Model keys count from 1, records from 0.
    const GkHandle build = FindOuterByKey(NumberedKey("nqBuild", i + 1));
    if (build <= 0)
        return;
    const auto value = [build](uint16_t id) { return static_cast<float>(GetDoubleProp(build, id)); };
    const ProductSize stated{value(PropNominalLength), value(PropNominalWidth), value(PropNominalHeight),
                             value(PropWeight)};
    ProductRecord& record = productRecord(i);
    // The model's own units are stored as stated and the other set is derived, so the given
    // figures suffer no rounding from a conversion. For an English model, 100 lb become 45.3597
    // kg.
    if (GetWordProp(build, PropUnits) != 0) {
        SetEnglishSize(record, stated);
        SetMetricSize(record,
                      {static_cast<float>(stated.Length * kMmPerInch), static_cast<float>(stated.Width * kMmPerInch),
                       static_cast<float>(stated.Height * kMmPerInch), static_cast<float>(stated.Weight * 0.453597)});
    } else {
        SetMetricSize(record, stated);
        SetEnglishSize(record,
                       {static_cast<float>(stated.Length / kMmPerInch), static_cast<float>(stated.Width / kMmPerInch),
                        static_cast<float>(stated.Height / kMmPerInch),
                        static_cast<float>(stated.Weight * kPoundsPerKg)});
    }
}

void ReadNifTruckRestrictions(MainForm* window)
{
    auto& names = currentFileNames();
    const std::string given = field(kTruck, 1);
    // A name with a folder part becomes empty here and so ends in the missing-vehicle message
    // below.
    names.VehicleFile = plainName(given);
    const int type = integer(kTruck, 3);
    // 1, 3 and 4 become 0, 2 and 3; 2 and any other value become 1. ExNifTruck adds one to get
    // back.
    programModeFlags().WizardType = type == 1 ? 0 : type == 3 ? 2 : type == 4 ? 3 : 1;
    // Starts from the options already in the input record, so positions not written below keep
    // their characters.
    std::string options = loadrecords::loadRecords().input.wizardOptions();
    // Field numbers and option positions differ: Field #4 goes to position 7, Field #5 to position
    // 1. ExNifTruck reads the same positions back, so a change here has to be made there too.
    putOption(options, 4, 7, 1, integer(kTruck, 4));
    putOption(options, 5, 1, 1, integer(kTruck, 5));
    putOption(options, 6, 2, 1, integer(kTruck, 6));
    putOption(options, 7, 3, 1, integer(kTruck, 7));
    putOption(options, 8, 8, 2, integer(kTruck, 8));
    putOption(options, 9, 4, 1, integer(kTruck, 9));
    putOption(options, 10, 6, 1, integer(kTruck, 10) - 1);
    // The file's -2 to 7 becomes the digit 0 to 7 + 2 = 9, since one character cannot hold a sign.
    putOption(options, 11, 5, 1, integer(kTruck, 11) + 2);
    // These positions get fixed values whatever the file says.
    options = calc::WithOption(calc::WithOption(options, 10, "01"), 12, "0");
    loadrecords::loadRecords().input.setWizardOptions(options);
    ReadTruckRestrictions();

    // Found as every other vehicle lookup finds it: exact name, then without case.
    if (!names.VehicleFile.empty()) {
        std::error_code error;
        const auto found = platform::paths::findShipped(pathTable().RavoZererFolder, names.VehicleFile);
        // With the error code, a failed file query counts as not found and does not throw. Success
        // returns here; all that follows deals with a missing vehicle.
        if (found && std::filesystem::is_regular_file(*found, error))
            return;
    }
    // The message shows the name as the file gave it, since the checked one may be empty.
    const std::string shown = platform::text::trim(given);
    BeepMsgBox(GetPhrase(3721) + " '" + shown + "' " + GetPhrase(3722) + "\r\n" + GetPhrase(3723) + " '" + shown +
                   "'\n" + GetPhrase(3724) + "\r\n",
               MB_OK, MB_ICONCRITICAL, GetPhrase(3725));
    // Ends the batch as RefuseBatchFile does but under a flag of its own. The products have
    // already been read by this point.
    pathTable().NifMode = false;
    names.VehicleFile.clear();
    programModeFlags().MissingVehicle = true;
    if (window)
        window->ActionTimer = 3;
}

void ReadTruckRestrictions()
{
    auto& vehicle = loadrecords::loadRecords().vehicle;
    // Only the set for the units in use is written: in an English file the height goes to value 29
    // and the load weight to 30 and 33.
    const int set = english() ? kEnglishSet : 0;
    // A field the file leaves out keeps the vehicle file's value: read as 0 it
    // would leave a vehicle that takes no load.
    if (!platform::text::trim(field(kTruck, 2)).empty()) {
        const auto maxLoad = static_cast<float>(number(kTruck, 2));
        vehicle.setValue(set + kMaxGross, maxLoad);
        vehicle.setValue(set + kMaxLoad, maxLoad);
    }
    // A negative height passes the check but is ignored here, so the vehicle's own stays; 0 is
    // stored.
    if (const double height = number(kTruck, 17); !platform::text::trim(field(kTruck, 17)).empty() && height >= 0)
        vehicle.setValue(set + kMaxHeight, static_cast<float>(height));
}

void NifSections::put(const std::string& section, int fieldNumber, const std::string& value)
{
    // Compares with the last section only, so the fields of one section have to be put one after
    // another; going back to an earlier name would open a second entry for it.
    if (m_sections.empty() || m_sections.back().first != section)
        m_sections.push_back({section, {}});
    // A fixed text never filled holds NULs, which no INI line can carry; the
    // text before them is what the field holds.
    m_sections.back().second.emplace_back("Field #" + std::to_string(fieldNumber), loadrecords::CutAtNul(value));
}

std::optional<std::string> NifSections::text(std::string* error) const
{
    return platform::ini::formatSections(m_sections, error);
}

// Formats the whole text before touching the disk, so a field that cannot be written leaves an
// existing file as it is. error may be null, and then only the result tells of the failure.
bool NifSections::save(const std::string& file, std::string* error) const
{
    std::string why;
    const auto content = text(&why);
    if (!content) {
        if (error)
            *error = file + " was not saved: " + why;
        return false;
    }
    if (platform::files::writeAtomic(file, *content, &why))
        return true;
    if (error)
        *error = file + " was not saved: " + why;
    return false;
}

namespace {

// Puts the sections one after the other, as NifSections::put needs. Both export functions use it,
// so the saved file and the returned text have the same content.
NifSections nifSections()
{
    NifSections out;
    const auto& texts = problemTexts();
    // The value that ReadNifGeneral and CheckNifFile look for before they take the file.
    out.put(kGeneral, 1, "21");
    out.put(kGeneral, 3, platform::text::trim(texts.Name));
    out.put(kGeneral, 4, platform::text::trim(texts.Code));
    out.put(kGeneral, 5, programModeFlags().ShowDescriptions ? "1" : "0");
    out.put(kGeneral, 7, pathTable().Units != 0 ? "1" : "0");
    out.put(kGeneral, 8, platform::text::trim(texts.Date));
    out.put(kGeneral, 9, intText(ProductCount()));
    ExNifTruck(out);
    ExNifProduct(out);
    return out;
}

} // namespace

// Writes to the path that ReadNifGeneral reads from.
bool Export_Nif(std::string* error)
{
    return nifSections().save(pathTable().NifPath, error);
}

std::optional<std::string> NifFileText(std::string* error)
{
    return nifSections().text(error);
}

// Mirrors ReadNifTruckRestrictions and ReadTruckRestrictions, field by field and in the units in
// use.
void ExNifTruck(NifSections& out)
{
    const auto& vehicle = loadrecords::loadRecords().vehicle;
    const int set = english() ? kEnglishSet : 0;
    const std::string options = loadrecords::loadRecords().input.wizardOptions();
    // at copies an option character as it stands; digit turns it into a number for the two fields
    // that are stored shifted.
    const auto at = [&options](int position) { return std::string(1, calc::OptionAt(options, position)); };
    const auto digit = [&options](int position) {
        return static_cast<int>(Val(std::string(1, calc::OptionAt(options, position))));
    };
    out.put(kTruck, 1, currentFileNames().VehicleFile);
    out.put(kTruck, 2, NifNumberText(vehicle.value(set + kMaxGross)));
    out.put(kTruck, 3, intText(programModeFlags().WizardType + 1));
    out.put(kTruck, 4, at(7));
    out.put(kTruck, 5, at(1));
    out.put(kTruck, 6, at(2));
    out.put(kTruck, 7, at(3));
    // The one option that takes two characters.
    out.put(kTruck, 8, at(8) + at(9));
    out.put(kTruck, 9, at(4));
    out.put(kTruck, 10, intText(digit(6) + 1));
    // Takes off the two added on reading: digit 0 is written as -2.
    out.put(kTruck, 11, intText(digit(5) - 2));
    out.put(kTruck, 17, NifNumberText(vehicle.value(set + kMaxHeight)));
}

// Mirrors readProductSection. Sections are numbered by position from 1, not by the number kept in
// the record, so they run without gaps up to the count in [General].
void ExNifProduct(NifSections& out)
{
    for (int n = 1; n <= ProductCount(); ++n) {
        const int i = n - 1;
        const ProductRecord& record = productRecord(i);
        const auto& shape = shapeRecord(i);
        const std::string s = productSection(n);
        const int16_t type = shape.ProductType;
        const int16_t code = ProductTypeToFileCode(type);
        const ProductSize size = InputSize(record);
        out.put(s, 1, record.text(ProductRecord::kName, 12));
        out.put(s, 2, recordText(record, ProductRecord::kLabel, 5));
        out.put(s, 3, intText(code));
        if (type == 100 || type == 101)
            out.put(s, 4, platform::text::padFixed(shape.ShapeScript, 128));
        // The colour follows from the position, not from the stored one, and runs from 1 to 60:
        // product 60 gets 60, product 61 gets 1.
        out.put(s, 5, intText(n % 60 == 0 ? 60 : n % 60));
        out.put(s, 6, NifNumberText(size.Length));
        out.put(s, 7, NifNumberText(size.Width));
        out.put(s, 8, NifNumberText(size.Height));
        if (type == 3 || type == 100)
            out.put(s, 9, NifNumberText(InputTrayWall(shape)));
        out.put(s, 10, NifNumberText(size.Weight));
        if (programModeFlags().ShowDescriptions)
            out.put(s, 11, record.text(ProductRecord::kDescription, 25));
        out.put(s, 12, intText(record.integer(ProductRecord::kQuantity)));
        const int face = record.integer(ProductRecord::kControlFace);
        out.put(s, 14, intText(face <= 2 ? face + 1 : 4));
        out.put(s, 15, intText(record.integer(ProductRecord::kSequence)));
        out.put(s, 16, intText(orientationToFile(record.integer(ProductRecord::kOrientCode))));
        out.put(s, 17, intText(record.integer(ProductRecord::kPriorityCode)));
        out.put(s, 18, intText(record.integer(ProductRecord::kStackRestriction)));
        out.put(s, 19, recordText(record, ProductRecord::kLabel + 8, 20));
        if (type >= 5 && type <= 8) {
            out.put(s, 20, intText(shape.LayersPerLoad));
            out.put(s, 21, intText(shape.ProductsPerLayer));
        }
        if (type == 9 || type == 10) {
            // Where the model is not found, Field #22 is left out, and on reading such a product
            // becomes a plain box.
            if (GkHandle build = FindOuterByKey(NumberedKey("nqBuild", n)); build > 0) {
                std::string file = GetStringProp(build, PropLinkFile);
                const std::string upper = platform::text::toUpperAscii(file);
                // The ending is compared without regard to case and is added where it is absent; a
                // name that is only ".ZQP" is too short to count as having one.
                if (!(file.size() >= 5 && upper.ends_with(".ZQP")))
                    file += ".ZQP";
                out.put(s, 22, file);
            }
        }
        out.put(s, 23, recordText(record, ProductRecord::kLabel + 28, 22));
        // Written for each product, with "0" for the codes whose pieces are not read.
        out.put(s, 24, (code >= 1 && code <= 4) || (code >= 6 && code <= 11) ? intText(shape.Pieces) : "0");
        out.put(s, 25, ruleRecord(i).integer(loadrecords::ProductRuleRecord::kLoadingRule) != 0 ? "1" : "0");
        out.put(s, 26, shape.NonStackable != 0 ? "1" : "0");
    }
}

} // namespace planner
