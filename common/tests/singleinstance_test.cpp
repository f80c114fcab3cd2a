/*
 * Checks that a second start against the same installation gives way to the first, while other
 * starts run on. The instance tests claim the name in this process and then run a helper process,
 * whose exit code tells the outcome: 0 when it gave way, 3 when it ran on.
 */
#include "common/singleinstance.h"

#include "sitefixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class SingleInstance : public ::testing::Test {
protected:
    void TearDown() override
    {
        common::releaseInstance();
        // The handler captures a local of the test by reference, so it must not outlive the test.
        common::setActivationHandler(nullptr);
    }
    // The process id keeps test programs running side by side from meeting each other.
    std::string m_program = "instance-test-" + std::to_string(::getpid());
};

TEST_F(SingleInstance, SecondStartActivatesFirstAndEnds)
{
    int activations = 0;
    common::setActivationHandler([&] { ++activations; });
    common::ActivatePrevInstance(m_program, "/sites/one/");

    int exitCode = runSecondStart({m_program, "/sites/one/"}, [&] { return activations > 0; });

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(activations, 1);
}

TEST_F(SingleInstance, OtherInstallationOrNoFirstInstanceRunsOn)
{
    int activations = 0;
    common::setActivationHandler([&] { ++activations; });
    common::ActivatePrevInstance(m_program, "/sites/one/");

    EXPECT_EQ(runSecondStart({m_program, "/sites/two/"}, [] { return true; }), 3);
    common::releaseInstance();
    EXPECT_EQ(runSecondStart({m_program, "/sites/one/"}, [] { return true; }), 3);
    EXPECT_EQ(activations, 0);
}

TEST(InstanceKey, DiffersByProgramAndFolder)
{
    EXPECT_NE(common::instanceKey("a", "/x/"), common::instanceKey("b", "/x/"));
    EXPECT_NE(common::instanceKey("a", "/x/"), common::instanceKey("a", "/y/"));
    EXPECT_EQ(common::instanceKey("a", "/x/"), common::instanceKey("a", "/x/"));
}

} // namespace
