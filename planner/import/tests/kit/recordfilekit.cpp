/*
 * Assembles the pallet program's record files as bytes and writes them, together with small pallet
 * style files and bottle scripts, to disk. A test fills the public records directly or through the
 * setters, which pick the metric or English fields by m_metric. nl2() and mFile() then serialise
 * those records without changing them, sharing the run from header to placed items and adding
 * their own tails. The counts in the records follow the tables as products and items are appended,
 * so setCounts() has to come after the last append if it is to last.
 */
#include "recordfilekit.h"

#include "loadrecords/oldlayout.h"

#include "platform/files.h"
#include "platform/palletpattern.h"

#include <algorithm>

namespace importkit {

using loadrecords::InputDataRecord;
using loadrecords::LoadSummary;
using loadrecords::PlacedItem;
using loadrecords::ProductRecord;
using loadrecords::VehicleRecord;

namespace {

// Appends the record's raw bytes at the end of out, with no separator or length, so the order of
// the put() calls is the file layout.
template <std::size_t N>
void put(std::vector<uint8_t>& out, const loadrecords::FixedRecord<N>& record)
{
    const auto& bytes = record.bytes();
    const std::size_t at = out.size();
    out.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

// Header to the placed items, in the order both kinds of file have them.
std::vector<uint8_t> recordsUpToItems(const loadrecords::LoadRecords& r, int16_t version, bool oldLayout)
{
    // Header and input are changed as copies, so one set of records can be written in several
    // versions and in both layouts.
    loadrecords::LoadRecordHeader header = r.header;
    header.setVersion(version);
    loadrecords::InputDataRecord input = r.input;
    if (oldLayout)
        input.setText(InputDataRecord::kLayoutTag, 4, "");
    std::vector<uint8_t> out;
    put(out, header);
    put(out, r.summary);
    put(out, input);
    put(out, r.vehicle);
    for (const ProductRecord& p : r.products)
        put(out, p);
    for (const PlacedItem& i : r.placed)
        put(out, i);
    return out;
}

} // namespace

PalletRecordFile::PalletRecordFile(bool metric) : m_metric(metric)
{
    records.input.setText(InputDataRecord::kLayoutTag, 4, loadrecords::kLayoutTag);
    records.input.setText(InputDataRecord::kCodeText, 25, "");
    records.input.setText(InputDataRecord::kNameText, 50, "");
    records.input.setText(InputDataRecord::kSourceKind, 3, "");
    // The letter must agree with m_metric, which decides the fields that product(), load() and
    // palletValue() fill.
    records.input.setText(InputDataRecord::kUnitsLetter, 1, metric ? "M" : "E");
    records.input.setText(InputDataRecord::kGroupText, 12, "");
    records.vehicle.setText(VehicleRecord::kShortName, 12, "");
    records.vehicle.setText(VehicleRecord::kFileName, 12, "");
    records.vehicle.setText(VehicleRecord::kDescription, 25, "");
    setLengthScale(1);
}

// Fills only the block of the file's own units; the other block keeps its values. Set further
// fields through the returned reference before appending another product, since growth of the
// table may move the records.
ProductRecord& PalletRecordFile::product(const std::string& name, const std::string& style, float length,
                                         float width, float height, float weight)
{
    ProductRecord& p = records.products.emplace_back();
    p.setText(ProductRecord::kName, 12, name);
    p.setText(ProductRecord::kNumberText, 2, "");
    p.setText(ProductRecord::kStyleCode, 20, style);
    p.setText(ProductRecord::kDescription, 25, "");
    p.setText(ProductRecord::kDate, 10, "");
    const std::size_t at = m_metric ? ProductRecord::kMetric : ProductRecord::kEnglish;
    // Four singles of 4 bytes each lie in a row from the start of the block: length, width, height
    // and weight.
    p.setSingle(at, length);
    p.setSingle(at + 4, width);
    p.setSingle(at + 8, height);
    p.setSingle(at + 12, weight);
    records.input.setInteger(InputDataRecord::kProductCount, static_cast<int16_t>(records.products.size()));
    return p;
}

PlacedItem& PalletRecordFile::item(int16_t product, int32_t x, int32_t y, int32_t z, int16_t orientation)
{
    PlacedItem& i = records.placed.emplace_back();
    // Taken after the append, so the first item gets number 1.
    i.setInteger(PlacedItem::kNumber, static_cast<int16_t>(records.placed.size()));
    i.setInteger(PlacedItem::kProduct, product);
    i.setInteger(PlacedItem::kOrientation, orientation);
    // Stored as given: the caller multiplies by the length scale, and a later setLengthScale()
    // does not convert items already placed.
    i.setLong(PlacedItem::kX, x);
    i.setLong(PlacedItem::kY, y);
    i.setLong(PlacedItem::kZ, z);
    records.summary.setInteger(LoadSummary::kItemCount, static_cast<int16_t>(records.placed.size()));
    return i;
}

void PalletRecordFile::load(float length, float width, float height)
{
    const std::size_t at = m_metric ? LoadSummary::kExtentsMm : LoadSummary::kExtentsInch;
    records.summary.setSingle(at, length);
    records.summary.setSingle(at + 4, width);
    records.summary.setSingle(at + 8, height);
}

void PalletRecordFile::pallet(const std::string& name, float length, float width, float height, float weight)
{
    // The name goes into both fields because the two kinds of file take it from different ones.
    records.vehicle.setText(VehicleRecord::kShortName, 12, name);
    records.vehicle.setText(VehicleRecord::kFileName, 12, name);
    palletValue(0, length);
    palletValue(1, width);
    palletValue(2, height);
    palletValue(3, weight);
}

void PalletRecordFile::palletValue(int k, float value)
{
    // English values lie 20 places after the metric ones, so the weight, k = 3, is value 3 or
    // value 23.
    records.vehicle.setValue(m_metric ? k : k + 20, value);
}

void PalletRecordFile::setKindCharacter(char c)
{
    records.summary.setText(LoadSummary::kPalletKind, 1, std::string(1, c));
}

void PalletRecordFile::setKindText(const std::string& text)
{
    records.input.setText(InputDataRecord::kSourceKind, 3, text);
}

void PalletRecordFile::setLengthScale(int16_t scale)
{
    records.input.setInteger(InputDataRecord::kLengthScale, scale);
}

// Changes only the stored numbers. The writers go by the tables, so counts set here may disagree
// with the records that follow.
void PalletRecordFile::setCounts(int16_t products, int16_t items)
{
    records.input.setInteger(InputDataRecord::kProductCount, products);
    records.summary.setInteger(LoadSummary::kItemCount, items);
}

std::vector<uint8_t> PalletRecordFile::nl2() const
{
    std::vector<uint8_t> out = recordsUpToItems(records, 0, false);
    put(out, records.nl2Trailer);
    return out;
}

// The tail grows with the version: 1 and 2 end after the editor state, 3 adds axles and sections,
// and 4 also adds the spare record and the product rules.
std::vector<uint8_t> PalletRecordFile::mFile(int16_t version, bool oldLayout) const
{
    std::vector<uint8_t> out = recordsUpToItems(records, version, oldLayout);
    put(out, records.editorState);
    if (version >= 3) {
        put(out, records.axles);
        put(out, records.sections);
    }
    if (version >= 4) {
        put(out, records.spare);
        // One default rule record per entry in the product table, whatever count setCounts()
        // stored.
        for (std::size_t i = 0; i < records.products.size(); ++i)
            put(out, loadrecords::ProductRuleRecord{});
    }
    return out;
}

bool writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    return platform::files::writeAtomic(path, bytes);
}

bool writePalletStyleFile(const std::filesystem::path& path, int32_t length, int32_t width, int32_t height,
                          bool scrambled)
{
    platform::pallet::PalletPattern pattern;
    pattern.layers = {{2, 0}};
    pattern.heights = {0, height};
    // The second board starts at width - width / 4 so that it ends flush with the far edge: for a
    // width of 800 the boards are 200 wide and start at 0 and 600. The division drops any
    // remainder, but the far edge still fits, as 802 gives 602 + 200.
    pattern.parts = {{2, 0, 0}, {2, 0, width - width / 4}};
    pattern.types = {{length, width / 4, height}};
    const auto text = platform::pallet::formatPalletPattern(pattern, scrambled);
    // When the pattern cannot be formatted the result is false and no file is written.
    return text && platform::files::writeAtomic(path, *text);
}

bool writeBottleScript(const std::filesystem::path& path, const std::vector<BottleSection>& sections)
{
    std::string text = "[Object]\r\nType=2\r\nName=Test bottle\r\nSections=" + std::to_string(sections.size()) + "\r\n";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const BottleSection& s = sections[i];
        // Section names count from 1, up to the number given in Sections; an empty list writes
        // Sections=0 and no section blocks.
        text += "[Section" + std::to_string(i + 1) + "]\r\nTop=" + std::to_string(s.top) +
                "\r\nBottom=" + std::to_string(s.bottom) + "\r\nHeight=" + std::to_string(s.height) + "\r\n";
        if (!s.colour.empty())
            text += "Color=" + s.colour + "\r\n";
    }
    return platform::files::writeAtomic(path, text);
}

} // namespace importkit
