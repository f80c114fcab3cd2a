/*
 * Reads and writes a load as a run of fixed-size records: header, summary, input data and vehicle,
 * then product rows, item rows and a tail that depends on version and options. Reading checks
 * size, version and counts and fills a working copy, which replaces the caller's records only on
 * success, so a refused file changes nothing. Records that the file lacks are cleared or keep
 * their earlier values, depending on the record and the options. Writing follows the same order
 * but produces version 4, with default records for missing rows.
 */
#include "loadrecords/recordfile.h"

#include "loadrecords/editorproduct.h"
#include "loadrecords/numbers.h"

#include <platform/files.h>
#include <platform/records.h>

#include <algorithm>
#include <cstdio>

namespace loadrecords {
namespace {

constexpr std::size_t kFixedPart =
    LoadRecordHeader::kSize + LoadSummary::kSize + InputDataRecord::kSize + VehicleRecord::kSize;
constexpr int16_t kAvailableVehicles = 32000;

// Walks the file record by record. The caller has checked that every record fits,
// or reads the bytes past the end as zeros.
class RecordCursor {
public:
    explicit RecordCursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    template <std::size_t N>
    void take(FixedRecord<N>& record)
    {
        // m_at grows by the bytes really copied, so it stops at the end of the data; from there on
        // have is 0 and each further record comes out all zeros.
        const std::size_t left = m_at < m_bytes.size() ? m_bytes.size() - m_at : 0;
        const std::size_t have = std::min(N, left);
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at), have, record.bytes().begin());
        std::fill(record.bytes().begin() + static_cast<std::ptrdiff_t>(have), record.bytes().end(), uint8_t(0));
        m_at += have;
    }

private:
    std::span<const uint8_t> m_bytes;
    std::size_t m_at = 0;
};

template <std::size_t N>
void put(platform::RecordWriter& out, const FixedRecord<N>& record)
{
    out.putBytes(record.bytes());
}

std::size_t productSize(ProductRows products)
{
    switch (products) {
    case ProductRows::None: return 0;
    case ProductRows::Standard: return ProductRecord::kSize;
    case ProductRows::Editor: return EditorProductRecord::kSize;
    }
    return 0;
}

std::size_t itemSize(ItemRows items)
{
    return items == ItemRows::Sequenced ? PlacedItemRecord::kSize : PlacedItem::kSize;
}

// Blanks the text between two zeroed groups of numbers; a plain zero fill would leave NUL
// characters in the text.
void clearRule(ProductRuleRecord& rule)
{
    rule.fill(0, ProductRuleRecord::kFirstText, 0);
    rule.fill(ProductRuleRecord::kFirstText, ProductRuleRecord::kNumbersAt - ProductRuleRecord::kFirstText, ' ');
    rule.fill(ProductRuleRecord::kNumbersAt, ProductRuleRecord::kSize - ProductRuleRecord::kNumbersAt, 0);
}

// The blank run is kNumbers bytes long, which relies on the texts starting at offset 0.
void clearSpare(SpareTableRecord& spare)
{
    spare.fill(SpareTableRecord::kTexts, SpareTableRecord::kNumbers, ' ');
    spare.fill(SpareTableRecord::kNumbers, SpareTableRecord::kSize - SpareTableRecord::kNumbers, 0);
}

// Files before version 3 have no axle and section records.
void takeAxlesAndSections(RecordCursor& cursor, int16_t version, LoadRecords& in, bool keepSectionSettings)
{
    if (version >= 3) {
        cursor.take(in.axles);
        cursor.take(in.sections);
        return;
    }
    in.axles.fill(0, AxleRecord::kSize, 0);
    // The bytes before offsetOf(1) then keep what the caller's records held, because in starts as
    // a copy of them.
    if (keepSectionSettings)
        in.sections.fill(SectionRecord::offsetOf(1), SectionRecord::kSize - SectionRecord::offsetOf(1), 0);
    else
        in.sections.fill(0, SectionRecord::kSize, 0);
}

void takeProducts(RecordCursor& cursor, std::size_t n, LoadRecords& in, const ReadOptions& options)
{
    const std::size_t rows = std::max<std::size_t>(n, options.atLeastOneProductRow ? 1 : 0);
    // With no rows wanted, the earlier product rows stay. Otherwise resize keeps the contents of
    // existing rows, which editor files need: FromEditorProduct leaves the style code and carried
    // value of its target as they were.
    if (rows != 0)
        in.products.resize(rows);
    for (std::size_t i = 0; i < n; ++i) {
        if (options.products == ProductRows::Editor) {
            EditorProductRecord row;
            cursor.take(row);
            FromEditorProduct(row, in.products[i]);
        } else {
            cursor.take(in.products[i]);
        }
    }
}

// After the older versions' numbers came out of the summary, so every version
// reads the same.
void numberByPosition(std::size_t n, LoadRecords& in)
{
    for (std::size_t i = 0; i < n; ++i)
        in.products[i].setInteger(ProductRecord::kNumber, static_cast<int16_t>(i + 1));
}

void takeItems(RecordCursor& cursor, std::size_t m, LoadRecords& in, ItemRows items)
{
    // Without items the earlier lists stay in memory, so the count in the summary has to be
    // consulted, not the list sizes.
    if (m == 0)
        return;
    in.placed.resize(m);
    if (items == ItemRows::Plain) {
        for (std::size_t i = 0; i < m; ++i)
            cursor.take(in.placed[i]);
        return;
    }
    in.sequenced.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        cursor.take(in.sequenced[i]);
        // A sequenced item starts with the bytes of a plain one, so both lists describe the same
        // items in the same order.
        std::copy_n(in.sequenced[i].bytes().begin(), PlacedItem::kSize, in.placed[i].bytes().begin());
    }
}

// Versions 2 and 3 keep the product numbers in the summary; version 4 has the
// spare record and the rules.
void takeTail(RecordCursor& cursor, int16_t version, std::size_t n, LoadRecords& in, bool resizeShapes)
{
    in.rules.resize(n);
    if (version == 4) {
        cursor.take(in.spare);
        if (resizeShapes)
            in.shapes.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            cursor.take(in.rules[i]);
        return;
    }
    clearSpare(in.spare);
    // Each slot is a 2-byte integer, so the first product reads kPerProduct and the second
    // kPerProduct + 2. Products past kProductSlots keep the number from their own row.
    // takeProducts must have run before, as its rows are written here.
    const std::size_t moved = std::min<std::size_t>(n, LoadSummary::kProductSlots);
    for (std::size_t i = 0; i < moved; ++i) {
        const std::size_t slot = LoadSummary::kPerProduct + 2 * i;
        in.products[i].setInteger(ProductRecord::kNumber, in.summary.integer(slot));
        in.summary.setInteger(slot, 0);
    }
    for (std::size_t i = 0; i < n; ++i)
        clearRule(in.rules[i]);
}

ReadOutcome refused(std::string why)
{
    return {ReadStatus::Refused, std::move(why)};
}

ReadOutcome readVehicleOnly(RecordCursor& cursor, std::size_t size, LoadRecords& in, int16_t version,
                            const ReadOptions& options)
{
    // A vehicle file has no product or item rows, so the editor state follows the vehicle
    // directly. Version 2 needs 1773 + 38 = 1811 bytes, version 3 or 4 needs 1811 + 138 + 54 =
    // 2003. The limit holds even when missingBytesAreZeros is set.
    const std::size_t need =
        kFixedPart + EditorStateRecord::kSize + (version >= 3 ? AxleRecord::kSize + SectionRecord::kSize : 0);
    if (size < need)
        return refused("the file is " + std::to_string(size) + " bytes long; a vehicle needs " + std::to_string(need));
    cursor.take(in.summary);
    // Read only to move the cursor on: the caller's input data, product count included, stays.
    InputDataRecord dropped;
    cursor.take(dropped);
    cursor.take(in.vehicle);
    cursor.take(in.editorState);
    takeAxlesAndSections(cursor, version, in, options.keepVersion2SectionSettings);
    return {ReadStatus::Read, {}};
}

// The counts of a file, checked against what it holds.
ReadOutcome checkCounts(std::span<const uint8_t> bytes, int16_t version, const ReadOptions& options)
{
    if (bytes.size() < kFixedPart && !options.missingBytesAreZeros)
        return refused("the file is " + std::to_string(bytes.size()) + " bytes long, shorter than its first records");
    InputDataRecord input;
    LoadSummary summary;
    // A cursor of its own peeks past the header, so the caller's cursor still stands at the
    // summary afterwards. The min keeps subspan within bounds when there are fewer bytes than a
    // header.
    RecordCursor peek(bytes.subspan(std::min(bytes.size(), LoadRecordHeader::kSize)));
    peek.take(summary);
    peek.take(input);
    const int16_t n = input.productCount(), m = summary.itemCount();
    // Both signs are tested before the casts below; -1 as a std::size_t would become a huge row
    // count.
    if (n < 0)
        return refused("product count " + std::to_string(n) + " is negative");
    if (m < 0)
        return refused("item count " + std::to_string(m) + " is negative");
    const std::size_t need = RecordFileSize(version, static_cast<std::size_t>(n), static_cast<std::size_t>(m),
                                            options.products, options.items, options.tail);
    if (bytes.size() < need && !options.missingBytesAreZeros)
        return refused("the file is " + std::to_string(bytes.size()) + " bytes long; its " + std::to_string(n) +
                       " products and " + std::to_string(m) + " items need " + std::to_string(need));
    return {ReadStatus::Read, {}};
}

bool versionRead(int16_t version, Versions versions)
{
    switch (versions) {
    case Versions::TwoToFour: return version >= 2 && version <= 4;
    case Versions::OneToFour: return version >= 1 && version <= 4;
    case Versions::NotRead: return true;
    }
    return false;
}

std::string versionRange(Versions versions)
{
    return versions == Versions::OneToFour ? "1 to 4" : "2, 3 or 4";
}

// What follows the items; the family's later records by version.
void takeTailRecords(RecordCursor& cursor, int16_t version, LoadRecords& in, const ReadOptions& options)
{
    const auto n = static_cast<std::size_t>(in.input.productCount());
    // This trailer takes the place of all the later records, so editor state, axles, sections,
    // spare and rules keep the values they had.
    if (options.tail == Tail::Nl2Trailer) {
        cursor.take(in.nl2Trailer);
        return;
    }
    cursor.take(in.editorState);
    takeAxlesAndSections(cursor, version, in, options.keepVersion2SectionSettings);
    takeTail(cursor, version, n, in, options.resizeShapes);
}

} // namespace

// Has to agree with what the take functions consume. Three editor products and five plain items in
// version 4 need 1773 + 3 * 248 + 5 * 20 + 38 + 138 + 54 + 280 + 3 * 124 = 3499 bytes. With the
// Nl2 trailer the version makes no difference.
std::size_t RecordFileSize(int16_t version, std::size_t n, std::size_t m, ProductRows products, ItemRows items,
                           Tail tail)
{
    const std::size_t rows = kFixedPart + n * productSize(products) + m * itemSize(items);
    if (tail == Tail::Nl2Trailer)
        return rows + Nl2TrailerRecord::kSize;
    std::size_t size = rows + EditorStateRecord::kSize;
    if (version >= 3)
        size += AxleRecord::kSize + SectionRecord::kSize;
    if (version >= 4)
        size += SpareTableRecord::kSize + n * ProductRuleRecord::kSize;
    return size;
}

ReadOutcome ReadRecordFile(std::span<const uint8_t> bytes, LoadRecords& r, const ReadOptions& options)
{
    if (bytes.empty())
        return {ReadStatus::Empty, {}};
    if (bytes.size() < kFixedPart && !options.missingBytesAreZeros)
        return refused("the file is " + std::to_string(bytes.size()) + " bytes long, shorter than its first records");
    LoadRecordHeader header;
    RecordCursor cursor(bytes);
    cursor.take(header);
    const int16_t version = header.version();
    if (!versionRead(version, options.versions))
        return refused("version " + std::to_string(version) + " is not " + versionRange(options.versions));

    // All reading goes into a copy, so a return on the way leaves r untouched, and whatever the
    // file does not supply carries over from r.
    LoadRecords in = r;
    in.header = header;
    if (options.products == ProductRows::None) {
        ReadOutcome outcome = readVehicleOnly(cursor, bytes.size(), in, version, options);
        if (!outcome.read())
            return outcome;
    } else {
        ReadOutcome outcome = checkCounts(bytes, version, options);
        if (!outcome.read())
            return outcome;
        cursor.take(in.summary);
        cursor.take(in.input);
        cursor.take(in.vehicle);
        const auto n = static_cast<std::size_t>(in.input.productCount());
        takeProducts(cursor, n, in, options);
        takeItems(cursor, static_cast<std::size_t>(in.summary.itemCount()), in, options.items);
        takeTailRecords(cursor, version, in, options);
        // Comes after the tail, which would otherwise overwrite these numbers with those from the
        // summary in versions before 4.
        if (options.productNumbersFromPosition)
            numberByPosition(n, in);
        // UpgradeOldLayout does not look at the tag itself, so this test is what keeps converted
        // records from a second pass.
        if (options.oldLayout != OldLayout::Keep && in.input.text(InputDataRecord::kLayoutTag, 4) != kLayoutTag)
            UpgradeOldLayout(in, options.oldLayout);
    }
    if (options.availableAfterRead)
        in.vehicle.setInteger(VehicleRecord::kAvailable, kAvailableVehicles);
    r = std::move(in);
    return {ReadStatus::Read, {}};
}

ReadOutcome ReadRecordFileAt(const std::string& path, LoadRecords& records, const ReadOptions& options)
{
    std::error_code ec;
    // A missing file gives Empty, while one that exists but cannot be read is refused. The ec
    // overload keeps a failed query from throwing.
    if (!std::filesystem::exists(path, ec))
        return {ReadStatus::Empty, {}};
    const auto bytes = platform::files::readAll(path);
    if (!bytes)
        return refused("the file cannot be read");
    return ReadRecordFile(*bytes, records, options);
}

// Changes r as well as writing it: the version becomes 4, and for a vehicle file both counts
// become 0 before they are used. The counts, not the vector sizes, decide how many rows go out, so
// surplus rows are left out and missing ones are written as default records. Colours go by row
// index, with 0 past the end of the list.
std::vector<uint8_t> WriteRecordFile(LoadRecords& r, const WriteOptions& options, const std::vector<uint32_t>& colours)
{
    r.header.setVersion(4);
    if (options.vehicleFile) {
        r.input.setInteger(InputDataRecord::kProductCount, 0);
        r.summary.setInteger(LoadSummary::kItemCount, 0);
    }
    const std::size_t n = static_cast<std::size_t>(std::max<int16_t>(r.input.productCount(), 0));
    const std::size_t m = static_cast<std::size_t>(std::max<int16_t>(r.summary.itemCount(), 0));
    platform::RecordWriter out;
    put(out, r.header);
    put(out, r.summary);
    put(out, r.input);
    put(out, r.vehicle);
    for (std::size_t i = 0; i < n; ++i) {
        const ProductRecord product = i < r.products.size() ? r.products[i] : ProductRecord{};
        if (options.products == ProductRows::Editor)
            put(out, ToEditorProduct(product, i < colours.size() ? colours[i] : 0));
        else
            put(out, product);
    }
    for (std::size_t i = 0; i < m; ++i) {
        if (options.items == ItemRows::Sequenced)
            put(out, i < r.sequenced.size() ? r.sequenced[i] : PlacedItemRecord{});
        else
            put(out, i < r.placed.size() ? r.placed[i] : PlacedItem{});
    }
    put(out, r.editorState);
    put(out, r.axles);
    put(out, r.sections);
    put(out, r.spare);
    for (std::size_t i = 0; i < n; ++i)
        put(out, i < r.rules.size() ? r.rules[i] : ProductRuleRecord{});
    return out.bytes();
}

// The bytes are built before the file is touched, so the version and count changes in records stay
// even if the write fails.
bool WriteRecordFileAt(const std::string& path, LoadRecords& records, const WriteOptions& options, std::string* error)
{
    return platform::files::writeAtomic(path, WriteRecordFile(records, options), error);
}

// tm counts months from 0 and years from 1900, so tm_mon 0 and tm_year 127 become month 1 and year
// 2027. The longest summary text, such as 12/02/27 11:05:09 PM, just fits its 20 characters.
void StampDates(LoadRecords& r, const std::tm& when, bool vehicle)
{
    r.summary.setText(LoadSummary::kDate, 20, FormatDate(when, "m/dd/yy h:mm:ss AM/PM"));
    r.input.setInteger(InputDataRecord::kMonth, static_cast<int16_t>(when.tm_mon + 1));
    r.input.setInteger(InputDataRecord::kDay, static_cast<int16_t>(when.tm_mday));
    r.input.setInteger(InputDataRecord::kYear, static_cast<int16_t>(when.tm_year + 1900));
    r.input.setText(InputDataRecord::kDate, 10, FormatDate(when, "m.dd.yy"));
    if (vehicle)
        r.vehicle.setText(VehicleRecord::kDate, 10, FormatDate(when, "m/dd/yy"));
}

} // namespace loadrecords
