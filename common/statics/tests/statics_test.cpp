#include "statics/loadview.h"

#include "loadrecords/editorfile.h"

#include <gtest/gtest.h>

namespace {

using statics::PlacedWeight;

PlacedWeight at(double weight, double cx, double length = 0)
{
    return PlacedWeight{weight, cx - length / 2, cx + length / 2, cx, 0, 0};
}

TEST(Statics, AxlesShareTheLoadAsABeamOnTwoSupports)
{
    struct Case {
        const char* name;
        double cx, pre1, pre2, want1, want2;
    } cases[] = {
        {"Midway", 5000, 0, 0, 500, 500},
        {"OverAxleOne", 1000, 0, 0, 1000, 0},
        {"BeyondAxleTwo", 11000, 0, 0, -250, 1250},
        {"PreWeightsAdd", 5000, 2000, 3000, 2500, 3500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        const auto shares = statics::axleWeights({at(1000, c.cx)}, 1000, 9000, c.pre1, c.pre2);

        ASSERT_TRUE(shares);
        EXPECT_DOUBLE_EQ((*shares)[0], c.want1);
        EXPECT_DOUBLE_EQ((*shares)[1], c.want2);
    }
    EXPECT_FALSE(statics::axleWeights({at(1000, 5000)}, 4000, 4000, 0, 0));
}

TEST(Statics, CentreOfGravityIsTheWeightedMeanAndZeroWithoutWeight)
{
    const auto cg = statics::centreOfGravity({{100, 0, 400, 200, 100, 50}, {300, 0, 0, 600, 100, 50}});
    EXPECT_DOUBLE_EQ(cg[0], 500);
    EXPECT_DOUBLE_EQ(cg[1], 100);
    EXPECT_EQ(statics::centreOfGravity({}), (std::array<double, 3>{0, 0, 0}));
}

TEST(Statics, SectionsShareAnItemByTheLengthOverEach)
{
    const auto w = statics::sectionWeights({at(100, 1000, 1000), at(60, 3000, 600), at(10, 9000)}, 1250, 4000);
    EXPECT_DOUBLE_EQ(w[0], 75);
    EXPECT_DOUBLE_EQ(w[1], 85);
    EXPECT_DOUBLE_EQ(w[2], 10);
}

// The file stands items from the door end; the weighing turns them so that the
// front is at 0. Vehicle 10000 x 2000 mm; a 400 x 200 x 100 mm box upright at
// X = 0 (against the doors) has its centre 200 mm from the door end, so 9800 mm
// from the front, and 1900 mm across; on its side at X = 8000 mm it is 100 mm long
// and stands 8000-8100 mm from the door end, 1900-2000 mm from the front. Axles at
// 1000 and 9000 mm from the front: the upright box puts 1000 x 8800 / 8000 = 1100
// kg on axle 2 and -100 on axle 1, the other 1000 x 950 / 8000 = 118.75 on axle 2
// and 881.25 on axle 1.
TEST(LoadView, PlacedItemsAreWeighedFromTheFrontWithTheExtentsOfTheirOrientation)
{
    loadrecords::LoadRecords r;
    r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 1);
    r.vehicle.setValue(14, 10000);
    r.vehicle.setValue(15, 2000);
    r.products.resize(1);
    auto& p = r.products[0];
    for (auto [i, v] : {std::pair{0, 400.f}, {1, 200.f}, {2, 100.f}, {3, 1000.f}})
        p.setSingle(loadrecords::ProductRecord::kMetric + 4 * static_cast<std::size_t>(i), v);
    loadrecords::PlacedItem upright, onSide, stranger;
    upright.setInteger(loadrecords::PlacedItem::kProduct, 1);
    upright.setInteger(loadrecords::PlacedItem::kOrientation, 1);
    onSide = upright;
    onSide.setInteger(loadrecords::PlacedItem::kOrientation, 9); // height along x
    onSide.setLong(loadrecords::PlacedItem::kX, 80000);
    stranger.setInteger(loadrecords::PlacedItem::kProduct, 2);
    r.placed = {upright, onSide, stranger};
    r.axles.setValue(1, 1000);
    r.axles.setValue(2, 9000);

    statics::LoadView view;
    view.setRecords(r);

    ASSERT_EQ(view.items().size(), 2u);
    EXPECT_DOUBLE_EQ(view.items()[0].cx, 9800);
    EXPECT_DOUBLE_EQ(view.items()[0].cy, 1900);
    EXPECT_DOUBLE_EQ(view.items()[0].cz, 50);
    EXPECT_DOUBLE_EQ(view.items()[1].xMin, 1900);
    EXPECT_DOUBLE_EQ(view.items()[1].xMax, 2000);
    const auto axles = view.axleWeights();
    EXPECT_DOUBLE_EQ(axles[0], -100 + 881.25);
    EXPECT_DOUBLE_EQ(axles[1], 1100 + 118.75);
    EXPECT_EQ(axles[2], 0);
    EXPECT_EQ(statics::orientedExtents(99, 1, 2, 3), (std::array<double, 3>{1, 2, 3}));
}

// Without a maximum load length the inside length is the frame.
TEST(LoadView, TheInsideLengthIsTheFrameWhenNoMaximumLoadLengthIsSet)
{
    loadrecords::LoadRecords r;
    r.vehicle.setValue(0, 6000);
    r.vehicle.setValue(1, 2400);

    const statics::VehicleFrame frame = statics::LoadView::frameOf(r);

    EXPECT_EQ(frame.length, 6000);
    EXPECT_EQ(frame.width, 2400);
}

// A 12000 mm picture drawn from the door end: axles 2000 and 10000 mm from the
// front stand at 10000 and 2000; boundaries 3000 and 8000 mm from the front make
// the sections, from the doors, 4000 (section 3), 5000 and 3000 mm long.
TEST(Statics, PictureFloorMarksStandWhereTheFrontIsInTheFilesFrame)
{
    const auto marks = statics::pictureFloorMarks({12000, 2400}, 2000, 10000, 3000, 8000);

    EXPECT_EQ(marks.axles, (std::array<double, 2>{10000, 2000}));
    EXPECT_EQ(marks.sectionLengths, (std::array<double, 3>{4000, 5000, 3000}));
}

} // namespace
