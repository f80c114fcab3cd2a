// Far-to-near order: pairs that overlap on the picture come in the order the
// line of sight gives, pairs that do not are free, and cycles still give
// every box once.

#include "draw/depthorder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <set>

namespace {

using gk::draw::Box3;
using gk::draw::Camera;

Box3 cube(double x, double y, double z, double s = 1)
{
    return {{x, y, z}, {x + s, y + s, z + s}};
}

std::vector<uint32_t> positions(const std::vector<uint32_t>& order)
{
    std::vector<uint32_t> at(order.size());
    for (uint32_t k = 0; k < order.size(); ++k)
        at[order[k]] = k;
    return at;
}

struct PairCase {
    const char* name;
    int projection;
    Box3 first, second;
    bool firstNearer;
};

void PrintTo(const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

class PairOrder : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairOrder, NearerBoxIsPaintedLast)
{
    const PairCase& c = GetParam();

    auto result = gk::draw::farToNear({c.first, c.second}, Camera::forProjection(c.projection));

    ASSERT_EQ(result.order.size(), 2u);
    EXPECT_EQ(result.overlaps, 1u);
    EXPECT_EQ(result.order.back(), c.firstNearer ? 0u : 1u);
}

// The pictorial camera looks from -x, -y and above.
INSTANTIATE_TEST_SUITE_P(
    Cases, PairOrder,
    ::testing::Values(PairCase{"OnTop", 1, cube(0, 0, 1), cube(0, 0, 0), true},
                      PairCase{"InFrontAlongY", 1, cube(0, 1.5, 0), cube(0, 0, 0), false},
                      PairCase{"TouchingAlongX", 1, cube(1, 0, 0), cube(0, 0, 0), false},
                      PairCase{"LongBarBehindShortBox", 1, {{0, 1, 0}, {10, 2, 1}}, cube(4, 0, 0), false},
                      PairCase{"PlanSeesTheUpperOne", 0, cube(0, 0, 0), cube(0.5, 0.5, 2), false},
                      PairCase{"FromBelowSeesTheLowerOne", 3, cube(0, 0, 0), cube(0.5, 0.5, 2), true},
                      PairCase{"SideSeesTheFrontOne", 2, cube(0, 5, 0), cube(0.5, 0, 0.5), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DepthOrder, BoxesApartOnThePictureNeedNoOrder)
{
    auto result = gk::draw::farToNear({cube(0, 0, 0), cube(0.5, 0, 0.5), cube(5, 0, 0)}, Camera::forProjection(2));

    EXPECT_EQ(result.overlaps, 1u);
    EXPECT_EQ(result.order.size(), 3u);
}

// Three bars, each lying on the next: no order satisfies every pair, yet
// every bar is painted once.
TEST(DepthOrder, CycleFallsBackToTheCentresDepth)
{
    std::vector<Box3> bars{{{0, 0, 0}, {3, 1, 1}}, {{2, 0, 1}, {3, 3, 2}}, {{0, 2, 0.5}, {3, 3, 1.5}}};
    bars.push_back({{0, 0, 2}, {1, 3, 3}});

    auto result = gk::draw::farToNear(bars, Camera::forProjection(0));

    auto at = positions(result.order);
    EXPECT_EQ(result.order.size(), 4u);
    EXPECT_EQ(std::set<uint32_t>(result.order.begin(), result.order.end()).size(), 4u);
    EXPECT_GT(at[3], at[0]);
}

// A dense pack of random boxes: every pair that overlaps on the picture is in
// sight order, checked against all pairs.
TEST(DepthOrder, DensePackAgreesWithEveryPairAlongTheLineOfSight)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> shrink(0.3, 1.0);
    std::vector<Box3> boxes;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 5; ++y)
            for (int z = 0; z < 4; ++z)
                boxes.push_back(
                    {{double(x), double(y), double(z)}, {x + shrink(random), y + shrink(random), z + shrink(random)}});
    for (int projection = 0; projection < 4; ++projection) {
        SCOPED_TRACE(projection);
        Camera camera = Camera::forProjection(projection);

        auto result = gk::draw::farToNear(boxes, camera);

        auto at = positions(result.order);
        std::size_t overlapping = 0;
        for (uint32_t i = 0; i < boxes.size(); ++i)
            for (uint32_t j = 0; j < boxes.size(); ++j) {
                int order = gk::draw::sightOrder(boxes[i], boxes[j], camera.toViewer);
                if (order > 0) {
                    ++overlapping;
                    EXPECT_GT(at[i], at[j]) << i << " in front of " << j;
                }
            }
        EXPECT_EQ(result.overlaps, overlapping);
    }
}

// The kept order is the order of what is asked now: the same boxes from another
// side, one box moved, more lists than are kept, and lists too short to keep.
TEST(DepthOrder, KeptOrderIsThatOfTheBoxesAndCameraAskedFor)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> shrink(0.3, 1.0);
    std::vector<std::vector<Box3>> lists;
    for (int list = 0; list < 6; ++list) {
        std::vector<Box3> boxes;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 4; ++y)
                for (int z = 0; z < 4; ++z)
                    boxes.push_back({{double(x), double(y), double(z)},
                                     {x + shrink(random), y + shrink(random), z + shrink(random)}});
        lists.push_back(boxes);
    }
    // One box of a copy moved in front of all the others.
    std::vector<Box3> moved = lists[0];
    moved[0] = {{2.2, 1.2, 9.0}, {2.8, 1.8, 9.5}};
    lists.push_back(moved);
    lists.push_back({cube(0, 0, 0), cube(0.5, 0, 0.5)});
    for (int round = 0; round < 3; ++round) {
        for (std::size_t list = 0; list < lists.size(); ++list) {
            for (int projection = 0; projection < 4; ++projection) {
                SCOPED_TRACE(testing::Message() << "round " << round << " list " << list << " projection " << projection);
                const Camera camera = Camera::forProjection(projection);

                const std::vector<uint32_t> kept = gk::draw::keptFarToNear(lists[list], camera).order;

                EXPECT_EQ(kept, gk::draw::farToNear(lists[list], camera).order);
            }
        }
    }
}

} // namespace
