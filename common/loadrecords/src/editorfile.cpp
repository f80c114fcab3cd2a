#include "loadrecords/editorfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace loadrecords {
namespace {

constexpr int kMaxProducts = 200;
constexpr std::size_t kRowShift = EditorProductRecord::kStyleCode - ProductRecord::kStyleCode;

template <std::size_t N>
void append(std::vector<uint8_t>& out, const FixedRecord<N>& record)
{
    out.insert(out.end(), record.bytes().begin(), record.bytes().end());
}

// Walks the file record by record; the caller has checked that every record fits.
class RecordCursor {
public:
    explicit RecordCursor(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    template <std::size_t N>
    void take(FixedRecord<N>& record)
    {
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at), N, record.bytes().begin());
        m_at += N;
    }

private:
    std::span<const uint8_t> m_bytes;
    std::size_t m_at = 0;
};

std::size_t fileSize(int16_t version, std::size_t n, std::size_t m)
{
    std::size_t size = LoadRecordHeader::kSize + LoadSummary::kSize + InputDataRecord::kSize + VehicleRecord::kSize
        + n * EditorProductRecord::kSize + m * PlacedItem::kSize + EditorStateRecord::kSize;
    if (version >= 3)
        size += AxleRecord::kSize + SectionRecord::kSize;
    if (version >= 4)
        size += SpareTableRecord::kSize + n * ProductRuleRecord::kSize;
    return size;
}

// A leading number of the text, as the system reads one ("20" of "020").
long numberIn(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

void clearRule(ProductRuleRecord& rule)
{
    rule.fill(0, 10, 0);
    rule.fill(ProductRuleRecord::kFirstText, ProductRuleRecord::kNumbersAt - ProductRuleRecord::kFirstText, ' ');
    rule.fill(ProductRuleRecord::kNumbersAt, ProductRuleRecord::kSize - ProductRuleRecord::kNumbersAt, 0);
}

void clearSpare(SpareTableRecord& spare)
{
    spare.fill(SpareTableRecord::kTexts, SpareTableRecord::kNumbers, ' ');
    spare.fill(SpareTableRecord::kNumbers, SpareTableRecord::kSize - SpareTableRecord::kNumbers, 0);
}

void upgradeProduct(ProductRecord& p)
{
    using R = ProductRecord;
    p.setInteger(R::kOrientCode, p.integer(R::kOrientCode) != 0 ? 9 : 3);
    std::string code = p.styleCode();
    const long kind = numberIn(code.substr(0, 3));
    p.setInteger(R::kRecordKind, 2);
    auto setPieces = [&code](const std::string& pieces) { code.replace(16, 3, pieces.substr(0, 3)); };
    if (kind <= 199) {
        const long pieces = numberIn(code.substr(3, 2)) * numberIn(code.substr(5, 2)) * numberIn(code.substr(7, 2));
        char text[24];
        std::snprintf(text, sizeof text, "%03ld", pieces);
        setPieces(text);
    } else if (kind == 200) {
        p.setInteger(R::kRecordKind, 1);
        code.replace(3, 6, "010101");
        setPieces("001");
    } else if ((kind >= 201 && kind <= 304) || kind == 400 || kind == 401) {
        p.setInteger(R::kRecordKind, kind == 400 ? 5 : kind == 401 ? 6 : 4);
        setPieces("001");
    }
    p.setText(R::kStyleCode, 20, code);
    if (p.integer(R::kControlFace) == 3)
        p.setInteger(R::kControlFace, 6);
    if (p.integer(R::kPriorityCode) == 0)
        p.setInteger(R::kPriorityCode, 1);
    if (p.integer(R::kSequence) == 0)
        p.setInteger(R::kSequence, 1);
    p.setInteger(R::kStackRestriction, p.integer(R::kStackRestriction) == 1 ? 0 : 9999);
    p.fill(R::kLabel + 4, 4, ' ');
    p.fill(R::kValues, 6, 0);
    p.setInteger(R::kLoadCode, 0);
    p.fill(R::kFlags, 1, '0');
    p.fill(R::kText, 1, '0');
}

// The product rows and the items. Arrays keep their contents when they grow or
// shrink: the style codes stay.
void readRows(RecordCursor& cursor, std::size_t n, std::size_t m, LoadRecords& in)
{
    if (n != 0)
        in.products.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        EditorProductRecord row;
        cursor.take(row);
        FromEditorProduct(row, in.products[i]);
    }
    if (m != 0)
        in.placed.resize(m);
    for (std::size_t i = 0; i < m; ++i)
        cursor.take(in.placed[i]);
}

// The records behind the items, by version: older files get empty axles, spare
// data and rules, and their product numbers from the summary's table.
void readTables(RecordCursor& cursor, int16_t version, std::size_t n, LoadRecords& in)
{
    cursor.take(in.editorState);
    if (version == 2) {
        in.axles.fill(0, AxleRecord::kSize, 0);
        in.sections.fill(SectionRecord::offsetOf(1), 40, 0);
    } else {
        cursor.take(in.axles);
        cursor.take(in.sections);
    }
    in.rules.resize(n);
    if (version < 4) {
        clearSpare(in.spare);
        for (std::size_t i = 0; i < n; ++i) {
            if (i < static_cast<std::size_t>(LoadSummary::kProductSlots)) {
                const std::size_t slot = LoadSummary::kPerProduct + 2 * i;
                in.products[i].setInteger(ProductRecord::kNumber, in.summary.integer(slot));
                in.summary.setInteger(slot, 0);
            }
            clearRule(in.rules[i]);
        }
    } else {
        cursor.take(in.spare);
        in.shapes.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            cursor.take(in.rules[i]);
    }
}

} // namespace

EditorProductRecord ToEditorProduct(const ProductRecord& record, uint32_t colour)
{
    EditorProductRecord row;
    const auto& from = record.bytes();
    std::copy_n(from.begin(), ProductRecord::kCarried, row.bytes().begin());
    std::copy(from.begin() + ProductRecord::kStyleCode, from.end(),
              row.bytes().begin() + EditorProductRecord::kStyleCode);
    row.setLong(EditorProductRecord::kColour, static_cast<int32_t>(colour));
    const std::string start = row.text(EditorProductRecord::kStyleCode, 3);
    if (start == "400" || start == "401")
        row.setText(EditorProductRecord::kStyleCode, 3, "300");
    return row;
}

void FromEditorProduct(const EditorProductRecord& row, ProductRecord& record)
{
    const auto& from = row.bytes();
    std::copy_n(from.begin(), ProductRecord::kCarried, record.bytes().begin());
    std::copy(from.begin() + ProductRecord::kLoadFile + kRowShift, from.end(),
              record.bytes().begin() + ProductRecord::kLoadFile);
}

std::vector<uint8_t> WriteEditorFile(LoadRecords& r, const std::vector<uint32_t>& colours)
{
    r.header.setVersion(4);
    const std::size_t n = static_cast<std::size_t>(std::max<int16_t>(r.input.productCount(), 0));
    const std::size_t m = static_cast<std::size_t>(std::max<int16_t>(r.summary.itemCount(), 0));
    std::vector<uint8_t> out;
    out.reserve(fileSize(4, n, m));
    append(out, r.header);
    append(out, r.summary);
    append(out, r.input);
    append(out, r.vehicle);
    for (std::size_t i = 0; i < n; ++i) {
        const ProductRecord product = i < r.products.size() ? r.products[i] : ProductRecord{};
        append(out, ToEditorProduct(product, i < colours.size() ? colours[i] : 0));
    }
    for (std::size_t i = 0; i < m; ++i)
        append(out, i < r.placed.size() ? r.placed[i] : PlacedItem{});
    append(out, r.editorState);
    append(out, r.axles);
    append(out, r.sections);
    append(out, r.spare);
    for (std::size_t i = 0; i < n; ++i)
        append(out, i < r.rules.size() ? r.rules[i] : ProductRuleRecord{});
    return out;
}

ReadResult ReadEditorFile(std::span<const uint8_t> bytes, LoadRecords& r, std::string* error)
{
    auto refuse = [error](const std::string& why) {
        if (error)
            *error = why;
        return ReadResult::Refused;
    };
    if (bytes.size() < LoadRecordHeader::kSize)
        return refuse("the file is shorter than its header");
    LoadRecordHeader header;
    RecordCursor cursor(bytes);
    cursor.take(header);
    const int16_t version = header.version();
    if (version < 2 || version > 4) {
        r.header = header;
        return ReadResult::HeaderOnly;
    }
    const std::size_t fixedPart = LoadRecordHeader::kSize + LoadSummary::kSize + InputDataRecord::kSize
        + VehicleRecord::kSize;
    if (bytes.size() < fixedPart)
        return refuse("the file ends inside its first records");
    LoadRecords in = r;
    in.header = header;
    cursor.take(in.summary);
    cursor.take(in.input);
    cursor.take(in.vehicle);
    const int16_t n = in.input.productCount();
    const int16_t m = in.summary.itemCount();
    if (n < 0 || n > kMaxProducts)
        return refuse("product count " + std::to_string(n) + " is outside 0 to 200");
    if (m < 0)
        return refuse("item count " + std::to_string(m) + " is negative");
    const std::size_t nn = static_cast<std::size_t>(n), mm = static_cast<std::size_t>(m);
    if (bytes.size() < fileSize(version, nn, mm))
        return refuse("the file is shorter than its " + std::to_string(n) + " products and " + std::to_string(m)
                      + " items need");

    readRows(cursor, nn, mm, in);
    readTables(cursor, version, nn, in);
    if (in.input.text(InputDataRecord::kLayoutTag, 4) != kCurrentLayout)
        UpgradeOldLayout(in);
    r = std::move(in);
    return ReadResult::Read;
}

void UpgradeOldLayout(LoadRecords& r)
{
    if (r.input.productCount() > 0) {
        r.input.fill(InputDataRecord::kCarriedText, 250, ' ');
        r.vehicle.setInteger(VehicleRecord::kAvailable, 32000);
        r.vehicle.setText(VehicleRecord::kShortName, 12, r.vehicle.text(VehicleRecord::kDescription, 12));
        const char first = r.input.wizardOptions()[0];
        if (first != '0' && first != '1')
            r.input.setWizardOptions("000130115000");
        const auto count = static_cast<std::size_t>(r.input.productCount());
        const std::size_t n = std::min(count, r.products.size());
        for (std::size_t i = 0; i < n; ++i)
            upgradeProduct(r.products[i]);
    }
    r.input.setText(InputDataRecord::kLayoutTag, 4, kCurrentLayout);
}

} // namespace loadrecords
