/*
 * Builds interchange files from a fixture, reads them into a CLoadModel, and examines the model or
 * the bytes of a fresh save. The round-trip checks work at fixed offsets: the fixed records take
 * 1773 bytes, each product 248, each item 20, and the trailing records follow, so a change of
 * layout has to be carried into these numbers. Items are compared as sorted keys, which leaves a
 * save free to order them its own way. The refusal tests check that a failed read puts the model
 * back to a fresh state and that a refused save gives its reason.
 */
#include "loadedit/loadfile.h"

#include "filefixture.h"
#include "loadedit/blocklists.h"
#include "loadedit/loaddump.h"
#include "loadedit/settings.h"
#include "testsupport/scratchfolder.h"

#include <loadrecords/recordfile.h>
#include <platform/files.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

using namespace loadedit;
using loadedit::testing::buildFile;
using loadedit::testing::FileFixture;
using loadedit::testing::FileLayout;
using loadedit::testing::FixtureItem;
using loadedit::testing::FixtureProduct;
using testsupport::ScratchFolder;

// The editor settings are shared by the whole process and some tests change them, so they are
// reset on both sides of each test. Without that, a forced unit or a label length would leak into
// the next test.
class LoadFile : public ::testing::Test {
protected:
    void SetUp() override { resetEditorSettingsForTests(); }
    void TearDown() override { resetEditorSettingsForTests(); }

    // Two products, three items: two of product 1 side by side (they merge), one of 2.
    static FileFixture twoProducts(int16_t version)
    {
        // The second product has its own size and weight (5 kg against 10 kg), so a mix-up of the
        // two shows in the totals as well as in the item counts. Group 7 and orientation 2 are
        // there to be carried through a save.
        FileFixture f;
        f.version = version;
        f.products = {FixtureProduct{}, FixtureProduct{"CRATE", "000", 200, 100, 50, 5, 10, 2, "", "CR"}};
        f.items = {{1, 7, 1, 0, 0, 0}, {1, 7, 1, 1000, 0, 0}, {2, 0, 2, 5000, 2000, 0}};
        return f;
    }
};

using ItemKey = std::tuple<int16_t, int16_t, int16_t, int32_t, int32_t, int32_t>;

// Reads count item records of 20 bytes (four two-byte integers and three four-byte longs) starting
// at offset at. The keys come back sorted so that two files compare equal whatever their item
// order. The item number is left out of the key because a save numbers items afresh; numbers
// receives them in file order, unaffected by the sort.
std::vector<ItemKey> itemsOf(const std::vector<uint8_t>& file, std::size_t at, std::size_t count,
                             std::vector<int16_t>* numbers = nullptr)
{
    std::vector<ItemKey> keys;
    platform::RecordReader in(std::span<const uint8_t>(file).subspan(at, 20 * count));
    for (std::size_t i = 0; i < count; ++i) {
        // Each declarator is a full expression, so the fields are read in this order. Passing the
        // reads straight to emplace_back as arguments would leave their order to the compiler.
        const int16_t number = in.getInteger(), product = in.getInteger(), group = in.getInteger(),
                      orientation = in.getInteger();
        const int32_t x = in.getLong(), y = in.getLong(), z = in.getLong();
        keys.emplace_back(product, group, orientation, x, y, z);
        if (numbers)
            numbers->push_back(number);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. After a
// failed save the caller therefore still gets the bytes, which may be too few for its offsets.
std::vector<uint8_t> saved(CLoadModel& load)
{
    WriteResult written = WriteLoadFile(load);
    EXPECT_TRUE(written.error.empty()) << written.error;
    return written.bytes;
}

// The bounds are asserted first, so a short file fails with its name instead of being read past
// its end. A fatal failure leaves only this helper; the calling test runs on. The byte reported
// counts from the start of the range, not of the file.
void expectSameRange(const std::vector<uint8_t>& a, std::size_t aAt, const std::vector<uint8_t>& b, std::size_t bAt,
                     std::size_t n, const char* what)
{
    ASSERT_LE(aAt + n, a.size()) << what;
    ASSERT_LE(bAt + n, b.size()) << what;
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(a[aAt + i], b[bAt + i]) << what << " byte " << i;
}

// The figures a save works out afresh: the summary's efficiency, size, weight and
// centre of gravity; for a vehicle load the axle weights with the positions in
// inches, the section weights with the boundaries in inches.
struct Rewritten {
    std::size_t at, size;
};
// Offsets count from the start of the summary record, which stands at byte 32. The 56 bytes from
// 72 are fourteen singles: seven metric figures, then the same seven in English units from 100.
constexpr Rewritten kSummaryFigures[] = {{42, 4}, {72, 56}};
// The 16 bytes at 18 are the four axle weights in kilograms. The 32 bytes at 70 are four positions
// in inches and then, from 86, the four weights in pounds.
constexpr Rewritten kAxleFigures[] = {{18, 16}, {70, 32}};
// Eight singles: three weights in kilograms at 22, two boundaries in inches at 34 and three
// weights in pounds at 42.
constexpr Rewritten kSectionFigures[] = {{22, 32}};

// Copies the recomputed fields from the output into the expected bytes, so that the comparison
// that follows passes over them; their values need checks of their own. The record offset applies
// to both vectors, which must start at the same place in the file. Only expected is
// bounds-checked, so out must be at least as long.
void takeRewritten(std::vector<uint8_t>& expected, const std::vector<uint8_t>& out, std::size_t record,
                   std::span<const Rewritten> fields)
{
    for (const Rewritten& f : fields)
        for (std::size_t i = 0; i < f.size && record + f.at + i < expected.size(); ++i)
            expected[record + f.at + i] = out[record + f.at + i];
}

TEST_F(LoadFile, EveryCarriedByteComesBackAndOnlyTheRewrittenFieldsChange)
{
    // Kind 4 is the vehicle load, whose axle and section weights a save recomputes. Kind 1 shows
    // that the same records otherwise pass through untouched.
    for (const char kind : {'1', '4'}) {
        for (int16_t version = 1; version <= 4; ++version) {
            SCOPED_TRACE(std::string("kind ") + kind + ", version " + std::to_string(version));
            FileFixture fixture = twoProducts(version);
            fixture.kindChar = kind;
            FileLayout layout;
            const std::vector<uint8_t> file = buildFile(fixture, &layout);
            CLoadModel load;
            // An ArchiveError tests true when the read failed, so ASSERT_FALSE here means that the
            // file was accepted.
            ASSERT_FALSE(ReadLoadFile(load, file));

            const std::vector<uint8_t> out = saved(load);

            ASSERT_EQ(out.size(), loadrecords::RecordFileSize(4, 2, 3, loadrecords::ProductRows::Editor,
                                                              loadrecords::ItemRows::Plain));
            // The same size spelled out as 2283 + 744 + 60 = 3087 bytes, so that a change in the
            // library's own formula cannot go unnoticed.
            ASSERT_EQ(out.size(), 2283u + 372u * 2 + 20u * 3);
            std::vector<uint8_t> expected(file.begin(), file.begin() + std::ptrdiff_t(layout.items));
            // Integers are stored low byte first. Whatever version was read, a save writes version
            // 4.
            expected[6] = 4, expected[7] = 0; // version
            expected[32 + 62] = 1, expected[32 + 63] = 0; // written on every save
            expected[1773] = 2, expected[1774] = 0; // items of product 1
            expected[1773 + 248] = 1, expected[1773 + 249] = 0; // of product 2
            takeRewritten(expected, out, 32, kSummaryFigures);
            expectSameRange(out, 0, expected, 0, expected.size(), "records before the items");
            EXPECT_FLOAT_EQ(platform::RecordReader(std::span<const uint8_t>(out).subspan(32 + 84, 4)).getSingle(),
                            25) << "the weight of 2 x 10 kg and 1 x 5 kg";
            // The numbers are checked apart from the keys: in any order they must be exactly 1 to
            // 3, with no gap or duplicate.
            std::vector<int16_t> numbers;
            EXPECT_EQ(itemsOf(out, layout.items, 3, &numbers), itemsOf(file, layout.items, 3));
            std::sort(numbers.begin(), numbers.end());
            EXPECT_EQ(numbers, (std::vector<int16_t>{1, 2, 3}));
            const std::size_t tail = layout.items + 60;
            std::vector<uint8_t> expectedTail(file.begin() + std::ptrdiff_t(tail), file.end());
            expectedTail.resize(out.size() - tail, 0); // absent trailing records are written as zeros
            if (kind == '4') {
                // The tail is copied out so that both vectors start at the first trailing record
                // and share the offsets below: the axle record follows a 38-byte record, and the
                // section record follows the 138 bytes of the axle record.
                std::vector<uint8_t> outTail(out.begin() + std::ptrdiff_t(tail), out.end());
                takeRewritten(expectedTail, outTail, 38, kAxleFigures);
                takeRewritten(expectedTail, outTail, 38 + 138, kSectionFigures);
            }
            expectSameRange(out, tail, expectedTail, 0, expectedTail.size(), "trailing records");
        }
    }
}

TEST_F(LoadFile, AVersionFourFileMeasuresByItsCounts)
{
    for (int n : {0, 1, 3}) {
        for (int m : {0, 2}) {
            FileFixture f;
            f.products.assign(std::size_t(n), FixtureProduct{});
            // Without products there must be no items either: items naming a product the file
            // lacks are dropped on reading, and the size expected below would then count items
            // that were never saved.
            for (int i = 0; i < (n > 0 ? m : 0); ++i)
                f.items.push_back({1, 0, 1, 3000 * i, 0, 0});
            CLoadModel load;
            ASSERT_FALSE(ReadLoadFile(load, buildFile(f)));

            EXPECT_EQ(saved(load).size(), 2283u + 372u * std::size_t(n) + 20u * f.items.size()) << n << " " << m;
        }
    }
}

TEST_F(LoadFile, ItemsAreSnappedDownToTheScaleAndProductZeroIsDropped)
{
    FileFixture f;
    // Snapping at scale 10 goes toward minus infinity, not toward zero: 15 becomes 10, 3009
    // becomes 3000, and -5 becomes -10. A plain integer division would turn the -5 into 0.
    f.items = {{1, 0, 1, 15, -5, 0}, {0, 0, 1, 5000, 0, 0}, {1, 0, 1, 3009, 0, 0}};
    FileLayout layout;
    CLoadModel load;
    ASSERT_FALSE(ReadLoadFile(load, buildFile(f, &layout)));

    const std::vector<uint8_t> out = saved(load);

    EXPECT_EQ(out.size(), 2283u + 372u + 40u);
    // The summary's item count, put together from its two bytes. It must be the count after the
    // drop, 2, not the 3 of the file read.
    EXPECT_EQ(int16_t(out[32 + 20] | out[32 + 21] << 8), 2);
    EXPECT_EQ(itemsOf(out, layout.items, 2),
              (std::vector<ItemKey>{{1, 0, 1, 10, -10, 0}, {1, 0, 1, 3000, 0, 0}}));
}

TEST_F(LoadFile, LayersAreWrittenOnTheHeightsOfTheLayersBelowAndCarryTheirPadBits)
{
    CLoadModel load;
    ASSERT_FALSE(ReadLoadFile(load, buildFile(FileFixture{})));
    // Nine layers are needed because the pad flags are packed eight to a byte; the ninth is the
    // first to need the second byte.
    for (int l = 1; l <= 9; ++l) {
        if (std::size_t(l) >= load.layers.size())
            load.layers.push_back(std::make_unique<CLayer>());
        auto b = std::make_unique<CItemBlock>();
        b->productNumber = 1;
        b->orientation = 1;
        // A plain pointer into load.products, which keeps ownership; the block must not outlive
        // that product.
        b->innerType = load.products[0].get();
        load.layers[std::size_t(l)]->blocks.push_back(std::move(b));
    }
    load.layers[1]->LayerPad = 1;
    load.layers[9]->LayerPad = 1;

    const std::vector<uint8_t> out = saved(load);

    const std::size_t items = 1773 + 248;
    std::vector<ItemKey> expected;
    for (int l = 0; l < 9; ++l)
        expected.emplace_back(1, 0, 1, 0, 0, 1000 * l); // 100 mm high each, at scale 10
    EXPECT_EQ(itemsOf(out, items, 9), expected);
    const std::size_t state = items + 9 * 20;
    // Layer l sets bit (l - 1) % 8 of byte 7 + (l - 1) / 8 in the state record: layer 1 gives bit
    // 0 of byte 7, and layer 9 gives bit 0 of byte 8.
    EXPECT_EQ(out[state + 7], 0x01);
    EXPECT_EQ(out[state + 8], 0x01);
    EXPECT_EQ(out[state + 9], 0x00);
}

TEST_F(LoadFile, TheFileSetsKindUnitsLabelsAndView)
{
    ScratchFolder folder;
    struct Row {
        const char* name;
        std::string kindText;
        char kindChar;
        char units;
        bool forceEnglish, forceMetric;
        const char* settings;
        int kind, english, labels;
    };
    // A digit in the kind character overrules the three-letter text, and a blank one leaves the
    // text to decide; an unknown text gives kind 0. The force switches overrule the units letter,
    // and metric wins when both are set. A label length of 12 comes out as 8, while 0 or a missing
    // entry gives 4.
    const Row rows[] = {
        {"PlainMetric", "DPC", ' ', 'M', false, false, "", 1, 0, 4},
        {"KindCharacterWins", "DPL", '3', 'M', false, false, "", 3, 0, 4},
        {"EnglishLetter", "LSU", ' ', 'E', false, false, "LabelLength=12\r\n", 3, 1, 8},
        {"BothSwitchesGiveMetric", "DPC", '1', 'E', true, true, "LabelLength=2\r\n", 1, 0, 2},
        {"ForcedEnglish", "XXX", ' ', 'M', true, false, "LabelLength=0\r\n", 0, 1, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Has to be written before the read, which takes the label length from this profile. Each
        // row overwrites the same file, so no entry survives from the row before.
        folder.write("zqsetup.ini", std::string("[Settings]\r\n") + row.settings);
        editorSettings().ProfileFilePath = folder.file("zqsetup.ini");
        editorSettings().ForceEnglish = row.forceEnglish;
        editorSettings().ForceMetric = row.forceMetric;
        FileFixture f;
        f.kindText = row.kindText;
        f.kindChar = row.kindChar;
        f.unitsLetter = row.units;
        CLoadModel load;

        ASSERT_FALSE(ReadLoadFile(load, buildFile(f)));

        EXPECT_EQ(load.loadKind, row.kind);
        EXPECT_EQ(load.englishFlag, row.english);
        EXPECT_EQ(load.labelLength, row.labels);
        EXPECT_EQ(load.gridIncrement, row.english ? 914 : 1000);
    }
}

TEST_F(LoadFile, AVehicleLoadIsSeenAtTenDegreesWithoutABase)
{
    FileFixture f;
    f.kindText = "LSC";
    f.kindChar = '4';
    f.vehicleType = 1;
    CLoadModel load;

    ASSERT_FALSE(ReadLoadFile(load, buildFile(f)));

    // The tolerance of 1e-12 holds only with this rounded pi. A full-precision pi would move the
    // angle by about 2e-8 and fail the check.
    EXPECT_NEAR(load.angle1, 10 * 3.141593 / 180, 1e-12);
    EXPECT_NEAR(load.angle2, 10 * 3.141593 / 180, 1e-12);
    EXPECT_TRUE(load.layers[0]->blocks.empty());
    EXPECT_EQ(load.topCapsAvailable, 0);
}

TEST_F(LoadFile, APlainBaseStandsInLayerZeroMovedByAPositiveOverhang)
{
    FileFixture f;
    f.vehicleType = 1;
    f.baseLength = 1200, f.baseWidth = 800;
    f.overhangLength = 20, f.overhangWidth = -30;
    f.items = {{1, 0, 1, 0, 0, 0}};
    CLoadModel load;

    ASSERT_FALSE(ReadLoadFile(load, buildFile(f)));

    ASSERT_EQ(load.layers[0]->blocks.size(), 1u);
    const CItemBlock& base = *load.layers[0]->blocks[0];
    EXPECT_EQ(base.x, 200);
    EXPECT_EQ(base.y, 0);
    EXPECT_EQ(base.innerType->length, 12000);
    EXPECT_EQ(load.space.length, 12400); // 2 x 20 mm around 1200
    // The negative overhang leaves the space at the base's own 800 mm, 8000 units, and pulls the
    // item area in instead. Only a positive overhang widens the space and moves the base.
    EXPECT_EQ(load.space.width, 8000);
    // The inset of -30 mm is -299 units (truncated toward zero); the area starts
    // from the unconverted -300 and ends by the converted value.
    EXPECT_EQ(load.space.overhangWidth, -299);
    EXPECT_EQ(load.space.areaStartY, 300);
    EXPECT_EQ(load.space.areaEndY, 7701);
    EXPECT_EQ(load.layers[1]->blocks[0]->y, 299); // shifted in by the inset
    EXPECT_EQ(load.baseHeight, 1500);
    EXPECT_EQ(load.topCapsAvailable, 1);
}

TEST_F(LoadFile, ALayeredLoadIsSplitAtItsRestingLevelsWithTheLastCurrent)
{
    FileFixture f;
    f.kindText = "DPL";
    f.kindChar = '2';
    // Three resting heights, 0, 1000 and 2000, with two items on the lowest. With layer 0 kept for
    // the base, this makes four layers, the last of them number 3.
    f.items = {{1, 0, 1, 0, 0, 0}, {1, 0, 1, 2000, 0, 0}, {1, 0, 1, 0, 0, 1000}, {1, 0, 1, 0, 0, 2000}};
    FileLayout layout;
    const std::vector<uint8_t> file = buildFile(f, &layout);
    CLoadModel load;

    ASSERT_FALSE(ReadLoadFile(load, file));

    ASSERT_EQ(load.layers.size(), 4u);
    EXPECT_EQ(load.currentLayer, 3);
    EXPECT_EQ(CountBlockItems(load.layers[1]->blocks), 2);
    // Heights inside a layer count from the layer's own floor, so the item read at 2000 now starts
    // at 0. The save has to add the layers below again, which the comparison of items confirms.
    EXPECT_EQ(load.layers[3]->blocks[0]->zMin, 0);
    EXPECT_EQ(itemsOf(saved(load), layout.items, 4), itemsOf(file, layout.items, 4));
}

TEST_F(LoadFile, RefusedFilesLeaveAFreshLoadAndSayWhy)
{
    const std::vector<uint8_t> good = buildFile(twoProducts(4));
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        int cause;
    };
    // Builds the good file with a single thing changed, so that a refusal can only come from that
    // change.
    auto with = [](auto change) {
        FileFixture f = twoProducts(4);
        change(f);
        return buildFile(f);
    };
    // The cuts fall at chosen places: 1772 is one byte short of the fixed records, 300 is 52 bytes
    // into the second product, and 45 is 5 bytes into the third item. The length of 2e8 mm makes
    // 2e9 units at scale 10, which still fits 32 bits, so the range enforced is narrower than the
    // integer type.
    const Row rows[] = {
        {"ScaleZero", with([](FileFixture& f) { f.scale = 0; }), ArchiveError::kBadSchema},
        {"ScaleNegative", with([](FileFixture& f) { f.scale = -10; }), ArchiveError::kBadSchema},
        {"NegativeProductCount", with([](FileFixture& f) { f.productCount = -1; }), ArchiveError::kBadSchema},
        {"NegativeItemCount", with([](FileFixture& f) { f.itemCount = -1; }), ArchiveError::kBadSchema},
        {"EmptyFile", {}, ArchiveError::kEndOfFile},
        {"CutInsideTheFixedRecords", {good.begin(), good.begin() + 1772}, ArchiveError::kEndOfFile},
        {"CutInsideAProduct", {good.begin(), good.begin() + 1773 + 300}, ArchiveError::kEndOfFile},
        {"CutInsideAnItem", {good.begin(), good.begin() + 1773 + 496 + 45}, ArchiveError::kEndOfFile},
        {"AVehicleLengthBeyondTheInternalRange", with([](FileFixture& f) { f.insideLength = 2e8f; }),
         ArchiveError::kBadSchema},
        {"AProductSizeThatIsNoNumber",
         with([](FileFixture& f) { f.products[0].width = std::numeric_limits<float>::quiet_NaN(); }),
         ArchiveError::kBadSchema},
        {"ANegativeProductHeight", with([](FileFixture& f) { f.products[1].height = -5; }), ArchiveError::kBadSchema},
        {"AnItemOfOrientation25", with([](FileFixture& f) { f.items[2].orientation = 25; }), ArchiveError::kBadSchema},
        {"AnItemBeyondTheInternalRange", with([](FileFixture& f) { f.items[0].x = 2000000000; }),
         ArchiveError::kBadSchema},
        // The items and trailing records read as products until the file ends or a
        // size makes no sense, whichever comes first.
        {"MoreProductsThanTheFileHolds", with([](FileFixture& f) { f.productCount = 200; }), -1},
    };
    const std::string fresh = DumpLoad(CLoadModel());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CLoadModel load;
        ASSERT_FALSE(ReadLoadFile(load, good)); // a load read before is put back too

        ArchiveError error = ReadLoadFile(load, row.bytes);

        EXPECT_TRUE(error);
        // A row with cause -1 accepts either error, since where the misread records first fail
        // depends on their bytes.
        if (row.cause >= 0) {
            EXPECT_EQ(error.cause, row.cause) << error.reason;
        }
        EXPECT_FALSE(error.reason.empty());
        EXPECT_EQ(load.archiveErrorFlag, 1);
        EXPECT_EQ(DumpLoad(load), fresh);
    }
}

TEST_F(LoadFile, AFileEndingRightAfterTheItemsOpensWithZeroTrailingRecords)
{
    FileLayout layout;
    std::vector<uint8_t> file = buildFile(twoProducts(4), &layout);
    // Cuts exactly after the three 20-byte items. An end of file is accepted here, whereas one
    // inside an item is refused.
    file.resize(layout.items + 60);
    CLoadModel load;

    ASSERT_FALSE(ReadLoadFile(load, file));

    EXPECT_EQ(load.topCapShown, 0);
    EXPECT_EQ(load.axleCount, 0);
    EXPECT_EQ(load.sectionCount, 0);
    EXPECT_EQ(CountLoadItems(load), 3);
}

TEST_F(LoadFile, BlocksOfAProductTheFileLacksAreDroppedWithOneNotice)
{
    FileFixture f;
    f.items = {{1, 0, 1, 0, 0, 0}, {5, 0, 1, 2000, 0, 0}, {6, 0, 1, 4000, 0, 0}, {5, 0, 1, 6000, 0, 0}};
    CLoadModel load;

    ASSERT_FALSE(ReadLoadFile(load, buildFile(f)));

    EXPECT_EQ(CountLoadItems(load), 1);
    // The notice names only the first missing product, 5, but counts all the dropped items, those
    // of product 6 included.
    EXPECT_EQ(load.bindingNotice, "InnerType 5 Not Found.\n3 items dropped.");
    EXPECT_EQ(saved(load).size(), 2283u + 372u + 20u);
}

TEST_F(LoadFile, ASaveOfTooManyItemsIsRefusedAndWritesNothing)
{
    ScratchFolder folder;
    folder.write("edtruck.c01", "old");
    CLoadModel load;
    ASSERT_FALSE(ReadLoadFile(load, buildFile(FileFixture{})));
    auto b = std::make_unique<CItemBlock>();
    b->productNumber = 1;
    b->orientation = 1;
    b->innerType = load.products[0].get();
    // One more than a signed two-byte integer can hold, which is how the file stores its item
    // count. A single block with this count reaches the limit without creating thousands of
    // objects.
    b->countX = 32768;
    load.layers[1]->blocks.push_back(std::move(b));
    std::string error;
    int phrase = 0;

    EXPECT_FALSE(SaveLoadFile(load, folder / "edtruck.c01", &error, &phrase));

    EXPECT_NE(error.find("32768 items"), std::string::npos);
    EXPECT_EQ(phrase, 2799);
    EXPECT_EQ(folder.read("edtruck.c01"), "old");
}

TEST_F(LoadFile, AFailedSaveIsReportedAndTheOldFileStaysWhole)
{
    ScratchFolder folder;
    CLoadModel load;
    ASSERT_FALSE(ReadLoadFile(load, buildFile(twoProducts(4))));
    std::string error;

    // The folder does not exist and a save does not create it. The same load is then saved to a
    // valid path, which shows that the failure did not spoil the model.
    EXPECT_FALSE(SaveLoadFile(load, folder / "missing" / "edtruck.c01", &error));
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(SaveLoadFile(load, folder / "edtruck.c01", &error)) << error;
    CLoadModel again;
    EXPECT_FALSE(ReadLoadFile(again, folder / "edtruck.c01"));
    EXPECT_EQ(CountLoadItems(again), 3);
}

TEST_F(LoadFile, TheSavedLoadNumberIsTheOneTheDocumentSet)
{
    CLoadModel load;
    ASSERT_FALSE(ReadLoadFile(load, buildFile(twoProducts(4))));
    ASSERT_EQ(load.loadNumber, 3);
    // Differs from the 3 that was read, so a save that merely copied the old summary record would
    // fail.
    load.loadNumber = 7;

    const std::vector<uint8_t> out = saved(load);

    EXPECT_EQ(out[32 + 2], 7);
}

} // namespace
