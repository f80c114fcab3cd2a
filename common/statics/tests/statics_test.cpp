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

TEST(LoadView, PlacedItemsStandWithTheExtentsOfTheirOrientation)
{
    loadrecords::LoadRecords r;
    r.input.setInteger(loadrecords::InputDataRecord::kProductCount, 1);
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
    EXPECT_DOUBLE_EQ(view.items()[0].cx, 200);
    EXPECT_DOUBLE_EQ(view.items()[0].cz, 50);
    EXPECT_DOUBLE_EQ(view.items()[1].xMax - view.items()[1].xMin, 100);
    const auto axles = view.axleWeights();
    EXPECT_DOUBLE_EQ(axles[0] + axles[1], 2000);
    EXPECT_EQ(axles[2], 0);
    EXPECT_EQ(statics::orientedExtents(99, 1, 2, 3), (std::array<double, 3>{1, 2, 3}));
}

} // namespace
