// The overhang change: its limits (half an item's pitch, an inset no tighter
// than the largest layer), both unit sets stored, and every layer centred in the
// rebuilt space.
#include "loadedit/overhang.h"

#include "loadedit/blocklists.h"
#include "loadedit/loadfile.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace loadedit;
using loadedit::testing::SmallLoad;

// A base 1200 x 1000 mm at ten units a millimetre, no overhang; layer 1 holds
// one item of the given length (100 mm wide, 100 high) near the corner, layer 2
// a 100 mm cube.
struct Base : SmallLoad {
    explicit Base(float itemLength)
    {
        load.vehicle.setSingle(123, 1200);
        load.vehicle.setSingle(127, 1000);
        load.vehicle.setSingle(131, 0);
        ConvertVehicleValues(load);
        SetSpaceBox(load);
        Recalculate(load, 1, 1);
        load.layers.push_back(std::make_unique<CLayer>());
        place(add("000", itemLength, 100, 100, 1), 30, 70, 0, 1, 1);
        place(add("000", 100, 100, 100, 1), 500, 20, 0, 1, 2);
    }
    BlocksExtent extent(std::size_t layer)
    {
        BlocksExtent e;
        GetBlocksExtent(blocks(layer), e);
        return e;
    }
};

TEST(SetOverhang, RefusesBeyondHalfAnItemAndAnInsetTighterThanTheLargestLayer)
{
    struct Row {
        float itemLength;
        double length, width;
        int phrase; // 0: accepted
    };
    const Row rows[] = {
        {100, 50, 0, 0}, // exactly half the 100 mm pitch
        {100, 0, 50, 0},
        {100, 51, 0, kOverhangTooLargePhrase},
        {100, 0, 51, kOverhangTooLargePhrase},
        {100, 50.9, 50.9, 0}, // millimetres are whole
        {1150, -50, 0, kInsetTooLargePhrase}, // 1200 - 100 < 1150
        {1100, -50, 0, 0},
        {100, 0, -451, kInsetTooLargePhrase}, // 1000 - 902 < 100
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.itemLength << " " << row.length << " " << row.width);
        Base f(row.itemLength);
        const auto vehicleBefore = f.load.vehicle;
        const int32_t x = f.blocks(1)[0]->x;
        int phrase = 0;
        EXPECT_EQ(SetOverhang(f.load, row.length, row.width, &phrase), row.phrase ? 0 : 1);
        EXPECT_EQ(phrase, row.phrase);
        if (row.phrase) {
            EXPECT_EQ(std::memcmp(f.load.vehicle.bytes().data(), vehicleBefore.bytes().data(),
                                  vehicleBefore.bytes().size()),
                      0);
            EXPECT_EQ(f.blocks(1)[0]->x, x);
        }
    }
}

TEST(SetOverhang, AnAcceptedInsetKeepsTheSpaceAndCentresEveryLayer)
{
    Base f(1100);
    ASSERT_EQ(SetOverhang(f.load, -50, -20), 1);
    double l = 0, w = 0;
    GetOverhang(f.load, l, w);
    EXPECT_EQ(l, -50);
    EXPECT_EQ(w, -20);
    EXPECT_FLOAT_EQ(f.load.vehicle.single(219), float(-50 * 0.0393701));
    EXPECT_EQ(f.load.Lv, 12000);
    EXPECT_EQ(f.load.Wv, 10000);
    EXPECT_EQ(f.load.space.areaStartX, 500);
    const BlocksExtent one = f.extent(1), two = f.extent(2);
    EXPECT_EQ(one.xMin, 500); // (12000 - 11000) / 2
    EXPECT_EQ(one.yMin, 4500);
    EXPECT_EQ(two.xMin, 5500);
    EXPECT_EQ(two.yMin, 4500);
    // The positions moved with the extents, as a recalculation finds them.
    Recalculate(f.load, 1, 1);
    EXPECT_EQ(f.extent(1).xMin, 500);
    EXPECT_EQ(f.extent(2).yMin, 4500);
}

TEST(SetOverhang, AnOverhangGrowsTheSpaceAndEnglishModeStoresInchesAsGiven)
{
    Base f(1100);
    f.load.englishFlag = 1;
    ASSERT_EQ(SetOverhang(f.load, 1, 0), 1);
    EXPECT_EQ(f.load.vehicle.single(219), 1.0f);
    EXPECT_EQ(f.load.vehicle.single(139), float(1 / 0.0393701));
    double l = 0, w = 0;
    GetOverhang(f.load, l, w);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(f.load.space.length, 12508); // 1200 mm and 2 x 25.4 mm
    EXPECT_EQ(f.load.Lv, 12508);
    EXPECT_EQ(f.extent(1).xMin, (12508 - 11000) / 2);
}

TEST(ResetLayerOrigins, EachLayerToItsOwnCornerAndAnEmptyLayerLeftAlone)
{
    Base f(100);
    f.load.layers.push_back(std::make_unique<CLayer>());
    ResetLayerOrigins(f.load);
    EXPECT_EQ(f.extent(1).xMin, 0);
    EXPECT_EQ(f.extent(1).yMin, 0);
    EXPECT_EQ(f.blocks(2)[0]->x, 0);
    EXPECT_EQ(f.blocks(2)[0]->y, 0);
    EXPECT_TRUE(f.blocks(3).empty());
}

} // namespace
