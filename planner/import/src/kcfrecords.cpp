/*
 * Turns the values of the shared reading into load records, then writes these to a load file or
 * stores their products as database rows. BuildKcfRecords has to run first: it replaces the one
 * shared record set, which WriteKcfLoadFile and StoreKcfProducts then read. Lengths and weights
 * are held twice, in metric and in English units, converted from the set that the units letter
 * names. The database rows are filled from the finished product records, so they see texts as cut
 * there and not as the file had them.
 */
#include "palletimport/kcffile.h"

#include "kcfstyle.h"

#include "productdb/location.h"
#include "productdb/olddatabase.h"
#include "productdb/productcodes.h"
#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "loadrecords/numbers.h"
#include "loadrecords/recordfile.h"

#include "common/calcfile.h"
#include "common/messagebox.h"
#include "common/phrases.h"

#include "platform/text.h"

#include <QCoreApplication>

#include <cmath>

namespace palletimport {

using loadrecords::AxleRecord;
using loadrecords::InputDataRecord;
using loadrecords::LoadRecords;
using loadrecords::ProductRecord;
using loadrecords::SectionRecord;
using loadrecords::VehicleRecord;

namespace {

constexpr float kInch = 25.4f;
constexpr float kPound = 0.453597f;
constexpr int kPhraseNotWritten = 4301;

// The file's numbers in the metric and the English set, by the units letter.
struct Units {
    // The set the file was written in keeps its numbers unconverted, and only the other set is
    // calculated. With E, a length of 10 is stored as 254 metric and 10 English; with M, a length
    // of 254 gives the same pair.
    bool english;
    float metricLength(float v) const { return english ? v * kInch : v; }
    float englishLength(float v) const { return english ? v : v / kInch; }
    float metricWeight(float v) const { return english ? v * kPound : v; }
    float englishWeight(float v) const { return english ? v : v / kPound; }
};

enum class Measure : uint8_t { Length, Weight, Zero };

// Writes one vehicle value twice: metric in the slot itself and English 20 slots later, so slot 3
// pairs with slot 23. Measure::Zero stores 0 in both and ignores the value.
void setBoth(VehicleRecord& vehicle, int slot, Measure measure, float value, const Units& u)
{
    const bool weight = measure == Measure::Weight;
    vehicle.setValue(slot, measure == Measure::Zero ? 0 : weight ? u.metricWeight(value) : u.metricLength(value));
    vehicle.setValue(20 + slot, measure == Measure::Zero ? 0 : weight ? u.englishWeight(value) : u.englishLength(value));
}

void buildHeader(LoadRecords& r, const std::string& fileName)
{
    r.header.setText(0, 6, "C**");
    r.header.setVersion(4);
    r.header.setText(8, 2, "LB");
    // Keeps the name up to and including its first dot: ORDER7.KCF gives "ORDER7.", and a name
    // without a dot gives an empty text.
    const std::size_t dot = fileName.find('.');
    r.header.setText(10, 8, dot == std::string::npos ? std::string() : fileName.substr(0, dot + 1));
    // The starts follow from the first integer set in the summary, input and vehicle records: 32 +
    // 328 = 360, 360 + 1130 = 1490 and 1490 + 283 = 1773. Then 1773 + 246 = 2019. A change to one
    // of those numbers has to be carried through here.
    constexpr std::array<int16_t, 7> offsets{32, 360, 1490, 1773, 2019, 246, 20};
    for (std::size_t i = 0; i < offsets.size(); ++i)
        r.header.setInteger(18 + 2 * i, offsets[i]);

    r.summary.setInteger(0, 328);
    r.summary.setInteger(2, 1);
    // The last three characters of the name, KCF for ORDER7.KCF. A name shorter than three
    // characters is taken whole, which keeps the unsigned subtraction from wrapping.
    r.summary.setText(4, 8, fileName.substr(fileName.size() >= 3 ? fileName.size() - 3 : 0));
    r.summary.setText(12, 3, "KCF");
    r.summary.setText(17, 1, "4");
    r.summary.setInteger(18, 1);
    r.summary.setInteger(70, 3);
}

void buildInput(LoadRecords& r, const KcfValues& v)
{
    InputDataRecord& in = r.input;
    in.setInteger(0, 1130);
    in.setText(2, 4, "LBV3");
    in.setText(6, 25, v.description);
    in.setText(31, 50, v.carriedText);
    in.setText(97, 3, "KCF");
    in.setText(100, 3, "");
    // The letter C is written as M too, in line with Units, which converts only for E.
    in.setText(InputDataRecord::kUnitsLetter, 1, v.units == "E" ? "E" : "M");
    in.setInteger(InputDataRecord::kLengthScale, 10);
    in.setText(106, 12, "");
    in.setText(118, 40, v.inputText);
    in.setWizardOptions(v.wizardOptions);
    in.setText(170, 40, "");
    in.setText(210, 12, "");
    in.setText(222, 40, "");
    in.setText(InputDataRecord::kDescription, 250, v.remark);
    in.setText(512, 250, "");
    in.setText(762, 250, "");
    in.setInteger(1012, 3);
    in.setText(1014, 12, "Objects");
    // Has to agree with the number of product records, which BuildKcfRecords takes from the same
    // count.
    in.setInteger(InputDataRecord::kProductCount, v.productCount);
    in.setInteger(1028, 4);
    in.setText(1030, 12, "Container");
    in.setInteger(1042, 1);
    in.setSingle(1124, 1.0f);
    in.setInteger(1128, 1);
}

void buildVehicle(LoadRecords& r, const KcfValues& v, const Units& u)
{
    VehicleRecord& vehicle = r.vehicle;
    vehicle.setInteger(0, 283);
    vehicle.setText(2, 12, "");
    vehicle.setInteger(14, 1);
    vehicle.setText(16, 2, "CL");
    vehicle.setInteger(18, 6);
    vehicle.setInteger(VehicleRecord::kSourceKind, v.vehicleType);
    // The file name is kept only for type 3; for another type the field is cleared.
    vehicle.setText(VehicleRecord::kFileName, 12, v.vehicleType == 3 ? v.vehicleFile : std::string());
    vehicle.setText(VehicleRecord::kDescription, 25, v.vehicleName);
    vehicle.setText(59, 50, "");
    vehicle.setText(VehicleRecord::kDate, 10, "");
    vehicle.setInteger(VehicleRecord::kAvailable, 32000);
    vehicle.setInteger(121, 0);
    const auto& f = v.vehicle; // LBLEN LBWID LBHGT LBWGT LBMAXLW LBDIM1-3 LBMID1-3 LBCGRAD, thirteenth
    using M = Measure;
    // The position in this list is the slot number, so entries cannot be moved or inserted freely.
    // Slots 4 and 5 hold half the difference of two lengths: LBLEN 1000 with LBDIM1 1100 gives 50,
    // and a smaller LBDIM1 gives a negative value. Slot 13 is LBMAXLW less LBWGT. The differences
    // are taken in the file's own units, which is sound because the conversion is a plain factor.
    // LBDIM3 goes into both slot 9 and slot 16.
    const std::array<std::pair<Measure, float>, 20> values{{
        {M::Length, f[0]},
        {M::Length, f[1]},
        {M::Length, f[2]},
        {M::Weight, f[3]},
        {M::Length, (f[5] - f[0]) / 2},
        {M::Length, (f[6] - f[1]) / 2},
        {M::Zero, 0},
        {M::Zero, 0},
        {M::Zero, 0},
        {M::Length, f[7]},
        {M::Weight, f[4]},
        {M::Length, f[11]},
        {M::Length, f[12]},
        {M::Weight, f[4] - f[3]},
        {M::Length, f[5]},
        {M::Length, f[6]},
        {M::Length, f[7]},
        {M::Length, f[8]},
        {M::Length, f[9]},
        {M::Length, f[10]},
    }};
    for (std::size_t i = 0; i < values.size(); ++i)
        setBoth(vehicle, static_cast<int>(i), values[i].first, values[i].second, u);
}

void buildProduct(ProductRecord& p, const KcfProductValues& k, const Units& u)
{
    p.setInteger(ProductRecord::kNumber, 0);
    p.setText(ProductRecord::kName, 12, k.name);
    p.setText(ProductRecord::kNumberText, 2, "");
    p.setInteger(16, k.colour);
    p.setText(ProductRecord::kStyleCode, 20, k.style);
    p.setText(ProductRecord::kLoadFile, 12, k.loadFile);
    p.setText(ProductRecord::kDescription, 25, k.description);
    // Only the first five of the label's eight characters are stored. putProduct later reads
    // label, SKU and location back from one 50-character span that begins here, so these three
    // positions have to move together.
    p.setText(ProductRecord::kLabel, 5, k.label);
    p.setText(83, 20, k.sku);
    p.setText(103, 22, k.location);
    p.setText(ProductRecord::kDate, 10, "");
    const std::array<float, 4> sizes{k.length, k.width, k.height, k.weight};
    // The four values lie four bytes apart in each set, in the order length, width, height,
    // weight. The last one needs the weight factor, not the length factor.
    for (std::size_t i = 0; i < 4; ++i) {
        const bool weight = i == 3;
        p.setSingle(ProductRecord::kMetric + 4 * i, weight ? u.metricWeight(sizes[i]) : u.metricLength(sizes[i]));
        p.setSingle(ProductRecord::kEnglish + 4 * i, weight ? u.englishWeight(sizes[i]) : u.englishLength(sizes[i]));
    }
    p.setInteger(ProductRecord::kLoadCode, k.loadCode);
    p.setInteger(ProductRecord::kQuantity, k.quantity);
    // Taken from the first group of the style code; a blank style gives kind 2.
    p.setInteger(ProductRecord::kRecordKind, KcfRecordKind(k.style));
    p.setInteger(ProductRecord::kOrientCode, k.orientation);
    p.setInteger(ProductRecord::kControlFace, k.controlFace);
    p.setInteger(ProductRecord::kPriorityCode, k.priority);
    p.setInteger(ProductRecord::kSequence, k.sequence);
    p.setInteger(ProductRecord::kStackRestriction, k.stack);
    // Both areas are filled with the character 0, not with zero bytes.
    p.fill(ProductRecord::kFlags, 30, '0');
    p.fill(ProductRecord::kText, 27, '0');
}

// A colour number of the file rounded half to even; one outside 0 to 20 (the
// checks report it) is stored as 0.
int16_t sectionColour(float value)
{
    // Rounding comes before the range test: 2.5 gives 2, 3.5 gives 4, and 20.5 gives 20 and is
    // still accepted, while 20.6 gives 21 and is stored as 0.
    const double rounded = loadrecords::RoundHalfEven(value);
    return rounded >= 0 && rounded <= 20 ? static_cast<int16_t>(rounded) : 0;
}

void buildAxlesAndSections(LoadRecords& r, const KcfValues& v, const Units& u)
{
    const auto& a = v.axles; // AXLEPOS1-2, AXLEMAXWGT1-2, AXLEPREWGT1-2, SECTION1-3COLOR, SECTION12X, SECTION23X
    r.axles.setInteger(AxleRecord::kCount, 2);
    // The slots stand in the order of the first six axle values. Each is the metric slot, with its
    // English twin 17 further on, so the value in slot 1 is repeated in slot 18 and that in slot
    // 14 in slot 31.
    const std::array<std::pair<int, Measure>, 6> axleSlots{
        {{1, Measure::Length}, {2, Measure::Length}, {9, Measure::Weight}, {10, Measure::Weight},
         {13, Measure::Weight}, {14, Measure::Weight}}};
    for (std::size_t i = 0; i < axleSlots.size(); ++i) {
        const auto [n, measure] = axleSlots[i];
        const bool weight = measure == Measure::Weight;
        r.axles.setValue(n, weight ? u.metricWeight(a[i]) : u.metricLength(a[i]));
        r.axles.setValue(17 + n, weight ? u.englishWeight(a[i]) : u.englishLength(a[i]));
    }
    SectionRecord& s = r.sections;
    s.setInteger(0, 3);
    // The three colours follow the six axle values, hence the start at a[6]. They are numbers
    // without a unit and are stored once.
    for (std::size_t i = 0; i < 3; ++i)
        s.setInteger(2 + 2 * i, sectionColour(a[6 + i]));
    s.setInteger(8, 3);
    s.setInteger(10, 5);
    s.setInteger(12, 2);
    // The two section positions are lengths, so they too are stored twice: metric in 1 and 2,
    // English in 6 and 7.
    s.setValue(1, u.metricLength(a[9]));
    s.setValue(2, u.metricLength(a[10]));
    s.setValue(6, u.englishLength(a[9]));
    s.setValue(7, u.englishLength(a[10]));
}

// A text of the row, or Null when it is blank (a Label must not be an empty text).
platform::db::Value textOrNull(const std::string& s)
{
    // Record texts are padded with blanks, so a field that was left out comes back as blanks and
    // has to be trimmed before the test for empty.
    const std::string t = platform::text::trim(s);
    return t.empty() ? platform::db::Value{} : platform::db::Value{t};
}

void putProduct(platform::db::Recordset& row, const ProductRecord& p, bool english, int16_t identifier)
{
    // One span that covers the label at 0, the SKU code at 8 and the location at 28. The text has
    // to be at least 28 characters long even when blank, because substr throws when it starts
    // beyond the end.
    const std::string comment = p.text(ProductRecord::kLabel, 50);
    (void)row.setField("name", p.text(ProductRecord::kName, 12));
    (void)row.setField("ProductDesc", p.text(ProductRecord::kDescription, 25));
    (void)row.setField("Label", textOrNull(comment.substr(0, 5)));
    (void)row.setField("SKUCode", textOrNull(comment.substr(8, 20)));
    (void)row.setField("Location", textOrNull(comment.substr(28, 22)));
    int32_t colour = p.integer(16);
    (void)row.setField("Colour", int64_t(productdb::ColourCodeToRgb(colour)));
    (void)row.setField("Unitofmeasure", int64_t(english ? 1 : 0));
    // Takes the set that the file itself used, so the row holds the file's own numbers, and
    // Unitofmeasure tells which set that is.
    const std::size_t sizes = english ? ProductRecord::kEnglish : ProductRecord::kMetric;
    const double height = p.single(sizes + 8);
    (void)row.setField("length", double(p.single(sizes)));
    (void)row.setField("Width", double(p.single(sizes + 4)));
    (void)row.setField("Height", height);
    (void)row.setField("weight", double(p.single(sizes + 12)));
    (void)row.setField("OrientCode", int64_t(p.integer(ProductRecord::kOrientCode)));
    (void)row.setField("PriorityCode", int64_t(p.integer(ProductRecord::kPriorityCode)));
    (void)row.setField("StackRestriction", int64_t(p.integer(ProductRecord::kStackRestriction)));
    (void)row.setField("LoadCode", int64_t(p.integer(ProductRecord::kLoadCode)));
    (void)row.setField("controlFace", int64_t(p.integer(ProductRecord::kControlFace)));
    const std::string style = p.styleCode();
    // The type decides which of the later style groups are read below: the wall percentage for
    // type 3, the layer counts for types above 4.
    const int16_t type = KcfStyleToProductType(style);
    (void)row.setField("productType", int64_t(type));
    // Characters 13 to 15 of the style are a percentage of the height: 025 with a height of 200
    // gives a wall of 50. Types other than 3 get 0.
    const double percent = loadrecords::RoundHalfEven(StyleGroupValue(style, 13, 3));
    (void)row.setField("TrayWallHeight", type == 3 ? height * percent / 100.0 : 0.0);
    // Types 5 to 8 carry two counts in the style: 300012004 gives 12 products per layer from
    // characters 4 to 6 and 4 layers from characters 7 to 9. For lower types both fields are left
    // unset.
    if (type > 4) {
        (void)row.setField("ProductsPerLayer", double(StyleGroupValue(style, 4, 3)));
        (void)row.setField("LayersPerLoad", double(StyleGroupValue(style, 7, 3)));
    }
    (void)row.setField("Identifier", int64_t(identifier));
}

} // namespace

// The one record set of the import. BuildKcfRecords replaces its contents, so a reference taken
// earlier sees the new records.
loadrecords::LoadRecords& kcfRecords()
{
    static LoadRecords records;
    return records;
}

void BuildKcfRecords()
{
    const KcfValues& v = kcfReading().values;
    LoadRecords& r = kcfRecords();
    // Starts from empty records, so nothing of an earlier import stays in a field that is not set
    // below.
    r = LoadRecords{};
    const Units units{v.units == "E"};
    buildHeader(r, productdb::kcfImportState().FileName);
    buildInput(r, v);
    buildVehicle(r, v, units);
    // The count is limited once more, so the loop stays inside the product table whatever the
    // reading holds.
    const auto count = static_cast<std::size_t>(std::clamp<int>(v.productCount, 0, kKcfMaxProducts));
    r.products.assign(count, ProductRecord{});
    // The reading keeps products by their number from 1, the records count from 0: record 0 is
    // built from product 1.
    for (std::size_t k = 0; k < count; ++k)
        buildProduct(r.products[k], v.products[k + 1], units);
    buildAxlesAndSections(r, v, units);
    r.spare.fill(0, 60, ' ');
    // One blank rule is prepared and copied for each product, which keeps the rules and the
    // products equal in number.
    loadrecords::ProductRuleRecord rule;
    rule.fill(loadrecords::ProductRuleRecord::kFirstText, 90, ' ');
    r.rules.assign(count, rule);
    common::StampCalcDates();
}

// Writes the shared records as they stand. On failure the writer's own error text is shown under
// the path, and false keeps the caller from opening the file.
bool WriteKcfLoadFile(const std::string& path)
{
    std::string error;
    if (loadrecords::WriteRecordFileAt(path, kcfRecords(), {loadrecords::ProductRows::Standard,
                                                            loadrecords::ItemRows::Plain, false},
                                       &error))
        return true;
    common::BeepMsgBox(common::GetPhrase(kPhraseNotWritten) + "\r\n" + path + "\r\n" + error, common::MB_OK,
                       common::MB_ICONCRITICAL, "Import KCF");
    return false;
}

int16_t KcfStyleToProductType(std::string_view styleCode)
{
    // A style of blanks only trims to nothing and gives type 0, as does 000 or a code not in the
    // table, so a caller cannot tell these apart.
    const std::string code = platform::text::trim(styleCode);
    if (code.empty())
        return 0;
    static constexpr std::array<std::pair<std::string_view, int16_t>, 12> kTypes{{{"000", 0},
                                                                                   {"001", 1},
                                                                                   {"002", 2},
                                                                                   {"100", 3},
                                                                                   {"101", 3},
                                                                                   {"102", 3},
                                                                                   {"200", 4},
                                                                                   {"300", 5},
                                                                                   {"301", 6},
                                                                                   {"302", 7},
                                                                                   {"303", 8},
                                                                                   {"400", 5}}};
    // The first three characters are compared as text and not as a number: 102050 gives type 3,
    // while a code of just 1 matches nothing and gives 0. KcfRecordKind reads the same group as a
    // number.
    const std::string_view first = std::string_view(code).substr(0, 3);
    for (const auto& [prefix, type] : kTypes)
        if (first == prefix)
            return type;
    return 0;
}

bool StoreKcfProducts()
{
    platform::db::Database database;
    if (!productdb::OpenProductDatabase(database, productdb::CurrentProductDatabasePath()))
        return false;
    platform::db::Recordset rows;
    if (platform::db::Error e = database.openTable("Products", &productdb::kProductsTable, rows)) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    // The allocator works on the open table, so it can be made only after the table was opened.
    productdb::ProductIdentifierAllocator identifiers(rows);
    const bool english = kcfReading().values.units == "E";
    (void)database.begin();
    // All products share one transaction, with a savepoint around each, so one rejected row can be
    // undone without losing the others.
    for (const ProductRecord& product : kcfRecords().products) {
        const auto identifier = identifiers.next();
        // Running out of identifiers ends the loop after a message. The rows stored up to then are
        // still committed below.
        if (!identifier) {
            productdb::ShowProductDatabaseFull();
            break;
        }
        (void)database.savepoint();
        (void)rows.addNew();
        putProduct(rows, product, english, *identifier);
        // A true result is an error. The pending row is dropped first, then the database goes back
        // to the savepoint. The rollback leaves the savepoint open, so the release that follows is
        // needed in both cases.
        if (rows.update()) {
            rows.cancelUpdate();
            (void)database.rollbackToSavepoint();
        }
        (void)database.release();
    }
    (void)database.commit();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // True tells that the database and its table could be opened, not that every product was
    // stored.
    return true;
}

bool CreateKcfImportDatabase()
{
    return productdb::CreateDatabaseOrSay(productdb::CurrentProductDatabasePath());
}

} // namespace palletimport
