// The load's totals and its axle and section weights, worked by hand, and the
// figures a save writes back for the main program.
#include "loadedit/loadtotals.h"

#include "filefixture.h"
#include "loadedit/blocklists.h"
#include "loadedit/loadfile.h"
#include "loadedit/recalculate.h"
#include "loadedit/settings.h"
#include "modelfixtures.h"

#include <loadrecords/editorfile.h>
#include <statics/loadview.h>

#include <gtest/gtest.h>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::buildFile;
using loadedit::testing::FileFixture;
using loadedit::testing::FileLayout;
using loadedit::testing::FixtureProduct;
using loadedit::testing::productRecord;

float singleAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return platform::RecordReader(std::span<const uint8_t>(bytes).subspan(at, 4)).getSingle();
}

// Overwrites four bytes in place, so a test can patch a field the fixture has no member for. The
// bytes at that offset must already exist.
void putSingle(std::vector<uint8_t>& bytes, std::size_t at, float v)
{
    platform::RecordWriter w;
    w.putSingle(v);
    const std::vector<uint8_t> b = w.take();
    std::copy(b.begin(), b.end(), bytes.begin() + std::ptrdiff_t(at));
}

// Stores the low byte first, as the file does. The cast to unsigned comes before the shift so that
// a negative value is not shifted with its sign.
void putInteger(std::vector<uint8_t>& bytes, std::size_t at, int16_t v)
{
    bytes[at] = uint8_t(v & 0xff);
    bytes[at + 1] = uint8_t(uint16_t(v) >> 8);
}

// Numbers the products from 1 in the order added. The load owns the product; the pointer returned
// stays valid as the list grows, because the list holds owning pointers and not the objects
// themselves.
CInnerType* addProduct(CLoadModel& load, double weight)
{
    auto type = std::make_unique<CInnerType>(productRecord(), load.innerTypeSettings(),
                                             int32_t(load.products.size() + 1));
    type->weight = weight;
    load.products.push_back(std::move(type));
    return load.products.back().get();
}

// Takes the block by value and sets the counts on that copy. The counts decide how many items
// weigh in, while the extents given to the block already cover all of them.
void addBlock(CLoadModel& load, CItemBlock b, int32_t nx, int32_t ny, int32_t nz)
{
    b.countX = nx, b.countY = ny, b.countZ = nz;
    load.layers[1]->blocks.push_back(std::make_unique<CItemBlock>(b));
}

TEST(LoadTotals, TwoBlocksOnAPalletComeToTheFiguresWorkedByHand)
{
    CLoadModel load;
    // No file is read here to set the scale, so both of the model's scale fields are filled in by
    // hand.
    load.lengthScale = 10;
    load.lengthScaleInt = 10;
    load.layers[0]->LayerHeight = 1500;
    load.layers[1]->LayerBaseHeight = 1500;
    // Two items of 10 kg, centred at x 4000 and 1500 above the layer's floor; the next block holds
    // two of 5 kg, centred at x 10000 and 2000 above it.
    addBlock(load, block(0, 8000, 0, 4000, 0, 3000, addProduct(load, 10)), 2, 1, 1);
    addBlock(load, block(8000, 12000, 0, 4000, 0, 4000, addProduct(load, 5)), 1, 1, 2);

    // The totals must be computed before they are written, since the second call turns them into
    // the figures of the summary record.
    ComputeLoadTotals(load);
    WriteLoadFigures(load);

    const LoadTotals& t = load.totals;
    EXPECT_EQ(t.extentX, 12000);
    EXPECT_EQ(t.extentY, 4000);
    EXPECT_EQ(t.extentZ, 4000);
    EXPECT_EQ(t.minZ, 1500);
    EXPECT_EQ(t.itemCount, 4);
    EXPECT_DOUBLE_EQ(t.weight, 30);
    // (20 x 4000 + 10 x 10000) / 30 = 6000. The height below includes the base: (20 x 3000 + 10 x
    // 3500) / 30 = 3166.667.
    EXPECT_DOUBLE_EQ(t.cgX, 6000);
    EXPECT_DOUBLE_EQ(t.cgY, 2000);
    EXPECT_NEAR(t.cgZ, 3166.667, 0.001);
    // The blocks measure 9.6e10 and 6.4e10 cubic units; dividing their sum by the scale cubed,
    // 1000, gives 1.6e8 cubic millimetres.
    EXPECT_DOUBLE_EQ(t.volume, 1.6e8);
    const float written[] = {1200, 400, 400, 30, 600, 200, 316.6667f};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(load.summary.single(72 + 4 * i), written[i], 0.001) << i;
    EXPECT_NEAR(load.summary.single(100), 1200 * 0.0393701, 1e-4);
    EXPECT_NEAR(load.summary.single(112), 30 * 2.20462, 1e-4);
    EXPECT_NEAR(load.summary.single(124), 316.6667 * 0.0393701, 1e-4);
    EXPECT_DOUBLE_EQ(GetLoadWeight(load), 30);
    // Weighs every item of the product in the load, here two of 5 kg, and not a single one.
    EXPECT_DOUBLE_EQ(GetInnerTypeWeight(load, load.products[1].get()), 10);

    load.topCapShown = 1;
    load.padThickness = 10;
    ComputeLoadTotals(load);
    EXPECT_EQ(load.totals.extentZ, 4100) << "the cap's 10 mm at scale 10";
}

TEST(LoadTotals, OnAPalletTheHeightIsThatOfTheItemsAboveIt)
{
    FileFixture f;
    f.vehicleType = 1;
    f.baseLength = 1200, f.baseWidth = 800, f.baseHeight = 150;
    f.items = {{1, 0, 1, 0, 0, 0}};
    CLoadModel load;
    ASSERT_FALSE(ReadLoadFile(load, buildFile(f)));

    Recalculate(load, 1, 1);

    // The base of 150 mm is the lowest height, 1500 units, and does not count in the extent, which
    // is the item's 100 mm alone.
    EXPECT_EQ(load.totals.minZ, 1500);
    EXPECT_EQ(load.totals.extentZ, 1000);
}

// A 12 m vehicle load (scale 10): axles at 1000 and 9000 mm, starting at 3000 and
// 4000 kg; sections at 4000 and 8000 mm.
struct Vehicle {
    FileFixture fixture;
    std::vector<uint8_t> file;
    FileLayout layout;
    // The axle record follows the 38-byte state record, and the section record follows the 138
    // bytes of the axle record. Tests add field offsets to these two.
    std::size_t axles() const { return layout.state + 38; }
    std::size_t sections() const { return axles() + 138; }

    explicit Vehicle(std::vector<FixtureProduct> products, std::vector<loadedit::testing::FixtureItem> items)
    {
        fixture.kindText = "LSC";
        fixture.kindChar = '4';
        fixture.products = std::move(products);
        fixture.items = std::move(items);
        file = buildFile(fixture, &layout);
        // What each axle weighs before any item is added. The last two are odd small figures,
        // because the load is shared over the first two axles only and these must come back
        // unchanged.
        const float starts[] = {3000, 4000, 100, 200};
        for (std::size_t i = 0; i < 4; ++i)
            putSingle(file, axles() + 50 + 4 * i, starts[i]);
    }
    // Reads the file afresh on each call, so bytes a test patched after construction take effect.
    // There is no Recalculate in between: the save must work out the weights on its own.
    std::vector<uint8_t> save() const
    {
        CLoadModel load;
        EXPECT_FALSE(ReadLoadFile(load, file));
        WriteResult written = WriteLoadFile(load);
        EXPECT_TRUE(written.error.empty());
        return written.bytes;
    }
};

// A 1000 mm item of 500 kg.
FixtureProduct halfTonne()
{
    return FixtureProduct{"BOX", "000", 1000, 1000, 1000, 500, 10, 1, "", "B"};
}

TEST(AxleWeights, TheLeverRuleSharesTheLoadAsWorkedByHand)
{
    struct Row {
        const char* name;
        std::vector<int32_t> xs; // item positions
        int16_t count;
        float axle1, axle2;
        float expected1, expected2, expected3, expected4;
    };
    // Axle positions run from the far end of the 12 m space. Items at 2000 and 3000 mm have their
    // common centre at 3000, which is 9000 from that end and so right on the second axle. Those at
    // 7000 and 8000 lie 4000 from it: (4000 - 1000) / 8000 puts 375 of the 1000 kg on axle 2 and
    // 625 on axle 1. With the second position at 0 the share is (9000 - 1000) / -1000 = -8, hence
    // 12000 and -4000.
    const Row rows[] = {
        {"OverTheSecondAxle", {20000, 30000}, 2, 1000, 9000, 3000, 5000, 100, 200},
        {"BetweenTheAxles", {70000, 80000}, 2, 1000, 9000, 3625, 4375, 100, 200},
        {"NoItems", {}, 2, 1000, 9000, 3000, 4000, 100, 200},
        {"AnAxleBeyondTheSpace", {20000}, 2, 1000, 13000, 3000, 4000, 100, 200},
        {"AZeroWheelbaseSharesHalfAndHalf", {20000, 30000}, 2, 5000, 5000, 3500, 4500, 100, 200},
        {"OneAxleStillUsesTheSecondPosition", {20000, 30000}, 1, 1000, 0, 12000, -4000, 100, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<loadedit::testing::FixtureItem> items;
        for (int32_t x : row.xs)
            items.push_back({1, 0, 1, x, 0, 0});
        Vehicle v({halfTonne()}, items);
        putInteger(v.file, v.axles(), row.count);
        putSingle(v.file, v.axles() + 2, row.axle1);
        putSingle(v.file, v.axles() + 6, row.axle2);

        const std::vector<uint8_t> out = v.save();

        const float expected[] = {row.expected1, row.expected2, row.expected3, row.expected4};
        for (std::size_t i = 0; i < 4; ++i) {
            // Kilograms stand at 18, and the same weights in pounds at 86. All four axles are
            // compared, so a change to the two that carry no load would show.
            EXPECT_NEAR(singleAt(out, v.axles() + 18 + 4 * i), expected[i], 0.01) << "axle " << i + 1;
            EXPECT_NEAR(singleAt(out, v.axles() + 86 + 4 * i), expected[i] * 2.20462, 0.01) << "axle " << i + 1;
        }
        EXPECT_NEAR(singleAt(out, v.axles() + 70), row.axle1 * 0.0393701, 1e-4);
        EXPECT_NEAR(singleAt(out, v.axles() + 74), row.axle2 * 0.0393701, 1e-4);
    }
}

TEST(SectionWeights, ABlockIsSharedByTheLengthOverEachSectionAndWrittenFrontFirst)
{
    auto product = [](float weight) { return FixtureProduct{"P", "000", 2000, 1000, 1000, weight, 10, 1, "", "P"}; };
    // Along x the items cover 1000 to 3000, 3000 to 5000 and 9000 to 11000 mm. The second one
    // straddles the boundary at 4000, so its 200 kg split evenly.
    Vehicle v({product(300), product(200), product(500)},
              {{1, 0, 1, 10000, 0, 0}, {2, 0, 1, 30000, 0, 0}, {3, 0, 1, 90000, 0, 0}});

    const std::vector<uint8_t> out = v.save();

    // By rising x the sections hold 300 + 100, 100 and 500 kg. The file lists them from the far
    // end, so the 500 comes first.
    const float kg[] = {500, 100, 400};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(singleAt(out, v.sections() + 22 + 4 * i), kg[i], 0.001) << i;
        EXPECT_NEAR(singleAt(out, v.sections() + 42 + 4 * i), kg[i] * 2.20462, 0.001) << i;
    }
    EXPECT_NEAR(singleAt(out, v.sections() + 34), 157.4804, 1e-3);
    EXPECT_NEAR(singleAt(out, v.sections() + 38), 314.9608, 1e-3);
}

TEST(AxleWeights, AxlesWeighSingleItemsAndSectionsWholeBlocks)
{
    std::vector<loadedit::testing::FixtureItem> items;
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 2; ++j)
            items.push_back({1, 0, 1, 10000 * i, 10000 * j, 0});
    // Six items in a closed grid of 3 x 2, which merge into one block. The axle list still has to
    // give six weights of 12.5 kg, while the section list gives one of 75.
    Vehicle v({FixtureProduct{"P", "000", 1000, 1000, 1000, 12.5f, 10, 1, "", "P"}}, items);
    CLoadModel load;
    ASSERT_FALSE(ReadLoadFile(load, v.file));
    Recalculate(load, 1, 1);
    ASSERT_EQ(load.layers[1]->blocks.size(), 1u);

    const std::vector<statics::PlacedWeight> axleItems = AxleWeighingItems(load);
    const std::vector<statics::PlacedWeight> sectionItems = SectionWeighingItems(load);

    ASSERT_EQ(axleItems.size(), 6u);
    for (const statics::PlacedWeight& item : axleItems)
        EXPECT_DOUBLE_EQ(item.weight, 12.5);
    ASSERT_EQ(sectionItems.size(), 1u);
    EXPECT_DOUBLE_EQ(sectionItems[0].weight, 75);
    EXPECT_DOUBLE_EQ(GetLayerWeight(load.layers[1]->blocks), 75);
}

TEST(AxleWeights, TheSavedFiguresAreThoseTheMainProgramWeighsTheSavedFileTo)
{
    // Asymmetric axles under a vehicle whose maximum load length (11 m) is less
    // than its inside length: the main program stands its items from that end.
    auto product = [](float l, float w, float kg) { return FixtureProduct{"P", "000", l, w, 500, kg, 10, 1, "", "P"}; };
    Vehicle v({product(1000, 800, 400), product(600, 1200, 250)},
              {{1, 0, 1, 5000, 2000, 0}, {1, 0, 1, 30000, 0, 0}, {2, 0, 2, 60000, 9000, 0}, {2, 0, 1, 95000, 0, 5000}});
    // Patches the maximum load length in the vehicle record, which starts at byte 1490. With 11 m
    // instead of 12, measuring from the wrong end would shift every lever arm by a metre.
    putSingle(v.file, 1490 + 179, 11000);
    putSingle(v.file, v.axles() + 2, 1500);
    putSingle(v.file, v.axles() + 6, 7200);

    const std::vector<uint8_t> out = v.save();
    // The saved bytes go through the main program's own reader and weighing code, so the expected
    // figures come from a second calculation and not from numbers typed in here.
    loadrecords::LoadRecords records;
    ASSERT_EQ(loadrecords::ReadEditorFile(out, records), loadrecords::ReadResult::Read);
    statics::LoadView planner;
    planner.setRecords(records);

    const std::array<double, 4> axles = planner.axleWeights();
    EXPECT_NEAR(singleAt(out, v.axles() + 18), axles[0], 0.01);
    EXPECT_NEAR(singleAt(out, v.axles() + 22), axles[1], 0.01);
    const std::array<double, 3> sections = planner.sectionWeights();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(singleAt(out, v.sections() + 22 + 4 * i), sections[i], 0.01) << i;
    const std::array<double, 3> cg = planner.centreOfGravity();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(singleAt(out, 32 + 88 + 4 * i), cg[i], 0.01) << i;
}

} // namespace
