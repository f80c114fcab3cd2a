/*
 * Reads hex fixtures and hand-built buffers through ReadRecordFile, checks the fields, and writes
 * the records back through WriteRecordFile to compare sizes or bytes. The parameterized suite
 * takes each file variant through that round trip with its own options, while later tests edit
 * bytes at fixed offsets to make older, shorter or damaged files. The offsets follow from one
 * layout: header 32 bytes, summary 328, input 1130 and vehicle 283, so the product rows start at
 * 1773, followed by the items, the editor state and the later tables. The closing tests cover the
 * old layout's upgrade, the orientation table and the shipped templates.
 */
#include "loadrecords/recordfile.h"

#include "loadrecords/editorfile.h"
#include "loadrecords/numbers.h"
#include "loadrecords/orientation.h"

#include "hexfixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using namespace loadrecords;

// Stored texts have a fixed width and may be padded with NULs, which TrimBlanks alone does not
// remove; cutting first leaves it only blanks to deal with.
std::string textOf(const std::string& stored)
{
    return TrimBlanks(CutAtNul(stored));
}

// Every record of the set, field by field as bytes.
void expectSameRecords(const LoadRecords& a, const LoadRecords& b)
{
    EXPECT_EQ(a.header, b.header);
    EXPECT_EQ(a.summary, b.summary);
    EXPECT_EQ(a.input, b.input);
    EXPECT_EQ(a.vehicle, b.vehicle);
    EXPECT_EQ(a.products, b.products);
    EXPECT_EQ(a.rules, b.rules);
    EXPECT_EQ(a.placed, b.placed);
    EXPECT_EQ(a.sequenced, b.sequenced);
    EXPECT_EQ(a.editorState, b.editorState);
    EXPECT_EQ(a.axles, b.axles);
    EXPECT_EQ(a.sections, b.sections);
    EXPECT_EQ(a.spare, b.spare);
    // Shapes are compared by their number alone, unlike the records above.
    EXPECT_EQ(a.shapes.size(), b.shapes.size());
}

// One file variant: the fixture, the options to read it with, the options that must reproduce it,
// and the checks on its fields. The write options have to name the same row kinds as the file
// holds, or the byte comparison fails even when the fields were read correctly.
struct FixtureCase {
    const char* name;
    const char* file;
    ReadOptions read;
    WriteOptions write;
    std::function<void(const LoadRecords&)> check;
    // googletest calls this to show the parameter in its messages; without it, it would fall back
    // to a dump of the object's bytes.
    friend void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.name; }
};

class RecordFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(RecordFixtures, ReadGivesTheNamedFieldsAndWritingGivesTheSameBytes)
{
    const FixtureCase& c = GetParam();
    const std::vector<uint8_t> bytes = readHexFixture(c.file);
    LoadRecords records;

    ASSERT_TRUE(ReadRecordFile(bytes, records, c.read).read());

    c.check(records);
    // Editor rows carry a colour that has to be handed to the writer from outside. One entry is
    // enough, as the editor fixture has one product.
    std::vector<uint32_t> colours;
    if (c.write.products == ProductRows::Editor)
        colours.push_back(11788021); // the row's colour, which the records do not keep
    // The comparison also covers the bytes that no field check names, such as padding and unused
    // areas, so the reader has to keep them as they were.
    EXPECT_EQ(WriteRecordFile(records, c.write, colours), bytes);
}

const FixtureCase kFixtures[] =
    {
        {"ThreeDigitResultFile", "result-three-digit.hex", kResultFileRead, kResultFileWrite,
         [](const LoadRecords& r) {
    EXPECT_EQ(r.header.text(LoadRecordHeader::kName, 8), "CargoVan");
    EXPECT_EQ(r.summary.itemCount(), 2);
    EXPECT_EQ(r.summary.single(42), 100.0f);
    EXPECT_EQ(textOf(r.input.text(31, 50)), "Test problem");
    EXPECT_EQ(r.input.wizardOptions(), "111130115010");
    EXPECT_EQ(r.vehicle.value(0), 5830.0f);
    EXPECT_EQ(textOf(r.vehicle.text(VehicleRecord::kFileName, 12)), "Box20.LSC");
    ASSERT_EQ(r.products.size(), 1u);
    EXPECT_EQ(r.products[0].single(ProductRecord::kMetric + 12), 10.0f);
    EXPECT_EQ(r.products[0].integer(ProductRecord::kStackRestriction), 9999);
    // Each 24-byte row of this file fills one entry in both tables, so the two have the same
    // length.
    ASSERT_EQ(r.sequenced.size(), 2u);
    ASSERT_EQ(r.placed.size(), 2u);
    EXPECT_EQ(r.sequenced[1].integer(PlacedItemRecord::kStop), 1);
    EXPECT_EQ(r.placed[1].longAt(PlacedItem::kX), 4000);
    EXPECT_EQ(r.placed[1].integer(PlacedItem::kOrientation), 5);
    EXPECT_EQ(r.axles.value(2), 11560.0f);
    EXPECT_EQ(r.rules[0].integer(ProductRuleRecord::kLoadingRule), 1);
    EXPECT_EQ(r.shapes.size(), 1u);
         }},
        {"TwoDigitResultFile",
         "result-two-digit.hex",
         kOldResultFileRead,
         {ProductRows::Standard, ItemRows::Plain, false},
         [](const LoadRecords& r) {
    ASSERT_EQ(r.placed.size(), 1u);
    // Plain 20-byte rows fill only the placed table.
    EXPECT_TRUE(r.sequenced.empty());
    EXPECT_EQ(r.placed[0].integer(PlacedItem::kOrientation), 13);
    EXPECT_EQ(r.placed[0].longAt(PlacedItem::kZ), 30000);
    EXPECT_TRUE(r.shapes.empty());
         }},
                  {"VehicleFile", "vehicle.hex", kVehicleFileRead, kVehicleFileWrite,
                   [](const LoadRecords& r) {
    EXPECT_EQ(r.header.text(LoadRecordHeader::kKind, 6), "LSC   ");
    EXPECT_EQ(textOf(r.vehicle.text(VehicleRecord::kDescription, 25)), "Trailer 13.6 m");
    EXPECT_EQ(r.vehicle.value(14), 13600.0f);
    EXPECT_EQ(r.vehicle.value(13), 10000.0f);
    EXPECT_EQ(r.products.size(), 1u); // at least one row
    EXPECT_EQ(r.axles.value(9), 5000.0f);
    EXPECT_EQ(r.sections.value(2), 9066.0f);
                   }},
    {"LoadEditorFile",
     "editor.hex",
     kCalcFileRead,
     {ProductRows::Editor, ItemRows::Plain, false},
     [](const LoadRecords& r) {
    ASSERT_EQ(r.products.size(), 1u);
    EXPECT_EQ(r.products[0].integer(ProductRecord::kQuantity), 5);
    EXPECT_EQ(textOf(r.products[0].text(ProductRecord::kDescription, 25)), "1");
    EXPECT_EQ(r.vehicle.integer(VehicleRecord::kAvailable), 5000);
    EXPECT_EQ(r.placed[0].longAt(PlacedItem::kX), 12345);
    // The table gives 4 for code 15 alone, so this also fixes the code stored in the file.
    EXPECT_EQ(MapOrientationToKernel(r.placed[0].integer(PlacedItem::kOrientation)), 4);
     }},
    {"KcfLoadFile",
     "kcf.hex",
     kInputFileRead,
     {ProductRows::Standard, ItemRows::Plain, false},
     [](const LoadRecords& r) {
    // 2019 is 1773 + 246, the first byte after a single standard product row, which is where the
    // items would begin.
    EXPECT_EQ(r.header.integer(LoadRecordHeader::kOffsets + 8), 2019);
    EXPECT_EQ(r.summary.text(12, 3), "KCF");
    EXPECT_EQ(textOf(r.input.text(1030, 12)), "Container");
    EXPECT_EQ(r.input.single(1124), 1.0f);
    EXPECT_EQ(r.summary.itemCount(), 0);
    EXPECT_TRUE(r.placed.empty());
     }},
    };
// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Variants, RecordFixtures, testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordFile, SizeFollowsTheCountsWithBothProductAndBothItemSizes)
{
    // Without rows the fixed records remain: 1773 bytes up to the end of the vehicle, then 38 +
    // 138 + 54 + 280 = 510 for the state, axles, sections and spare table.
    EXPECT_EQ(RecordFileSize(4, 0, 0, ProductRows::Standard, ItemRows::Plain), 2283u);
    for (ProductRows products : {ProductRows::Standard, ProductRows::Editor}) {
        for (ItemRows items : {ItemRows::Plain, ItemRows::Sequenced}) {
            for (int16_t n : {0, 1, 3}) {
                for (int16_t m : {0, 2}) {
                    // Only the counts are set and the tables stay empty, so the expected size
                    // holds only if the writer goes by the counts and fills in the absent rows.
                    LoadRecords r;
                    r.input.setInteger(InputDataRecord::kProductCount, n);
                    r.summary.setInteger(LoadSummary::kItemCount, m);
                    const std::size_t p = products == ProductRows::Editor ? 248 : 246;
                    const std::size_t i = items == ItemRows::Sequenced ? 24 : 20;

                    const std::size_t size = WriteRecordFile(r, {products, items, false}).size();

                    // Each product adds its row and also a rule row of 124 bytes. For three editor
                    // rows and two sequenced items this is 2283 + 3 * 248 + 2 * 24 + 3 * 124 =
                    // 3447.
                    EXPECT_EQ(size, 32 + 328 + 1130 + 283 + n * p + m * i + 38 + 138 + 54 + 280 + n * 124u);
                    EXPECT_EQ(size, RecordFileSize(4, n, m, products, items));
                }
            }
        }
    }
}

TEST(RecordFile, VehicleFilesAreWrittenWithoutProductsOrItems)
{
    LoadRecords r;
    r.input.setInteger(InputDataRecord::kProductCount, 3);
    r.summary.setInteger(LoadSummary::kItemCount, 4);
    // The value marks the start of the state record, so that its place in the output can be found
    // below.
    r.editorState.setInteger(0, 7);

    const std::vector<uint8_t> bytes = WriteRecordFile(r, kVehicleFileWrite);

    ASSERT_EQ(bytes.size(), 2283u);
    // No product or item rows are written in spite of the counts, so the state record comes
    // directly after the vehicle, at 1773.
    EXPECT_EQ(bytes[1773], 7);
}

// A version-2 or 3 file, from a version-4 one by hand: the version, the product
// numbers into the summary, the rules and spare (and for version 2 the axles and
// sections) cut away.
std::vector<uint8_t> olderVersion(std::vector<uint8_t> v4, int16_t version, std::size_t n, std::size_t itemBytes)
{
    v4[6] = static_cast<uint8_t>(version);
    for (std::size_t i = 0; i < n; ++i) {
        // The summary starts at 32 and its product numbers at 128 within it, two bytes for each
        // product.
        v4[32 + 128 + 2 * i] = static_cast<uint8_t>(40 + i);
        // The number in the row itself is cleared, so that a 40 found there after reading can only
        // have come from the summary.
        v4[1773 + 246 * i] = 0;
    }
    // For one product and 48 item bytes the state starts at 2067. A version 2 file then ends at
    // 2105, and a version 3 file at 2297 with the axles and sections.
    const std::size_t state = 1773 + 246 * n + itemBytes;
    v4.resize(state + 38 + (version == 3 ? 138 + 54 : 0));
    return v4;
}

TEST(RecordFile, OlderVersionsMoveTheProductNumbersAndGainEmptyRecordsWhenWrittenAgain)
{
    const std::vector<uint8_t> v4 = readHexFixture("result-three-digit.hex");
    for (int16_t version : {2, 3}) {
        SCOPED_TRACE(version);
        LoadRecords r;

        // The 48 bytes are the fixture's two items of 24 bytes each.
        ASSERT_TRUE(ReadRecordFile(olderVersion(v4, version, 1, 48), r, kResultFileRead).read());

        EXPECT_EQ(r.products[0].integer(ProductRecord::kNumber), 40);
        // The number is moved, not copied: its place in the summary reads 0 afterwards.
        EXPECT_EQ(r.summary.integer(LoadSummary::kPerProduct), 0);
        EXPECT_EQ(r.rules.size(), 1u);
        // The text areas of the added records come out as blanks, not as NULs.
        EXPECT_EQ(r.rules[0].text(ProductRuleRecord::kFirstText, 90), std::string(90, ' '));
        EXPECT_EQ(r.spare.text(0, 60), std::string(60, ' '));
        // Version 2 has no axles or sections, so their counts read 0; version 3 brings its own,
        // and they keep the 2 from the fixture.
        EXPECT_EQ(r.axles.integer(AxleRecord::kCount), version == 2 ? 0 : 2);
        EXPECT_EQ(r.sections.integer(2), version == 2 ? 0 : 2);
        const std::vector<uint8_t> again = WriteRecordFile(r, kResultFileWrite);
        // Whatever version was read, the writer produces version 4 with all its tables, so the
        // size is that of the uncut fixture.
        EXPECT_EQ(again.size(), v4.size());
        EXPECT_EQ(again[6], 4);
    }
}

TEST(RecordFile, EmptyCountsAndTextsAreReadAsTheFileHasThem)
{
    std::vector<uint8_t> bytes = readHexFixture("result-three-digit.hex");
    // M = 0: the state record follows the product; the item tables stay.
    std::vector<uint8_t> noItems = bytes;
    noItems[52] = 0;
    // The items lie between 1773 + 246 = 2019 and 2019 + 2 * 24 = 2067.
    noItems.erase(noItems.begin() + 2019, noItems.begin() + 2067);
    noItems[2019] = 9; // the state record's first byte
    LoadRecords r;
    // The tables get a size before the read, because a zero count leaves them alone instead of
    // emptying them. After a read the number of items is therefore itemCount(), not the size of
    // the table.
    r.placed.resize(3);
    r.sequenced.resize(3);
    ASSERT_TRUE(ReadRecordFile(noItems, r, kResultFileRead).read());
    EXPECT_EQ(r.placed.size(), 3u);
    EXPECT_EQ(r.sequenced.size(), 3u);
    EXPECT_EQ(r.editorState.integer(0), 9);

    // N = 0: the items follow the vehicle; the product table stays.
    std::vector<uint8_t> noProducts = bytes;
    noProducts[1386] = 0;
    // The rule row at the end goes first. Removing the product row before it would move everything
    // behind it down by 246 bytes, and 2577 would no longer be the start of the rules.
    noProducts.erase(noProducts.begin() + 2577, noProducts.end());
    noProducts.erase(noProducts.begin() + 1773, noProducts.begin() + 2019);
    LoadRecords s;
    s.products.resize(2);
    ASSERT_TRUE(ReadRecordFile(noProducts, s, kResultFileRead).read());
    EXPECT_EQ(s.products.size(), 2u);
    EXPECT_EQ(s.placed[1].longAt(PlacedItem::kX), 4000);

    // A NUL-padded text: whole where it is not cut, up to the NUL where it is.
    const std::string name = r.input.text(31, 50);
    // text() returns the full stored width: 12 characters, then a NUL at index 12 and the rest of
    // the 50. TrimBlanks leaves the NULs standing, CutAtNul ends at the first one.
    EXPECT_EQ(name.size(), 50u);
    EXPECT_EQ(name.substr(12, 1), std::string(1, '\0'));
    EXPECT_NE(TrimBlanks(name), "Test problem");
    EXPECT_EQ(CutAtNul(name), "Test problem");
}

TEST(RecordFile, RefusedFilesLeaveEveryRecordAsItWas)
{
    const std::vector<uint8_t> whole = readHexFixture("result-three-digit.hex");
    // The records start with contents of their own, so that a refused read which clears, resizes
    // or partly fills them would show up in the comparison.
    LoadRecords before;
    before.products.resize(2);
    before.products[1].setText(ProductRecord::kName, 12, "Kept");
    before.placed.resize(1);
    before.vehicle.setValue(0, 123.0f);
    before.summary.setInteger(LoadSummary::kPerProduct, 5);

    auto expectRefused = [&before](std::span<const uint8_t> bytes, const ReadOptions& options) {
        // Each attempt works on a fresh copy, so one failing case cannot spoil the next.
        LoadRecords r = before;
        const ReadOutcome outcome = ReadRecordFile(bytes, r, options);
        EXPECT_EQ(outcome.status, ReadStatus::Refused);
        EXPECT_FALSE(outcome.error.empty());
        expectSameRecords(r, before);
    };
    // Starts at 1, because a file of no bytes is reported as Empty and not as Refused.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        expectRefused(std::span(whole).first(cut), kResultFileRead);
        // The limit is 2003 bytes: everything through the vehicle, then the state, axles and
        // sections, with no product or item rows counted. Longer cuts are not tried with this
        // reader.
        if (cut < 1773 + 38 + 138 + 54) // what the vehicle reader takes
            expectRefused(std::span(whole).first(cut), kTruckRecordRead);
    }
    // Each change puts one 16-bit value, low byte first, into an otherwise good file; -2 becomes
    // FE FF. The fixture has one product and two items, so counts of 2 and 3 ask for one row more
    // than the bytes can supply.
    struct Change {
        const char* name;
        std::size_t at;
        int16_t value;
    } changes[] = {{"VersionOne", 6, 1},
                   {"VersionFive", 6, 5},
                   {"NegativeProducts", 1386, -1},
                   {"NegativeItems", 52, -2},
                   {"MoreProductsThanTheFileHolds", 1386, 2},
                   {"MoreItemsThanTheFileHolds", 52, 3}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = whole;
        bytes[c.at] = static_cast<uint8_t>(c.value);
        bytes[c.at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(c.value) >> 8);
        expectRefused(bytes, kResultFileRead);
        // The vehicle reader has to refuse the same changes, so it checks both counts although it
        // is meant for files without rows.
        expectRefused(bytes, kVehicleFileRead);
    }
    LoadRecords r = before;
    EXPECT_EQ(ReadRecordFile({}, r, kResultFileRead).status, ReadStatus::Empty);
    expectSameRecords(r, before);
    // A path that cannot be opened gives the same status as a file without bytes.
    EXPECT_EQ(ReadRecordFileAt("/nonexistent/CargoVan.C001", r, kResultFileRead).status, ReadStatus::Empty);
}

TEST(RecordFile, ProductCountsAbove200AreReadWhole)
{
    LoadRecords big;
    big.input.setInteger(InputDataRecord::kProductCount, 250);
    // The file gets the library's own tag, so it is marked as the current layout and not as one to
    // be upgraded.
    big.input.setText(InputDataRecord::kLayoutTag, 4, kLayoutTag);
    const std::vector<uint8_t> bytes = WriteRecordFile(big, {});
    LoadRecords r;

    ASSERT_TRUE(ReadRecordFile(bytes, r, kInputFileRead).read());

    EXPECT_EQ(r.products.size(), 250u);
    // The products table was left empty before writing, yet the last row comes back with number
    // 250, so the numbering does not depend on the caller.
    EXPECT_EQ(r.products[249].integer(ProductRecord::kNumber), 250);
}

TEST(RecordFile, TheTruckRecordReaderTakesTheVehicleAndDropsTheInput)
{
    const std::vector<uint8_t> bytes = readHexFixture("vehicle.hex");
    LoadRecords r;
    // A tag that the file does not contain makes it visible if the reader overwrites the input
    // record.
    r.input.setText(InputDataRecord::kLayoutTag, 4, "MINE");
    r.products.resize(3);

    ASSERT_TRUE(ReadRecordFile(bytes, r, kTruckRecordRead).read());

    EXPECT_EQ(r.input.text(InputDataRecord::kLayoutTag, 4), "MINE");
    // The table keeps the size it had before the read, so this reader leaves the products alone
    // too.
    EXPECT_EQ(r.products.size(), 3u);
    EXPECT_EQ(r.vehicle.value(0), 13600.0f);
    EXPECT_EQ(r.vehicle.integer(VehicleRecord::kAvailable), 32000);
    EXPECT_EQ(r.sections.value(1), 4534.0f);
}

TEST(OldLayout, TheTwoOrientationRulesAndTheOtherFields)
{
    // One product before and after the upgrade. Under Convert an orientation of 3 stays 3, while
    // ConvertZeroOnly turns it into 9; the cases with 0 become 3. A stack value of 1 becomes 0 and
    // 7 becomes 9999. The record kind follows the first three digits of the code: 200 gives 1, 304
    // gives 4, 400 gives 5, 401 gives 6, and the other codes here give 2.
    struct Case {
        const char* name;
        OldLayout rule;
        const char* code;
        int16_t orient, stack, wantOrient, wantKind, wantStack;
        const char* wantCode;
    } cases[] = {
        {"ThreeStaysUprightInResultFiles", OldLayout::Convert, "100020304", 3, 1, 3, 2, 0, "100020304       024"},
        {"ThreeTurnsInInputFiles", OldLayout::ConvertZeroOnly, "100020304", 3, 1, 9, 2, 0, "100020304       024"},
        {"ZeroIsUprightForBoth", OldLayout::Convert, "199", 0, 7, 3, 2, 9999, "199             000"},
        {"Type200", OldLayout::Convert, "200", 5, 1, 9, 1, 0, "200010101       001"},
        {"Type304", OldLayout::Convert, "304", 0, 1, 3, 4, 0, "304             001"},
        {"Type400", OldLayout::Convert, "400", 0, 1, 3, 5, 0, "400             001"},
        {"Type401", OldLayout::Convert, "401", 0, 1, 3, 6, 0, "401             001"},
        {"Type305KeepsItsCode", OldLayout::Convert, "305", 0, 1, 3, 2, 0, "305"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecords r;
        r.input.setInteger(InputDataRecord::kProductCount, 1);
        r.input.setWizardOptions("210130115000");
        r.products.resize(1);
        ProductRecord& p = r.products[0];
        p.setText(ProductRecord::kStyleCode, 20, c.code);
        p.setInteger(ProductRecord::kOrientCode, c.orient);
        p.setInteger(ProductRecord::kStackRestriction, c.stack);
        p.setInteger(ProductRecord::kControlFace, 3);

        UpgradeOldLayout(r, c.rule);

        std::string want = c.wantCode;
        // The stored code is blank-filled to 20 characters, so the shorter expected texts are
        // padded to match.
        want.resize(20, ' ');
        EXPECT_EQ(p.styleCode(), want);
        EXPECT_EQ(p.integer(ProductRecord::kOrientCode), c.wantOrient);
        EXPECT_EQ(p.integer(ProductRecord::kRecordKind), c.wantKind);
        EXPECT_EQ(p.integer(ProductRecord::kStackRestriction), c.wantStack);
        // The control face goes from 3 to 6 in each case, whatever the code or rule.
        EXPECT_EQ(p.integer(ProductRecord::kControlFace), 6);
        EXPECT_EQ(p.integer(ProductRecord::kPriorityCode), 1);
        EXPECT_EQ(p.integer(ProductRecord::kSequence), 1);
        // The first two characters of the wizard options are reset to 0, and the other ten stay as
        // they were.
        EXPECT_EQ(r.input.wizardOptions(), "000130115000");
    }
}

TEST(OldLayout, AVehicleFileOnlyGetsItsTag)
{
    std::vector<uint8_t> bytes = readHexFixture("vehicle.hex");
    // The input record starts at 360 and its tag at 2 within it, so 365 is the tag's fourth
    // character.
    bytes[362 + 3] = '2'; // "LBV2"
    LoadRecords r;

    ASSERT_TRUE(ReadRecordFile(bytes, r, kVehicleFileRead).read());

    bytes[362 + 3] = '3';
    // Only the tag's last character may differ from the file that was read. Any other change made
    // by the upgrade would break this comparison.
    EXPECT_EQ(WriteRecordFile(r, kVehicleFileWrite), bytes);
}

TEST(Orientation, TheTableMapsEveryCodeAndBack)
{
    EXPECT_EQ(MapOrientationToKernel(1), 0);
    // Codes outside 1 to 24 give the same 0 as code 1, so a result of 0 does not tell a caller
    // that the code was invalid.
    for (int16_t outside : {0, -1, 25, 32767})
        EXPECT_EQ(MapOrientationToKernel(outside), 0);
    EXPECT_EQ(MapOrientationToKernel(5), 12);
    EXPECT_EQ(MapOrientationToKernel(15), 4);
    EXPECT_EQ(MapOrientationToKernel(20), 9);
    EXPECT_EQ(MapOrientationToKernel(24), 23);
    // One flag for each kernel value from 0 to 23. If 24 codes never meet a flag that is already
    // set, each value is used exactly once and the mapping can be reversed.
    std::vector<bool> seen(24);
    for (int16_t code = 1; code <= 24; ++code) {
        const int16_t kernel = MapOrientationToKernel(code);
        EXPECT_FALSE(seen[static_cast<std::size_t>(kernel)]);
        seen[static_cast<std::size_t>(kernel)] = true;
        EXPECT_EQ(MapKernelToOrientation(kernel), code);
    }
}

} // namespace

namespace {

TEST(UnitTemplates, TheShippedTemplatesHoldOnlyTheirLayout)
{
    for (const char* name : {"Templscm", "Templsce"}) {
        SCOPED_TRACE(name);
        // The expected file is built from zeros, so any byte not set below must be zero in the
        // shipped template as well.
        std::vector<uint8_t> expected(2283, 0);
        auto put16 = [&expected](std::size_t at, int16_t v) {
            expected[at] = static_cast<uint8_t>(v);
            expected[at + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
        };
        const std::string kind = "LSC   ", tag = "LB";
        std::copy(kind.begin(), kind.end(), expected.begin());
        put16(6, 4);
        std::copy(tag.begin(), tag.end(), expected.begin() + 8);
        // Both names have exactly eight characters, which fill the header from 10 up to the
        // offsets at 18.
        std::copy(name, name + 8, expected.begin() + 10);
        // Seven 16-bit words from 18 to 31 complete the 32-byte header: the starts of the summary,
        // input, vehicle and product areas, a 0, then the row sizes 246 and 20.
        const int16_t offsets[] = {32, 360, 1490, 1773, 0, 246, 20};
        for (std::size_t i = 0; i < 7; ++i)
            put16(18 + 2 * i, offsets[i]);
        // The summary, input and vehicle records each begin with their own length.
        put16(32, 328);
        put16(360, 1130);
        put16(1490, 283);
        // Without the variable the path is taken from the current directory. A template that is
        // not found gives an empty vector, so the test fails instead of passing unnoticed.
        const char* source = std::getenv("CV_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/data/site/system/" + name + ".ls$", std::ios::binary);
        const std::vector<uint8_t> shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

        EXPECT_EQ(shipped, expected);
    }
}

} // namespace
