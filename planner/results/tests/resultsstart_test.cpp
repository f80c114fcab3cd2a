/*
 * Checks which start modes let the results window open and what state a good start leaves. The
 * mode goes in through pathTable(); a refusal comes back as text naming the mode, and a good start
 * as an empty optional with viewerState() filled.
 */
#include "results/resultsstart.h"

#include "results/viewerstate.h"

#include "reports_testkit/reportstest.h"

#include "common/pathtable.h"

#include <gtest/gtest.h>

namespace {

class ResultsStartTest : public reports_testkit::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        buildFixture();
        stubPrintPhrases();
    }
};

// Only the two start modes open the window; a good start shows the first of
// the solution's containers.
TEST_F(ResultsStartTest, OnlyTheTwoStartModesOpenAndAStartShowsTheFirstContainer)
{
    for (const int16_t mode : {0, 199, 202}) {
        common::pathTable().StartMode = mode;
        const std::optional<std::string> refused = results::PrepareResultsStart();
        ASSERT_TRUE(refused.has_value()) << mode;
        EXPECT_EQ(*refused, "P3842\niProg=" + std::to_string(mode));
    }
    for (const int16_t mode : {200, 201}) {
        common::pathTable().StartMode = mode;
        // Starts from container 2, so that the 1 expected below must come from the start itself.
        results::viewerState().CurrentContainer = 2;

        EXPECT_EQ(results::PrepareResultsStart(), std::nullopt) << mode;

        EXPECT_EQ(results::viewerState().CurrentContainer, 1);
        EXPECT_EQ(results::viewerState().ContainerCount, 2);
    }
}

} // namespace
