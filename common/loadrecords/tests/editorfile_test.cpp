/*
 * Checks the editor's load file by filling records with known byte patterns, writing them and
 * comparing what comes back. Older versions and damaged files are made from a version 4 image by
 * changing its bytes or cutting its length. Many reads start from records that are already filled,
 * so that values read, cleared or kept can be told apart. The old layout tests call
 * UpgradeOldLayout directly on records in memory, without a file.
 */
#include "loadrecords/editorfile.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace loadrecords;

// Every byte of a record set to a pattern of its own, so a field out of place or a
// record read from the wrong offset shows.
template <std::size_t N>
void pattern(FixedRecord<N>& record, uint8_t seed)
{
    // A step of 7 shares no factor with 256, so no value repeats within 256 bytes; seed 1 gives 1,
    // 8, 15 and so on.
    for (std::size_t i = 0; i < N; ++i)
        record.bytes()[i] = static_cast<uint8_t>(seed + i * 7);
}

LoadRecords sample(int16_t products, int16_t items)
{
    LoadRecords r;
    pattern(r.header, 1);
    pattern(r.summary, 2);
    pattern(r.input, 3);
    pattern(r.vehicle, 4);
    // The pattern also ran over the counts and the tag, so usable values are set on top; patterned
    // counts would not match the rows added below.
    r.input.setInteger(InputDataRecord::kProductCount, products);
    r.input.setText(InputDataRecord::kLayoutTag, 4, "LBV3");
    r.summary.setInteger(LoadSummary::kItemCount, items);
    for (int16_t i = 0; i < products; ++i) {
        ProductRecord p;
        pattern(p, static_cast<uint8_t>(10 + i));
        p.setText(ProductRecord::kStyleCode, 20, "1000102030000000    ");
        r.products.push_back(p);
        ProductRuleRecord rule;
        pattern(rule, static_cast<uint8_t>(40 + i));
        r.rules.push_back(rule);
    }
    for (int16_t i = 0; i < items; ++i) {
        PlacedItem item;
        pattern(item, static_cast<uint8_t>(70 + i));
        r.placed.push_back(item);
    }
    pattern(r.editorState, 5);
    pattern(r.axles, 6);
    pattern(r.sections, 7);
    pattern(r.spare, 8);
    return r;
}

TEST(EditorFile, VersionFourComesBackByteForByteAndHasTheRecordFamilysSize)
{
    LoadRecords written = sample(3, 5);
    const std::vector<uint8_t> bytes = WriteEditorFile(written, {11, 22, 33});
    // The terms follow the file order: header, summary, input, vehicle, product rows, item rows,
    // editor state, axles, sections, spare and rules, 3499 bytes in all.
    EXPECT_EQ(bytes.size(), 32u + 328 + 1130 + 283 + 3 * 248 + 5 * 20 + 38 + 138 + 54 + 280 + 3 * 124);
    // The pattern had overwritten the version; writing puts 4 into the records passed in, which is
    // why the headers can compare equal below.
    EXPECT_EQ(written.header.version(), 4);

    LoadRecords read;
    read.products.resize(3);
    for (int i = 0; i < 3; ++i) {
        // The style code and the value the colour stands in for stay in memory.
        read.products[i].setText(ProductRecord::kStyleCode, 20, written.products[i].styleCode());
        read.products[i].setInteger(ProductRecord::kCarried, written.products[i].integer(ProductRecord::kCarried));
    }
    ASSERT_EQ(ReadEditorFile(bytes, read), ReadResult::Read);

    EXPECT_EQ(read.header, written.header);
    EXPECT_EQ(read.summary, written.summary);
    EXPECT_EQ(read.input, written.input);
    EXPECT_EQ(read.vehicle, written.vehicle);
    EXPECT_EQ(read.products, written.products);
    EXPECT_EQ(read.placed, written.placed);
    EXPECT_EQ(read.rules, written.rules);
    EXPECT_EQ(read.axles, written.axles);
    EXPECT_EQ(read.sections, written.sections);
    EXPECT_EQ(read.spare, written.spare);
    EXPECT_EQ(read.editorState, written.editorState);
    EXPECT_EQ(WriteEditorFile(read, {11, 22, 33}), bytes);
}

TEST(EditorFile, RowCarriesTheColourAndShowsPalletLoadsAsPlainLoads)
{
    ProductRecord p;
    pattern(p, 9);
    p.setText(ProductRecord::kStyleCode, 20, "401000000000000000");

    const EditorProductRecord row = ToEditorProduct(p, 15793887);

    EXPECT_EQ(row.colour(), 15793887u);
    // Type 401 appears as 300 in the row only; the record in memory keeps 401, as checked below.
    EXPECT_EQ(row.text(EditorProductRecord::kStyleCode, 3), "300");
    EXPECT_EQ(row.text(0, 16), p.text(0, 16));
    // From offset 38 of the product on, the same bytes sit two further along in the row, at 40 to
    // 247.
    EXPECT_EQ(row.text(40, 208), p.text(38, 208));
    ProductRecord back;
    back.setText(ProductRecord::kStyleCode, 20, p.styleCode());
    // 77 marks the carried value, so the check below shows that FromEditorProduct leaves it alone.
    back.setInteger(ProductRecord::kCarried, 77);
    FromEditorProduct(row, back);
    EXPECT_EQ(back.styleCode().substr(0, 3), "401");
    EXPECT_EQ(back.integer(ProductRecord::kCarried), 77);
    EXPECT_EQ(back.text(38, 208), p.text(38, 208));
}

TEST(EditorFile, VersionTwoGetsEmptyAxlesSpareAndRulesAndTheOldProductNumbers)
{
    LoadRecords source = sample(2, 1);
    source.summary.setInteger(LoadSummary::kPerProduct, 41);
    source.summary.setInteger(LoadSummary::kPerProduct + 2, 42);
    std::vector<uint8_t> bytes = WriteEditorFile(source, {});
    // Offset 6 holds the low byte of the version; the high byte is already 0. The image is then
    // cut after the editor state, at 1773 + 2 * 248 + 20 + 38 = 2327 bytes.
    bytes[6] = 2; // the version
    bytes.resize(32 + 328 + 1130 + 283 + 2 * 248 + 20 + 38);
    // Starting from patterned records makes sure that the empty axles and spare values come from
    // the read, not from fresh records.
    LoadRecords read = sample(1, 0);

    ASSERT_EQ(ReadEditorFile(bytes, read), ReadResult::Read);

    EXPECT_EQ(read.axles, AxleRecord{});
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(read.sections.value(n), 0.0f);
    // The first 14 bytes of the section record are kept from memory; the ten values after them are
    // cleared.
    EXPECT_EQ(read.sections.text(0, 14), sample(1, 0).sections.text(0, 14));
    EXPECT_EQ(read.spare.text(0, 60), std::string(60, ' '));
    EXPECT_EQ(read.spare.text(60, 220), std::string(220, '\0'));
    ASSERT_EQ(read.rules.size(), 2u);
    EXPECT_EQ(read.rules[1].integer(0), 0);
    EXPECT_EQ(read.rules[1].text(10, 90), std::string(90, ' '));
    EXPECT_EQ(read.products[0].integer(ProductRecord::kNumber), 41);
    EXPECT_EQ(read.products[1].integer(ProductRecord::kNumber), 42);
    EXPECT_EQ(read.summary.integer(LoadSummary::kPerProduct), 0);
}

TEST(EditorFile, VersionThreeReadsItsAxlesButNotTheSpareData)
{
    LoadRecords source = sample(1, 0);
    std::vector<uint8_t> bytes = WriteEditorFile(source, {});
    bytes[6] = 3;
    // Cut after the sections: 1773 + 248 + 38 + 138 + 54 = 2251 bytes.
    bytes.resize(32 + 328 + 1130 + 283 + 248 + 38 + 138 + 54);
    LoadRecords read = sample(1, 0);
    // Seed 99 differs from the 6 that sample uses, so equal axles can only have come from the
    // file.
    pattern(read.axles, 99);

    ASSERT_EQ(ReadEditorFile(bytes, read), ReadResult::Read);

    EXPECT_EQ(read.axles, source.axles);
    EXPECT_EQ(read.sections, source.sections);
    EXPECT_EQ(read.spare.text(0, 60), std::string(60, ' '));
}

TEST(EditorFile, OldLayoutWithoutProductsOnlyGetsItsTag)
{
    LoadRecords r = sample(0, 0);
    r.input.setText(InputDataRecord::kLayoutTag, 4, "LBV2");
    const LoadRecords before = r;

    UpgradeOldLayout(r);

    EXPECT_EQ(r.input.text(InputDataRecord::kLayoutTag, 4), "LBV3");
    EXPECT_EQ(r.vehicle, before.vehicle);
    EXPECT_EQ(r.input.text(InputDataRecord::kCarriedText, 250), before.input.text(InputDataRecord::kCarriedText, 250));
}

TEST(EditorFile, OldLayoutIsBroughtUpToDate)
{
    // Each row gives the style code and orientation before, then the orientation, record kind and
    // code wanted. In the first, 3 * 4 * 5 makes 60 pieces; in the last, type 350 lies in no
    // converted range, so the code stays and the kind is 2.
    struct Case {
        const char* name;
        const char* code;
        int16_t orient, wantOrient, wantKind;
        const char* wantCode;
    } cases[] = {
        {"PiecesFromTheCounts", "020030405", 0, 3, 2, "020030405       060"},
        {"SinglePallet", "200112233", 5, 9, 1, "200010101       001"},
        {"Layered", "202", 0, 3, 4, "202             001"},
        {"ImportLoad", "400", 0, 3, 5, "400             001"},
        {"SlaveLoad", "401", 0, 3, 6, "401             001"},
        {"Unknown", "350", 0, 3, 2, "350"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecords r = sample(1, 0);
        r.input.setText(InputDataRecord::kLayoutTag, 4, "LBV2");
        // A first character other than 0 or 1 makes the upgrade put in its default options.
        r.input.setWizardOptions("9xxxxxxxxxxx");
        // The reference stays valid because the upgrade changes rows in place and does not resize
        // the vector.
        ProductRecord& p = r.products[0];
        p.setText(ProductRecord::kStyleCode, 20, c.code);
        p.setInteger(ProductRecord::kOrientCode, c.orient);
        p.setInteger(ProductRecord::kControlFace, 3);
        p.setInteger(ProductRecord::kPriorityCode, 0);
        p.setInteger(ProductRecord::kSequence, 0);
        p.setInteger(ProductRecord::kStackRestriction, 1);

        UpgradeOldLayout(r);

        EXPECT_EQ(p.styleCode(), std::string(c.wantCode) + std::string(20 - std::string(c.wantCode).size(), ' '));
        EXPECT_EQ(p.integer(ProductRecord::kRecordKind), c.wantKind);
        EXPECT_EQ(p.integer(ProductRecord::kOrientCode), c.wantOrient);
        EXPECT_EQ(p.integer(ProductRecord::kControlFace), 6);
        EXPECT_EQ(p.integer(ProductRecord::kPriorityCode), 1);
        EXPECT_EQ(p.integer(ProductRecord::kSequence), 1);
        EXPECT_EQ(p.integer(ProductRecord::kStackRestriction), 0);
        EXPECT_EQ(p.integer(ProductRecord::kLoadCode), 0);
        EXPECT_EQ(p.text(ProductRecord::kLabel + 4, 4), "    ");
        EXPECT_EQ(p.text(ProductRecord::kFlags, 1), "0");
        EXPECT_EQ(r.input.wizardOptions(), "000130115000");
        EXPECT_EQ(r.vehicle.integer(VehicleRecord::kAvailable), 32000);
        EXPECT_EQ(r.vehicle.text(VehicleRecord::kShortName, 12), r.vehicle.text(VehicleRecord::kDescription, 12));
        EXPECT_EQ(r.input.text(InputDataRecord::kLayoutTag, 4), "LBV3");
    }
}

TEST(EditorFile, ShortFilesAndBadCountsAreRefusedAndLeaveTheRecordsAlone)
{
    LoadRecords source = sample(2, 3);
    const std::vector<uint8_t> whole = WriteEditorFile(source, {});
    // Cuts inside the header, right after it, one byte before the summary ends at 360, after the
    // vehicle, after the product rows and one byte before the end.
    const std::size_t cuts[] = {1, 31, 32, 359, 1773, 1773 + 2 * 248, whole.size() - 1};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        LoadRecords before = sample(1, 1);
        LoadRecords read = before;
        std::string why;

        EXPECT_EQ(ReadEditorFile(std::span(whole).first(cut), read, &why), ReadResult::Refused);

        EXPECT_FALSE(why.empty());
        EXPECT_EQ(read.products, before.products);
        EXPECT_EQ(read.header, before.header);
    }
    std::vector<uint8_t> negative = whole;
    // The product count lies at offset 1026 of the input data; FF FF there reads as -1.
    negative[32 + 328 + 1026] = 0xFF;
    negative[32 + 328 + 1027] = 0xFF;
    LoadRecords read;
    EXPECT_EQ(ReadEditorFile(negative, read), ReadResult::Refused);
    EXPECT_EQ(ReadEditorFile({}, read), ReadResult::Empty);
}

TEST(EditorFile, OtherVersionsAreRefusedAndChangeNothing)
{
    for (int16_t version : {1, 5, -4}) {
        LoadRecords source = sample(1, 0);
        std::vector<uint8_t> bytes = WriteEditorFile(source, {});
        // Both bytes matter for -4, which is stored as FC FF.
        bytes[6] = static_cast<uint8_t>(version);
        bytes[7] = static_cast<uint8_t>(version >> 8);
        LoadRecords read = sample(2, 0);

        EXPECT_EQ(ReadEditorFile(bytes, read), ReadResult::Refused);

        EXPECT_EQ(read.header, sample(2, 0).header);
        EXPECT_EQ(read.products.size(), 2u);
        EXPECT_EQ(read.input, sample(2, 0).input);
    }
}

} // namespace
