#pragma once
// The records of the load record files (calculation, result and vehicle files) and
// the program's one instance of each: the current analysis and its solution.
// Offsets are those of the file; the named ones are the fields the programs use.

#include <cstdint>
#include <string>
#include <vector>

#include "loadrecords/fixedrecord.h"

namespace loadrecords {

struct LoadRecordHeader : FixedRecord<32> {
    static constexpr std::size_t kKind = 0, kVersion = 6, kLb = 8, kName = 10, kOffsets = 18;
    int16_t version() const { return integer(kVersion); }
    void setVersion(int16_t v) { setInteger(kVersion, v); }
};

struct LoadSummary : FixedRecord<328> {
    // kPalletKind: the pallet program's kind character ("1", "2", "3").
    static constexpr std::size_t kPalletKind = 17, kItemCount = 20, kDate = 22, kCgMm = 88, kCgInch = 116,
                                 kPerProduct = 128;
    // The volume efficiency (Single, percent); the load's length, width, height and
    // weight (4 Singles, mm and kg, then inch and lb, each set followed by its centre
    // of gravity).
    static constexpr std::size_t kEfficiency = 42, kExtentsMm = 72, kExtentsInch = 100;
    static constexpr int kProductSlots = 100;
    int16_t itemCount() const { return integer(kItemCount); }
    char palletKind() const { return static_cast<char>(bytes()[kPalletKind]); }
    float efficiency() const { return single(kEfficiency); }
    // i = 0 length, 1 width, 2 height of the load; mm, or inches when not metric.
    float extent(int i, bool metric) const
    {
        return single((metric ? kExtentsMm : kExtentsInch) + 4 * static_cast<std::size_t>(i));
    }
};

struct InputDataRecord : FixedRecord<1130> {
    static constexpr std::size_t kLayoutTag = 2, kCodeText = 6, kNameText = 31, kMonth = 81, kDay = 83, kYear = 85,
                                 kDate = 87, kSourceKind = 97, kUnitsLetter = 103, kLengthScale = 104,
                                 kWizardOptions = 158, kDescription = 262, kCarriedText = 512, kProductCount = 1026,
                                 kGroupText = 1030, kFirstValues = 1044, kSecondValues = 1084;
    int16_t productCount() const { return integer(kProductCount); }
    std::string codeText() const { return text(kCodeText, 25); }
    std::string nameText() const { return text(kNameText, 50); }
    // The kind of file the pallet program wrote ("DPC", "LSU", ...).
    std::string sourceKind() const { return text(kSourceKind, 3); }
    // "M" metric (mm, kg); any other letter English (inches, lb).
    bool metric() const { return bytes()[kUnitsLetter] == 'M'; }
    bool metricIgnoringCase() const { return (bytes()[kUnitsLetter] & ~0x20) == 'M'; }
    // Placed-item positions are this many times the millimetre (or inch) value.
    int16_t lengthScale() const { return integer(kLengthScale); }
    std::string groupText() const { return text(kGroupText, 12); }
    // The first of the twenty 16-bit values at 1044 and at 1084.
    int16_t firstValue() const { return integer(kFirstValues); }
    int16_t secondValue() const { return integer(kSecondValues); }
    std::string wizardOptions() const { return text(kWizardOptions, 12); }
    void setWizardOptions(const std::string& options) { setText(kWizardOptions, 12, options); }
};

struct VehicleRecord : FixedRecord<283> {
    static constexpr std::size_t kRecordLength = 0, kShortName = 2, kSourceKind = 20, kFileName = 22, kDescription = 34,
                                 kDate = 109, kAvailable = 119, kMetric = 123, kEnglish = 203;
    // Value i (0 to 19) of the metric set: 0 inside length ... 16 the load height.
    float metric(int i) const { return single(kMetric + 4 * static_cast<std::size_t>(i)); }
    // Values 0 to 39: 0-19 the metric set, 20-39 their English twins.
    float value(int k) const { return single(kMetric + 4 * static_cast<std::size_t>(k)); }
    void setValue(int k, float v) { setSingle(kMetric + 4 * static_cast<std::size_t>(k), v); }
    // The gross weight the load may bring the vehicle to, kg: the empty weight
    // plus the maximum load weight as entered (value 13). The loading component
    // and the built-in wizard take their payload as this less the empty weight.
    float grossWeightLimit() const { return metric(3) + metric(13); }
    // Value k (0 to 19) of the metric set, or of the English set (inches, lb).
    float value(int k, bool inMetric) const { return value(inMetric ? k : k + 20); }
    // The pallet of the pallet program's files: the NL2 files name its style file
    // at kShortName, the M files at kFileName with its description.
    std::string shortName() const { return text(kShortName, 12); }
    std::string fileName() const { return text(kFileName, 12); }
    std::string description() const { return text(kDescription, 25); }
};

// A product type as the result and input files hold it (246 bytes) and as the
// load editor's file holds it (248 bytes: a Long colour in place of the Int16 at 16,
// every later field two bytes on). Offsets here are those of the 246-byte form.
struct ProductRecord : FixedRecord<246> {
    static constexpr std::size_t kNumber = 0, kName = 2, kNumberText = 14, kCarried = 16, kStyleCode = 18,
                                 kLoadFile = 38, kDescription = 50, kLabel = 75, kDate = 125, kMetric = 135,
                                 kEnglish = 151, kLoadCode = 167, kQuantity = 169, kRecordKind = 171, kOrientCode = 173,
                                 kControlFace = 175, kPriorityCode = 177, kSequence = 179, kStackRestriction = 181,
                                 kFlags = 183, kPalletFlags = 189, kValues = 213, kText = 219;
    std::string styleCode() const { return text(kStyleCode, 20); }
    std::string name() const { return text(kName, 12); }
    // The two characters the pallet program shows as the product's label.
    std::string palletLabel() const { return text(kNumberText, 2); }
    std::string description() const { return text(kDescription, 25); }
    std::string date() const { return text(kDate, 10); }
    void setDate(const std::string& date) { setText(kDate, 10, date); }
    // i = 0 length, 1 width, 2 height, 3 weight; mm and kg, or inches and lb.
    float size(int i, bool metric) const { return single((metric ? kMetric : kEnglish) + 4 * static_cast<std::size_t>(i)); }
    // The six flags of the pallet program (1 = set), k = 0 to 5.
    bool palletFlag(int k) const { return bytes()[kPalletFlags + static_cast<std::size_t>(k)] == 1; }
    // The three values at kValues (k = 0 to 2) and the twelve small numbers at kText (k = 0 to 11).
    int16_t value(int k) const { return integer(kValues + 2 * static_cast<std::size_t>(k)); }
    uint8_t smallNumber(int k) const { return bytes()[kText + static_cast<std::size_t>(k)]; }
};

struct EditorProductRecord : FixedRecord<248> {
    static constexpr std::size_t kColour = 16, kStyleCode = 20;
    uint32_t colour() const { return static_cast<uint32_t>(longAt(kColour)); }
};

struct PlacedItem : FixedRecord<20> {
    static constexpr std::size_t kNumber = 0, kProduct = 2, kGroup = 4, kOrientation = 6, kX = 8, kY = 12, kZ = 16;
    int16_t product() const { return integer(kProduct); } // 1-based
    int16_t orientation() const { return integer(kOrientation); } // 1 to 24
    // i = 0 x, 1 y, 2 z, times the input's length scale.
    int32_t position(int i) const { return longAt(kX + 4 * static_cast<std::size_t>(i)); }
};

// A placed item of the result files: the 20 bytes of PlacedItem, then the item's
// loading sequence and its stop (1 at the end of a delivery stop).
struct PlacedItemRecord : FixedRecord<24> {
    static constexpr std::size_t kSequence = 20, kStop = 22;
};

struct EditorStateRecord : FixedRecord<38> {};

// The last record of the pallet program's NL2 files in place of the editor state:
// three 16-bit values and 33 characters, read and never used.
struct Nl2TrailerRecord : FixedRecord<39> {};

// A 16-bit axle count and 34 singles, numbered 1 to 34: positions 1-4, load-view
// weights 5-8, weights 9-12, pre-weights 13-16, 17, then the same in inches and pounds.
struct AxleRecord : FixedRecord<138> {
    static constexpr std::size_t kCount = 0;
    static constexpr std::size_t offsetOf(int n) { return 2 + 4 * static_cast<std::size_t>(n - 1); }
    float value(int n) const { return single(offsetOf(n)); }
    void setValue(int n, float v) { setSingle(offsetOf(n), v); }
};

// Seven 16-bit values, then ten singles: boundaries 1-2, weights 3-5 (kg), then the
// same in inches and pounds (6-10).
struct SectionRecord : FixedRecord<54> {
    static constexpr std::size_t offsetOf(int n) { return 14 + 4 * static_cast<std::size_t>(n - 1); }
    float value(int n) const { return single(offsetOf(n)); }
    void setValue(int n, float v) { setSingle(offsetOf(n), v); }
};

struct SpareTableRecord : FixedRecord<280> {
    static constexpr std::size_t kTexts = 0, kNumbers = 60;
};

struct ProductRuleRecord : FixedRecord<124> {
    static constexpr std::size_t kLoadingRule = 0, kFirstText = 10, kNumbersAt = 100;
};

// Memory only, parallel to the product records.
struct ProductShapeRecord {
    int16_t ProductType = 0;
    std::string ShapeScript;
    float TrayWallMetric = 0, TrayWallEnglish = 0;
    double PalletWeightMetric = 0, PalletWeightEnglish = 0;
    int32_t Colour = 0; // below 1: not set
    int16_t LayersPerLoad = 0, ProductsPerLayer = 0;
    int32_t Pieces = 0;
    int16_t NonStackable = 0;
    // A non-stackable product's own heights while a calculation gives it the
    // vehicle's maximum load height.
    float SavedHeightMetric = 0, SavedHeightEnglish = 0;
    // Kept for the splitting of products by the calculation.
    int16_t SecondFlag = 0;
    int16_t SplitMarker = 0;
    float SavedDimensions[2] = {0, 0};
    int16_t SavedIndexes[2] = {0, 0};
};

// One set of every record of the files: the program's current analysis and its
// solution (loadRecords()), and the separate sets of the vehicle files, the
// built-in container wizard and the vehicle form.
struct LoadRecords {
    LoadRecordHeader header;
    LoadSummary summary;
    InputDataRecord input;
    VehicleRecord vehicle;
    std::vector<ProductRecord> products;
    std::vector<ProductRuleRecord> rules;
    std::vector<ProductShapeRecord> shapes;
    std::vector<PlacedItem> placed;
    std::vector<PlacedItemRecord> sequenced; // the result files' 24-byte items
    EditorStateRecord editorState;
    Nl2TrailerRecord nl2Trailer;
    AxleRecord axles;
    SectionRecord sections;
    SpareTableRecord spare;
};
LoadRecords& loadRecords();
// The vehicle-file work records, from which new vehicle files are made.
LoadRecords& vehicleFileRecords();

} // namespace loadrecords
