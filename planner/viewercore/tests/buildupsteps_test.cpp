/*
 * Checks how a build-up stop, the number of placements shown, follows from a share of the total
 * and from the step buttons. The step tests run on a vehicle with three product runs, since
 * buttons 7 and 8 look for the ends of runs.
 */
#include "results/buildupsteps.h"

#include "viewerfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace results;

TEST(BuildUpStop, IsTheWholePartOfTheShareSoThePictureDrawsWhatItsCaptionSays)
{
    struct Case {
        int32_t total;
        double fraction;
        int32_t stop;
    };
    // 7 times 0.75 is 5.25 and gives 5; 3 times 0.25 gives 0. Only an empty total is lifted to 1.
    const Case cases[] = {{40, 0.25, 10}, {40, 0.5, 20}, {40, 0.75, 30}, {40, 1.0, 40}, {7, 0.75, 5},
                          {3, 0.25, 0},   {0, 0.25, 1},  {0, 1.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " x " + std::to_string(c.fraction));
        EXPECT_EQ(BuildUpStop(c.total, c.fraction), c.stop);
    }
}

// Placements A A A B B B C C C C, sequence numbers 0 to 9.
class BuildUpSteps : public viewertest::ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        truck = addVehicle(1);
        const GkHandle products[3] = {addProduct(1), addProduct(2), addProduct(3)};
        // The runs end after 3, 6 and 10 placements, which are the stops the run buttons can
        // reach.
        for (int run : {0, 0, 0, 1, 1, 1, 2, 2, 2, 2})
            place(truck, products[run]);
    }
    GkHandle truck = 0;
};

TEST_F(BuildUpSteps, RunButtonsStopAtTheEndOfAProductRun)
{
    struct Case {
        int16_t button;
        int32_t from;
        int32_t to;
    };
    // From 4, inside the second run, button 8 goes on to 6; from 6, already an end, it goes to 10.
    // Button 7 goes back the same way but not below 1.
    const Case cases[] = {{8, 4, 6}, {8, 6, 10}, {8, 10, 10}, {8, 0, 1}, {8, 1, 3},
                          {7, 7, 6}, {7, 6, 3},  {7, 3, 1},   {7, 0, 1}, {7, 10, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + " from " + std::to_string(c.from));
        EXPECT_EQ(GroupStepStop(truck, c.from, c.button), c.to);
    }
}

TEST_F(BuildUpSteps, StepsStayBetweenOneAndTheTotal)
{
    struct Case {
        int16_t button;
        int32_t total;
        int32_t from;
        int32_t to;
    };
    // Buttons 5 and 6 move by five and are held at the ends: 3 becomes 1 and 38 becomes 40.
    const Case cases[] = {{1, 40, 17, 1}, {2, 40, 17, 16}, {2, 40, 1, 1},  {3, 40, 17, 18}, {3, 40, 40, 40},
                          {4, 40, 17, 40}, {5, 40, 3, 1},  {5, 40, 17, 12}, {6, 40, 38, 40}, {6, 40, 17, 22},
                          {9, 40, 17, 40}, {4, 0, 1, 1},   {3, 0, 1, 1},   {8, 10, 4, 6},  {7, 10, 7, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + " from " + std::to_string(c.from));
        EXPECT_EQ(StepBuildUpStop(truck, c.total, c.from, c.button), c.to);
    }
}

} // namespace
