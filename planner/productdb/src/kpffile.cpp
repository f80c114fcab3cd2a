/*
 * Carries products between the database and KPF text files, which hold an INFO section with a
 * count and one numbered section per product with keys such as "Field #6". Export turns a
 * recordset into a document that WriteKpfFile saves. Import has two steps: a check reads each
 * section into the shared list of kpfImportRecords and logs the faults, and a write then adds the
 * records without faults to the current database. The older layout numbers its fields differently
 * and has its own reader. File and folder names pass between the steps in
 * calc::currentFileNames().
 */
#include "productdb/kpffile.h"

#include "productdb/location.h"
#include "productdb/olddatabase.h"
#include "productdb/productcodes.h"
#include "productdb/productdatabase.h"
#include "productdb/schema.h"

#include "planner/nifnumbers.h"
#include "planner/productmodels.h"

#include "calc/vehiclemodel.h"

#include "common/filedialog.h"
#include "common/messagebox.h"
#include "common/pathtable.h"
#include "common/phrases.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/text.h"

#include "loadrecords/numbers.h"

#include <QApplication>

#include <array>
#include <filesystem>
#include <span>

namespace productdb {

using platform::db::Database;
using platform::db::Recordset;
using platform::db::Value;
using platform::ini::Document;
using platform::text::trim;

namespace {

// A product file of the largest database the program allocates is some 15 MB.
constexpr std::size_t kMaxKpfSize = 256u * 1024u * 1024u;
constexpr int32_t kHideReadOnly = 0x4;
constexpr int32_t kLongNames = 0x200000;
const std::string kSeparator(100, '-');
// The message of a product text file or import log that could not be written.
constexpr int kNotWritten = 9871;

// The product types a key belongs to; empty: every type.
struct KeyTypes {
    int field;
    std::vector<int16_t> types;
};

bool appliesTo(const std::vector<int16_t>& types, int16_t type)
{
    return types.empty() || std::find(types.begin(), types.end(), type) != types.end();
}

const std::vector<int16_t> kShapeTypes{100, 101};
const std::vector<int16_t> kWallTypes{3, 100};
const std::vector<int16_t> kLayeredTypes{5, 6, 7, 8};
const std::vector<int16_t> kObjectTypes{9, 10};

// The written order of a section's keys.
const std::vector<KeyTypes>& writtenKeys()
{
    // Keys go out in this order, with 10 ahead of 9 and no 12. A new key also needs a case in
    // fieldValue, which gives an empty text for numbers it does not know, and a line in
    // readCurrentSection.
    static const std::vector<KeyTypes> keys{
        {1, {}},  {2, {}},  {3, {}},  {4, kShapeTypes}, {5, {}},  {6, {}},  {7, {}},  {8, {}},
        {10, kWallTypes}, {9, {}}, {11, {}}, {13, {}}, {14, {}}, {15, {}}, {16, {}}, {17, {}}, {18, {}},
        {19, {}}, {20, kLayeredTypes}, {21, kLayeredTypes}, {22, kObjectTypes}, {23, {}}, {24, {}}, {25, {}},
    };
    return keys;
}

// OrientCode as its file code; the codes the table leaves out (1 and 2 of old
// rows) are written as 3, which reads back as 3.
int orientToFile(int code)
{
    // Mirrors the table of fileToOrient: 4 is written as 1 and read back as 4, while 3, 6 and 9
    // stay as they are.
    static constexpr std::array<std::pair<int, int>, 7> table{{{3, 3}, {4, 1}, {5, 2}, {6, 6}, {7, 4}, {8, 5}, {9, 9}}};
    for (const auto& [orient, file] : table)
        if (orient == code)
            return file;
    return 3;
}

int16_t fileToOrient(long code)
{
    static constexpr std::array<std::pair<int, int16_t>, 6> table{{{1, 4}, {2, 5}, {4, 7}, {5, 8}, {6, 6}, {9, 9}}};
    for (const auto& [file, orient] : table)
        if (file == code)
            return orient;
    return 3;
}

std::string whole(const Recordset& row, std::string_view field)
{
    return std::to_string(static_cast<long long>(loadrecords::ClampedWholeNumber<int32_t>(row.number(field))));
}

// Formats one key the way readCurrentSection expects it. Sizes leave with four decimals, the
// weight with one and the wall height with none, so finer digits are lost in the file.
std::string fieldValue(const Recordset& row, int field)
{
    const auto n = [&](std::string_view f) { return row.number(f); };
    switch (field) {
    case 1: return row.text("Name");
    case 2: return row.text("Label");
    case 3: return std::to_string(planner::ProductTypeToFileCode(static_cast<int16_t>(n("ProductType"))));
    case 4: return row.text("ShapeName");
    case 5: return whole(row, "Colour");
    case 6: return loadrecords::FormatNumber(n("Length"), "0.0000");
    case 7: return loadrecords::FormatNumber(n("Width"), "0.0000");
    case 8: return loadrecords::FormatNumber(n("Height"), "0.0000");
    case 9: return loadrecords::FormatNumber(n("Weight"), "0.0");
    case 10: return loadrecords::FormatNumber(n("TrayWallHeight"), "0");
    case 11: return row.text("ProductDesc");
    case 13: return n("UnitofMeasure") == 1 ? "E" : "M";
    case 14: return ControlFaceCodeToLetter(static_cast<int32_t>(n("ControlFace")));
    case 15: return whole(row, "Sequence");
    case 16: return std::to_string(orientToFile(static_cast<int>(n("OrientCode"))));
    case 17: return whole(row, "PriorityCode");
    case 18: return whole(row, "StackRestriction");
    case 19: return row.text("SKUCode");
    case 20: return whole(row, "ProductsPerLayer");
    case 21: return whole(row, "LayersPerLoad");
    case 22: return row.text("Link");
    case 23: return platform::db::isNull(row.field("Location")) ? " " : row.text("Location");
    case 24: return whole(row, "Quantity");
    case 25: return whole(row, "Pieces");
    default: return {};
    }
}

void message(const std::string& prompt, int buttons, int icon)
{
    common::BeepMsgBox(prompt, buttons, icon, common::GetPhrase(1618));
}

std::string padded(std::string text, std::size_t width)
{
    return platform::text::padFixed(text, width);
}

// The import log, built in memory as the checks append to it and written once.
class ImportLog {
public:
    // A log left by an earlier import is removed first, so that it cannot pass for the result of
    // this one. The error code is ignored, since a missing file is fine.
    explicit ImportLog(std::string path) : m_path(std::move(path))
    {
        std::error_code ec;
        std::filesystem::remove(m_path, ec);
    }
    // headerWritten is the record's error flag from before this fault, so the first fault of a
    // section prints its header, such as "Product #3 - [3]", and later ones do not.
    void WriteImportLog(const std::string& text, long section, bool headerWritten)
    {
        if (text != kSeparator && !headerWritten)
            line("Product #" + std::to_string(section) + " - [" + std::to_string(section) + "]");
        line(text == kSeparator ? text : "*** " + text + " ***");
    }
    bool empty() const { return m_text.empty(); }
    bool save() const
    {
        std::string error;
        if (platform::files::writeAtomic(m_path, m_text, &error))
            return true;
        common::BeepMsgBox(common::GetPhrase(kNotWritten) + "\n" + m_path + "\n" + error, 0, 16,
                           common::GetPhrase(1618));
        return false;
    }
    const std::string& path() const { return m_path; }

private:
    void line(const std::string& text) { m_text += text + "\r\n"; }
    std::string m_path;
    std::string m_text;
};

// Reads one section's keys by the rules of its layout, noting each fault.
class SectionReader {
public:
    SectionReader(const Document& file, long section, ImportLog& log, KpfImportRecord& record)
        : m_file(file), m_section(std::to_string(section)), m_number(section), m_log(log), m_record(record)
    {
    }
    std::optional<std::string> value(int field) const
    {
        return m_file.findValue(m_section, "Field #" + std::to_string(field));
    }
    // At most length characters (the system's buffer of length + 1).
    std::string text(int field, std::size_t length, const std::string& missing) const
    {
        return m_file.getString(m_section, "Field #" + std::to_string(field), missing, length + 1);
    }
    long integer(int field, long def) const { return m_file.getInt(m_section, "Field #" + std::to_string(field), def); }
    // Takes at most 11 characters. A missing key counts as "0" and is then caught by the callers'
    // tests for sizes and weights of 0 or less.
    double number(int field) const { return planner::NifNumber(text(field, 11, "0")); }
    // The log comes before the flag: set the other way round, the first fault would lose its
    // header.
    void fault(const std::string& text)
    {
        m_log.WriteImportLog(text, m_number, m_record.error);
        m_record.error = true;
    }
    void fault(int field, int phrase) { fault("Field #" + std::to_string(field) + " - " + common::GetPhrase(phrase)); }
    const std::string& sectionName() const { return m_section; }

private:
    const Document& m_file;
    std::string m_section;
    long m_number;
    ImportLog& m_log;
    KpfImportRecord& m_record;
};

int32_t colourOf(long code)
{
    return code > 16777215 || code < 0 ? 33023 : static_cast<int32_t>(code);
}

// Replaces an outlying value instead of moving it to the nearest limit: a sequence of 10000
// becomes 1, not 9999. Both limits must fit 16 bits for the cast.
int16_t inRange(long value, long low, long high, int16_t otherwise)
{
    return value > high || value < low ? otherwise : static_cast<int16_t>(value);
}

std::string controlFaceOf(const std::string& letter)
{
    const std::string upper = platform::text::toUpperAscii(letter);
    return upper == "N" || upper == "A" || upper == "B" || upper == "C" ? upper : std::string("N");
}

// Reads on after a fault so that the log lists all of a section's faults at once. The type is read
// early because it decides which of the later keys count. Numbers with a stated range are quietly
// replaced; faults are kept for name, units, sizes, weight and link.
void readCurrentSection(SectionReader& r, KpfImportRecord& rec)
{
    const auto name = r.value(1);
    if (!name || trim(*name).empty())
        r.fault(1, 3397);
    rec.name = padded(r.text(1, 12, ""), 12);
    // Without a label the section number stands in; the count is capped at 32767, so its five
    // digits fit.
    rec.label = padded(r.text(2, 8, r.sectionName()).substr(0, 5), 5);
    // The clamp comes before the narrowing cast: 70000 turns into 32767, where the bare cast would
    // wrap to 4464.
    rec.productType = planner::FileCodeToProductType(static_cast<int16_t>(std::clamp(r.integer(3, 0), -32768L, 32767L)));
    const int16_t type = rec.productType;
    if (appliesTo(kShapeTypes, type))
        rec.shapeName = padded(r.text(4, 127, ""), 128);
    rec.colour = colourOf(r.integer(5, 0));
    const auto units = r.value(13);
    rec.units = platform::text::toUpperAscii(r.text(13, 1, ""));
    if (!units)
        r.fault(13, 4795);
    else if (rec.units != "M" && rec.units != "E")
        r.fault(13, 4796);
    rec.length = r.number(6);
    if (rec.length <= 0)
        r.fault(6, 3407);
    rec.width = r.number(7);
    // For type 4 the length serves as width, so key 7 may be missing or wrong without a fault.
    if (type == 4)
        rec.width = rec.length;
    else if (rec.width <= 0)
        r.fault(7, 3405);
    rec.height = r.number(8);
    if (rec.height <= 0)
        r.fault(8, 3404);
    if (appliesTo(kWallTypes, type))
        rec.trayWall = r.number(10);
    rec.weight = r.number(9);
    if (rec.weight <= 0)
        r.fault("Field 9 - " + common::GetPhrase(3403));
    rec.description = padded(r.text(11, 25, ""), 25);
    rec.controlFace = controlFaceOf(r.text(14, 1, "N"));
    rec.sequence = inRange(r.integer(15, 1), 1, 9999, 1);
    rec.orient = fileToOrient(r.integer(16, 3));
    rec.priority = inRange(r.integer(17, 1), 0, 9999, 1);
    rec.stack = inRange(r.integer(18, 9999), 0, 9999, 9999);
    rec.sku = padded(r.text(19, 20, " "), 20);
    const bool layered = appliesTo(kLayeredTypes, type);
    rec.perLayer = layered ? inRange(r.integer(20, 0), -32768, 32767, 0) : int16_t(1);
    rec.layers = layered ? inRange(r.integer(21, 0), -32768, 32767, 0) : int16_t(1);
    rec.location = padded(r.text(23, 24, "").substr(0, 22), 22);
    rec.quantity = static_cast<int32_t>(std::clamp(r.integer(24, 0), 0L, 2147483647L));
    rec.pieces = static_cast<int32_t>(std::clamp(r.integer(25, 0), 0L, 2147483647L));
    if (appliesTo(kObjectTypes, type)) {
        const auto link = r.value(22);
        if (!link || trim(*link).empty())
            r.fault("Field #22 - Pallet/Slave load file name not present");
        rec.link = padded(r.text(22, 199, ""), 200);
    }
}

// Codes are kept as they are, not translated as in fileToOrient: 1 stays 1, while 7 and 8 become
// 3.
int16_t oldOrient(long code)
{
    return code == 1 || code == 2 || code == 4 || code == 5 || code == 6 || code == 9 ? static_cast<int16_t>(code)
                                                                                      : int16_t(3);
}

// Follows the old numbering, in which key 2 is the description and 3 the label. The product type
// has no key of its own; it is derived from the style code in key 21.
void readOldSection(SectionReader& r, KpfImportRecord& rec)
{
    rec.name = padded(r.text(1, 12, r.sectionName()), 12);
    if (!r.value(2))
        r.fault(2, 3397);
    rec.description = padded(r.text(2, 25, ""), 25);
    rec.label = padded(r.text(3, 8, r.sectionName()).substr(0, 5), 5);
    rec.sku = padded(r.text(4, 20, " "), 20);
    rec.location = padded(r.text(5, 22, " "), 22);
    rec.colour = colourOf(r.integer(6, 0));
    // Only a missing unit is a fault here; the letter itself is not checked, and "C" makes
    // putRecord scale the sizes.
    const auto units = r.value(7);
    rec.units = platform::text::toUpperAscii(r.text(7, 1, ""));
    if (!units)
        r.fault(7, 4795);
    rec.length = r.number(8);
    if (rec.length <= 0)
        r.fault(8, 3407);
    rec.styleCode = inRange(r.integer(21, 0), -32768, 32767, 0);
    rec.width = r.number(9);
    if (rec.styleCode == 200)
        rec.width = rec.length;
    else if (rec.width <= 0)
        r.fault(9, 3405);
    rec.height = r.number(10);
    if (rec.height <= 0)
        r.fault(10, 3404);
    rec.weight = r.number(11);
    if (rec.weight <= 0)
        r.fault(11, 3403);
    rec.orient = oldOrient(r.integer(12, 3));
    rec.priority = inRange(r.integer(13, 1), 1, 9999, 1);
    rec.stack = inRange(r.integer(14, 9999), 0, 9999, 9999);
    rec.loadCode = inRange(r.integer(15, -1), -32768, 32767, -1);
    rec.controlFace = controlFaceOf(r.text(19, 1, "N"));
    rec.productType = StyleCodeToProductType(rec.styleCode);
    if (rec.styleCode >= 100 && rec.styleCode <= 102) {
        // These three counts are checked but not stored. A missing key defaults to 1 and passes; 0
        // and 26 are faults.
        static constexpr std::array<std::pair<int, int>, 3> counts{{{22, 3407}, {23, 3405}, {24, 3404}}};
        for (const auto& [field, phrase] : counts)
            if (const long n = r.integer(field, 1); n < 1 || n > 25)
                r.fault(field, phrase);
    }
    rec.trayWallPercent = inRange(r.integer(26, 0), 0, 100, 0);
    const bool layered = rec.styleCode >= 300 && rec.styleCode <= 303;
    // Clamped, so 0 becomes 1 and 40000 becomes 32767, where the current layout would turn both
    // into 0.
    rec.perLayer = layered ? static_cast<int16_t>(std::clamp(r.integer(28, 1), 1L, 32767L)) : int16_t(1);
    rec.layers = layered ? static_cast<int16_t>(std::clamp(r.integer(29, 1), 1L, 32767L)) : int16_t(1);
}

// The count of [INFO]; 0 with the count message when there is none.
long countOf(const Document& file, const char* key, const char* shown)
{
    const long count = std::min(file.getInt("INFO", key, 0), 32767L);
    if (count <= 0)
        message(common::GetPhrase(4794) + "\n[info]\n" + shown, 16, 0);
    return count < 0 ? 0 : count;
}

std::optional<Document> readKpf(const std::string& path)
{
    return Document::read(path, nullptr, kMaxKpfSize);
}

bool isOldLayout(const std::optional<Document>& file)
{
    // An unreadable file is not taken as old and so goes on to the current checks, which report
    // its missing count. A negative count does mark the old layout and is refused later by
    // countOf.
    return file && file->getInt("INFO", "Num Of Data", 0) != 0;
}

// Refills the shared list, one entry per section, and answers whether at least one section is fit
// to import; faults in others do not make it false. With no count it returns before touching the
// list, which then still holds an earlier check's records, so no write may follow a false result.
template <class ReadSection>
bool checkSections(const std::optional<Document>& file, const std::string& path, const char* key, const char* shown,
                   ReadSection read)
{
    // An unreadable file is counted as an empty document, which gives 0 and the count message.
    // Beyond the next test the file is therefore present and can be dereferenced.
    const long count = file ? countOf(*file, key, shown) : countOf(Document(), key, shown);
    if (count == 0)
        return false;
    auto& records = kpfImportRecords();
    records.assign(static_cast<std::size_t>(count), {});
    ImportLog log(ImportLogPath(path));
    bool anyGood = false, anyFault = false;
    for (long i = 1; i <= count; ++i) {
        KpfImportRecord& rec = records[static_cast<std::size_t>(i - 1)];
        // The separator waits for the next section to begin: a fault in section 2 of 3 is closed
        // off when 3 starts, even if 3 is good, and one in the last section gets no separator.
        if (i > 1 && records[static_cast<std::size_t>(i - 2)].error)
            log.WriteImportLog(kSeparator, i, true);
        SectionReader reader(*file, i, log, rec);
        read(reader, rec);
        anyGood = anyGood || !rec.error;
        anyFault = anyFault || rec.error;
    }
    if (anyFault) {
        log.save();
        message(common::GetPhrase(3430), 0, 16);
        OpenWithShell(log.path());
    }
    return anyGood;
}

// The fields of a checked record; a value a rule refuses is skipped alone.
void putRecord(Recordset& products, const KpfImportRecord& rec, bool oldLayout)
{
    // Old files with unit "C" have length, width and height scaled by ten, so 12.5 is stored as
    // 125; the weight is not scaled.
    const double factor = oldLayout && rec.units == "C" ? 10 : 1;
    (void)products.setField("Name", rec.name);
    (void)products.setField("ProductDesc", rec.description);
    (void)products.setField("Label", rec.label);
    (void)products.setField("SKUCode", rec.sku);
    (void)products.setField("Location", rec.location);
    int32_t colour = rec.colour;
    (void)products.setField("Colour", int64_t(ColourCodeToRgb(colour)));
    (void)products.setField("UnitofMeasure", int64_t(trim(rec.units) == "E" ? 1 : 0));
    (void)products.setField("Length", rec.length * factor);
    (void)products.setField("Width", rec.width * factor);
    (void)products.setField("Height", rec.height * factor);
    (void)products.setField("Weight", rec.weight);
    (void)products.setField("OrientCode", int64_t(rec.orient));
    (void)products.setField("PriorityCode", int64_t(rec.priority));
    (void)products.setField("StackRestriction", int64_t(rec.stack));
    if (rec.loadCode != -1)
        (void)products.setField("LoadCode", int64_t(rec.loadCode));
    (void)products.setField("ControlFace", int64_t(ControlFaceLetterToCode(rec.controlFace)));
    (void)products.setField("ProductType", int64_t(rec.productType));
    (void)products.setField("ProductsPerLayer", int64_t(rec.perLayer));
    (void)products.setField("LayersPerLoad", int64_t(rec.layers));
    // The old layout gives the wall as a percentage: height 20 with factor 10 and 50 percent makes
    // 100. readOldSection reads no keys for the columns further down, so they are left unset.
    if (oldLayout) {
        (void)products.setField("TrayWallHeight", rec.height * factor * rec.trayWallPercent / 100.0);
        return;
    }
    if (appliesTo(kShapeTypes, rec.productType))
        (void)products.setField("ShapeName", trim(rec.shapeName));
    if (appliesTo(kObjectTypes, rec.productType))
        (void)products.setField("Link", trim(rec.link));
    (void)products.setField("Sequence", int64_t(rec.sequence));
    (void)products.setField("TrayWallHeight", rec.trayWall);
    (void)products.setField("Quantity", int64_t(rec.quantity));
    (void)products.setField("Pieces", int64_t(rec.pieces));
}

// Puts all products into one transaction, with a savepoint around each. The result is false only
// when the database or its table cannot be opened; products that are skipped or refused do not
// change it.
bool writeRecords(bool oldLayout)
{
    Database database;
    if (!OpenProductDatabase(database, CurrentProductDatabasePath()))
        return false;
    Recordset products;
    if (platform::db::Error e = database.openTable("Products", &kProductsTable, products)) {
        common::ShowRunTimeError(e.code, e.text);
        return false;
    }
    ProductIdentifierAllocator identifiers(products);
    (void)database.begin();
    for (const KpfImportRecord& rec : kpfImportRecords()) {
        if (rec.error)
            continue;
        const auto identifier = identifiers.next();
        if (!identifier) {
            // Leaves the loop, not the function, so the products added so far are still committed.
            ShowProductDatabaseFull();
            break;
        }
        (void)database.savepoint();
        products.addNew();
        putRecord(products, rec, oldLayout);
        (void)products.setField("Identifier", int64_t(*identifier));
        // update() gives an error when the row is refused. Rolling back to the savepoint drops
        // this product alone, and the release that follows is needed on both paths.
        if (products.update()) {
            products.cancelUpdate();
            (void)database.rollbackToSavepoint();
        }
        (void)database.release();
    }
    (void)database.commit();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

} // namespace

bool ExportDB2ASCII(Document& kpf, long record, int field, const std::string& value)
{
    return kpf.writeString(std::to_string(record), "Field #" + std::to_string(field), value);
}

// The caller must pass the true number of rows: with 2 for three rows, an import would stop after
// the second section. Walks the recordset from its first row and leaves it at the end.
Document KpfExportDocument(Recordset& products, int count)
{
    Document kpf;
    kpf.writeString("INFO", "NumProducts", std::to_string(count));
    long record = 0;
    for (products.moveFirst(); !products.eof(); products.moveNext()) {
        ++record;
        const auto type = static_cast<int16_t>(products.number("ProductType"));
        for (const auto& key : writtenKeys())
            if (appliesTo(key.types, type))
                ExportDB2ASCII(kpf, record, key.field, fieldValue(products, key.field));
    }
    return kpf;
}

bool WriteKpfFile(const std::string& path, const Document& kpf)
{
    std::string error;
    if (kpf.save(path, &error))
        return true;
    common::BeepMsgBox(common::GetPhrase(kNotWritten) + "\n" + path + "\n" + error, 0, 16, common::GetPhrase(1618));
    return false;
}

// One list for the whole program: the checks fill it and the writes read it. The next check
// reassigns it, so references to its entries do not last beyond that.
std::vector<KpfImportRecord>& kpfImportRecords()
{
    static std::vector<KpfImportRecord> records;
    return records;
}

// Expects a three-letter extension: "plant.KPF" gives "plant.LOG". A path under four characters
// gives just ".LOG".
std::string ImportLogPath(const std::string& kpfPath)
{
    return kpfPath.substr(0, kpfPath.size() >= 4 ? kpfPath.size() - 4 : 0) + ".LOG";
}

bool IsOldKpfLayout(const std::string& path)
{
    return isOldLayout(readKpf(path));
}

bool CheckKpfFile(const std::string& path)
{
    return checkSections(readKpf(path), path, "NumProducts", "NumProducts=", readCurrentSection);
}

bool CheckKpfFileOldLayout(const std::string& path)
{
    return checkSections(readKpf(path), path, "Num Of Data", "Num of Data=", readOldSection);
}

bool WriteKpfProducts()
{
    return writeRecords(false);
}

bool WriteKpfProductsOldLayout()
{
    return writeRecords(true);
}

// Imports KpfPath into the current product database, which has to be set and created before.
// Returns true once the write has run, even if some products were left out.
bool ImportKpfFile()
{
    const std::string& path = calc::currentFileNames().KpfPath;
    const std::optional<Document> file = readKpf(path); // read once for the layout and the checks
    if (isOldLayout(file)) {
        if (checkSections(file, path, "Num Of Data", "Num of Data=", readOldSection))
            return WriteKpfProductsOldLayout();
    } else if (checkSections(file, path, "NumProducts", "NumProducts=", readCurrentSection)) {
        return WriteKpfProducts();
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return false;
}

// Makes the new database current before creating it, so DeleteFailedImportDatabase finds it
// through the current path if the import fails. The folder must end in a separator, as the name is
// simply appended.
bool CreateKpfImportDatabase()
{
    const std::string& kpf = calc::currentFileNames().KpfName;
    std::string name = kpf.substr(0, kpf.size() >= 3 ? kpf.size() - 3 : 0) + "MDB";
    const std::string folder = calc::currentFileNames().ProductDatabaseFolder;
    std::error_code ec;
    if (std::filesystem::exists(folder + name, ec))
        name = FreeNumberedDatabaseName(name, folder);
    SetCurrentProductDatabase(folder, name);
    return CreateDatabaseOrSay(folder + name);
}

// Removes whatever database is current, so it may be called only while that is the one made for
// the import.
void DeleteFailedImportDatabase()
{
    const std::string path = CurrentProductDatabasePath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::remove(path, ec);
        calc::currentFileNames().KpfName.clear();
    }
}

// Asks for the target and stores it in KpfPath without writing anything. The dialog settings are
// shared, so each one used is set anew. A true result from ShowFileDialog means no file was
// chosen.
bool SaveAsKPF(QWidget* form)
{
    auto& p = common::fileDialogParams();
    p.Mode = 1;
    p.DialogTitle = common::GetPhrase(3330);
    p.Filter = common::GetPhrase(3330) + " (.KPF)|*.KPF";
    p.DefaultExt = ".KPF";
    p.Flags = common::OFN_OVERWRITEPROMPT | kHideReadOnly | kLongNames;
    p.FilterIndex = 1;
    p.InitDir = common::pathTable().PrivateFolder;
    const std::string& database = common::pathTable().ProductDatabaseFile;
    p.FileName = database.substr(0, database.size() >= 4 ? database.size() - 4 : 0) + ".KPF";
    if (common::ShowFileDialog(form))
        return false;
    // The path as chosen: the file system tells case apart.
    calc::currentFileNames().KpfPath = p.FullPath;
    return true;
}

// Unlike SaveAsKPF, also stores the file title in KpfName, from which CreateKpfImportDatabase
// forms the database name.
bool ChooseKpfFile(QWidget* form)
{
    auto& p = common::fileDialogParams();
    p.Mode = 2;
    p.DialogTitle = common::GetPhrase(3359);
    p.Filter = common::GetPhrase(677) + " (.KPF)|*.KPF";
    p.DefaultExt = ".KPF";
    p.Flags = kHideReadOnly | common::OFN_FILEMUSTEXIST | kLongNames;
    p.FilterIndex = 1;
    p.FileName.clear();
    p.InitDir = common::pathTable().PrivateFolder;
    if (common::ShowFileDialog(form))
        return false;
    calc::currentFileNames().KpfPath = p.FullPath;
    calc::currentFileNames().KpfName = p.FileTitle;
    return true;
}

// Returned by reference so that a caller can replace the action; an empty function switches it
// off, as OpenWithShell tests for it before the call.
std::function<void(const std::string&)>& openWithShellHook()
{
    static std::function<void(const std::string&)> hook = [](const std::string& path) {
        platform::openDocument(path);
    };
    return hook;
}

void OpenWithShell(const std::string& path)
{
    if (openWithShellHook())
        openWithShellHook()(path);
}

} // namespace productdb
