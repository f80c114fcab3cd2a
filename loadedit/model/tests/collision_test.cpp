#include "loadedit/collision.h"

#include "loadedit/innertype.h"
#include "loadedit/layer.h"
#include "modelfixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace loadedit;
using loadedit::testing::block;
using loadedit::testing::productRecord;

// A cylinder of 300 in every direction and a plain box of the same size; the round
// kind then comes from the orientation alone.
struct Types {
    CInnerType cylinder{productRecord("200"), {}, 1};
    CInnerType box{productRecord("000"), {}, 2};
};

// Orientations that give each round kind: none (a box), standing, round in x-z, round in y-z.
constexpr std::array<int32_t, 4> kOrientationOfKind = {1, 1, 5, 6};

CItemBlock cube(Types& t, int kind, int32_t dx = 0, int32_t dy = 0, int32_t dz = 0)
{
    CInnerType* type = kind == 0 ? &t.box : &t.cylinder;
    return block(dx, dx + 300, dy, dy + 300, dz, dz + 300, type, kOrientationOfKind[std::size_t(kind)]);
}

TEST(BlocksCollide, EveryCellOfTheRoundKindTableDecidesBothWays)
{
    Types t;
    for (int ka = 0; ka < 4; ++ka) {
        for (int kb = 0; kb < 4; ++kb) {
            SCOPED_TRACE("A kind " + std::to_string(ka) + ", B kind " + std::to_string(kb));
            CItemBlock a = cube(t, ka);
            ASSERT_EQ(RoundAxisKind(&a), ka);
            CItemBlock same = cube(t, kb);
            // The boxes overlap in one corner cube of 40; round ends do not reach it
            // (the corner lies 155.6 from each centre, the radius is 150).
            CItemBlock corner = cube(t, kb, 260, 260, 260);

            EXPECT_TRUE(BlocksCollide(a, same));
            EXPECT_EQ(BlocksCollide(a, corner), ka == 0 && kb == 0);
        }
    }
}

// The round plane matters: a corner overlap in that plane is free, one in
// another plane cuts through the circle.
TEST(BlocksCollide, OnlyTheRoundPlaneOfACylinderCountsAgainstABox)
{
    struct Row {
        const char* name;
        int kind;
        int32_t dx, dy, dz;
        bool collide;
    };
    const Row rows[] = {
        {"StandingCornerInPlan", 1, 260, 260, 0, false},
        {"StandingCornerInXZ", 1, 260, 0, 260, true},
        {"LyingXZCornerInXZ", 2, 260, 0, 260, false},
        {"LyingXZCornerInPlan", 2, 260, 260, 0, true},
        {"LyingYZCornerInYZ", 3, 0, 260, 260, false},
        {"LyingYZCornerInPlan", 3, 260, 260, 0, true},
    };
    Types t;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CItemBlock box = cube(t, 0);
        CItemBlock cylinder = cube(t, row.kind, row.dx, row.dy, row.dz);

        EXPECT_EQ(BlocksCollide(box, cylinder), row.collide);
    }
}

TEST(BlocksCollide, FacesAndRoundEndsThatOnlyTouchDoNotCollide)
{
    Types t;
    struct Row {
        const char* name;
        CItemBlock a, b;
        bool collide;
    };
    const Row rows[] = {
        {"BoxesShareAFace", cube(t, 0), cube(t, 0, 300), false},
        {"BoxesOneUnitIntoEachOther", cube(t, 0), cube(t, 0, 299), true},
        {"StandingCylindersCentres300Apart", cube(t, 1), cube(t, 1, 300), false},
        {"StandingCylindersCentres299Apart", cube(t, 1), cube(t, 1, 299), true},
        // A standing cylinder centred at (150, 150) and a box whose corner is at (260, 260).
        {"BoxCornerOutsideTheCircle", cube(t, 1), cube(t, 0, 260, 260), false},
        {"BoxCornerInsideTheCircle", cube(t, 1), cube(t, 0, 200, 200), true},
        // Orientation 13 is no round orientation: a cylinder there is a box.
        {"CylinderInOrientation13IsABox",
         block(0, 300, 0, 300, 0, 300, &t.cylinder, 13), cube(t, 0, 260, 260), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(BlocksCollide(row.a, row.b), row.collide);
        EXPECT_EQ(BlocksCollide(row.b, row.a), row.collide);
    }
}

TEST(PlaneTests, ARectangleWhollyInsideALargerCircleDoesNotCountAsOverlapping)
{
    const PlaneRect circle{0, 1000, 0, 1000};
    const PlaneRect inside{400, 600, 400, 600};
    const PlaneRect acrossTheEdge{-100, 100, 400, 600};

    EXPECT_FALSE(RectCircleOverlap(inside, circle));
    EXPECT_TRUE(RectCircleOverlap(acrossTheEdge, circle));
    EXPECT_TRUE(RectCircleOverlapCorners(inside, circle));
    EXPECT_FALSE(PointInCircle(circle, 500, 0)); // on the circle is not inside
    EXPECT_TRUE(PointInRect(inside, 600, 400)); // edges are inside a rectangle
}

TEST(ItemBlock, SetBlockCountsKeepsTheItemSizeAndTheChosenEdges)
{
    CItemBlock b = block(0, 1200, 0, 400, 0, 100);
    b.countX = 4;

    b.SetBlockCounts(2, 3, 0, 1);

    EXPECT_EQ(b.xMin, 600);
    EXPECT_EQ(b.xMax, 1200);
    EXPECT_EQ(b.x, 600);
    EXPECT_EQ(b.yMin, 0);
    EXPECT_EQ(b.yMax, 1200);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.countX, 2);
    EXPECT_EQ(b.countY, 3);
    EXPECT_EQ(b.countZ, 1);
}

TEST(ItemBlock, APlacedItemBecomesOneItemWithItsSignedValues)
{
    loadrecords::PlacedItem item;
    item.setInteger(item.kNumber, 7);
    item.setInteger(item.kProduct, 2);
    item.setInteger(item.kGroup, -3);
    item.setInteger(item.kOrientation, 14);
    item.setLong(item.kX, -50);
    item.setLong(item.kY, 60);
    item.setLong(item.kZ, 70);

    CItemBlock b(item);

    EXPECT_EQ(b.itemNumber, 7);
    EXPECT_EQ(b.productNumber, 2);
    EXPECT_EQ(b.group, -3);
    EXPECT_EQ(b.orientation, 14);
    EXPECT_EQ((BlockPoint{b.x, b.y, b.z}), (BlockPoint{-50, 60, 70}));
    EXPECT_EQ(b.countX * b.countY * b.countZ, 1);
    EXPECT_EQ(b.innerType, nullptr);
    EXPECT_EQ(GetItemControlFace(b), 1);
}

TEST(ItemBlock, CentreHalvesTowardZero)
{
    EXPECT_EQ(BlockCentre(block(-3, 0, 0, 3, 1, 2)), (BlockPoint{-1, 1, 1}));
}

TEST(Layer, LinesAreFreeOfBlocksAtAnotherLevelOrReachingBeyondTheRange)
{
    CLayer layer;
    layer.blocks.push_back(std::make_unique<CItemBlock>(block(100, 200, 0, 100, 0, 50)));
    layer.blocks.push_back(std::make_unique<CItemBlock>(block(300, 500, 0, 100, 50, 90)));

    EXPECT_FALSE(layer.LineFreeAlongX(0, 100, 200, 50));
    EXPECT_TRUE(layer.LineFreeAlongX(10, 0, 1000, 50)); // no block stands at 10
    EXPECT_TRUE(layer.LineFreeAlongX(0, 101, 1000, 50)); // reaches below the range
    EXPECT_TRUE(layer.LineFreeAlongX(0, 0, 199, 50)); // reaches beyond it
    EXPECT_TRUE(layer.LineFreeAlongX(0, 0, 1000, 101)); // not on the line
    EXPECT_FALSE(layer.LineFreeAlongY(50, 0, 100, 400));
    EXPECT_TRUE(layer.LineFreeAlongY(50, 0, 99, 400));
    EXPECT_TRUE(CLayer().LineFreeAlongX(0, 0, 1000, 0));
}

} // namespace
